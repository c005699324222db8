#include "engine/ref.h"

#include <cstdio>
#include <cstdlib>

#include "engine/engine.h"

namespace engine {

Ref::~Ref() = default;

void Ref::release() {
  if (refs_ <= 0) {
    // Releasing a dead object means someone freed what they did not own; going on would
    // corrupt memory somewhere far from the cause.
    std::fprintf(stderr, "engine: release of an object that has no references left\n");
    std::abort();
  }
  if (--refs_ == 0) delete this;
}

Ref* Ref::autorelease() {
  if (Engine* e = Engine::current()) {
    e->releasePool().add(this);
    return this;
  }
  // Without a running engine there is no pool to hand the reference to. Releasing it here
  // would delete an object the caller is about to use, so the object keeps its reference and
  // leaks; the message says why.
  std::fprintf(stderr, "engine: autorelease with no engine running; the object is kept alive\n");
  return this;
}

void ReleasePool::drain() {
  // Releasing can free nodes whose destructors hand further objects to the pool; keep going
  // until nothing is left.
  while (!pending_.empty()) {
    std::vector<Ref*> batch;
    batch.swap(pending_);
    for (Ref* r : batch) r->release();
  }
}

}  // namespace engine
