/*
 * Runs the life that repair scenes share: beginScene stores the values and lays the ground, the
 * derived scene adds its layout, and finishSceneStart adds bars, hand and coin box, calls the
 * scene's hooks and starts timers and listeners. From then on touches pass through the level
 * button test to the scene's step hooks. Those steps move stepCounter and schedule callbacks,
 * which look up the burst and hint tables by the step that holds when they fire. Coin awards wait
 * on timers of their own and are counted, so that they can be settled early.
 */
#include "repair/frame/RepairScene.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>

#include "bridge/Brightlane.h"
#include "common/banner_squeeze.h"
#include "common/coin_balance.h"
#include "common/exit_popup.h"
#include "common/globals.h"
#include "common/placement.h"
#include "common/touch_binding.h"
#include "engine/engine.h"

using engine::Vec2;
using namespace repair;

namespace repair {

// The sum is made in double and rounded to float once, so a small increment is not rounded before
// it is added.
float addToBar(float percent, double increment) {
  return static_cast<float>(static_cast<double>(percent) + increment);
}

std::uint8_t rubbedOpacity(std::uint8_t opacity, double step) {
  const double v = std::trunc(static_cast<double>(opacity) + step);
  if (v <= 0.0) return 0;
  if (v >= 255.0) return 255;
  return static_cast<std::uint8_t>(v);
}

}  // namespace repair

namespace {

// Coins paid by one award.
constexpr int kCoinAward = 20;

// The seven praise clips every scene shares; slot 2 is the scene's own.
constexpr const char* kPraise[8] = {
    "amezing123.mp3", "awesome123.mp3", nullptr,          "wonderful123.mp3",
    "fantastic123.mp3", "great123.mp3", "perfect123.mp3", "well_done123.mp3",
};

}  // namespace

// --- small pieces ---------------------------------------------------------------------------

engine::ParticleSystem* RepairScene::makeBurst(const char* plist, Pt p, double scale, ZOrder z, bool sound,
                                               std::optional<Pt> scaleXY) {
  // When the system cannot be made, burst keeps the one made before, or null, and that is what the
  // caller gets; the sound plays all the same.
  if (engine::ParticleSystem* ps = engine::ParticleSystem::create(plist)) {
    burst = ps;
    ps->setPosition(at(p));
    if (scaleXY) {
      ps->setScale(designScaleX(scaleXY->x), designScaleY(scaleXY->y));
    } else {
      ps->setScale(designScale(scale));
    }
    ps->setVisible(true);
    addWithOrder(this, ps, z);
  }
  if (sound) playEffect("particles_sound.mp3");
  return burst;
}

// --- scene start ----------------------------------------------------------------------------

bool RepairScene::beginScene(const RepairSceneValues& v) {
  // Only the address is kept, and timers and touches read through it later, so the values must
  // outlive the scene.
  values_ = &v;
  if (!engine::Layer::init()) return false;
  Brightlane::removeBrightlaneRewardListener();
  GetBannerHeight(this, &Brightlane::getBannerHeight);
  // The banner height is asked for once at the start and then again every second for as long as
  // the layer runs its actions.
  if (auto* again = engine::Sequence::create(
          {delay(1.0f), engine::CallFunc::create([this] { GetBannerHeight(this, &Brightlane::getBannerHeight); })})) {
    if (auto* forever = engine::RepeatForever::create(again)) runAction(forever);
  }
  logEvent(v.openEvent);
  ExitpopupLevel = v.shelfLevel;
  // A first step of 0 leaves stepCounter as it stands, so a value the scene set beforehand
  // survives.
  if (v.firstStep != 0) stepCounter = v.firstStep;
  engine::audio().preloadEffect("cheer.mp3");
  engine::audio().preloadEffect("Claping.mp3");
  for (const char* file : v.preloads) engine::audio().preloadEffect(file);
  background = addSprite(this, v.background, {384, 512}, 1.0, {0, 0.0f});
  levelButton = addSprite(this, "level.png", v.levelButton, 1.0, {0, 0.0f});
  if (levelButton) levelButton->setGlobalZOrder(1.0f);
  return true;
}

void RepairScene::buildProgressBars() {
  const RepairSceneValues& v = *values_;
  progressFrame = addSprite(this, "progress_bar_part_02.png", {-447, 535.436584}, 1.0, v.barFrameZ);
  if (progressFrame) progressFrame->setRotation(-90.0f);
  for (int i = 1; i <= 2; ++i) {
    const std::string file = "star_round_" + std::to_string(i) + ".png";
    progressStars[i - 1] = addSprite(this, file.c_str(), {1200, 2000}, 1.0, v.starZ);
  }
  // Both stars were added at one shared spot and get their real places here; the lit one waits
  // hidden.
  if (progressStars[0]) progressStars[0]->setPosition(at({-447, 730.140747}));
  if (progressStars[1]) {
    progressStars[1]->setPosition(at({52.799347, 731.943604}));
    progressStars[1]->setVisible(false);
  }
  // The count is capped by the array's size. A bar that could not be made leaves its slot null,
  // and the later bars keep their own indices.
  for (int b = 0; b < v.barCount && b < kMaxBars; ++b) {
    engine::Sprite* image = engine::Sprite::create("progress_bar_part_01.png");
    engine::ProgressBar* bar = image ? engine::ProgressBar::create(image) : nullptr;
    if (!bar) continue;  // the scene runs without this bar
    // The bar fills from its left edge along its width only; the quarter turn below makes that
    // fill run vertically on screen.
    bar->setMidpoint({0.0f, 0.5f});
    bar->setBarChangeRate({1.0f, 0.0f});
    bar->setPercentage(0.0f);
    bar->setPosition(at({49.199375, 508.394379}));
    bar->setRotation(-90.0f);
    bar->setScale(designScale(1.0));
    addWithOrder(this, bar, v.barZ);
    progressBars[b] = bar;
  }
}

void RepairScene::buildHintHand() { hint.build(this, values_->hintParking, values_->hintZ); }

// The balance is reloaded before the label is made, because the label takes its number from
// RuntimeAddCoinValue.
void RepairScene::buildCoinBox() {
  const RepairSceneValues& v = *values_;
  reloadCoinBalance();
  coinBox = makeCoinBox();
  addWithOrder(this, coinBox, v.coinZ);
  coinLabel = makeCoinLabel(RuntimeAddCoinValue);
  addWithOrder(this, coinLabel, v.coinZ);
  coinBurst = makeCoinBurst();
  addWithOrder(this, coinBurst, v.coinZ);
}

// Call it only after beginScene has returned true, as the builders read values_ unchecked. The
// listeners come last, once the tool and stage rows are bound.
void RepairScene::finishSceneStart() {
  buildProgressBars();
  buildHintHand();
  buildCoinBox();
  bindTools();
  bindStages();
  startOpening();
  scheduleFirstTimers();
  registerListeners();
}

void RepairScene::bindTools() {}
void RepairScene::bindStages() {}
void RepairScene::startOpening() {}

// A negative delay leaves that timer out. The flag changes only which of the two is registered
// first; the delays themselves stay the same.
void RepairScene::scheduleFirstTimers() {
  const RepairSceneValues& v = *values_;
  const bool hintFirst = v.hintBeforeToolCome;
  if (hintFirst && v.firstHintDelay >= 0.0f) scheduleOnce(&RepairScene::GenRightPointer_Method, v.firstHintDelay);
  if (v.toolComeDelay >= 0.0f) scheduleOnce(&RepairScene::ToolCome_Sound, v.toolComeDelay);
  if (!hintFirst && v.firstHintDelay >= 0.0f) scheduleOnce(&RepairScene::GenRightPointer_Method, v.firstHintDelay);
}

void RepairScene::describeState(std::string&) const {}

void RepairScene::registerListeners() {
  listenToTouches(this, /*swallow=*/false);
  engine::KeyListener key;
  key.onReleased = [this](engine::KeyCode code) { onKeyReleased(code); };
  engine::Director::getInstance()->eventDispatcher().addKeyListener(this, std::move(key));
}

// --- touches, level button, back key, exit popup --------------------------------------------

bool RepairScene::onTouchBegan(engine::Touch& touch) {
  // A touch on the level button still goes on to stepsBegan, and with the popup already open it
  // only clicks.
  const Vec2 p = convertToNodeSpace(touch.getLocation());
  if (contains(levelButton, p)) {
    if (open_check == 0) openExitPopup(values_->popupZLevelButton);
    playEffect("button_touch123.mp3");
  }
  stepsBegan(p);
  return true;
}

void RepairScene::onTouchMoved(engine::Touch& touch) { stepsMoved(convertToNodeSpace(touch.getLocation())); }
void RepairScene::onTouchEnded(engine::Touch& touch) { stepsEnded(convertToNodeSpace(touch.getLocation())); }

// The key code is not examined, so any released key opens the popup unless open_check says one is
// up.
void RepairScene::onKeyReleased(engine::KeyCode) {
  if (open_check != 0) return;
  openExitPopup(values_->popupZBackKey);
}

void RepairScene::stepsBegan(Vec2) {}
void RepairScene::stepsMoved(Vec2) {}
void RepairScene::stepsEnded(Vec2) {}

void RepairScene::openExitPopup(float globalZ) {
  if (ExitPopupOpener* opener = exitPopupOpener()) opener->openOver(*this, globalZ);
}

// --- coin box, praise voice, bursts, sounds -------------------------------------------------

void RepairScene::CoinPlus_Method(float) { awardCoins(kCoinAward, coinBurst, coinLabel); }

// A one-shot member timer is keyed by its callback, so a second award asked for while one
// waits would only push the first back and pay once. Every award gets a timer of its own.
void RepairScene::scheduleCoinAward(float delaySeconds) {
  // Each timer carries the round it was asked in. Two awards asked for in round 0 and then settled
  // by payPendingAwards find round 1 when they fire, and return without touching the count.
  ++pendingAwards_;
  scheduleOnceEach(
      [this, round = awardRound_] {
        if (round != awardRound_) return;  // paid already, by payPendingAwards
        --pendingAwards_;
        CoinPlus_Method(0.0f);
      },
      delaySeconds);
}

// The timers die with the scene; what they would have paid is paid here, once, without the
// award's sounds and burst, which belong to a scene that is going away.
int RepairScene::payPendingAwards() {
  int awards = pendingAwards_;
  // The keyed timer is not part of pendingAwards_ and knows no round, so it is counted here and
  // must be unscheduled. Two closure awards and one keyed award make 3, credited as 60 coins in
  // one go.
  if (isScheduled(&RepairScene::CoinPlus_Method)) {
    unschedule(&RepairScene::CoinPlus_Method);
    ++awards;
  }
  if (awards == 0) return 0;
  // Raising the round and clearing the count belong together: with the old round, a late timer
  // would pay a second time and take the count to -1.
  ++awardRound_;
  pendingAwards_ = 0;
  creditCoins(awards * kCoinAward, coinLabel);
  return awards;
}

int RepairScene::pendingCoinAwards() const { return pendingAwards_; }

void RepairScene::rendomsound(float) {
  // The low three bits give 0 to 7, matching the eight slots. Slot 2 is null in the table and must
  // be taken from the values.
  const unsigned slot = engine::random32() & 7u;
  playEffect(slot == 2 ? values_->praiseSlot2 : kPraise[slot]);
}

void RepairScene::View_End_Method(float) { playLevelEndBurst(0.25f); }

void RepairScene::playLevelEndBurst(float praiseDelay) {
  const RepairSceneValues& v = *values_;
  levelEndBurst(*this, {.at = v.levelEndAt, .z = v.levelEndZ, .sound = v.levelEndSound,
                        .soundFirst = v.levelEndSoundFirst, .praiseDelay = praiseDelay});
}

void RepairScene::Etc_Method(float) {
  // There is no stop at the first match: every row that fits runs, in table order. A row with a
  // `when` test ignores its step number. The follow-up sounds use timers keyed by callback, so two
  // matching rows that both ask for praise get it once.
  for (const BurstCase& c : values_->bursts) {
    if (c.when ? !c.when(*this) : stepCounter != c.step) continue;
    if (c.burst) makeBurst(c.plist, c.at, c.scale, c.z, c.particleSound);
    playEffect(c.extraSound);
    if (c.praise) scheduleOnce(&RepairScene::rendomsound, 0.25f);
    if (c.toolBack >= 0.0f) scheduleOnce(&RepairScene::ToolBack_Sound, c.toolBack);
    if (c.toolCome >= 0.0f) scheduleOnce(&RepairScene::ToolCome_Sound, c.toolCome);
  }
}

void RepairScene::ToolCome_Sound(float) { playEffect("tool_aayu.mp3"); }
void RepairScene::ToolBack_Sound(float) { playEffect("Pachhu_gayu.mp3"); }
void RepairScene::Touchwood_Sound(float) { playEffect("button_touch_Wood.mp3"); }
void RepairScene::Scissor_Sound(float) { playEffect("scissors.mp3"); }
void RepairScene::BoltPut_Sound(float) { playEffect("P043_screw_putdown.mp3"); }
void RepairScene::BoltRotate_Sound(float) { playEffect("P043_screw_rotate.mp3"); }
void RepairScene::PopupOpen_Sound(float) { playEffect("open_the_popup.mp3"); }
void RepairScene::Toothering_Sound(float) { playEffect("put_on_tray_metal.mp3"); }
void RepairScene::Cream_Sound(float) { playEffect("cream_squeez.mp3"); }

// --- hint hand ------------------------------------------------------------------------------

void RepairScene::stopHint() { hint.stop(); }

// The row is chosen when the timer fires, not now: asked for 2 s ahead at step 4, with the step
// set to 5 after 1 s, the hand shows the row of step 5. A new call replaces a hint still waiting.
void RepairScene::hintAfter(float seconds) {
  stopHint();
  scheduleOnce(&RepairScene::GenRightPointer_Method, seconds);
}

// The burst also reads the step on firing, so a step change due before burstDelay decides which
// burst plays.
void RepairScene::burstAndHintAfter(float burstDelay, float hintDelay) {
  scheduleOnce(&RepairScene::Etc_Method, burstDelay);
  hintAfter(hintDelay);
}

// As with the bursts, each matching row is shown in table order, so rows meant to exclude each
// other need tests that do so.
void RepairScene::GenRightPointer_Method(float) {
  for (const HintCase& c : values_->hints) {
    if (c.when ? c.when(*this) : stepCounter == c.step) hint.show(c);
  }
}
