// The title screen: its creation, the icon ad, its timeline, and the order of its buttons.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "common/globals.h"
#include "screen_helpers.h"
#include "screens/Main_Screen2.h"

namespace {

using game_test::GameRun;
using game_test::TraceLine;
using headless::HostCall;

// Puts the title screen up at once, as the loading screen's hand-over does, with the ad
// service answering `iconAnswer` about the icon ad.
void showTitle(GameRun& run, const std::string& iconAnswer) {
  ASSERT_NE(screen_test::openWithIconAnswer<Main_Screen2>(run, iconAnswer), nullptr);
}

engine::Node* sprite(GameRun& run, const char* file) {
  engine::Node* node = game_test::childShowing(run.screen<Main_Screen2>(), file);
  EXPECT_NE(node, nullptr) << file;
  return node;
}

TEST(TitleScreen, ShowsTheIconAdOnlyWhenOneIsLoaded) {
  const screen_test::IconAdCase cases[] = {
      {"YES", {70, 1618, 140, 187}, 100, 111, {100, 100}},
      // Not loaded: hidden, the frame stays parked and the stored position is kept.
      {"NO", {0, 1920, 0, 0}, 7, 8, {20000, 200000}},
      {"", {0, 1920, 0, 0}, 7, 8, {20000, 200000}},
  };
  for (const screen_test::IconAdCase& c : cases) {
    SCOPED_TRACE(std::string("answer '") + c.answer + "'");
    GameRun run;
    const std::size_t mark = run.mark();
    ASSERT_NE(screen_test::expectIconAdStart<Main_Screen2>(
                  run, c, [&](Main_Screen2*) { return sprite(run, "FrameAd.png"); }),
              nullptr);

    const auto texts = run.textsSince(mark);
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.front(), "event Mendora_MainScreen_Open");
    EXPECT_EQ(texts.back(), "scene Main_Screen2");
  }
}

TEST(TitleScreen, ThePachhuSoundPlaysTwiceAndOnlyTwice) {
  GameRun run;
  showTitle(run, "NO");
  run.wait(10);
  const auto plays = game_test::withPrefix(run.lines(), "sound play Pachhu_gayu.mp3");
  ASSERT_EQ(plays.size(), 2u);
  // Due at 0.01 s and 1.01 s: heard in the first frame at or after each.
  EXPECT_EQ(plays[0].time, "0.017");
  EXPECT_EQ(plays[1].time, "1.017");
}

struct PoseCase {
  double at;
  const char* file;
  engine::Vec2 position;
  float scale;
};

TEST(TitleScreen, TitleAndButtonsArriveAndPulse) {
  const PoseCase cases[] = {
      {0.0, "title.png", {384, 1520.800415f}, 1.0f},
      {0.0, "Play_button.png", {384, -1192.000244f}, 1.0f},
      {0.0, "more_game_button.png", {384, -1352.000244f}, 1.0f},
      {0.0, "YoutubeButton.png", {650, 100}, 0.5f},
      {0.5, "YoutubeButton.png", {650, 100}, 0.6f},
      {0.5, "FrameAd.png", {20000, 200000}, 1.1f},
      {1.0, "title.png", {384, 777.013977f}, 1.0f},
      {1.0, "Play_button.png", {384, -1192.000244f}, 1.0f},
      {1.0, "YoutubeButton.png", {650, 100}, 0.5f},
      {2.0, "Play_button.png", {384, 242.000244f}, 1.0f},
      {2.0, "more_game_button.png", {384, static_cast<float>(82.00024400000001)}, 1.0f},
      {2.5, "Play_button.png", {384, 242.000244f}, 1.1f},
      {2.5, "more_game_button.png", {384, static_cast<float>(82.00024400000001)}, 1.1f},
      {3.0, "Play_button.png", {384, 242.000244f}, 1.0f},
  };
  GameRun run;
  showTitle(run, "NO");
  double at = 0;
  for (const PoseCase& c : cases) {
    run.wait(c.at - at);
    at = c.at;
    SCOPED_TRACE(::testing::Message() << c.file << " at " << c.at << " s");
    engine::Node* node = sprite(run, c.file);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getPosition(), c.position);
    EXPECT_EQ(node->getScale(), c.scale);
  }
}

TEST(TitleScreen, TheTitleBobsFiftyUnitsBelowItsRestingPoint) {
  GameRun run;
  showTitle(run, "NO");
  run.wait(2.0);
  // Relative moves add up frame by frame, so the float sum strays a little from the decimals.
  EXPECT_NEAR(sprite(run, "title.png")->getPositionY(), 727.013977, 0.01);
  run.wait(1.0);
  EXPECT_NEAR(sprite(run, "title.png")->getPositionY(), 777.013977, 0.01);
  run.wait(0.5);
  EXPECT_GT(sprite(run, "title.png")->getPositionY(), 727.02);
  EXPECT_LT(sprite(run, "title.png")->getPositionY(), 777.0);
}

// What a tap does: the lines it prints (each starting with its prefix), in order. `exact`:
// nothing else is printed; otherwise the lines appear in this order among others.
struct TapCase {
  const char* name;
  double at;
  engine::Vec2 point;
  const char* moveFile;  // a sprite moved onto the tap point first, to make boxes overlap
  const char* iconAnswer;
  bool exact;
  std::vector<std::string> prefixes;
  friend void PrintTo(const TapCase& c, std::ostream* os) { *os << c.name; }
};

const char* const kSponsorLine = "host org/toyshop/app/ToyshopActivity.showVideoSponsorAdsMethod ()V";
const char* const kMoreAppsLine = "host org/toyshop/ads/AdBridge.moreApps ()V";

const TapCase kTaps[] = {
    {"sponsorVideo", 0.5, {650, 100}, nullptr, "NO", true,
     {"sound play button_tap_new.mp3", kSponsorLine}},
    {"playAtRest", 2.5, {384, 242}, nullptr, "NO", false,
     {"event Mendora_MainScreen_Finish", "sound play button_touch123.mp3", "scene Level_Screen2"}},
    {"playRestingPlaceBeforeItArrives", 0.5, {384, 242}, nullptr, "NO", true, {}},
    {"moreGamesAtRest", 2.5, {384, 82}, nullptr, "NO", true,
     {"sound play button_touch123.mp3", kMoreAppsLine}},
    // The sponsor button ends the handling even over the play button.
    {"sponsorOverPlay", 2.5, {384, 242}, "YoutubeButton.png", "NO", true,
     {"sound play button_tap_new.mp3", kSponsorLine}},
    // Play and more games under one finger: both act, with two clicks.
    {"playAndMoreGames", 2.5, {384, 242}, "more_game_button.png", "NO", false,
     {"event Mendora_MainScreen_Finish", "sound play button_touch123.mp3",
      "sound play button_touch123.mp3", kMoreAppsLine, "scene Level_Screen2"}},
    {"iconAdFrame", 2.5, {100, 100}, nullptr, "YES", true, {}},
    {"nothing", 2.5, {600, 700}, nullptr, "NO", true, {}},
};

class TitleTap : public ::testing::TestWithParam<TapCase> {};

TEST_P(TitleTap, ActsInTheButtonsOrder) {
  const TapCase& c = GetParam();
  GameRun run;
  showTitle(run, c.iconAnswer);
  run.wait(c.at);
  if (c.moveFile) sprite(run, c.moveFile)->setPosition(c.point);
  const std::size_t mark = run.mark();
  run.run({"down " + std::to_string(c.point.x) + " " + std::to_string(c.point.y)});
  run.run({"frames 1"});  // a replace asked inside the touch has taken effect
  ASSERT_EQ(run.errors(), 0);
  const auto texts = run.textsSince(mark);

  if (c.exact) {
    ASSERT_EQ(texts.size(), c.prefixes.size()) << ::testing::PrintToString(texts);
    for (std::size_t i = 0; i < texts.size(); ++i) {
      EXPECT_EQ(texts[i].rfind(c.prefixes[i], 0), 0u) << texts[i];
    }
  } else {
    std::size_t next = 0;
    for (const std::string& t : texts) {
      if (next < c.prefixes.size() && t.rfind(c.prefixes[next], 0) == 0) ++next;
    }
    EXPECT_EQ(next, c.prefixes.size()) << ::testing::PrintToString(texts);
  }
  EXPECT_EQ(run.screen<Main_Screen2>() == nullptr,
            std::find(c.prefixes.begin(), c.prefixes.end(), "scene Level_Screen2") != c.prefixes.end());
}

INSTANTIATE_TEST_SUITE_P(Cases, TitleTap, ::testing::ValuesIn(kTaps),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(TitleScreen, TheButtonsAreHitWhereTheyAreWhileSliding) {
  GameRun run;
  showTitle(run, "NO");
  run.wait(1.5);
  const engine::Vec2 play = sprite(run, "Play_button.png")->getPosition();
  const engine::Rect more = sprite(run, "more_game_button.png")->getBoundingBox();
  // The ease carries the play button past its resting place, and the more-games button is
  // passing through it.
  ASSERT_GT(play.y - 242.000244f, 60.0f);
  ASSERT_TRUE(more.containsPoint({384, 242}));

  std::size_t mark = run.mark();
  run.run({"down 384 242", "up 384 242"});
  const auto atRest = run.textsSince(mark);
  ASSERT_EQ(atRest.size(), 2u) << ::testing::PrintToString(atRest);
  EXPECT_EQ(atRest[0].rfind("sound play button_touch123.mp3", 0), 0u);
  EXPECT_EQ(atRest[1], kMoreAppsLine);

  mark = run.mark();
  run.run({"down " + std::to_string(play.x) + " " + std::to_string(play.y), "frames 1"});
  const auto onPlay = run.linesSince(mark);
  EXPECT_EQ(game_test::withPrefix(onPlay, "event Mendora_MainScreen_Finish").size(), 1u);
  EXPECT_EQ(game_test::withPrefix(onPlay, "scene Level_Screen2").size(), 1u);
  EXPECT_TRUE(game_test::withPrefix(onPlay, kMoreAppsLine).empty());
}

TEST(TitleScreen, TheBackKeyDoesNothing) {
  GameRun run;
  showTitle(run, "NO");
  run.wait(3);
  const std::size_t mark = run.mark();
  run.run({"key", "key menu", "frames 1"});
  EXPECT_TRUE(run.textsSince(mark).empty());
  EXPECT_NE(run.screen<Main_Screen2>(), nullptr);
}

}  // namespace
