// The ad services' corner of the title and customer screens: the frame that rings the icon ad
// the host draws, and the pulsing sponsor-video button. The two screens differ only in where
// the corner stands.
#pragma once

#include "engine/base.h"
#include "engine/node.h"
#include "engine/sprite.h"

struct SponsorCornerPlaces {
  int iconX = 0;             // the icon's design centre, stored before the icon is shown
  int iconY = 0;
  engine::Vec2 frameAt;      // the frame around the icon, in window units as written
  double buttonX = 0.0;      // the sponsor-video button, in design units
  double buttonY = 0.0;
};

class SponsorCorner {
 public:
  // Adds the frame to the layer (parked out of sight until an icon is there to ring), shows
  // the icon ad when the ad service has one loaded or hides it, then adds the button.
  void build(engine::Node* layer, const SponsorCornerPlaces& places);

  // A tap on the button clicks and asks the host for the sponsor video. True when the tap was
  // on the button: it then takes the whole touch, even where it overlaps something else.
  bool takeTap(engine::Vec2 p) const;

  engine::Sprite* frame() const { return frame_; }
  engine::Sprite* button() const { return button_; }

 private:
  engine::Sprite* frame_ = nullptr;
  engine::Sprite* button_ = nullptr;
};
