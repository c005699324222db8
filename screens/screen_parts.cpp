/*
 * Builds sprites from design coordinates, plus the sounds, loops and scene change that screens
 * share. A sprite or loop comes back unattached, so the caller must add it to a parent or run it
 * on a node before it shows any effect.
 */
#include "screens/screen_parts.h"

#include "bridge/Brightlane.h"
#include "common/placement.h"
#include "engine/engine.h"

namespace screens {

engine::Sprite* placed(const std::string& file, double x, double y, double scale) {
  engine::Sprite* s = engine::Sprite::create(file);
  s->setPosition(designPoint(x, y));
  s->setScale(designScale(scale));
  return s;
}

void playOnce(const char* file) { engine::audio().playEffect(file, false, 1.0f, 0.0f, 1.0f); }

engine::Action* pulse(float up, float down) {
  using namespace engine;
  return RepeatForever::create(Sequence::create(ScaleTo::create(0.5f, up), ScaleTo::create(0.5f, down)));
}

engine::Action* blinkForever() {
  using namespace engine;
  return RepeatForever::create(Sequence::create(Show::create(), DelayTime::create(0.5f),
                                                Hide::create(), DelayTime::create(0.5f)));
}

void showScene(engine::Scene* next) {
  if (next) engine::Director::getInstance()->replaceScene(next);
}

bool tapMoreGames(const engine::Sprite* button, engine::Vec2 p) {
  // A miss returns before the sound, so the caller can test its other buttons with the same point.
  if (!button->getBoundingBox().containsPoint(p)) return false;
  playOnce("button_touch123.mp3");
  Brightlane::showMoreApps();
  return true;
}

}  // namespace screens
