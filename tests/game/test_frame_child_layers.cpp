// Child layers, the layer turn and sprites made at run time, on a small scene of their own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame_scene.h"

namespace {

using frame_test::FrameScene;
using frame_test::SceneRun;
using repair::LayerStart;

struct Layered {
  engine::Layer* layer = nullptr;
  engine::Sprite* inside = nullptr;
  std::vector<bool> hits;  // per touch began: did the point lie in the child's box
};

// A closed close-up holding one sprite at (300, 300): its box answers scene-layer points
// directly, at scale 0 (drawn at no size) as at scale 1.
TEST(FrameChildLayers, AChildIsHitWhereItStandsAtScaleZeroAndOne) {
  Layered l;
  SceneRun run([&](FrameScene& s) {
    l.layer = repair::addChildLayer(&s, LayerStart::Closed, {9});
    l.inside = repair::addSprite(l.layer, "close_up_part.png", {300, 300});
  });
  FrameScene& s = run.scene();
  s.began = [&](engine::Vec2 p) { l.hits.push_back(repair::contains(l.inside, p)); };
  ASSERT_NE(l.layer, nullptr);
  EXPECT_EQ(l.layer->getScale(), 0.0f);
  EXPECT_TRUE(l.layer->isVisible());
  EXPECT_NE(run.dumpLineOf("close_up_part.png").find("box=384,512,0,0"), std::string::npos);

  run.touch("tap", {300, 300});
  run.touch("tap", {500, 300});
  repair::run(l.layer, {engine::ScaleTo::create(1.0f, 1.0f)});
  run.wait(1.1);
  EXPECT_EQ(l.layer->getScale(), 1.0f);
  run.touch("tap", {300, 300});
  run.touch("tap", {500, 300});
  EXPECT_EQ(l.hits, (std::vector<bool>{true, false, true, false}));
  // Open, the child is drawn where it is hit.
  EXPECT_NE(run.dumpLineOf("close_up_part.png").find("world=300,300"), std::string::npos);
}

TEST(FrameChildLayers, LayersStartShownHiddenOrClosed) {
  struct Case {
    LayerStart start;
    bool visible;
    float scale;
  };
  for (const Case c : {Case{LayerStart::Shown, true, 1.0f}, Case{LayerStart::Hidden, false, 1.0f},
                       Case{LayerStart::Closed, true, 0.0f}}) {
    engine::Layer* layer = nullptr;
    SceneRun run([&](FrameScene& s) { layer = repair::addChildLayer(&s, c.start, {3, 0.0f}); });
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->isVisible(), c.visible);
    EXPECT_EQ(layer->getScale(), c.scale);
    EXPECT_EQ(layer->getPosition(), (engine::Vec2{0, 0}));
    EXPECT_EQ(layer->getLocalZOrder(), 3);
  }
}

// A quarter of the turn squashes the drawn box to nothing; the hit box in the layer's own space
// stays; the full turn ends flat again, kept as data.
TEST(FrameChildLayers, TheLayerTurnIsASquashOfTheDrawnBoxOnly) {
  Layered l;
  SceneRun run([&](FrameScene& s) {
    l.layer = repair::addChildLayer(&s, LayerStart::Shown);
    l.inside = repair::addSprite(l.layer, "camera_side.png", {384, 300});
  });
  const engine::Rect own = l.inside->getBoundingBox();
  repair::run(l.layer, {repair::layerTurn(1.0f)});
  run.wait(0.25);
  const std::string quarter = run.dumpLineOf("Layer Layer");
  EXPECT_NE(quarter.find(" rot3d=0,90 "), std::string::npos) << quarter;
  const std::string squashed = run.dumpLineOf("camera_side.png");
  EXPECT_NE(squashed.find(",0,100"), std::string::npos) << squashed;  // no width, full height
  EXPECT_EQ(l.inside->getBoundingBox().size.width, own.size.width);
  run.wait(0.8);
  EXPECT_EQ(l.layer->getRotation3D().y, 360.0f);
  EXPECT_NE(run.dumpLineOf("camera_side.png").find("box=334,250,100,100"), std::string::npos);
}

// Copies made while the scene runs carry their tags and are found again; a tag nobody carries
// finds nothing.
TEST(FrameChildLayers, SpritesMadeAtRunTimeAreFoundByTag) {
  SceneRun run;
  FrameScene& s = run.scene();
  engine::Sprite* first = repair::addTaggedSprite(&s, "patch_panel_01.png", {200, 200}, 0.6, {5}, 1);
  engine::Sprite* second = repair::addTaggedSprite(&s, "patch_panel_02.png", {250, 200}, 0.6, {5}, 2);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(repair::spriteByTag(&s, 1), first);
  EXPECT_EQ(repair::spriteByTag(&s, 2), second);
  EXPECT_EQ(repair::spriteByTag(&s, 3), nullptr);
  EXPECT_EQ(second->getScale(), 0.6f);
  EXPECT_EQ(second->getLocalZOrder(), 5);
  EXPECT_EQ(second->getParent(), &s);
}

}  // namespace
