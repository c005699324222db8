// Markers: the rings and arrows that point at an item still to be worked. Many show a little
// after the stage that opens their item, while its tool panel slides in; a tool may be taken
// from the sliding panel and the item done before that show runs, which would put the marker
// back over a finished part for the rest of the level. So the show is cancelled by the item's
// success. A ring used again for a later stage (a screw out, then back in) gets a new show.
#pragma once

#include <span>

#include "engine/node.h"
#include "engine/sprite.h"

namespace repair {

// A ring or arrow shown after `seconds`, unless its item is done first (markerDone).
void showMarkerAfter(engine::Node* marker, float seconds);
void showMarkersAfter(std::span<engine::Sprite* const> markers, float seconds);
// The marker's item is done: a show still pending is dropped and the marker hides; its turn
// or bob runs on.
void markerDone(engine::Node* marker);

}  // namespace repair
