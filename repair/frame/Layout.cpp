/*
 * Builds a scene's sprites, particles and touch boxes from tables, writing each new node back into
 * the scene member its row names. Rows run in table order, and a row with several slots makes one
 * sprite for each.
 */
#include "repair/frame/Layout.h"

#include <cstdint>
#include <string>

#include "common/placement.h"
#include "repair/frame/Nodes.h"
#include "repair/frame/RepairScene.h"
#include "repair/frame/Sprites.h"

namespace repair {

void buildLayout(RepairScene& scene, std::span<const LayoutRow> rows) {
  for (const repair::LayoutRow& row : rows) {
    const ZOrder z{row.z, row.start.globalZ};
    if (row.particles) {
      // A particle row fills a single slot and skips startAs, so only globalZ is used from its
      // start values.
      row.particles(scene) = addParticles(&scene, row.image, row.at, z);
      continue;
    }
    const std::span<engine::Sprite*> slots = row.slots(scene);
    for (std::size_t k = 0; k < slots.size(); ++k) {
      // With index 3 and three slots the files are numbered 3, 4 and 5; index 0 gives every slot
      // the same file.
      const std::string file =
          row.index != 0 ? numbered(row.image, row.index + static_cast<int>(k)) : std::string(row.image);
      // Slots beyond the end of `places` fall back to the shared point `at`.
      const Pt at = k < row.places.size() ? row.places[k] : row.at;
      const std::optional<Pt>& xy = row.start.scaleXY;
      engine::Sprite* s =
          xy ? addSpriteXY(&scene, file.c_str(), at, xy->x, xy->y, z)
             : addSprite(&scene, file.c_str(), at, row.start.scale, z);
      slots[k] = s;
      if (s) startAs(s, row.start);
      // This has to follow startAs, which sets the visibility itself and would show the later
      // sprites again.
      if (s && k > 0 && row.start.onlyFirstShown) s->setVisible(false);
    }
  }
}

void startAs(engine::Sprite* s, const Start& start) {
  s->setAnchorPoint(start.anchor);
  s->setRotation(start.rotation);
  s->setOpacity(static_cast<std::uint8_t>(start.opacity));
  s->setVisible(!start.hidden);
  const Pt to = start.to;
  switch (start.motion) {
    case repair::Motion::Bob: repair::forever(s, {moveBy(0.5f, to), moveBy(0.5f, {-to.x, -to.y})}); break;
    case repair::Motion::Turn: repair::turnForever(s); break;
    // The target is absolute: the first hop travels to `to`, and later ones rise and land on that
    // spot.
    case repair::Motion::Hop: repair::forever(s, engine::JumpTo::create(1.0f, at(to), 50.0f, 1)); break;
    case repair::Motion::Still: break;
  }
}

void buildBoxes(RepairScene& scene, std::span<const BoxRow> rows) {
  for (const repair::BoxRow& row : rows) {
    const std::span<engine::Sprite*> slots = row.slots(scene);
    for (std::size_t k = 0; k < slots.size(); ++k) {
      const Pt at = k < row.places.size() ? row.places[k] : row.at;
      // Without perAxis the box is scaled by sx alone and sy is ignored.
      slots[k] = row.perAxis ? addBox(&scene, at, row.sx, row.sy, {row.z})
                            : addSprite(&scene, "Gen_efault.png", at, row.sx, {row.z});
      repair::hide(slots[k]);
    }
  }
}

}  // namespace repair
