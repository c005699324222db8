// plain-boxes' command line: its usage, and each mistake named before the usage. None of these
// opens a window. Then what it draws of a dump, under Xvfb, by the counts it ends with; and
// scene-particles, which tells it the particles of the measured moment.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "program_run.h"
#include "render_support.h"

namespace {

using program_test::Outcome;

TEST(PlainBoxes, AnswersHelpAndNamesEachMistake) {
  const engine::TempFolder cwd;
  render_test::writeText(cwd / "scene.dump", "");
  program_test::expectRows(
      TOYSHOP_PLAIN_BOXES,
      {
          {"--help", 0, &Outcome::out, "usage: plain-boxes --window WxH DUMP"},
          {"--fast -h", 0, &Outcome::out, "\n  --window WxH  the size of the window the dump was taken in"},
          {"", 2, &Outcome::err, "plain-boxes: --window WxH is needed"},
          {"scene.dump", 2, &Outcome::err, "plain-boxes: --window WxH is needed"},
          {"--window", 2, &Outcome::err, "plain-boxes: --window needs a value"},
          {"--window 540 scene.dump", 2, &Outcome::err, "--window wants WIDTHxHEIGHT in pixels, each 1 to 16384, got '540'"},
          {"--window 0x960 scene.dump", 2, &Outcome::err, "got '0x960'"},
          {"--window 540x20000 scene.dump", 2, &Outcome::err, "got '540x20000'"},
          {"--window 540x960", 2, &Outcome::err, "plain-boxes: no DUMP given"},
          {"--window 540x960 scene.dump other.dump", 2, &Outcome::err, "one DUMP only, got 'scene.dump' and 'other.dump'"},
          {"--fast --window 540x960 scene.dump", 2, &Outcome::err, "plain-boxes: unknown option '--fast'"},
          {"--window 540x960 missing.dump", 2, &Outcome::err, "plain-boxes: cannot read the dump missing.dump"},
      },
      cwd.path());
}

// What it draws of a dump: the boxes shown and on the window, from the last one that covers it
// all; their names where they can be read, and labels' texts; one quad a particle line.
TEST(PlainBoxes, DrawsTheShownBoxesTextsAndParticles) {
  const std::filesystem::path xvfb = render_test::xvfbRun();
  if (xvfb.empty()) return;
  const engine::TempFolder dir;
  const auto node = [](int depth, const std::string& kind, const std::string& name, int visible, int opacity,
                       const std::string& box) {
    return "1.000 node " + std::to_string(depth) + " " + kind + " " + name +
           " tag=-1 pos=0,0 world=0,0 scale=1,1 rot=0 z=0,0 visible=" + std::to_string(visible) +
           " opacity=" + std::to_string(opacity) + " box=" + box + "\n";
  };
  const std::string dump =
      node(0, "Scene", "Scene", 1, 255, "0,0,768,1024") + node(1, "Layer", "a_Layer", 1, 255, "0,0,768,1024") +
      node(2, "Sprite", "under_the_background.png", 1, 255, "100,100,200,200") +  // under the clear
      node(2, "Sprite", "background.png", 1, 255, "0,0,768,1024") +                // the clear, and its rim
      node(2, "Sprite", "box.png", 1, 255, "100,100,200,200") +
      node(2, "Sprite", "see_through.png", 1, 128, "400,100,200,200") +
      node(2, "Sprite", "tiny.png", 1, 255, "400,600,4,4") +                       // no readable name
      node(2, "Sprite", "hidden.png", 0, 255, "100,600,200,200") +
      node(3, "Sprite", "under_hidden.png", 1, 255, "100,600,100,100") +           // its parent is hidden
      node(2, "Sprite", "off_the_window.png", 1, 255, "900,100,100,100") +
      node(2, "Sprite", "transparent.png", 1, 0, "100,400,100,100") +
      node(2, "Label", "\"12 coins\"", 1, 255, "300,900,120,40") +
      node(2, "Particles", "Burst.plist", 1, 255, "300,300,0,0") +                  // drawn by its lines
      "particle 10 10 20 10 20 20 10 20\nparticle 30 10 40 10 40 20 30 20\nparticle 50 10 60 10 60 20 50 20\n";
  render_test::writeText(dir / "scene.dump", dump);
  const std::string run = "sh -c \"'" + std::string(TOYSHOP_PLAIN_BOXES) + "' --window 540x960 '" +
                          (dir / "scene.dump").string() + "' & p=\\$!; sleep 1; kill -TERM \\$p; wait \\$p\"";
  ASSERT_EQ(render_test::runLogged(render_test::underXvfb(xvfb, run), dir / "log"), 0)
      << render_test::readFile(dir / "log");
  const std::string log = render_test::readFile(dir / "log");
  std::size_t boxes = 0, names = 0, particles = 0;
  long frames = 0;
  const auto at = log.find("boxes ");
  ASSERT_NE(at, std::string::npos) << log;
  ASSERT_EQ(std::sscanf(log.c_str() + at, "boxes %zu names %zu particles %zu frames %ld", &boxes, &names, &particles,
                        &frames),
            4)
      << log;
  EXPECT_EQ(boxes, 4u) << "the background, box, see_through and tiny";
  EXPECT_EQ(names, 4u) << "background's, box's, see_through's and the label's";
  EXPECT_EQ(particles, 3u);
  EXPECT_GT(frames, 10) << "it presents frames until it is told to end";
}

// The moment of the tiger's finish, as tools/measure-window reaches a scene: the start of the
// whole game's script up to the exit from its first level, and half a second more.
std::string tigerFinish() {
  const std::filesystem::path file = std::filesystem::path(TOYSHOP_SOURCE_DIR) / "tools/sim/whole-game.sim";
  std::istringstream whole(render_test::readFile(file));
  std::vector<std::string> lines;
  for (std::string line; std::getline(whole, line) && line.rfind("# Shelf level 2:", 0) != 0;) lines.push_back(line);
  lines.resize(lines.size() >= 4 ? lines.size() - 4 : 0);  // the level button, yes, and the frames after
  std::string script;
  for (const std::string& l : lines) script += l + "\n";
  return script + "wait 0.5\n";
}

// Its particles there, as quads of four corners on the window; the same every run of the same
// seed, as the window's are, and others for another seed.
TEST(SceneParticles, PrintsTheLiveParticlesTheSameEveryRun) {
  const engine::TempFolder dir;
  render_test::writeText(dir / "finish.sim", tigerFinish());
  const auto particlesOf = [&](const std::string& seed) {
    return program_test::run(TOYSHOP_SCENE_PARTICLES, "--window 540x960 --seed " + seed + " finish.sim", dir.path());
  };
  const Outcome first = particlesOf("1");
  ASSERT_EQ(first.status, 0) << first.err;
  std::istringstream lines(first.out);
  int quads = 0;
  for (std::string line; std::getline(lines, line); ++quads) {
    float p[8];
    ASSERT_EQ(std::sscanf(line.c_str(), "particle %f %f %f %f %f %f %f %f", &p[0], &p[1], &p[2], &p[3], &p[4], &p[5],
                          &p[6], &p[7]),
              8)
        << line;
    // A particle is a square, turned or not, stretched with the design space onto the window:
    // a parallelogram, its opposite sides the same.
    EXPECT_GT(std::hypot(p[2] - p[0], p[3] - p[1]), 0) << line;
    EXPECT_NEAR(p[2] - p[0], p[4] - p[6], 0.025) << line;  // two decimals each
    EXPECT_NEAR(p[3] - p[1], p[5] - p[7], 0.025) << line;
  }
  EXPECT_GT(quads, 10) << "the finish's bursts";
  EXPECT_EQ(particlesOf("1").out, first.out);
  EXPECT_NE(particlesOf("2").out, first.out) << "another seed, other particles";
}

TEST(SceneParticles, AnswersHelpAndNamesEachMistake) {
  const engine::TempFolder cwd;
  render_test::writeText(cwd / "title.sim", "host-answer isLoadinterstitialAd YES\nwait 11\n");
  program_test::expectRows(TOYSHOP_SCENE_PARTICLES,
                           {
                               {"--help", 0, &Outcome::out, "usage: scene-particles"},
                               {"--window 540x960", 2, &Outcome::err, "scene-particles: no SCRIPT given"},
                               {"--window 540 title.sim", 2, &Outcome::err, "--window wants WIDTHxHEIGHT"},
                               {"--window 540x960 missing.sim", 2, &Outcome::err, "cannot read the script missing.sim"},
                           },
                           cwd.path());
  // The title screen has no particles alive.
  const Outcome title = program_test::run(TOYSHOP_SCENE_PARTICLES, "--window 540x960 title.sim", cwd.path());
  EXPECT_EQ(title.status, 0) << title.err;
  EXPECT_EQ(title.out, "");
}

}  // namespace
