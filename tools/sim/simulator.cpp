#include "simulator.h"

#include "cli/cli.h"
#include "headless/asset_root.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <istream>
#include <ostream>
#include <sstream>
#include <string_view>
#include <thread>

#include "app/Game_App.h"
#include "bridge/Brightlane.h"
#include "common/globals.h"
#include "engine/draw_node.h"
#include "engine/input.h"
#include "engine/label.h"
#include "engine/node.h"
#include "engine/output_file.h"
#include "repair/frame/RepairScene.h"
#ifdef TOYSHOP_HAVE_RENDER
#include "render/renderer.h"
#endif

namespace sim {
namespace {

constexpr double kFramesPerSecond = 60.0;
// No command may ask for more than a day of frames: a typo such as `wait 6e9` would otherwise
// hang a test run instead of failing it.
constexpr double kMaxSeconds = 24.0 * 60 * 60;
constexpr std::uint64_t kMaxFrames = static_cast<std::uint64_t>(kMaxSeconds * kFramesPerSecond);
constexpr double kDefaultDragSeconds = 0.5;
// The simulator has one finger.
constexpr int kTouchId = 0;

std::vector<std::string> splitWords(const std::string& text) {
  std::vector<std::string> words;
  std::istringstream in(text);
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string joinInts(const int* values, std::size_t n) {
  std::string s;
  for (std::size_t i = 0; i < n; ++i) {
    if (i) s += ',';
    s += std::to_string(values[i]);
  }
  return s;
}

std::string pair(float a, float b) { return engine::formatFloat(a) + "," + engine::formatFloat(b); }

}  // namespace

std::filesystem::path defaultAssetRoot() { return headless::defaultAssetRoot(); }

namespace {

cli::Program commandLine(Options& o, bool& haveScript) {
  cli::Program p;
  p.summary =
      "usage: toyshop-sim [--window WxH] [--store FILE] [--assets DIR] [--seed N] [SCRIPT]\n"
      "  runs the game headless on a W x H pixel device, executes the commands of SCRIPT (or standard\n"
      "  input) one a line and prints what the game does; README.md lists the commands\n";
  p.options = {
      cli::size("--window", "WxH", o.window.width, o.window.height, "WIDTHxHEIGHT in pixels",
                "the device window's size in pixels (1080x1920)"),
      cli::text("--store", "FILE", o.store, "a file name",
                "the key-value store, read at start and written on every set (a fresh one in memory)"),
      cli::text("--assets", "DIR", o.assets, "a folder", "the asset root, a folder (the source tree's Resources/)"),
      cli::integer("--seed", "N", o.seed, "a number from 0 to 4294967295",
                   "the seed of the one random source, 0 to 4294967295 (1)"),
  };
  p.positional = [&o, &haveScript](const std::string& word) -> std::string {
    if (haveScript) return "only one script, got '" + o.script.string() + "' and '" + word + "'";
    o.script = word;
    haveScript = true;
    return {};
  };
  return p;
}

}  // namespace

std::string usage() {
  Options scratch;
  bool haveScript = false;
  return cli::usage(commandLine(scratch, haveScript));
}

std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error) {
  Options o;
  bool haveScript = false;
  error = cli::parse(commandLine(o, haveScript), args);
  if (!error.empty()) return std::nullopt;
  return o;
}

Simulator::Simulator(Options options, std::ostream& out, std::ostream& diag)
    : options_(std::move(options)), out_(out), diag_(diag) {
  // A new process as far as the game can tell: earlier runs in this process leave nothing.
  resetProcessState();
  brightlaneRewardListener = nullptr;

  engine::EngineConfig config;
  config.framePixels =
      engine::Size(static_cast<float>(options_.window.width), static_cast<float>(options_.window.height));
  config.assetRoot = options_.assets.empty() ? defaultAssetRoot() : options_.assets;
  config.storeFile = options_.store;
  config.seed = options_.seed;
  recorders_ = headless::makeConfig([this](const std::string& line) { emit(line); }, config);
  engine_ = std::make_unique<engine::Engine>(std::move(config));
  // Another process plays on this store: launching would show a child a balance that the other
  // run is about to change. The store has said why on standard error.
  storeInUse_ = engine_->store().inUseElsewhere();
  if (storeInUse_) {
    diag_ << "toyshop-sim: not starting, as the store " << options_.store.string() << " is in use\n";
    return;
  }

  // The host's launch: start-up hook, window attributes, launch finished.
  engine::engine_app_init();
  engine::Application* app = engine::Application::getInstance();
  if (!app) {
    diag_ << "toyshop-sim: the start-up hook made no application object\n";
    return;
  }
  app->initGLContextAttrs();
  app->applicationDidFinishLaunching();
  engine_->director().applyPendingScene();
}

Simulator::~Simulator() {
  // The application goes first: it may still reach engine services on its way out.
  g_gameApp.reset();
  engine_.reset();
  brightlaneRewardListener = nullptr;
}

void Simulator::emit(const std::string& line) {
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%.3f ", static_cast<double>(frame_) / kFramesPerSecond);
  out_ << stamp << line << '\n';
  out_.flush();
  checkOutput();
}

void Simulator::error(int lineNumber, const std::string& reason) {
  ++errors_;
  out_ << "error " << lineNumber << ' ' << reason << '\n';
  out_.flush();
  checkOutput();
}

void Simulator::checkOutput() {
  if (out_ || !outputOk_) return;
  // The stream keeps no reason of its own; the failed write has just left it in errno.
  const int err = errno;
  outputOk_ = false;
  diag_ << "toyshop-sim: cannot write the output" << (err != 0 ? ": " + engine::systemReason(err) : std::string())
        << '\n';
}

engine::Vec2 Simulator::toView(engine::Vec2 design) const { return engine_->view().sceneToView(design); }

void Simulator::runFrames(std::uint64_t n) {
  for (std::uint64_t i = 0; i < n; ++i) {
    // The clock counts the frame before it runs, so what the frame does carries its time.
    ++frame_;
    engine_->director().mainLoop();
  }
}

void Simulator::touchDown(engine::Vec2 design) { engine_->events().touchBegan(kTouchId, toView(design)); }
void Simulator::touchMove(engine::Vec2 design) { engine_->events().touchMoved(kTouchId, toView(design)); }
void Simulator::touchUp(engine::Vec2 design) { engine_->events().touchEnded(kTouchId, toView(design)); }

void Simulator::notice(void (*fn)()) {
  // The ad service calls from one of its own threads; the notice itself waits for the next
  // frame on the frame loop's thread.
  std::thread host(fn);
  host.join();
}

void Simulator::dump() {
  engine::Scene* scene = engine_->director().getRunningScene();
  if (!scene) return;
  for (const engine::DrawItem& item : engine::drawingOrder(*scene)) {
    const engine::Node& n = *item.node;
    const engine::Node* parent = n.getParent();
    const engine::Vec2 pos = n.getPosition();
    const engine::Vec2 world = parent ? parent->convertToWorldSpace(pos) : pos;
    const engine::Rect local = n.getBoundingBox();
    const engine::Rect box = parent ? parent->nodeToWorldTransform().applyToRect(local) : local;
    std::string line = "node " + std::to_string(item.depth) + " " + n.kind() + " " + n.describe();
    line += " tag=" + std::to_string(n.getTag());
    line += " pos=" + pair(pos.x, pos.y);
    line += " world=" + pair(world.x, world.y);
    line += " scale=" + pair(n.getScaleX(), n.getScaleY());
    line += " rot=" + engine::formatFloat(n.getRotation());
    // A turn in depth (about X or Y) only where a node has one, so that flat scenes dump as before.
    if (const engine::Vec3 r = n.getRotation3D(); r.x != 0.0f || r.y != 0.0f) {
      line += " rot3d=" + pair(r.x, r.y);
    }
    line += " z=" + std::to_string(n.getLocalZOrder()) + "," + engine::formatFloat(n.getGlobalZOrder());
    line += std::string(" visible=") + (n.isVisible() ? "1" : "0");
    line += " opacity=" + std::to_string(n.getOpacity());
    line += " box=" + pair(box.origin.x, box.origin.y) + "," + pair(box.size.width, box.size.height);
    // What only some kinds carry, after the common fields: a label in the system font names its
    // font and size; a drawing node lists its segments in its own space.
    if (const auto* label = dynamic_cast<const engine::Label*>(&n); label && label->isSystemFont()) {
      line += " font=" + label->fontName() + "," + engine::formatFloat(label->fontSize());
    }
    if (const auto* lines = dynamic_cast<const engine::DrawNode*>(&n)) {
      line += " segments=" + std::to_string(lines->segments().size());
      for (const engine::DrawNode::Segment& seg : lines->segments()) {
        line += " " + pair(seg.from.x, seg.from.y) + ">" + pair(seg.to.x, seg.to.y) + "," +
                engine::formatFloat(seg.radius);
      }
    }
    emit(line);
  }
}

void Simulator::printState() {
  std::string line = "state";
  line += " open_check=" + std::to_string(open_check);
  line += " ExitpopupLevel=" + std::to_string(ExitpopupLevel);
  line += " RuntimeAddCoinValue=" + std::to_string(RuntimeAddCoinValue);
  line += " StoreiconadX=" + std::to_string(StoreiconadX);
  line += " StoreiconadY=" + std::to_string(StoreiconadY);
  line += std::string(" LockManage=") + (LockManage ? "1" : "0");
  line += " Customerview_Var=" + joinInts(Customerview_Var, std::size(Customerview_Var));
  line += " LevelNumInLvlScr=" + joinInts(LevelNumInLvlScr, std::size(LevelNumInLvlScr));
  line += " ToyClean_Var=" + joinInts(ToyClean_Var, std::size(ToyClean_Var));
  line += " ResolutionSize=" + pair(ResolutionSize.width, ResolutionSize.height);
  line += " Device_Resosultion_Height=" + engine::formatFloat(Device_Resosultion_Height);
  if (engine::Scene* scene = engine_->director().getRunningScene(); scene && scene->getChildrenCount() > 0) {
    if (const auto* repair = dynamic_cast<const RepairScene*>(scene->getChildren().front())) {
      line += " step=" + std::to_string(repair->stepCounter);
      repair->describeState(line);
    }
  }
  emit(line);
}

bool Simulator::execute(const std::string& rawLine, int lineNumber) {
  if (quit_) return false;
  std::string line = rawLine;
  if (!line.empty() && line.back() == '\r') line.pop_back();  // scripts written on Windows
  const std::vector<std::string> w = splitWords(line);
  if (w.empty() || w[0][0] == '#') return true;
  const std::string& cmd = w[0];
  const std::size_t argc = w.size() - 1;

  auto wrongArgs = [&](const char* usage) {
    error(lineNumber, std::string("usage: ") + usage);
    return true;
  };
  // Numbers for the arguments from `first` on; nothing when one is not a number.
  auto numbers = [&](std::size_t first) -> std::optional<std::vector<double>> {
    std::vector<double> v;
    for (std::size_t i = first; i < w.size(); ++i) {
      const auto d = cli::number<double>(w[i]);
      if (!d) {
        error(lineNumber, "'" + engine::echoed(w[i]) + "' is not a number");
        return std::nullopt;
      }
      v.push_back(*d);
    }
    return v;
  };
  auto point = [](const std::vector<double>& v, std::size_t i) {
    return engine::Vec2(static_cast<float>(v[i]), static_cast<float>(v[i + 1]));
  };

  if (cmd == "wait") {
    if (argc != 1) return wrongArgs("wait SECONDS");
    const auto v = numbers(1);
    if (!v) return true;
    const double s = (*v)[0];
    if (s < 0 || s > kMaxSeconds) {
      error(lineNumber, "wait wants 0 to 86400 seconds");
      return true;
    }
    runFrames(static_cast<std::uint64_t>(std::llround(s * kFramesPerSecond)));
  } else if (cmd == "frames") {
    if (argc != 1) return wrongArgs("frames COUNT");
    const auto n = cli::number<std::uint64_t>(w[1]);
    if (!n || *n > kMaxFrames) {
      error(lineNumber, "frames wants a whole number from 0 to " + std::to_string(kMaxFrames));
      return true;
    }
    runFrames(*n);
  } else if (cmd == "tap" || cmd == "down" || cmd == "move" || cmd == "up") {
    if (argc != 2) {
      error(lineNumber, "usage: " + cmd + " X Y");
      return true;
    }
    const auto v = numbers(1);
    if (!v) return true;
    const engine::Vec2 p = point(*v, 0);
    if (cmd == "tap") {
      touchDown(p);
      runFrames(1);
      touchUp(p);
    } else if (cmd == "down") {
      touchDown(p);
    } else if (cmd == "move") {
      touchMove(p);
    } else {
      touchUp(p);
    }
  } else if (cmd == "drag") {
    if (argc != 4 && argc != 5) return wrongArgs("drag X1 Y1 X2 Y2 [SECONDS]");
    const auto v = numbers(1);
    if (!v) return true;
    const double s = argc == 5 ? (*v)[4] : kDefaultDragSeconds;
    if (s < 0 || s > kMaxSeconds) {
      error(lineNumber, "drag wants 0 to 86400 seconds");
      return true;
    }
    const engine::Vec2 from = point(*v, 0);
    const engine::Vec2 to = point(*v, 2);
    // At least one step, so even an instant drag moves before it lifts.
    const auto steps = std::max<std::uint64_t>(1, static_cast<std::uint64_t>(std::llround(s * kFramesPerSecond)));
    touchDown(from);
    for (std::uint64_t i = 1; i <= steps; ++i) {
      runFrames(1);
      const float f = static_cast<float>(static_cast<double>(i) / static_cast<double>(steps));
      touchMove(i == steps ? to : from + (to - from) * f);
    }
    touchUp(to);
  } else if (cmd == "key") {
    if (argc > 1) return wrongArgs("key [back|menu|NUMBER]");
    engine::KeyCode code = engine::KeyCode::Back;
    if (argc == 1) {
      if (w[1] == "back") {
        code = engine::KeyCode::Back;
      } else if (w[1] == "menu") {
        code = engine::KeyCode::Menu;
      } else if (const auto n = cli::number<int>(w[1])) {
        code = static_cast<engine::KeyCode>(*n);
      } else {
        error(lineNumber, "unknown key '" + engine::echoed(w[1]) + "' (back, menu or a number)");
        return true;
      }
    }
    engine_->events().keyReleased(code);
  } else if (cmd == "host-answer") {
    if (argc < 1) return wrongArgs("host-answer METHOD [TEXT...]");
    // TEXT is the rest of the line as written (inner and trailing blanks kept): the game
    // compares some answers exactly.
    std::size_t at = line.find(cmd) + cmd.size();
    while (at < line.size() && isBlank(line[at])) ++at;
    at += w[1].size();
    while (at < line.size() && isBlank(line[at])) ++at;
    recorders_.host->setAnswer(w[1], line.substr(at));
  } else if (cmd == "host-missing") {
    if (argc != 1) return wrongArgs("host-missing METHOD");
    recorders_.host->setMissing(w[1]);
  } else if (cmd == "notice") {
    if (argc != 1) return wrongArgs("notice loaded|failed|earned");
    if (w[1] == "loaded") {
      notice(&BrightlaneOnRewardADLoaded);
    } else if (w[1] == "failed") {
      notice(&BrightlaneOnRewardAdFailedToLoad);
    } else if (w[1] == "earned") {
      notice(&BrightlaneOnUserEarnedReward);
    } else {
      error(lineNumber, "unknown notice '" + engine::echoed(w[1]) + "' (loaded, failed or earned)");
    }
  } else if (cmd == "background" || cmd == "foreground") {
    if (argc != 0) {
      error(lineNumber, "usage: " + cmd);
      return true;
    }
    engine::Application* app = engine::Application::getInstance();
    if (!app) {
      diag_ << "toyshop-sim: no application object to send " << cmd << " to\n";
      return true;
    }
    if (cmd == "background") {
      app->applicationDidEnterBackground();
    } else {
      app->applicationWillEnterForeground();
    }
    engine_->director().applyPendingScene();
  } else if (cmd == "shot") {
    if (argc != 1) return wrongArgs("shot FILE");
    shot(w[1], lineNumber);
  } else if (cmd == "dump" || cmd == "state" || cmd == "sync" || cmd == "quit") {
    if (argc != 0) {
      error(lineNumber, "usage: " + cmd);
      return true;
    }
    if (cmd == "dump") {
      dump();
    } else if (cmd == "state") {
      printState();
    } else if (cmd == "sync") {
      emit("ok " + std::to_string(frame_));
    } else {
      quit_ = true;
      return false;
    }
  } else {
    error(lineNumber, "unknown command '" + engine::echoed(cmd) + "'");
  }
  return true;
}

void Simulator::shot(const std::string& file, int lineNumber) {
  const std::string cannot = "cannot write the picture " + engine::echoed(file) + ": ";
#ifdef TOYSHOP_HAVE_RENDER
  // The size asked for, before it became the engine's floats.
  if (const std::string problem = render::sizeProblem(options_.window.width, options_.window.height);
      !problem.empty()) {
    error(lineNumber, cannot + problem);
    return;
  }
  engine::Scene* scene = engine_->director().getRunningScene();
  if (!scene) {
    error(lineNumber, cannot + "no scene is running");
    return;
  }
  const engine::View& view = engine_->view();
  const std::optional<std::string> png = render::renderScenePng(*scene, view.getDesignResolutionSize(),
                                                                view.getFrameSize(), engine_->textures().assetRoot());
  if (!png) {
    error(lineNumber, cannot + "the renderer made none (see standard error)");
    return;
  }
  engine::OutputFile out(file);
  out.write(*png);
  if (!out.commit()) error(lineNumber, cannot + out.reason());
#else
  (void)cannot;
  error(lineNumber, "shot needs the renderer, which was built without SDL2");
#endif
}

namespace {

enum class LineRead { Line, End, TooLong, Failed };

// The next line of `in` without its line end, read in pieces so that a line of no end (a device,
// a file of one huge line) costs no more than the limit.
LineRead readLine(std::istream& in, std::string& line) {
  line.clear();
  char piece[64 * 1024];
  for (;;) {
    in.getline(piece, sizeof piece);
    if (in.bad()) return LineRead::Failed;
    const auto got = static_cast<std::size_t>(in.gcount());
    if (in.eof()) {  // the last line, without a line end
      line.append(piece, got);
      if (line.size() > Simulator::kMaxLineBytes) return LineRead::TooLong;
      return line.empty() && got == 0 ? LineRead::End : LineRead::Line;
    }
    const bool ended = !in.fail();
    line.append(piece, ended ? got - 1 : got);  // the line end was taken but not stored
    if (line.size() > Simulator::kMaxLineBytes) return LineRead::TooLong;
    if (ended) return LineRead::Line;
    in.clear();  // the piece was full: the line goes on
  }
}

}  // namespace

int Simulator::run(std::istream& in) {
  if (storeInUse_) return 2;
  int lineNumber = 0;
  for (std::string line; outputOk_;) {
    errno = 0;
    const LineRead got = readLine(in, line);
    if (got == LineRead::End) break;
    ++lineNumber;
    if (got == LineRead::TooLong) {
      error(lineNumber, "the line is longer than " + std::to_string(kMaxLineBytes) +
                            " bytes, more than any command needs; the script stops here");
      break;
    }
    if (got == LineRead::Failed) {
      const int err = errno;
      error(lineNumber,
            "the script cannot be read" + (err != 0 ? ": " + engine::systemReason(err) : std::string()) + "; it stops here");
      break;
    }
    // A byte-order mark, as some editors put before the first line.
    if (lineNumber == 1 && line.starts_with("\xEF\xBB\xBF")) line.erase(0, 3);
    if (!execute(line, lineNumber)) break;
  }
  return errors_ > 0 || !outputOk_ ? 1 : 0;
}

}  // namespace sim
