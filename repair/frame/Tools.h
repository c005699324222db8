// Tools: a panel icon picked up, dragged over the toy and let go, in all the shapes the scenes
// use: a tool that is its own icon, a separate held tool shown in place of its icon, two-frame
// tools, a hit box at a fixed offset from the finger, a looping sound (paused at once for a
// rubbing tool, playing for a spray), a click and a return sound of the tool's own, a look the
// pick-up or the return changes, a pick-up during the return (it stops the return), and the
// mend for a tool still held when its stage ends. A scene keeps its tools as a table of rows
// (ToolRow), built once when its layout stands, and takes and returns them with one call each;
// like parts of one step that any may be taken (a group's lights, switches, bulbs) are loose
// items (LooseItems.h).
//
// A tool leaves the finger in one of four ways, each its own call:
//   returnTools       a release at the tool's drag step: the step moves back and the tool goes
//                     back to its panel (sendHome), to be taken again;
//   sendHome          that way back alone, for a release the scene handles itself;
//   sendOffWithPanel  its stage is done and it leaves the screen with its panel, over 2 s;
//   putAway           its stage is done while it is held, or it is let go once its stage has
//                     ended: out of play at once, home and hidden or to its out place;
//                     putAwayIfHeld is the same for the setter that closes the stage, when the
//                     step counter says the tool is still held.
#pragma once

#include <initializer_list>
#include <optional>
#include <span>

#include "engine/actions.h"
#include "engine/node.h"
#include "engine/sprite.h"
#include "repair/frame/Units.h"

class RepairScene;

namespace repair {

// The sound of a tool going back to its place, most tools' own.
inline constexpr const char* kBackToPlace = "general_tools_back_to_place.mp3";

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
  const char* backSound = kBackToPlace;
  bool keepsHint = false;                  // a pick-up that leaves the hint hand alone
  bool clickFirst = false;                 // the click sounds before the loop starts
};

struct ToolRow;
// A tool row's hooks, the scene's own part of a pick-up or a return, named with
// RepairScene::hook(&Scene::member): `taken` runs after the frame's pick-up; `returning` runs
// after the step has moved back and before the frame's way home (sendHome), and answers true
// when it has sent the tool back its own way (the frame then does nothing more).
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

// --- pick-up and carry ------------------------------------------------------------------------
// A single tool's pick-up: at steps.takeAt, a touch inside the icon's box moves the step on by
// one and runs the pick-up with the row's click and loop. True when it took the tool.
bool takeTool(RepairScene& scene, Tool& tool, const ToolSteps& steps, engine::Vec2 p);
// The pick-up's effects (the scene has already moved the step on): a separate held tool shows in
// place of its icon and takes its taken look, a looping tool sound starts (paused at once for a
// rubbing tool), the click plays and the hint hand stops.
void pickUp(RepairScene& scene, Tool& tool, const char* click = "button_touch.mp3", const char* loop = nullptr,
            bool loopPaused = true);
// A scene's tool table. The pick-up of the first row whose icon is under the touch at its step
// (takeTool), then the row's `taken` hook; true when one was taken. Every row answers a step of
// its own, so one call where the scene takes its tools keeps their order. A row with a counter
// of its own (ToolRow::counter) is taken, carried and returned by that counter, here and in the
// calls below; the other rows by the scene's step counter (the `step` the carries are given).
bool takeTools(RepairScene& scene, std::span<ToolRow> rows, engine::Vec2 p);
// The rows of a tool table from `first` to `last`, both included, for a scene whose taps open
// the steps of some of its tools: the pick-ups are taken between them, in step order.
inline std::span<ToolRow> toolRows(std::span<ToolRow> rows, int first, int last) {
  return rows.subspan(static_cast<std::size_t>(first), static_cast<std::size_t>(last - first + 1));
}
// The tool follows the finger: the held tool (and its second frame) at P, its hit box at P plus
// its offset, the part at the hit box there too and the follower at its own offset.
void dragTool(Tool& tool, engine::Vec2 p);
const engine::Node* hitBoxOf(const Tool& tool);
// A row's tool carried at its drag step: it follows the finger (dragTool), and the answer is
// whether its hit box then meets `target`. False at any other step.
bool carryTool(int& step, ToolRow& row, engine::Vec2 p, const engine::Node* target);
// A tool carried over a group's items (ItemGroup.h), one item a move: at the row's drag step the
// tool follows the finger, and the first item whose flag reads 0 and that the tool's hit box
// meets takes it: the flag becomes 1 and the step moves on by one. The item's index, or -1 at
// another step or when no item was met; the scene does the item's work and ends the move.
int carryToItem(int& step, ToolRow& row, std::span<int> flags, std::span<engine::Sprite* const> items,
                engine::Vec2 p);
// The same over a group of screws (or bolts), each met by its seated frame (screws[k][0], the
// first of the frames a screw turn turns): the one way a screwdriver finds the screw its tip is
// on. A screw group's move (turnNextScrew, ToolMoves.h) finds it so and turns it.
template <std::size_t K, std::size_t N>
int carryToScrew(int& step, ToolRow& row, std::span<int> flags, engine::Sprite* const (&screws)[K][N],
                 engine::Vec2 p) {
  engine::Sprite* seated[K];
  for (std::size_t k = 0; k < K; ++k) seated[k] = screws[k][0];
  return carryToItem(step, row, flags, seated, p);
}
// A tap on `target` at `at`: the step moves on by one. True when it did.
bool tapped(int& step, engine::Vec2 p, int at, const engine::Node* target);

// --- leaving the finger (see the list at the top) -------------------------------------------
// The release of the row held at its drag step: the step moves back, the row's `returning` hook
// runs, then, unless the hook sent the tool back itself, sendHome with its sound.
bool returnTools(RepairScene& scene, std::span<ToolRow> rows);
// The return sound, the returned look, then the tool goes back to its panel place in 0.5 s; a
// separate held tool then hides and the icon shows again after 0.5 s; the loop stops. The
// pick-up stops what a return still running has started on the tool's parts (icon, held tool,
// second frame, hit box and the part at it), so a tool taken again on its way home stays at the
// finger and its icon stays hidden.
void sendHome(Tool& tool, const char* sound = kBackToPlace);
// The end of a tool's stage sends it off with its panel: the held tool goes home in 1 s (a
// separate held tool hides there) and on by `by` in 1 s, unless `heldLeaves` is false; a
// separate icon shows again at 1 s and leaves by `by` in 1 s.
void sendOffWithPanel(const Tool& tool, Pt by, bool heldLeaves = true);
// The same for a tool's follower that blinks (a spray's mist): it stops, hides at once and goes
// to `to` over `seconds`.
void sendFollowerOff(engine::Node* follower, Pt to, float seconds);
// Out of play at once: `sound` (none when null), then the tool goes where `away` says (home and
// hidden, or out to its out place), a separate icon shows again (unless away.showIcon is
// false), its second frame and away.alsoHide hide, a separate hit box is parked at kParked
// (unless away.parksHitBox is false) and its loop stops.
void putAway(Tool& tool, const ToolAway& away = {}, const char* sound = nullptr);
// The mend for a tool left on the screen, called by the setter that closes the tool's stage
// before it stores its step: when `step` still holds `heldStep` the tool is put away, without a
// sound, and the step is left to the setter. True when the tool was held.
bool putAwayIfHeld(int step, Tool& tool, int heldStep, const ToolAway& away = {});
// A part of a return that is the scene's own (a carried screw going back, a turn back to the
// panel's angle), run on one of the tool's parts: the pick-up stops it with the rest.
void runReturn(engine::Node* node, std::initializer_list<engine::Action*> actions);
// What the pick-up does first: the return's actions on the tool's parts stop where they are.
void stopReturn(const Tool& tool);
// The same for a part that goes with the tool but is not one of its fields (a spray's mist).
void stopReturn(engine::Node* part);

}  // namespace repair
