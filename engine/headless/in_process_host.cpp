/*
 * Answers host calls from a table of texts and a set of missing names, both keyed by method name
 * alone. A lookup hands out a method unless its name is marked missing, and a later call goes
 * through the record step, which counts it, keeps it and traces it. One mutex guards the answers,
 * the missing names, the kept calls and the counts.
 */
#include "headless/in_process_host.h"

namespace headless {
namespace {

// Arguments follow the signature, each after a space: 3 and 7 add " 3 7".
std::string callText(const std::string& className, const std::string& method, const std::string& signature,
                     const std::vector<int>& args) {
  std::string line = "host " + className + "." + method + " " + signature;
  for (const int a : args) line += " " + std::to_string(a);
  return line;
}

}  // namespace

void InProcessHost::setAnswer(const std::string& method, std::string text) {
  std::lock_guard lock(mutex_);
  answers_[method] = std::move(text);
  missing_.erase(method);
}

void InProcessHost::setMissing(const std::string& method, bool missing) {
  std::lock_guard lock(mutex_);
  if (missing) {
    missing_.insert(method);
  } else {
    missing_.erase(method);
  }
}

std::vector<HostCall> InProcessHost::calls() const {
  std::lock_guard lock(mutex_);
  return calls_.items();
}

// After 40 void calls this gives 40 for that kind, while calls() holds only the last 32.
std::uint64_t InProcessHost::callCount(HostCall::Kind kind) const {
  std::lock_guard lock(mutex_);
  return counts_[static_cast<std::size_t>(kind)];
}

void InProcessHost::clearCalls() {
  std::lock_guard lock(mutex_);
  calls_.clear();
  counts_.fill(0);
}

std::optional<engine::HostMethod> InProcessHost::findStaticMethod(const std::string& className,
                                                                  const std::string& name,
                                                                  const std::string& signature) {
  bool missing = false;
  {
    std::lock_guard lock(mutex_);
    missing = missing_.count(name) != 0;
  }
  // Recording happens after the lock's block has closed, because record() takes the same mutex and
  // it is not recursive.
  if (missing) {
    record(HostCall{HostCall::Kind::Missing, className, name, signature, {}, {}},
           "host " + className + "." + name + " " + signature + " missing");
    return std::nullopt;
  }
  // A successful lookup is neither counted nor traced; only the call that follows is.
  return engine::HostMethod{className, name, signature, this};
}

void InProcessHost::callStaticVoid(const engine::HostMethod& m, const std::vector<int>& args) {
  record(HostCall{HostCall::Kind::Void, m.className, m.name, m.signature, args, {}},
         callText(m.className, m.name, m.signature, args));
}

std::string InProcessHost::callStaticString(const engine::HostMethod& m, const std::vector<int>& args) {
  // The answer is copied under the lock, so a test changing it meanwhile cannot affect the text
  // recorded and returned here.
  std::string answer;
  {
    std::lock_guard lock(mutex_);
    const auto it = answers_.find(m.name);
    if (it != answers_.end()) answer = it->second;
  }
  record(HostCall{HostCall::Kind::String, m.className, m.name, m.signature, args, answer},
         callText(m.className, m.name, m.signature, args) + " -> " + engine::quoted(answer));
  return answer;
}

void InProcessHost::record(HostCall call, std::string line) {
  {
    std::lock_guard lock(mutex_);
    // The kind is the index into the counts, so each kind needs a value below kKinds.
    ++counts_[static_cast<std::size_t>(call.kind)];
    calls_.add(std::move(call));
  }
  // Traced outside the lock: the sink may be slow (a pipe) or call back into the host.
  if (trace_) trace_(line);
}

}  // namespace headless
