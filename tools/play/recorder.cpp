/*
 * Turns a session's input into script lines, with time written as gaps between inputs. Each input
 * first has catchUp write the frames that passed since the last gap, then writes its own line;
 * comments and host answers write no gap.
 */
#include "recorder.h"

#include "engine/platform.h"

namespace play {

void ScriptRecorder::comment(const std::string& text) { line("# " + text); }

void ScriptRecorder::hostAnswer(const std::string& method, const std::string& text) {
  line("host-answer " + method + (text.empty() ? "" : " " + text));
}

void ScriptRecorder::touch(Phase phase, engine::Vec2 design, std::uint64_t framesRun) {
  catchUp(framesRun);
  const char* word = phase == Phase::Down ? "down" : phase == Phase::Move ? "move" : "up";
  line(std::string(word) + " " + engine::formatFloat(design.x) + " " + engine::formatFloat(design.y));
}

void ScriptRecorder::key(engine::KeyCode code, std::uint64_t framesRun) {
  catchUp(framesRun);
  switch (code) {
    case engine::KeyCode::Back: line("key back"); break;
    case engine::KeyCode::Menu: line("key menu"); break;
    // The plain number is a form that readReplay accepts for a key.
    default: line("key " + std::to_string(static_cast<int>(code))); break;
  }
}

void ScriptRecorder::background(std::uint64_t framesRun) {
  catchUp(framesRun);
  line("background");
}

void ScriptRecorder::foreground(std::uint64_t framesRun) {
  catchUp(framesRun);
  line("foreground");
}

void ScriptRecorder::finish(std::uint64_t framesRun) { catchUp(framesRun); }

void ScriptRecorder::catchUp(std::uint64_t framesRun) {
  // Totals of 540, 540 and 541 write "frames 540", nothing, then "frames 1". Returning here also
  // keeps the unsigned subtraction below from wrapping.
  if (framesRun <= written_) return;
  line("frames " + std::to_string(framesRun - written_));
  written_ = framesRun;
}

void ScriptRecorder::line(const std::string& text) {
  out_ << text << '\n';
  out_.flush();
}

}  // namespace play
