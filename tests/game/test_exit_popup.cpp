// The exit popup over the repair scenes: its opening, its analytics names by shelf level, the
// yes, no and games buttons, which touches it keeps from the scene, and what happens when it
// cannot be made. Also the whole road from start-up through a repair scene and back.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/exit_popup.h"
#include "common/globals.h"
#include "repair/Camera_Repairing.h"
#include "repair/Car_Repairing.h"
#include "repair/Casio_View.h"
#include "repair/Cycle_Repair.h"
#include "repair/Doll_Repair.h"
#include "repair/Giraffe_View.h"
#include "repair/Laptop_Repair.h"
#include "repair/Mobile_View.h"
#include "repair/Teddy_View.h"
#include "repair/Telephone_View.h"
#include "repair/Tiger_View.h"
#include "screen_helpers.h"
#include "screens/Exit_PopUp_Ad_View.h"
#include "screens/Level_Screen2.h"

namespace {

using namespace screen_test;

const std::string kClick = "sound play button_touch123.mp3";

struct LevelCase {
  int level;
  engine::Scene* (*open)();
  const char* word;  // of the popup's names
};
const LevelCase kLevelCases[] = {
    {1, &Tiger_View::createScene, "TigerView"},         {2, &Cycle_Repair::createScene, "CycleRepair"},
    {3, &Camera_Repairing::createScene, "CameraRepair"}, {4, &Giraffe_View::createScene, "GiraffeView"},
    {5, &Teddy_View::createScene, "Teddy"},             {6, &Laptop_Repair::createScene, "LaptopRepair"},
    {7, &Telephone_View::createScene, "Telephone"},     {8, &Car_Repairing::createScene, "CarView"},
    {9, &Doll_Repair::createScene, "Doll"},             {10, &Casio_View::createScene, "Casio"},
    {11, &Mobile_View::createScene, "Mobile"},
};

std::string levelEvent(const char* word, const char* moment) {
  return std::string("event N_") + word + "_Exit_" + moment;
}

RepairScene* openRepair(GameRun& run, engine::Scene* (*create)()) {
  engine::Director::getInstance()->replaceScene(create());
  return run.screen<RepairScene>();
}

// A tiger scene with the exit popup the back key opened over it; nulls where either is missing.
struct PopupOverTiger {
  RepairScene* scene = nullptr;
  Exit_PopUp_Ad_View* popup = nullptr;
};
PopupOverTiger popupOverTiger(GameRun& run) {
  PopupOverTiger p;
  p.scene = openRepair(run, &Tiger_View::createScene);
  if (p.scene == nullptr) return p;
  run.run({"key back"});
  const auto popups = popupsOn(p.scene);
  if (popups.size() == 1u) p.popup = popups.front();
  return p;
}

// The lines printed in one frame, from `mark` on.
std::vector<std::string> linesOfFrame(const std::vector<TraceLine>& lines, long long frame) {
  std::vector<std::string> out;
  for (const TraceLine& l : lines) {
    if (screen_test::frameOf(l) == frame) out.push_back(screen_test::withoutId(l.text));
  }
  return out;
}

class ExitPopupLevel : public ::testing::TestWithParam<LevelCase> {};

// No first, then a second popup and yes: the names, the banners, the pause and its undoing.
TEST_P(ExitPopupLevel, OpensAndAnswersUnderTheLevelsNames) {
  const LevelCase& c = GetParam();
  GameRun run;
  RepairScene* scene = openRepair(run, c.open);
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(ExitpopupLevel, c.level);
  run.wait(0.5);

  std::size_t mark = run.mark();
  long long frame = static_cast<long long>(run.sim().frame());
  run.run({"key back"});
  EXPECT_EQ(linesOfFrame(run.linesSince(mark), frame),
            (std::vector<std::string>{"sound pause-all", "music pause", "director pause",
                                      "event Mendora_ExitPopup_Open", "host org/toyshop/ads/AdBridge.hideBanner ()V",
                                      "host org/toyshop/ads/AdBridge.showRectangleBanner (I)V 1",
                                      levelEvent(c.word, "Called")}));
  EXPECT_EQ(open_check, 1);
  ASSERT_EQ(popupsOn(scene).size(), 1u);
  Exit_PopUp_Ad_View* popup = popupsOn(scene).front();
  for (engine::ImageButton* b : {popup->backgroundButton(), popup->yesButton(), popup->noButton(),
                                 popup->gamesButton(), popup->questionButton()}) {
    EXPECT_EQ(b->getGlobalZOrder(), 50.0f);
  }

  mark = run.mark();
  frame = static_cast<long long>(run.sim().frame());
  tapOn(run, popup->noButton());
  EXPECT_EQ(linesOfFrame(run.linesSince(mark), frame),
            (std::vector<std::string>{levelEvent(c.word, "NO"), "host org/toyshop/ads/AdBridge.rectangleBannerHide ()V",
                                      "host org/toyshop/ads/AdBridge.bannerAdTop ()V", "sound resume-all",
                                      "music resume", kClick, "director resume"}));
  EXPECT_EQ(open_check, 0);
  EXPECT_EQ(popup->yesButton()->getPosition(), engine::Vec2(10000, 10000));
  EXPECT_EQ(popup->getParent(), scene);

  run.wait(0.5);
  mark = run.mark();
  tapOn(run, scene->levelButton);
  const auto reopened = texts(run.linesSince(mark));
  EXPECT_TRUE(inOrder(reopened, {"event Mendora_ExitPopup_Open", levelEvent(c.word, "Called"), kClick}));
  ASSERT_EQ(popupsOn(scene).size(), 2u);
  popup = popupsOn(scene).back();

  mark = run.mark();
  frame = static_cast<long long>(run.sim().frame());
  tapOn(run, popup->yesButton());
  const auto yes = linesOfFrame(run.linesSince(mark), frame);
  const std::vector<std::string> yesStart = {
      levelEvent(c.word, "YES"), "host org/toyshop/ads/AdBridge.rectangleBannerHide ()V",
      "host org/toyshop/ads/AdBridge.hideBanner ()V", "sound stop-all", kClick, "director resume",
      "sound resume-all", "music resume", "event Mendora_LevelScreen_Open"};
  ASSERT_GE(yes.size(), yesStart.size());
  EXPECT_EQ(std::vector<std::string>(yes.begin(), yes.begin() + static_cast<long>(yesStart.size())), yesStart);
  EXPECT_EQ(yes.back(), "scene Level_Screen2");
  EXPECT_EQ(open_check, 0);
  EXPECT_NE(run.screen<Level_Screen2>(), nullptr);
}


TEST(ExitPopup, NamesAreOneTableOfThirtyThreeAndNoneOutsideTheLevels) {
  for (const LevelCase& c : kLevelCases) {
    using M = Exit_PopUp_Ad_View::Moment;
    EXPECT_EQ(std::string("event ") + Exit_PopUp_Ad_View::eventName(c.level, M::Yes), levelEvent(c.word, "YES"));
    EXPECT_EQ(std::string("event ") + Exit_PopUp_Ad_View::eventName(c.level, M::No), levelEvent(c.word, "NO"));
  }
  for (int outside : {-1, 0, 12, 100}) {
    EXPECT_EQ(Exit_PopUp_Ad_View::eventName(outside, Exit_PopUp_Ad_View::Moment::Called), nullptr) << outside;
  }
}

// A level outside 1..11 only suppresses the level names; the popup works alike.
TEST(ExitPopup, LogsNoLevelNamesOutsideOneToEleven) {
  for (int level : {0, 12}) {
    SCOPED_TRACE(level);
    GameRun run;
    RepairScene* scene = openRepair(run, &Tiger_View::createScene);
    ASSERT_NE(scene, nullptr);
    ExitpopupLevel = level;
    const std::size_t mark = run.mark();
    run.run({"key back"});
    ASSERT_EQ(popupsOn(scene).size(), 1u);
    tapOn(run, popupsOn(scene).front()->yesButton());
    const auto lines = texts(run.linesSince(mark));
    EXPECT_EQ(count(lines, "event Mendora_ExitPopup_Open"), 1);
    for (const std::string& l : lines) EXPECT_EQ(l.rfind("event N_", 0), std::string::npos) << l;
    EXPECT_TRUE(inOrder(lines, {"host org/toyshop/ads/AdBridge.rectangleBannerHide ()V", "sound stop-all",
                                "director resume", "scene Level_Screen2"}));
  }
}

struct CoverCase {
  const char* name;
  int cover;  // 0: nothing over the level button, 1: the dark background, 2: the question
  bool sceneHearsIt;
};

// The popup's images keep the touches that begin on them from the scene; any other touch is
// the scene's (here its level button, which clicks while the popup is open).
TEST(ExitPopup, ItsImagesSwallowTheirTouchesAndLeaveTheRestToTheScene) {
  const CoverCase cases[] = {
      {"level button uncovered", 0, true},
      {"under the background", 1, false},
      {"under the question", 2, false},
  };
  for (const CoverCase& c : cases) {
    SCOPED_TRACE(c.name);
    GameRun run;
    const auto [scene, popup] = popupOverTiger(run);
    ASSERT_NE(popup, nullptr);
    // Only the chosen image lies over the level button, whatever the size of the art.
    popup->backgroundButton()->setPosition(10000, 10000);
    popup->questionButton()->setPosition(10000, 10000);
    engine::Node* cover = c.cover == 1 ? popup->backgroundButton() : popup->questionButton();
    if (c.cover != 0) cover->setPosition(scene->levelButton->getPosition());
    const std::size_t mark = run.mark();
    tapOn(run, scene->levelButton);
    const auto lines = texts(run.linesSince(mark));
    EXPECT_EQ(count(lines, kClick), c.sceneHearsIt ? 1 : 0);
    EXPECT_EQ(count(lines, "event Mendora_ExitPopup_Open"), 0);
    EXPECT_EQ(popupsOn(scene).size(), 1u);
    EXPECT_EQ(open_check, 1);
  }
}

TEST(ExitPopup, TheBackKeyOpensNoSecondPopup) {
  GameRun run;
  RepairScene* scene = openRepair(run, &Car_Repairing::createScene);
  ASSERT_NE(scene, nullptr);
  const std::size_t mark = run.mark();
  run.run({"key back", "frames 1", "key back", "key menu"});
  EXPECT_EQ(count(texts(run.linesSince(mark)), "event Mendora_ExitPopup_Open"), 1);
  EXPECT_EQ(popupsOn(scene).size(), 1u);
}

TEST(ExitPopup, GamesOpensTheMoreGamesPageAndTheSceneStaysPaused) {
  GameRun run;
  Exit_PopUp_Ad_View* popup = popupOverTiger(run).popup;
  ASSERT_NE(popup, nullptr);
  std::size_t mark = run.mark();
  const long long frame = static_cast<long long>(run.sim().frame());
  tapOn(run, popup->gamesButton());
  EXPECT_EQ(linesOfFrame(run.linesSince(mark), frame),
            (std::vector<std::string>{kClick, "host org/toyshop/ads/AdBridge.moreApps ()V"}));
  // Paused: the scene's banner squeeze asks for the banner height no more.
  mark = run.mark();
  run.wait(2.0);
  EXPECT_EQ(count(texts(run.linesSince(mark)), "host org/toyshop/ads/AdBridge.bannerHeight ()Ljava/lang/String; -> \"\""), 0);
  EXPECT_TRUE(engine::Director::getInstance()->isPaused());
  EXPECT_EQ(open_check, 1);

  tapOn(run, popup->noButton());
  EXPECT_FALSE(engine::Director::getInstance()->isPaused());
  EXPECT_EQ(open_check, 0);
  mark = run.mark();
  run.wait(1.1);
  EXPECT_GE(count(texts(run.linesSince(mark)), "host org/toyshop/ads/AdBridge.bannerHeight ()Ljava/lang/String; -> \"\""), 1);
}

TEST(ExitPopup, AFingerSlidingOntoYesDoesNotPressIt) {
  GameRun run;
  Exit_PopUp_Ad_View* popup = popupOverTiger(run).popup;
  ASSERT_NE(popup, nullptr);
  const std::size_t mark = run.mark();
  run.run({"down " + screen_test::pointArgs(centreOf(popup->questionButton())), "frames 1",
           "move " + screen_test::pointArgs(centreOf(popup->yesButton())), "frames 1",
           "up " + screen_test::pointArgs(centreOf(popup->yesButton())), "frames 1"});
  EXPECT_EQ(count(texts(run.linesSince(mark)), "event N_TigerView_Exit_YES"), 0);
  EXPECT_EQ(open_check, 1);
  EXPECT_NE(run.screen<Tiger_View>(), nullptr);
}

// The popup lies on the squeezed layer, so it is squeezed too and is pressed where it is drawn.
TEST(ExitPopup, IsSqueezedWithTheRepairLayer) {
  GameRun run;
  run.host().setAnswer("bannerHeight", "150");
  RepairScene* scene = openRepair(run, &Tiger_View::createScene);
  ASSERT_NE(scene, nullptr);
  ASSERT_EQ(scene->getScaleY(), 1.0f - 150.0f / 1920.0f);
  run.run({"key back"});
  Exit_PopUp_Ad_View* popup = popupsOn(scene).front();
  const engine::Vec2 drawn = centreOf(popup->yesButton());
  EXPECT_NEAR(drawn.y, 52.817078 * (1.0 - 150.0 / 1920.0), 0.01);
  const std::size_t mark = run.mark();
  tapAt(run, drawn);
  EXPECT_EQ(count(texts(run.linesSince(mark)), "event N_TigerView_Exit_YES"), 1);
}

// Where no popup can be made, the scene gets back what it paused instead of freezing.
TEST(ExitPopup, ASceneWhosePopupCannotBeMadeRunsOn) {
  struct Refuse {
    Refuse() { Exit_PopUp_Ad_View::refuseCreation(true); }
    ~Refuse() { Exit_PopUp_Ad_View::refuseCreation(false); }
  };
  GameRun run;
  RepairScene* scene = openRepair(run, &Tiger_View::createScene);
  ASSERT_NE(scene, nullptr);
  {
    Refuse refuse;
    struct Path {
      const char* name;
      bool levelButton;
    };
    for (const Path& path : {Path{"back key", false}, Path{"level button", true}}) {
      SCOPED_TRACE(path.name);
      const std::size_t mark = run.mark();
      const long long frame = static_cast<long long>(run.sim().frame());
      if (path.levelButton) {
        tapOn(run, scene->levelButton);
      } else {
        run.run({"key back"});
      }
      std::vector<std::string> expected = {"sound pause-all", "music pause",     "director pause",
                                           "director resume", "sound resume-all", "music resume"};
      if (path.levelButton) expected.push_back(kClick);
      EXPECT_EQ(linesOfFrame(run.linesSince(mark), frame), expected);
      EXPECT_EQ(open_check, 0);
      EXPECT_FALSE(engine::Director::getInstance()->isPaused());
      EXPECT_TRUE(popupsOn(scene).empty());
    }
    const std::size_t mark = run.mark();
    run.wait(1.1);
    EXPECT_GE(count(texts(run.linesSince(mark)), "host org/toyshop/ads/AdBridge.bannerHeight ()Ljava/lang/String; -> \"\""), 1);
  }
  run.run({"key back"});
  EXPECT_EQ(popupsOn(scene).size(), 1u);
  EXPECT_EQ(open_check, 1);
}

// The frame reaches the popup only through the opener the root sets at launch: without one the
// level button and the back key open nothing, and nothing stays paused.
TEST(ExitPopup, WithoutAnOpenerNothingOpensAndNothingPauses) {
  GameRun run;
  RepairScene* scene = openRepair(run, &Tiger_View::createScene);
  ASSERT_NE(scene, nullptr);
  ExitPopupOpener* const opener = exitPopupOpener();
  ASSERT_NE(opener, nullptr);
  setExitPopupOpener(nullptr);
  const std::size_t mark = run.mark();
  run.run({"key back"});
  tapOn(run, scene->levelButton);
  const std::vector<std::string> said = texts(run.linesSince(mark));
  setExitPopupOpener(opener);
  EXPECT_TRUE(popupsOn(scene).empty());
  EXPECT_EQ(open_check, 0);
  EXPECT_FALSE(engine::Director::getInstance()->isPaused());
  EXPECT_EQ(count(said, "director pause"), 0);
  EXPECT_EQ(count(said, "sound pause-all"), 0);
  // Set again, it opens as before.
  run.run({"key back"});
  EXPECT_EQ(popupsOn(scene).size(), 1u);
}

// ----- the popup's backdrop covers the screen ----------------------------------------------

// Where a play may stop for the popup: after a wait with no finger down, at about a quarter,
// a half and three quarters of its gestures.
std::vector<std::size_t> restingCuts(const std::vector<Gesture>& gestures) {
  std::vector<std::size_t> rests;
  int down = 0;
  for (std::size_t i = 0; i < gestures.size(); ++i) {
    const Gesture::Kind k = gestures[i].kind;
    if (k == Gesture::Kind::Down) ++down;
    if (k == Gesture::Kind::Up) --down;
    if (k == Gesture::Kind::Wait && down == 0) rests.push_back(i + 1);
  }
  std::vector<std::size_t> cuts;
  for (int quarter = 1; quarter <= 3 && !rests.empty(); ++quarter) {
    const std::size_t want = gestures.size() * static_cast<std::size_t>(quarter) / 4;
    const auto at = std::lower_bound(rests.begin(), rests.end(), want);
    cuts.push_back(at == rests.end() ? rests.back() : *at);
  }
  return cuts;
}

// Taps on a grid over the whole design space, a drag along every grid row and column and a
// long rub, all beginning outside the popup's three answer buttons.
void touchEverywhereBut(GameRun& run, const std::vector<engine::Rect>& buttons) {
  const auto free = [&](float x, float y) {
    return std::none_of(buttons.begin(), buttons.end(), [&](const engine::Rect& b) { return b.containsPoint({x, y}); });
  };
  constexpr float kStep = 40.0f;
  for (float y = 12.0f; y < 1024.0f; y += kStep) {
    for (float x = 12.0f; x < 768.0f; x += kStep) {
      if (free(x, y)) tapAt(run, {x, y});
    }
  }
  for (float y = 12.0f; y < 1024.0f; y += kStep) {
    run.run({"down " + pointArgs({4, y})});
    for (float x = 4.0f; x <= 764.0f; x += kStep / 2) run.run({"move " + pointArgs({x, y}), "frames 1"});
    run.run({"up " + pointArgs({764, y})});
  }
  for (float x = 12.0f; x < 768.0f; x += kStep) {
    run.run({"down " + pointArgs({x, 1020})});
    for (float y = 1020.0f; y >= 4.0f; y -= kStep / 2) run.run({"move " + pointArgs({x, y}), "frames 1"});
    run.run({"up " + pointArgs({x, 4})});
  }
  run.run({"down 384 512"});
  for (int i = 0; i < 120; ++i) run.run({"move " + pointArgs({i % 2 ? 364.0f : 404.0f, 512.0f})});
  run.run({"up 384 512"});
}

// Over every scene at three points of its play, the popup's backdrop keeps every touch from the
// scene: no step, no sound, no coin and no event until "no", and the play then finishes as it
// always does.
TEST_P(ExitPopupLevel, ItsBackdropKeepsEveryTouchFromTheScene) {
  LevelPlay level(GetParam().level);
  ASSERT_NE(level.scene, nullptr);
  GameRun& run = level.run;
  RepairPlayer& play = level.play;
  RepairScene* scene = level.scene;
  const WholePlay& whole = level.whole;
  std::size_t done = 0;
  for (const std::size_t cut : restingCuts(whole.gestures)) {
    play.perform(std::vector<Gesture>(whole.gestures.begin() + static_cast<long>(done),
                                      whole.gestures.begin() + static_cast<long>(cut)));
    done = cut;
    tapOn(run, scene->levelButton);
    ASSERT_EQ(open_check, 1) << "after gesture " << cut;
    Exit_PopUp_Ad_View* popup = popupsOn(scene).back();
    const int step = scene->stepCounter;
    const int coins = RuntimeAddCoinValue;
    const std::size_t mark = run.mark();
    touchEverywhereBut(run, {worldBox(popup->yesButton()), worldBox(popup->noButton()),
                             worldBox(popup->gamesButton())});
    EXPECT_EQ(scene->stepCounter, step) << "after gesture " << cut;
    EXPECT_EQ(RuntimeAddCoinValue, coins);
    EXPECT_EQ(texts(run.linesSince(mark)), std::vector<std::string>{}) << "after gesture " << cut;
    tapOn(run, popup->noButton());
  }
  play.perform(std::vector<Gesture>(whole.gestures.begin() + static_cast<long>(done), whole.gestures.end()));
  play.expectTheFinish(whole);
}

INSTANTIATE_TEST_SUITE_P(AllEleven, ExitPopupLevel, ::testing::ValuesIn(kLevelCases),
                         [](const ::testing::TestParamInfo<LevelCase>& param) {
                           return std::string(param.param.word);
                         });

// Start-up to the shelf, a customer, the tiger, the exit popup and back to the shelf.
TEST(Road, FromStartUpThroughTheTigerAndBackToTheShelf) {
  GameRun run;
  long long toyTap = 0;
  walkToTheRepairScene(run, 1, 4, &toyTap);
  RepairScene* tiger = run.screen<Tiger_View>();
  ASSERT_NE(tiger, nullptr);
  run.wait(1.0);
  tapOn(run, tiger->levelButton);
  ASSERT_EQ(popupsOn(tiger).size(), 1u);
  tapOn(run, popupsOn(tiger).front()->yesButton());
  ASSERT_NE(run.screen<Level_Screen2>(), nullptr);

  const auto lines = run.linesSince(0);
  std::vector<std::string> scenes, events;
  for (const TraceLine& l : lines) {
    if (l.text.rfind("scene ", 0) == 0) scenes.push_back(l.text);
    if (l.text.rfind("event ", 0) == 0) events.push_back(l.text);
  }
  EXPECT_EQ(scenes, (std::vector<std::string>{"scene loading_screen", "scene Main_Screen2", "scene Level_Screen2",
                                              "scene Customer_View", "scene Tiger_View", "scene Level_Screen2"}));
  EXPECT_EQ(events, (std::vector<std::string>{
                        "event Mendora_MainScreen_Open", "event Mendora_MainScreen_Finish",
                        "event Mendora_LevelScreen_Open", "event Mendora_LevelScreen_Finish",
                        "event Mendora_CustomerView_Open", "event Mendora_CustomerView_Finish",
                        "event Mendora_Tiger_Open", "event Mendora_ExitPopup_Open", "event N_TigerView_Exit_Called",
                        "event N_TigerView_Exit_YES", "event Mendora_LevelScreen_Open"}));
  EXPECT_EQ(frameOfFirst(lines, "scene Customer_View"), toyTap + 54);
  EXPECT_EQ(LevelNumInLvlScr[1], 1);
  EXPECT_EQ(run.sim().engine().store().peek("LevelNumber1"), 1);
}

}  // namespace
