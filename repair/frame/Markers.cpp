#include "repair/frame/Markers.h"

#include "repair/frame/Nodes.h"

namespace repair {

namespace {

// A marker's pending show carries this tag, so that the success can drop it and leave the
// marker's turn or bob running.
constexpr int kMarkerShowTag = 0x3a7c;

}  // namespace

void showMarkerAfter(engine::Node* marker, float seconds) {
  runTagged(marker, kMarkerShowTag, {delay(seconds), engine::Show::create()});
}

void showMarkersAfter(std::span<engine::Sprite* const> markers, float seconds) {
  for (engine::Sprite* m : markers) showMarkerAfter(m, seconds);
}

void markerDone(engine::Node* marker) {
  if (!marker) return;
  marker->stopActionsByTag(kMarkerShowTag);
  marker->setVisible(false);
}

}  // namespace repair
