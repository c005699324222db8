// The laptop repair scene: a whole play from the shelf (bought with coins) through the repair,
// the power tap and into the typing game, and out through the exit popup; then the scene's own
// edges: both screws out with the test on the next move, loose keys in any order, the
// customise taps against one reading of the step, the screwdriver taken up again before the
// stage's setter, and a long seeded typing game that keeps its node count bounded.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "common/globals.h"
#include "common/placement.h"
#include "engine/engine.h"
#include "plays/Laptop_Repair.h"
#include "repair/Laptop_Repair.h"
#include "screen_helpers.h"
#include "simulator.h"

namespace {

using game_test::GameRun;
using game_test::indexOf;
using game_test::withPrefix;
using screen_test::Gesture;
using screen_test::Point;
using screen_test::RepairPlayer;
using screen_test::WholePlay;
using namespace screen_test::gesture;

using namespace plays::laptop;

// The clip each key says, by key number.
constexpr const char* kClips[15] = {"A.mp3", "B.mp3", "C.mp3", "D.mp3", "E.mp3", "F.mp3", "G.mp3", "H.mp3",
                                    "I.mp3", "J.mp3", "K.mp3", "1.mp3", "2.mp3", "3.mp3", "4.mp3"};

TEST(LaptopScene, WholePlayFromTheShelfIntoTheTypingGame) {
  GameRun run;
  // A player who has played before, with 130 coins: the laptop's shelf level costs 100.
  run.sim().engine().store().setBoolForKey("LevelNumber1", true);
  run.sim().engine().store().setIntegerForKey("CoinScore", 130);
  RepairPlayer play(run);
  const WholePlay whole = plays::laptop::play();
  auto* laptop = dynamic_cast<Laptop_Repair*>(play.fromTheShelf(whole));
  ASSERT_NE(laptop, nullptr);
  EXPECT_EQ(RuntimeAddCoinValue, 30);
  EXPECT_EQ(ExitpopupLevel, 6);
  const std::size_t start = run.mark();
  play.perform(inTurn({screwsOut(), dustAndBelt()}));
  ASSERT_EQ(laptop->stepCounter, 14);
  EXPECT_TRUE(laptop->newBelt->isVisible());
  play.perform(newScreenAndScrewsBack());
  ASSERT_EQ(laptop->screwBack[1], 2);
  // 3.5 s after the both-back test the hint finds step 23 with both screws back: the blink
  // over the keyboard replaces the screwdriver's drag loop.
  play.perform(theHintOverTheKeyboard());
  EXPECT_EQ(laptop->stepCounter, 23);
  EXPECT_EQ(laptop->hint.sprite()->getPosition(), designPoint(160.591461, 202.000214));
  play.perform(theKeyboardStep());
  ASSERT_EQ(laptop->stepCounter, 30);
  play.perform(keysAndCustomise());
  ASSERT_EQ(laptop->stepCounter, 37);

  // The level-end burst came in the middle of the level, with the screws back in.
  const auto repaired = run.linesSince(start);
  const auto levelEnd = withPrefix(repaired, "sound play cheer.mp3");
  EXPECT_EQ(levelEnd.size(), 1u);
  const engine::Node* levelEndBurst = nullptr;
  for (const engine::Node* child : laptop->getChildren()) {
    if (child->describe() == "View_End.plist") levelEndBurst = child;
  }
  ASSERT_NE(levelEndBurst, nullptr);
  EXPECT_EQ(levelEndBurst->getPosition(), designPoint(512, 384));
  EXPECT_EQ(laptop->screwBack[0], 3);
  // The chosen colour and letters stand on all fifteen keys.
  for (int k = 0; k < 15; ++k) {
    EXPECT_TRUE(laptop->colourSets[2][k]->isVisible()) << k;
    EXPECT_TRUE(laptop->letterSets[2][k]->isVisible()) << k;
    EXPECT_FALSE(laptop->letterSets[0][k]->isVisible()) << k;
  }

  // The power tap is the finish: no coin award, no second level-end burst.
  const std::size_t power = run.mark();
  const long long powerFrame = static_cast<long long>(run.sim().frame());
  const engine::Vec2 corner = laptop->levelButton->getPosition();
  const std::vector<Gesture> finish = theFinish();
  ASSERT_EQ(finish.size(), 4u);
  play.perform(finish[0]);  // the power tap
  EXPECT_EQ(laptop->stepCounter, 38);
  EXPECT_EQ(ToyClean_Var[4], 2);
  EXPECT_TRUE(screen_test::inOrder(screen_test::texts(run.linesSince(power)),
                                   {"sound play button_touch_Wood.mp3", "sound play Pcopen.mp3",
                                    "event Mendora_LaptopRepair_Finish", "sound play open_the_popup.mp3"}));
  play.perform(finish[1]);
  EXPECT_EQ(laptop->levelButton->getPosition(), corner);  // the jump waits 3 s
  EXPECT_EQ(laptop->expectedKey, 0);
  play.perform(finish[2]);  // before the first prompt no key answers
  play.perform(finish[3]);
  EXPECT_EQ(laptop->levelButton->getPosition(), (engine::Vec2{384, 512}));
  EXPECT_EQ(laptop->levelButton->getRotation(), 360.0f);
  const auto finishLines = run.linesSince(power);
  EXPECT_EQ(withPrefix(finishLines, "sound play Electric.mp3").size(), 2u);
  EXPECT_EQ(withPrefix(finishLines, "sound play Welcome.mp3").size(), 1u);
  EXPECT_EQ(withPrefix(finishLines, "sound play cheer.mp3").size(), 0u);
  EXPECT_EQ(withPrefix(finishLines, "store set-int CoinScore").size(), 0u);
  EXPECT_EQ(screen_test::frameOfFirst(finishLines, "sound play particles_sound.mp3"), powerFrame + 120);
  for (const char* clip : kClips) EXPECT_EQ(withPrefix(finishLines, std::string("sound play ") + clip).size(), 0u);

  // Three prompts answered.
  for (int i = 0; i < 3; ++i) {
    const int key = laptop->expectedKey;
    ASSERT_GE(key, 1);
    ASSERT_LE(key, 15);
    const std::size_t mark = run.mark();
    play.perform(tap(kKeys[key - 1]));
    EXPECT_EQ(withPrefix(run.linesSince(mark), std::string("sound play ") + kClips[key - 1]).size(), 1u);
    play.perform(waitFor(1.1));
  }
  EXPECT_EQ(laptop->stepCounter, 38);

  play.expectTheFinish(whole);
  EXPECT_EQ(withPrefix(run.linesSince(start), "sound play 342722__pinwheel__ting.mp3").size(), 1u);
  EXPECT_NE(play.leaveThroughTheExitPopup(whole), nullptr);
}

// A laptop scene on its own, opened the way the customer scene opens it.
struct LaptopRun : screen_test::SceneAlone<Laptop_Repair> {
  Laptop_Repair*& laptop = scene;
  void at(const char* phase, engine::Vec2 p) { play.cmd(std::string(phase) + " " + screen_test::pointArgs(p)); }
  int count(std::size_t mark, const std::string& line) const { return static_cast<int>(withPrefix(linesSince(mark), line).size()); }
};

engine::Vec2 point(Point p) { return designPoint(p.x, p.y); }

// The move that takes out the second screw ends there; the both-out test fires on the next
// move, in the same drag or in a later touch. Until it does the step reads 3, then 1 from the
// screw's own setter, and nothing of the stage's end is scheduled.
TEST(LaptopScene, BothScrewsOutFireOnTheNextMove) {
  struct Case {
    const char* name;
    bool liftFirst;
  };
  for (const Case c : {Case{"next move of the same drag", false}, Case{"first move of a later touch", true}}) {
    SCOPED_TRACE(c.name);
    LaptopRun run;
    ASSERT_NE(run.laptop, nullptr);
    Laptop_Repair& l = *run.laptop;
    run.play.perform({waitFor(1.1), tap(kPowerSwitch), waitFor(2.9), drag(kScrewdriverOnPanel, kTipOnScrew[0], kDragMoves),
                      waitFor(2.6)});
    ASSERT_EQ(l.stepCounter, 1);
    run.at("down", point(kScrewdriverOnPanel));
    run.at("move", point(kTipOnScrew[1]));
    EXPECT_EQ(l.screwOut[0], 1);
    EXPECT_EQ(l.screwOut[1], 1);
    EXPECT_EQ(l.stepCounter, 3);
    EXPECT_EQ(l.pendingCoinAwards(), 0);
    if (c.liftFirst) {
      run.at("up", point(kTipOnScrew[1]));
      run.play.perform(waitFor(2.6));
      EXPECT_EQ(l.stepCounter, 1);
      EXPECT_EQ(l.screwOut[1], 1);
      EXPECT_EQ(l.pendingCoinAwards(), 0);
      run.at("down", point({100, 100}));
    }
    const std::size_t mark = run.mark();
    run.at("move", point({100, 100}));
    EXPECT_EQ(l.screwOut[0], 2);
    EXPECT_EQ(l.screwOut[1], 2);
    EXPECT_EQ(l.stepCounter, 4);
    EXPECT_EQ(l.pendingCoinAwards(), 1);
    run.at("up", point({100, 100}));
    run.play.perform(waitFor(3.7));
    EXPECT_EQ(l.stepCounter, c.liftFirst ? 4 : 1);  // the second screw's setter has stored 1 again
    run.play.perform(waitFor(0.2));
    EXPECT_EQ(l.stepCounter, 5);
    EXPECT_EQ(l.screwOut[0], 3);
    run.play.perform(waitFor(0.2));  // the tool leaves 1 s after the step burst
    EXPECT_EQ(run.count(mark, "store set-int CoinScore"), 1);
    EXPECT_EQ(run.count(mark, "sound play Pachhu_gayu.mp3"), 1);
  }
}

// The four loose keys are seated in any order, each on its own place only; a key let go
// elsewhere flies home. The fourth key closes the popup and shows the keys on the keyboard.
TEST(LaptopScene, LooseKeysSeatInAnyOrder) {
  struct Case {
    const char* name;
    std::vector<int> order;  // loose keys 1 to 4, dragged onto their places in this order
  };
  const Case cases[] = {{"in order", {1, 2, 3, 4}}, {"backwards", {4, 3, 2, 1}}, {"mixed", {2, 4, 1, 3}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LaptopRun run;
    ASSERT_NE(run.laptop, nullptr);
    Laptop_Repair& l = *run.laptop;
    l.stepCounter = 30;
    run.play.perform({tap({356.197144, 211.600204}), waitFor(1.1)});
    ASSERT_EQ(l.stepCounter, 31);
    EXPECT_EQ(l.keyPopup->getScale(), 1.0f);

    // Key 1 dropped on key 4's place is not taken and flies home.
    std::size_t mark = run.mark();
    run.play.perform({drag(kKeyHomes[0], kKeyPlaces[3], kDragMoves), waitFor(0.6)});
    EXPECT_EQ(l.keyFlags[0], 0);
    EXPECT_EQ(run.count(mark, "sound play general_tools_back_to_place123.mp3"), 1);
    EXPECT_EQ(l.looseKeys[0]->getPosition(), point(kKeyHomes[0]));

    for (std::size_t i = 0; i < c.order.size(); ++i) {
      const int k = c.order[i] - 1;
      mark = run.mark();
      run.play.perform(drag(kKeyHomes[k], kKeyPlaces[k], kDragMoves));
      EXPECT_EQ(l.keyFlags[k], i + 1 < c.order.size() ? 2 : 3);
      EXPECT_EQ(run.count(mark, "sound play open_the_popup.mp3"), 1);
      EXPECT_EQ(run.count(mark, "sound play general_tools_back_to_place123.mp3"), 0);
      EXPECT_EQ(l.stepCounter, i + 1 < c.order.size() ? 31 : 35);
    }
    run.play.perform(waitFor(1.1));
    for (int k = 0; k < 4; ++k) {
      EXPECT_EQ(l.keyPlaces[k]->getOpacity(), 255) << k;
      EXPECT_FALSE(l.keyHoles[k]->isVisible()) << k;
      EXPECT_TRUE(l.missingCaps[k]->isVisible()) << k;
    }
    for (int key : {1, 6, 13, 15}) EXPECT_TRUE(l.letterSets[0][key - 1]->isVisible()) << key;
    mark = run.mark();
    run.play.perform(waitFor(1.5));
    EXPECT_EQ(l.keyPopup->getScale(), 0.0f);
    EXPECT_EQ(run.count(mark, "store set-int CoinScore"), 1);
  }
}

// At step 35 the thirteen customise tests read the step once: a tab that stores the busy value
// does not stop a button under the same touch. While a column slides (step 100) nothing answers.
TEST(LaptopScene, CustomiseTapsReadTheStepOnce) {
  struct Case {
    const char* name;
    int step;                 // when the touch begins
    bool colourUnderTab;      // colour button 2 moved under tab 1
    bool doneUnderTab;        // the done button moved under tab 1
    int stepAfter;
    int colourShown;          // colour set shown on the keys afterwards, 0 for none
  };
  const Case cases[] = {
      {"tab and colour button in one touch", 35, true, false, 100, 2},
      {"tab and done button in one touch", 35, false, true, 36, 0},
      {"tab alone", 35, false, false, 100, 0},
      {"tab while a column slides", 100, true, false, 100, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LaptopRun run;
    ASSERT_NE(run.laptop, nullptr);
    Laptop_Repair& l = *run.laptop;
    l.tabs[0]->setPosition(point(kTab[0]));
    if (c.colourUnderTab) l.colourButtons[1]->setPosition(point(kTab[0]));
    if (c.doneUnderTab) l.doneButton->setPosition(point(kTab[0]));
    l.stepCounter = c.step;
    const std::size_t mark = run.mark();
    run.play.perform(tap(kTab[0]));
    EXPECT_EQ(l.stepCounter, c.stepAfter);
    for (int set = 0; set < 5; ++set) EXPECT_EQ(l.colourSets[set][0]->isVisible(), set + 1 == c.colourShown) << set;
    EXPECT_EQ(l.fixedCaps[0]->isVisible(), c.colourShown == 0);
    EXPECT_EQ(run.count(mark, "sound play particles_sound.mp3"), c.colourShown ? 1 : 0);
    EXPECT_EQ(run.count(mark, "sound play button_touch.mp3"), c.step == 35 ? 1 + (c.colourUnderTab || c.doneUnderTab) : 0);
  }
}

// The screwdriver taken up again between the last screw's own setter and the stage's setter:
// when the stage's setter moves the step on, the held screwdriver (and the carried screw) leave
// the screen with it, and the later release finds nothing to send back. With the finger lifted
// on the move that frees the second screw, the both-out test waits for the first move of the
// new drag and moves the step on itself: the screwdriver goes with that.
TEST(LaptopScene, ScrewdriverHeldThroughTheStageSetter) {
  struct Case {
    const char* name;
    std::vector<Gesture> upToTheLastScrew;
    int heldStep;
    double setterIn;  // from the tap on the icon
    int stepAfter;
  };
  const Case cases[] = {
      {"screws out", screwsOut(), 2, 1.3, 5},
      {"screws out, lifted on the second screw",
       {waitFor(1.1), tap(kPowerSwitch), waitFor(2.9), drag(kScrewdriverOnPanel, kTipOnScrew[0], kDragMoves),
        waitFor(2.6), down(kScrewdriverOnPanel), moveTo(kTipOnScrew[1]), up(kTipOnScrew[1])},
       2, 3.9, 5},
      {"screws back", inTurn({screwsOut(), dustAndBelt(), newScreenAndScrewsBack()}), 24, 1.2, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LaptopRun run;
    ASSERT_NE(run.laptop, nullptr);
    Laptop_Repair& l = *run.laptop;
    run.play.perform(c.upToTheLastScrew);
    run.play.perform(waitFor(2.6));  // the screw's own setter; the icon is back and sliding out
    ASSERT_EQ(l.stepCounter, c.heldStep - 1);
    run.at("down", screen_test::centreOf(l.screwdriverIcon));
    ASSERT_EQ(l.stepCounter, c.heldStep);
    EXPECT_TRUE(l.screwDriverFrames[0]->isVisible());
    run.at("move", point({300, 500}));
    run.play.perform(waitFor(c.setterIn));
    EXPECT_EQ(l.stepCounter, c.stepAfter);
    run.play.perform(waitFor(0.6));  // it goes home and hides
    EXPECT_FALSE(l.screwDriverFrames[0]->isVisible());
    EXPECT_FALSE(l.screwDriverFrames[1]->isVisible());
    EXPECT_FALSE(l.carriedScrew->isVisible());
    EXPECT_TRUE(l.screwdriverIcon->isVisible());
    EXPECT_GT(l.screwdriverIcon->getPositionX(), 768.0f);
    const std::size_t mark = run.mark();
    run.at("up", point({300, 500}));
    run.play.perform(waitFor(1.0));
    EXPECT_EQ(l.stepCounter, c.stepAfter);
    EXPECT_EQ(run.count(mark, "sound play general_tools_back_to_place.mp3"), 0);
    EXPECT_FALSE(l.screwDriverFrames[0]->isVisible());
  }
}

// Some hundred prompts of the typing game on a seed: a wrong key, then the right one, each
// time. The keys asked for repeat with the seed; the scene keeps at most one prompt per key and
// no finished burst, and every slot holds a label that is still in the scene.
std::vector<int> playTyping(std::uint32_t seed, int prompts, bool checkNodes) {
  LaptopRun run;
  Laptop_Repair* l = run.laptop;
  if (l == nullptr) {
    ADD_FAILURE() << "no laptop scene";
    return {};
  }
  run.sim().engine().random().seed(seed);
  l->stepCounter = 37;
  run.play.perform(tap(kPowerSwitch));
  // Nothing is asked for yet, and the power switch does nothing once the laptop is on.
  std::size_t mark = run.mark();
  for (const Point key : kKeys) run.play.perform(tap(key));
  run.play.perform(tap(kPowerSwitch));
  EXPECT_EQ(run.count(mark, "sound play button_touch"), 0);
  for (const char* clip : kClips) EXPECT_EQ(run.count(mark, std::string("sound play ") + clip), 0);
  EXPECT_EQ(run.count(mark, "sound play particles_sound.mp3"), 0);
  run.play.perform(waitFor(3.1));
  const std::size_t nodesAtStart = l->getChildrenCount();
  std::vector<int> asked;
  for (int i = 0; i < prompts; ++i) {
    const int key = l->expectedKey;
    if (key < 1 || key > 15) {
      ADD_FAILURE() << "expected key " << key;
      return asked;
    }
    asked.push_back(key);
    const int wrong = key % 15;  // the next key round, never the one asked for
    mark = run.mark();
    run.play.perform(tap(kKeys[wrong]));
    EXPECT_EQ(run.count(mark, "sound play"), 0);
    run.play.perform(tap(kKeys[key - 1]));
    const auto lines = screen_test::texts(run.linesSince(mark));
    EXPECT_TRUE(screen_test::inOrder(lines, {"sound play button_touch.mp3", std::string("sound play ") + kClips[key - 1],
                                             "sound play particles_sound.mp3"}));
    EXPECT_EQ(run.count(mark, "sound play"), 3);
    EXPECT_EQ(l->prompts[key - 1]->getString(), std::string("PRESS ") + "ABCDEFGHIJK1234"[key - 1]);
    run.play.perform(waitFor(1.1));
    if (!checkNodes) continue;
    int labels = 0;
    for (engine::Node* child : l->getChildren()) labels += std::string(child->kind()) == "Label" ? 1 : 0;
    EXPECT_LE(labels, 15 + 1);  // the prompts and the coin label
    for (engine::Label* prompt : l->prompts) {
      if (prompt) {
        EXPECT_EQ(prompt->getParent(), l);
      }
    }
    EXPECT_LE(l->getChildrenCount(), nodesAtStart + 15 + 2);
  }
  EXPECT_EQ(l->stepCounter, 38);
  return asked;
}

TEST(LaptopScene, TypingGameRunsOnWithASeed) {
  const std::vector<int> first = playTyping(7, 100, true);
  EXPECT_EQ(first.size(), 100u);
  EXPECT_EQ(playTyping(7, 20, false), std::vector<int>(first.begin(), first.begin() + 20));
  std::vector<int> seen(16, 0);
  for (int key : first) seen[key] = 1;
  EXPECT_GE(std::count(seen.begin(), seen.end(), 1), 12);  // a hundred draws reach nearly every key
}

// Two right taps 0.6 s apart: two clips and two bursts, and one new prompt, 1.0 s after the
// second tap (the request waiting from the first starts its wait again).
TEST(LaptopScene, TwoRightTapsGiveOnePrompt) {
  LaptopRun run;
  ASSERT_NE(run.laptop, nullptr);
  Laptop_Repair& l = *run.laptop;
  l.stepCounter = 37;
  run.play.perform({tap(kPowerSwitch), waitFor(3.1)});
  const int key = l.expectedKey;
  ASSERT_GE(key, 1);
  std::vector<engine::Label*> before(std::begin(l.prompts), std::end(l.prompts));
  auto changedSlots = [&] {
    int changed = 0;
    for (int k = 0; k < 15; ++k) changed += l.prompts[k] != before[static_cast<std::size_t>(k)] ? 1 : 0;
    return changed;
  };
  const std::size_t mark = run.mark();
  run.play.perform({tap(kKeys[key - 1]), waitFor(0.6), tap(kKeys[key - 1]), waitFor(0.9)});
  EXPECT_EQ(run.count(mark, std::string("sound play ") + kClips[key - 1]), 2);
  EXPECT_EQ(run.count(mark, "sound play particles_sound.mp3"), 2);
  EXPECT_EQ(changedSlots(), 0);
  run.play.perform(waitFor(0.2));
  EXPECT_EQ(changedSlots(), 1);
}

// The state line shows the key asked for; the exit popup opens over the typing game by the back
// key, and "no" lets the game run on.
TEST(LaptopScene, ExitPopupOverTheTypingGame) {
  LaptopRun run;
  ASSERT_NE(run.laptop, nullptr);
  Laptop_Repair& l = *run.laptop;
  l.stepCounter = 37;
  run.play.perform({tap(kPowerSwitch), waitFor(3.1)});
  const int key = l.expectedKey;
  ASSERT_GE(key, 1);
  // A script reads the key asked for from the state line.
  std::size_t mark = run.mark();
  run.play.cmd("state");
  const auto state = run.linesSince(mark);
  ASSERT_EQ(state.size(), 1u);
  const std::string tail = " step=38 key=" + std::to_string(key);
  EXPECT_EQ(state[0].text.substr(state[0].text.size() - tail.size()), tail);
  mark = run.mark();
  run.play.cmd("key back");
  const auto popups = screen_test::popupsOn(&l);
  ASSERT_EQ(popups.size(), 1u);
  EXPECT_NE(indexOf(run.linesSince(mark), "event N_LaptopRepair_Exit_Called"), -1);
  screen_test::tapOn(run, popups.front()->noButton());
  EXPECT_NE(indexOf(run.linesSince(mark), "event N_LaptopRepair_Exit_NO"), -1);
  EXPECT_EQ(open_check, 0);
  mark = run.mark();
  run.play.perform({tap(kKeys[key - 1]), waitFor(1.1)});
  EXPECT_EQ(run.count(mark, std::string("sound play ") + kClips[key - 1]), 1);
  EXPECT_EQ(l.stepCounter, 38);
}

}  // namespace
