/*
 * Builds the coin box, label and burst from design-space placements and keeps the balance held in
 * RuntimeAddCoinValue. Reloading takes the store handle that later credits write through, so it
 * has to run before an award can be kept in the store. An award plays its sounds and burst, then
 * hands over to the crediting step, where the sum, the label text and the stored value are updated
 * in that order.
 */
#include "common/coin_balance.h"

#include <algorithm>
#include <limits>

#include "common/globals.h"
#include "common/placement.h"
#include "engine/actions.h"
#include "engine/engine.h"

void reloadCoinBalance() {
  UserDCoinManage = engine::store();
  if (!UserDCoinManage) return;
  UserDCoinManage->flush();
  // No play makes a negative balance; one in the file is a hand edit or damage, and would
  // leave the child unable to buy anything until it had been earned back.
  RuntimeAddCoinValue = std::max(0, UserDCoinManage->getIntegerForKey("CoinScore", RuntimeAddCoinValue));
}

std::string coinBalanceText(int coins) { return std::to_string(coins); }

engine::Sprite* makeCoinBox() {
  engine::Sprite* box = engine::Sprite::create("play_screen_pop.png");
  if (!box) return nullptr;
  box->setPosition(designPoint(384, 983.041321));
  box->setScale(designScale(1.0));
  return box;
}

engine::Label* makeCoinLabel(int coins) {
  engine::Label* label = engine::Label::createWithTTF(coinBalanceText(coins), "fonts/Impacted.ttf", 30);
  if (!label) return nullptr;
  label->setPosition(designPoint(404.62442, 986.300781));
  label->setScale(designScale(1.0));
  label->setColor(engine::Color3B{0, 0, 0});
  return label;
}

engine::ParticleSystem* makeCoinBurst() {
  engine::ParticleSystem* burst = engine::ParticleSystem::create("Coins_Particle.plist");
  if (!burst) return nullptr;
  burst->setPosition(designPoint(384, 512));
  burst->setScale(designScale(1.0));
  burst->setVisible(false);
  return burst;
}

int addToBalance(int balance, int amount) {
  // Adding in 64 bits keeps the sum exact until it is clamped: 2147483647 plus 5 gives 2147483652,
  // which comes back as 2147483647.
  const long long sum = static_cast<long long>(balance) + amount;
  return static_cast<int>(std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void awardCoins(int amount, engine::ParticleSystem* burst, engine::Label* label) {
  using namespace engine;
  audio().playEffect("score_coin_star.mp3", false, 1.0f, 0.0f, 1.0f);
  audio().playEffect("Coin_Count.mp3", false, 1.0f, 0.0f, 1.0f);
  // The burst stays a child of its screen and is only shown and hidden, so one burst serves many
  // awards.
  if (burst) burst->runAction(Sequence::create(Show::create(), DelayTime::create(1.0f), Hide::create()));
  // The credit does not wait for the one-second burst, so leaving the screen early cannot lose the
  // coins.
  creditCoins(amount, label);
}

void creditCoins(int amount, engine::Label* label) {
  RuntimeAddCoinValue = addToBalance(RuntimeAddCoinValue, amount);
  if (label) label->setString(coinBalanceText(RuntimeAddCoinValue));
  // Without a store the new balance lives in memory only.
  if (UserDCoinManage) UserDCoinManage->setIntegerForKey("CoinScore", RuntimeAddCoinValue);
}
