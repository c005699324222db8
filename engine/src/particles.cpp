#include "engine/particles.h"

#include "engine/engine.h"

namespace engine {

namespace {
Ticks now() {
  return Engine::current() ? Director::getInstance()->gameTime() : Ticks{0};
}
}  // namespace

bool ParticleSystem::init(const std::string& plistFile) {
  file_ = plistFile;
  born_ = now();
  setAnchorPoint(Vec2{0.5f, 0.5f});
  return true;
}

double ParticleSystem::age() const { return ticksToSeconds(now() - born_); }

}  // namespace engine
