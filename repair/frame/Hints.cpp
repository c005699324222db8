/*
 * Turns a hint row into an endless action on one hand sprite. Each show replaces the gesture
 * before it, and stop clears both the loop and the remembered row.
 */
#include "repair/frame/Hints.h"

#include "engine/actions.h"
#include "repair/frame/Nodes.h"
#include "repair/frame/Sprites.h"

namespace repair {

void HintHand::build(engine::Node* parent, Pt parking, ZOrder z) {
  hand_ = addSprite(parent, "hand.png", parking, 1.0, z);
}

void HintHand::show(const HintCase& c) {
  if (!hand_) return;
  hand_->stopAllActions();
  hand_->setPosition(at(c.a));
  // Only the row's address is kept, so the row must outlive its showing; a temporary would leave
  // shown() dangling.
  shown_ = &c;
  engine::Sequence* loop = nullptr;
  switch (c.shape) {
    case HintShape::TapBlink:
      loop = engine::Sequence::create({engine::Show::create(), delay(0.5f), engine::Hide::create(), delay(0.5f)});
      break;
    case HintShape::DragLoop:
      // The hidden trip back to the start takes 0.5 s, so each pass lasts 1.5 s and begins at `a`
      // again.
      loop = engine::Sequence::create(
          {engine::Show::create(), moveTo(1.0f, c.b), engine::Hide::create(), moveTo(0.5f, c.a)});
      break;
    case HintShape::Sweep:
      // The moves add up to zero (-100 + 200 - 100), so the hand does not drift however often the
      // loop repeats.
      loop = engine::Sequence::create({engine::Show::create(), moveBy(0.5f, {-100, 0}), moveBy(1.0f, {200, 0}),
                                       moveBy(0.5f, {-100, 0}), engine::Hide::create(), delay(0.5f)});
      break;
  }
  if (!loop) return;
  if (auto* forever = engine::RepeatForever::create(loop)) hand_->runAction(forever);
}

void HintHand::stop() {
  if (!hand_) return;
  hand_->stopAllActions();
  hand_->setVisible(false);
  shown_ = nullptr;
}

}  // namespace repair
