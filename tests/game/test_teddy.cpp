// The teddy repair scene: a whole play from the shelf (the teddy bought with coins) to the
// finish and out through the exit popup, and the scene's own edges: the exit popup at any time,
// every tool let go on its way, the crane that stops at the rim, the drying rub's count and the
// bursts after its completion, the dot game that takes only the next dot, and the sewing sweep
// against the stitches' places on the teddy.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/placement.h"
#include "engine/engine.h"
#include "plays/Teddy_View.h"
#include "repair/Teddy_View.h"
#include "screen_helpers.h"

namespace {

using game_test::GameRun;
using game_test::indexOf;
using game_test::withPrefix;
using screen_test::Gesture;
using screen_test::Point;
using screen_test::RepairPlayer;
using screen_test::WholePlay;
using namespace screen_test::gesture;

using namespace plays::teddy;

const std::vector<std::string> kPraise = {"amezing123.mp3", "awesome123.mp3", "perfect123.mp3", "wonderful123.mp3",
                                          "fantastic123.mp3", "great123.mp3", "well_done123.mp3"};

int praiseVoices(const std::vector<game_test::TraceLine>& lines) {
  int n = 0;
  for (const std::string& clip : kPraise) n += static_cast<int>(withPrefix(lines, "sound play " + clip).size());
  return n;
}

TEST(TeddyScene, WholePlayFromTheShelfAndBack) {
  GameRun run;
  // A player who has been here before (a first run starts from no coins) with enough to buy
  // shelf level 5.
  run.sim().engine().store().setBoolForKey("LevelNumber1", true);
  run.sim().engine().store().setIntegerForKey("CoinScore", 150);
  RepairPlayer play(run);
  const WholePlay whole = plays::teddy::play();
  auto* teddy = dynamic_cast<Teddy_View*>(play.fromTheShelf(whole));
  ASSERT_NE(teddy, nullptr);
  EXPECT_EQ(RuntimeAddCoinValue, 50);  // the purchase
  const std::size_t start = run.mark();

  play.perform(washAndDry());
  ASSERT_EQ(teddy->stepCounter, 16);
  play.perform(patchCutting());
  ASSERT_EQ(teddy->stepCounter, 33);
  EXPECT_EQ(teddy->clothSheet->getPercentage(), 100.0f);
  EXPECT_EQ(teddy->dotIndex, 36);
  play.perform(stuffingAndSewing());
  ASSERT_EQ(teddy->stepCounter, 100);
  EXPECT_EQ(teddy->stitchIndex, 17);
  const std::size_t mark = run.mark();
  play.perform(handAndEyes());
  ASSERT_EQ(teddy->stepCounter, 115);

  // The finish on the clock: two "open_the_popup.mp3" and the event at once, the level-end
  // burst and the last award 2.0 s on, the level button at the centre a second later.
  play.perform(theFinish());
  const auto lines = run.linesSince(mark);
  const auto finish = screen_test::texts(run.linesSince(mark));
  EXPECT_TRUE(screen_test::inOrder(finish, {"sound play open_the_popup.mp3", "event Mendora_Teddy_Finish",
                                            "sound play open_the_popup.mp3", "sound play particles_sound.mp3",
                                            "sound play cheer.mp3", "sound play score_coin_star.mp3"}));
  const long long drop = screen_test::frameOfFirst(lines, "event Mendora_Teddy_Finish");
  EXPECT_EQ(screen_test::frameOfFirst(lines, "sound play cheer.mp3"), drop + 120);
  EXPECT_EQ(teddy->levelButton->getPosition(), (engine::Vec2{384, 512}));
  EXPECT_EQ(teddy->levelButton->getRotation(), 360.0f);

  play.expectTheFinish(whole);
  const auto all = run.linesSince(start);
  // Washing bar, drying bar: one ting each; the drying stage's three spots burst twice each.
  EXPECT_EQ(withPrefix(all, "sound play 342722__pinwheel__ting.mp3").size(), 2u);
  EXPECT_EQ(withPrefix(all, "sound play Scissor.mp3").size(), 4u);
  EXPECT_EQ(withPrefix(all, "sound play put_on_tray_metal.mp3").size(), 12u);
  EXPECT_EQ(withPrefix(all, "sound play cream_squeez.mp3").size(), 2u);
  EXPECT_EQ(withPrefix(all, "sound play washing-machine-3.mp3").size(), 1u);
  // The repaired look: both new eyes in their sockets, the new hand on.
  EXPECT_EQ(teddy->heldEyes[0]->getPosition(), designPoint(319.199219, 517.408447));
  EXPECT_EQ(teddy->heldEyes[1]->getPosition(), designPoint(483.599121, 517.408447));
  EXPECT_EQ(teddy->newHand->getPosition(), designPoint(479.999115, 250.59169));
  EXPECT_EQ(teddy->newHand->getLocalZOrder(), 2);

  // Out through the exit popup: its events carry the teddy's word, yes leads to the shelf,
  // where the teddy shows its repaired sprite.
  EXPECT_NE(play.leaveThroughTheExitPopup(whole), nullptr);
}

// A teddy scene on its own, put at the step a test starts from.
struct TeddyRun : screen_test::SceneAlone<Teddy_View> {
  Teddy_View*& teddy = scene;
};

// The level button or the back key opens the exit popup at any moment, here while the first
// tool sound is still due; the scene stands still under it, and after "no" it runs on where it
// stopped.
TEST(TeddyScene, ExitPopupAtAnyTimeAndTheSceneRunsOnAfterNo) {
  struct Case {
    const char* name;
    bool levelButton;
  };
  for (const Case& c : {Case{"back key", false}, Case{"level button", true}}) {
    SCOPED_TRACE(c.name);
    TeddyRun run;
    ASSERT_NE(run.teddy, nullptr);
    Teddy_View& t = *run.teddy;
    std::size_t mark = run.mark();
    if (c.levelButton) {
      screen_test::tapOn(run, t.levelButton);
    } else {
      run.run({"key back"});
    }
    ASSERT_EQ(screen_test::popupsOn(&t).size(), 1u);
    EXPECT_EQ(open_check, 1);
    EXPECT_NE(indexOf(run.linesSince(mark), "event N_Teddy_Exit_Called"), -1);
    EXPECT_EQ(withPrefix(run.linesSince(mark), "sound play button_touch123.mp3").size(), c.levelButton ? 1u : 0u);
    run.wait(1.0);
    EXPECT_EQ(withPrefix(run.linesSince(mark), "sound play tool_aayu.mp3").size(), 0u);
    const engine::Vec2 basket = t.basketBack->getPosition();
    mark = run.mark();
    screen_test::tapOn(run, screen_test::popupsOn(&t).front()->noButton());
    EXPECT_NE(indexOf(run.linesSince(mark), "event N_Teddy_Exit_NO"), -1);
    EXPECT_EQ(open_check, 0);
    run.wait(0.2);
    EXPECT_EQ(withPrefix(run.linesSince(mark), "sound play tool_aayu.mp3").size(), 1u);
    EXPECT_NE(t.basketBack->getPosition(), basket);  // the basket slides on
    // And the scene plays on: the teddy into the basket.
    run.play.perform(drag({620.4, 416.5}, {227.2, 319.2}, kDragMoves));
    EXPECT_EQ(t.stepCounter, 2);
  }
}

// A tool let go before it meets its target goes back to its own place in 0.5 s and the step
// goes back to the one that takes it; a carried picture hides and its panel's icon shows
// again; the blower's loop stops; the crane's hit box stays where the finger was.
TEST(TeddyScene, ToolsLetGoGoBackToTheirPlaces) {
  using Pick = engine::Sprite* (*)(Teddy_View&);
  struct Case {
    const char* name;
    int takeAt;
    Pick icon;
    Pick held;
    Point home;
    bool loop;
  };
  const Case cases[] = {
      {"teddy", 0, [](Teddy_View& t) { return t.teddy; }, nullptr, {620.399048, 416.450745}, false},
      {"powder", 2, [](Teddy_View& t) { return t.powderPanel; }, nullptr, {663.549438, 235.200287}, false},
      {"crane", 4, [](Teddy_View& t) { return t.crane; }, nullptr, {725.998962, 575.098572}, false},
      {"blower", 14, [](Teddy_View& t) { return t.blower; }, nullptr, {630, 355.200317}, true},
      {"tape", 17, [](Teddy_View& t) { return t.tape; }, nullptr, {693.59906, 512}, false},
      {"scissors", 22, [](Teddy_View& t) { return t.scissors[0]; }, nullptr, {593.59906, 324.000305}, false},
      {"cotton ball 3", 34, [](Teddy_View& t) { return t.cottonBalls[2]; }, nullptr, {146.028046, 104.400162}, false},
      {"cotton ball 2", 36, [](Teddy_View& t) { return t.cottonBalls[1]; }, nullptr, {160.450546, 194.400192}, false},
      {"cotton ball 1", 38, [](Teddy_View& t) { return t.cottonBalls[0]; }, nullptr, {97.351967, 147.600204}, false},
      {"damaged hand", 100, [](Teddy_View& t) { return t.damagedHand; }, nullptr, {469.199127, 248.704346}, false},
      {"new hand", 102, [](Teddy_View& t) { return t.newHand; }, nullptr, {679.199036, 472.915527}, false},
      {"damaged eye 2", 105, [](Teddy_View& t) { return t.damagedEyes[1]; }, nullptr, {483.599121, 517.408447}, false},
      {"damaged eye 1", 107, [](Teddy_View& t) { return t.damagedEyes[0]; }, nullptr, {319.199219, 517.408447}, false},
      {"glue", 109, [](Teddy_View& t) { return t.gluePanel; }, [](Teddy_View& t) { return t.glueFrames[0]; },
       {688, 238.800232}, false},
      {"new eye 1", 111, [](Teddy_View& t) { return t.panelEyes[0]; }, [](Teddy_View& t) { return t.heldEyes[0]; },
       {610.845276, 345.600311}, false},
      {"new eye 2", 113, [](Teddy_View& t) { return t.panelEyes[1]; }, [](Teddy_View& t) { return t.heldEyes[1]; },
       {679.352234, 345.600311}, false},
  };
  constexpr Point kPickUp{150, 850};  // clear of every target
  constexpr Point kLetGo{120, 880};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TeddyRun run;
    ASSERT_NE(run.teddy, nullptr);
    Teddy_View& t = *run.teddy;
    t.stepCounter = c.takeAt;
    engine::Sprite* icon = c.icon(t);
    engine::Sprite* held = c.held ? c.held(t) : icon;
    icon->setPosition(designPoint(kPickUp.x, kPickUp.y));
    const std::size_t mark = run.mark();
    run.play.perform(drag(kPickUp, kLetGo, 3));
    run.play.perform(waitFor(0.6));
    EXPECT_EQ(t.stepCounter, c.takeAt);
    EXPECT_NEAR(held->getPositionX(), designX(c.home.x), 0.01f);
    EXPECT_NEAR(held->getPositionY(), designY(c.home.y), 0.01f);
    const auto lines = run.linesSince(mark);
    EXPECT_EQ(withPrefix(lines, "sound play general_tools_back_to_place.mp3").size(), 1u);
    EXPECT_EQ(withPrefix(lines, "sound stop").size(), c.loop ? 1u : 0u);
    if (held != icon) {
      EXPECT_FALSE(held->isVisible());
      EXPECT_TRUE(icon->isVisible());
    }
    if (c.takeAt == 4) {
      EXPECT_NEAR(t.craneHitBox->getPositionX(), designX(kLetGo.x), 0.01f);
      EXPECT_NEAR(t.craneHitBox->getPositionY(), designY(kLetGo.y), 0.01f);
    }
  }
}

// Carried down past 442.591583 the crane stays drawn at 443 while its hit box follows the
// finger on down.
TEST(TeddyScene, CraneStopsAtTheRim) {
  TeddyRun run;
  ASSERT_NE(run.teddy, nullptr);
  Teddy_View& t = *run.teddy;
  t.stepCounter = 4;
  t.crane->setPosition(designPoint(726, 600));
  run.play.perform(down({726, 620}));
  ASSERT_EQ(t.stepCounter, 5);
  struct Move {
    double fingerY;
    double craneY;
  };
  const Move moves[] = {{500, 500}, {442.8, 442.8}, {442.5, 443}, {300, 443}};
  for (const Move& m : moves) {
    SCOPED_TRACE(m.fingerY);
    run.play.perform(rub({700, m.fingerY}, 1, 0));  // x 700 keeps the hit box off the target
    EXPECT_NEAR(t.crane->getPositionY(), designY(m.craneY), 0.01f);
    EXPECT_NEAR(t.craneHitBox->getPositionY(), designY(m.fingerY), 0.01f);
  }
  EXPECT_EQ(t.stepCounter, 5);
}

// Each spot takes 82 rubs of 3 from 255 to 9 and bursts on the last; the stage completes while
// spot 3 is still at 12. The completion sets every spot to 0, so the next move bursts all three
// again, with one praise voice for the three.
TEST(TeddyScene, DryingRubBurstsEverySpotAgainAfterItsCompletion) {
  struct Case {
    const char* name;
    int rubs[3];
    int movesAfter;
    int step;
    std::size_t bursts;
    int spot3Opacity;
  };
  const Case cases[] = {
      {"the completion", {82, 82, 81}, 0, 16, 2, 0},
      {"the move after bursts all three", {82, 82, 81}, 1, 16, 5, 11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TeddyRun run;
    ASSERT_NE(run.teddy, nullptr);
    Teddy_View& t = *run.teddy;
    t.stepCounter = 14;
    t.blower->setPosition(designPoint(kBlower.x, kBlower.y));
    run.play.perform(down(kBlower));
    ASSERT_EQ(t.stepCounter, 15);
    for (int k = 0; k < 3; ++k) t.waterSpots[k]->setOpacity(255);
    const std::size_t mark = run.mark();
    for (int k = 0; k < 3; ++k) run.play.perform(rub(kDrySpot[k], c.rubs[k], 2));
    const std::size_t after = run.mark();
    run.play.perform(rub({100, 900}, c.movesAfter, 0));
    run.play.perform(waitFor(0.1));
    EXPECT_EQ(t.stepCounter, c.step);
    EXPECT_EQ(t.waterSpots[2]->getOpacity(), c.spot3Opacity);
    const auto lines = run.linesSince(mark);
    EXPECT_EQ(withPrefix(lines, "sound play particles_sound.mp3").size(), c.bursts);
    EXPECT_EQ(withPrefix(lines, "sound play 342722__pinwheel__ting.mp3").size(), c.step == 16 ? 1u : 0u);
    if (c.movesAfter > 0) {
      EXPECT_EQ(praiseVoices(run.linesSince(after)), 1);
      for (const engine::Sprite* spot : t.waterSpots) EXPECT_EQ(spot->getPosition(), designPoint(2000, 2000));
    }
  }
}

// The marker's tip takes only the next dot in order, one a move: a dot out of turn, or the dot
// after the next one under the tip as well, reaches nothing more. Dot 1 again closes the loop.
TEST(TeddyScene, DotGameTakesOnlyTheNextDotInOrder) {
  TeddyRun run;
  ASSERT_NE(run.teddy, nullptr);
  Teddy_View& t = *run.teddy;
  t.stepCounter = 21;
  struct Move {
    const char* name;
    Point at;
    int index;
    std::size_t joined;  // segments on the joined-lines node
    std::size_t live;    // on the live-line node
    std::size_t drops;   // "Button_Drop_Sound.mp3": a dot reached
    int step;
  };
  // Dots 3 and 4 lie so close that the tip on dot 3 also touches dot 4.
  const Move moves[] = {
      {"dot 3 before dot 1", kOnDot[2], 0, 0, 0, 0, 21},
      {"dot 1 first", kOnDot[0], 1, 0, 1, 1, 21},
      {"dot 3 out of turn", kOnDot[2], 1, 0, 1, 0, 21},
      {"dot 2", kOnDot[1], 2, 1, 1, 1, 21},
      {"dot 3, over dot 4 as well", kOnDot[2], 3, 2, 1, 1, 21},
      {"still there: now dot 4", kOnDot[2], 4, 3, 1, 1, 21},
      {"dot 5", kOnDot[4], 5, 4, 1, 1, 21},
      {"dot 6", kOnDot[5], 6, 5, 1, 1, 21},
      {"dot 7", kOnDot[6], 7, 6, 1, 1, 21},
      {"dot 1 again closes the loop", kOnDot[0], 36, 0, 0, 1, 22},
      {"later moves reach nothing", kOnDot[1], 36, 0, 0, 0, 22},
  };
  run.play.perform(down({700, 900}));
  for (const Move& m : moves) {
    SCOPED_TRACE(m.name);
    const std::size_t mark = run.mark();
    run.play.perform(rub(m.at, 1, 0));
    EXPECT_EQ(t.dotIndex, m.index);
    EXPECT_EQ(t.joinedLines->segments().size(), m.joined);
    EXPECT_EQ(t.liveLine->segments().size(), m.live);
    EXPECT_EQ(withPrefix(run.linesSince(mark), "sound play Button_Drop_Sound.mp3").size(), m.drops);
    EXPECT_EQ(t.stepCounter, m.step);
  }
  EXPECT_EQ(t.dotGameFlag, 1);
}

// At step 43 every move carries the stuffed teddy with its stitches at their offsets; a stitch
// is sewn only when it is due and lies over the needle, several in one move where they lie
// over it together.
TEST(TeddyScene, SewingSweepAgainstTheStitchOffsets) {
  struct Case {
    const char* name;
    std::vector<Point> moves;
    int index;  // 5 + stitches sewn
    std::size_t sewn;
    int step;
    Point teddyAt;   // where the stuffed teddy stands after the moves
    Point stitch12;  // and the twelfth stitch
  };
  const Case cases[] = {
      // Stitch 5 lies on the needle (with 4 and 6 touching it) while stitch 1 is due.
      {"out of turn", {{398.0, 238.6}}, 5, 0, 43, {398.0, 238.6}, {588.0, 80.6}},
      // Stitch 2 on the needle, stitches 1 and 3 touching it.
      {"three in one move", {{518.0, 273.6}}, 8, 3, 43, {518.0, 273.6}, {708.0, 115.6}},
      // The twelfth stitch comes over the needle at x 160; the move after it carries nothing.
      {"the whole seam", {{600.0, 256.6}, {560.0, 256.6}, {520.0, 256.6}, {480.0, 256.6}, {440.0, 256.6},
                          {400.0, 256.6}, {360.0, 256.6}, {320.0, 256.6}, {280.0, 256.6}, {240.0, 256.6},
                          {200.0, 256.6}, {160.0, 256.6}, {120.0, 256.6}},
       17, 12, 44, {160.0, 256.6}, {350.0, 98.6}},
  };
  auto expectAt = [](const engine::Node* n, Point p) {
    const engine::Vec2 want = designPoint(p.x, p.y);
    EXPECT_NEAR(n->getPositionX(), want.x, 0.01f);
    EXPECT_NEAR(n->getPositionY(), want.y, 0.01f);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TeddyRun run;
    ASSERT_NE(run.teddy, nullptr);
    Teddy_View& t = *run.teddy;
    t.stepCounter = 43;
    t.stitchIndex = 5;
    const std::size_t mark = run.mark();
    run.play.perform(down({700, 900}));  // anywhere: no tap on the teddy is needed
    for (const Point& p : c.moves) run.play.perform(rub(p, 1, 0));
    EXPECT_EQ(t.stitchIndex, c.index);
    EXPECT_EQ(t.stepCounter, c.step);
    EXPECT_EQ(withPrefix(run.linesSince(mark), "sound play put_on_tray_metal.mp3").size(), c.sewn);
    expectAt(t.stuffing[3], c.teddyAt);
    expectAt(t.stitches[11], c.stitch12);
    for (int k = 0; k < 12; ++k) EXPECT_EQ(t.stitches[k]->isVisible(), k < c.index - 5) << k;
  }
}

}  // namespace
