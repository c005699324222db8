// Markers: the rings and arrows that point at an item still to be worked. Many show a little
// after the stage that opens their item, while its tool panel slides in; a tool may be taken
// from the sliding panel and the item done before that show runs, which would put the marker
// back over a finished part for the rest of the level. So the show is cancelled by the item's
// success. A ring used again for a later stage (a screw out, then back in) gets a new show.
#include "repair/frame/RepairScene.h"

using namespace repair;

namespace {

// A marker's pending show carries this tag, so that the success can drop it and leave the
// marker's turn or bob running.
constexpr int kMarkerShowTag = 0x3a7c;

}  // namespace

void RepairScene::showMarkerAfter(engine::Node* marker, float seconds) {
  runTagged(marker, kMarkerShowTag, {delay(seconds), engine::Show::create()});
}

void RepairScene::showMarkersAfter(std::span<engine::Sprite* const> markers, float seconds) {
  for (engine::Sprite* m : markers) showMarkerAfter(m, seconds);
}

void RepairScene::markerDone(engine::Node* marker) {
  if (!marker) return;
  marker->stopActionsByTag(kMarkerShowTag);
  marker->setVisible(false);
}
