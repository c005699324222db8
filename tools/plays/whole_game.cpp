#include "plays/whole_game.h"

#include <cstdio>
#include <sstream>

#include "repair/frame/RepairScene.h"
#include "screens/Customer_View.h"
#include "screens/Exit_PopUp_Ad_View.h"
#include "screens/Level_Screen2.h"
#include "screens/Main_Screen2.h"

namespace plays {

namespace {

engine::Rect worldBox(const engine::Node* node) {
  const engine::Node* parent = node->getParent();
  const engine::Rect box = node->getBoundingBox();
  return parent ? parent->nodeToWorldTransform().applyToRect(box) : box;
}

// The first child of `parent` showing this image, or null.
const engine::Node* childShowing(const engine::Node* parent, const std::string& file) {
  for (const engine::Node* child : parent->getChildren()) {
    if (child->describe() == file) return child;
  }
  return nullptr;
}

const Exit_PopUp_Ad_View* popupOn(const engine::Node* layer) {
  for (const engine::Node* child : layer->getChildren()) {
    if (const auto* p = dynamic_cast<const Exit_PopUp_Ad_View*>(child)) return p;
  }
  return nullptr;
}

}  // namespace

GameDriver::GameDriver(sim::Simulator& sim, Executor execute) : sim_(sim), execute_(std::move(execute)) {}

void GameDriver::send(const std::string& line) {
  script_.push_back(line);
  if (execute_) {
    execute_(line);
  } else {
    sim_.execute(line, ++lineNumber_);
  }
  if (const RepairScene* s = screen<RepairScene>()) {
    if (steps_.empty() || steps_.back() != s->stepCounter) steps_.push_back(s->stepCounter);
  }
  if (afterLine) afterLine();
}

void GameDriver::comment(const std::string& text) { script_.push_back("# " + text); }

void GameDriver::perform(const Gesture& g) {
  for (const std::string& line : protocolLines(g)) send(line);
}
void GameDriver::perform(const std::vector<Gesture>& gestures) {
  for (const Gesture& g : gestures) perform(g);
}

void GameDriver::tapOn(const engine::Node* node) {
  const engine::Rect r = worldBox(node);
  char text[96];
  std::snprintf(text, sizeof text, "tap %.4f %.4f", static_cast<double>(r.midX()), static_cast<double>(r.midY()));
  send(text);
}

bool GameDriver::launchToTheShelf() {
  send("host-answer isLoadinterstitialAd YES");
  send("wait 9");
  const Main_Screen2* title = screen<Main_Screen2>();
  const engine::Node* play = title ? childShowing(title, "Play_button.png") : nullptr;
  if (play == nullptr) return false;
  send("wait 2.5");  // the buttons have come to rest
  tapOn(play);
  if (screen<Level_Screen2>() == nullptr) return false;
  send("wait 1");
  return true;
}

bool GameDriver::shelfToTheScene(int level, int customer) {
  const Level_Screen2* shelf = screen<Level_Screen2>();
  if (shelf == nullptr) return false;
  tapOn(shelf->toySprite(level));
  send("wait 1");  // the shelf's hand-over
  const Customer_View* customers = screen<Customer_View>();
  if (customers == nullptr) return false;
  send("wait 3.6");  // the kid reaches the table
  tapOn(customers->tableToy(customer));
  return screen<RepairScene>() != nullptr;
}

bool GameDriver::sceneToTheShelf() {
  const RepairScene* scene = screen<RepairScene>();
  if (scene == nullptr) return false;
  tapOn(scene->levelButton);
  const Exit_PopUp_Ad_View* popup = popupOn(scene);
  if (popup == nullptr) return false;
  tapOn(popup->yesButton());
  send("frames 1");
  send("wait 0.1");  // the shelf sets the repaired looks just after its start
  return screen<Level_Screen2>() != nullptr;
}

bool playWholeGame(GameDriver& driver, const WholeGameHooks& hooks) {
  driver.comment("From the launch to the shelf.");
  if (!driver.launchToTheShelf()) return false;
  for (const PlayRow& row : registeredPlays()) {
    const ScenePlay play = row.play();
    driver.comment("Shelf level " + std::to_string(play.level) + ": " + play.sceneClass + ".");
    driver.clearSteps();
    if (!driver.shelfToTheScene(play.level, play.customer)) return false;
    driver.send("frames 1");  // the scene's first frame
    if (hooks.enteredScene) hooks.enteredScene(play);
    driver.perform(play.gestures);
    if (hooks.playedScene) hooks.playedScene(play);
    if (!driver.sceneToTheShelf()) return false;
    if (hooks.backOnShelf) hooks.backOnShelf(play);
  }
  return true;
}

std::string wholeGameScript() {
  std::ostringstream out;
  std::ostream none(nullptr);
  sim::Simulator sim(sim::Options{}, out, none);
  GameDriver driver(sim);
  const bool whole = playWholeGame(driver);
  std::string text =
      "# The whole game from a fresh store: every shelf level that has a play, in shelf order, each\n"
      "# bought with the coins earned so far where it is locked, played to its finish and left through\n"
      "# the exit popup. Written by toyshop-whole-script from the scenes' gesture tables; do not edit.\n";
  if (!whole) text += "# The play stopped early: a screen it needed did not come.\n";
  for (const std::string& line : driver.script()) text += line + "\n";
  return text;
}

}  // namespace plays
