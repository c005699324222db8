#include "runner.h"

#include <SDL.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <ostream>
#include <streambuf>
#include <map>
#include <memory>
#include <optional>
#include <system_error>

#include "desktop_audio.h"
#include "engine/engine.h"
#include "engine/output_file.h"
#include "engine/temp_folder.h"
#include "headless/headless.h"
#include "missing_art.h"
#include "recorder.h"
#include "replay.h"
#include "render/renderer.h"
#include "render/sdl_handles.h"

namespace play {

namespace {

// Windows up to about twice 540 x 960 are rasterised in the main thread (see makeWindow).
constexpr double kMainThreadPixels = 1.1e6;

constexpr double kFramesPerSecond = 60.0;
// Behind by more than this (a message box was up, the machine was busy) the loop starts its
// pacing afresh instead of running a burst of frames to catch up.
constexpr double kMaxLagSeconds = 0.25;
// Room left for the window's frame and the desktop's panels when the window fits the screen.
constexpr int kScreenMargin = 64;
constexpr int kMouseTouch = 0;  // the simulator's one finger has this id too
constexpr int kFirstFingerTouch = 1;

// The native message box: the trace line as the simulator writes it, then a real box (left
// out while a screenshot is taken, since a box would wait for a click that never comes).
class DesktopMessageBox : public engine::MessageBoxService {
 public:
  DesktopMessageBox(engine::TraceSink trace, bool show) : recorder_(std::move(trace)), show_(show) {}
  void setWindow(SDL_Window* w) { window_ = w; }
  void show(const std::string& message, const std::string& title) override {
    recorder_.show(message, title);
    if (!show_) {
      std::fprintf(stderr, "toyshop: message box \"%s\": %s\n", title.c_str(), message.c_str());
      return;
    }
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), message.c_str(), window_);
  }

 private:
  headless::RecordingMessageBox recorder_;
  bool show_;
  SDL_Window* window_ = nullptr;
};


// SDL's video, events and timers for the runner's lifetime.
class SdlVideo {
 public:
  SdlVideo() : ok_(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) == 0) {}
  ~SdlVideo() { SDL_Quit(); }
  SdlVideo(const SdlVideo&) = delete;
  SdlVideo& operator=(const SdlVideo&) = delete;
  bool ok() const { return ok_; }

 private:
  bool ok_;
};

// Without a display SDL can still start its off-screen or dummy video driver, and the game
// would then play on unseen until killed; only a screenshot has a use for them.
bool showsNothing(const char* videoDriver) {
  return videoDriver != nullptr && (std::strcmp(videoDriver, "offscreen") == 0 || std::strcmp(videoDriver, "dummy") == 0);
}

// SDL tries a Wayland compositor after X. Where none can be reached (no socket named, no runtime
// folder to look for one in) libwayland still says on standard error that XDG_RUNTIME_DIR is
// not set, ahead of the runner's own "no display" line: SDL is then asked for its other video
// drivers alone, in its own order. Where the user chose a driver, or named a Wayland display,
// SDL goes its own way and a failure says what it says.
void leaveOutUnreachableWayland() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (std::getenv("SDL_VIDEODRIVER") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr ||
      std::getenv("WAYLAND_SOCKET") != nullptr || (runtime != nullptr && runtime[0] == '/')) {
    return;
  }
  std::string others;
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
    const char* name = SDL_GetVideoDriver(i);
    if (std::strcmp(name, "wayland") == 0) continue;
    others += (others.empty() ? "" : ",") + std::string(name);
  }
  SDL_SetHint(SDL_HINT_VIDEODRIVER, others.c_str());
}

int noDisplay(const std::string& why) {
  std::fprintf(stderr,
               "toyshop: no display: %s\n"
               "  (without a screen, run it under xvfb-run, or use toyshop-sim for a headless run)\n",
               why.c_str());
  return 1;
}

double fitScale(const Options& o) {
  if (o.scale) return *o.scale;
  // A picture is not shown on a screen: it has the device's size wherever it is taken, with a
  // display or without one (whose stand-in screen would otherwise set it).
  if (!o.screenshot.empty()) return 1.0;
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return 1.0;
  const double fit = std::min(static_cast<double>(usable.w - kScreenMargin) / o.width,
                              static_cast<double>(usable.h - kScreenMargin) / o.height);
  // Never larger than the device: a phone's picture blown up only looks worse.
  return std::clamp(fit, 0.05, 1.0);
}

// Every key release reaches the game; Escape and Backspace stand for the phone's back key.
engine::KeyCode keyCode(SDL_Keycode key) {
  switch (key) {
    case SDLK_ESCAPE:
    case SDLK_BACKSPACE:
    case SDLK_AC_BACK:
      return engine::KeyCode::Back;
    case SDLK_MENU:
    case SDLK_APPLICATION:
      return engine::KeyCode::Menu;
    default:
      return engine::KeyCode::Other;
  }
}

// The recorder's stream, written through to the recording's file as each line comes, every
// write checked: a failure shows as a bad stream and in the file's problem().
class OutputFileBuffer : public std::streambuf {
 public:
  explicit OutputFileBuffer(engine::OutputFile& file) : file_(file) {}

 protected:
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    const char ch = traits_type::to_char_type(c);
    return file_.write(std::string_view(&ch, 1)) ? c : traits_type::eof();
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    return file_.write(std::string_view(s, static_cast<std::size_t>(n))) ? n : 0;
  }
  int sync() override { return file_.ok() ? 0 : -1; }

 private:
  engine::OutputFile& file_;
};

class Runner {
 public:
  Runner(const Options& options, const Game& game, const Hooks& hooks)
      : options_(options), game_(game), hooks_(hooks) {}
  int run();

 private:
  void traceLine(const std::string& line) const {
    std::fprintf(stderr, "%.3f %s\n", static_cast<double>(framesRun_) / kFramesPerSecond, line.c_str());
  }
  bool makeEngine();
  bool makeWindow();
  void handle(const SDL_Event& e);
  engine::Vec2 windowToDevice(float x, float y) const;
  void touch(ScriptRecorder::Phase phase, int id, engine::Vec2 devicePixels);
  void enterBackground();
  void enterForeground();
  void drawRunningScene();
  bool loadReplay();
  void deliverReplay();

  const Options& options_;
  const Game& game_;
  const Hooks& hooks_;
  std::filesystem::path assets_;
  std::uint64_t framesRun_ = 0;
  bool quit_ = false;
  bool background_ = false;
  bool mouseDown_ = false;
  std::map<SDL_FingerID, int> fingers_;
  int nextFinger_ = kFirstFingerTouch;

  // A replay or a screenshot is not the player's game: it plays on a store of its own, in a
  // folder made for it and removed with everything in it at exit. Outlives the engine, which
  // writes the store until it goes.
  std::optional<engine::TempFolder> throwawayStore_;
  Replay replay_;
  std::size_t nextReplayStep_ = 0;
  headless::InProcessHost* host_ = nullptr;
  // Opened before the play, so that a name that cannot be written is known at once; each is
  // put in place whole at the end (engine::OutputFile).
  std::optional<engine::OutputFile> screenshotFile_;
  std::optional<engine::OutputFile> recordFile_;
  std::optional<OutputFileBuffer> recordBuffer_;
  std::optional<std::ostream> recordStream_;
  std::unique_ptr<ScriptRecorder> recorder_;
  DesktopMessageBox* messageBox_ = nullptr;
  std::unique_ptr<engine::Engine> engine_;
  render::WindowPtr window_;
  render::RendererPtr renderer_;
  std::unique_ptr<render::SceneRenderer> scene_;
};

bool Runner::makeEngine() {
  assets_ = options_.assets.empty() ? defaultAssetRoot() : options_.assets;
  std::filesystem::path store = options_.store;
  const bool notThePlayersGame = !options_.replay.empty() || !options_.screenshot.empty();
  if (store.empty() && notThePlayersGame) {
    store = throwawayStore_.emplace("toyshop-store-") / "store.txt";
    if (store.empty()) {
      std::fprintf(stderr, "toyshop: cannot make a folder for a fresh store: %s\n", std::strerror(errno));
      return false;
    }
    std::fprintf(stderr,
                 "toyshop: this %s plays on a fresh store of its own (%s), removed at exit; "
                 "--store FILE plays on that one instead\n",
                 options_.replay.empty() ? "screenshot" : "replay", store.string().c_str());
  }
  if (store.empty()) store = defaultStorePath([](const char* name) { return std::getenv(name); });
  // A name ending in '/' names a folder: the store refuses it, and nothing is made for it here.
  if (!store.empty() && store.has_filename() && store.has_parent_path()) {
    std::error_code ec;
    std::filesystem::create_directories(store.parent_path(), ec);
    if (ec) {
      std::fprintf(stderr, "toyshop: cannot make the store's folder %s: %s\n", store.parent_path().string().c_str(),
                   ec.message().c_str());
      return false;
    }
  }
  if (store.empty()) std::fprintf(stderr, "toyshop: no HOME or XDG_DATA_HOME; the store lives in memory only\n");

  engine::EngineConfig config;
  config.framePixels = engine::Size(static_cast<float>(options_.width), static_cast<float>(options_.height));
  config.assetRoot = assets_;
  config.storeFile = store;
  config.seed = options_.seed;
  engine::TraceSink trace;
  if (options_.trace) trace = [this](const std::string& line) { traceLine(line); };
  // The simulator's backends write the trace and keep the host's answers; sound and the message
  // box are the desktop's own.
  const headless::Recorders recorders = headless::makeConfig(trace, config);
  for (const auto& [method, text] : startingHostAnswers(options_)) recorders.host->setAnswer(method, text);
  host_ = recorders.host;
  config.audio = std::make_unique<TeeAudio>(std::move(config.audio), std::make_unique<MixerAudio>(assets_));
  auto box = std::make_unique<DesktopMessageBox>(trace, options_.screenshot.empty());
  messageBox_ = box.get();
  config.messageBox = std::move(box);
  engine_ = std::make_unique<engine::Engine>(std::move(config));
  if (engine_->store().inUseElsewhere()) {
    // Two windows on one store would each show a balance the other is changing.
    std::fprintf(stderr, "toyshop: not starting, as the store %s is in use\n", store.string().c_str());
    return false;
  }
  return true;
}

bool Runner::makeWindow() {
  const double scale = fitScale(options_);
  const double width = std::max(1.0, options_.width * scale);
  const double height = std::max(1.0, options_.height * scale);
  if (const std::string problem = render::sizeProblem(width, height); !problem.empty()) {
    std::fprintf(stderr, "toyshop: cannot open a window: %s\n", problem.c_str());
    return false;
  }
  const int w = static_cast<int>(std::lround(width));
  const int h = static_cast<int>(std::lround(height));
  // Without a GPU the window is drawn by Mesa's software rasteriser, which by default wakes a
  // thread per core for every frame. At a phone's size the hand-over between threads costs more
  // than the drawing it shares out: drawn in the main thread alone, every scene measured costs
  // the least and keeps 60 frames a second (tools/measure-window); a larger window gets one
  // thread beside the main one. The pixels do not depend on the number, other drivers ignore
  // it, and a value the user set is kept. Read when the renderer below brings up GL.
  setenv("LP_NUM_THREADS", static_cast<double>(w) * h <= kMainThreadPixels ? "0" : "1", 0);
  window_.reset(SDL_CreateWindow("Toyshop", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                 SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
  if (!window_) {
    std::fprintf(stderr, "toyshop: cannot open a window: %s\n", SDL_GetError());
    return false;
  }
  // The art is drawn smaller than it was made (1080 pixels wide shown in a few hundred): smooth it.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  // A window nobody sees (a screenshot without a display) is drawn in software: SDL's off-screen
  // driver brings up EGL for an accelerated renderer and crashes tearing it down.
  if (!showsNothing(SDL_GetCurrentVideoDriver())) {
    renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_ACCELERATED));
  }
  if (!renderer_) renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
  if (!renderer_) {
    std::fprintf(stderr, "toyshop: cannot draw into the window: %s\n", SDL_GetError());
    return false;
  }
  scene_ = std::make_unique<render::SceneRenderer>(renderer_.get(), assets_);
  messageBox_->setWindow(window_.get());
  return true;
}

engine::Vec2 Runner::windowToDevice(float x, float y) const {
  int w = 1;
  int h = 1;
  SDL_GetWindowSize(window_.get(), &w, &h);
  return engine::Vec2{x * static_cast<float>(options_.width) / static_cast<float>(std::max(w, 1)),
                      y * static_cast<float>(options_.height) / static_cast<float>(std::max(h, 1))};
}

void Runner::touch(ScriptRecorder::Phase phase, int id, engine::Vec2 px) {
  engine::EventDispatcher& events = engine_->events();
  if (recorder_) recorder_->touch(phase, engine_->view().viewToScene(px), framesRun_);
  switch (phase) {
    case ScriptRecorder::Phase::Down: events.touchBegan(id, px); break;
    case ScriptRecorder::Phase::Move: events.touchMoved(id, px); break;
    case ScriptRecorder::Phase::Up: events.touchEnded(id, px); break;
  }
}

void Runner::enterBackground() {
  if (background_) return;
  background_ = true;
  if (recorder_) recorder_->background(framesRun_);
  if (engine::Application* app = engine::Application::getInstance()) app->applicationDidEnterBackground();
}

void Runner::enterForeground() {
  if (!background_) return;
  background_ = false;
  if (recorder_) recorder_->foreground(framesRun_);
  if (engine::Application* app = engine::Application::getInstance()) app->applicationWillEnterForeground();
}

void Runner::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      quit_ = true;
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) quit_ = true;
      if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) enterBackground();
      if (e.window.event == SDL_WINDOWEVENT_RESTORED) enterForeground();
      break;
    // Fingers on a touch screen arrive twice, as fingers and as a mouse; the mouse copy is
    // left out so that each touch counts once.
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT && !mouseDown_) {
        mouseDown_ = true;
        touch(ScriptRecorder::Phase::Down, kMouseTouch,
              windowToDevice(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
      }
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID && mouseDown_) {
        touch(ScriptRecorder::Phase::Move, kMouseTouch,
              windowToDevice(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
      }
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT && mouseDown_) {
        mouseDown_ = false;
        touch(ScriptRecorder::Phase::Up, kMouseTouch,
              windowToDevice(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
      }
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Finger positions are fractions of the window.
      const engine::Vec2 px{e.tfinger.x * static_cast<float>(options_.width),
                            e.tfinger.y * static_cast<float>(options_.height)};
      auto it = fingers_.find(e.tfinger.fingerId);
      if (e.type == SDL_FINGERDOWN) {
        if (it != fingers_.end()) break;
        it = fingers_.emplace(e.tfinger.fingerId, nextFinger_++).first;
        touch(ScriptRecorder::Phase::Down, it->second, px);
      } else if (it != fingers_.end()) {
        const bool up = e.type == SDL_FINGERUP;
        touch(up ? ScriptRecorder::Phase::Up : ScriptRecorder::Phase::Move, it->second, px);
        if (up) fingers_.erase(it);
      }
      break;
    }
    case SDL_KEYUP:
      if (recorder_) recorder_->key(keyCode(e.key.keysym.sym), framesRun_);
      engine_->events().keyReleased(keyCode(e.key.keysym.sym));
      break;
    default:
      break;
  }
}

bool Runner::loadReplay() {
  if (options_.replay.empty()) return true;
  std::ifstream in(options_.replay);
  // The options found it readable, but it can be removed or locked before the window gets here.
  if (!in) {
    std::fprintf(stderr, "toyshop: cannot read the script %s\n", options_.replay.string().c_str());
    return false;
  }
  replay_ = readReplay(in);
  for (const std::string& p : replay_.problems) {
    std::fprintf(stderr, "toyshop: %s: %s (skipped)\n", options_.replay.string().c_str(), p.c_str());
  }
  return true;
}

// The script's input due before the next frame, as the simulator delivers it.
void Runner::deliverReplay() {
  while (nextReplayStep_ < replay_.steps.size() && replay_.steps[nextReplayStep_].frame <= framesRun_) {
    const ReplayStep& s = replay_.steps[nextReplayStep_++];
    const engine::Vec2 px = engine_->view().sceneToView(s.at);
    switch (s.kind) {
      case ReplayStep::Kind::Down: touch(ScriptRecorder::Phase::Down, kMouseTouch, px); break;
      case ReplayStep::Kind::Move: touch(ScriptRecorder::Phase::Move, kMouseTouch, px); break;
      case ReplayStep::Kind::Up: touch(ScriptRecorder::Phase::Up, kMouseTouch, px); break;
      case ReplayStep::Kind::Key:
        if (recorder_) recorder_->key(static_cast<engine::KeyCode>(s.key), framesRun_);
        engine_->events().keyReleased(static_cast<engine::KeyCode>(s.key));
        break;
      case ReplayStep::Kind::HostAnswer:
        if (host_) host_->setAnswer(s.method, s.text);
        break;
      case ReplayStep::Kind::HostMissing:
        if (host_) host_->setMissing(s.method);
        break;
      case ReplayStep::Kind::Notice:
        if (game_.notice) game_.notice(s.method);
        break;
      case ReplayStep::Kind::Background: enterBackground(); break;
      case ReplayStep::Kind::Foreground: enterForeground(); break;
    }
  }
}

void Runner::drawRunningScene() {
  if (engine::Scene* scene = engine_->director().getRunningScene()) {
    scene_->draw(*scene, engine_->view().getDesignResolutionSize());
  } else {
    SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 255);
    SDL_RenderClear(renderer_.get());
  }
}

// The software rasteriser takes a few megabytes for every frame and gives them back at its end.
// By default glibc maps large blocks afresh and hands freed memory at the top of the heap back
// to the kernel, so every frame would fault the same pages in again and have the kernel clear
// them: blocks up to 32 MB come from the heap instead, and up to 64 MB of it freed is kept.
void keepFreedMemory() {
#if defined(__GLIBC__)
  mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
  mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
#endif
}

int Runner::run() {
  const bool screenshot = !options_.screenshot.empty();
  // The files the run writes, checked before anything plays: a screenshot that cannot be saved
  // is not worth its seconds.
  if (screenshot) {
    screenshotFile_.emplace(options_.screenshot);
    if (!screenshotFile_->ok()) {
      std::fprintf(stderr, "toyshop: %s\n", screenshotFile_->problem().c_str());
      return 1;
    }
  }
  if (!options_.record.empty()) {
    recordFile_.emplace(options_.record);
    if (!recordFile_->ok()) {
      std::fprintf(stderr, "toyshop: %s\n", recordFile_->problem().c_str());
      return 1;
    }
    recordBuffer_.emplace(*recordFile_);
    recordStream_.emplace(&*recordBuffer_);
    recorder_ = std::make_unique<ScriptRecorder>(*recordStream_);
  }
  // A screenshot is often taken where there is no sound card; the dummy driver keeps the
  // mixer's state running without one. A driver the user chose is kept.
  if (screenshot) setenv("SDL_AUDIODRIVER", "dummy", 0);
  keepFreedMemory();
  leaveOutUnreachableWayland();
  SdlVideo video;
  if (!video.ok()) return noDisplay(SDL_GetError());
  if (!screenshot && showsNothing(SDL_GetCurrentVideoDriver())) {
    return noDisplay(std::string("only SDL's '") + SDL_GetCurrentVideoDriver() + "' video driver, which shows nothing");
  }
  render::SdlLibraries libraries;
  if (!libraries.ok()) return 1;

  if (recorder_) {
    recorder_->comment("recorded by toyshop; replay with: toyshop-sim --window " + std::to_string(options_.width) +
                       "x" + std::to_string(options_.height) + " --seed " + std::to_string(options_.seed) +
                       " [--store COPY-OF-THE-STORE-AS-IT-WAS] " + options_.record.filename().string());
    for (const auto& [method, text] : startingHostAnswers(options_)) recorder_->hostAnswer(method, text);
  }

  if (!loadReplay()) return 1;
  if (!makeEngine()) return 1;
  std::fputs(missingArtMessage(countArt(wholeGameArtList(), assets_), assets_).c_str(), stderr);
  if (game_.init) game_.init();
  if (!makeWindow()) {
    if (game_.shutdown) game_.shutdown();
    return 1;
  }
  engine::Director& director = engine_->director();
  bool drew = false;
  director.setDrawHook([this, &drew](engine::Scene& scene) {
    scene_->draw(scene, engine_->view().getDesignResolutionSize());
    drew = true;
  });
  if (game_.launch) game_.launch();
  director.applyPendingScene();

  const auto shotFrames = static_cast<std::uint64_t>(std::llround(options_.after * kFramesPerSecond));
  const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
  double nextFrame = static_cast<double>(SDL_GetPerformanceCounter()) / ticksPerSecond;
  int status = 0;
  while (!quit_) {
    if (hooks_.beforeInput) hooks_.beforeInput(framesRun_);
    deliverReplay();
    for (SDL_Event e; SDL_PollEvent(&e);) handle(e);
    if (quit_) break;

    if (!screenshot || framesRun_ < shotFrames) {
      // The clock counts the frame before it runs, as the simulator's does.
      ++framesRun_;
      drew = false;
      director.mainLoop();
    }
    // A stopped or sceneless frame draws nothing itself; the window keeps showing the scene.
    if (!drew && !background_) drawRunningScene();

    if (screenshot && framesRun_ >= shotFrames) {
      const std::optional<std::string> png = render::rendererPng(renderer_.get());
      if (png && screenshotFile_->write(*png)) screenshotFile_->commit();
      if (!png) {
        status = 1;
      } else if (!screenshotFile_->ok()) {
        std::fprintf(stderr, "toyshop: %s\n", screenshotFile_->problem().c_str());
        status = 1;
      }
      break;
    }
    SDL_RenderPresent(renderer_.get());
    if (screenshot) continue;  // game time, as fast as the frames can run

    float interval = director.getAnimationInterval();
    if (!(interval > 0)) interval = static_cast<float>(1.0 / kFramesPerSecond);
    nextFrame += interval;
    const double now = static_cast<double>(SDL_GetPerformanceCounter()) / ticksPerSecond;
    if (now < nextFrame) {
      SDL_Delay(static_cast<Uint32>((nextFrame - now) * 1000.0));
    } else if (now - nextFrame > kMaxLagSeconds) {
      nextFrame = now;
    }
  }
  if (recorder_) {
    recorder_->finish(framesRun_);
    if (!recordFile_->commit()) {
      std::fprintf(stderr, "toyshop: the recording is not saved: %s\n", recordFile_->problem().c_str());
      status = 1;
    }
  }

  director.setDrawHook({});
  if (game_.shutdown) game_.shutdown();
  engine_.reset();  // before the renderer: the release pool may still hold textured nodes
  scene_.reset();
  return status;
}

}  // namespace

int runDesktop(const Options& options, const Game& game, const Hooks& hooks) {
  Runner runner(options, game, hooks);
  return runner.run();
}

}  // namespace play
