// Particle systems from property-list files. The engine records what the game asks for; how a
// burst looks is the renderer's business.
#pragma once

#include <string>

#include "engine/node.h"

namespace engine {

class ParticleSystem : public Node {
 public:
  static ParticleSystem* create(const std::string& plistFile) {
    return makeAutoreleased<ParticleSystem>(plistFile);
  }
  bool init(const std::string& plistFile);
  const std::string& file() const { return file_; }
  // Seconds since the system was made, for a renderer that animates a generic burst.
  double age() const;

  const char* kind() const override { return "Particles"; }
  std::string describe() const override { return file_; }

 private:
  std::string file_;
  Ticks born_ = 0;
};

}  // namespace engine
