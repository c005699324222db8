#include "engine/particles.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <numbers>

#include "engine/engine.h"

namespace engine {

namespace {

constexpr float kFrameSeconds = static_cast<float>(kTicksPerFrame) / static_cast<float>(kTicksPerSecond);
constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180.0f;
constexpr std::size_t kNotListed = ~std::size_t{0};

Ticks now() {
  return Engine::current() ? Director::getInstance()->gameTime() : Ticks{0};
}

// SplitMix64: one multiply-xorshift mix per number, good enough for the look of a burst and
// independent of the C library's generator that the game draws from.
std::uint64_t mix(std::uint64_t& state) {
  std::uint64_t z = (state += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// The frame step's passes down the arrays, each array its own (restrict), so that the compiler
// steps several particles at once.
// Returns how many have died.
std::size_t ageAndFade(std::size_t n, float dt, float* __restrict life, float* __restrict r, float* __restrict g,
                float* __restrict b, float* __restrict a, float* __restrict size, float* __restrict rotation,
                const float* __restrict dr, const float* __restrict dg, const float* __restrict db,
                const float* __restrict da, const float* __restrict sizeDelta,
                const float* __restrict rotationDelta) {
  std::size_t dead = 0;
  for (std::size_t i = 0; i < n; ++i) {
    life[i] -= dt;
    dead += life[i] <= 0.0f ? 1 : 0;
    r[i] += dr[i] * dt;
    g[i] += dg[i] * dt;
    b[i] += db[i] * dt;
    a[i] += da[i] * dt;
    const float grown = size[i] + sizeDelta[i] * dt;
    size[i] = grown > 0.0f ? grown : 0.0f;
    rotation[i] += rotationDelta[i] * dt;
  }
  return dead;
}

void fall(std::size_t n, float dt, Vec2 gravity, float* __restrict x, float* __restrict y, float* __restrict dx,
          float* __restrict dy) {
  const float gx = gravity.x * dt;
  const float gy = gravity.y * dt;
  for (std::size_t i = 0; i < n; ++i) {
    dx[i] += gx;
    dy[i] += gy;
    x[i] += dx[i] * dt;
    y[i] += dy[i] * dt;
  }
}

// 1 / sqrt(v) for v > 0, to a few parts in ten million: the bit-level first guess and two
// Newton steps, which unlike the library's square root the compiler can step four at a time.
float inverseLength(float v) {
  float y = std::bit_cast<float>(0x5f3759dfu - (std::bit_cast<std::uint32_t>(v) >> 1));
  y *= 1.5f - 0.5f * v * y * y;
  y *= 1.5f - 0.5f * v * y * y;
  return y;
}

// Gravity with the pull towards (radial) and round (tangential) the emitter.
void fallAccelerated(std::size_t n, float dt, Vec2 gravity, float* __restrict x, float* __restrict y,
                     float* __restrict dx, float* __restrict dy, const float* __restrict radial,
                     const float* __restrict tangential) {
  const float gx = gravity.x * dt;
  const float gy = gravity.y * dt;
  for (std::size_t i = 0; i < n; ++i) {
    // At the emitter itself there is no direction: x and y are 0 there, and so is the pull (the
    // tiny bias keeps the length from being zero without a test, which would stop the stepping
    // of several at once).
    const float inv = inverseLength(x[i] * x[i] + y[i] * y[i] + 1e-20f);
    const float ux = x[i] * inv;
    const float uy = y[i] * inv;
    dx[i] += (ux * radial[i] - uy * tangential[i]) * dt + gx;
    dy[i] += (uy * radial[i] + ux * tangential[i]) * dt + gy;
    x[i] += dx[i] * dt;
    y[i] += dy[i] * dt;
  }
}

void turnAbout(std::size_t n, float dt, float* __restrict x, float* __restrict y, float* __restrict angle,
               float* __restrict radius, const float* __restrict turn, const float* __restrict radiusDelta) {
  for (std::size_t i = 0; i < n; ++i) {
    angle[i] += turn[i] * dt;
    radius[i] += radiusDelta[i] * dt;
    x[i] = -std::cos(angle[i]) * radius[i];
    y[i] = -std::sin(angle[i]) * radius[i];
  }
}

}  // namespace

// --- ParticleArrays --------------------------------------------------------------------------

namespace {
constexpr std::array kLanes{&ParticleArrays::x,      &ParticleArrays::y,          &ParticleArrays::anchorX,
                            &ParticleArrays::anchorY, &ParticleArrays::dirX,       &ParticleArrays::dirY,
                            &ParticleArrays::radial,  &ParticleArrays::tangential, &ParticleArrays::angle,
                            &ParticleArrays::turn,    &ParticleArrays::radius,     &ParticleArrays::radiusDelta,
                            &ParticleArrays::r,       &ParticleArrays::g,          &ParticleArrays::b,
                            &ParticleArrays::a,       &ParticleArrays::dr,         &ParticleArrays::dg,
                            &ParticleArrays::db,      &ParticleArrays::da,         &ParticleArrays::size,
                            &ParticleArrays::sizeDelta, &ParticleArrays::rotation, &ParticleArrays::rotationDelta,
                            &ParticleArrays::life};
}  // namespace

void ParticleArrays::allocate(std::size_t n) {
  count = 0;
  capacity = n;
  block_ = std::make_unique<float[]>(n * kLanes.size());
  for (std::size_t k = 0; k < kLanes.size(); ++k) this->*kLanes[k] = block_.get() + k * n;
}

void ParticleArrays::release() {
  count = 0;
  capacity = 0;
  block_.reset();
  for (auto lane : kLanes) this->*lane = nullptr;
}

void ParticleArrays::removeAt(std::size_t i) {
  const std::size_t last = --count;
  if (i == last) return;
  for (auto lane : kLanes) {
    float* v = this->*lane;
    v[i] = v[last];
  }
}

// --- ParticleSystem --------------------------------------------------------------------------

bool ParticleSystem::init(const std::string& plistFile) {
  file_ = plistFile;
  born_ = now();
  setAnchorPoint(Vec2{0.5f, 0.5f});
  if (Engine* e = Engine::current()) {
    ParticleWorld& world = e->particles();
    definition_ = world.definitions().get(plistFile);
    rng_ = world.nextSeed();
    world.add(this);
  } else {
    definition_ = std::make_shared<const ParticleDefinition>(builtInParticles(plistFile));
  }
  return true;
}

ParticleSystem::~ParticleSystem() {
  if (world_) {
    world_->live_ -= live_.count;
    world_->remove(this);
  }
}

double ParticleSystem::age() const { return ticksToSeconds(now() - born_); }

float ParticleSystem::random11() {
  // 24 bits: every value is exact in a float.
  return static_cast<float>(mix(rng_) >> 40) * (2.0f / 16777216.0f) - 1.0f;
}

void ParticleSystem::emitOne(const Affine& toWorld, const Affine& toParent) {
  const ParticleDefinition& d = *definition_;
  ParticleArrays& p = live_;
  const std::size_t i = p.count++;
  const float life = std::clamp(d.lifespan + d.lifespanVariance * random11(), 0.0f, ParticleCaps::kLifespan);
  p.life[i] = life;
  // Over a life of zero nothing changes: the particle goes at the end of this step.
  const float perSecond = life > 0 ? 1.0f / life : 0.0f;
  p.x[i] = d.sourceVariance.x * random11();
  p.y[i] = d.sourceVariance.y * random11();
  Vec2 anchor;
  if (d.placing == ParticleDefinition::Placing::Free) anchor = toWorld.apply(Vec2{});
  if (d.placing == ParticleDefinition::Placing::Relative) anchor = toParent.apply(Vec2{});
  p.anchorX[i] = anchor.x;
  p.anchorY[i] = anchor.y;

  const auto colour = [&](float Color4F::*channel, float* value, float* delta) {
    const float start = clamp01(d.startColor.*channel + d.startColorVariance.*channel * random11());
    const float end = clamp01(d.finishColor.*channel + d.finishColorVariance.*channel * random11());
    value[i] = start;
    delta[i] = (end - start) * perSecond;
  };
  colour(&Color4F::r, p.r, p.dr);
  colour(&Color4F::g, p.g, p.dg);
  colour(&Color4F::b, p.b, p.db);
  colour(&Color4F::a, p.a, p.da);

  const float startSize = std::max(0.0f, d.startSize + d.startSizeVariance * random11());
  const float endSize = d.finishSize < 0 ? startSize : std::max(0.0f, d.finishSize + d.finishSizeVariance * random11());
  p.size[i] = startSize;
  p.sizeDelta[i] = (endSize - startSize) * perSecond;
  const float startTurn = d.rotationStart + d.rotationStartVariance * random11();
  const float endTurn = d.rotationEnd + d.rotationEndVariance * random11();
  p.rotation[i] = startTurn;
  p.rotationDelta[i] = (endTurn - startTurn) * perSecond;

  const float a = (d.angle + d.angleVariance * random11()) * kRadiansPerDegree;
  if (d.emitter == ParticleDefinition::Emitter::Gravity) {
    const float speed = d.speed + d.speedVariance * random11();
    p.dirX[i] = std::cos(a) * speed;
    p.dirY[i] = std::sin(a) * speed;
    p.radial[i] = d.radialAcceleration + d.radialAccelerationVariance * random11();
    p.tangential[i] = d.tangentialAcceleration + d.tangentialAccelerationVariance * random11();
  } else {
    const float startRadius = d.maxRadius + d.maxRadiusVariance * random11();
    const float endRadius = d.minRadius + d.minRadiusVariance * random11();
    p.angle[i] = a;
    p.turn[i] = (d.rotatePerSecond + d.rotatePerSecondVariance * random11()) * kRadiansPerDegree;
    p.radius[i] = startRadius;
    p.radiusDelta[i] = (endRadius - startRadius) * perSecond;
    // Where it stands at birth, so a particle drawn before its first step is in its place.
    p.x[i] = -std::cos(a) * startRadius;
    p.y[i] = -std::sin(a) * startRadius;
  }
}

void ParticleSystem::step(float dt, bool shown) {
  const ParticleDefinition& d = *definition_;
  ParticleArrays& p = live_;
  const std::size_t max = static_cast<std::size_t>(std::max(d.maxParticles, 0));
  const std::size_t before = p.count;
  if (shown && active_) {
    const float rate = d.emissionRate();
    if (rate > 0 && p.count < max) emitCounter_ += rate * dt;
    if (emitCounter_ >= 1.0f) {
      const Affine toWorld = d.placing == ParticleDefinition::Placing::Free ? nodeToWorldTransform() : Affine{};
      const Affine toParent = d.placing == ParticleDefinition::Placing::Relative ? nodeToParentTransform() : Affine{};
      std::size_t room = ParticleCaps::kLiveInScene > (world_ ? world_->live_ : 0)
                             ? ParticleCaps::kLiveInScene - (world_ ? world_->live_ : 0)
                             : 0;
      // Room is made at the first emission: many systems wait hidden all their life.
      if (p.capacity < max && room > 0) p.allocate(max);
      while (emitCounter_ >= 1.0f && p.count < max && room > 0) {
        emitOne(toWorld, toParent);
        emitCounter_ -= 1.0f;
        --room;
      }
      // What could not be emitted for want of room is not owed later.
      if (emitCounter_ >= 1.0f) emitCounter_ = 0.0f;
    }
    elapsed_ += dt;
    if (d.duration >= 0 && elapsed_ >= d.duration) active_ = false;
  }

  const std::size_t n = p.count;
  const std::size_t dead = ageAndFade(n, dt, p.life, p.r, p.g, p.b, p.a, p.size, p.rotation, p.dr, p.dg, p.db,
                                      p.da, p.sizeDelta, p.rotationDelta);
  if (d.emitter == ParticleDefinition::Emitter::Radius) {
    turnAbout(n, dt, p.x, p.y, p.angle, p.radius, p.turn, p.radiusDelta);
  } else if (d.radialAcceleration != 0 || d.radialAccelerationVariance != 0 || d.tangentialAcceleration != 0 ||
             d.tangentialAccelerationVariance != 0) {
    fallAccelerated(n, dt, d.gravity, p.x, p.y, p.dirX, p.dirY, p.radial, p.tangential);
  } else {
    fall(n, dt, d.gravity, p.x, p.y, p.dirX, p.dirY);
  }
  // The dead go last to first, so each one's place is taken by a particle already seen.
  for (std::size_t i = n, left = dead; left > 0 && i-- > 0;) {
    if (p.life[i] <= 0) {
      p.removeAt(i);
      --left;
    }
  }
  if (world_) world_->live_ = world_->live_ + p.count - before;
  // An ended system keeps nothing: it can never emit again.
  if (hasEnded()) live_.release();
}

// --- ParticleWorld ---------------------------------------------------------------------------

ParticleWorld::ParticleWorld(std::filesystem::path assetRoot, std::uint32_t seed)
    : definitions_(std::move(assetRoot)), seed_(seed) {}

ParticleWorld::~ParticleWorld() {
  for (ParticleSystem* s : systems_) {
    s->world_ = nullptr;
    s->slot_ = kNotListed;
  }
}

std::uint64_t ParticleWorld::nextSeed() {
  std::uint64_t state = (std::uint64_t{seed_} << 32) ^ made_++;
  return mix(state);
}

void ParticleWorld::add(ParticleSystem* s) {
  s->world_ = this;
  s->slot_ = systems_.size();
  systems_.push_back(s);
}

void ParticleWorld::remove(ParticleSystem* s) {
  if (s->slot_ == kNotListed) return;
  ParticleSystem* last = systems_.back();
  systems_[s->slot_] = last;
  last->slot_ = s->slot_;
  systems_.pop_back();
  s->slot_ = kNotListed;
}

void ParticleWorld::step(const Scene* running) {
  if (!running) return;
  for (std::size_t i = 0; i < systems_.size();) {
    ParticleSystem* s = systems_[i];
    // Most systems at rest are hidden and empty: that costs one look.
    if (s->isVisible() || s->live_.count > 0) {
      bool shown = s->isVisible();
      const Node* n = s;
      for (; n->getParent(); n = n->getParent()) shown = shown && n->getParent()->isVisible();
      if (n == running) s->step(kFrameSeconds, shown);
    }
    if (s->hasEnded()) {
      remove(s);  // the last system takes slot i
    } else {
      ++i;
    }
  }
}

}  // namespace engine
