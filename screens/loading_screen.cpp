/*
 * Shows a loading screen whose bar follows a timer, not any measured work. After the title's
 * opening animation, progressbar_fill_start sets two timers going: progress_done adds one percent
 * per call, and AdLoad looks once a second for a ready interstitial and, on finding one, shortens
 * the other timer's interval. Both share tickCounter through the bar's progress, and at 100
 * progress_done stops both timers, asks for the app-open ad and moves on to the title screen.
 */
#include "screens/loading_screen.h"

#include <cstdio>

#include "bridge/AdSponsor.h"
#include "bridge/Brightlane.h"
#include "common/make_scene.h"
#include "common/placement.h"
#include "common/touch_binding.h"
#include "engine/actions.h"
#include "screens/Main_Screen2.h"
#include "screens/screen_parts.h"

engine::Scene* loading_screen::createScene() { return makeScene<loading_screen>(); }

loading_screen* loading_screen::create() { return engine::makeAutoreleased<loading_screen>(); }

namespace {

// Stretched with the window on each axis.
void stretchWithWindow(engine::Node* node) {
  node->setScale(designScaleX(1.0), designScaleY(1.0));
}

}  // namespace

bool loading_screen::init() {
  if (!engine::Layer::init()) return false;
  using namespace engine;

  background = Sprite::create("kestrelbg_2.png");
  background->setPosition(designPoint(384, 512));
  stretchWithWindow(background);
  addChild(background, 0);

  title = Sprite::create("kestreltittle.png");
  title->setPosition(designPoint(384, 480.000366));
  title->setScale(designScale(1.0));
  addChild(title, 0);

  barFrame = Sprite::create("kestrelprogress_back.png");
  barFrame->setPosition(designPoint(384, 236));
  stretchWithWindow(barFrame);
  addChild(barFrame, 0);

  // Grows from the left edge to the right; its height never changes.
  bar = ProgressBar::create(Sprite::create("kestrelprogress_front.png"));
  // With the anchor at the top left, the position below is the bar's upper left corner, not its
  // centre as for the frame.
  bar->setAnchorPoint(Vec2(0.0f, 1.0f));
  bar->setMidpoint(Vec2(0.0f, 1.0f));
  bar->setBarChangeRate(Vec2(1.0f, 0.0f));
  bar->setPercentage(0.0f);
  bar->setPosition(designPoint(140.06308, 261.594513));
  stretchWithWindow(bar);
  addChild(bar, 0);

  percentLabel = Label::createWithTTF("0%", "fonts/arial.ttf", 50);
  percentLabel->setColor(Color3B{255, 255, 255});
  percentLabel->setAnchorPoint(Vec2(0.5f, 0.5f));
  percentLabel->setPosition(designPoint(384, 295.200256));
  percentLabel->setVisible(false);
  addChild(percentLabel, 0);

  dots = Sprite::create("L_loading_ani_1.png");
  dots->setPosition(designPoint(384, 154.800201));
  stretchWithWindow(dots);
  dots->setVisible(false);
  addChild(dots, 0);

  // The title narrows to a line and widens again; the bar starts filling 0.1 s after.
  const float fx = designFactorX();
  const float fy = designFactorY();
  // One second of waiting and three half-second steps make 2.5 s, the same delay after which the
  // percentage and the dots appear; change them together.
  title->runAction(Sequence::create(
      DelayTime::create(1.0f), ScaleTo::create(0.5f, fx, fy), ScaleTo::create(0.5f, 0.0f, fy),
      ScaleTo::create(0.5f, fx, fy), CallFunc::create([this] {
        scheduleOnce(&loading_screen::progressbar_fill_start, 0.1f);
      })));

  percentLabel->runAction(Sequence::create(DelayTime::create(2.5f), Show::create()));

  // The endless animation runs beside the delayed Show, because in one sequence nothing could
  // follow it. The dots are already cycling, unseen, when they appear.
  dots->runAction(RepeatForever::create(Animate::create(
      {"L_loading_ani_1.png", "L_loading_ani_2.png", "L_loading_ani_3.png"}, 0.2f)));
  dots->runAction(Sequence::create(DelayTime::create(2.5f), Show::create()));

  // Swallows every touch so nothing beneath the loading screen ever hears one.
  listenToTouches(this, /*swallow=*/true);
  return true;
}

void loading_screen::progressbar_fill_start(float) {
  // At 0.6 s a tick the full bar takes about 60 s; at the faster 0.05 s it would take about 5 s.
  schedule(&loading_screen::progress_done, 0.6f);
  schedule(&loading_screen::AdLoad, 1.0f);
}

void loading_screen::progress_done(float) {
  ++tickCounter;
  bar->setPercentage(static_cast<float>(tickCounter));

  char text[16];
  // The number is padded to three places, so 7 gives two spaces and "7%", while 100 gives "100%".
  std::snprintf(text, sizeof text, "%3.0f%%", static_cast<double>(bar->getPercentage()));
  percentLabel->setString(text);

  if (tickCounter < 100) return;

  percentLabel->setVisible(false);
  dots->setVisible(false);
  // Both timers must stop here: another tick would pass the test above and open the title screen
  // again, and AdLoad could restart the ticks.
  unschedule(&loading_screen::AdLoad);
  unschedule(&loading_screen::progress_done);
  AdSponsor::AppOpenMethod();
  screens::showScene(Main_Screen2::createScene());
}

// An interstitial ready means the wait is no longer needed: finish twelve times faster.
void loading_screen::AdLoad(float) {
  if (!Brightlane::isInterstitalADLoaded()) return;
  unschedule(&loading_screen::AdLoad);
  // Only the interval changes; tickCounter is kept, so the bar goes on from where it stood. If the
  // ad is found at 10 s, 16 ticks are done and the other 84 take about 4.2 s.
  unschedule(&loading_screen::progress_done);
  schedule(&loading_screen::progress_done, 0.05f);
}

bool loading_screen::onTouchBegan(engine::Touch& touch) {
  touchPoint = convertToNodeSpace(touch.getLocation());
  return true;
}

void loading_screen::onTouchMoved(engine::Touch& touch) {
  touchPoint = convertToNodeSpace(touch.getLocation());
}

void loading_screen::onTouchEnded(engine::Touch& touch) {
  touchPoint = convertToNodeSpace(touch.getLocation());
}
