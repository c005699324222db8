#include "screens/Main_Screen2.h"

#include "app/globals.h"
#include "app/placement.h"
#include "bridge/AdSponsor.h"
#include "bridge/Brightlane.h"
#include "engine/actions.h"
#include "screens/Level_Screen2.h"

namespace {

void playOnce(const char* file) { engine::audio().playEffect(file, false, 1.0f, 0.0f, 1.0f); }

// Pulses between two scales for ever, half a second each way.
engine::Action* pulse(float up, float down) {
  using namespace engine;
  return RepeatForever::create(
      Sequence::create(ScaleTo::create(0.5f, up), ScaleTo::create(0.5f, down)));
}

engine::Action* slideInAfterOneSecond(engine::Vec2 to) {
  using namespace engine;
  return Sequence::create(DelayTime::create(1.0f),
                          EaseBackOut::create(MoveTo::create(1.0f, to)));
}

}  // namespace

engine::Scene* Main_Screen2::createScene() {
  engine::Scene* scene = engine::Scene::create();
  if (scene == nullptr) return nullptr;
  if (auto* layer = engine::makeAutoreleased<Main_Screen2>()) scene->addChild(layer);
  return scene;
}

Main_Screen2::~Main_Screen2() = default;

bool Main_Screen2::init() {
  if (!engine::Layer::init()) return false;
  using namespace engine;

  analytics().logEvent("Mendora_MainScreen_Open");

  firstBackground = Sprite::create("bg002.png");
  secondBackground = Sprite::create("bg55.png");
  door = Sprite::create("door_01.png");
  for (Sprite* backdrop : {firstBackground, secondBackground, door}) {
    backdrop->setPosition(designPoint(384, 512));
    backdrop->setScale(designScale(1.0));
    addChild(backdrop);
  }

  // The host draws the icon itself; the frame only rings it, in window units as written.
  iconAdFrame = Sprite::create("FrameAd.png");
  iconAdFrame->setPosition(20000.0f, 200000.0f);
  iconAdFrame->setScale(1.0f);
  iconAdFrame->runAction(pulse(1.1f, 1.0f));
  addChild(iconAdFrame, 10);

  if (Brightlane::isIconADLoaded()) {
    StoreiconadX = 100;
    StoreiconadY = 111;
    iconAdFrame->setPosition(100.0f, 100.0f);
    Brightlane::showIconAd(static_cast<float>(StoreiconadX), static_cast<float>(StoreiconadY),
                           100.0f, 100.0f);
  } else {
    Brightlane::hideIconAd();
  }

  sponsorVideoButton = Sprite::create("YoutubeButton.png");
  sponsorVideoButton->setPosition(designPoint(650, 100));
  sponsorVideoButton->setScale(designScale(0.5));
  addChild(sponsorVideoButton, 12);
  sponsorVideoButton->runAction(pulse(designScale(0.6), designScale(0.5)));

  title = Sprite::create("title.png");
  title->setPosition(designPoint(384, 1520.800415));
  title->setScale(designScale(1.0));
  addChild(title);
  title->runAction(EaseBackOut::create(MoveTo::create(1.0f, designPoint(384, 777.013977))));

  schedule(&Main_Screen2::ToolBack_Sound, 1.0f, 1, 0.01f);

  playButton = Sprite::create("Play_button.png");
  playButton->setPosition(designPoint(384, -1192.000244));
  playButton->setScale(designScale(1.0));
  addChild(playButton);
  playButton->runAction(slideInAfterOneSecond(designPoint(384, 242.000244)));

  moreGamesButton = Sprite::create("more_game_button.png");
  moreGamesButton->setPosition(designPoint(384, -1352.000244));
  moreGamesButton->setScale(designScale(1.0));
  addChild(moreGamesButton, 50);
  moreGamesButton->runAction(slideInAfterOneSecond(designPoint(384, 82.00024400000001)));

  scheduleOnce(&Main_Screen2::Title_Anim, 1.0f);
  scheduleOnce(&Main_Screen2::Play_Anim, 2.0f);

  TouchListener listener;
  listener.onBegan = [this](Touch& t) { return onTouchBegan(t); };
  listener.onMoved = [this](Touch& t) { onTouchMoved(t); };
  listener.onEnded = [this](Touch& t) { onTouchEnded(t); };
  Director::getInstance()->eventDispatcher().addTouchListener(this, std::move(listener));
  return true;
}

void Main_Screen2::ToolBack_Sound(float) { playOnce("Pachhu_gayu.mp3"); }

void Main_Screen2::Title_Anim(float) {
  using namespace engine;
  title->runAction(RepeatForever::create(Sequence::create(
      MoveBy::create(1.0f, designPoint(0, -50)), MoveBy::create(1.0f, designPoint(0, 50)))));
}

void Main_Screen2::Play_Anim(float) {
  playButton->runAction(pulse(1.1f, 1.0f));
  moreGamesButton->runAction(pulse(1.1f, 1.0f));
}

// Buttons are tested where they stand at this moment, sliding or not.
bool Main_Screen2::onTouchBegan(engine::Touch& touch) {
  const engine::Vec2 p = convertToNodeSpace(touch.getLocation());

  // The sponsor video takes the whole touch, even where it overlaps another button.
  if (sponsorVideoButton->getBoundingBox().containsPoint(p)) {
    playOnce("button_tap_new.mp3");
    AdSponsor::showVideoSponsorAds();
    return true;
  }
  if (playButton->getBoundingBox().containsPoint(p)) {
    engine::analytics().logEvent("Mendora_MainScreen_Finish");
    if (engine::Scene* shelf = Level_Screen2::createScene()) {
      engine::Director::getInstance()->replaceScene(shelf);
    }
    playOnce("button_touch123.mp3");
  }
  if (moreGamesButton->getBoundingBox().containsPoint(p)) {
    playOnce("button_touch123.mp3");
    Brightlane::showMoreApps();
  }
  return true;
}

// Only the start of a touch counts on this screen.
void Main_Screen2::onTouchMoved(engine::Touch&) {}

void Main_Screen2::onTouchEnded(engine::Touch&) {}
