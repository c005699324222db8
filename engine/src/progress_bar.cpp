/*
 * Keeps a sprite with a percentage held within 0 to 100, and counts in stores_ how often
 * setPercentage changes it.
 */
#include "engine/progress_bar.h"

#include <cmath>
#include <cstdio>

namespace engine {

bool ProgressBar::init(Sprite* sprite) {
  if (!sprite) {
    std::fprintf(stderr, "engine: a progress bar needs a sprite\n");
    return false;
  }
  sprite_.reset(sprite);
  setAnchorPoint(Vec2{0.5f, 0.5f});
  setContentSize(sprite->getContentSize());
  return true;
}

void ProgressBar::setPercentage(float percent) {
  if (std::isnan(percent)) return;  // no meaningful value to store
  const float clamped = percent < 0.0f ? 0.0f : (percent > 100.0f ? 100.0f : percent);
  // Compared after clamping: 150 on a bar already at 100 changes nothing and is not counted.
  if (clamped == percent_) return;
  percent_ = clamped;
  ++stores_;
}

std::string ProgressBar::describe() const { return sprite_ ? sprite_->file() : std::string{}; }

}  // namespace engine
