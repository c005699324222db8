/*
 * Builds the title screen as a timed chain: the title falls for one second and then starts to bob,
 * while the play and more-games buttons wait that second, rise during the next and then begin to
 * pulse. The delays in init() have to match the lengths of the moves, since nothing signals that a
 * move has ended. A touch is offered to the sponsor corner first, then to the two buttons.
 */
#include "screens/Main_Screen2.h"

#include "common/make_scene.h"
#include "common/placement.h"
#include "common/touch_binding.h"
#include "engine/actions.h"
#include "screens/Level_Screen2.h"
#include "screens/screen_parts.h"

using screens::placed;
using screens::playOnce;
using screens::pulse;

namespace {

// Along the bottom edge, below the buttons.
const SponsorCornerPlaces kSponsorCorner{
    .iconX = 100, .iconY = 111, .frameAt = {100.0f, 100.0f}, .buttonX = 650, .buttonY = 100};

// Wait and move last one second each, so a button comes to rest at 2.0 s, just when Play_Anim is
// due.
engine::Action* slideInAfterOneSecond(engine::Vec2 to) {
  using namespace engine;
  return Sequence::create(DelayTime::create(1.0f),
                          EaseBackOut::create(MoveTo::create(1.0f, to)));
}

}  // namespace

engine::Scene* Main_Screen2::createScene() { return makeScene<Main_Screen2>(); }

Main_Screen2::~Main_Screen2() = default;

bool Main_Screen2::init() {
  if (!engine::Layer::init()) return false;
  using namespace engine;

  analytics().logEvent("Mendora_MainScreen_Open");

  firstBackground = placed("bg002.png", 384, 512);
  secondBackground = placed("bg55.png", 384, 512);
  door = placed("door_01.png", 384, 512);
  for (Sprite* backdrop : {firstBackground, secondBackground, door}) addChild(backdrop);

  sponsorCorner.build(this, kSponsorCorner);

  title = placed("title.png", 384, 1520.800415);
  addChild(title);
  title->runAction(EaseBackOut::create(MoveTo::create(1.0f, designPoint(384, 777.013977))));

  schedule(&Main_Screen2::ToolBack_Sound, 1.0f, 1, 0.01f);

  playButton = placed("Play_button.png", 384, -1192.000244);
  addChild(playButton);
  playButton->runAction(slideInAfterOneSecond(designPoint(384, 242.000244)));

  moreGamesButton = placed("more_game_button.png", 384, -1352.000244);
  // Order 50 draws this button above the corner's frame (10) and button (12), but where they
  // overlap a tap still goes to the corner, which is asked first.
  addChild(moreGamesButton, 50);
  moreGamesButton->runAction(slideInAfterOneSecond(designPoint(384, 82.00024400000001)));

  scheduleOnce(&Main_Screen2::Title_Anim, 1.0f);
  scheduleOnce(&Main_Screen2::Play_Anim, 2.0f);

  listenToTouches(this);
  return true;
}

void Main_Screen2::ToolBack_Sound(float) { playOnce("Pachhu_gayu.mp3"); }

void Main_Screen2::Title_Anim(float) {
  using namespace engine;
  // Both moves are relative, so the title must have finished its drop, or the two motions would
  // mix.
  title->runAction(RepeatForever::create(Sequence::create(
      MoveBy::create(1.0f, designPoint(0, -50)), MoveBy::create(1.0f, designPoint(0, 50)))));
}

void Main_Screen2::Play_Anim(float) {
  playButton->runAction(pulse(1.1f, 1.0f));
  moreGamesButton->runAction(pulse(1.1f, 1.0f));
}

// Buttons are tested where they stand at this moment, sliding or not.
bool Main_Screen2::onTouchBegan(engine::Touch& touch) {
  const engine::Vec2 p = convertToNodeSpace(touch.getLocation());

  if (sponsorCorner.takeTap(p)) return true;
  if (playButton->getBoundingBox().containsPoint(p)) {
    engine::analytics().logEvent("Mendora_MainScreen_Finish");
    // This screen must outlive the call: the more-games button is still tested below.
    screens::showScene(Level_Screen2::createScene());
    playOnce("button_touch123.mp3");
  }
  screens::tapMoreGames(moreGamesButton, p);
  return true;
}

// Only the start of a touch counts on this screen.
void Main_Screen2::onTouchMoved(engine::Touch&) {}

void Main_Screen2::onTouchEnded(engine::Touch&) {}
