#include "screens/Level_Screen2.h"

#include <cstdio>
#include <string>

#include "bridge/Brightlane.h"
#include "common/coin_balance.h"
#include "common/globals.h"
#include "common/make_scene.h"
#include "common/placement.h"
#include "common/touch_binding.h"
#include "engine/actions.h"
#include "screens/Customer_View.h"
#include "screens/Main_Screen2.h"
#include "screens/screen_parts.h"

using screens::placed;
using screens::playOnce;

// Shelf level -> image, toy place, price-tag place, customer number, repair-state number.
const Level_Screen2::ToyRow Level_Screen2::kToys[12] = {
    {nullptr, 0, 0, 0, 0, 0, 0},
    {"toy_010.png", 206.22287, 873.659668, 0, 0, 4, 2},
    {"toy_09.png", 372.623657, 865.28186, 0, 0, 9, 9},
    {"toy_01.png", 555.379211, 849.921692, 0, 0, 5, 6},
    {"toy_04.png", 176.35675, 662.342102, 176.35675, 566.458252, 2, 7},
    {"toy_05.png", 353.423889, 671.186768, 349.158051, 566.458252, 1, 1},
    {"toy_03.png", 552.535889, 655.826599, 551.113342, 566.458252, 7, 4},
    {"toy_02.png", 246.757019, 435.666107, 249.602066, 362.123077, 8, 5},
    {"toy_06.png", 519.11261, 451.026245, 521.957642, 362.123077, 3, 8},
    {"toy_07.png", 148.623566, 235.985809, 135.822586, 150.807236, 6, 3},
    {"toy_08.png", 387.557587, 228.5383, 383.290009, 150.807236, 11, 11},
    {"toy_011.png", 644.980957, 255.068863, 644.26886, 150.807236, 10, 10},
};

namespace {

// The toys are added in this order of shelf levels; later ones are drawn on top.
constexpr int kToyDrawOrder[Level_Screen2::kLevels] = {3, 5, 4, 8, 1, 9, 11, 10, 2, 6, 7};

// Levels whose one sprite stands for both looks.
bool hasRepairedLook(int level) { return level != 1 && level != 10; }

std::string unlockKey(int level) {
  char key[32];
  std::snprintf(key, sizeof key, "LevelNumber%d", level);
  return key;
}

}  // namespace

engine::Scene* Level_Screen2::createScene() { return makeScene<Level_Screen2>(); }

// A notice must never reach a shelf that is gone, whatever way it went.
Level_Screen2::~Level_Screen2() {
  if (brightlaneRewardListener == this) brightlaneRewardListener = nullptr;
}

bool Level_Screen2::init() {
  if (!engine::Layer::init()) return false;
  using namespace engine;

  analytics().logEvent("Mendora_LevelScreen_Open");
  Brightlane::hideIconAd();

  firstBackground = placed("bg002.png", 384, 512);
  addChild(firstBackground);
  secondBackground = placed("bg55.png", 384, 512);
  addChild(secondBackground);

  home = placed("home.png", 702.398987, 956.647705);
  home->setGlobalZOrder(1);
  addChild(home);

  moreGames = placed("more_game_button.png", 702.398987, 851.647705);
  moreGames->setGlobalZOrder(1);
  addChild(moreGames);
  moreGames->runAction(screens::pulse(1.1f, 1.0f));

  for (int level : kToyDrawOrder) {
    const ToyRow& row = kToys[level];
    toys[level] = placed(row.image, row.x, row.y);
    addChild(toys[level]);
    if (hasRepairedLook(level)) {
      toysRepaired[level] = placed(row.image, row.x, row.y);
      toysRepaired[level]->setVisible(false);
      addChild(toysRepaired[level]);
    }
  }

  for (int level = kFreeLevels + 1; level <= kLevels; ++level) {
    priceTags[level] = placed("coin_pop.png", kToys[level].tagX, kToys[level].tagY);
    addChild(priceTags[level]);
  }

  // The doors swing open: each frame of the door shows in turn, the last one stays.
  for (int d = 1; d <= 3; ++d) {
    char file[24];
    std::snprintf(file, sizeof file, "door_0%d.png", d);
    doors[d] = placed(file, 384, 512);
    doors[d]->setVisible(false);
    addChild(doors[d]);
  }
  doors[1]->runAction(Sequence::create(Show::create(), DelayTime::create(0.5f), Hide::create()));
  doors[2]->runAction(Sequence::create(DelayTime::create(0.5f), Show::create(),
                                       DelayTime::create(0.5f), Hide::create()));
  doors[3]->runAction(Sequence::create(DelayTime::create(1.0f), Show::create()));

  scheduleOnce(&Level_Screen2::ToyClean_Method, 0.01f);
  playOnce("Door_Open.mp3");

  // The not-enough-coins popup waits at scale 0 above everything on the shelf.
  popupLayer = Layer::create();
  popupLayer->setScale(0.0f);
  addChild(popupLayer, 1000);
  popupBackground = placed("zoom_black_bg.png", 384, 512);
  popupLayer->addChild(popupBackground, 1000);
  popupMessage = placed("Not-enough-coins!.png", 384.999146, 526.000061);
  popupLayer->addChild(popupMessage, 1000);
  cancel = placed("cancle_button.png", 284, 324.887268, 0.0);
  popupLayer->addChild(cancel, 1000);
  video = placed("video_button.png", 484, 324.887268, 0.0);
  popupLayer->addChild(video, 1000);

  KeyValueStore* store = engine::store();
  for (int level = 1; level <= kLevels; ++level) {
    OpenLevelInLevel[level] = store;
    store->flush();
    LevelNumInLvlScr[level] = store->getIntegerForKey(unlockKey(level), LevelNumInLvlScr[level]);
  }

  // Only a first run starts from no coins, and a first run is a store without a balance: this
  // reset stores one, and so does every award. Counting the unlock keys instead would wipe
  // the coins of a rewarded video watched before the first level was opened.
  if (!store->hasKey("CoinScore")) {
    RuntimeAddCoinValue = 0;
    UserDCoinManage = store;
    UserDCoinManage->flush();
    UserDCoinManage->setIntegerForKey("CoinScore", 0);
  }

  for (int level = kFreeLevels + 1; level <= kLevels; ++level) {
    if (LevelNumInLvlScr[level] == 1) priceTags[level]->setPosition(2000.0f, 2000.0f);
  }

  reloadCoinBalance();

  coinBox = makeCoinBox();
  addChild(coinBox);

  coinText = makeCoinLabel(RuntimeAddCoinValue);
  addChild(coinText);

  coinBurst = makeCoinBurst();
  coinBurst->setGlobalZOrder(15);
  addChild(coinBurst);

  hand = placed("hand.png", 2227.1548, 319.200287);
  hand->setVisible(false);
  addChild(hand, 100);

  scheduleOnce(&Level_Screen2::Hand_Indicator, 1.0f);

  listenToTouches(this);
  return true;
}

void Level_Screen2::Hand_Indicator(float) {
  hand->stopAllActions();
  hand->setPosition(designPoint(236.22287, 843.659668));
  hand->runAction(screens::blinkForever());
}

// A toy repaired in this run shows its second sprite; both load the same picture.
void Level_Screen2::ToyClean_Method(float) {
  for (int level = 1; level <= kLevels; ++level) {
    if (ToyClean_Var[kToys[level].repairState] != 0) continue;
    toys[level]->setVisible(true);
    if (toysRepaired[level]) toysRepaired[level]->setVisible(false);
  }
  for (int level = 1; level <= kLevels; ++level) {
    if (ToyClean_Var[kToys[level].repairState] != 2) continue;
    if (toysRepaired[level]) {
      toys[level]->setVisible(false);
      toysRepaired[level]->setVisible(true);
    } else {
      toys[level]->setVisible(true);
    }
  }
}

bool Level_Screen2::popupIsOpen() const { return popupLayer->getScale() == designScale(1.0); }

bool Level_Screen2::onTouchBegan(engine::Touch& touch) {
  const engine::Vec2 world = touch.getLocation();
  const engine::Vec2 p = convertToNodeSpace(world);

  if (home->getBoundingBox().containsPoint(p)) {
    Brightlane::removeBrightlaneRewardListener();
    screens::showScene(Main_Screen2::createScene());
    playOnce("button_touch123.mp3");
  }

  screens::tapMoreGames(moreGames, p);

  if (popupIsOpen()) {
    // The popup's buttons live in the popup layer's space (the same as the shelf's while the
    // popup stands at its full size).
    const engine::Vec2 q = popupLayer->convertToNodeSpace(world);
    if (cancel->getBoundingBox().containsPoint(q) && cancel->getOpacity() == 255) {
      busyFlag = 0;
      playOnce("button_touch123.mp3");
      cancel->setOpacity(254);
      playAfterZero("Pachhu_gayu.mp3");
      closePopup();
    }
    if (video->getBoundingBox().containsPoint(q) && video->getOpacity() == 255) {
      busyFlag = 0;
      playOnce("button_touch123.mp3");
      video->setOpacity(254);
      if (LockManage) {
        Brightlane::setBrightlaneRewardListener(this);
        Brightlane::showRewardAds();
        playAfterZero("Pachhu_gayu.mp3");
        closePopup();
      } else {
        engine::messageBox("Not Connected to the Internet", "");
      }
    }
  }

  if (busyFlag != 0) return true;

  for (int level = 1; level <= kLevels; ++level) {
    if (!toys[level]->getBoundingBox().containsPoint(p)) continue;
    if (tapToy(level)) return true;
  }
  return true;
}

// Only the start of a touch counts on the shelf.
void Level_Screen2::onTouchMoved(engine::Touch&) {}

void Level_Screen2::onTouchEnded(engine::Touch&) {}

bool Level_Screen2::tapToy(int level) {
  using namespace engine;
  const ToyRow& row = kToys[level];

  busyFlag = 1;
  hand->stopAllActions();
  hand->setVisible(false);
  // Only the customer of the last toy tapped may walk in: a slot left from a tap whose
  // hand-over never came (home pressed in the 0.9 s) must not bring a second customer.
  for (int& slot : Customerview_Var) slot = 0;
  Customerview_Var[row.customer] = 1;
  playOnce("button_touch_Wood.mp3");
  toys[level]->runAction(Sequence::create(EaseBackInOut::create(ScaleTo::create(0.8f, designScale(1.2))),
                                          ScaleTo::create(0.1f, designScale(1.0))));

  if (level <= kFreeLevels) {
    if (LevelNumInLvlScr[level] == 1) {
      startHandOver();
      return false;
    }
    OpenLevelInLevel[level]->setBoolForKey(unlockKey(level), true);
    LevelNumInLvlScr[level] = 1;
    startHandOver();
    return true;
  }

  if (RuntimeAddCoinValue >= kPrice) {
    if (LevelNumInLvlScr[level] == 0) {
      playOnce("Coin_Drop.mp3");
      playOnce("Coin_Count.mp3");
      RuntimeAddCoinValue -= kPrice;
      coinText->setString(coinBalanceText(RuntimeAddCoinValue));
      UserDCoinManage->setIntegerForKey("CoinScore", RuntimeAddCoinValue);
      OpenLevelInLevel[level]->setBoolForKey(unlockKey(level), true);
      priceTags[level]->runAction(EaseBackInOut::create(ScaleTo::create(0.5f, 0.0f)));
    }
    LevelNumInLvlScr[level] = 1;
    startHandOver();
    return true;
  }

  if (LevelNumInLvlScr[level] == 1) startHandOver();
  if (LevelNumInLvlScr[level] == 0) {
    Customerview_Var[row.customer] = 0;
    scheduleOnce(&Level_Screen2::EnoughCoin, 0.1f);
  }
  return false;
}

void Level_Screen2::startHandOver() {
  using namespace engine;
  runAction(Sequence::create(DelayTime::create(0.9f),
                             CallFunc::create(this, &Level_Screen2::HandOver_Method)));
}

void Level_Screen2::HandOver_Method(float) {
  engine::analytics().logEvent("Mendora_LevelScreen_Finish");
  screens::showScene(Customer_View::createScene());
}

void Level_Screen2::playAfterZero(const char* file) {
  using namespace engine;
  runAction(Sequence::create(DelayTime::create(0.0f), CallFunc::create([file] { playOnce(file); })));
}

void Level_Screen2::closePopup() {
  using namespace engine;
  popupLayer->runAction(EaseBackInOut::create(ScaleTo::create(1.0f, 0.0f)));
}

void Level_Screen2::EnoughCoin(float) {
  using namespace engine;
  if (busyFlag != 1) return;

  playAfterZero("open_the_popup.mp3");
  popupLayer->runAction(EaseBackOut::create(ScaleTo::create(0.7f, designScale(1.0))));

  cancel->stopAllActions();
  cancel->setOpacity(255);
  video->setOpacity(255);
  for (Sprite* button : {cancel, video}) {
    button->runAction(Sequence::create(
        DelayTime::create(0.7f), EaseBackOut::create(ScaleTo::create(1.0f, designScale(0.8)))));
  }

  runAction(Sequence::create(DelayTime::create(1.7f),
                             CallFunc::create([] { playOnce("nocin.mp3"); })));
  // On the button itself, so that the next opening's stop also cancels a wobble still waiting.
  cancel->runAction(Sequence::create(
      DelayTime::create(1.8f),
      RepeatForever::create(Sequence::create(RotateTo::create(0.2f, 5.0f), RotateTo::create(0.2f, -5.0f)))));
}

void Level_Screen2::onRewardAdLoaded() {}

void Level_Screen2::onRewardAdFailedToLoad() {}

void Level_Screen2::onUserEarnedReward() {
  scheduleOnce(&Level_Screen2::CoinPlus_Method, 0.1f);
  Brightlane::removeBrightlaneRewardListener();
  Brightlane::hideBannerAds();
}

void Level_Screen2::CoinPlus_Method(float) { awardCoins(kVideoReward, coinBurst, coinText); }
