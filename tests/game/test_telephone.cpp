// The telephone repair scene: a whole play from the shelf to the DONE finish and out through the
// exit popup, a second play to the sticker finish, and the scene's own edges: the soap stage's
// count, the water's floor, the four keys, a sticker's way back to its column place, the DONE
// finish over a sticker still to be revealed, the tools picked up again just before their
// stage's last setter, and the exit popup mid-level.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "common/globals.h"
#include "common/placement.h"
#include "engine/engine.h"
#include "plays/Telephone_View.h"
#include "repair/Telephone_View.h"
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

using namespace plays::telephone;

TEST(TelephoneScene, WholePlayFromTheShelfToTheDoneFinish) {
  GameRun run;
  // Not a first run (that starts from no coins): enough saved to buy shelf level 7.
  run.sim().engine().store().setBoolForKey("LevelNumber1", true);
  run.sim().engine().store().setIntegerForKey("CoinScore", 150);
  RepairPlayer play(run);
  const WholePlay whole = plays::telephone::play();
  auto* phone = dynamic_cast<Telephone_View*>(play.fromTheShelf(whole));
  ASSERT_NE(phone, nullptr);
  EXPECT_NE(indexOf(run.lines(), "store set-bool LevelNumber7 true"), -1);
  const std::size_t start = run.mark();
  play.perform(toTheStickers());
  ASSERT_EQ(phone->stepCounter, 45);

  const std::size_t done = run.mark();
  play.perform(theDone());
  EXPECT_EQ(phone->stepCounter, 55);
  play.perform(theLevelButtonComes());
  const auto finish = screen_test::texts(run.linesSince(done));
  EXPECT_TRUE(screen_test::inOrder(finish, {"sound play cheer.mp3", "sound play particles_sound.mp3",
                                            "event Mendora_Telephone_Finish", "sound play open_the_popup.mp3",
                                            "sound play score_coin_star.mp3"}));
  EXPECT_EQ(phone->levelButton->getPosition(), designPoint(384, 512));
  EXPECT_EQ(phone->levelButton->getRotation(), 360.0f);

  play.expectTheFinish(whole);
  const auto lines = screen_test::texts(run.linesSince(start));
  EXPECT_EQ(screen_test::count(lines, "sound play 342722__pinwheel__ting.mp3"), 5);
  // The level-end burst in mid-level, when the bolts are back in: particles, then cheer.
  EXPECT_TRUE(screen_test::inOrder(lines, {"sound play P043_screw_putdown.mp3", "sound play particles_sound.mp3",
                                           "sound play cheer.mp3", "sound play tool_aayu.mp3"}));
  EXPECT_EQ(screen_test::count(lines, "sound play cheer.mp3"), 2);
  EXPECT_EQ(screen_test::count(lines, "sound play put_on_tray_metal.mp3"), 2);

  // The repaired look: wire mended, new chips seated, keys filled, bolts in, cover on.
  EXPECT_TRUE(phone->wirePieces[2]->isVisible());
  EXPECT_FALSE(phone->wirePieces[0]->isVisible());
  for (const engine::Sprite* chip : phone->newChips) EXPECT_TRUE(chip->isVisible());
  for (const engine::Sprite* key : phone->numberKeys) EXPECT_EQ(key->getOpacity(), 255);
  for (const auto& frames : phone->boltFrames) EXPECT_TRUE(frames[0]->isVisible());
  EXPECT_EQ(phone->topCover->getPosition(), designPoint(387, 277.200256));
  // The keys went off with the cover and came back exactly to their places.
  EXPECT_NEAR(phone->numberKeys[0]->getPositionX(), 368.070435f, 0.01f);
  EXPECT_NEAR(phone->numberKeys[0]->getPositionY(), 438.000336f, 0.01f);
  EXPECT_NEAR(phone->numberKeys[11]->getPositionX(), 593.422607f, 0.01f);
  EXPECT_NEAR(phone->numberKeys[11]->getPositionY(), 336.000275f, 0.01f);

  EXPECT_NE(play.leaveThroughTheExitPopup(whole), nullptr);
}

// A telephone scene on its own.
struct PhoneRun : screen_test::SceneAlone<Telephone_View> {
  Telephone_View*& phone = scene;
};

// The telephone played up to its stickers.
struct StickerRun : PhoneRun {
  StickerRun() {
    if (phone) play.perform(toTheStickers());
  }
};

// The eighth sticker ends the scene: its burst at the screen centre, the coin award, the repair
// mark, but no popup click and the level button left in its corner.
TEST(TelephoneScene, WholePlayToTheStickerFinish) {
  StickerRun run;
  ASSERT_NE(run.phone, nullptr);
  Telephone_View& phone = *run.phone;
  ASSERT_EQ(phone.stepCounter, 45);
  const engine::Vec2 corner = phone.levelButton->getPosition();
  const int coins = RuntimeAddCoinValue;
  const std::size_t mark = run.mark();
  for (int k = 0; k < 8; ++k) {
    // Each placement closes the column up, so the next sticker stands at the top 0.5 s later.
    run.play.perform({down(kStickerTop), rub({300.0, 250.0}, 1, 0), up({300.0, 250.0}), waitFor(0.6)});
    EXPECT_EQ(phone.stickerStates[k], k < 7 ? 3 : 4) << k;
  }
  EXPECT_EQ(phone.stepCounter, 55);
  run.play.perform(waitFor(2.1));
  const auto lines = screen_test::texts(run.linesSince(mark));
  EXPECT_TRUE(screen_test::inOrder(lines, {"sound play cheer.mp3", "sound play particles_sound.mp3",
                                           "event Mendora_Telephone_Finish", "sound play score_coin_star.mp3"}));
  EXPECT_EQ(screen_test::count(lines, "sound play open_the_popup.mp3"), 0);
  EXPECT_EQ(screen_test::count(lines, "sound play general_tools_back_to_place123.mp3"), 0);
  EXPECT_EQ(phone.levelButton->getPosition(), corner);
  EXPECT_EQ(phone.levelButton->getNumberOfRunningActions(), 0u);
  EXPECT_EQ(RuntimeAddCoinValue, coins + 20);
  EXPECT_EQ(ToyClean_Var[5], 2);
  EXPECT_EQ(phone.burst->getPosition(), designPoint(384, 512));
  for (const engine::Sprite* s : phone.stickers) EXPECT_EQ(s->getOpacity(), 250);
  EXPECT_EQ(run.play.steps(), stepsEndingAt(55));
}

// Sticker k's place in the column once `placedAbove` stickers above it have been placed.
engine::Vec2 columnPlace(int k, int placedAbove) { return designPoint(702, 746.800415 - 100 * (k - placedAbove)); }

// The top sticker dropped on the telephone's body.
std::vector<Gesture> placeTheTopSticker() { return {down(kStickerTop), rub({300.0, 250.0}, 1, 0), up({300.0, 250.0})}; }

// A sprite brought somewhere by relative moves stands there to within their rounding.
void expectAt(const engine::Node* node, engine::Vec2 place) {
  EXPECT_NEAR(node->getPositionX(), place.x, 0.01f);
  EXPECT_NEAR(node->getPositionY(), place.y, 0.01f);
}

// A sticker let go on its own panel, at its place or at the panel's middle, has missed the body:
// it goes home and can be taken again. After DONE nothing is left where the panel stood.
TEST(TelephoneScene, AStickerLetGoOnItsPanelGoesHome) {
  StickerRun run;
  ASSERT_NE(run.phone, nullptr);
  Telephone_View& phone = *run.phone;
  ASSERT_EQ(phone.stepCounter, 45);
  const engine::Rect panel = screen_test::worldBox(phone.stickerPanel);
  for (int k = 0; k < 4; ++k) {
    const engine::Vec2 home = columnPlace(k, 0);
    for (const float dropX : {home.x, panel.midX()}) {
      SCOPED_TRACE(::testing::Message() << "sticker " << k + 1 << " let go at x " << dropX);
      const engine::Vec2 stands = screen_test::centreOf(phone.stickers[k]);
      const Point from{stands.x, stands.y};
      const Point drop{dropX, home.y};
      const std::size_t mark = run.mark();
      run.play.perform({down(from), moveTo(drop), up(drop), waitFor(0.6)});
      EXPECT_EQ(phone.stickerStates[k], 0);
      EXPECT_EQ(phone.stickers[k]->getOpacity(), 255);
      expectAt(phone.stickers[k], home);
      EXPECT_EQ(withPrefix(run.linesSince(mark), "sound play general_tools_back_to_place123.mp3").size(), 1u);
    }
  }
  run.play.perform({tap(kDone), waitFor(1.0)});
  ASSERT_EQ(phone.stepCounter, 55);
  for (const engine::Sprite* s : phone.stickers) {
    if (s->getOpacity() == 0) continue;
    EXPECT_FALSE(screen_test::worldBox(s).intersectsRect(panel)) << s->describe();
  }
}

// A sticker held stays at the finger however it was taken, and let go off the body it goes back
// to its own place in the column: taken again on its way back, after a placement above it closed
// the column up, while the column still slides in, or while it closes up.
TEST(TelephoneScene, AStickerHeldStaysAtTheFingerAndGoesBackToItsColumnPlace) {
  enum class Taken { AgainOnItsWayBack, WhileSlidingIn, WhileClosingUp };
  struct Case {
    const char* name;
    int sticker;
    bool placeFirst;  // sticker 1 placed on the body before
    Taken taken;
  };
  const Case cases[] = {{"sticker 1 taken again on its way back", 0, false, Taken::AgainOnItsWayBack},
                        {"sticker 2 taken again after sticker 1 closed the column up", 1, true, Taken::AgainOnItsWayBack},
                        {"sticker 1 taken while the column slides in", 0, false, Taken::WhileSlidingIn},
                        {"sticker 2 taken while the column closes up", 1, true, Taken::WhileClosingUp}};
  const Point offTheBody{740, 150};
  const Point carried{740, 250};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PhoneRun run;
    ASSERT_NE(run.phone, nullptr);
    Telephone_View& phone = *run.phone;
    std::vector<Gesture> toIt = toTheStickers();
    // The column slides in from 2 s to 3 s after the fourth key: taken at 2.9 s it still moves.
    if (c.taken == Taken::WhileSlidingIn) toIt.back() = waitFor(2.9);
    run.play.perform(toIt);
    ASSERT_EQ(phone.stepCounter, 45);
    if (c.placeFirst) {
      // The column closes up over 0.5 s; taken 0.2 s into it, the sticker is still on its way.
      run.play.perform(inTurn({placeTheTopSticker(), {waitFor(c.taken == Taken::WhileClosingUp ? 0.2 : 0.6)}}));
    }
    engine::Sprite* sticker = phone.stickers[c.sticker];
    if (c.taken == Taken::AgainOnItsWayBack) {
      // Let go off the body, then taken again halfway home.
      run.play.perform({down(kStickerTop), moveTo(offTheBody), up(offTheBody), waitFor(0.25)});
      ASSERT_EQ(phone.stickerStates[c.sticker], 0);
    }
    const engine::Vec2 p = sticker->getPosition();
    ASSERT_NE(p, columnPlace(c.sticker, c.placeFirst ? 1 : 0));
    const Point take{std::min(p.x, 740.0f), p.y};  // on the screen
    // Held still long enough for any move of the column to have ended.
    run.play.perform({down(take), moveTo(carried), waitFor(1.2)});
    ASSERT_EQ(phone.stickerStates[c.sticker], 1);
    expectAt(sticker, designPoint(carried.x, carried.y));
    run.play.perform({up(carried), waitFor(0.6)});
    EXPECT_EQ(phone.stickerStates[c.sticker], 0);
    EXPECT_EQ(sticker->getOpacity(), 255);
    expectAt(sticker, columnPlace(c.sticker, c.placeFirst ? 1 : 0));
  }
}

// A sticker just faded in is faded in once more by every touch end until a placement: taken and
// held over the body meanwhile, it stays over the body and is placed where it is let go.
TEST(TelephoneScene, AStickerHeldOverTheBodyIsPlacedThoughItsRevealWasAskedForAgain) {
  StickerRun run;
  ASSERT_NE(run.phone, nullptr);
  Telephone_View& phone = *run.phone;
  ASSERT_EQ(phone.stepCounter, 45);
  run.play.perform(inTurn({placeTheTopSticker(), {waitFor(1.0)}}));
  engine::Sprite* fifth = phone.stickers[4];
  ASSERT_EQ(fifth->getOpacity(), 255);  // faded in by the placement's touch end
  // A touch that ends anywhere asks for the fade again, due 0.5 s later.
  run.play.perform({tap({100, 900})});
  const engine::Vec2 at = screen_test::centreOf(fifth);
  const Point onTheBody{300.0, 250.0};
  run.play.perform({down({at.x, at.y}), moveTo(onTheBody), waitFor(0.8)});
  ASSERT_EQ(phone.stickerStates[4], 1);
  EXPECT_EQ(fifth->getOpacity(), 250);
  run.play.perform({up(onTheBody), waitFor(0.6)});
  EXPECT_EQ(phone.stickerStates[4], 3);
  expectAt(fifth, designPoint(onTheBody.x, onTheBody.y));
}

// A sticker on its way back moves with the column: up a row where a placement above it closes
// the column up, out with the panel at DONE.
TEST(TelephoneScene, AStickerOnItsWayBackMovesWithTheColumn) {
  struct Case {
    const char* name;
    std::vector<Gesture> meanwhile;
    Point ends;  // sticker 2
  };
  const Case cases[] = {{"sticker 1 placed", placeTheTopSticker(), {702, 746.800415}},
                        {"DONE", {tap(kDone)}, {1202, 646.800415}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StickerRun run;
    ASSERT_NE(run.phone, nullptr);
    Telephone_View& phone = *run.phone;
    ASSERT_EQ(phone.stepCounter, 45);
    run.play.perform({down({702.0, 646.8}), moveTo({740, 150}), up({740, 150}), frames(2)});
    run.play.perform(c.meanwhile);
    run.play.perform(waitFor(0.6));
    expectAt(phone.stickers[1], designPoint(c.ends.x, c.ends.y));
  }
}

// Puts a sprite where its panel has brought it.
void placeAt(engine::Node* node, double x, double y) { node->setPosition(designPoint(x, y)); }

// The soap's bar fills on the 250th increment, wherever they fall: one per bubble the soap
// meets in a move, none for a bubble grown to 0.9216, and the soap dust fades by 1 with each.
TEST(TelephoneScene, SoapStageCountsEveryBubbleItMeets) {
  std::vector<Gesture> oneAtATime;
  for (int k = 0; k < 7; ++k) oneAtATime.push_back(rub(kBubbles[k], 32, 2));
  oneAtATime.push_back(rub(kBubbles[7], 25, 2));  // 249 in all
  std::vector<Gesture> oneMore = oneAtATime;
  oneMore.push_back(rub(kBubbles[7], 1, 2));
  const Point between{(kBubbles[0].x + kBubbles[1].x) / 2, (kBubbles[0].y + kBubbles[1].y) / 2};
  struct Case {
    const char* name;
    std::vector<Gesture> rubs;
    int step;
    int dust;
    float bar;
  };
  const Case cases[] = {
      {"249 increments, one bubble a move", oneAtATime, 1, 6, 99.6f},
      {"the 250th fills the bar", oneMore, 2, 0, 99.0f},
      {"one move over two bubbles", {rub(between, 1, 0)}, 1, 253, 0.8f},
      {"a full bubble takes no more", {rub(kBubbles[2], 40, 2)}, 1, 223, 12.8f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PhoneRun run;
    ASSERT_NE(run.phone, nullptr);
    Telephone_View& phone = *run.phone;
    run.play.perform({waitFor(1.1), down(kSoap)});
    ASSERT_EQ(phone.stepCounter, 1);
    const std::size_t mark = run.mark();
    run.play.perform(c.rubs);
    EXPECT_EQ(phone.stepCounter, c.step);
    EXPECT_EQ(phone.soapDust->getOpacity(), c.dust);
    EXPECT_NEAR(phone.progressBars[0]->getPercentage(), c.bar, 0.001f);
    const bool full = c.step == 2;
    EXPECT_EQ(withPrefix(run.linesSince(mark), "sound play 342722__pinwheel__ting.mp3").size(), full ? 1u : 0u);
    if (full) {
      for (const engine::Sprite* b : phone.soapBubbles) EXPECT_EQ(b->getScale(), 1.0f);
    }
    if (c.dust == 223) {
      EXPECT_NEAR(phone.soapBubbles[2]->getScale(), 0.9216f, 1e-5f);
    }
  }
}

// The spray shrinks a foam blob by 0.054 a move while it is above 0.01; the 19th step takes it
// below zero and the floor sets it to 0, where the spray leaves it. The spray's sound plays
// throughout, never paused.
TEST(TelephoneScene, WaterFloorsAShrunkBlobAtZero) {
  struct Case {
    int moves;
    float scale;
    float bar;
  };
  const Case cases[] = {{18, 0.028f, 6.822f}, {19, 0.0f, 7.201f}, {25, 0.0f, 7.201f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.moves);
    PhoneRun run;
    ASSERT_NE(run.phone, nullptr);
    Telephone_View& phone = *run.phone;
    phone.stepCounter = 4;
    placeAt(phone.waterPanel, 737.014282, 454.800262);
    engine::Sprite* blob = phone.foamBlobs[11];
    blob->setScale(1.0f);  // the sponge's foam, on this one blob alone
    const std::size_t mark = run.mark();
    run.play.perform({down(kSpray), rub(plus(kFoam[11], 100, -35), c.moves, 2)});
    ASSERT_EQ(phone.stepCounter, 5);
    if (c.scale == 0.0f) {
      EXPECT_EQ(blob->getScale(), 0.0f);
    } else {
      EXPECT_NEAR(blob->getScale(), c.scale, 1e-5f);
    }
    EXPECT_NEAR(phone.progressBars[2]->getPercentage(), c.bar, 0.001f);
    const auto lines = run.linesSince(mark);
    EXPECT_EQ(withPrefix(lines, "sound play cleaningSpray.mp3").size(), 1u);
    EXPECT_TRUE(withPrefix(lines, "sound pause").empty());
    EXPECT_TRUE(withPrefix(lines, "sound resume").empty());
  }
}

// A placed key does not end the move, so the fourth key completes the keys in the very move
// that places it, whichever key comes last.
TEST(TelephoneScene, FourthKeyCompletesTheKeysInItsOwnMove) {
  const std::vector<int> orders[] = {{0, 1, 2, 3}, {3, 2, 1, 0}};
  for (const std::vector<int>& order : orders) {
    SCOPED_TRACE(order.front());
    PhoneRun run;
    ASSERT_NE(run.phone, nullptr);
    Telephone_View& phone = *run.phone;
    phone.stepCounter = 40;
    for (int k = 0; k < 4; ++k) placeAt(phone.missingKeys[k], kKeyPlaces[k].x, kKeyPlaces[k].y);
    const std::size_t mark = run.mark();
    for (int i = 0; i < 4; ++i) {
      const int k = order[i];
      run.play.perform({down(kKeyPlaces[k]), rub(kKeyGaps[k], 1, 0)});
      EXPECT_EQ(phone.missingKeyStates[k], i < 3 ? 2 : 3);
      EXPECT_EQ(phone.stepCounter, i < 3 ? 40 : 45);
      run.play.perform({up(kKeyGaps[k]), waitFor(0.2)});
    }
    const auto lines = run.linesSince(mark);
    EXPECT_EQ(withPrefix(lines, "sound play open_the_popup.mp3").size(), 4u);
    EXPECT_TRUE(withPrefix(lines, "sound play general_tools_back_to_place123.mp3").empty());
    run.play.perform(waitFor(1.0));
    for (int k : {0, 2, 3, 8}) EXPECT_EQ(phone.numberKeys[k]->getOpacity(), 255);
    const std::size_t state = run.mark();
    run.run({"state"});
    const std::string line = run.linesSince(state).front().text;
    EXPECT_NE(line.find(" step=45 boltStates=0,0,0,0 webStates=0,0,0 newChipStates=0,0,0 refitBoltStates=0,0,0,0"
                        " missingKeyStates=3,3,3,3 stickerStates=0,0,0,0,0,0,0,0"),
              std::string::npos)
        << line;
    EXPECT_EQ(withPrefix(run.linesSince(mark), "sound play score_coin_star.mp3").size(), 1u);
  }
}

// The DONE finish takes every sticker that is not on the telephone out with the panel, also
// one whose reveal is still running: it fades in off the screen, not alone in an empty column.
TEST(TelephoneScene, DoneFinishTakesTheUnplacedStickersAlong) {
  struct Case {
    const char* name;
    bool placeFirst;
    double waitBeforeDone;
  };
  const Case cases[] = {{"no sticker placed", false, 0.0},
                        {"sticker 5 still to fade in", true, 0.0},
                        {"sticker 5 faded in", true, 0.6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PhoneRun run;
    ASSERT_NE(run.phone, nullptr);
    Telephone_View& phone = *run.phone;
    phone.stepCounter = 45;
    for (int k = 0; k < 8; ++k) placeAt(phone.stickers[k], 702, 746.800415 - 100 * k);
    placeAt(phone.stickerPanel, 665.084717, 614);
    placeAt(phone.doneButton, 608.399048, 842.816772);
    if (c.placeFirst) run.play.perform({down(kStickerTop), rub({300.0, 250.0}, 1, 0), up({300.0, 250.0})});
    run.play.perform({waitFor(c.waitBeforeDone), tap(kDone), waitFor(1.0)});
    EXPECT_EQ(phone.stepCounter, 55);
    for (int k = 0; k < 8; ++k) {
      SCOPED_TRACE(k + 1);
      const bool placed = c.placeFirst && k == 0;
      EXPECT_NEAR(phone.stickers[k]->getPositionX(), placed ? 300.0f : 1202.0f, 0.01f);
      // Stickers 1 to 4 show from the start; the first placement reveals sticker 5.
      const bool shown = k < 4 || (c.placeFirst && k == 4);
      EXPECT_EQ(phone.stickers[k]->getOpacity(), placed ? 250 : shown ? 255 : 0);
    }
    EXPECT_NEAR(phone.doneButton->getPositionX(), 1608.399048f, 0.01f);
  }
}

// A tool picked up again between its stage's all-done test and the setter that ends the stage
// found no release at the new step and stayed on the screen, the blower with its loop playing.
// The setter now puts it away; the step and the group's states are the setter's as ever.
TEST(TelephoneScene, ToolPickedUpAgainIsPutAwayByTheStageSetter) {
  struct Case {
    const char* name;
    int step;  // the pick-up step
    std::function<void(Telephone_View&)> allDone;
    Point icon;
    double wait;  // past the setter and the tool's 0.5 s home
    int stepAfter;
    std::function<std::vector<const engine::Sprite*>(Telephone_View&)> putAway;
    Point home;  // where the first of them is put away
  };
  const Case cases[] = {
      {"the blower, by GenVar_20", 16,
       [](Telephone_View& t) {
         for (int& s : t.webStates) s = 1;
         placeAt(t.blowerPanel, 664.901611, 667.600311);
       },
       kBlower, 4.5, 20, [](Telephone_View& t) { return std::vector<const engine::Sprite*>{t.blowerTool}; },
       {664.901611, 667.600311}},
      {"the screwdriver, by GenVar_15", 10,
       [](Telephone_View& t) {
         for (int& s : t.boltStates) s = 1;
         placeAt(t.screwdriverPanel, 695.5495, 640.800262);
       },
       kScrewdriver, 4.5, 15,
       [](Telephone_View& t) { return std::vector<const engine::Sprite*>{t.screwdriverTools[0]}; },
       {688.338196, 678.000305}},
      {"the screwdriver with its bolt, by GenVar_40", 32,
       [](Telephone_View& t) {
         for (int& s : t.refitBoltStates) s = 1;
         placeAt(t.screwdriverPanel, 695.5495, 640.800262);
       },
       kScrewdriver, 5.4, 40,
       [](Telephone_View& t) { return std::vector<const engine::Sprite*>{t.screwdriverTools[0], t.refitBolt}; },
       {665.802979, 788.40033}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PhoneRun run;
    ASSERT_NE(run.phone, nullptr);
    Telephone_View& phone = *run.phone;
    phone.stepCounter = c.step;
    c.allDone(phone);
    run.play.perform({down({300, 300}), rub({300, 300}, 1, 0), up({300, 300})});  // the all-done test
    run.play.perform(down(c.icon));
    ASSERT_EQ(phone.stepCounter, c.step + 1);
    const std::vector<const engine::Sprite*> held = c.putAway(phone);
    for (const engine::Sprite* s : held) EXPECT_TRUE(s->isVisible());
    const unsigned loop = phone.tools[Telephone_View::Blower].tool.loopId;
    const std::size_t mark = run.mark();
    run.play.perform(waitFor(c.wait));
    EXPECT_EQ(phone.stepCounter, c.stepAfter);
    for (const engine::Sprite* s : held) EXPECT_FALSE(s->isVisible());
    EXPECT_EQ(held.front()->getPosition(), designPoint(c.home.x, c.home.y));
    // Its icon, hidden by the pick-up, shows again where the board has taken it.
    EXPECT_TRUE((c.step == 16 ? phone.blowerPanel : phone.screwdriverPanel)->isVisible());
    if (c.step == 16) {
      EXPECT_NE(indexOf(run.linesSince(mark), "sound stop " + std::to_string(loop)), -1);
      for (int s : phone.webStates) EXPECT_EQ(s, 3);
    }
    run.play.perform(up(c.icon));
    EXPECT_EQ(phone.stepCounter, c.stepAfter);
    EXPECT_TRUE(withPrefix(run.linesSince(mark), "sound play general_tools_back_to_place.mp3").empty());
  }
}

// The back key lays the exit popup over a bolt coming out; everything waits under it, and after
// no the bolt's setter brings the screwdriver step back at its remaining time.
TEST(TelephoneScene, ExitPopupHoldsTheSceneAndNoLetsItRunOn) {
  PhoneRun run;
  ASSERT_NE(run.phone, nullptr);
  Telephone_View& phone = *run.phone;
  phone.stepCounter = 10;
  placeAt(phone.screwdriverPanel, 695.5495, 640.800262);
  run.play.perform({down(kScrewdriver), rub(plus(kBolts[0], -15, 100), 1, 0), up(kBolts[0]), waitFor(1.0)});
  ASSERT_EQ(phone.stepCounter, 12);
  run.run({"key back"});
  const std::vector<Exit_PopUp_Ad_View*> popups = screen_test::popupsOn(&phone);
  ASSERT_EQ(popups.size(), 1u);
  EXPECT_EQ(open_check, 1);
  run.play.perform(waitFor(5.0));
  EXPECT_EQ(phone.stepCounter, 12);
  const std::size_t mark = run.mark();
  screen_test::tapOn(run, popups.front()->noButton());
  EXPECT_EQ(open_check, 0);
  EXPECT_NE(indexOf(run.linesSince(mark), "event N_Telephone_Exit_NO"), -1);
  run.play.perform(waitFor(1.6));
  EXPECT_EQ(phone.stepCounter, 10);
  EXPECT_EQ(phone.boltStates[0], 1);
}

}  // namespace
