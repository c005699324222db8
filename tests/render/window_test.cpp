// The desktop runner in a real window under Xvfb: a small scene of this test's own is played
// through SDL events as a player would cause them (a click, a drag, the back key, minimise and
// restore), and the screenshot and the recorded script are checked afterwards.
//
// The window needs a display, so the test runs itself again under xvfb-run; the copy that
// finds TOYSHOP_WINDOW_CHILD set is the one that opens the window.
#include <SDL.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/director.h"
#include "engine/engine.h"
#include "engine/label.h"
#include "engine/progress_bar.h"
#include "engine/sprite.h"
#include "render/renderer.h"
#include "render_support.h"
#include "runner.h"

namespace {

using engine::Vec2;
using render_test::Picture;
using render_test::Rgb;

constexpr const char* kChildVariable = "TOYSHOP_WINDOW_CHILD";
constexpr int kWindowW = 540;
constexpr int kWindowH = 960;
constexpr double kAfterSeconds = 0.5;  // 30 frames

// Where the box the player clicks stands, in design units and in window pixels.
constexpr Vec2 kBoxCentre{200, 850};
constexpr int kClickX = 140;  // 200 / 768 * 540
constexpr int kClickY = 163;  // (1024 - 850) / 1024 * 960

// The scene: a box that a click hides, a label, and a bar that the back key fills.
class TinyLayer : public engine::Layer {
 public:
  static TinyLayer* create() { return engine::makeAutoreleased<TinyLayer>(); }
  bool init() override {
    if (!Layer::init()) return false;
    box_ = engine::Sprite::create("probe_box.png");
    box_->setPosition(kBoxCentre);
    addChild(box_);
    engine::Label* label = engine::Label::createWithTTF("HELLO", "fonts/missing.ttf", 60);
    label->setColor(engine::Color3B{0, 255, 0});
    label->setPosition(384, 600);
    addChild(label);
    bar_ = engine::ProgressBar::create(engine::Sprite::create("bar.png"));
    bar_->setMidpoint(Vec2{0, 0.5f});
    bar_->setBarChangeRate(Vec2{1, 0});
    bar_->setPercentage(50);
    bar_->setPosition(384, 200);
    addChild(bar_);

    engine::EventDispatcher& events = engine::Director::getInstance()->eventDispatcher();
    engine::TouchListener touch;
    touch.onBegan = [this](engine::Touch& t) {
      if (box_->getBoundingBox().containsPoint(convertToNodeSpace(t.getLocation()))) box_->setVisible(false);
      return true;
    };
    touch.onEnded = [this](engine::Touch&) { ++ended_; };
    events.addTouchListener(this, touch);
    engine::KeyListener key;
    key.onReleased = [this](engine::KeyCode code) {
      if (code == engine::KeyCode::Back) bar_->setPercentage(100);
    };
    events.addKeyListener(this, key);
    return true;
  }
  int ended_ = 0;

 private:
  engine::Sprite* box_ = nullptr;
  engine::ProgressBar* bar_ = nullptr;
};

class TinyApp : public engine::Application {
 public:
  bool applicationDidFinishLaunching() override {
    engine::Director* d = engine::Director::getInstance();
    d->getView()->setDesignResolutionSize(768, 1024, engine::FitPolicy::ExactFit);
    engine::Scene* scene = engine::Scene::create();
    layer = TinyLayer::create();
    scene->addChild(layer);
    d->runWithScene(scene);
    return true;
  }
  void applicationDidEnterBackground() override {
    ++backgrounds;
    engine::Director::getInstance()->stopAnimation();
  }
  void applicationWillEnterForeground() override {
    ++foregrounds;
    engine::Director::getInstance()->startAnimation();
  }
  TinyLayer* layer = nullptr;
  int backgrounds = 0;
  int foregrounds = 0;
};

void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }

SDL_Event mouseButton(Uint32 type, int x, int y) {
  SDL_Event e{};
  e.button.type = type;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event mouseMotion(int x, int y) {
  SDL_Event e{};
  e.motion.type = SDL_MOUSEMOTION;
  e.motion.state = SDL_BUTTON_LMASK;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

SDL_Event windowEvent(SDL_WindowEventID what) {
  SDL_Event e{};
  e.window.type = SDL_WINDOWEVENT;
  e.window.event = static_cast<Uint8>(what);
  return e;
}

SDL_Event keyUp(SDL_Keycode key) {
  SDL_Event e{};
  e.key.type = SDL_KEYUP;
  e.key.state = SDL_RELEASED;
  e.key.keysym.sym = key;
  return e;
}

// The window's side: plays the scene and checks what only this process can see.
void playInTheWindow(const std::filesystem::path& dir) {
  play::Options o;
  o.width = kWindowW;
  o.height = kWindowH;
  o.scale = 1.0;
  o.assets = dir / "assets";
  o.store = dir / "store.txt";
  o.trace = true;
  o.record = dir / "play.sim";
  o.screenshot = dir / "shot.png";
  o.after = kAfterSeconds;

  TinyApp* app = nullptr;
  play::Game game;
  game.init = [&] { app = new TinyApp; };
  game.launch = [&] { app->applicationDidFinishLaunching(); };
  game.shutdown = [&] { delete app; };
  engine::Ticks gameTimeNearTheEnd = -1;
  int endedTouches = -1;
  play::Hooks hooks;
  hooks.beforeInput = [&](std::uint64_t frames) {
    switch (frames) {
      case 2: push(mouseButton(SDL_MOUSEBUTTONDOWN, kClickX, kClickY)); break;
      case 3: push(mouseMotion(kClickX + 10, kClickY + 7)); break;
      case 4: push(mouseButton(SDL_MOUSEBUTTONUP, kClickX + 10, kClickY + 7)); break;
      case 5: push(keyUp(SDLK_ESCAPE)); break;
      case 6: push(windowEvent(SDL_WINDOWEVENT_MINIMIZED)); break;
      case 8: push(windowEvent(SDL_WINDOWEVENT_RESTORED)); break;
      case 29:
        gameTimeNearTheEnd = engine::Director::getInstance()->gameTime();
        endedTouches = app->layer->ended_;
        EXPECT_EQ(app->backgrounds, 1);
        EXPECT_EQ(app->foregrounds, 1);
        break;
      default: break;
    }
  };
  ASSERT_EQ(play::runDesktop(o, game, hooks), 0);
  // Frames 7 and 8 ran in the background and did no work.
  EXPECT_EQ(gameTimeNearTheEnd, 27 * engine::kTicksPerFrame);
  EXPECT_EQ(endedTouches, 1);
}

std::vector<std::vector<std::string>> scriptLines(const std::string& text) {
  std::vector<std::vector<std::string>> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string word; words >> word;) w.push_back(word);
    lines.push_back(w);
  }
  return lines;
}

TEST(DesktopWindow, PlaysRecordsAndScreenshotsASmallScene) {
  if (const char* dir = std::getenv(kChildVariable)) {
    playInTheWindow(dir);
    return;
  }
  const std::filesystem::path xvfb = render_test::xvfbRun();
  if (xvfb.empty()) return;

  engine::TempFolder dir;
  render_test::writeText(dir / "assets/placeholder-sizes.txt", "probe_box.png 200 100\nbar.png 400 40\n");
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  const std::string command =
      std::string(kChildVariable) + "='" + dir.path().string() + "' " +
      render_test::underXvfb(xvfb, "'" + self + "' --gtest_filter=DesktopWindow.PlaysRecordsAndScreenshotsASmallScene");
  const int status = render_test::runLogged(command, dir / "log");
  const std::string log = render_test::readFile(dir / "log");
  ASSERT_EQ(status, 0) << log;

  // The trace went to standard error with the simulator's clock.
  EXPECT_NE(log.find("0.000 scene TinyLayer"), std::string::npos) << log;

  const auto pic = Picture::load(dir / "shot.png");
  ASSERT_TRUE(pic.has_value());
  EXPECT_EQ(pic->width(), kWindowW);
  EXPECT_EQ(pic->height(), kWindowH);
  const Rgb barTint = render_test::rgb(render::placeholderTint("bar.png"));
  struct Probe {
    const char* what;
    Vec2 at;
    Rgb expected;
  };
  const std::vector<Probe> probes{
      {"the clicked box is hidden", {115, 815}, Rgb{0, 0, 0}},
      {"bar, first quarter", {224, 200}, barTint},
      {"bar, last quarter (filled by the back key)", {544, 200}, barTint},
  };
  for (const Probe& p : probes) {
    EXPECT_TRUE(render_test::near(pic->atDesign(p.at), p.expected))
        << p.what << ": got " << render_test::str(pic->atDesign(p.at)) << ", want " << render_test::str(p.expected);
  }
  const auto green = [](Rgb c) { return c.g > 180 && c.r < 60 && c.b < 60; };
  EXPECT_GT(pic->countInDesign(engine::Rect{234, 560, 300, 80}, green), 50);

  // The script: first what the stand-in host answered from the start (a phone with an
  // interstitial loaded), so that it replays alike; then frames between inputs, positions in
  // design units.
  auto lines = scriptLines(render_test::readFile(dir / "play.sim"));
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front(), (std::vector<std::string>{"host-answer", "isLoadinterstitialAd", "YES"}));
  lines.erase(lines.begin());
  const std::vector<std::string> words{"frames", "down", "frames", "move", "frames", "up", "frames", "key",
                                       "frames", "background", "frames", "foreground", "frames"};
  ASSERT_EQ(lines.size(), words.size()) << render_test::readFile(dir / "play.sim");
  for (std::size_t i = 0; i < words.size(); ++i) EXPECT_EQ(lines[i][0], words[i]) << "line " << i;
  const std::vector<std::string> gaps{"2", "1", "1", "1", "1", "2", "22"};
  for (std::size_t i = 0; i < gaps.size(); ++i) EXPECT_EQ(lines[2 * i][1], gaps[i]) << "gap " << i;
  EXPECT_EQ(lines[7], (std::vector<std::string>{"key", "back"}));
  ASSERT_EQ(lines[1].size(), 3u);
  EXPECT_NEAR(std::stod(lines[1][1]), kClickX * 768.0 / kWindowW, 1e-3);
  EXPECT_NEAR(std::stod(lines[1][2]), 1024.0 - kClickY * 1024.0 / kWindowH, 1e-3);
  EXPECT_NEAR(std::stod(lines[5][1]), (kClickX + 10) * 768.0 / kWindowW, 1e-3);
}

}  // namespace
