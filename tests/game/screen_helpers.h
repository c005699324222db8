// Small helpers for the screen and repair-scene tests, on top of game_fixture.h: taps on a
// node where it is drawn, trace lines by frame, order checks, the icon ad's start, the exit
// popups over a scene, and whole scripted plays of a repair scene from the shelf and back.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/globals.h"
#include "common/placement.h"
#include "engine/engine.h"
#include "engine/output_file.h"
#include "game_fixture.h"
#include "plays/gesture.h"
#include "plays/play.h"
#include "plays/whole_game.h"
#include "repair/frame/RepairScene.h"
#include "screens/Customer_View.h"
#include "screens/Exit_PopUp_Ad_View.h"
#include "screens/Level_Screen2.h"
#include "screens/Main_Screen2.h"

namespace screen_test {

using game_test::GameRun;
using game_test::TraceLine;

// The frame a trace line was printed in (the simulator prints frame / 60 with three decimals).
inline long long frameOf(const TraceLine& line) { return std::llround(std::stod(line.time) * 60.0); }

// "sound play FILE id=N" without its id, so expectations need not count effects.
inline std::string withoutId(const std::string& text) {
  const auto at = text.find(" id=");
  return at == std::string::npos ? text : text.substr(0, at);
}

inline std::vector<std::string> texts(const std::vector<TraceLine>& lines) {
  std::vector<std::string> out;
  for (const TraceLine& l : lines) out.push_back(withoutId(l.text));
  return out;
}

// Every expected line appears, in this order, with any other lines between them.
inline ::testing::AssertionResult inOrder(const std::vector<std::string>& actual,
                                          const std::vector<std::string>& expected) {
  std::size_t at = 0;
  for (const std::string& want : expected) {
    while (at < actual.size() && actual[at] != want) ++at;
    if (at == actual.size()) {
      std::string all;
      for (const std::string& a : actual) all += "\n  " + a;
      return ::testing::AssertionFailure() << "missing (in order) \"" << want << "\" in:" << all;
    }
    ++at;
  }
  return ::testing::AssertionSuccess();
}

inline int count(const std::vector<std::string>& lines, const std::string& text) {
  int n = 0;
  for (const std::string& l : lines) n += l == text ? 1 : 0;
  return n;
}

// Frame of the first line with exactly this text (ids ignored), or -1.
inline long long frameOfFirst(const std::vector<TraceLine>& lines, const std::string& text) {
  for (const TraceLine& l : lines) {
    if (withoutId(l.text) == text) return frameOf(l);
  }
  return -1;
}

// Where a node's box is drawn, in scene coordinates.
inline engine::Rect worldBox(const engine::Node* node) {
  const engine::Node* parent = node->getParent();
  const engine::Rect box = node->getBoundingBox();
  return parent ? parent->nodeToWorldTransform().applyToRect(box) : box;
}
inline engine::Vec2 centreOf(const engine::Node* node) {
  const engine::Rect r = worldBox(node);
  return {r.midX(), r.midY()};
}

inline std::string pointArgs(engine::Vec2 p) {
  char text[64];
  std::snprintf(text, sizeof text, "%.4f %.4f", static_cast<double>(p.x), static_cast<double>(p.y));
  return text;
}
inline void tapAt(GameRun& run, engine::Vec2 p) { run.run({"tap " + pointArgs(p)}); }
inline void tapOn(GameRun& run, const engine::Node* node) { tapAt(run, centreOf(node)); }

// Puts a screen up at once, the way a scene change inside the game does.
template <class Screen>
Screen* openScreen(GameRun& run) {
  engine::Director::getInstance()->replaceScene(Screen::createScene());
  return run.screen<Screen>();
}

// ----- the icon ad -----------------------------------------------------------------------------

// What a screen that shows the icon ad does at its start for one answer of the ad service.
struct IconAdCase {
  const char* answer;     // to "isIconLoaded"
  std::vector<int> args;  // of the "showIconAd" call
  int storedX, storedY;   // StoreiconadX / Y afterwards
  engine::Vec2 frameAt;   // where the ad's frame stands
};

// Puts Screen up with the ad service answering `answer` about the icon ad, and the host's
// record of calls cleared just before.
template <class Screen>
Screen* openWithIconAnswer(GameRun& run, const std::string& answer) {
  run.host().setAnswer("isIconLoaded", answer);
  run.host().clearCalls();
  return openScreen<Screen>(run);
}

// Opens Screen over a stored icon position of (7, 8) and checks the two host calls, the
// position stored and the frame's place; `frameOf` finds the ad's frame on the screen.
template <class Screen, class FrameOf>
Screen* expectIconAdStart(GameRun& run, const IconAdCase& c, FrameOf frameOf) {
  StoreiconadX = 7;
  StoreiconadY = 8;
  Screen* screen = openWithIconAnswer<Screen>(run, c.answer);
  if (screen == nullptr) {
    ADD_FAILURE() << "the screen did not open";
    return nullptr;
  }
  const auto calls = run.host().calls();
  EXPECT_EQ(calls.size(), 2u);
  if (calls.size() == 2u) {
    EXPECT_EQ(calls[0].method, "isIconLoaded");
    EXPECT_EQ(calls[1].method, "showIconAd");
    EXPECT_EQ(calls[1].args, c.args);
  }
  EXPECT_EQ(StoreiconadX, c.storedX);
  EXPECT_EQ(StoreiconadY, c.storedY);
  const engine::Node* frame = frameOf(screen);
  EXPECT_NE(frame, nullptr);
  if (frame != nullptr) {
    EXPECT_EQ(frame->getPosition(), c.frameAt);
  }
  return screen;
}

// ----- exit popups -----------------------------------------------------------------------------

// The exit popups lying on a scene's layer, oldest first.
inline std::vector<Exit_PopUp_Ad_View*> popupsOn(engine::Node* layer) {
  std::vector<Exit_PopUp_Ad_View*> found;
  for (engine::Node* child : layer->getChildren()) {
    if (auto* p = dynamic_cast<Exit_PopUp_Ad_View*>(child)) found.push_back(p);
  }
  return found;
}

// ----- whole plays of a repair scene -----------------------------------------------------------


// From start-up to the repair scene of shelf `level` the way a player goes, as the whole game
// goes: the loading screen (with an interstitial ready, so it is short), play on the title
// screen, the level's toy on the shelf, and the toy on customer `customer`'s table. `toyTap`
// gets the frame of the shelf tap. Null, with a failure, where a screen does not come.
inline RepairScene* walkToTheRepairScene(GameRun& run, int level, int customer, long long* toyTap = nullptr) {
  plays::GameDriver driver(run.sim());
  if (!driver.launchToTheShelf()) {
    ADD_FAILURE() << "no shelf after the title screen's play button";
    return nullptr;
  }
  if (toyTap) *toyTap = static_cast<long long>(run.sim().frame());
  if (!driver.shelfToTheScene(level, customer)) {
    ADD_FAILURE() << "the toy of level " << level << " and customer " << customer << " opened no repair scene";
    return nullptr;
  }
  return run.screen<RepairScene>();
}

// The gestures and whole plays live with the scenes' gesture tables, shared with the storm and
// the script writer.
using plays::Gesture;
using plays::Point;
using plays::protocolPoint;
using plays::stepsFromTo;
using WholePlay = plays::ScenePlay;
namespace gesture = plays::gesture;

// Plays a repair scene with on-screen touches and keeps every step value it sees, in order.
class RepairPlayer {
 public:
  explicit RepairPlayer(GameRun& run) : run_(run) {}
  // With TOYSHOP_TRACE_DIR set, the play's whole trace with the node tree after every gesture is
  // kept in DIR/<suite>.<test>.trace, so that a change to shared code can be checked to leave a
  // finished scene's play the same byte for byte.
  // The folder is made when missing, and said once on standard error, so that a first try
  // with a new folder name does not write nothing without a word.
  ~RepairPlayer() {
    const char* dir = std::getenv("TOYSHOP_TRACE_DIR");
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    if (dir == nullptr || test == nullptr) return;
    static const bool folderReady = [dir] {
      std::error_code ec;
      std::filesystem::create_directories(dir, ec);
      if (ec) {
        std::fprintf(stderr, "TOYSHOP_TRACE_DIR: cannot make %s: %s\n", dir, ec.message().c_str());
      } else {
        std::fprintf(stderr, "TOYSHOP_TRACE_DIR: the plays' traces go to %s\n",
                     std::filesystem::absolute(dir).string().c_str());
      }
      return !ec;
    }();
    run_.run({"dump"});
    // A parameterised test's names hold '/', which would name folders that are not there.
    std::string name = std::string(test->test_suite_name()) + "." + test->name();
    std::replace(name.begin(), name.end(), '/', '-');
    const std::string file = std::string(dir) + "/" + name + ".trace";
    const std::string problem = folderReady ? engine::writeWholeFile(file, run_.trace()) : "cannot write " + file;
    EXPECT_EQ(problem, "") << "the trace is not kept";
  }

  RepairScene* scene() const { return run_.screen<RepairScene>(); }
  const std::vector<int>& steps() const { return steps_; }

  void cmd(const std::string& line) {
    run_.run({line});
    sample();
  }
  void perform(const Gesture& g) {
    for (const std::string& line : plays::protocolLines(g)) cmd(line);
    if (keepingTrace_) run_.run({"dump"});
  }
  void perform(const std::vector<Gesture>& gestures) {
    for (const Gesture& g : gestures) perform(g);
  }

  // Walks to the play's scene and starts counting coins and lines from there.
  RepairScene* fromTheShelf(const WholePlay& play) {
    RepairScene* entered = walkToTheRepairScene(run_, play.level, play.customer);
    cmd("frames 1");
    start_ = run_.mark();
    coinsBefore_ = RuntimeAddCoinValue;
    return entered;
  }

  // The step values seen, the scene's events, the coins paid and the repair marks.
  void expectTheFinish(const WholePlay& play) const {
    SCOPED_TRACE(std::string("the finish of ") + play.eventWord);
    EXPECT_EQ(steps_, play.steps);
    const std::string word = play.eventWord;
    EXPECT_NE(game_test::indexOf(run_.lines(), "event Mendora_" + word + "_Open"), -1);
    const auto lines = run_.linesSince(start_);
    EXPECT_EQ(game_test::withPrefix(lines, "event Mendora_" + word + "_Finish").size(), 1u);
    const auto writes = game_test::withPrefix(lines, "store set-int CoinScore");
    EXPECT_EQ(writes.size(), play.coinAwards);
    if (!writes.empty()) {
      EXPECT_EQ(writes.back().text, "store set-int CoinScore " + std::to_string(coinsBefore_ + play.coinsWon));
    }
    EXPECT_EQ(game_test::withPrefix(lines, "sound play score_coin_star.mp3").size(), play.coinAwards);
    EXPECT_EQ(RuntimeAddCoinValue, coinsBefore_ + play.coinsWon);
    for (int slot = 1; slot < 12; ++slot) EXPECT_EQ(ToyClean_Var[slot], slot == play.cleanSlot ? 2 : 0) << slot;
  }

  // The level button, the exit popup's yes and the shelf, where the toy now stands in its
  // repaired look. Null, with a failure, where a step does not come.
  Level_Screen2* leaveThroughTheExitPopup(const WholePlay& play) {
    SCOPED_TRACE(std::string("leaving ") + play.eventWord);
    RepairScene* from = scene();
    if (from == nullptr) {
      ADD_FAILURE() << "no repair scene to leave";
      return nullptr;
    }
    const std::string exit = std::string("event N_") + play.exitWord + "_Exit_";
    std::size_t mark = run_.mark();
    tapOn(run_, from->levelButton);
    const std::vector<Exit_PopUp_Ad_View*> popups = popupsOn(from);
    if (popups.size() != 1u) {
      ADD_FAILURE() << "the level button opened " << popups.size() << " exit popups";
      return nullptr;
    }
    EXPECT_NE(game_test::indexOf(run_.linesSince(mark), exit + "Called"), -1);
    mark = run_.mark();
    tapOn(run_, popups.front()->yesButton());
    run_.run({"frames 1"});
    EXPECT_NE(game_test::indexOf(run_.linesSince(mark), exit + "YES"), -1);
    EXPECT_NE(game_test::indexOf(run_.linesSince(mark), "scene Level_Screen2"), -1);
    run_.wait(0.1);  // the shelf sets the repaired looks just after its start
    Level_Screen2* shelf = run_.screen<Level_Screen2>();
    if (shelf == nullptr || shelf->toySprite(play.level) == nullptr) {
      ADD_FAILURE() << "yes did not lead to the shelf with its toy";
      return nullptr;
    }
    const engine::Sprite* toy = shelf->toySprite(play.level);
    EXPECT_EQ(toy->describe(), play.shelfPicture);
    EXPECT_EQ(toy->isVisible(), !play.repairedSprite);
    int repairedShown = 0;
    for (engine::Node* child : shelf->getChildren()) {
      if (child != toy && child->describe() == play.shelfPicture && child->isVisible()) ++repairedShown;
    }
    EXPECT_EQ(repairedShown, play.repairedSprite ? 1 : 0);
    return shelf;
  }

 private:
  void sample() {
    if (RepairScene* s = scene()) {
      if (steps_.empty() || steps_.back() != s->stepCounter) steps_.push_back(s->stepCounter);
    }
  }
  GameRun& run_;
  const bool keepingTrace_ = std::getenv("TOYSHOP_TRACE_DIR") != nullptr;
  std::vector<int> steps_;
  std::size_t start_ = 0;
  int coinsBefore_ = 0;
};

// A repair scene put up on its own, at once, without the shelf: its first frame run (or what
// `start` says), the running scene as its class, and a player for its gestures.
template <class Scene>
struct SceneAlone : GameRun {
  explicit SceneAlone(const std::string& start = "frames 1") {
    engine::Director::getInstance()->replaceScene(Scene::createScene());
    run({start});
    scene = screen<Scene>();
  }
  RepairPlayer play{*this};
  Scene* scene = nullptr;
  // A node moved to a design point, as a step's slide would have brought it.
  static void place(engine::Node* node, Point at) { node->setPosition(designPoint(at.x, at.y)); }
  std::vector<std::string> textsFrom(std::size_t mark) const { return texts(linesSince(mark)); }
};

// A repair scene opened the way the customer scene opens it, its first frame run, and played
// with the lines of its gesture tables, without a player counting its steps.
struct OpenedScene : GameRun {
  explicit OpenedScene(engine::Scene* (*create)()) {
    engine::Director::getInstance()->replaceScene(create());
    run({"frames 1"});
    scene = screen<RepairScene>();
  }
  void perform(const Gesture& g) {
    for (const std::string& line : plays::protocolLines(g)) run({line});
  }
  void perform(const std::vector<Gesture>& gestures) {
    for (const Gesture& g : gestures) perform(g);
  }
  RepairScene* scene = nullptr;
};

// A registered shelf level's scene, walked to from the shelf with every level open (so none is
// bought on the way), ready for its whole play; `scene` is null, with a failure, where it does
// not come.
struct LevelPlay {
  explicit LevelPlay(int level) {
    const plays::PlayRow* row = plays::playOfLevel(level);
    if (row == nullptr) {
      ADD_FAILURE() << "no play for shelf level " << level;
      return;
    }
    whole = row->play();
    for (int l = 1; l <= 11; ++l) run.sim().engine().store().setBoolForKey("LevelNumber" + std::to_string(l), true);
    scene = play.fromTheShelf(whole);
  }
  GameRun run;
  RepairPlayer play{run};
  WholePlay whole{};
  RepairScene* scene = nullptr;
};

}  // namespace screen_test
