// A small repair scene for the frame's own tests: the frame's start with test values, a build
// step and the three step hooks handed to closures, so that each test sets up only the
// mechanism it checks. Touch commands take design points (no banner squeeze in the tests).
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "engine/engine.h"
#include "game_fixture.h"
#include "repair/frame/RepairScene.h"

namespace frame_test {

inline const repair::RepairSceneValues kValues{
    .shelfLevel = 2,
    .repairState = 9,
    .openEvent = "Mendora_FrameTest_Open",
    .finishEvent = "Mendora_FrameTest_Finish",
    .background = "frame_test_bg.png",
    .levelButton = {596.399048, 961.802673},
    .toolComeDelay = repair::kNone,
    .firstHintDelay = repair::kNone,
    .barCount = 2,
};

class FrameScene : public RepairScene {
 public:
  // Run by init after the background and the level button, before the bars and the coin box.
  static inline std::function<void(FrameScene&)> onBuild;
  static inline const repair::RepairSceneValues* values = &kValues;
  int items[3] = {};  // an item group for the tests
  std::string ownState;  // what describeState adds
  std::function<void(engine::Vec2)> began;
  std::function<void(engine::Vec2)> moved;
  std::function<void(engine::Vec2)> ended;
  // What the rows' hooks do; the rows name the members below.
  std::function<void(repair::ToolRow&)> onTaken;
  std::function<bool(repair::ToolRow&)> onReturning;
  std::function<void(repair::RubStage&, engine::Vec2)> onOwnRub;
  std::function<void(repair::RubStage&)> onEnded;
  void taken(repair::ToolRow& row) { onTaken(row); }
  bool returning(repair::ToolRow& row) { return onReturning(row); }
  void ownRub(repair::RubStage& stage, engine::Vec2 p) { onOwnRub(stage, p); }
  void stageEnded(repair::RubStage& stage) { onEnded(stage); }
  std::function<void(repair::LooseItems&, int)> onItemTaken;
  std::function<void(repair::LooseItems&, int)> onItemFitted;
  std::function<void(repair::LooseItems&, int)> onItemReturned;
  void itemTaken(repair::LooseItems& group, int k) { onItemTaken(group, k); }
  void itemFitted(repair::LooseItems& group, int k) { onItemFitted(group, k); }
  void itemReturned(repair::LooseItems& group, int k) { onItemReturned(group, k); }

  static engine::Scene* createScene() { return makeScene<FrameScene>(); }
  bool init() override {
    if (!beginScene(*values)) return false;
    if (onBuild) onBuild(*this);
    finishSceneStart();
    return true;
  }

  void describeState(std::string& line) const override { line += ownState; }

 protected:
  void stepsBegan(engine::Vec2 p) override {
    if (began) began(p);
  }
  void stepsMoved(engine::Vec2 p) override {
    if (moved) moved(p);
  }
  void stepsEnded(engine::Vec2 p) override {
    if (ended) ended(p);
  }
};

// A game run showing one frame test scene, built by `build`.
struct SceneRun : game_test::GameRun {
  explicit SceneRun(std::function<void(FrameScene&)> build = {}) {
    FrameScene::onBuild = std::move(build);
    engine::Director::getInstance()->replaceScene(FrameScene::createScene());
    run({"frames 1"});
    FrameScene::onBuild = {};
  }
  FrameScene& scene() { return *screen<FrameScene>(); }
  // "tap", "down", "move" or "up" at a design point.
  void touch(const char* phase, repair::Pt p) {
    run({std::string(phase) + " " + std::to_string(p.x) + " " + std::to_string(p.y)});
  }
  // The dump line of the first node whose dump name is `name`, or "".
  std::string dumpLineOf(const std::string& name) {
    const std::size_t from = mark();
    run({"dump"});
    for (const game_test::TraceLine& l : linesSince(from)) {
      if (l.text.find(" " + name + " ") != std::string::npos) return l.text;
    }
    return "";
  }
};

}  // namespace frame_test
