// What the renderer refuses before it allocates anything, and what it draws with when a font
// will not open: pictures, windows and images larger than it can hold, and damaged fonts.
#include <fstream>
#include <string>
#include <vector>

#include "engine/label.h"
#include "engine/sprite.h"
#include "render/renderer.h"
#include "render_support.h"

namespace {

using render_test::shellQuoted;

// A real PNG whose header is then made to claim `w` x `h` pixels: only a check of the header
// can refuse it before the pixels are decoded.
void writeClaimingPng(const std::filesystem::path& file, std::uint32_t w, std::uint32_t h) {
  ASSERT_TRUE(render_test::writeTwoColourPng(file, 4, 4, {1, 2, 3}, {4, 5, 6}));
  std::fstream png(file, std::ios::in | std::ios::out | std::ios::binary);
  png.seekp(16);  // IHDR's width and height, big-endian
  for (const std::uint32_t v : {w, h}) {
    for (int shift = 24; shift >= 0; shift -= 8) png.put(static_cast<char>((v >> shift) & 0xff));
  }
}

TEST(RenderLimits, APictureLargerThanTheRendererCanHoldIsRefusedBeforeItIsMade) {
  engine::TempFolder assets;
  auto engine = render_test::makeEngine(assets.path());
  engine::RefPtr<engine::Scene> scene(engine::Scene::create());
  const struct {
    engine::Size pixels;
    bool made;
  } cases[] = {
      {{23180, 23180}, false}, {{16385, 10}, false}, {{10, 1e30f}, false}, {{0, 100}, false},
      {{-5, 100}, false},      {{16384, 1}, true},   {{1, 16384}, true},
  };
  for (const auto& c : cases) {
    const std::string size = std::to_string(c.pixels.width) + " x " + std::to_string(c.pixels.height);
    const std::filesystem::path out = assets / "shot.png";
    std::filesystem::remove(out);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(render::renderSceneToPng(*scene, {768, 1024}, c.pixels, assets.path(), out), c.made) << size;
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::filesystem::exists(out), c.made) << size;
    EXPECT_EQ(err.find("render: no picture: ") != std::string::npos, !c.made) << size << ": " << err;
  }
}

TEST(RenderLimits, AnImageLargerThanTheRendererCanHoldIsDrawnAsItsBox) {
  engine::TempFolder assets;
  writeClaimingPng(assets / "huge.png", 20000, 20000);
  auto engine = render_test::makeEngine(assets.path());
  engine::RefPtr<engine::Scene> scene(engine::Scene::create());
  scene->addChild(engine::Sprite::create("huge.png"));
  ::testing::internal::CaptureStderr();
  EXPECT_TRUE(render::renderSceneToPng(*scene, {768, 1024}, {100, 100}, assets.path(), assets / "shot.png"));
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("not loading image " + (assets / "huge.png").string() +
                     ": 20000 x 20000 pixels is more than the renderer can hold"),
            std::string::npos)
      << err;
}

// The simulator's `shot` on a huge window gives an error line and goes on; the window does not
// open at such a size. Neither allocates the buffer first.
TEST(RenderLimits, TheShotAndTheWindowSayWhyTheyCannot) {
  engine::TempFolder dir;
  render_test::writeText(dir / "in.sim", "shot " + (dir / "shot.png").string() + "\nsync\n");
  const std::string sim = shellQuoted(TOYSHOP_SIM) + " --window 23180x23180 < " + shellQuoted(dir / "in.sim");
  EXPECT_EQ(render_test::runLogged(sim, dir / "sim.log"), 1);
  const std::string simLog = render_test::readFile(dir / "sim.log");
  EXPECT_NE(simLog.find("error 1 cannot write the picture"), std::string::npos) << simLog;
  EXPECT_NE(simLog.find("23180 x 23180 pixels is more than the renderer can hold"), std::string::npos) << simLog;
  EXPECT_NE(simLog.find("ok 0"), std::string::npos) << simLog;

  const std::string window = "SDL_VIDEODRIVER=dummy " + shellQuoted(TOYSHOP_PLAY) +
                             " --window 23180x23180 --scale 1 --store " + shellQuoted(dir / "store.txt") +
                             " --screenshot " + shellQuoted(dir / "shot.png") + " --after 0";
  EXPECT_EQ(render_test::runLogged(window, dir / "window.log"), 1);
  const std::string windowLog = render_test::readFile(dir / "window.log");
  EXPECT_NE(windowLog.find("toyshop: cannot open a window: 23180 x 23180 pixels is more than the renderer can hold"),
            std::string::npos)
      << windowLog;
  EXPECT_FALSE(std::filesystem::exists(dir / "shot.png"));
}

// A font file that is there but will not open falls back to DejaVu Sans, as a missing one does:
// the coin balance in "fonts/Impacted.ttf" still shows.
TEST(Fonts, ADamagedFontFallsBackLikeAMissingOne) {
  const std::filesystem::path dejaVu = render::fallbackFont();
  ASSERT_FALSE(dejaVu.empty()) << "DejaVu Sans is missing (Debian: fonts-dejavu-core)";
  const std::string whole = render_test::readFile(dejaVu);
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"garbage", "not really a font, but a file"},
      {"empty", ""},
      {"cut short", whole.substr(0, 2000)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::TempFolder assets;
    std::filesystem::create_directories(assets / "fonts");
    std::ofstream(assets / "fonts/Impacted.ttf", std::ios::binary) << c.bytes;
    auto engine = render_test::makeEngine(assets.path());
    engine::RefPtr<engine::Scene> scene(engine::Scene::create());
    engine::Label* label = engine::Label::createWithTTF("120", "fonts/Impacted.ttf", 60);
    label->setColor(engine::Color3B{0, 255, 0});
    label->setPosition(384, 600);
    scene->addChild(label);
    ::testing::internal::CaptureStderr();
    ASSERT_TRUE(render::renderSceneToPng(*scene, {768, 1024}, {384, 512}, assets.path(), assets / "shot.png"));
    const std::string err = ::testing::internal::GetCapturedStderr();
    const auto picture = render_test::Picture::load(assets / "shot.png");
    ASSERT_TRUE(picture.has_value());
    const auto green = [](render_test::Rgb p) { return p.g > 180 && p.r < 60 && p.b < 60; };
    EXPECT_GT(picture->countInDesign(engine::Rect{284, 560, 200, 80}, green), 50) << err;
  }
}

}  // namespace
