// Tools: a panel icon picked up, dragged over the toy and let go, in all the shapes the scenes
// use: a tool that is its own icon, a separate held tool shown in place of its icon, two-frame
// tools, a hit box at a fixed offset from the finger, a looping sound (paused at once for a
// rubbing tool, playing for a spray), a click and a return sound of the tool's own, a look the
// pick-up or the return changes, a pick-up during the return (it stops the return), and the
// mend for a tool still held when its stage ends. A scene keeps its tools as a table of rows
// (ToolRow), built once when its layout stands, and takes and returns them with one call each;
// like parts of one step that any may be taken (a group's lights, switches, bulbs) are loose
// items (LooseItems.h). The members are RepairScene's (RepairScene.h, "tools").
#pragma once

#include <optional>
#include <span>

#include "engine/node.h"
#include "engine/sprite.h"
#include "repair/frame/Units.h"

class RepairScene;

namespace repair {

// A change of the held tool's look: a rotation in degrees, a uniform design scale, a drawing
// order (local, or global) above what it is carried over.
struct ToolLook {
  std::optional<float> rotation;
  std::optional<double> scale;
  std::optional<int> localZ = {};
  std::optional<float> globalZ = {};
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
  // A part that works where the hit box is (a brush's bubbles or foam): dragTool moves it there,
  // and, with a home, the return takes it there over 0.5 s.
  engine::Node* atHitBox = nullptr;
  ToolLook takenLook = {};     // set on the held tool at the pick-up
  ToolLook returnedLook = {};  // set on the held tool at the return, before it moves home
  std::optional<Pt> atHitBoxHome = {};
  // A part that follows the finger at an offset of its own (a spray's mist, a dryer's air). One
  // that blinks blinks from the pick-up on, shown and hidden every `followerBlinks` seconds; with
  // a home, the return stops it, hides it and takes it there over `followerHomeSeconds`.
  engine::Node* follower = nullptr;
  Pt followerOffset = {};
  float followerBlinks = 0.0f;
  std::optional<Pt> followerHome = {};
  float followerHomeSeconds = 0.5f;
  // A hit box seen with the tool (a screw on the driver's tip): the pick-up shows it, and the
  // return takes it to this home over 0.5 s and hides it there.
  std::optional<Pt> carriedHome = {};
  // The icon stays on its panel while a second one is held (a tissue from its box): the pick-up
  // shows the held tool and leaves the icon, the return only sends the held tool home.
  bool iconStays = false;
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
  bool clickFirst = false;                 // the click sounds before the loop starts
};

struct ToolRow;
// A tool row's hooks, the scene's own part of a pick-up or a return, named with
// RepairScene::hook(&Scene::member): `taken` runs after the frame's pick-up; `returning` runs
// after the step has moved back and before the frame's return, and answers true when it has
// sent the tool back its own way (the frame then does nothing more).
using ToolTaken = void (RepairScene::*)(ToolRow&);
using ToolReturning = bool (RepairScene::*)(ToolRow&);

// One tool of a scene's table: its steps and sounds and its parts, with the hooks of its own.
// Built once when the layout stands; the loop's effect id lives in `tool` from the pick-up on.
struct ToolRow {
  ToolSteps steps;
  Tool tool;
  ToolTaken taken = nullptr;
  ToolReturning returning = nullptr;
  // The counter the row's steps are counted on: the step counter when null, or a stage's own
  // sub-step that moves on while the step counter waits (the camera's lens).
  int* counter = nullptr;
};

// Where the end of a tool's stage sends the tool: home over `seconds` and hidden (a separate
// held tool, or one that hides as its stage's end hides it), or, for a tool that is its own
// icon and leaves with the tray, to `outPlace` (off the screen) over `seconds`, not hidden.
struct ToolAway {
  std::optional<Pt> outPlace = {};
  float seconds = 0.5f;
  std::span<engine::Node* const> alsoHide = {};  // parts carried with the tool (a held screw)
  bool showIcon = true;  // a separate icon, hidden by the pick-up, shows again where it stands
  // A separate hit box is parked at kParked, where it meets nothing; a part carried in
  // sight as the hit box (a screw on a driver's tip) that no step tests after the stage may stay
  // where the finger left it, hidden.
  bool parksHitBox = true;
};
inline constexpr ToolAway kAwayHome{};

}  // namespace repair
