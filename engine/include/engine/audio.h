// The audio module: one background music track and numbered effects.
//
// The state rules live here, once, for every backend: effect ids count up from 1; pause-all
// pauses only the effects playing at that moment (one played afterwards plays normally);
// resume-all resumes those, and nothing after a stop-all; an unknown or finished id is a
// no-op. Backends (recording, SDL mixer) only carry out what this module decides, so the
// game behaves the same with and without the art.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace engine {

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual void musicPlay(const std::string& file, bool loop) = 0;
  virtual void musicPause() = 0;
  virtual void musicResume() = 0;
  virtual void musicStop() = 0;
  virtual void musicVolume(float v) = 0;
  virtual void effectPlay(unsigned id, const std::string& file, bool loop, float pitch, float pan, float gain) = 0;
  virtual void effectPause(unsigned id) = 0;
  virtual void effectResume(unsigned id) = 0;
  virtual void effectStop(unsigned id) = 0;
  virtual void effectsPauseAll() = 0;
  virtual void effectsResumeAll() = 0;
  virtual void effectsStopAll() = 0;
  virtual void effectPreload(const std::string& file) = 0;
  virtual void effectsVolume(float v) = 0;
  // True once a non-looping effect has played to its end (a backend without durations may
  // answer false for ever; the module then keeps the id until it is stopped).
  virtual bool effectFinished(unsigned id) = 0;
};

class Audio {
 public:
  explicit Audio(std::unique_ptr<AudioBackend> backend);
  ~Audio();

  // Music. Playing again restarts from the beginning. Music asked to play counts as playing
  // until it is paused or stopped, whether or not the file exists.
  void playBackgroundMusic(const std::string& file, bool loop = false);
  bool isBackgroundMusicPlaying() const;
  void pauseBackgroundMusic();
  void resumeBackgroundMusic();
  void stopBackgroundMusic();
  void setBackgroundMusicVolume(float v);
  float backgroundMusicVolume() const { return musicVolume_; }

  // Effects.
  unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                      float gain = 1.0f);
  void pauseEffect(unsigned id);
  void resumeEffect(unsigned id);
  void stopEffect(unsigned id);
  void pauseAllEffects();
  void resumeAllEffects();
  void stopAllEffects();
  void preloadEffect(const std::string& file);
  void setEffectsVolume(float v);
  float effectsVolume() const { return effectsVolume_; }

  enum class EffectState { Playing, Paused, PausedByAll };
  // State of a live effect, or null when the id is unknown or finished.
  const EffectState* effectState(unsigned id);
  AudioBackend& backend() { return *backend_; }

 private:
  void reapFinished();
  std::unique_ptr<AudioBackend> backend_;
  enum class Music { Stopped, Playing, Paused } music_ = Music::Stopped;
  float musicVolume_ = 1.0f;
  float effectsVolume_ = 1.0f;
  unsigned nextId_ = 1;
  std::map<unsigned, EffectState> effects_;
};

}  // namespace engine
