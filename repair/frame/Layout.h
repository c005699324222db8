// The start layout as rows: what a scene adds between its level button and its bars, one row a
// node or a numbered group, in the order the start adds them (which is also the drawing order
// among equal local orders), each with its image, its place, its local order and how it starts;
// and the invisible boxes, one row each. A row names where the scene keeps what it makes with
// one of the slot makers below: one<&Scene::member>, all<&Scene::array>, item<&Scene::array, I>,
// rowOf<&Scene::array2d, K>, particles<&Scene::member>.
#pragma once

#include <optional>
#include <span>

#include "engine/node.h"
#include "engine/particles.h"
#include "engine/sprite.h"
#include "repair/frame/ItemGroup.h"
#include "repair/frame/Units.h"

class RepairScene;

namespace repair {

// What a node does for the scene's whole life from its start: bob by `to` and back (0.5 s each
// way), turn once every 5 s, hop to `to` (1 s, 50 high).
enum class Motion { Still, Bob, Turn, Hop };

// A node's state at the start, besides its place and local drawing order.
struct Start {
  double scale = 1.0;  // uniform design scale
  bool hidden = false;
  int opacity = 255;
  float rotation = 0.0f;
  engine::Vec2 anchor{0.5f, 0.5f};
  Motion motion = Motion::Still;
  Pt to = {};
  // A sprite stretched with the window: its design scales on each axis, each times its own
  // placement factor, in place of `scale`.
  std::optional<Pt> scaleXY = {};
  // A global drawing order besides the row's local one, when not 0: the node draws over (or
  // under) the rest of the scene as a global order does.
  float globalZ = 0.0f;
  // A row of one part's frames (a screw seated, turning and loose): the first shows, the others
  // wait hidden.
  bool onlyFirstShown = false;
};

// The starts most rows share: a part that waits hidden until its step, and a marker ring that
// waits hidden and turns once it shows.
inline constexpr Start kHidden{.hidden = true};
inline constexpr Start kRing{.hidden = true, .motion = Motion::Turn};

using SpriteSlots = std::span<engine::Sprite*> (*)(RepairScene&);
using ParticleSlot = engine::ParticleSystem*& (*)(RepairScene&);

// One row of the layout: its sprites are numbered from `index` on in the "%d" pattern `image`
// (the image as it stands when `index` is 0) and all stand at `at`, unless `places` gives each
// its own. A row with `particles` makes one hidden particle system from `image` instead.
struct LayoutRow {
  SpriteSlots slots;
  const char* image;
  int index;
  Pt at;
  int z;
  Start start = {};
  std::span<const Pt> places = {};
  ParticleSlot particles = nullptr;
};

// An invisible box: only its bounding box counts, sized by its scales (per axis, or `sx` for
// both); several boxes of an array stand at `places`.
struct BoxRow {
  SpriteSlots slots;
  Pt at;
  double sx = 1.0;
  double sy = 1.0;
  int z = 0;
  std::span<const Pt> places = {};
  bool perAxis = true;
};

template <auto Member>
std::span<engine::Sprite*> one(RepairScene& s) {
  using Scene = typename MemberOwner<decltype(Member)>::type;
  return {&(static_cast<Scene&>(s).*Member), 1};
}
template <auto Member>
std::span<engine::Sprite*> all(RepairScene& s) {
  using Scene = typename MemberOwner<decltype(Member)>::type;
  return static_cast<Scene&>(s).*Member;
}
template <auto Member, int I>
std::span<engine::Sprite*> item(RepairScene& s) {
  using Scene = typename MemberOwner<decltype(Member)>::type;
  return {&(static_cast<Scene&>(s).*Member)[I], 1};
}
template <auto Member, int K>
std::span<engine::Sprite*> rowOf(RepairScene& s) {
  using Scene = typename MemberOwner<decltype(Member)>::type;
  return (static_cast<Scene&>(s).*Member)[K];
}
template <auto Member>
engine::ParticleSystem*& particles(RepairScene& s) {
  using Scene = typename MemberOwner<decltype(Member)>::type;
  return static_cast<Scene&>(s).*Member;
}

// The rows in order, on the scene's layer: each sprite added at its place with its scale and
// order, then started as its row says; a particle row adds a hidden particle system.
void buildLayout(RepairScene& scene, std::span<const LayoutRow> rows);
void buildBoxes(RepairScene& scene, std::span<const BoxRow> rows);
// Anchor, rotation, opacity, visibility and the motion of a Start.
void startAs(engine::Sprite* s, const Start& start);

}  // namespace repair
