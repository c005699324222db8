// Writes the player's input as a toyshop-sim script, so that a session played by hand replays
// headless: `frames N` for the frames between two inputs, then the input itself (`down`,
// `move`, `up` in design units, `key`, `background`, `foreground`). Each line is flushed as it
// is written, so a run that ends badly still leaves its script.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>

#include "engine/base.h"
#include "engine/input.h"

namespace play {

class ScriptRecorder {
 public:
  enum class Phase { Down, Move, Up };

  explicit ScriptRecorder(std::ostream& out) : out_(out) {}

  // A `#` comment line (the script's header: how to replay it).
  void comment(const std::string& text);
  // What the host answered from the start (the runner's --host-answer), so the replay's host
  // answers alike.
  void hostAnswer(const std::string& method, const std::string& text);
  // Each input carries the number of frames run before it arrived.
  void touch(Phase phase, engine::Vec2 design, std::uint64_t framesRun);
  void key(engine::KeyCode code, std::uint64_t framesRun);
  void background(std::uint64_t framesRun);
  void foreground(std::uint64_t framesRun);
  // The frames after the last input, so that the replay runs as long as the session did.
  void finish(std::uint64_t framesRun);

 private:
  void catchUp(std::uint64_t framesRun);
  void line(const std::string& text);

  std::ostream& out_;
  std::uint64_t written_ = 0;  // frames the script has run so far
};

}  // namespace play
