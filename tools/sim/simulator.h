// The headless simulator: runs the game frame by frame on recording backends and executes the
// line protocol (wait, tap, drag, dump, state, ...) against it. Every line the game's platform
// calls produce, and every answer to a command, goes to one output stream with the simulator's
// clock in front; diagnostics go to a second stream.
//
// Tests make a Simulator in-process and feed it lines; toyshop-sim wraps it for the command line.
// Only one Simulator may live at a time: the engine and the game's globals are process-wide.
#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "headless/headless.h"

namespace sim {

// A device window's size in whole pixels, as asked.
struct Pixels {
  int width = 0;
  int height = 0;
  bool operator==(const Pixels&) const = default;
};

struct Options {
  Pixels window{1080, 1920};        // device pixels
  std::filesystem::path store;      // empty: a fresh store in memory only
  std::filesystem::path assets;     // empty: defaultAssetRoot()
  std::uint32_t seed = 1;
  std::filesystem::path script;     // empty: standard input
};

// The source tree's Resources folder when the simulator was built from one that still
// exists, else ./Resources.
std::filesystem::path defaultAssetRoot();

// Reads the command line (without the program name). On a mistake returns nothing and sets
// `error` to a one-line reason.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error);
// What `toyshop-sim --help` prints.
std::string usage();

class Simulator {
 public:
  // Builds the engine on recording backends and launches the game the way a host does:
  // start-up hook, window attributes, launch finished. Over a store that another process holds
  // it launches nothing, and run() reads no script.
  Simulator(Options options, std::ostream& out, std::ostream& diag);
  ~Simulator();
  Simulator(const Simulator&) = delete;
  Simulator& operator=(const Simulator&) = delete;

  // Executes one protocol line. A malformed one prints `error LINE REASON`. Returns false
  // once `quit` has been read.
  bool execute(const std::string& line, int lineNumber);
  // Executes every line of `in` until its end or `quit`; the exit status (1 after any error, 2
  // without reading a line when the store was in use and the game was not launched). A line
  // longer than kMaxLineBytes, or a read that fails, is an error and ends the run there: what
  // follows was never run. A byte-order mark before the first line is skipped.
  int run(std::istream& in);
  static constexpr std::size_t kMaxLineBytes = 1 << 20;
  // False once a line could not be written to the output (a full disk, a closed pipe): the run
  // then stops, since what it did can no longer be told.
  bool outputOk() const { return outputOk_; }

  // Frames run since launch, whether or not they did any work.
  std::uint64_t frame() const { return frame_; }
  int errorCount() const { return errors_; }
  engine::Engine& engine() { return *engine_; }
  const headless::Recorders& recorders() const { return recorders_; }

  // Protocol commands, for callers that do not want to go through text.
  void runFrames(std::uint64_t n);
  void touchDown(engine::Vec2 design);
  void touchMove(engine::Vec2 design);
  void touchUp(engine::Vec2 design);
  void dump();
  void printState();

 private:
  void emit(const std::string& line);
  void error(int lineNumber, const std::string& reason);
  void checkOutput();
  void shot(const std::string& file, int lineNumber);
  engine::Vec2 toView(engine::Vec2 design) const;
  void notice(void (*fn)());

  Options options_;
  std::ostream& out_;
  std::ostream& diag_;
  std::uint64_t frame_ = 0;
  int errors_ = 0;
  bool quit_ = false;
  bool storeInUse_ = false;  // the launch was refused
  bool outputOk_ = true;
  headless::Recorders recorders_;
  std::unique_ptr<engine::Engine> engine_;
};

}  // namespace sim
