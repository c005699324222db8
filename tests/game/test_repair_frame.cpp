// The repair-scene frame on a small scene of its own: level button, back key and exit popup,
// coin awards, keyed hints, step bursts, the praise voice, the rub arithmetic and the finish.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "common/globals.h"
#include "engine/engine.h"
#include "repair/frame/RepairScene.h"
#include "screen_helpers.h"
#include "screens/Exit_PopUp_Ad_View.h"

namespace {

using game_test::GameRun;
using game_test::withPrefix;
using repair::BurstCase;
using repair::HintCase;
using repair::HintShape;

constexpr HintCase kHints[] = {
    {.step = 0, .shape = HintShape::TapBlink, .a = {100, 200}},
    {.step = 3, .shape = HintShape::DragLoop, .a = {600, 300}, .b = {200, 300}},
};
constexpr BurstCase kBursts[] = {
    {.step = 4, .burst = true, .at = {300, 300}, .scale = 0.5, .extraSound = "Claping.mp3", .toolBack = 1.0f,
     .toolCome = 2.0f},
    {.step = 5, .praise = false, .toolCome = 1.0f},
};

// The level button at the top right; the two popup paths get different orders so that a test
// can tell which one opened it.
const repair::RepairSceneValues kValues{
    .shelfLevel = 2,
    .repairState = 9,
    .openEvent = "Mendora_FrameTest_Open",
    .finishEvent = "Mendora_FrameTest_Finish",
    .background = "frame_test_bg.png",
    .levelButton = {596.399048, 961.802673},
    .popupZLevelButton = 100.0f,
    .popupZBackKey = 1000.0f,
    .toolComeDelay = repair::kNone,
    .firstHintDelay = repair::kNone,
    .praiseSlot2 = "perfect123.mp3",
    .barCount = 1,
    .hints = kHints,
    .bursts = kBursts,
};

constexpr repair::FinishValues kFinish{
    .finalStep = 45, .levelEndDelay = 1.0f, .coinDelay = 1.5f, .jump = true, .jumpDelay = 1.0f};

class FrameTestScene : public RepairScene {
 public:
  static engine::Scene* createScene() { return makeScene<FrameTestScene>(); }
  bool init() override {
    if (!beginScene(kValues)) return false;
    finishSceneStart();
    return true;
  }
};

struct FrameRun : GameRun {
  FrameRun() {
    engine::Director::getInstance()->replaceScene(FrameTestScene::createScene());
    run({"frames 1"});
  }
  FrameTestScene& scene() {
    FrameTestScene* s = screen<FrameTestScene>();
    EXPECT_NE(s, nullptr);
    return *s;
  }
  Exit_PopUp_Ad_View* popup() {
    const auto popups = screen_test::popupsOn(&scene());
    return popups.empty() ? nullptr : popups.front();
  }
  int popupCount() { return static_cast<int>(screen_test::popupsOn(&scene()).size()); }
  void tapNode(const engine::Node* node) {
    const engine::Vec2 p = node->convertToWorldSpace(
        {node->getContentSize().width / 2, node->getContentSize().height / 2});
    run({"tap " + std::to_string(p.x) + " " + std::to_string(p.y)});
  }
  void pressNo() {
    ASSERT_NE(popup(), nullptr);
    tapNode(popup()->noButton());
  }
  std::size_t coinWritesSince(std::size_t mark) const {
    return withPrefix(linesSince(mark), "store set-int CoinScore").size();
  }
  bool playedSince(std::size_t mark, const std::string& file) const {
    return !withPrefix(linesSince(mark), "sound play " + file + " ").empty();
  }
};

TEST(RepairFrame, SceneStartRunsInItsOrder) {
  FrameRun run;
  const std::size_t mark = 0;
  std::vector<std::string> wanted = {"event Mendora_FrameTest_Open", "sound preload cheer.mp3",
                                     "sound preload Claping.mp3", "store flush",
                                     "store get-int CoinScore 0 -> 0", "scene FrameTestScene"};
  std::vector<std::string> got;
  for (const std::string& t : run.textsSince(mark)) {
    for (const std::string& w : wanted) {
      if (t == w) got.push_back(t);
    }
  }
  // The loading screen came first; from the frame's start on, its lines come in this order.
  const auto first = std::find(got.begin(), got.end(), wanted.front());
  ASSERT_NE(first, got.end());
  EXPECT_EQ(std::vector<std::string>(first, got.end()), wanted);
  EXPECT_EQ(ExitpopupLevel, 2);
  FrameTestScene& s = run.scene();
  EXPECT_EQ(s.stepCounter, 0);
  ASSERT_NE(s.levelButton, nullptr);
  EXPECT_EQ(s.levelButton->getGlobalZOrder(), 1.0f);
  ASSERT_NE(s.progressBars[0], nullptr);
  EXPECT_EQ(s.progressBars[0]->getPercentage(), 0.0f);
  EXPECT_EQ(s.progressBars[1], nullptr);
  ASSERT_NE(s.coinLabel, nullptr);
  EXPECT_EQ(s.coinLabel->getString(), "0");
  EXPECT_FALSE(s.coinBurst->isVisible());
}

// Both ways into the exit popup pause the same things; only the level button clicks, and each
// path gives the popup its own drawing order.
TEST(RepairFrame, LevelButtonAndBackKeyOpenThePopup) {
  struct Case {
    const char* name;
    bool levelButton;
    float z;
  };
  for (const Case& c : {Case{"level button", true, 100.0f}, Case{"back key", false, 1000.0f}}) {
    SCOPED_TRACE(c.name);
    FrameRun run;
    const std::size_t mark = run.mark();
    if (c.levelButton) {
      run.tapNode(run.scene().levelButton);
    } else {
      run.run({"key"});
    }
    const std::vector<std::string> texts = run.textsSince(mark);
    for (const char* line : {"sound pause-all", "music pause", "director pause", "event Mendora_ExitPopup_Open"}) {
      EXPECT_NE(std::find(texts.begin(), texts.end(), line), texts.end()) << line;
    }
    EXPECT_EQ(run.playedSince(mark, "button_touch123.mp3"), c.levelButton);
    EXPECT_EQ(withPrefix(run.linesSince(mark), "sound play").size(), c.levelButton ? 1u : 0u);
    ASSERT_NE(run.popup(), nullptr);
    EXPECT_EQ(run.popup()->getGlobalZOrder(), c.z);
    EXPECT_EQ(open_check, 1);
  }
}

TEST(RepairFrame, WhileThePopupIsOpenTheLevelButtonOnlyClicksAndKeysDoNothing) {
  FrameRun run;
  run.run({"key"});
  ASSERT_EQ(run.popupCount(), 1);
  // The popup's backdrop covers the level button; set aside, the button's own answer shows.
  screen_test::popupsOn(&run.scene()).front()->backgroundButton()->setPosition(10000, 10000);
  std::size_t mark = run.mark();
  run.tapNode(run.scene().levelButton);
  EXPECT_EQ(withPrefix(run.linesSince(mark), "sound play button_touch123.mp3").size(), 1u);
  EXPECT_TRUE(withPrefix(run.linesSince(mark), "event").empty());
  EXPECT_TRUE(withPrefix(run.linesSince(mark), "director").empty());
  mark = run.mark();
  run.run({"key"});
  EXPECT_TRUE(run.textsSince(mark).empty());
  EXPECT_EQ(run.popupCount(), 1);

  // After no the level button opens a popup again.
  run.pressNo();
  EXPECT_EQ(open_check, 0);
  mark = run.mark();
  run.tapNode(run.scene().levelButton);
  EXPECT_EQ(withPrefix(run.linesSince(mark), "event Mendora_ExitPopup_Open").size(), 1u);
  EXPECT_EQ(open_check, 1);
}

// Each award pays, even when a second one is asked for before the first has run.
TEST(RepairFrame, AwardsCloseTogetherEachPay) {
  FrameRun run;
  const std::size_t mark = run.mark();
  run.scene().scheduleCoinAward(1.0f);
  run.wait(0.3);
  run.scene().scheduleCoinAward(1.0f);
  EXPECT_EQ(run.scene().pendingCoinAwards(), 2);
  run.wait(0.8);
  EXPECT_EQ(run.coinWritesSince(mark), 1u);
  run.wait(0.3);
  const auto writes = withPrefix(run.linesSince(mark), "store set-int CoinScore");
  ASSERT_EQ(writes.size(), 2u);
  EXPECT_EQ(writes[0].text, "store set-int CoinScore 20");
  EXPECT_EQ(writes[1].text, "store set-int CoinScore 40");
  EXPECT_EQ(withPrefix(run.linesSince(mark), "sound play score_coin_star.mp3").size(), 2u);
  EXPECT_EQ(withPrefix(run.linesSince(mark), "sound play Coin_Count.mp3").size(), 2u);
  EXPECT_EQ(RuntimeAddCoinValue, 40);
  EXPECT_EQ(run.scene().coinLabel->getString(), "40");
  EXPECT_EQ(run.scene().pendingCoinAwards(), 0);
}

TEST(RepairFrame, AnAwardPendingWhenThePopupOpensPaysAfterNo) {
  FrameRun run;
  const std::size_t mark = run.mark();
  run.scene().scheduleCoinAward(1.0f);
  run.wait(0.5);
  run.run({"key"});
  run.wait(3.0);
  EXPECT_EQ(run.coinWritesSince(mark), 0u);
  run.pressNo();
  run.wait(0.3);
  EXPECT_EQ(run.coinWritesSince(mark), 0u);
  run.wait(0.3);
  EXPECT_EQ(run.coinWritesSince(mark), 1u);
  EXPECT_EQ(RuntimeAddCoinValue, 20);
}

// A hint asked for again while one is pending runs once, at the later time.
TEST(RepairFrame, AKeyedHintIsPostponedByASecondRequest) {
  FrameRun run;
  FrameTestScene& s = run.scene();
  const engine::Vec2 parked = s.hint.sprite()->getPosition();
  s.scheduleOnce(&RepairScene::GenRightPointer_Method, 1.0f);
  run.wait(0.5);
  s.scheduleOnce(&RepairScene::GenRightPointer_Method, 1.0f);
  run.wait(0.7);
  EXPECT_EQ(s.hint.sprite()->getPosition(), parked);
  EXPECT_EQ(s.hint.sprite()->getNumberOfRunningActions(), 0u);
  run.wait(0.4);
  EXPECT_EQ(s.hint.sprite()->getPosition(), (engine::Vec2{100, 200}));
  EXPECT_EQ(s.hint.sprite()->getNumberOfRunningActions(), 1u);
}

// The two hint shapes over one loop: the blink is seen half the time in place; the drag loop is
// seen only on its way from A to B and starts again from A.
TEST(RepairFrame, HintShapes) {
  struct Case {
    int step;
    engine::Vec2 a;
    int shownFrames;
    int loopFrames;
  };
  for (const Case& c : {Case{0, {100, 200}, 30, 60}, Case{3, {600, 300}, 60, 90}}) {
    SCOPED_TRACE(c.step);
    FrameRun run;
    FrameTestScene& s = run.scene();
    s.stepCounter = c.step;
    s.GenRightPointer_Method(0.0f);
    run.run({"frames 1"});
    EXPECT_TRUE(s.hint.sprite()->isVisible());
    run.run({"frames " + std::to_string(c.shownFrames - 2)});
    EXPECT_TRUE(s.hint.sprite()->isVisible());
    run.run({"frames 2"});
    EXPECT_FALSE(s.hint.sprite()->isVisible());
    run.run({"frames " + std::to_string(c.loopFrames - c.shownFrames)});
    EXPECT_TRUE(s.hint.sprite()->isVisible());
    const engine::Vec2 d = s.hint.sprite()->getPosition() - c.a;
    EXPECT_LT(d.x * d.x + d.y * d.y, 20.0f * 20.0f);
  }
  // No case: the hand is left as it was.
  FrameRun run;
  FrameTestScene& s = run.scene();
  s.stepCounter = 7;
  const engine::Vec2 parked = s.hint.sprite()->getPosition();
  s.GenRightPointer_Method(0.0f);
  EXPECT_EQ(s.hint.sprite()->getPosition(), parked);
  EXPECT_EQ(s.hint.sprite()->getNumberOfRunningActions(), 0u);
}

TEST(RepairFrame, StepBurstCases) {
  FrameRun run;
  FrameTestScene& s = run.scene();
  s.stepCounter = 4;
  std::size_t mark = run.mark();
  s.Etc_Method(0.0f);
  ASSERT_NE(s.burst, nullptr);
  EXPECT_EQ(s.burst->file(), "Gen_Par.plist");
  EXPECT_EQ(s.burst->getScale(), 0.5f);
  EXPECT_EQ(s.burst->getLocalZOrder(), 5000);
  run.wait(2.1);
  std::vector<std::string> sounds;
  for (const auto& l : withPrefix(run.linesSince(mark), "sound play")) sounds.push_back(l.text.substr(11, l.text.find(' ', 11) - 11));
  ASSERT_EQ(sounds.size(), 5u);
  EXPECT_EQ(sounds[0], "particles_sound.mp3");
  EXPECT_EQ(sounds[1], "Claping.mp3");
  EXPECT_EQ(sounds[3], "Pachhu_gayu.mp3");
  EXPECT_EQ(sounds[4], "tool_aayu.mp3");

  // A case without a burst and without praise; a value without a case does nothing.
  s.stepCounter = 5;
  engine::ParticleSystem* before = s.burst;
  mark = run.mark();
  s.Etc_Method(0.0f);
  s.stepCounter = 6;
  s.Etc_Method(0.0f);
  run.wait(1.1);
  EXPECT_EQ(s.burst, before);
  const auto played = withPrefix(run.linesSince(mark), "sound play");
  ASSERT_EQ(played.size(), 1u);
  EXPECT_EQ(played[0].text.rfind("sound play tool_aayu.mp3", 0), 0u);
}

// Eight equally likely slots; this scene's slot 2 is its own clip, so it comes as often as any
// other and no clip outside the table ever plays.
TEST(RepairFrame, PraiseVoiceUsesTheScenesTable) {
  FrameRun run;
  FrameTestScene& s = run.scene();
  const std::size_t mark = run.mark();
  constexpr int kDraws = 1600;
  for (int i = 0; i < kDraws; ++i) s.rendomsound(0.0f);
  std::map<std::string, int> counts;
  for (const auto& l : withPrefix(run.linesSince(mark), "sound play")) {
    counts[l.text.substr(11, l.text.find(' ', 11) - 11)]++;
  }
  const std::map<std::string, int> share = {{"amezing123.mp3", 1},   {"awesome123.mp3", 1}, {"perfect123.mp3", 2},
                                            {"wonderful123.mp3", 1}, {"fantastic123.mp3", 1}, {"great123.mp3", 1},
                                            {"well_done123.mp3", 1}};
  ASSERT_EQ(counts.size(), share.size());
  for (const auto& [clip, slots] : share) {
    const double expected = kDraws * slots / 8.0;
    EXPECT_NEAR(counts[clip], expected, expected * 0.3) << clip;
  }
}

// A spot worn down to 10 or less is finished once: burst, sound, praise, parked, arrow hidden.
TEST(RepairFrame, SpotDoneFiresOncePerSpot) {
  FrameRun run;
  FrameTestScene& s = run.scene();
  engine::Sprite* spot = engine::Sprite::create("spot.png");
  engine::Sprite* arrow = engine::Sprite::create("Hand_Indicator.png");
  s.addChild(spot);
  s.addChild(arrow);
  spot->setOpacity(11);
  EXPECT_FALSE(repair::spotDone(s, spot, {300, 400}, 0.5, arrow));
  spot->setOpacity(10);
  const std::size_t mark = run.mark();
  EXPECT_TRUE(repair::spotDone(s, spot, {300, 400}, 0.5, arrow));
  EXPECT_EQ(spot->getOpacity(), 11);
  EXPECT_EQ(spot->getPosition(), (engine::Vec2{2000, 2000}));
  EXPECT_FALSE(arrow->isVisible());
  EXPECT_EQ(s.burst->getPosition(), (engine::Vec2{300, 400}));
  EXPECT_FALSE(repair::spotDone(s, spot, {300, 400}, 0.5, arrow));
  run.wait(0.1);
  const auto played = withPrefix(run.linesSince(mark), "sound play");
  ASSERT_EQ(played.size(), 2u);  // the burst's sound and one praise voice
  EXPECT_EQ(played[0].text.rfind("sound play particles_sound.mp3", 0), 0u);
}

TEST(RepairFrame, RubArithmetic) {
  struct OpacityCase {
    std::uint8_t opacity;
    double step;
    std::uint8_t after;
  };
  for (const OpacityCase& c : {OpacityCase{255, -1.0, 254}, OpacityCase{11, -1.0, 10}, OpacityCase{255, -2.94, 252},
                               OpacityCase{100, -2.94, 97}, OpacityCase{1, -2.94, 0}}) {
    EXPECT_EQ(repair::rubbedOpacity(c.opacity, c.step), c.after) << int(c.opacity) << " " << c.step;
  }
  // The tiger's stage: 245 increments of 100/245 fill the bar exactly, through the clamp.
  GameRun run;
  engine::ProgressBar* bar = engine::ProgressBar::create(engine::Sprite::create("progress_bar_part_01.png"));
  ASSERT_NE(bar, nullptr);
  int moves = 0;
  while (bar->getPercentage() != 100.0f && moves < 1000) {
    if (moves == 244) {
      EXPECT_EQ(bar->getPercentage(), 99.59210205078125f);
    }
    bar->setPercentage(repair::addToBar(bar->getPercentage(), 0.408163265306122));
    ++moves;
  }
  EXPECT_EQ(moves, 245);
  EXPECT_EQ(repair::addToBar(99.59210205078125f, 0.408163265306122), static_cast<float>(100.00026702880859));
}

// The finish: the level button waits, jumps to the centre turning once, then pulses; a popup
// in the first 1.5 s holds the burst and the award until no.
TEST(RepairFrame, FinishDelayedByAPopupInItsFirstSecondAndAHalf) {
  FrameRun run;
  FrameTestScene& s = run.scene();
  const engine::Vec2 corner = s.levelButton->getPosition();
  const std::size_t mark = run.mark();
  repair::runFinish(s, kFinish);
  EXPECT_EQ(s.stepCounter, 45);
  EXPECT_EQ(ToyClean_Var[9], 2);
  EXPECT_EQ(withPrefix(run.linesSince(mark), "event Mendora_FrameTest_Finish").size(), 1u);
  EXPECT_TRUE(run.playedSince(mark, "open_the_popup.mp3"));
  run.wait(0.5);
  run.run({"key"});
  run.wait(3.0);
  EXPECT_FALSE(run.playedSince(mark, "cheer.mp3"));
  EXPECT_EQ(run.coinWritesSince(mark), 0u);
  EXPECT_EQ(s.levelButton->getPosition(), corner);
  run.pressNo();
  run.wait(0.6);
  EXPECT_TRUE(run.playedSince(mark, "cheer.mp3"));
  EXPECT_EQ(run.coinWritesSince(mark), 0u);
  run.wait(0.5);
  EXPECT_EQ(run.coinWritesSince(mark), 1u);
  run.wait(0.6);
  EXPECT_EQ(s.levelButton->getPosition(), (engine::Vec2{384, 512}));
  EXPECT_EQ(s.levelButton->getRotation(), 360.0f);
  float largest = 0.0f;
  bool backToOne = false;
  for (int frame = 0; frame < 70; ++frame) {
    run.run({"frames 1"});
    largest = std::max(largest, s.levelButton->getScale());
    backToOne = backToOne || (largest == 1.1f && s.levelButton->getScale() == 1.0f);
  }
  EXPECT_EQ(largest, 1.1f);
  EXPECT_TRUE(backToOne);
  for (int slot = 1; slot < 12; ++slot) {
    if (slot != 9) {
      EXPECT_EQ(ToyClean_Var[slot], 0) << slot;
    }
  }
}

}  // namespace
