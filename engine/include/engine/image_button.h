// UI image button: one image for normal and pressed, acted on at the press.
#pragma once

#include <functional>
#include <string>

#include "engine/sprite.h"

namespace engine {

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// Takes and swallows every touch that begins inside its bounding box (tested through its
// parents' transforms, so a squeezed or scaled popup is hit where it is drawn). A finger that
// slides onto it does not press it. A hidden button (or one under a hidden parent) takes
// nothing.
class ImageButton : public Sprite {
 public:
  using Callback = std::function<void(ImageButton* sender, TouchPhase phase)>;
  static ImageButton* create(const std::string& normal, const std::string& pressed = "") {
    return makeAutoreleased<ImageButton>(normal, pressed);
  }
  bool init(const std::string& normal, const std::string& pressed);
  void addTouchEventListener(Callback cb) { callback_ = std::move(cb); }
  bool isPressed() const { return pressed_; }
  const std::string& pressedImage() const { return pressedFile_; }

  const char* kind() const override { return "Button"; }

 private:
  Callback callback_;
  std::string pressedFile_;
  bool pressed_ = false;
};

}  // namespace engine
