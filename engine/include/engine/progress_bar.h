// Bar-type progress indicator over a sprite.
#pragma once

#include "engine/sprite.h"

namespace engine {

class ProgressBar : public Node {
 public:
  static ProgressBar* create(Sprite* sprite) { return makeAutoreleased<ProgressBar>(sprite); }
  bool init(Sprite* sprite);

  // The percentage is a 32-bit float. A set value is clamped to 0..100 and stored only when
  // it differs from the stored one: the stage-completion test compares with exactly 100.
  void setPercentage(float percent);
  float getPercentage() const { return percent_; }
  // Where the bar grows from, in the sprite's unit square (0, 0.5: from the left).
  void setMidpoint(Vec2 m) { midpoint_ = m; }
  Vec2 getMidpoint() const { return midpoint_; }
  // Which axes the bar grows along ((1, 0): horizontally only).
  void setBarChangeRate(Vec2 r) { rate_ = r; }
  Vec2 getBarChangeRate() const { return rate_; }
  Sprite* getSprite() const { return sprite_.get(); }

  const char* kind() const override { return "ProgressBar"; }
  std::string describe() const override;

 private:
  RefPtr<Sprite> sprite_;
  float percent_ = 0.0f;
  Vec2 midpoint_{0.5f, 0.5f};
  Vec2 rate_{1.0f, 1.0f};
  // Stores that changed the value. No call shows them: the tests read them through a peer, to
  // see the store-on-change rule and how many steps filled a bar.
  unsigned stores_ = 0;
  friend struct ProgressBarPeer;
};

}  // namespace engine
