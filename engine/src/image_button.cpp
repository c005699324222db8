#include "engine/image_button.h"

#include "engine/engine.h"

namespace engine {

namespace {

bool shownWithAllAncestors(const Node* node) {
  for (const Node* n = node; n; n = n->getParent())
    if (!n->isVisible()) return false;
  return true;
}

// The touch point tested against the button's box in the space the box lives in: its
// parent's. A parent squashed flat shows nothing to press.
bool hits(const Node& button, Vec2 scenePoint) {
  Vec2 local = scenePoint;
  if (const Node* parent = button.getParent()) {
    const Affine toWorld = parent->nodeToWorldTransform();
    if (toWorld.a * toWorld.d - toWorld.b * toWorld.c == 0.0f) return false;
    local = toWorld.inverse().apply(scenePoint);
  }
  return button.getBoundingBox().containsPoint(local);
}

}  // namespace

bool ImageButton::init(const std::string& normal, const std::string& pressed) {
  if (!Sprite::init(normal)) return false;
  pressedFile_ = pressed;

  // The callback may remove the button (or drop its whole scene); holding a reference for the
  // duration of the call keeps `this` valid until the callback has returned.
  auto notify = [this](TouchPhase phase) {
    if (!callback_) return;
    RefPtr<ImageButton> keep(this);
    Callback cb = callback_;
    cb(this, phase);
  };

  TouchListener l;
  l.swallow = true;
  l.onBegan = [this, notify](Touch& touch) {
    if (!shownWithAllAncestors(this) || !hits(*this, touch.getLocation())) return false;
    pressed_ = true;
    notify(TouchPhase::Began);
    return true;
  };
  l.onMoved = [this, notify](Touch& touch) {
    // The pressed look follows the finger; the press itself already happened.
    pressed_ = hits(*this, touch.getLocation());
    notify(TouchPhase::Moved);
  };
  l.onEnded = [this, notify](Touch& touch) {
    const bool inside = hits(*this, touch.getLocation());
    pressed_ = false;
    notify(inside ? TouchPhase::Ended : TouchPhase::Cancelled);
  };
  l.onCancelled = [this, notify](Touch&) {
    pressed_ = false;
    notify(TouchPhase::Cancelled);
  };
  Engine::current()->events().addTouchListener(this, std::move(l));
  return true;
}

}  // namespace engine
