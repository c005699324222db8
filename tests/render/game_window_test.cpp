// toyshop itself under Xvfb: the game's screens in a real window, checked against what the
// simulator says the same moment holds. For every sprite box the simulator's dump shows on top
// and unobstructed, the window's picture must show that image's placeholder colour there (the
// art is not in the repository, so each image is its tinted box).
#include <optional>
#include <string>
#include <vector>

#include "render/renderer.h"
#include "render_support.h"

namespace {

using engine::Vec2;
using render_test::Rgb;

constexpr int kWindowW = 540;
constexpr int kWindowH = 960;
// Boxes smaller than this (design units) are left unprobed: their name fills them.
constexpr float kMinProbedSide = 40;

struct DumpNode {
  int depth = 0;
  std::string kind;
  std::string name;
  bool visible = true;
  int opacity = 255;
  float rotation = 0;
  engine::Rect box;
};

std::optional<std::string> field(const std::string& line, const std::string& key) {
  const auto at = line.find(" " + key + "=");
  if (at == std::string::npos) return std::nullopt;
  const auto start = at + key.size() + 2;
  return line.substr(start, line.find(' ', start) - start);
}

// `TIME node DEPTH KIND NAME tag=... box=X,Y,W,H`; NAME may be quoted text with blanks.
std::vector<DumpNode> parseDump(const std::string& out) {
  std::vector<DumpNode> nodes;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) {
    const auto at = line.find(" node ");
    if (at == std::string::npos) continue;
    std::istringstream words(line.substr(at + 6));
    DumpNode n;
    words >> n.depth >> n.kind;
    const auto nameStart = line.find(n.kind, at + 6) + n.kind.size() + 1;
    n.name = line.substr(nameStart, line.find(" tag=") - nameStart);
    n.visible = field(line, "visible") == "1";
    n.opacity = std::stoi(field(line, "opacity").value_or("0"));
    n.rotation = std::stof(field(line, "rot").value_or("0"));
    float x = 0, y = 0, w = 0, h = 0;
    std::sscanf(field(line, "box").value_or("").c_str(), "%f,%f,%f,%f", &x, &y, &w, &h);
    n.box = engine::Rect{x, y, w, h};
    nodes.push_back(n);
  }
  return nodes;
}

struct Probe {
  std::string file;
  Vec2 at;
};

// Points where a placeholder box of the screen's layer must show: a direct child of the layer
// (depth 2, so nothing but the visible scene and layer stands above it in the tree), opaque,
// unturned, whose image file is absent, and with no node drawn after it over the point.
std::vector<Probe> probesFrom(const std::vector<DumpNode>& nodes, const std::filesystem::path& assets) {
  std::vector<Probe> probes;
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    const DumpNode& n = nodes[i];
    if (n.depth != 2 || (n.kind != "Sprite" && n.kind != "Button") || !n.visible || n.opacity != 255 ||
        n.rotation != 0 || n.box.size.width < kMinProbedSide || n.box.size.height < kMinProbedSide) {
      continue;
    }
    std::error_code ec;
    if (std::filesystem::exists(assets / n.name, ec)) continue;
    // Low in the box and off its middle: clear of the name and of the outline.
    const Vec2 at{n.box.minX() + 0.25f * n.box.size.width, n.box.minY() + 0.2f * n.box.size.height};
    if (at.x < 0 || at.y < 0 || at.x > render_test::kDesignWidth || at.y > render_test::kDesignHeight) continue;
    bool covered = false;
    for (std::size_t j = i + 1; j < nodes.size() && !covered; ++j) {
      const DumpNode& m = nodes[j];
      const bool container = m.kind == "Scene" || m.kind == "Layer" || m.kind == "Node";
      covered = !container && m.box.containsPoint(at);
    }
    if (!covered) probes.push_back(Probe{n.name, at});
  }
  return probes;
}

struct Screen {
  const char* name;
  double after;
  std::vector<std::string> hostAnswers;  // METHOD=TEXT
  const char* sceneClass;
};

void PrintTo(const Screen& s, std::ostream* os) { *os << s.name; }

// Every opaque, unturned, uncovered placeholder box that the simulator's dump lists shows its
// tint in the picture, which has the window's size.
void expectPictureShowsTheDump(const std::filesystem::path& png, const std::string& simOut,
                               const std::filesystem::path& assets) {
  const auto pic = render_test::Picture::load(png);
  ASSERT_TRUE(pic.has_value()) << simOut;
  ASSERT_EQ(pic->width(), kWindowW);
  ASSERT_EQ(pic->height(), kWindowH);
  const std::vector<Probe> probes = probesFrom(parseDump(simOut), assets);
  ASSERT_FALSE(probes.empty()) << "nothing to probe in the dump:\n" << simOut;
  for (const Probe& p : probes) {
    const Rgb want = render_test::rgb(render::placeholderTint(p.file));
    const Rgb got = pic->atDesign(p.at);
    EXPECT_TRUE(render_test::near(got, want)) << p.file << " at (" << p.at.x << ", " << p.at.y << "): got "
                                              << render_test::str(got) << ", want " << render_test::str(want);
  }
}

class GameWindow : public ::testing::TestWithParam<Screen> {};

TEST_P(GameWindow, ShowsWhatTheSimulatorHolds) {
  const Screen& screen = GetParam();
  const std::filesystem::path xvfb = render_test::xvfbRun();
  if (xvfb.empty()) return;
  engine::TempFolder dir;
  const std::filesystem::path assets = std::filesystem::path(TOYSHOP_SOURCE_DIR) / "Resources";
  const std::string window = std::to_string(kWindowW) + "x" + std::to_string(kWindowH);

  std::string script;
  std::string answers;
  for (const std::string& a : screen.hostAnswers) {
    const auto eq = a.find('=');
    script += "host-answer " + a.substr(0, eq) + " " + a.substr(eq + 1) + "\n";
    answers += " --host-answer '" + a + "'";
  }
  script += "wait " + std::to_string(screen.after) + "\ndump\n";
  render_test::writeText(dir / "look.sim", script);
  ASSERT_EQ(render_test::runLogged(std::string("'") + TOYSHOP_SIM + "' --window " + window + " '" +
                                       (dir / "look.sim").string() + "'",
                                   dir / "sim.out"),
            0)
      << render_test::readFile(dir / "sim.out");
  const std::string simOut = render_test::readFile(dir / "sim.out");
  ASSERT_NE(simOut.find(std::string(" scene ") + screen.sceneClass), std::string::npos) << simOut;

  const std::string play = std::string("'") + TOYSHOP_PLAY + "' --window " + window + " --scale 1 --store '" +
                           (dir / "store.txt").string() + "'" + answers + " --screenshot '" +
                           (dir / "shot.png").string() + "' --after " + std::to_string(screen.after);
  ASSERT_EQ(render_test::runLogged(render_test::underXvfb(xvfb, play), dir / "play.log"), 0)
      << render_test::readFile(dir / "play.log");
  expectPictureShowsTheDump(dir / "shot.png", simOut, assets);
}

// The simulator's `shot` draws the same frame through the software path, no window needed.
TEST_P(GameWindow, SimulatorShotShowsWhatItsDumpHolds) {
  const Screen& screen = GetParam();
  engine::TempFolder dir;
  const std::filesystem::path assets = std::filesystem::path(TOYSHOP_SOURCE_DIR) / "Resources";
  std::string script;
  for (const std::string& a : screen.hostAnswers) {
    const auto eq = a.find('=');
    script += "host-answer " + a.substr(0, eq) + " " + a.substr(eq + 1) + "\n";
  }
  script += "wait " + std::to_string(screen.after) + "\ndump\nshot " + (dir / "shot.png").string() + "\n";
  render_test::writeText(dir / "look.sim", script);
  const std::string window = std::to_string(kWindowW) + "x" + std::to_string(kWindowH);
  ASSERT_EQ(render_test::runLogged(std::string("'") + TOYSHOP_SIM + "' --window " + window + " '" +
                                       (dir / "look.sim").string() + "'",
                                   dir / "sim.out"),
            0)
      << render_test::readFile(dir / "sim.out");
  const std::string simOut = render_test::readFile(dir / "sim.out");
  expectPictureShowsTheDump(dir / "shot.png", simOut, assets);
}

const std::vector<Screen> kScreens{
    {"LoadingScreen", 1.0, {}, "loading_screen"},
    // The title follows the loading screen once the ad service reports its interstitial.
    {"TitleScreen", 9.0, {"isLoadinterstitialAd=YES"}, "Main_Screen2"},
};

INSTANTIATE_TEST_SUITE_P(Screens, GameWindow, ::testing::ValuesIn(kScreens),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
