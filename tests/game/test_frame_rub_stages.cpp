// Rub stages on a small scene of their own: dirt that grows and shrinks by scale with the floor,
// fading spots that burst once more after the completion, and coupled dirt.
#include <gtest/gtest.h>

#include <vector>

#include "frame_scene.h"
#include "game_fixture.h"

namespace {

using frame_test::FrameScene;
using frame_test::SceneRun;
using game_test::withPrefix;
using repair::DirtKind;
using repair::RubValues;

constexpr repair::Pt kBlob{300, 300};

struct ScalePlay {
  engine::Sprite* sponge = nullptr;
  engine::Sprite* blob = nullptr;
  std::vector<float> scalesBeforeFloor;
  std::vector<float> bar;
};

// The foam's numbers: growth by 0.224 below 1.4, then shrink by 0.21456 above 0.01.
constexpr RubValues kGrow{.kind = DirtKind::Grow, .step = 0.224, .limit = 1.4, .increment = 0.4};
constexpr RubValues kShrink{.kind = DirtKind::Shrink, .step = 0.21456, .limit = 0.01, .increment = 0.36};

TEST(FrameRubStages, DirtGrowsBelowItsLimitShrinksAboveTheFloorAndIsFlooredToZero) {
  ScalePlay g;
  SceneRun run([&](FrameScene& s) {
    g.sponge = s.addBox({0, 0}, 1, 1);
    g.blob = s.addSprite("foam.png", kBlob, 0.0);
  });
  FrameScene& s = run.scene();
  const RubValues* rub = &kGrow;
  s.moved = [&](engine::Vec2 p) {
    g.sponge->setPosition(p);
    const repair::Tool sponge{.held = g.sponge};
    s.rubDirt(sponge, g.blob, s.progressBars[0], *rub);
    g.scalesBeforeFloor.push_back(g.blob->getScale());
    engine::Sprite* blobs[1] = {g.blob};
    FrameScene::floorShrunk(blobs);
    g.bar.push_back(s.progressBars[0]->getPercentage());
  };
  run.touch("down", kBlob);
  // A blob at scale 0 is a point; the sponge over it makes it grow. Seven growths reach 1.568,
  // above the limit, and later moves leave it there.
  for (int i = 0; i < 10; ++i) run.touch("move", kBlob);
  EXPECT_LT(g.scalesBeforeFloor[5], 1.4f);
  EXPECT_NEAR(g.scalesBeforeFloor[6], 1.568f, 1e-5f);
  EXPECT_EQ(g.scalesBeforeFloor[9], g.scalesBeforeFloor[6]);
  EXPECT_NEAR(g.bar[9], 7 * 0.4f, 1e-5f);
  EXPECT_EQ(g.bar[9], g.bar[6]);

  // Set to 1.5 for the rinse: seven shrinks, the last one below 0, floored to 0 in its move.
  g.blob->setScale(1.5f);
  g.scalesBeforeFloor.clear();
  g.bar.clear();
  rub = &kShrink;
  for (int i = 0; i < 9; ++i) run.touch("move", kBlob);
  EXPECT_GT(g.scalesBeforeFloor[5], 0.01f);
  EXPECT_LT(g.scalesBeforeFloor[6], 0.0f);
  EXPECT_EQ(g.blob->getScale(), 0.0f);
  EXPECT_EQ(g.scalesBeforeFloor[8], 0.0f);
  EXPECT_EQ(g.bar[8], g.bar[6]);
  EXPECT_GT(g.bar[6], g.bar.front());
}

// Two spots: A rubbed clean bursts in its move; B, still short when the bar fills, is cleared
// by the completion and bursts on the next move. A completion that clears every spot also bursts
// A a second time.
TEST(FrameRubStages, SpotsBurstOnceMoreOnTheMoveAfterTheCompletion) {
  struct Case {
    bool onlyNotDone;
    std::size_t burstsAfter;
  };
  for (const Case c : {Case{true, 1}, Case{false, 2}}) {
    SCOPED_TRACE(c.onlyNotDone ? "only spots not yet burst" : "every spot");
    engine::Sprite* cloth = nullptr;
    engine::Sprite* spots[2] = {};
    const repair::Pt places[2] = {{300, 300}, {500, 300}};
    SceneRun run([&](FrameScene& s) {
      cloth = s.addBox({0, 0}, 0.5, 0.5);
      for (int k = 0; k < 2; ++k) spots[k] = s.addSprite("spot.png", places[k]);
    });
    FrameScene& s = run.scene();
    const RubValues fade{.step = -100, .increment = 25};
    s.moved = [&](engine::Vec2 p) {
      cloth->setPosition(p);
      const repair::Tool tool{.held = cloth};
      s.rubDirts(tool, spots, s.progressBars[0], fade);
      for (int k = 0; k < 2; ++k) s.spotDone(spots[k], places[k]);
      if (FrameScene::barCompleted(s.progressBars[0])) s.clearSpots(spots, c.onlyNotDone);
    };
    run.touch("down", {100, 100});
    std::size_t mark = run.mark();
    for (int i = 0; i < 3; ++i) run.touch("move", places[0]);  // 255, 155, 55, 0: bursts
    EXPECT_EQ(withPrefix(run.linesSince(mark), "sound play particles_sound.mp3").size(), 1u);
    EXPECT_TRUE(s.spotIsDone(spots[0]));
    run.touch("move", places[1]);  // 155: the bar reads 100 and completes
    EXPECT_EQ(s.progressBars[0]->getPercentage(), 99.0f);
    EXPECT_EQ(spots[1]->getOpacity(), 0);
    EXPECT_EQ(spots[0]->getOpacity(), c.onlyNotDone ? 11 : 0);
    mark = run.mark();
    run.touch("move", {100, 100});
    EXPECT_EQ(withPrefix(run.linesSince(mark), "sound play particles_sound.mp3").size(), c.burstsAfter);
    EXPECT_TRUE(s.spotIsDone(spots[1]));
    // Done spots stay done.
    mark = run.mark();
    run.touch("move", {120, 100});
    EXPECT_TRUE(withPrefix(run.linesSince(mark), "sound play particles_sound.mp3").empty());
  }
}

// A coupled item follows each counted move, within 0..255; a move that counts nothing leaves it.
TEST(FrameRubStages, CoupledDirtChangesWithEachCountedMove) {
  engine::Sprite* brush = nullptr;
  engine::Sprite* spot = nullptr;
  engine::Sprite* drops[2] = {};
  SceneRun run([&](FrameScene& s) {
    brush = s.addBox({0, 0}, 0.5, 0.5);
    spot = s.addSprite("stain.png", {300, 300});
    drops[0] = s.addSprite("drop.png", {600, 600});
    drops[1] = s.addSprite("drop.png", {650, 600});
  });
  drops[0]->setOpacity(11);
  drops[1]->setOpacity(254);
  FrameScene& s = run.scene();
  engine::Node* const coupled[2] = {drops[0], drops[1]};
  const RubValues spray{.step = -4, .increment = 1, .coupledStep = 1};
  s.moved = [&](engine::Vec2 p) {
    brush->setPosition(p);
    s.rubDirt(repair::Tool{.held = brush}, spot, nullptr, spray, coupled);
  };
  run.touch("down", {300, 300});
  for (int i = 0; i < 3; ++i) run.touch("move", {300, 300});
  run.touch("move", {100, 100});
  EXPECT_EQ(spot->getOpacity(), 243);
  EXPECT_EQ(drops[0]->getOpacity(), 14);
  EXPECT_EQ(drops[1]->getOpacity(), 255);
}

}  // namespace
