/*
 * Puts an ad icon's frame and a sponsor-video button on a screen's layer, then answers taps on
 * that button. build() has to run before takeTap(), which uses the button made there. The icon's
 * place is also left in two globals.
 */
#include "screens/SponsorCorner.h"

#include "bridge/AdSponsor.h"
#include "bridge/Brightlane.h"
#include "common/globals.h"
#include "common/placement.h"
#include "screens/screen_parts.h"

namespace {

constexpr int kFrameOrder = 10;
constexpr int kButtonOrder = 12;
// Where the frame waits while no icon is shown.
constexpr engine::Vec2 kFrameParking{20000.0f, 200000.0f};
constexpr float kIconSize = 100.0f;

}  // namespace

void SponsorCorner::build(engine::Node* layer, const SponsorCornerPlaces& places) {
  // The host draws the icon itself; the frame only rings it.
  frame_ = engine::Sprite::create("FrameAd.png");
  frame_->setPosition(kFrameParking);
  frame_->setScale(1.0f);
  frame_->runAction(screens::pulse(1.1f, 1.0f));
  layer->addChild(frame_, kFrameOrder);

  if (Brightlane::isIconADLoaded()) {
    StoreiconadX = places.iconX;
    StoreiconadY = places.iconY;
    frame_->setPosition(places.frameAt);
    Brightlane::showIconAd(static_cast<float>(StoreiconadX), static_cast<float>(StoreiconadY),
                           kIconSize, kIconSize);
  } else {
    // The host draws the icon outside the scene's nodes, so one still showing has to be taken down
    // explicitly.
    Brightlane::hideIconAd();
  }

  button_ = screens::placed("YoutubeButton.png", places.buttonX, places.buttonY, 0.5);
  layer->addChild(button_, kButtonOrder);
  button_->runAction(screens::pulse(designScale(0.6), designScale(0.5)));
}

bool SponsorCorner::takeTap(engine::Vec2 p) const {
  // The box is in the layer's coordinates, so p must be too; it follows the pulse as the button
  // changes size.
  if (!button_->getBoundingBox().containsPoint(p)) return false;
  screens::playOnce("button_tap_new.mp3");
  AdSponsor::showVideoSponsorAds();
  return true;
}
