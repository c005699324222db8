// Child layers: plain full-screen layers under a repair scene's layer that hold one side of the
// toy (the camera's front and back) or an enlarged view (a close-up, a zoom popup), and the
// sprites a scene makes while it runs, found again by their tags.
//
// A child layer stands at the scene layer's origin and scales and turns about the centre of the
// screen. Its children's positions and boxes are in its own space, which is the scene layer's
// space without the child layer's scale or turn: a tap or drop test compares them with
// scene-layer points directly, so a child of a layer at scale 0 is hit where it would stand at
// scale 1. The members that make them are RepairScene's (see RepairScene.h, "child layers").
#pragma once

#include "engine/actions.h"

namespace repair {

// How a child layer starts: shown at scale 1; hidden at scale 1 (a side turned away); or at
// scale 0 (an enlarged view not yet opened: visible, drawn at no size).
enum class LayerStart { Shown, Hidden, Closed };

// A whole layer's turn in depth about its vertical centre line, rotate-by (0, degrees, 0) over
// `seconds`. Headless it is kept as the node's 3-D rotation (the dump shows it as rot3d); the
// window draws it as a horizontal squash by the cosine of the turn.
engine::RotateBy* layerTurn(float seconds, float degrees = 360.0f);

}  // namespace repair
