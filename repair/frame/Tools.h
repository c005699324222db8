// Tools: a panel icon picked up, dragged over the toy and let go, in all the shapes the scenes
// use: a tool that is its own icon, a separate held tool shown in place of its icon, two-frame
// tools, a hit box at a fixed offset from the finger, a looping sound (paused at once for a
// rubbing tool, playing for a spray), a click and a return sound of the tool's own, a look the
// pick-up or the return changes, a pick-up during the return (it stops the return), and the
// mend for a tool still held when its stage ends.
// The members are RepairScene's (RepairScene.h, "tools").
#pragma once

#include <optional>
#include <span>

#include "engine/node.h"
#include "engine/sprite.h"
#include "repair/frame/Units.h"

namespace repair {

// A change of the held tool's look: a rotation in degrees, a uniform design scale.
struct ToolLook {
  std::optional<float> rotation;
  std::optional<double> scale;
};

// A tool: panel icon, held tool, hit box and panel place (the pick-up, drag, drop and return
// pattern). `held` may be the icon itself and `hitBox` the held tool itself.
struct Tool {
  engine::Sprite* icon = nullptr;
  engine::Sprite* held = nullptr;
  engine::Sprite* hitBox = nullptr;
  Pt hitOffset = {};
  Pt home = {};
  unsigned loopId = 0;  // effect id of the tool's looping sound
  // A two-frame tool's second frame: it follows the finger with the held tool, stays hidden at
  // the pick-up and hides when the tool is put away.
  engine::Sprite* frame2 = nullptr;
  // A part that works where the hit box is (a brush's bubbles or foam): dragTool moves it there.
  engine::Node* atHitBox = nullptr;
  ToolLook takenLook = {};     // set on the held tool at the pick-up
  ToolLook returnedLook = {};  // set on the held tool at the return, before it moves home
};

// A single tool's steps and sounds, as a row: a tap on its icon at `takeAt` takes it, the drag
// step is takeAt + 1, and a touch that ends there returns it.
struct ToolSteps {
  int takeAt = 0;
  const char* click = "button_touch.mp3";  // "button_touch123.mp3", "button_touch_Wood.mp3"
  const char* loop = nullptr;              // the tool's looping sound, if any
  bool loopPaused = true;                  // paused at once (a rubbing tool) or playing (a spray)
  const char* backSound = "general_tools_back_to_place.mp3";
  bool keepsHint = false;                  // a pick-up that leaves the hint hand alone
};

// Where the end of a tool's stage sends the tool: home over `seconds` and hidden (a separate
// held tool, or one that hides as its stage's end hides it), or, for a tool that is its own
// icon and leaves with the tray, to `outPlace` (off the screen) over `seconds`, not hidden.
struct ToolAway {
  std::optional<Pt> outPlace = {};
  float seconds = 0.5f;
  std::span<engine::Node* const> alsoHide = {};  // parts carried with the tool (a held screw)
  bool showIcon = true;  // a separate icon, hidden by the pick-up, shows again where it stands
};

}  // namespace repair
