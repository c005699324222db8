// The host bridge of the simulator and the tests: it stands in for the Java side.
//
// String methods answer with text set per method name (whatever the class), "" until set.
// A method can be declared missing, and its lookups then fail. Every call and every failed
// lookup is traced and counted, and the last few are kept for a test to look at (a long run
// makes millions, and nobody reads more than the last handful):
//   host CLASS.METHOD SIGNATURE [ARG...]                  a void call
//   host CLASS.METHOD SIGNATURE [ARG...] -> "ANSWER"      a string call
//   host CLASS.METHOD SIGNATURE missing                   a failed lookup
// The setters and the record are guarded, since a test may change answers from its own thread
// while the frame loop calls in.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/host.h"
#include "engine/platform.h"
#include "headless/recent_record.h"

namespace headless {

struct HostCall {
  enum class Kind { Void, String, Missing };  // a new kind goes before Missing, which stays last
  static constexpr std::size_t kKinds = static_cast<std::size_t>(Kind::Missing) + 1;
  Kind kind = Kind::Void;
  std::string className;
  std::string method;
  std::string signature;
  std::vector<int> args;
  std::string answer;  // string calls only
};

class InProcessHost : public engine::HostBridge {
 public:
  explicit InProcessHost(engine::TraceSink trace) : trace_(std::move(trace)) {}

  // From now on string calls of `method` answer `text`; a missing method is found again.
  void setAnswer(const std::string& method, std::string text);
  // From now on lookups of `method` fail (or succeed again with missing = false).
  void setMissing(const std::string& method, bool missing = true);

  static constexpr std::size_t kKeptCalls = RecentRecord<HostCall>::kKept;
  // The last kKeptCalls calls at most, in call order (a copy).
  std::vector<HostCall> calls() const;
  // All the calls of one kind since the start or the last clearCalls, kept or not.
  std::uint64_t callCount(HostCall::Kind kind) const;
  void clearCalls();

  void* environment() override { return &environment_; }
  void* activity() override { return &activity_; }
  std::optional<engine::HostMethod> findStaticMethod(const std::string& className, const std::string& name,
                                                     const std::string& signature) override;
  void callStaticVoid(const engine::HostMethod& m, const std::vector<int>& args) override;
  std::string callStaticString(const engine::HostMethod& m, const std::vector<int>& args) override;

 private:
  void record(HostCall call, std::string line);

  engine::TraceSink trace_;
  mutable std::mutex mutex_;
  std::map<std::string, std::string> answers_;
  std::set<std::string> missing_;
  RecentRecord<HostCall> calls_;
  std::array<std::uint64_t, HostCall::kKinds> counts_{};  // by Kind
  // Only their addresses matter: two distinct non-null handles.
  char environment_ = 0;
  char activity_ = 0;
};

}  // namespace headless
