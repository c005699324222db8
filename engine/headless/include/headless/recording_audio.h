// An audio backend that plays nothing and writes one trace line per request.
//
// It has no sound files and so no durations: effectFinished answers false for ever, and a
// non-looping effect keeps its id (and its paused or playing state) until the game stops it
// or stops all. The audio module keeps the state; this only reports what reached it.
#pragma once

#include <utility>

#include "engine/audio.h"
#include "engine/platform.h"

namespace headless {

class RecordingAudio : public engine::AudioBackend {
 public:
  explicit RecordingAudio(engine::TraceSink trace) : trace_(std::move(trace)) {}

  void musicPlay(const std::string& file, bool loop) override;
  void musicPause() override;
  void musicResume() override;
  void musicStop() override;
  void musicVolume(float v) override;
  void effectPlay(unsigned id, const std::string& file, bool loop, float pitch, float pan, float gain) override;
  void effectPause(unsigned id) override;
  void effectResume(unsigned id) override;
  void effectStop(unsigned id) override;
  void effectsPauseAll() override;
  void effectsResumeAll() override;
  void effectsStopAll() override;
  void effectPreload(const std::string& file) override;
  void effectsVolume(float v) override;
  bool effectFinished(unsigned) override { return false; }

 private:
  void emit(const std::string& line) const { if (trace_) trace_(line); }
  engine::TraceSink trace_;
};

}  // namespace headless
