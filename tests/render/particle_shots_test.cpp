// Particle bursts in the simulator's pictures: the tiger's first mud tap makes a "Dust_Pade.plist"
// burst; over an asset root whose definition of it is bright green, a `shot` just after the tap
// shows it and one after it has ended shows none of it. The same script draws the same pictures
// every run, and the particles' own random numbers leave the game's trace as it is.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/temp_folder.h"
#include "program_run.h"
#include "render_support.h"

namespace {

using render_test::Picture;
using render_test::Rgb;

// From the launch to the tiger's first mud tap (as the whole game's script plays it).
constexpr const char* kToTheFirstMudTap =
    "host-answer isLoadinterstitialAd YES\n"
    "wait 9\n"
    "wait 2.5\n"
    "tap 384.0000 242.0002\n"
    "wait 1\n"
    "tap 206.2229 873.6597\n"
    "wait 1\n"
    "wait 3.6\n"
    "tap 476.3991 335.3240\n"
    "frames 1\n";
constexpr const char* kTheMudTap = "tap 475.100000 525.600000\n";

// A short green puff: 0.3 s of emission, each particle gone within 0.4 s.
constexpr const char* kGreenPuff =
    "<plist version=\"1.0\"><dict>"
    "<key>maxParticles</key><integer>60</integer><key>duration</key><real>0.3</real>"
    "<key>particleLifespan</key><real>0.3</real><key>particleLifespanVariance</key><real>0.1</real>"
    "<key>angleVariance</key><real>180</real><key>speed</key><real>120</real>"
    "<key>startParticleSize</key><real>40</real>"
    "<key>startColorRed</key><real>0</real><key>startColorGreen</key><real>1</real>"
    "<key>startColorBlue</key><real>0</real><key>finishColorRed</key><real>0</real>"
    "<key>finishColorGreen</key><real>1</real><key>finishColorBlue</key><real>0</real>"
    "</dict></plist>";

bool green(Rgb c) { return c.g > 150 && c.r < 90 && c.b < 90; }

class ParticleShots : public ::testing::Test {
 protected:
  ParticleShots() {
    std::filesystem::copy_file(std::filesystem::path(TOYSHOP_SOURCE_DIR) / "Resources" / "placeholder-sizes.txt",
                               assets_ / "placeholder-sizes.txt");
    render_test::writeText(assets_ / "Dust_Pade.plist", kGreenPuff);
  }

  program_test::Outcome play(const std::string& script, const std::filesystem::path& assets) {
    render_test::writeText(work_ / "play.sim", script);
    return program_test::run(TOYSHOP_SIM,
                             "--window 384x512 --assets " + render_test::shellQuoted(assets) + " " +
                                 render_test::shellQuoted(work_ / "play.sim"),
                             work_.path());
  }

  engine::TempFolder assets_;
  engine::TempFolder work_;
};

TEST_F(ParticleShots, ABurstShowsEarlyAndIsGoneOnceEnded) {
  const std::string script = std::string(kToTheFirstMudTap) + "shot " + (work_ / "before.png").string() + "\n" +
                             kTheMudTap + "frames 6\nshot " + (work_ / "early.png").string() + "\nwait 1.5\nshot " +
                             (work_ / "ended.png").string() + "\n";
  const program_test::Outcome o = play(script, assets_.path());
  ASSERT_EQ(o.status, 0) << o.err;
  const engine::Rect whole{0, 0, render_test::kDesignWidth, render_test::kDesignHeight};
  const auto before = Picture::load(work_ / "before.png");
  const auto early = Picture::load(work_ / "early.png");
  const auto ended = Picture::load(work_ / "ended.png");
  ASSERT_TRUE(before && early && ended);
  EXPECT_EQ(before->countInDesign(whole, green), 0);
  // Around the tap, and nowhere far from it.
  EXPECT_GT(early->countInDesign(engine::Rect{395, 445, 160, 160}, green), 200);
  EXPECT_EQ(early->countInDesign(engine::Rect{0, 0, 768, 300}, green), 0);
  EXPECT_EQ(ended->countInDesign(whole, green), 0) << "the burst's pixels stay after it has ended";
}

TEST_F(ParticleShots, TheSameScriptDrawsTheSamePicturesAndTrace) {
  const std::string script = std::string(kToTheFirstMudTap) + kTheMudTap + "frames 8\nshot " + (work_ / "shot.png").string() + "\n";
  const program_test::Outcome first = play(script, assets_.path());
  const std::string firstShot = program_test::slurp(work_ / "shot.png");
  const program_test::Outcome second = play(script, assets_.path());
  ASSERT_EQ(first.status, 0) << first.err;
  ASSERT_FALSE(firstShot.empty());
  EXPECT_EQ(program_test::slurp(work_ / "shot.png"), firstShot);
  EXPECT_EQ(second.out, first.out);
  // Without the definition (the built-in sparkle stands in) the game does and prints the same.
  const engine::TempFolder plain;
  std::filesystem::copy_file(assets_ / "placeholder-sizes.txt", plain / "placeholder-sizes.txt");
  const program_test::Outcome without = play(script, plain.path());
  EXPECT_EQ(without.out, first.out);
  EXPECT_NE(without.err.find("Dust_Pade.plist is missing"), std::string::npos) << without.err;
}

}  // namespace
