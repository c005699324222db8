// Rub stages on a small scene of their own, each a row run by the frame's runner on every move:
// dirt that grows and shrinks by scale with the floor, fading spots that burst once more after
// the completion, coupled dirt, the exact count of rubs that completes a stage and the tail the
// completion runs, and the hooks a stage's own effects use.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_peers.h"
#include "frame_scene.h"
#include "game_fixture.h"
#include "screen_helpers.h"

namespace {

using frame_test::FrameScene;
using frame_test::SceneRun;
using game_test::withPrefix;
using repair::DirtKind;
using repair::RubStage;
using repair::RubValues;
using repair::Tool;

constexpr repair::Pt kBlob{300, 300};
constexpr const char* kTing = "sound play 342722__pinwheel__ting.mp3";

// The test scene with a hint and a step burst for the done steps of the stages below.
constexpr repair::HintCase kStageHints[] = {repair::blink(2, {400, 400}), repair::blink(7, {400, 400})};
constexpr repair::BurstCase kStageBursts[] = {repair::stepBurst(2, {400, 400}, 0.5), repair::stepBurst(7, {400, 400}, 0.5)};
const repair::RepairSceneValues kStageValues = [] {
  repair::RepairSceneValues v = frame_test::kValues;
  v.hints = kStageHints;
  v.bursts = kStageBursts;
  return v;
}();

std::function<void(FrameScene&)> withStageValues(std::function<void(FrameScene&)> build) {
  FrameScene::values = &kStageValues;
  return build;
}

// A scene whose stage rows run on every move; takeTheTool puts the step at 1, the stages' rub
// step, with the tool's loop started paused, as a rubbing tool's pick-up leaves it.
struct StageRun : SceneRun {
  explicit StageRun(std::function<void(FrameScene&)> build) : SceneRun(withStageValues(std::move(build))) {
    FrameScene::values = &frame_test::kValues;
    scene().moved = [this](engine::Vec2 p) {
      for (RubStage& stage : stages) repair::runRubStage(scene(), stage, p);
    };
  }
  void takeTheTool(Tool& tool) {
    scene().stepCounter = 1;
    tool.loopId = repair::startLoop("towel.mp3", true);
  }
  std::vector<RubStage> stages;
};

// A tissue in the finger over one dirt sprite at (300, 300); the parts come first, so that the
// scene's build fills them.
struct TissueParts {
  Tool tissue;
  engine::Sprite* dirt[1] = {};
};
struct TissueRun : TissueParts, StageRun {
  TissueRun()
      : StageRun([this](FrameScene& s) {
          tissue.held = repair::addBox(&s, {0, 0}, 0.5, 0.5);
          dirt[0] = repair::addSprite(&s, "dirt.png", {300, 300});
        }) {
    takeTheTool(tissue);
  }
};

// The foam's numbers: growth by 0.224 below 1.4, then shrink by 0.21456 above 0.01.
constexpr RubValues kGrow{.kind = DirtKind::Grow, .step = 0.224, .limit = 1.4, .increment = 0.4};
constexpr RubValues kShrink{.kind = DirtKind::Shrink, .step = 0.21456, .limit = 0.01, .increment = 0.36};

TEST(FrameRubStages, DirtGrowsBelowItsLimitShrinksAboveTheFloorAndIsFlooredToZero) {
  Tool sponge;
  engine::Sprite* blob[1] = {};
  StageRun run([&](FrameScene& s) {
    sponge.held = repair::addBox(&s, {0, 0}, 1, 1);
    blob[0] = repair::addSprite(&s, "foam.png", kBlob, 0.0);
  });
  FrameScene& s = run.scene();
  run.takeTheTool(sponge);
  run.stages = {{.rubStep = 1, .doneStep = 2, .tool = &sponge, .dirt = blob, .bar = s.progressBars[0], .rub = kGrow}};
  std::vector<float> scales;
  std::vector<float> bar;
  auto rub = [&](int moves) {
    scales.clear();
    bar.clear();
    for (int i = 0; i < moves; ++i) {
      run.touch("move", kBlob);
      scales.push_back(blob[0]->getScale());
      bar.push_back(s.progressBars[0]->getPercentage());
    }
  };
  run.touch("down", kBlob);
  // A blob at scale 0 is a point; the sponge over it makes it grow. Seven growths reach 1.568,
  // above the limit, and later moves leave it there.
  rub(10);
  EXPECT_LT(scales[5], 1.4f);
  EXPECT_NEAR(scales[6], 1.568f, 1e-5f);
  EXPECT_EQ(scales[9], scales[6]);
  EXPECT_NEAR(bar[9], 7 * 0.4f, 1e-5f);
  EXPECT_EQ(bar[9], bar[6]);

  // Set to 1.5 for the rinse: seven shrinks, the last one to -0.00192, floored to 0 in its own
  // move; the floor counts no rub.
  blob[0]->setScale(1.5f);
  run.stages[0].rub = kShrink;
  rub(9);
  EXPECT_GT(scales[5], 0.01f);
  EXPECT_EQ(scales[6], 0.0f);
  EXPECT_EQ(scales[8], 0.0f);
  EXPECT_GT(bar[6], bar[5]);
  EXPECT_EQ(bar[8], bar[6]);
}

// Two spots: A rubbed clean bursts in its move; B, still short when the bar fills, is cleared
// by the completion and bursts on the next move. A completion that clears every spot also bursts
// A a second time; one that leaves the burst spots bursts only B.
TEST(FrameRubStages, SpotsBurstOnceMoreOnTheMoveAfterTheCompletion) {
  struct Case {
    repair::SpotReset reset;
    std::size_t burstsAfter;
  };
  for (const Case c : {Case{repair::SpotReset::NotDone, 1}, Case{repair::SpotReset::All, 2}}) {
    SCOPED_TRACE(c.reset == repair::SpotReset::NotDone ? "only spots not yet burst" : "every spot");
    Tool cloth;
    engine::Sprite* spots[2] = {};
    const repair::Pt places[2] = {{300, 300}, {500, 300}};
    StageRun run([&](FrameScene& s) {
      cloth.held = repair::addBox(&s, {0, 0}, 0.5, 0.5);
      for (int k = 0; k < 2; ++k) spots[k] = repair::addSprite(&s, "spot.png", places[k]);
    });
    FrameScene& s = run.scene();
    run.takeTheTool(cloth);
    run.stages = {{.rubStep = 1, .doneStep = 2, .tool = &cloth, .dirt = spots, .bar = s.progressBars[0],
                   .rub = {.step = -100, .increment = 25}, .bursts = places, .reset = c.reset}};
    run.touch("down", {100, 100});
    std::size_t mark = run.mark();
    for (int i = 0; i < 3; ++i) run.touch("move", places[0]);  // 255, 155, 55, 0: bursts
    EXPECT_EQ(withPrefix(run.linesSince(mark), "sound play particles_sound.mp3").size(), 1u);
    EXPECT_TRUE(repair::spotIsDone(spots[0]));
    run.touch("move", places[1]);  // 155: the bar reads 100 and completes
    EXPECT_EQ(s.stepCounter, 2);
    EXPECT_EQ(s.progressBars[0]->getPercentage(), 99.0f);
    EXPECT_EQ(spots[1]->getOpacity(), 0);
    EXPECT_EQ(spots[0]->getOpacity(), c.reset == repair::SpotReset::NotDone ? 11 : 0);
    mark = run.mark();
    run.touch("move", {100, 100});
    EXPECT_EQ(withPrefix(run.linesSince(mark), "sound play particles_sound.mp3").size(), c.burstsAfter);
    EXPECT_TRUE(repair::spotIsDone(spots[1]));
    // Done spots stay done.
    mark = run.mark();
    run.touch("move", {120, 100});
    EXPECT_TRUE(withPrefix(run.linesSince(mark), "sound play particles_sound.mp3").empty());
  }
}

// A coupled item follows each counted move, within 0..255; a move that counts nothing leaves it.
// The completion resets the coupled items with the dirt only where the stage says so.
TEST(FrameRubStages, CoupledDirtChangesWithEachCountedMove) {
  for (const bool resets : {false, true}) {
    SCOPED_TRACE(resets ? "reset with the dirt" : "kept");
    Tool brush;
    engine::Sprite* spot[1] = {};
    engine::Sprite* drops[2] = {};
    StageRun run([&](FrameScene& s) {
      brush.held = repair::addBox(&s, {0, 0}, 0.5, 0.5);
      spot[0] = repair::addSprite(&s, "stain.png", {300, 300});
      drops[0] = repair::addSprite(&s, "drop.png", {600, 600});
      drops[1] = repair::addSprite(&s, "drop.png", {650, 600});
    });
    drops[0]->setOpacity(11);
    drops[1]->setOpacity(254);
    FrameScene& s = run.scene();
    run.takeTheTool(brush);
    engine::Node* const coupled[2] = {drops[0], drops[1]};
    run.stages = {{.rubStep = 1, .doneStep = 2, .tool = &brush, .dirt = spot, .bar = s.progressBars[0],
                   .rub = {.step = -4, .increment = 30, .coupledStep = 1}, .coupled = coupled, .resetsCoupled = resets}};
    run.touch("down", {300, 300});
    for (int i = 0; i < 3; ++i) run.touch("move", {300, 300});
    run.touch("move", {100, 100});
    EXPECT_EQ(spot[0]->getOpacity(), 243);
    EXPECT_EQ(drops[0]->getOpacity(), 14);
    EXPECT_EQ(drops[1]->getOpacity(), 255);
    run.touch("move", {300, 300});  // the fourth counted rub fills the bar
    ASSERT_EQ(s.stepCounter, 2);
    EXPECT_EQ(spot[0]->getOpacity(), 0);
    EXPECT_EQ(drops[0]->getOpacity(), resets ? 0 : 15);
  }
}

// 245 counted rubs of 100/245 fill a bar from 0: the 244th leaves it at 99.59210205078125, the
// 245th reads exactly 100 (the double sum rounded to float, through the clamp), which completes
// the stage in that same move. The completion runs its tail once: the done step, the loop
// stopped before the ting, the award and the step burst a second later, the hint hand two
// seconds after that; the bar is left at 99, so rubs after it never complete again.
TEST(FrameRubStages, TheStageCompletesOnThe245thCountedRub) {
  struct Case {
    int rubs;
    int step;
    float bar;
    std::size_t tings;
  };
  for (const Case c : {Case{244, 1, 99.59210205078125f, 0}, Case{245, 2, 99.0f, 1}}) {
    SCOPED_TRACE(c.rubs);
    TissueRun run;
    FrameScene& s = run.scene();
    Tool& tissue = run.tissue;
    auto& dirt = run.dirt;
    run.stages = {{.rubStep = 1, .doneStep = 2, .tool = &tissue, .dirt = dirt, .bar = s.progressBars[0],
                   .rub = {.step = -1.0, .increment = 0.408163265306122}}};
    run.touch("down", {300, 300});
    const std::size_t mark = run.mark();
    for (int i = 0; i + 1 < c.rubs; ++i) run.touch("move", {300.0 + (i % 2), 300});
    const unsigned stores = engine::ProgressBarPeer::storeCount(*s.progressBars[0]);
    run.touch("move", {300, 300});
    // The completing rub stores 100, then 99.
    EXPECT_EQ(engine::ProgressBarPeer::storeCount(*s.progressBars[0]), stores + (c.step == 2 ? 2u : 1u));
    EXPECT_EQ(s.stepCounter, c.step);
    EXPECT_EQ(s.progressBars[0]->getPercentage(), c.bar);
    EXPECT_EQ(dirt[0]->getOpacity(), c.step == 2 ? 0 : 11);
    const auto lines = screen_test::texts(run.linesSince(mark));
    EXPECT_EQ(screen_test::count(lines, kTing), static_cast<int>(c.tings));
    if (c.step != 2) continue;
    EXPECT_TRUE(screen_test::inOrder(lines, {"sound stop " + std::to_string(tissue.loopId), kTing}));
    const std::size_t tail = run.mark();
    run.wait(1.1);
    EXPECT_TRUE(screen_test::inOrder(screen_test::texts(run.linesSince(tail)),
                                     {"sound play score_coin_star.mp3", "sound play particles_sound.mp3"}));
    EXPECT_FALSE(s.hint.sprite()->isVisible());
    run.wait(2.0);
    EXPECT_NE(s.hint.shown(), nullptr);
    const std::size_t after = run.mark();
    for (int i = 0; i < 5; ++i) run.touch("move", {300, 300});
    EXPECT_EQ(s.progressBars[0]->getPercentage(), 99.0f);
    EXPECT_TRUE(withPrefix(run.linesSince(after), kTing).empty());
  }
}

// The completion's timers come in the row's order, and the stage's own effects after them: a
// sound the `ended` hook asks for at the award's time sounds after the award and the step
// burst. A keyed award merges with one the stage's own end asks for (one award, at the later
// arming); a stage may have no award and no step burst, and a hint that only stops.
TEST(FrameRubStages, TheTailsTimersAndTheStagesOwnEnd) {
  struct Case {
    const char* name;
    float coinDelay;
    bool coinKeyed;
    float burstDelay;
    float hintDelay;
    std::vector<std::string> afterOneSecond;
  };
  const Case cases[] = {
      {"award, burst, then the stage's own", 1.0f, false, 1.0f, 3.0f,
       {"sound play score_coin_star.mp3", "sound play particles_sound.mp3", "sound play Pachhu_gayu.mp3"}},
      {"a keyed award", 1.0f, true, 1.0f, 3.0f,
       {"sound play particles_sound.mp3", "sound play Pachhu_gayu.mp3", "sound play score_coin_star.mp3"}},
      {"no award, no burst", repair::kNone, false, repair::kNone, repair::kNone, {"sound play Pachhu_gayu.mp3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TissueRun run;
    FrameScene& s = run.scene();
    Tool& tissue = run.tissue;
    auto& dirt = run.dirt;
    int ended = 0;
    s.onEnded = [&](RubStage& stage) {
      ++ended;
      EXPECT_EQ(s.stepCounter, stage.doneStep);
      s.scheduleOnce(&RepairScene::ToolBack_Sound, 1.0f);
      if (c.coinKeyed) s.scheduleCoinAwardKeyed(1.0f);
    };
    run.stages = {{.rubStep = 1, .doneStep = 7, .tool = &tissue, .dirt = dirt, .bar = s.progressBars[0],
                   .rub = {.step = -100, .increment = 50}, .coinDelay = c.coinDelay, .coinKeyed = c.coinKeyed,
                   .burstDelay = c.burstDelay, .hintDelay = c.hintDelay,
                   .ended = RepairScene::hook(&FrameScene::stageEnded)}};
    run.touch("down", {300, 300});
    run.touch("move", {300, 300});
    run.touch("move", {301, 300});
    ASSERT_EQ(s.stepCounter, 7);
    EXPECT_EQ(ended, 1);
    const std::size_t mark = run.mark();
    run.wait(1.05);
    const auto lines = screen_test::texts(run.linesSince(mark));
    std::vector<std::string> sounds;
    for (const std::string& l : lines) {
      if (l == "sound play score_coin_star.mp3" || l == "sound play particles_sound.mp3" ||
          l == "sound play Pachhu_gayu.mp3") {
        sounds.push_back(l);
      }
    }
    EXPECT_EQ(sounds, c.afterOneSecond);
    run.wait(3.0);
    EXPECT_EQ(s.hint.shown() != nullptr, c.hintDelay >= 0.0f);
    EXPECT_EQ(ended, 1);
  }
}

// The tiger's stage plays on without its bar: the dirt worn down to 10 during the rub step
// completes it. A stage whose bar is missing completes only where its row says so.
TEST(FrameRubStages, AStageWithoutItsBarCompletesWhenItsDirtIsWornDown) {
  for (const bool worn : {true, false}) {
    SCOPED_TRACE(worn ? "worn out completes" : "never completes");
    TissueRun run;
    FrameScene& s = run.scene();
    Tool& tissue = run.tissue;
    auto& dirt = run.dirt;
    run.stages = {{.rubStep = 1, .doneStep = 2, .tool = &tissue, .dirt = dirt, .rub = {.step = -49, .increment = 1},
                   .wornOutWithoutBar = worn}};
    run.touch("down", {300, 300});
    for (int i = 0; i < 4; ++i) run.touch("move", {300, 300});  // 206, 157, 108, 59
    EXPECT_EQ(s.stepCounter, 1);
    const std::size_t mark = run.mark();
    run.touch("move", {300, 300});  // 10
    EXPECT_EQ(s.stepCounter, worn ? 2 : 1);
    EXPECT_EQ(withPrefix(run.linesSince(mark), kTing).size(), worn ? 1u : 0u);
    EXPECT_EQ(dirt[0]->getOpacity(), worn ? 0 : 10);
  }
}

// The camera's drop and the doll's falling dust: each spot the tool misses hides the part, each
// it rubs shows it, so the last spot tested decides. A stage may rub its own way instead (the
// bicycle's weld), after the tool has followed the finger.
TEST(FrameRubStages, APartShownWhileRubbingAndAStagesOwnRub) {
  Tool cloth;
  engine::Sprite* spots[2] = {};
  engine::Sprite* drop = nullptr;
  StageRun run([&](FrameScene& s) {
    cloth.held = repair::addBox(&s, {0, 0}, 0.5, 0.5);
    spots[0] = repair::addSprite(&s, "spot.png", {300, 300});
    spots[1] = repair::addSprite(&s, "spot.png", {500, 300});
    drop = repair::addSprite(&s, "drop.png", {2000, 2000});
  });
  FrameScene& s = run.scene();
  run.takeTheTool(cloth);
  drop->setVisible(false);
  run.stages = {{.rubStep = 1, .doneStep = 2, .tool = &cloth, .dirt = spots, .bar = s.progressBars[0],
                 .rub = {.step = -1, .increment = 1}, .rubbingShows = drop}};
  run.touch("down", {100, 100});
  run.touch("move", {500, 300});  // the last spot tested takes the rub
  EXPECT_TRUE(drop->isVisible());
  run.touch("move", {300, 300});  // the first takes it, the last misses
  EXPECT_FALSE(drop->isVisible());
  spots[1]->setOpacity(10);
  run.touch("move", {500, 300});  // the last meets but takes no rub: the first's miss stands
  EXPECT_FALSE(drop->isVisible());

  std::vector<engine::Vec2> rubbedAt;
  s.onOwnRub = [&](RubStage& stage, engine::Vec2 p) {
    rubbedAt.push_back(p);
    EXPECT_EQ(stage.tool->held->getPosition(), p);  // the tool is at the finger already
  };
  run.stages[0].ownRub = RepairScene::hook(&FrameScene::ownRub);
  const float bar = s.progressBars[0]->getPercentage();
  run.touch("move", {300, 300});
  EXPECT_EQ(rubbedAt, (std::vector<engine::Vec2>{{300, 300}}));
  EXPECT_EQ(s.progressBars[0]->getPercentage(), bar);
}

// A stain's burst is kept where the scene finds it again; the shared burst member keeps the
// burst made before it.
TEST(FrameRubStages, ASpotsBurstKeptInAMemberOfItsOwn) {
  Tool spray;
  engine::Sprite* stain[1] = {};
  engine::ParticleSystem* stainBurst = nullptr;
  StageRun run([&](FrameScene& s) {
    spray.held = repair::addBox(&s, {0, 0}, 0.5, 0.5);
    stain[0] = repair::addSprite(&s, "stain.png", {300, 300});
  });
  FrameScene& s = run.scene();
  run.takeTheTool(spray);
  const repair::Pt burstAt[1] = {{320, 320}};
  run.stages = {{.rubStep = 1, .doneStep = 2, .tool = &spray, .dirt = stain, .bar = s.progressBars[0],
                 .rub = {.step = -250, .increment = 1}, .bursts = burstAt, .spotBurstKeptIn = &stainBurst}};
  engine::ParticleSystem* before = s.makeBurst("Gen_Par.plist", {100, 100}, 1.0, {}, false);
  run.touch("down", {300, 300});
  run.touch("move", {300, 300});
  ASSERT_NE(stainBurst, nullptr);
  EXPECT_NE(stainBurst, before);
  EXPECT_EQ(stainBurst->getPosition(), (engine::Vec2{320, 320}));
  EXPECT_EQ(s.burst, before);
}

}  // namespace
