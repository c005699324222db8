// Child layers: plain full-screen layers under a repair scene's layer that hold one side of the
// toy (the camera's front and back) or an enlarged view (a close-up, a zoom popup), and the
// sprites a scene makes while it runs, found again by their tags.
//
// A child layer stands at the scene layer's origin and scales and turns about the centre of the
// screen. Its children's positions and boxes are in its own space, which is the scene layer's
// space without the child layer's scale or turn: a tap or drop test compares them with
// scene-layer points directly, so a child of a layer at scale 0 is hit where it would stand at
// scale 1. Its children are added with the building calls of Sprites.h, the layer as parent.
#pragma once

#include "engine/actions.h"
#include "engine/node.h"
#include "engine/sprite.h"
#include "repair/frame/Units.h"

namespace repair {

// How a child layer starts: shown at scale 1; hidden at scale 1 (a side turned away); or at
// scale 0 (an enlarged view not yet opened: visible, drawn at no size).
enum class LayerStart { Shown, Hidden, Closed };

// A plain layer at the parent's origin, added with the order, started as `start` says.
engine::Layer* addChildLayer(engine::Node* parent, LayerStart start = LayerStart::Shown, ZOrder z = {});

// A whole layer's turn in depth about its vertical centre line, rotate-by (0, degrees, 0) over
// `seconds`. Headless it is kept as the node's 3-D rotation (the dump shows it as rot3d); the
// window draws it as a horizontal squash by the cosine of the turn.
engine::RotateBy* layerTurn(float seconds, float degrees = 360.0f);

// A sprite made while the scene runs, at `at` in its parent's space (a point of another node),
// design scale, tagged, added under `parent`.
engine::Sprite* addTaggedSprite(engine::Node* parent, const char* file, engine::Vec2 at, double scale, ZOrder z,
                                int tag);
// The child of `parent` that carries `tag`, the first in drawing order when several do; null
// when none does or it is not a sprite.
engine::Sprite* spriteByTag(const engine::Node* parent, int tag);

}  // namespace repair
