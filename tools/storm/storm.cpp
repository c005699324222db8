#include "storm.h"

#include <charconv>
#include <ostream>
#include <random>
#include <set>
#include <streambuf>
#include <unordered_set>

#include "app/globals.h"
#include "engine/engine.h"
#include "engine/image_button.h"
#include "engine/node.h"
#include "repair/frame/RepairScene.h"
#include "screens/Customer_View.h"
#include "screens/Exit_PopUp_Ad_View.h"
#include "screens/Level_Screen2.h"
#include "screens/Main_Screen2.h"
#include "screens/loading_screen.h"
#include "simulator.h"

namespace storm {

std::string describe(const Failure& f) {
  return "seed " + std::to_string(f.seed) + " event " + std::to_string(f.event) + ": " + f.rule +
         ": " + f.detail;
}

std::optional<RunOptions> parseSpec(const std::string& text) {
  const auto colon = text.find(':');
  if (colon == std::string::npos) return std::nullopt;
  RunOptions o;
  const char* b = text.data();
  const char* e = b + colon;
  if (auto [p, ec] = std::from_chars(b, e, o.seed); ec != std::errc() || p != e || colon == 0) {
    return std::nullopt;
  }
  b = text.data() + colon + 1;
  e = text.data() + text.size();
  if (auto [p, ec] = std::from_chars(b, e, o.events); ec != std::errc() || p != e || b == e) {
    return std::nullopt;
  }
  if (o.events == 0) return std::nullopt;
  return o;
}

std::optional<std::string> CoinWatch::observe(int balance) {
  const int before = last_;
  last_ = balance;
  if (balance < 0) return "balance " + std::to_string(balance) + " is negative";
  if (balance < before && before - balance != kPrice) {
    return "balance fell from " + std::to_string(before) + " to " + std::to_string(balance) +
           ", not by one purchase of " + std::to_string(kPrice);
  }
  return std::nullopt;
}

namespace {

// Hands every complete line written to it to `onLine`; the simulator's output goes through one.
class LineSink : public std::streambuf {
 public:
  template <class F>
  explicit LineSink(F&& f) : onLine_(std::forward<F>(f)) {}

 protected:
  int_type overflow(int_type c) override {
    if (c == traits_type::eof()) return traits_type::not_eof(c);
    if (c == '\n') {
      onLine_(line_);
      line_.clear();
    } else {
      line_.push_back(static_cast<char>(c));
    }
    return c;
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    for (std::streamsize i = 0; i < n; ++i) overflow(static_cast<unsigned char>(s[i]));
    return n;
  }

 private:
  std::function<void(const std::string&)> onLine_;
  std::string line_;
};

constexpr float kDesignW = 768.0f;
constexpr float kDesignH = 1024.0f;
// How far outside the screen a stray finger may land.
constexpr float kMargin = 40.0f;
// Fingers other than the simulator's own (id 0) that may be left down between events.
constexpr int kExtraFingers = 4;

const char* const kBannerAnswers[] = {"0", "50", "90", "180", "", "abc", "-20"};

class Storm {
 public:
  explicit Storm(const RunOptions& o)
      : opts_(o),
        rng_(o.seed),
        sink_([this](const std::string& line) { onLine(line); }),
        out_(&sink_),
        sim_(makeOptions(o.seed), out_, diag_) {
    result_.seed = o.seed;
    coins_.emplace(RuntimeAddCoinValue);
    // Most runs find the interstitial ready early, which cuts the loading screen short; a few
    // sit the whole bar out.
    setAnswer("isLoadinterstitialAd", chance(85) ? "YES" : "NO");
    setAnswer("isIconLoaded", chance(50) ? "YES" : "NO");
    setAnswer("bannerHeight", pick(kBannerAnswers));
    checkAll();
  }

  RunResult finish() {
    result_.frames = sim_.frame();
    return std::move(result_);
  }

  void play() {
    for (event_ = 1; event_ <= opts_.events; ++event_) {
      if (const engine::Node* layer = runningLayer()) {
        ++result_.screens[engine::shortClassName(*layer)];
      } else {
        ++result_.screens["-"];
      }
      if (opts_.beforeEvent) opts_.beforeEvent(event_);
      step();
      checkAll();
      if (chance(70)) frames(below(4));
    }
    result_.events = opts_.events;
  }

 private:
  static sim::Options makeOptions(std::uint32_t seed) {
    sim::Options o;
    o.seed = seed;  // the game's own random numbers follow the storm's seed
    return o;
  }

  // --- randomness -----------------------------------------------------------------------
  std::uint32_t below(std::uint32_t n) { return n ? rng_() % n : 0; }
  bool chance(int percent) { return static_cast<int>(below(100)) < percent; }
  float uniform(float lo, float hi) {
    return lo + (hi - lo) * static_cast<float>(rng_() >> 8) / static_cast<float>(1u << 24);
  }
  template <class T, std::size_t N>
  const T& pick(const T (&a)[N]) { return a[below(N)]; }

  // --- the game's output ------------------------------------------------------------------
  void onLine(const std::string& line) {
    for (unsigned char c : line) {
      result_.fingerprint ^= c;
      result_.fingerprint *= 1099511628211ull;
    }
    result_.fingerprint ^= '\n';
    result_.fingerprint *= 1099511628211ull;
    if (line.find(" store set-int CoinScore ") != std::string::npos) coinWritten_ = true;
    if (opts_.log) *opts_.log << line << '\n';
  }
  void note(const std::string& what) {
    if (opts_.log) *opts_.log << "# event " << event_ << ' ' << what << '\n';
  }

  // --- what the screen shows ----------------------------------------------------------------
  engine::Scene* scene() { return sim_.engine().director().getRunningScene(); }
  const engine::Node* runningLayer() {
    engine::Scene* s = scene();
    return s && s->getChildrenCount() > 0 ? s->getChildren().front() : nullptr;
  }
  static bool shown(const engine::Node& n) {
    for (const engine::Node* p = &n; p; p = p->getParent()) {
      if (!p->isVisible()) return false;
    }
    return true;
  }
  static engine::Rect worldBox(const engine::Node& n) {
    const engine::Node* parent = n.getParent();
    const engine::Rect local = n.getBoundingBox();
    return parent ? parent->nodeToWorldTransform().applyToRect(local) : local;
  }
  // Boxes of the sprites and buttons on show that a finger could hit.
  std::vector<engine::Rect> targets() {
    std::vector<engine::Rect> boxes;
    engine::Scene* s = scene();
    if (!s) return boxes;
    for (const engine::DrawItem& item : engine::drawingOrder(*s)) {
      const std::string kind = item.node->kind();
      if (kind != "Sprite" && kind != "Button") continue;
      if (!shown(*item.node)) continue;
      const engine::Rect box = worldBox(*item.node);
      if (box.size.width <= 1 || box.size.height <= 1) continue;
      if (box.maxX() < 0 || box.minX() > kDesignW || box.maxY() < 0 || box.minY() > kDesignH) continue;
      // Backgrounds as large as the screen would swallow most picks.
      if (box.size.width >= kDesignW * 0.95f && box.size.height >= kDesignH * 0.95f) continue;
      boxes.push_back(box);
    }
    return boxes;
  }
  engine::Vec2 anywhere() {
    return {uniform(-kMargin, kDesignW + kMargin), uniform(-kMargin, kDesignH + kMargin)};
  }
  engine::Vec2 inside(const engine::Rect& r) {
    return {uniform(r.minX(), r.maxX()), uniform(r.minY(), r.maxY())};
  }
  // A point on a shown sprite or button, else anywhere.
  engine::Vec2 onNode() {
    const std::vector<engine::Rect> boxes = targets();
    if (boxes.empty()) return anywhere();
    // The topmost end of the drawing order holds the popups and the held tools.
    if (chance(30)) return inside(boxes[boxes.size() - 1 - below(std::min<std::size_t>(4, boxes.size()))]);
    return inside(boxes[below(static_cast<std::uint32_t>(boxes.size()))]);
  }
  static std::string at(engine::Vec2 p) {
    return engine::formatFloat(p.x) + "," + engine::formatFloat(p.y);
  }

  // --- input --------------------------------------------------------------------------------
  engine::Vec2 toView(engine::Vec2 p) { return sim_.engine().view().sceneToView(p); }
  void frames(std::uint64_t n) {
    for (std::uint64_t i = 0; i < n; ++i) {
      sim_.runFrames(1);
      checkCheap();
    }
  }
  void tap(engine::Vec2 p) {
    sim_.touchDown(p);
    checkCheap();
    frames(1);
    sim_.touchUp(p);
  }
  // A finger from `from` to `to` over `steps` frames, wobbling by `wobble` units on the way.
  void drag(engine::Vec2 from, engine::Vec2 to, std::uint64_t steps, float wobble) {
    sim_.touchDown(from);
    checkCheap();
    for (std::uint64_t i = 1; i <= steps; ++i) {
      frames(1);
      const float f = static_cast<float>(i) / static_cast<float>(steps);
      engine::Vec2 p = from + (to - from) * f;
      if (wobble > 0 && i < steps) p = p + engine::Vec2(uniform(-wobble, wobble), uniform(-wobble, wobble));
      sim_.touchMove(p);
      checkCheap();
    }
    sim_.touchUp(to);
  }
  // Picks a tool (or anything) up and scrubs it to and fro over another node.
  void rub(engine::Vec2 from, engine::Vec2 over, int strokes) {
    sim_.touchDown(from);
    checkCheap();
    engine::Vec2 p = from;
    const std::uint64_t approach = 3 + below(10);
    for (std::uint64_t i = 1; i <= approach; ++i) {
      frames(1);
      p = from + (over - from) * (static_cast<float>(i) / static_cast<float>(approach));
      sim_.touchMove(p);
    }
    const float reach = uniform(10, 90);
    for (int s = 0; s < strokes; ++s) {
      frames(1);
      const engine::Vec2 d(uniform(-reach, reach), uniform(-reach, reach));
      sim_.touchMove(over + d);
      checkCheap();
    }
    sim_.touchUp(over);
  }

  void setAnswer(const std::string& method, const std::string& text) {
    sim_.recorders().host->setAnswer(method, text);
    note("host-answer " + method + " \"" + text + "\"");
  }
  void run(const std::string& line) {
    note(line);
    sim_.execute(line, static_cast<int>(event_ % 1000000000));
  }

  void step() {
    // The host seldom leaves a game in the background for long.
    if (background_ && chance(80)) {
      background_ = false;
      run("foreground");
      return;
    }
    const std::uint32_t r = below(100);
    if (r < 30) {
      const engine::Vec2 p = onNode();
      note("tap-node " + at(p));
      tap(p);
    } else if (r < 37) {
      const engine::Vec2 p = anywhere();
      note("tap " + at(p));
      tap(p);
    } else if (r < 50) {
      const engine::Vec2 a = onNode(), b = onNode();
      const std::uint64_t steps = 1 + below(40);
      note("drag-node " + at(a) + " " + at(b) + " " + std::to_string(steps));
      drag(a, b, steps, chance(50) ? 8.0f : 0.0f);
    } else if (r < 54) {
      const engine::Vec2 a = anywhere(), b = anywhere();
      const std::uint64_t steps = 1 + below(30);
      note("drag " + at(a) + " " + at(b) + " " + std::to_string(steps));
      drag(a, b, steps, 0.0f);
    } else if (r < 64) {
      const engine::Vec2 a = onNode(), b = onNode();
      const int strokes = 5 + static_cast<int>(below(80));
      note("rub " + at(a) + " " + at(b) + " " + std::to_string(strokes));
      rub(a, b, strokes);
    } else if (r < 67) {
      const engine::Vec2 p = onNode();
      const std::uint64_t hold = 30 + below(120);
      note("hold " + at(p) + " " + std::to_string(hold));
      sim_.touchDown(p);
      checkCheap();
      frames(hold);
      sim_.touchUp(p);
    } else if (r < 71) {
      fingerEvent();
    } else if (r < 75) {
      const std::uint32_t k = below(10);
      run(k < 8 ? "key back" : k < 9 ? "key menu" : "key 82");
    } else if (r < 76) {
      background_ = true;
      run("background");
    } else if (r < 80) {
      static const char* const kNotices[] = {"notice loaded", "notice failed", "notice earned"};
      run(pick(kNotices));
    } else if (r < 84) {
      switch (below(3)) {
        case 0: setAnswer("bannerHeight", pick(kBannerAnswers)); break;
        case 1: setAnswer("isIconLoaded", chance(60) ? "YES" : "NO"); break;
        default: setAnswer("isLoadinterstitialAd", chance(70) ? "YES" : "NO"); break;
      }
    } else {
      // Waits: mostly a few frames, sometimes seconds, now and then long enough for a whole
      // loading bar or a finish sequence.
      const std::uint32_t w = below(100);
      const std::uint64_t n = w < 75 ? 1 + below(10) : w < 98 ? 60 + below(180) : 600 + below(2400);
      note("wait " + std::to_string(n) + " frames");
      frames(n);
    }
  }

  // Second fingers that go down and stay down while the others come and go.
  void fingerEvent() {
    const int id = 1 + static_cast<int>(below(kExtraFingers));
    engine::EventDispatcher& events = sim_.engine().events();
    if (!down_[id]) {
      const engine::Vec2 p = chance(70) ? onNode() : anywhere();
      note("finger " + std::to_string(id) + " down " + at(p));
      events.touchBegan(id, toView(p));
      down_[id] = true;
      where_[id] = p;
      return;
    }
    const std::uint32_t k = below(10);
    if (k < 5) {
      const engine::Vec2 p = where_[id] + engine::Vec2(uniform(-120, 120), uniform(-120, 120));
      note("finger " + std::to_string(id) + " move " + at(p));
      events.touchMoved(id, toView(p));
      where_[id] = p;
    } else if (k < 9) {
      note("finger " + std::to_string(id) + " up " + at(where_[id]));
      events.touchEnded(id, toView(where_[id]));
      down_[id] = false;
    } else {
      note("finger " + std::to_string(id) + " cancel " + at(where_[id]));
      events.touchCancelled(id, toView(where_[id]));
      down_[id] = false;
    }
  }

  // --- the rules ------------------------------------------------------------------------------
  void fail(const std::string& rule, const std::string& detail) {
    if (!failedRules_.insert(rule).second) return;
    result_.failures.push_back({rule, opts_.seed, event_, detail});
    note("FAILED " + rule + ": " + detail);
  }

  static bool onScreen(const engine::Node* n) {
    if (!n || !shown(*n)) return false;
    const engine::Rect box = worldBox(*n);
    return box.maxX() > 0 && box.minX() < kDesignW && box.maxY() > 0 && box.minY() < kDesignH;
  }

  const Exit_PopUp_Ad_View* findPopup() {
    engine::Scene* s = scene();
    if (!s) return nullptr;
    std::vector<const engine::Node*> todo{s};
    while (!todo.empty()) {
      const engine::Node* n = todo.back();
      todo.pop_back();
      // A closed popup stays on the layer with its buttons moved off the screen; only one
      // whose buttons are on the screen lies over the scene.
      if (const auto* popup = dynamic_cast<const Exit_PopUp_Ad_View*>(n); popup && onScreen(popup->yesButton())) {
        return popup;
      }
      for (const engine::Node* c : n->getChildren()) todo.push_back(c);
    }
    return nullptr;
  }

  // Cheap enough for every frame and every touch.
  void checkCheap() {
    if (const auto why = coins_->observe(RuntimeAddCoinValue)) {
      fail("coins", *why);
    }
    if (coinWritten_) {
      coinWritten_ = false;
      const std::optional<int> stored = sim_.engine().store().peek("CoinScore");
      if (!stored || *stored != RuntimeAddCoinValue) {
        fail("coin-store", "\"CoinScore\" holds " + (stored ? std::to_string(*stored) : std::string("nothing")) +
                               " after a write, the balance is " + std::to_string(RuntimeAddCoinValue));
      }
    }
    // A replace asked inside a callback lands when the callback returns; between callbacks
    // nothing may be pending.
    if (sim_.engine().director().hasPendingScene()) {
      fail("pending-scene", "a scene replace is still pending between callbacks");
    }
  }

  void checkAll() {
    checkCheap();
    engine::Director& director = sim_.engine().director();
    const engine::Node* layer = runningLayer();
    const bool repair = dynamic_cast<const RepairScene*>(layer) != nullptr;
    const bool known = repair || dynamic_cast<const loading_screen*>(layer) ||
                       dynamic_cast<const Main_Screen2*>(layer) || dynamic_cast<const Level_Screen2*>(layer) ||
                       dynamic_cast<const Customer_View*>(layer);
    if (!known) {
      fail("screen", std::string("the running scene's layer is ") +
                         (layer ? engine::shortClassName(*layer) : std::string("missing")) +
                         ", not one of the game's screens");
    }
    const bool popup = findPopup() != nullptr;
    const int expected = repair && popup ? 1 : 0;
    if (open_check != expected) {
      fail("open_check", "open_check is " + std::to_string(open_check) + " with " +
                             (popup ? "an" : "no") + " exit popup over " +
                             (layer ? engine::shortClassName(*layer) : std::string("no layer")));
    }
    if (director.isPaused() && !popup) {
      fail("paused", "the director is paused with no exit popup showing on " +
                         (layer ? engine::shortClassName(*layer) : std::string("no layer")));
    }
    checkOrphans();
  }

  // Timers and actions may only belong to nodes of the running scene: anything else is left
  // over from a replaced scene (or a node taken out without cleanup) and must never run.
  void checkOrphans() {
    engine::Scene* s = scene();
    std::unordered_set<const engine::Node*> live;
    if (s) {
      std::vector<const engine::Node*> todo{s};
      while (!todo.empty()) {
        const engine::Node* n = todo.back();
        todo.pop_back();
        live.insert(n);
        for (const engine::Node* c : n->getChildren()) todo.push_back(c);
      }
    }
    std::size_t timers = 0, actions = 0;
    sim_.engine().scheduler().forEachTarget([&](const engine::Node* t) { timers += !live.count(t); });
    sim_.engine().actions().forEachTarget([&](const engine::Node* t) { actions += !live.count(t); });
    const std::string where = runningLayer() ? engine::shortClassName(*runningLayer()) : std::string("-");
    if (timers) fail("orphan-timer", std::to_string(timers) + " timer(s) armed for nodes outside the running " + where);
    if (actions) fail("orphan-action", std::to_string(actions) + " action(s) running on nodes outside the running " + where);
  }

  RunOptions opts_;
  std::mt19937 rng_;
  LineSink sink_;
  std::ostream out_;
  std::ostream diag_{nullptr};
  sim::Simulator sim_;
  RunResult result_;
  std::optional<CoinWatch> coins_;
  bool coinWritten_ = false;
  bool background_ = false;
  bool down_[kExtraFingers + 1] = {};
  engine::Vec2 where_[kExtraFingers + 1];
  std::uint64_t event_ = 0;
  std::set<std::string> failedRules_;
};

}  // namespace

RunResult run(const RunOptions& options) {
  Storm storm(options);
  storm.play();
  return storm.finish();
}

}  // namespace storm
