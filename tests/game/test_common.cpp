// What every screen shares: design-space placement and the banner squeeze of a repair scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bridge/Brightlane.h"
#include "common/banner_squeeze.h"
#include "common/globals.h"
#include "common/placement.h"
#include "common/repair_scenes.h"
#include "engine/audio.h"
#include "game_fixture.h"

namespace {

using game_test::GameRun;

struct PlacementCase {
  engine::Size win;  // the size the engine reports
  float fx, fy;
  engine::Vec2 point;  // where design point (100, 200) lands
  float scale2;        // uniform design scale 2
};

TEST(Placement, FactorsFollowTheWindowAtTheMomentOfPlacing) {
  const PlacementCase cases[] = {
      {{768, 1024}, 1.0f, 1.0f, {100, 200}, 2.0f},  // the design resolution in force
      {{1080, 1920}, 1.40625f, 1.875f, {140.625f, 375}, 3.28125f},  // portrait: W/768, H/1024
      {{1920, 1080}, 1.875f, 1.40625f, {187.5f, 281.25f}, 3.28125f},  // landscape: W/1024, H/768
      {{1000, 1000}, 0.9765625f, 0.9765625f, {97.65625f, 195.3125f}, 1.953125f},  // square
  };
  for (const PlacementCase& c : cases) {
    GameRun run(c.win);
    // Drop the design resolution so that the engine reports the device window itself.
    engine::Engine::current()->view() = engine::View(c.win);
    SCOPED_TRACE(::testing::Message() << c.win.width << "x" << c.win.height);
    ASSERT_EQ(engine::Director::getInstance()->getWinSize(), c.win);
    EXPECT_EQ(designFactorX(), c.fx);
    EXPECT_EQ(designFactorY(), c.fy);
    EXPECT_EQ(designPoint(100, 200), c.point);
    EXPECT_EQ(designX(100), c.point.x);
    EXPECT_EQ(designY(200), c.point.y);
    EXPECT_EQ(designScale(2), c.scale2);
    EXPECT_EQ(designScaleX(2), 2 * c.fx);
    EXPECT_EQ(designScaleY(2), 2 * c.fy);
  }
}

TEST(Placement, ConstantsKeepTheirDecimalsUntilTheOneRounding) {
  GameRun run;  // factors 1
  // The constants keep all their decimals: 961.802673 is not 961.8.
  EXPECT_EQ(designPoint(384, 82.00024400000001).y, 82.000244f);
  EXPECT_EQ(designPoint(961.802673, 0).x, 961.802673f);
  EXPECT_NE(designPoint(961.802673, 0).x, 961.8f);
  // With a factor the double product is rounded once, not the constant first: 480.000016 as a
  // float times 1.875 would be 900.000061.
  engine::Engine::current()->view() = engine::View({1080, 1920});
  EXPECT_EQ(designPoint(0, 480.000016).y, 900.0f);
  EXPECT_EQ(designY(480.000016), 900.0f);
  EXPECT_EQ(designPoint(0, 480.000366).y, 900.000671f);
}

// ----- banner squeeze ----------------------------------------------------------------------

struct SqueezeCase {
  const char* name;
  float deviceHeight;  // Device_Resosultion_Height
  const char* answer;  // the ad service's banner height
  float startScaleY;
  float endScaleY;
  bool anchorMoved;
  friend void PrintTo(const SqueezeCase& c, std::ostream* os) { *os << c.name; }
};

const SqueezeCase kSqueeze[] = {
    {"banner150", 1920, "150", 1.0f, 0.921875f, true},
    {"banner90", 1920, "90", 1.0f, 0.953125f, true},
    {"smallWindow", 1280, "160", 1.0f, 0.875f, true},
    {"letters", 1920, "abc", 1.0f, 1.0f, true},
    {"empty", 1920, "", 1.0f, 1.0f, true},
    {"zeroHeight", 1920, "0", 1.0f, 1.0f, true},
    {"alreadySqueezed", 1920, "150", 0.99999f, 0.99999f, false},
    {"doubled", 1920, "150", 2.0f, 2.0f, false},
    // A banner as high as the window, higher, or negative, and no window height: no squeeze.
    {"asHighAsWindow", 1920, "1920", 1.0f, 1.0f, true},
    {"higherThanWindow", 1920, "5000", 1.0f, 1.0f, true},
    {"negative", 1920, "-40", 1.0f, 1.0f, true},
    {"noWindowHeight", 0, "150", 1.0f, 1.0f, true},
    {"hugeNumber", 1920, "123456789012", 1.0f, 1.0f, true},
};

class BannerSqueeze : public ::testing::TestWithParam<SqueezeCase> {};

TEST_P(BannerSqueeze, ScalesTheLayerFromItsBottomEdge) {
  const SqueezeCase& c = GetParam();
  GameRun run;
  Device_Resosultion_Height = c.deviceHeight;
  run.host().setAnswer("bannerHeight", c.answer);
  engine::Layer* layer = engine::Layer::create();
  layer->setScaleY(c.startScaleY);
  const engine::Vec2 anchorBefore = layer->getAnchorPoint();
  run.host().clearCalls();

  GetBannerHeight(layer, &Brightlane::getBannerHeight);
  EXPECT_EQ(layer->getScaleY(), c.endScaleY);
  EXPECT_EQ(layer->getScaleX(), 1.0f);
  EXPECT_EQ(layer->getAnchorPoint(), c.anchorMoved ? engine::Vec2(0.5f, 0.0f) : anchorBefore);
  // The service is asked only while the layer is unsqueezed.
  EXPECT_EQ(run.host().calls().size(), c.anchorMoved ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, BannerSqueeze, ::testing::ValuesIn(kSqueeze),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(BannerSqueezeOverTime, SqueezesOnceAtTheFirstKnownHeight) {
  GameRun run;
  engine::Layer* layer = engine::Layer::create();
  run.host().setAnswer("bannerHeight", "abc");
  GetBannerHeight(layer, &Brightlane::getBannerHeight);
  EXPECT_EQ(layer->getScaleY(), 1.0f);
  run.host().setAnswer("bannerHeight", "90");
  GetBannerHeight(layer, &Brightlane::getBannerHeight);
  EXPECT_EQ(layer->getScaleY(), 0.953125f);
  // A later change of the banner is not followed.
  run.host().setAnswer("bannerHeight", "300");
  GetBannerHeight(layer, &Brightlane::getBannerHeight);
  EXPECT_EQ(layer->getScaleY(), 0.953125f);
}

TEST(BannerSqueezeOverTime, RestartsTheMusicWheneverItIsNotPlaying) {
  GameRun run;
  engine::Layer* layer = engine::Layer::create();
  run.host().setAnswer("bannerHeight", "150");
  const std::string restart = "music play BGM_game3_brisk.mp3 loop";

  // Playing: nothing to restart, squeezed or not.
  std::size_t mark = run.mark();
  GetBannerHeight(layer, &Brightlane::getBannerHeight);
  GetBannerHeight(layer, &Brightlane::getBannerHeight);
  EXPECT_TRUE(game_test::withPrefix(run.linesSince(mark), "music").empty());

  // Stopped or paused: every call restarts it, on a squeezed layer and with no layer at all.
  for (bool pause : {false, true}) {
    SCOPED_TRACE(pause ? "paused" : "stopped");
    if (pause) {
      engine::audio().pauseBackgroundMusic();
    } else {
      engine::audio().stopBackgroundMusic();
    }
    mark = run.mark();
    GetBannerHeight(layer, &Brightlane::getBannerHeight);
    EXPECT_EQ(run.textsSince(mark), std::vector<std::string>{restart});
    EXPECT_EQ(layer->getScaleY(), 0.921875f);
  }
  engine::audio().stopBackgroundMusic();
  mark = run.mark();
  GetBannerHeight(nullptr, &Brightlane::getBannerHeight);
  EXPECT_EQ(run.textsSince(mark), std::vector<std::string>{restart});
}

// ----- the customer's repair scene ---------------------------------------------------------

// The root's table gives a scene to each of the eleven customers and to no number outside them.
TEST(RepairSceneLink, EachCustomerHasASceneAndNoOtherNumberDoes) {
  GameRun run;  // the launch sets the table
  for (int customer = 1; customer <= 11; ++customer) {
    SCOPED_TRACE(customer);
    engine::Scene* scene = makeRepairScene(customer);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->getChildrenCount(), 1u);
  }
  for (int outside : {-1, 0, 12, 1000}) {
    SCOPED_TRACE(outside);
    EXPECT_EQ(makeRepairScene(outside), nullptr);
  }
}

}  // namespace
