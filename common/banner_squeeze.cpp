#include "common/banner_squeeze.h"

#include "common/globals.h"
#include "engine/engine.h"

void GetBannerHeight(engine::Node* layer, int (*bannerHeight)()) {
  engine::Audio& audio = engine::audio();
  if (!audio.isBackgroundMusicPlaying()) audio.playBackgroundMusic(kBackgroundMusic, true);

  if (layer == nullptr) return;
  // A scale other than exactly 1 means this layer is already squeezed.
  if (layer->getScaleY() != 1.0f) return;

  // Scaling about the bottom edge frees a band at the top as high as the banner.
  layer->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
  const float scale = layer->getScaleY();
  int height = bannerHeight ? bannerHeight() : 0;
  // A height the window cannot hold would squeeze the layer to nothing or flip it, and a
  // window height of 0 gives no divisor: no squeeze then, and the next call asks again.
  if (Device_Resosultion_Height == 0.0f || height < 0 ||
      static_cast<float>(height) >= Device_Resosultion_Height) {
    height = 0;
  }
  if (height == 0) return;  // the scale stays exactly 1 so the next call tries again
  layer->setScaleY(scale - static_cast<float>(height) / Device_Resosultion_Height);
}
