/*
 * Turns each audio request into one line of text and sends it to the sink, or drops it when the
 * sink is empty. Nothing is remembered between calls, so the order of the lines is the order of
 * the requests.
 */
#include "headless/recording_audio.h"

namespace headless {

void RecordingAudio::musicPlay(const std::string& file, bool loop) {
  emit("music play " + file + (loop ? " loop" : " once"));
}
void RecordingAudio::musicPause() { emit("music pause"); }
void RecordingAudio::musicResume() { emit("music resume"); }
void RecordingAudio::musicStop() { emit("music stop"); }
void RecordingAudio::musicVolume(float v) { emit("music volume " + engine::formatFloat(v)); }

// Pitch, pan and gain are accepted but not traced: the game always passes the defaults.
void RecordingAudio::effectPlay(unsigned id, const std::string& file, bool loop, float, float, float) {
  // Only looping is marked here, while music names both cases: a looping effect with id 3 ends in
  // "id=3 loop", a single one in "id=3".
  emit("sound play " + file + " id=" + std::to_string(id) + (loop ? " loop" : ""));
}
void RecordingAudio::effectPause(unsigned id) { emit("sound pause " + std::to_string(id)); }
void RecordingAudio::effectResume(unsigned id) { emit("sound resume " + std::to_string(id)); }
void RecordingAudio::effectStop(unsigned id) { emit("sound stop " + std::to_string(id)); }
// The three calls for all effects write one line each, without listing the ids affected.
void RecordingAudio::effectsPauseAll() { emit("sound pause-all"); }
void RecordingAudio::effectsResumeAll() { emit("sound resume-all"); }
void RecordingAudio::effectsStopAll() { emit("sound stop-all"); }
void RecordingAudio::effectPreload(const std::string& file) { emit("sound preload " + file); }
void RecordingAudio::effectsVolume(float v) { emit("sound volume " + engine::formatFloat(v)); }

}  // namespace headless
