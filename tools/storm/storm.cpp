#include "storm.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <memory>
#include <ostream>
#include <random>
#include <set>
#include <streambuf>
#include <string_view>
#include <unordered_set>

#include "common/globals.h"
#include "engine/engine.h"
#include "engine/image_button.h"
#include "engine/node.h"
#include "cli/cli.h"
#include "plays/play.h"
#include "plays/whole_game.h"
#include "repair/frame/RepairScene.h"
#include "screens/Customer_View.h"
#include "screens/Exit_PopUp_Ad_View.h"
#include "screens/Level_Screen2.h"
#include "screens/Main_Screen2.h"
#include "screens/loading_screen.h"
#include "simulator.h"

namespace engine {

// The storm's look at the scheduler, which shows no timers by node.
struct SchedulerPeer {
  static std::size_t timersOf(const Scheduler& scheduler, const Node* target) {
    const auto it = scheduler.byTarget_.find(target);
    return it == scheduler.byTarget_.end() ? 0 : it->second.size();
  }
};

}  // namespace engine

namespace storm {

std::string describe(const Failure& f) {
  return "seed " + std::to_string(f.seed) + " event " + std::to_string(f.event) + ": " + f.rule +
         ": " + f.detail;
}

std::optional<RunOptions> parseSeedAndEvents(const std::string& text) {
  const auto colon = text.find(':');
  if (colon == std::string::npos) return std::nullopt;
  const std::string_view whole(text);
  const auto seed = cli::number<std::uint32_t>(whole.substr(0, colon));
  const auto events = cli::number<std::uint64_t>(whole.substr(colon + 1));
  if (!seed || !events || *events == 0) return std::nullopt;
  RunOptions o;
  o.seed = *seed;
  o.events = *events;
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

// Coins paid by one award of a repair scene.
constexpr int kCoinsPerAward = 20;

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
        out_(&sink_) {
    result_.seed = o.seed;
    for (const plays::PlayRow& row : plays::registeredPlays()) plays_.push_back(row.play());
    startGame();
  }

  RunResult finish() {
    closeInstance(false);
    result_.frames += sim_->frame();
    return std::move(result_);
  }

  // A fresh launch on a fresh store. Each game after the first seeds the game's own random
  // numbers one further, so a seed still replays exactly.
  void startGame() {
    if (sim_) {
      closeInstance(false);
      result_.frames += sim_->frame();
      sim_.reset();  // one simulator at a time: the game's state is process-wide
    }
    sim_ = std::make_unique<sim::Simulator>(makeOptions(opts_.seed + games_++), out_, diag_);
    background_ = false;
    for (bool& d : down_) d = false;
    coins_.emplace(RuntimeAddCoinValue);
    // Most runs find the interstitial ready early, which cuts the loading screen short; a few
    // sit the whole bar out.
    setAnswer("isLoadinterstitialAd", chance(85) ? "YES" : "NO");
    setAnswer("isIconLoaded", chance(50) ? "YES" : "NO");
    setAnswer("bannerHeight", pick(kBannerAnswers));
    if (opts_.scripted) scriptAnswers();
    checkAll();
  }

  // The ad service's answers the plays were measured with: a banner takes room from a repair
  // scene's layout, which the plays' points do not allow for. Bursts change them; the script
  // puts them back.
  void scriptAnswers() {
    setAnswer("isLoadinterstitialAd", "YES");
    setAnswer("bannerHeight", "0");
  }

  void play() {
    while (nextEvent()) {
      step();
      checkAll();
      if (chance(70)) frames(below(4));
    }
  }

  // The whole game played over and over, each game from a fresh store, with bursts of random
  // input between the steps of its plays, until the events are spent.
  void playScripted() {
    while (event_ < opts_.events) {
      if (playOneGame()) {
        ++result_.games;
      } else if (event_ < opts_.events) {
        ++result_.gamesCutShort;
      }
      if (event_ < opts_.events) startGame();
    }
  }

 private:
  // Counts the next event and reports where it begins; false once every event is spent.
  bool nextEvent() {
    if (event_ >= opts_.events) return false;
    ++event_;
    result_.events = event_;
    if (const engine::Node* layer = runningLayer()) {
      ++result_.screens[engine::shortClassName(*layer)];
    } else {
      ++result_.screens["-"];
    }
    if (opts_.beforeEvent) opts_.beforeEvent(event_);
    return true;
  }

  // --- the scripted mode ----------------------------------------------------------------------
  // How a burst is made and how often one comes.
  static constexpr int kBurstPercent = 25;      // after a gesture that leaves no finger down
  static constexpr std::uint32_t kBurstMost = 4;  // random events in one burst
  // Attempts at a scene: the first ones with bursts; the last without, so that a game goes on
  // through every level however the bursts went. Each attempt starts the scene afresh.
  static constexpr int kBurstyAttempts = 3;
  static constexpr int kAttempts = kBurstyAttempts + 1;
  static constexpr int kNavigationTries = 80;

  // A script line, with the rules checked after every frame it runs.
  void scriptLine(const std::string& line) {
    note(line);
    const auto number = [&line] { return std::stod(line.substr(line.find(' ') + 1)); };
    if (line.rfind("wait ", 0) == 0) {
      frames(static_cast<std::uint64_t>(std::llround(number() * 60.0)));
    } else if (line.rfind("frames ", 0) == 0) {
      frames(static_cast<std::uint64_t>(number()));
    } else if (line.rfind("tap ", 0) == 0) {
      double x = 0, y = 0;
      std::sscanf(line.c_str(), "tap %lf %lf", &x, &y);
      tap({static_cast<float>(x), static_cast<float>(y)});
    } else {
      sim_->execute(line, static_cast<int>(event_ % 1000000000));
      checkCheap();
    }
  }
  // One scripted event: a gesture, or a tap or wait of the way between scenes.
  template <class F>
  bool scripted(F&& f) {
    if (!nextEvent()) return false;
    f();
    checkAll();
    return true;
  }

  // A few random events, then whatever they left open is closed: fingers lifted, the game
  // brought back to the foreground, an exit popup answered "no".
  void burst() {
    ++result_.bursts;
    const std::uint32_t n = 1 + below(kBurstMost);
    for (std::uint32_t i = 0; i < n && nextEvent(); ++i) {
      step();
      checkAll();
    }
    for (int id = 1; id <= kExtraFingers; ++id) {
      if (!down_[id]) continue;
      sim_->engine().events().touchEnded(id, toView(where_[id]));
      down_[id] = false;
    }
    if (background_) {
      background_ = false;
      run("foreground");
    }
    scriptAnswers();
    if (const Exit_PopUp_Ad_View* popup = findPopup()) {
      note("closing the exit popup");
      tap(centre(*popup->noButton()));
      frames(1);
    }
    checkAll();
  }

  static engine::Vec2 centre(const engine::Node& n) {
    const engine::Rect r = worldBox(n);
    return {r.midX(), r.midY()};
  }

  // Whether the finger the script uses is down after this gesture.
  static bool holds(const plays::Gesture& g, bool before) {
    switch (g.kind) {
      case plays::Gesture::Kind::Down: return true;
      case plays::Gesture::Kind::Up:
      case plays::Gesture::Kind::Tap:
      case plays::Gesture::Kind::Drag: return false;
      default: return before;
    }
  }

  bool playOneGame() {
    plays::GameDriver driver(*sim_, [this](const std::string& line) { scriptLine(line); });
    bool launched = false;
    if (!scripted([&] { launched = driver.launchToTheShelf(); }) || !launched) return false;
    for (const plays::ScenePlay& play : plays_) {
      bool finished = false;
      for (int attempt = 0; attempt < kAttempts && !finished; ++attempt) {
        if (!reachScene(driver, play)) return false;
        finished = playScene(driver, play, attempt < kBurstyAttempts);
        settle(driver);
        if (finished) {
          ++result_.scenesFinished;
          if (attempt < kBurstyAttempts) ++result_.finishedWithBursts;
        }
        if (event_ >= opts_.events) return false;
      }
      if (!finished) return false;
    }
    return leaveScene(driver);
  }

  // The play's gesture table from the scene's start, with bursts where no finger is down; true
  // when the scene reached its finish. It stops where the scene is left under it.
  bool playScene(plays::GameDriver& driver, const plays::ScenePlay& play, bool bursts) {
    lastPlayed_ = instance_.number;
    bool held = false;
    for (const plays::Gesture& g : play.gestures) {
      if (!scripted([&] { driver.perform(g); })) return false;
      held = holds(g, held);
      if (instance_.number != lastPlayed_) return false;
      if (bursts && !held && chance(kBurstPercent)) {
        burst();
        if (instance_.number != lastPlayed_) {
          ++result_.derailed;
          return false;
        }
      }
    }
    return instance_.play == &play && instance_.finishes == 1 && ToyClean_Var[play.cleanSlot] == 2;
  }

  // A scene's awards still on their timers land before the script leaves it (the longest
  // waits some seconds after the finish).
  void settle(plays::GameDriver& driver) {
    for (int i = 0; i < 10; ++i) {
      const auto* scene = dynamic_cast<const RepairScene*>(runningLayer());
      if (scene == nullptr || scene->pendingCoinAwards() == 0 || findPopup() != nullptr) return;
      if (!scripted([&] { driver.send("wait 0.5"); })) return;
    }
  }

  // Out of a repair scene to the shelf: the exit popup (opened by the level button unless one
  // is open already) and its yes.
  bool leaveScene(plays::GameDriver& driver) {
    const auto* scene = dynamic_cast<const RepairScene*>(runningLayer());
    if (scene == nullptr) return true;
    if (findPopup() == nullptr && !scripted([&] { driver.tapOn(scene->levelButton); })) return false;
    const Exit_PopUp_Ad_View* popup = findPopup();
    if (popup == nullptr) return false;
    return scripted([&] {
      driver.tapOn(popup->yesButton());
      driver.send("frames 1");
    });
  }

  // From whatever screen the game shows to the first frame of the play's scene, through the
  // shelf (bursts around the toy's tap, so purchases come with random input around them).
  // False when it cannot get there: the events are spent, or the level is locked and random
  // purchases of other levels have spent the coins for it.
  bool reachScene(plays::GameDriver& driver, const plays::ScenePlay& play) {
    for (int tries = 0; tries < kNavigationTries; ++tries) {
      const engine::Node* layer = runningLayer();
      bool ok = true;
      if (const auto* scene = dynamic_cast<const RepairScene*>(layer)) {
        // A fresh instance of the play's scene, still at the step it starts from (not always 0:
        // the giraffe starts at 101).
        const int firstStep = play.steps.empty() ? 0 : play.steps.front();
        if (instance_.number != lastPlayed_ && instance_.play == &play && scene->stepCounter == firstStep) {
          return true;
        }
        if (!leaveScene(driver)) ok = scripted([&] { driver.send("wait 1"); });
      } else if (const auto* shelf = dynamic_cast<const Level_Screen2*>(layer)) {
        if (shelf->popupIsOpen()) {
          ok = scripted([&] {
            tap(centre(*shelf->cancelButton()));
            driver.send("wait 1.2");
          });
        } else if (LevelNumInLvlScr[play.level] == 0 && play.level > Level_Screen2::kFreeLevels &&
                   RuntimeAddCoinValue < Level_Screen2::kPrice) {
          ++result_.cutShortForCoins;
          return false;
        } else {
          if (chance(50)) burst();
          if (runningLayer() != shelf) continue;
          ok = scripted([&] { driver.tapOn(shelf->toySprite(play.level)); });
          if (ok && chance(50)) burst();
          ok = ok && scripted([&] { driver.send("wait 1"); });
        }
      } else if (const auto* customers = dynamic_cast<const Customer_View*>(layer)) {
        // The customer the shelf sent in, or else any whose toy stands on the table.
        int customer = play.customer;
        for (int c = 1; c <= Customer_View::kCustomerCount; ++c) {
          if (customers->tableToy(c)->isVisible()) customer = c;
        }
        for (int c = 1; c <= Customer_View::kCustomerCount; ++c) {
          if (Customerview_Var[c] == 1 && customers->tableToy(c)->isVisible()) customer = c;
        }
        ok = scripted([&] {
          driver.send("wait 3.6");  // the kid reaches the table
          if (runningLayer() == customers) driver.tapOn(customers->tableToy(customer));
          if (runningLayer() == customers) driver.send("wait 1");
        });
        if (ok && runningLayer() != customers && dynamic_cast<const RepairScene*>(runningLayer())) {
          scripted([&] { driver.send("frames 1"); });
        }
      } else if (const auto* title = dynamic_cast<const Main_Screen2*>(layer)) {
        ok = scripted([&] {
          driver.send("wait 2.5");
          // The tap may end the title screen: the button is found first, then tapped.
          const engine::Node* playButton = nullptr;
          if (runningLayer() == title) {
            for (const engine::Node* child : title->getChildren()) {
              if (child->describe() == "Play_button.png") playButton = child;
            }
          }
          if (playButton) driver.tapOn(playButton);
          driver.send("wait 1");
        });
      } else {
        ok = scripted([&] { driver.send("wait 1"); });
      }
      if (!ok) return false;
    }
    return false;
  }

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
    if (const auto at = line.find(" store set-int CoinScore "); at != std::string::npos) {
      coinWritten_ = true;
      // A repair scene only ever writes the balance for awards: one write each, or one for all
      // those still waiting when the scene is left. The balance tells how many it holds.
      const int balance = std::atoi(line.c_str() + at + 25);
      if (balance > instance_.startBalance) {
        instance_.awards = static_cast<std::size_t>((balance - instance_.startBalance) / kCoinsPerAward);
      }
    }
    if (const auto at = line.find(" scene "); at != std::string::npos && line.find(' ') == at) {
      closeInstance(true);
      openInstance(line.substr(at + 7));
    }
    if (instance_.play && line.find(std::string(" event Mendora_") + instance_.play->eventWord + "_Finish") != std::string::npos) {
      ++instance_.finishes;
    }
    if (opts_.log) *opts_.log << line << '\n';
  }

  // --- each repair scene's finish and awards, once -------------------------------------------
  // From the scene's first line to its last: the registered play of its class (null for the
  // other screens and the scenes without one), its finishes, its balance writes and the
  // balance it started from.
  struct Instance {
    const plays::ScenePlay* play = nullptr;
    int finishes = 0;
    std::size_t awards = 0;
    int startBalance = 0;
    std::uint64_t number = 0;  // counts every scene that has run, so a new one is told from an old
    // The scene's awards still waiting on its timers at the last check, and the awards paid
    // by then: a scene left before they land never pays them.
    int pending = 0;
    std::size_t awardsAtPending = 0;
  };
  // After every frame and touch: what the running repair scene still owes.
  void samplePending() {
    if (const auto* scene = dynamic_cast<const RepairScene*>(runningLayer()); scene && instance_.play) {
      instance_.pending = scene->pendingCoinAwards();
      instance_.awardsAtPending = instance_.awards;
    }
  }
  void openInstance(const std::string& sceneClass) {
    instance_ = {};
    instance_.number = ++instances_;
    for (const plays::ScenePlay& p : plays_) {
      if (sceneClass == p.sceneClass) instance_.play = &p;
    }
    instance_.startBalance = RuntimeAddCoinValue;
  }
  // A scene that reached its finish once has marked its toy and paid every award of its play,
  // and no scene finishes twice or pays more than its play's awards. `left`: the scene has
  // gone, so what it paid is complete.
  void closeInstance(bool left) {
    const Instance done = instance_;
    instance_ = {};
    if (done.play == nullptr) return;
    const plays::ScenePlay& p = *done.play;
    const std::string who = std::string(p.sceneClass) + " ";
    if (done.finishes > 1) fail("finish-once", who + "finished " + std::to_string(done.finishes) + " times");
    if (done.awards > p.coinAwards) {
      fail("awards-once", who + "paid " + std::to_string(done.awards) + " awards, its play has " + std::to_string(p.coinAwards));
    }
    if (!left || done.finishes != 1) return;
    ++result_.finishes;
    // Awards still waiting when the scene went are paid as it goes; one that never lands is lost.
    const std::size_t landedSince = done.awards - done.awardsAtPending;
    const std::size_t forfeit = static_cast<std::size_t>(done.pending) > landedSince ? done.pending - landedSince : 0;
    result_.awardsForfeit += forfeit;
    if (forfeit) fail("awards-kept", who + "left with " + std::to_string(forfeit) + " award(s) never paid");
    const int perAward = p.coinAwards ? p.coinsWon / static_cast<int>(p.coinAwards) : 0;
    if (ToyClean_Var[p.cleanSlot] != 2) {
      fail("finish-marks", who + "finished with ToyClean_Var[" + std::to_string(p.cleanSlot) + "] at " +
                               std::to_string(ToyClean_Var[p.cleanSlot]));
    }
    const int gained = RuntimeAddCoinValue - done.startBalance;
    const std::size_t paid = done.awards + forfeit;
    const std::size_t fewest = p.fewestCoinAwards ? p.fewestCoinAwards : p.coinAwards;
    if (paid < fewest || paid > p.coinAwards || gained != perAward * static_cast<int>(done.awards)) {
      fail("finish-pays", who + "finished having paid " + std::to_string(done.awards) + " awards of " +
                              std::to_string(gained) + " coins with " + std::to_string(forfeit) +
                              " still waiting, its play " + std::to_string(p.coinAwards) + " of " +
                              std::to_string(p.coinsWon));
    }
  }
  void note(const std::string& what) {
    if (opts_.log) *opts_.log << "# event " << event_ << ' ' << what << '\n';
  }

  // --- what the screen shows ----------------------------------------------------------------
  engine::Scene* scene() { return sim_->engine().director().getRunningScene(); }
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
  engine::Vec2 toView(engine::Vec2 p) { return sim_->engine().view().sceneToView(p); }
  void frames(std::uint64_t n) {
    for (std::uint64_t i = 0; i < n; ++i) {
      sim_->runFrames(1);
      checkCheap();
    }
  }
  void tap(engine::Vec2 p) {
    sim_->touchDown(p);
    checkCheap();
    frames(1);
    sim_->touchUp(p);
  }
  // A finger from `from` to `to` over `steps` frames, wobbling by `wobble` units on the way.
  void drag(engine::Vec2 from, engine::Vec2 to, std::uint64_t steps, float wobble) {
    sim_->touchDown(from);
    checkCheap();
    for (std::uint64_t i = 1; i <= steps; ++i) {
      frames(1);
      const float f = static_cast<float>(i) / static_cast<float>(steps);
      engine::Vec2 p = from + (to - from) * f;
      if (wobble > 0 && i < steps) p = p + engine::Vec2(uniform(-wobble, wobble), uniform(-wobble, wobble));
      sim_->touchMove(p);
      checkCheap();
    }
    sim_->touchUp(to);
  }
  // Picks a tool (or anything) up and scrubs it to and fro over another node.
  void rub(engine::Vec2 from, engine::Vec2 over, int strokes) {
    sim_->touchDown(from);
    checkCheap();
    engine::Vec2 p = from;
    const std::uint64_t approach = 3 + below(10);
    for (std::uint64_t i = 1; i <= approach; ++i) {
      frames(1);
      p = from + (over - from) * (static_cast<float>(i) / static_cast<float>(approach));
      sim_->touchMove(p);
    }
    const float reach = uniform(10, 90);
    for (int s = 0; s < strokes; ++s) {
      frames(1);
      const engine::Vec2 d(uniform(-reach, reach), uniform(-reach, reach));
      sim_->touchMove(over + d);
      checkCheap();
    }
    sim_->touchUp(over);
  }

  void setAnswer(const std::string& method, const std::string& text) {
    sim_->recorders().host->setAnswer(method, text);
    note("host-answer " + method + " \"" + text + "\"");
  }
  void run(const std::string& line) {
    note(line);
    sim_->execute(line, static_cast<int>(event_ % 1000000000));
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
      sim_->touchDown(p);
      checkCheap();
      frames(hold);
      sim_->touchUp(p);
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
    engine::EventDispatcher& events = sim_->engine().events();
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
    samplePending();
    if (const auto why = coins_->observe(RuntimeAddCoinValue)) {
      fail("coins", *why);
    }
    if (coinWritten_) {
      coinWritten_ = false;
      const std::optional<int> stored = sim_->engine().store().peek("CoinScore");
      if (!stored || *stored != RuntimeAddCoinValue) {
        fail("coin-store", "\"CoinScore\" holds " + (stored ? std::to_string(*stored) : std::string("nothing")) +
                               " after a write, the balance is " + std::to_string(RuntimeAddCoinValue));
      }
    }
    // A replace asked inside a callback lands when the callback returns; between callbacks
    // nothing may be pending.
    if (sim_->engine().director().hasPendingScene()) {
      fail("pending-scene", "a scene replace is still pending between callbacks");
    }
  }

  void checkAll() {
    checkCheap();
    engine::Director& director = sim_->engine().director();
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
    // What the scene's nodes hold, taken from all there is, is what nodes outside it hold.
    const engine::Scheduler& scheduler = sim_->engine().scheduler();
    const engine::ActionManager& manager = sim_->engine().actions();
    std::size_t timersInScene = 0, actionsInScene = 0;
    for (const engine::Node* n : live) {
      timersInScene += engine::SchedulerPeer::timersOf(scheduler, n);
      actionsInScene += manager.countFor(n);
    }
    const std::size_t timers = scheduler.pendingCount() - std::min(timersInScene, scheduler.pendingCount());
    const std::size_t actions = manager.size() - std::min(actionsInScene, manager.size());
    const std::string where = runningLayer() ? engine::shortClassName(*runningLayer()) : std::string("-");
    if (timers) fail("orphan-timer", std::to_string(timers) + " timer(s) armed for nodes outside the running " + where);
    if (actions) fail("orphan-action", std::to_string(actions) + " action(s) running on nodes outside the running " + where);
  }

  RunOptions opts_;
  std::mt19937 rng_;
  LineSink sink_;
  std::ostream out_;
  std::ostream diag_{nullptr};
  std::unique_ptr<sim::Simulator> sim_;
  RunResult result_;
  std::vector<plays::ScenePlay> plays_;  // the registered plays, in shelf order
  Instance instance_;
  std::uint32_t games_ = 0;
  std::uint64_t instances_ = 0;
  std::uint64_t lastPlayed_ = 0;  // the scene the script last played in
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
  if (options.scripted) {
    storm.playScripted();
  } else {
    storm.play();
  }
  return storm.finish();
}

}  // namespace storm
