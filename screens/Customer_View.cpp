#include "screens/Customer_View.h"

#include <cstdio>

#include "bridge/Brightlane.h"
#include "common/coin_balance.h"
#include "common/globals.h"
#include "common/make_scene.h"
#include "common/placement.h"
#include "common/repair_scenes.h"
#include "common/touch_binding.h"
#include "engine/actions.h"
#include "screens/screen_parts.h"

using screens::placed;
using screens::playOnce;
using screens::pulse;

// Customer number -> kid, body, table toy (the toy's repair scene: makeRepairScene).
// Customers 3 and 8 share kid 2 in its second body, 6 and 11 kid 3 in its first; they differ
// only in the toy.
const Customer_View::CustomerRow Customer_View::kCustomers[12] = {
    {0, 0, nullptr},
    {3, 3, "LS_toy_01.png"},
    {3, 2, "LS_toy_02.png"},
    {2, 2, "LS_toy_03.png"},
    {2, 1, "tiger.png"},
    {1, 3, "LS_toy_07.png"},
    {3, 1, "LS_toy_04.png"},
    {1, 2, "LS_toy_05.png"},
    {2, 2, "LS_toy_06.png"},
    {2, 3, "ls_cycle.png"},
    {1, 1, "ls_mobile.png"},
    {3, 1, "ls_casio.png"},
};

const int Customer_View::kServeOrder[kCustomerCount] = {1, 2, 3, 4, 5, 6, 7, 8, 11, 9, 10};

namespace {

// Along the top edge, beside the coin box.
const SponsorCornerPlaces kSponsorCorner{
    .iconX = 100, .iconY = 811, .frameAt = {100.0f, 800.0f}, .buttonX = 650, .buttonY = 800};

// The table toys in their order of creation (later ones drawn on top), by customer number.
struct TablePlace {
  int customer;
  double x, y;
};
constexpr TablePlace kTablePlaces[Customer_View::kCustomerCount] = {
    {1, 508.394379, 368.400223},  {3, 479.999115, 280.338135},  {7, 493.199127, 343.436768},
    {8, 481.199158, 278.535339},  {6, 490.799103, 311.887451},  {4, 476.399109, 335.324005},
    {2, 489.59906, 337.126892},   {5, 466.799164, 280.338135},  {11, 476.399109, 262.309998},
    {9, 484.799164, 335.324005},  {10, 496.799133, 296.563477},
};

// Image patterns of the kids' bodies, by kid; kid 3 wears kid 1's pictures in sprites of its
// own.
constexpr const char* kBodyPattern[4] = {nullptr, "01_happy%d.png", "02_happy%d.png", "01_happy%d.png"};

// Every kid waits off the right edge until it walks in.
constexpr double kKidParkX = 1044;
constexpr double kKidParkY = 395.40033;
// Walk-in: five steps of 0.5 s, bobbing 20 units up and down on the way to the table.
struct Step {
  double dx, dy;
};
constexpr Step kWalkIn[] = {{-150, 20}, {-150, -20}, {-150, 20}, {-150, -20}, {0, 40}};
constexpr float kWalkStepSeconds = 0.5f;
// The kid reaches the table as the walk ends; then the toy is there to be tapped.
constexpr float kArrival = 2.5f;

engine::Action* showThenWalkIn() {
  using namespace engine;
  std::vector<Action*> steps{Show::create()};
  for (const Step& s : kWalkIn) steps.push_back(MoveBy::create(kWalkStepSeconds, designPoint(s.dx, s.dy)));
  return makeAutoreleased<Sequence>(std::move(steps));
}

engine::Action* showOnArrival() {
  using namespace engine;
  return Sequence::create(DelayTime::create(kArrival), Show::create());
}

engine::Sprite* parkedKid(const char* pattern, int index) {
  char file[32];
  std::snprintf(file, sizeof file, pattern, index);
  engine::Sprite* s = placed(file, kKidParkX, kKidParkY);
  s->setVisible(false);
  return s;
}

}  // namespace

engine::Scene* Customer_View::createScene() { return makeScene<Customer_View>(); }

Customer_View::~Customer_View() = default;

bool Customer_View::init() {
  if (!engine::Layer::init()) return false;
  using namespace engine;

  Brightlane::removeBrightlaneRewardListener();
  analytics().logEvent("Mendora_CustomerView_Open");
  audio().preloadEffect("cheer.mp3");
  audio().preloadEffect("Claping.mp3");

  background = placed("ls-bg.png", 384, 512);
  addChild(background);

  sponsorCorner.build(this, kSponsorCorner);

  moreGames = placed("more_game_button.png", 705.598999, 961.802673);
  moreGames->setGlobalZOrder(1);
  addChild(moreGames);
  moreGames->runAction(pulse(1.1f, 1.0f));

  for (int kid = 1; kid <= 3; ++kid) {
    faces[kid] = parkedKid("kid_0%d_face.png", kid);
    addChild(faces[kid]);
  }
  for (int kid = 1; kid <= 3; ++kid) {
    for (int body = 1; body <= 3; ++body) {
      bodies[kid][body] = parkedKid(kBodyPattern[kid], body);
      addChild(bodies[kid][body]);
    }
  }

  // Added after the kids, so the table stands in front of them.
  table = placed("table.png", 384, 512);
  addChild(table);

  for (const TablePlace& place : kTablePlaces) {
    Sprite* toy = placed(kCustomers[place.customer].toyImage, place.x, place.y);
    toy->setVisible(false);
    addChild(toy);
    tableToys[place.customer] = toy;
  }

  tableHand = placed("hand50.png", 478.30987500000003, 279.60025);
  tableHand->setRotation(2.0f);
  tableHand->setVisible(false);
  addChild(tableHand);

  hand = placed("hand.png", 2227.1548, 319.200287);
  hand->setVisible(false);
  addChild(hand, 100);

  // The balance as it is now; nothing here changes it.
  reloadCoinBalance();
  coinBox = makeCoinBox();
  addChild(coinBox);
  coinText = makeCoinLabel(RuntimeAddCoinValue);
  addChild(coinText);

  scheduleOnce(&Customer_View::Customer_Method, 1.0f);
  scheduleOnce(&Customer_View::Help_Sound, 2.5f);
  scheduleOnce(&Customer_View::Hand_Indicator, 3.5f);

  listenToTouches(this);
  return true;
}

void Customer_View::Customer_Method(float) {
  for (int customer : kServeOrder) {
    if (Customerview_Var[customer] == 1) serve(customer);
  }
}

void Customer_View::serve(int customer) {
  const CustomerRow& row = kCustomers[customer];
  faces[row.kid]->runAction(showThenWalkIn());
  bodies[row.kid][row.body]->runAction(showThenWalkIn());
  tableHand->runAction(showOnArrival());
  tableToys[customer]->runAction(showOnArrival());
  Customerview_Var[customer] = 0;
}

void Customer_View::Help_Sound(float) { playOnce("NeedHelp.mp3"); }

void Customer_View::Hand_Indicator(float) {
  using namespace engine;
  hand->stopAllActions();
  hand->setPosition(designPoint(489.59906, 183.887497));
  hand->runAction(screens::blinkForever());
}

bool Customer_View::onTouchBegan(engine::Touch& touch) {
  const engine::Vec2 p = convertToNodeSpace(touch.getLocation());

  if (sponsorCorner.takeTap(p)) return true;
  screens::tapMoreGames(moreGames, p);

  for (int customer = 1; customer <= kCustomerCount; ++customer) {
    engine::Sprite* toy = tableToys[customer];
    if (!toy->isVisible() || !toy->getBoundingBox().containsPoint(p)) continue;
    Brightlane::showInterstitialAds();
    Brightlane::hideIconAd();
    Brightlane::showBannerAdsTop();
    engine::analytics().logEvent("Mendora_CustomerView_Finish");
    screens::showScene(makeRepairScene(customer));
    playOnce("button_touch_Wood.mp3");
  }
  return true;
}

// Only the start of a touch counts here.
void Customer_View::onTouchMoved(engine::Touch&) {}

void Customer_View::onTouchEnded(engine::Touch&) {}
