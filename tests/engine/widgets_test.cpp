// Progress bars, labels, particle systems and draw nodes.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/draw_node.h"
#include "engine/engine.h"
#include "engine/label.h"
#include "engine/particles.h"
#include "engine/progress_bar.h"
#include "engine/sprite.h"
#include "engine_peers.h"
#include "scene_test_support.h"

namespace {

using engine::Size;
using engine::Vec2;
using scene_test::EngineTest;

// The bar of the repair stages grows by 100/245 per rub, added in double and stored as float:
// near the end the sum overshoots 100 and must come back as exactly 100.
const float kOvershoot = static_cast<float>(static_cast<double>(99.59210205078125f) + 0.408163265306122);

// One row of a running sequence: the rows are applied in order to the same bar, so `stored` and
// `stores` depend on each row before them. Inserting or moving a row that changes the value shifts
// the counts of the rows after it.
struct PercentStep {
  float set;
  float stored;
  unsigned stores;  // stores so far
};
const PercentStep kPercentSteps[] = {
    {50, 50, 1},
    {50, 50, 1},  // the same value is not stored again
    {-3, 0, 2},
    {-1, 0, 2},   // clamps to what is stored: no store
    {99.59210205078125f, 99.59210205078125f, 3},
    {kOvershoot, 100, 4},
    {100, 100, 4},
    {250, 100, 4},
    {std::numeric_limits<float>::quiet_NaN(), 100, 4},
    {std::numeric_limits<float>::infinity(), 100, 4},
    {0, 0, 5},
    {-std::numeric_limits<float>::infinity(), 0, 5},
};

TEST_F(EngineTest, ProgressClampsAndStoresOnlyChanges) {
  // If the float rounding gave exactly 100, the `kOvershoot` row would pass without any clamping,
  // so the test stops here.
  ASSERT_GT(kOvershoot, 100.0f) << "the case must really overshoot";
  engine::ProgressBar* bar = engine::ProgressBar::create(engine::Sprite::create("bar.png"));
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->getPercentage(), 0.0f);
  // Creation leaves the count at 0, which is why the first row, 0 to 50, expects 1.
  EXPECT_EQ(engine::ProgressBarPeer::storeCount(*bar), 0u);
  int step = 0;
  for (const PercentStep& s : kPercentSteps) {
    bar->setPercentage(s.set);
    // The step number in the message is the zero-based row of the table; a failed row does not
    // stop the later ones.
    EXPECT_EQ(bar->getPercentage(), s.stored) << "step " << step;
    EXPECT_EQ(engine::ProgressBarPeer::storeCount(*bar), s.stores) << "step " << step;
    ++step;
  }
}

TEST_F(EngineTest, ProgressBarTakesItsSpritesSize) {
  engine::Sprite* sprite = engine::Sprite::create("bar.png");
  // The size is set before the bar is created, so the test covers only a size the sprite already
  // has at that moment.
  sprite->setContentSize({300, 20});
  engine::ProgressBar* bar = engine::ProgressBar::create(sprite);
  EXPECT_EQ(bar->getContentSize(), Size(300, 20));
  EXPECT_EQ(bar->getSprite(), sprite);
  EXPECT_EQ(bar->describe(), "bar.png");
  bar->setMidpoint({0, 0.5f});
  bar->setBarChangeRate({1, 0});
  EXPECT_EQ(bar->getMidpoint(), Vec2(0, 0.5f));
  EXPECT_EQ(bar->getBarChangeRate(), Vec2(1, 0));
  // The bar keeps its sprite alive on its own.
  engine_.releasePool().drain();
  EXPECT_EQ(engine::ProgressBar::create(nullptr), nullptr);
}

TEST_F(EngineTest, LabelsKeepTheirTextAndFont) {
  engine::Label* ttf = engine::Label::createWithTTF("Level 3", "fonts/Marker Felt.ttf", 40);
  engine::Label* sys = engine::Label::createWithSystemFont("Hi", "fonts/arial.ttf", 40);
  ASSERT_NE(ttf, nullptr);
  ASSERT_NE(sys, nullptr);
  EXPECT_EQ(ttf->getString(), "Level 3");
  EXPECT_EQ(ttf->fontName(), "fonts/Marker Felt.ttf");
  EXPECT_EQ(ttf->fontSize(), 40.0f);
  EXPECT_FALSE(ttf->isSystemFont());
  EXPECT_TRUE(sys->isSystemFont());
  EXPECT_EQ(ttf->describe(), "\"Level 3\"");

  // The estimated size follows the text: longer is wider, two lines are taller.
  const Size one = sys->getContentSize();
  EXPECT_GT(one.width, 0);
  sys->setString("Hi there");
  EXPECT_GT(sys->getContentSize().width, one.width);
  EXPECT_EQ(sys->getContentSize().height, one.height);
  sys->setString("Hi\nHi");
  // Width follows the longest line, not the total text: both lines are "Hi", so it equals the
  // first measurement while the height grows.
  EXPECT_EQ(sys->getContentSize().width, one.width);
  EXPECT_GT(sys->getContentSize().height, one.height);
  sys->setString("");
  // Empty text has no height either, rather than keeping the height of one line.
  EXPECT_EQ(sys->getContentSize(), Size(0, 0));
}

TEST_F(EngineTest, ParticleSystemsRecordTheirFileAndAge) {
  engine::ParticleSystem* first = engine::ParticleSystem::create("particles/stars.plist");
  // Neither system is added to a parent, so the test holds its own reference while the frames run
  // and gives it back at the end.
  first->retain();
  for (int i = 0; i < 30; ++i) engine_.director().mainLoop();
  engine::ParticleSystem* second = engine::ParticleSystem::create("particles/dust.plist");
  second->retain();
  for (int i = 0; i < 30; ++i) engine_.director().mainLoop();
  EXPECT_EQ(first->file(), "particles/stars.plist");
  EXPECT_EQ(first->describe(), "particles/stars.plist");
  // Age counts from each system's creation: 30 + 30 frames at 60 a second make 1.0 s for the
  // first, and the 30 after its creation make 0.5 s for the second.
  EXPECT_DOUBLE_EQ(first->age(), 1.0);
  EXPECT_DOUBLE_EQ(second->age(), 0.5);
  first->release();
  second->release();
}

TEST_F(EngineTest, DrawNodeKeepsSegmentsUntilCleared) {
  engine::DrawNode* d = engine::DrawNode::create(3);
  // The width given to `create` is only the default; each segment below passes its own radius, and
  // the second reads back 2, not 3.
  EXPECT_EQ(d->defaultLineWidth(), 3.0f);
  d->drawSegment({0, 0}, {10, 0}, 1.5f, {1, 0, 0, 1});
  d->drawSegment({10, 0}, {10, 10}, 2, {0, 1, 0, 1});
  // Must hold before `segments()[1]` is read, hence an assert.
  ASSERT_EQ(d->segments().size(), 2u);
  EXPECT_EQ(d->segments()[1].from, Vec2(10, 0));
  EXPECT_EQ(d->segments()[1].to, Vec2(10, 10));
  EXPECT_EQ(d->segments()[1].radius, 2.0f);
  d->clear();
  EXPECT_TRUE(d->segments().empty());
  // Clearing leaves the node usable: the new segment is counted from zero, giving 1 and not 3.
  d->drawSegment({1, 1}, {2, 2}, 1, {});
  EXPECT_EQ(d->segments().size(), 1u);
}

}  // namespace
