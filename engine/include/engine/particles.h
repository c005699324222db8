// Particle systems from property-list files, run by the engine on the game clock: each frame
// that runs unpaused every system of the running scene emits (while it is shown) and moves its
// particles by one fixed frame step. How the particles look is the renderer's business.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/node.h"
#include "engine/particle_definition.h"

namespace engine {

class ParticleWorld;

// The particles of one system, one array per value (so a frame's step runs down plain arrays).
// Positions are in the system's own units from the emitter; `anchor` is where the emitter's
// origin stood at birth: in scene coordinates for free particles, in the parent's space for
// relative ones, unused for grouped ones.
struct ParticleArrays {
  std::size_t count = 0;
  std::size_t capacity = 0;
  float *x = nullptr, *y = nullptr, *anchorX = nullptr, *anchorY = nullptr;
  float *dirX = nullptr, *dirY = nullptr, *radial = nullptr, *tangential = nullptr;  // gravity mode
  float *angle = nullptr, *turn = nullptr, *radius = nullptr, *radiusDelta = nullptr;  // radius mode, radians
  float *r = nullptr, *g = nullptr, *b = nullptr, *a = nullptr;  // colour 0..1
  float *dr = nullptr, *dg = nullptr, *db = nullptr, *da = nullptr;  // its change a second
  float *size = nullptr, *sizeDelta = nullptr, *rotation = nullptr, *rotationDelta = nullptr;
  float* life = nullptr;  // seconds left

  ParticleArrays() = default;
  ParticleArrays(const ParticleArrays&) = delete;
  ParticleArrays& operator=(const ParticleArrays&) = delete;
  // Room for n particles in one block, every array a slice of it; nothing kept.
  void allocate(std::size_t n);
  void release();
  void removeAt(std::size_t i);  // the last particle takes its place

 private:
  std::unique_ptr<float[]> block_;
};

class ParticleSystem : public Node {
 public:
  static ParticleSystem* create(const std::string& plistFile) {
    return makeAutoreleased<ParticleSystem>(plistFile);
  }
  bool init(const std::string& plistFile);

  const std::string& file() const { return file_; }
  // Seconds since the system was made.
  double age() const;
  const ParticleDefinition& definition() const { return *definition_; }
  const ParticleArrays& particles() const { return live_; }
  // Seconds of emission so far: it runs only on frames where the system is shown.
  float elapsed() const { return elapsed_; }
  // Still emitting (a finite duration has not run out).
  bool isActive() const { return active_; }
  // Emission is over and the last particle has died: the system does nothing from now on.
  // The node stays where the game put it.
  bool hasEnded() const { return !active_ && live_.count == 0; }

  // One frame step of `dt` seconds: emits if `shown`, then moves and ages every particle.
  void step(float dt, bool shown);

  const char* kind() const override { return "Particles"; }
  std::string describe() const override { return file_; }

 protected:
  ~ParticleSystem() override;

 private:
  friend class ParticleWorld;
  void emitOne(const Affine& toWorld, const Affine& toParent);
  float random11();  // uniform in -1..1, from the system's own stream

  std::string file_;
  Ticks born_ = 0;
  std::shared_ptr<const ParticleDefinition> definition_;
  ParticleArrays live_;
  std::uint64_t rng_ = 0;
  float elapsed_ = 0.0f;
  float emitCounter_ = 0.0f;
  bool active_ = true;
  ParticleWorld* world_ = nullptr;  // null once the engine that ran it has gone
  std::size_t slot_ = 0;            // its place in world_'s list
};

// The engine's particle service: the definitions of the run, and every live system, stepped
// once per frame. Systems draw their random numbers from streams of their own, seeded from the
// run's seed and the order in which they were made since launch, so the game's own draws (the
// C library's rand) never see them and the same script gives the same particles.
class ParticleWorld {
 public:
  ParticleWorld(std::filesystem::path assetRoot, std::uint32_t seed);
  ~ParticleWorld();
  ParticleWorld(const ParticleWorld&) = delete;
  ParticleWorld& operator=(const ParticleWorld&) = delete;

  ParticleDefinitions& definitions() { return definitions_; }
  // One frame of the running scene: every system in it that has not ended takes one step. A
  // system outside it stands still; one that has ended leaves the list.
  void step(const Scene* running);
  // Systems that still step, and their particles alive.
  std::size_t systems() const { return systems_.size(); }
  std::size_t liveParticles() const { return live_; }

 private:
  friend class ParticleSystem;
  void add(ParticleSystem* s);
  void remove(ParticleSystem* s);
  std::uint64_t nextSeed();

  ParticleDefinitions definitions_;
  std::vector<ParticleSystem*> systems_;
  std::uint32_t seed_;
  std::uint64_t made_ = 0;  // systems made since launch
  std::size_t live_ = 0;    // particles alive in every system stepped
};

}  // namespace engine
