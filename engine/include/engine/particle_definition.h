// Particle definitions: the property-list files a particle system is made from, read once per
// file and run, with the limits that keep a hostile file from costing unbounded memory or time.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base.h"

namespace engine {

// What a hostile or careless definition can ask for at most. A value past a cap is cut to it,
// with a warning naming the file; none of these is near what a burst of this game needs.
struct ParticleCaps {
  static constexpr std::size_t kFileBytes = 1u << 20;          // the .plist itself
  static constexpr int kParticles = 1000;                      // maxParticles of one system
  static constexpr std::size_t kTextureBytes = 4u << 20;       // an inflated texture (PNG bytes)
  static constexpr std::size_t kEncodedTextureBytes = 1u << 20;  // its base64 text
  static constexpr int kTexturePixels = 512;                   // a texture's width and height
  static constexpr float kLifespan = 10.0f;                    // seconds one particle lives
  static constexpr float kDuration = 60.0f;                    // seconds of a finite emission
  static constexpr float kEmissionRate = 3000.0f;              // particles a second
  static constexpr float kMagnitude = 1.0e6f;                  // any other number, either sign
  static constexpr float kParticleSize = 2048.0f;              // units a side
  static constexpr int kLiveInScene = 10000;                   // particles alive in one scene
};

// GL blend factors as the files write them.
inline constexpr int kGlOne = 1;
inline constexpr int kGlSrcAlpha = 770;
inline constexpr int kGlOneMinusSrcAlpha = 771;

struct ParticleDefinition {
  enum class Emitter { Gravity = 0, Radius = 1 };
  // Where particles stay once born: Free, where they were born in the scene; Relative, where
  // they were born in the parent's space (they follow the parent but not the emitter's own
  // moves); Grouped, with the emitter.
  enum class Placing { Free = 0, Relative = 1, Grouped = 2 };

  std::string file;     // as the game named it
  bool builtIn = false;  // the built-in sparkle, standing in for a missing or damaged file

  int maxParticles = 0;
  float duration = -1.0f;  // seconds of emission; -1: for as long as the system is shown
  Emitter emitter = Emitter::Gravity;
  Placing placing = Placing::Free;
  float lifespan = 0.0f, lifespanVariance = 0.0f;  // seconds
  float angle = 0.0f, angleVariance = 0.0f;        // degrees, 0 along +x, 90 up
  Vec2 sourceVariance;                             // units either side of the emitter
  // Gravity mode: units a second (squared).
  float speed = 0.0f, speedVariance = 0.0f;
  Vec2 gravity;
  float radialAcceleration = 0.0f, radialAccelerationVariance = 0.0f;
  float tangentialAcceleration = 0.0f, tangentialAccelerationVariance = 0.0f;
  // Radius mode: a particle turns about the emitter from maxRadius to minRadius in its life.
  float maxRadius = 0.0f, maxRadiusVariance = 0.0f;
  float minRadius = 0.0f, minRadiusVariance = 0.0f;
  float rotatePerSecond = 0.0f, rotatePerSecondVariance = 0.0f;  // degrees
  // Colours 0..1, red, green, blue, alpha.
  Color4F startColor{1, 1, 1, 1}, startColorVariance{0, 0, 0, 0};
  Color4F finishColor{1, 1, 1, 1}, finishColorVariance{0, 0, 0, 0};
  float startSize = 10.0f, startSizeVariance = 0.0f;  // units a side
  float finishSize = -1.0f, finishSizeVariance = 0.0f;  // -1: as at start
  float rotationStart = 0.0f, rotationStartVariance = 0.0f;  // degrees, clockwise
  float rotationEnd = 0.0f, rotationEndVariance = 0.0f;
  int blendSource = kGlSrcAlpha;
  int blendDestination = kGlOneMinusSrcAlpha;

  // The texture: the PNG bytes (inflated from the file, or read from textureFileName under the
  // asset root); empty for the soft round dot. textureKey names it for a renderer's cache, one
  // number per definition read in this process.
  std::string textureName;
  std::vector<std::uint8_t> png;
  std::uint64_t textureKey = 0;

  bool additive() const { return blendDestination == kGlOne; }
  // Particles a second: maxParticles over the lifespan, capped; 0 when nothing can live.
  float emissionRate() const;
};

// The look that stands in for a missing or damaged file: a short generic sparkle.
ParticleDefinition builtInParticles(const std::string& file);

// Reads a definition from the text of a property list. Empty `problem` on success; otherwise
// what is wrong, for a warning, and the definition is the built-in one. `notes` gets one line
// per value cut to a cap or texture left out. `root` is where textureFileName is looked up.
ParticleDefinition parseParticleDefinition(std::string_view text, const std::string& file,
                                           const std::filesystem::path& root, std::string& problem,
                                           std::vector<std::string>& notes);

// Inflates zlib or gzip data into at most `limit` bytes; false when it is damaged or larger.
bool inflateBytes(std::string_view compressed, std::size_t limit, std::vector<std::uint8_t>& out);
// Decodes base64 text (blanks and line breaks skipped); false on any other character.
bool decodeBase64(std::string_view text, std::string& out);
// A PNG's width and height from its header; false when the bytes are no PNG.
bool pngSize(const std::vector<std::uint8_t>& png, int& width, int& height);

// Definitions by file name for one run: each file is read and parsed the first time a system
// names it, and shared by every system made from it afterwards. A missing file is the built-in
// look, warned once; a damaged one is warned once with what is wrong, then the built-in look.
class ParticleDefinitions {
 public:
  explicit ParticleDefinitions(std::filesystem::path assetRoot) : root_(std::move(assetRoot)) {}
  const std::shared_ptr<const ParticleDefinition>& get(const std::string& file);
  // Every warning given so far, in order; each also went to standard error.
  const std::vector<std::string>& warnings() const { return warnings_; }

 private:
  void warn(const std::string& line);
  std::filesystem::path root_;
  std::map<std::string, std::shared_ptr<const ParticleDefinition>, std::less<>> byFile_;
  std::vector<std::string> warnings_;
};

}  // namespace engine
