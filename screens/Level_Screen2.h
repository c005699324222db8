// The shelf: eleven toys in their fixed places, the price tags of the locked ones, the coin
// box, the home and more-games buttons, and the not-enough-coins popup with its rewarded-video
// offer. Levels 1 to 3 open on their first tap, levels 4 to 11 are bought once for 100 coins;
// a tap on an open (or just opened) toy hands its customer on to the customer scene 0.9 s
// later.
#pragma once

#include "common/BrightlaneRewardListener.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/label.h"
#include "engine/particles.h"
#include "engine/sprite.h"

class Level_Screen2 : public engine::Layer, public BrightlaneRewardListener {
 public:
  static engine::Scene* createScene();
  bool init() override;

  bool onTouchBegan(engine::Touch& touch);
  void onTouchMoved(engine::Touch& touch);
  void onTouchEnded(engine::Touch& touch);

  // Rewarded-video notices (only the earned reward does anything here).
  void onRewardAdLoaded() override;
  void onRewardAdFailedToLoad() override;
  void onUserEarnedReward() override;

  // Timed callbacks.
  void Hand_Indicator(float dt);
  void ToyClean_Method(float dt);
  void EnoughCoin(float dt);
  void CoinPlus_Method(float dt);
  void HandOver_Method(float dt);

  // One row per shelf level (index 0 unused).
  struct ToyRow {
    const char* image;
    double x, y;            // toy position
    double tagX, tagY;      // price-tag position (levels 4..11)
    int customer;           // slot of Customerview_Var the tap marks
    int repairState;        // slot of ToyClean_Var that marks it repaired
  };
  static const ToyRow kToys[12];
  static constexpr int kLevels = 11;
  static constexpr int kFreeLevels = 3;
  static constexpr int kPrice = 100;
  static constexpr int kVideoReward = 100;

  // For tests and the simulator.
  bool popupIsOpen() const;
  int busy() const { return busyFlag; }
  engine::Sprite* toySprite(int level) const { return toys[level]; }
  engine::Sprite* priceTag(int level) const { return priceTags[level]; }
  engine::Sprite* homeButton() const { return home; }
  engine::Sprite* moreGamesButton() const { return moreGames; }
  engine::Sprite* cancelButton() const { return cancel; }
  engine::Sprite* videoButton() const { return video; }
  engine::Sprite* hintHand() const { return hand; }
  engine::Label* coinLabel() const { return coinText; }
  engine::Layer* popup() const { return popupLayer; }

 protected:
  ~Level_Screen2() override;

 private:
  // Toy tap on shelf level L; returns true when the touch ends there.
  bool tapToy(int level);
  void startHandOver();
  void playAfterZero(const char* file);
  void closePopup();

  engine::Sprite* firstBackground = nullptr;
  engine::Sprite* secondBackground = nullptr;
  engine::Sprite* moreGames = nullptr;
  engine::Sprite* home = nullptr;
  engine::Sprite* doors[4] = {};          // 1..3
  engine::Sprite* toys[12] = {};          // by shelf level
  engine::Sprite* toysRepaired[12] = {};  // the repaired look, by shelf level (not 1 and 10)
  engine::Sprite* coinBox = nullptr;
  engine::Sprite* priceTags[12] = {};     // levels 4..11
  engine::Sprite* popupBackground = nullptr;
  engine::Sprite* popupMessage = nullptr;
  engine::Sprite* cancel = nullptr;
  engine::Sprite* hand = nullptr;
  engine::Sprite* video = nullptr;
  engine::Label* coinText = nullptr;
  engine::Layer* popupLayer = nullptr;
  int busyFlag = 0;
  engine::ParticleSystem* coinBurst = nullptr;
};
