// The exit popup that a repair scene lays over itself (level button or any released key).
//
// Yes goes back to the shelf; no closes the popup and lets the same repair scene run on where
// it stopped; games opens the more-games page and leaves the popup open. While it is open the
// rectangle banner takes the top banner's place, and the opening and the choice are reported
// to analytics under names chosen by ExitpopupLevel (none outside 1..11).
//
// What the opener (opener(), which the frame reaches through common/exit_popup.h) does, in
// this order, when the scene asks it while open_check is 0 (the popup sets it to 1 itself):
//   1. pause all effects, the background music and frame updates;
//   2. call Exit_PopUp_Ad_View::create();
//   3. if it returned a popup: add it as a child of the repair scene's own layer (so the
//      banner squeeze applies to it) with local order 0, then set its global drawing order
//      (1000, or the scene's own value). Keep no pointer to it: yes and no undo the pause.
//   4. if it returned null (the popup could not be made): add nothing and give back what step
//      1 paused, so that the scene does not stay frozen with no button to free it. open_check
//      is left at 0.
// The scene below is a PausedScene: the popup's yes has it pay what it still owes.
#pragma once

#include "common/exit_popup.h"
#include "engine/image_button.h"
#include "engine/input.h"
#include "engine/node.h"

class Exit_PopUp_Ad_View : public engine::Layer {
 public:
  // A new, open popup held by the release pool, or null when it cannot be made or
  // initialised (a half-made popup is deleted and leaves no trace: open_check stays 0).
  static Exit_PopUp_Ad_View* create();
  // Opens a popup over a repair scene's layer, as above.
  static ExitPopupOpener& opener();
  // While set, create() gives null as if the popup could not be allocated; lets tests walk
  // the opener's failure path. Off unless a test turns it on.
  static void refuseCreation(bool refuse);

  bool init() override;

  bool onTouchBegan(engine::Touch& touch);
  void onTouchMoved(engine::Touch& touch);
  void onTouchEnded(engine::Touch& touch);

  // Button callbacks; each acts only in the phase in which a finger goes down on it.
  void touchEvent(engine::ImageButton* sender, engine::TouchPhase phase);
  void Yes_touchEvent(engine::ImageButton* sender, engine::TouchPhase phase);
  void No_touchEvent(engine::ImageButton* sender, engine::TouchPhase phase);
  void More_touchEvent(engine::ImageButton* sender, engine::TouchPhase phase);

  // The analytics name for a shelf level (1..11) on opening, yes and no; null outside 1..11.
  enum class Moment { Called = 0, Yes = 1, No = 2 };
  static const char* eventName(int shelfLevel, Moment moment);

  // For tests and the simulator's dump.
  engine::ImageButton* backgroundButton() const { return background; }
  engine::ImageButton* yesButton() const { return yes; }
  engine::ImageButton* noButton() const { return no; }
  engine::ImageButton* gamesButton() const { return games; }
  engine::ImageButton* questionButton() const { return question; }
  engine::Vec2 lastTouch() const { return {touchX, touchY}; }

 protected:
  ~Exit_PopUp_Ad_View() override;

 private:
  void storeTouch(const engine::Touch& touch);

  float touchX = 0.0f;
  float touchY = 0.0f;
  engine::ImageButton* background = nullptr;
  engine::ImageButton* yes = nullptr;
  engine::ImageButton* no = nullptr;
  engine::ImageButton* games = nullptr;
  engine::ImageButton* question = nullptr;
};
