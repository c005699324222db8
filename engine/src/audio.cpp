#include "engine/audio.h"

#include <utility>

namespace engine {

// Every call the game makes reaches the backend, even one that changes nothing here (a
// pause-all with nothing playing, a music pause while stopped): the recording backend's trace
// must show what the game asked, not what this module concluded. Only calls naming an id that
// is unknown or finished are dropped, since no backend could do anything with them.

Audio::Audio(std::unique_ptr<AudioBackend> backend) : backend_(std::move(backend)) {}

Audio::~Audio() = default;

void Audio::playBackgroundMusic(const std::string& file, bool loop) {
  music_ = Music::Playing;
  backend_->musicPlay(file, loop);
}

bool Audio::isBackgroundMusicPlaying() const { return music_ == Music::Playing; }

void Audio::pauseBackgroundMusic() {
  if (music_ == Music::Playing) music_ = Music::Paused;
  backend_->musicPause();
}

void Audio::resumeBackgroundMusic() {
  // Resuming stopped music does not start it: there is nothing to resume.
  if (music_ == Music::Paused) music_ = Music::Playing;
  backend_->musicResume();
}

void Audio::stopBackgroundMusic() {
  music_ = Music::Stopped;
  backend_->musicStop();
}

void Audio::setBackgroundMusicVolume(float v) {
  musicVolume_ = v;
  backend_->musicVolume(v);
}

unsigned Audio::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
  reapFinished();
  const unsigned id = nextId_++;
  effects_[id] = EffectState::Playing;
  backend_->effectPlay(id, file, loop, pitch, pan, gain);
  return id;
}

void Audio::pauseEffect(unsigned id) {
  reapFinished();
  auto it = effects_.find(id);
  if (it == effects_.end()) return;
  // An explicit pause wins over a pause-all: a later resume-all leaves this one paused.
  it->second = EffectState::Paused;
  backend_->effectPause(id);
}

void Audio::resumeEffect(unsigned id) {
  reapFinished();
  auto it = effects_.find(id);
  if (it == effects_.end()) return;
  it->second = EffectState::Playing;
  backend_->effectResume(id);
}

void Audio::stopEffect(unsigned id) {
  reapFinished();
  auto it = effects_.find(id);
  if (it == effects_.end()) return;
  effects_.erase(it);
  backend_->effectStop(id);
}

void Audio::pauseAllEffects() {
  reapFinished();
  for (auto& [id, state] : effects_) {
    if (state == EffectState::Playing) state = EffectState::PausedByAll;
  }
  backend_->effectsPauseAll();
}

void Audio::resumeAllEffects() {
  reapFinished();
  for (auto& [id, state] : effects_) {
    if (state == EffectState::PausedByAll) state = EffectState::Playing;
  }
  backend_->effectsResumeAll();
}

void Audio::stopAllEffects() {
  effects_.clear();
  backend_->effectsStopAll();
}

void Audio::preloadEffect(const std::string& file) { backend_->effectPreload(file); }

void Audio::setEffectsVolume(float v) {
  effectsVolume_ = v;
  backend_->effectsVolume(v);
}

const Audio::EffectState* Audio::effectState(unsigned id) {
  reapFinished();
  auto it = effects_.find(id);
  return it == effects_.end() ? nullptr : &it->second;
}

void Audio::reapFinished() {
  for (auto it = effects_.begin(); it != effects_.end();) {
    if (backend_->effectFinished(it->first)) {
      it = effects_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
