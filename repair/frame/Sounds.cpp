/*
 * Hands one-shot effects, loops and analytics events to the engine, and repeated sounds to the
 * scene's own timer.
 */
#include "repair/frame/Sounds.h"

#include "engine/engine.h"
#include "repair/frame/RepairScene.h"

using namespace repair;

namespace repair {

void playEffect(const char* file) {
  if (file) engine::audio().playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

// The caller must keep this id: sendHome and putAway stop the loop by it.
unsigned startLoop(const char* file, bool paused) {
  const unsigned id = engine::audio().playEffect(file, true, 1.0f, 0.0f, 1.0f);
  if (paused) engine::audio().pauseEffect(id);
  return id;
}

void logEvent(const char* name) {
  if (name) engine::analytics().logEvent(name);
}

void repeatSound(RepairScene& scene, void (RepairScene::*sound)(float), const SoundRepeat& r) {
  scene.schedule(sound, r.interval, r.repeat, r.delay);
}

}  // namespace repair
