// Sound on the desktop through SDL2_mixer, from the asset root.
//
// The audio module keeps the state (ids, playing, paused); this backend only carries it out.
// A file that is missing or unreadable plays silence and its effect keeps its id until the
// game stops it, exactly as with the headless backend, so the game behaves the same with and
// without the art. Without an audio device everything is silence.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio.h"

struct _Mix_Music;
struct Mix_Chunk;

namespace play {

class MixerAudio : public engine::AudioBackend {
 public:
  explicit MixerAudio(std::filesystem::path assetRoot);
  ~MixerAudio() override;
  MixerAudio(const MixerAudio&) = delete;
  MixerAudio& operator=(const MixerAudio&) = delete;

  // Whether an audio device was opened (otherwise every call is silence).
  bool hasDevice() const { return open_; }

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
  bool effectFinished(unsigned id) override;

 private:
  struct Effect {
    int channel = -1;  // -1: silence (no file, no device or no free channel)
    float gain = 1.0f;
  };
  Mix_Chunk* chunk(const std::string& file);
  // The channel still playing this effect, or -1.
  int channelOf(unsigned id) const;
  void applyVolume(int channel, float gain);

  std::filesystem::path root_;
  bool open_ = false;
  _Mix_Music* music_ = nullptr;
  float musicVolume_ = 1.0f;
  float effectsVolume_ = 1.0f;
  std::map<std::string, Mix_Chunk*> chunks_;  // null: missing or unreadable
  std::map<unsigned, Effect> effects_;
  std::vector<unsigned> channelOwner_;  // the id each channel last played, 0 for none
  std::set<unsigned> pausedByAll_;
};

// Hands every request to two backends: one that writes the trace, one that plays. Whether an
// effect has finished is the player's answer.
class TeeAudio : public engine::AudioBackend {
 public:
  TeeAudio(std::unique_ptr<engine::AudioBackend> tracer, std::unique_ptr<engine::AudioBackend> player)
      : tracer_(std::move(tracer)), player_(std::move(player)) {}

  void musicPlay(const std::string& file, bool loop) override { both(&AudioBackend::musicPlay, file, loop); }
  void musicPause() override { both(&AudioBackend::musicPause); }
  void musicResume() override { both(&AudioBackend::musicResume); }
  void musicStop() override { both(&AudioBackend::musicStop); }
  void musicVolume(float v) override { both(&AudioBackend::musicVolume, v); }
  void effectPlay(unsigned id, const std::string& file, bool loop, float pitch, float pan, float gain) override {
    both(&AudioBackend::effectPlay, id, file, loop, pitch, pan, gain);
  }
  void effectPause(unsigned id) override { both(&AudioBackend::effectPause, id); }
  void effectResume(unsigned id) override { both(&AudioBackend::effectResume, id); }
  void effectStop(unsigned id) override { both(&AudioBackend::effectStop, id); }
  void effectsPauseAll() override { both(&AudioBackend::effectsPauseAll); }
  void effectsResumeAll() override { both(&AudioBackend::effectsResumeAll); }
  void effectsStopAll() override { both(&AudioBackend::effectsStopAll); }
  void effectPreload(const std::string& file) override { both(&AudioBackend::effectPreload, file); }
  void effectsVolume(float v) override { both(&AudioBackend::effectsVolume, v); }
  bool effectFinished(unsigned id) override { return player_->effectFinished(id); }

 private:
  template <class... P, class... A>
  void both(void (AudioBackend::*fn)(P...), A&&... args) {
    (tracer_.get()->*fn)(args...);
    (player_.get()->*fn)(args...);
  }
  std::unique_ptr<engine::AudioBackend> tracer_;
  std::unique_ptr<engine::AudioBackend> player_;
};

}  // namespace play
