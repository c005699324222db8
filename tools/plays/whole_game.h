// The whole game as a player meets it, played on a simulator through its line protocol: from
// the launch to the shelf, then every registered shelf level in shelf order (bought with the
// coins earned so far where it is locked), its scene played to its finish by its gesture
// table, and out through the exit popup back to the shelf.
//
// Every line the driver sends is kept, so the same play is a `toyshop-sim` script: taps on the
// game's buttons and toys are aimed at where the running game draws them, and written down
// as the points they were aimed at.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "plays/play.h"
#include "simulator.h"

namespace plays {

class GameDriver {
 public:
  // Sends each line to `execute`; without one, to the simulator's own.
  using Executor = std::function<void(const std::string& line)>;
  explicit GameDriver(sim::Simulator& sim, Executor execute = {});

  // Runs after every line sent.
  std::function<void()> afterLine;

  void send(const std::string& line);
  void comment(const std::string& text);  // a line of the script that the simulator skips
  void perform(const Gesture& g);
  void perform(const std::vector<Gesture>& gestures);

  // The running scene's layer as the screen class T, or null.
  template <class T>
  T* screen() const {
    engine::Scene* scene = sim_.engine().director().getRunningScene();
    if (scene == nullptr || scene->getChildrenCount() == 0) return nullptr;
    return dynamic_cast<T*>(scene->getChildren().front());
  }
  // A tap at the centre of where the node is drawn.
  void tapOn(const engine::Node* node);

  // Each returns false, having sent what it could, where a screen it needs does not come.
  // The loading screen (an interstitial ready, so it is short), play on the title screen,
  // the shelf.
  bool launchToTheShelf();
  // The level's toy on the shelf (bought there when locked and affordable), and the
  // customer's toy on the table, which opens the repair scene.
  bool shelfToTheScene(int level, int customer);
  // The level button, the exit popup's yes, the shelf after its start.
  bool sceneToTheShelf();

  // The step values seen after the lines sent since the last clearSteps(), in order, each
  // change once.
  const std::vector<int>& steps() const { return steps_; }
  void clearSteps() { steps_.clear(); }

  // Every line sent, comments included.
  const std::vector<std::string>& script() const { return script_; }

 private:
  sim::Simulator& sim_;
  Executor execute_;
  std::vector<std::string> script_;
  std::vector<int> steps_;
  int lineNumber_ = 0;
};

// What the whole game's play calls between its parts; any may be empty.
struct WholeGameHooks {
  std::function<void(const ScenePlay&)> enteredScene;  // the scene's first frame
  std::function<void(const ScenePlay&)> playedScene;   // its gesture table done
  std::function<void(const ScenePlay&)> backOnShelf;   // back on the shelf after it
};

// Plays the whole game from a launched simulator; false where a screen did not come.
bool playWholeGame(GameDriver& driver, const WholeGameHooks& hooks = {});

// The whole game's script, as played on a fresh simulator with a fresh store.
std::string wholeGameScript();

}  // namespace plays
