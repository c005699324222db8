#include "screens/Exit_PopUp_Ad_View.h"

#include "bridge/Brightlane.h"
#include "common/globals.h"
#include "common/placement.h"
#include "common/touch_binding.h"
#include "engine/engine.h"
#include "screens/Level_Screen2.h"

namespace {

// Opening names, then yes names, then no names, each group by shelf level 1..11.
constexpr int kLevels = 11;
constexpr const char* kEventNames[3 * kLevels] = {
    "N_TigerView_Exit_Called",    "N_CycleRepair_Exit_Called", "N_CameraRepair_Exit_Called",
    "N_GiraffeView_Exit_Called",  "N_Teddy_Exit_Called",       "N_LaptopRepair_Exit_Called",
    "N_Telephone_Exit_Called",    "N_CarView_Exit_Called",     "N_Doll_Exit_Called",
    "N_Casio_Exit_Called",        "N_Mobile_Exit_Called",
    "N_TigerView_Exit_YES",       "N_CycleRepair_Exit_YES",    "N_CameraRepair_Exit_YES",
    "N_GiraffeView_Exit_YES",     "N_Teddy_Exit_YES",          "N_LaptopRepair_Exit_YES",
    "N_Telephone_Exit_YES",       "N_CarView_Exit_YES",        "N_Doll_Exit_YES",
    "N_Casio_Exit_YES",           "N_Mobile_Exit_YES",
    "N_TigerView_Exit_NO",        "N_CycleRepair_Exit_NO",     "N_CameraRepair_Exit_NO",
    "N_GiraffeView_Exit_NO",      "N_Teddy_Exit_NO",           "N_LaptopRepair_Exit_NO",
    "N_Telephone_Exit_NO",        "N_CarView_Exit_NO",         "N_Doll_Exit_NO",
    "N_Casio_Exit_NO",            "N_Mobile_Exit_NO",
};

// Above every node of a repair scene that the popup must cover; the order the opener gives
// the popup layer does not pass to its buttons.
constexpr float kButtonGlobalZ = 50.0f;
// Where the buttons go when the popup closes without leaving the scene.
constexpr engine::Vec2 kOffScreen{10000.0f, 10000.0f};

void logLevelEvent(Exit_PopUp_Ad_View::Moment moment) {
  if (const char* name = Exit_PopUp_Ad_View::eventName(ExitpopupLevel, moment)) {
    engine::analytics().logEvent(name);
  }
}

void playClick() { engine::audio().playEffect("button_touch123.mp3", false, 1.0f, 0.0f, 1.0f); }

// Stands in for a popup that cannot be allocated (see refuseCreation).
bool creationRefused = false;

}  // namespace

const char* Exit_PopUp_Ad_View::eventName(int shelfLevel, Moment moment) {
  if (shelfLevel < 1 || shelfLevel > kLevels) return nullptr;
  return kEventNames[static_cast<int>(moment) * kLevels + (shelfLevel - 1)];
}

Exit_PopUp_Ad_View* Exit_PopUp_Ad_View::create() {
  if (creationRefused) return nullptr;
  return engine::makeAutoreleased<Exit_PopUp_Ad_View>();
}

void Exit_PopUp_Ad_View::refuseCreation(bool refuse) { creationRefused = refuse; }

namespace {

class Opener final : public ExitPopupOpener {
 public:
  void openOver(engine::Layer& scene, float globalZ) override {
    engine::audio().pauseAllEffects();
    engine::audio().pauseBackgroundMusic();
    engine::Director* director = engine::Director::getInstance();
    director->pause();
    Exit_PopUp_Ad_View* popup = Exit_PopUp_Ad_View::create();
    if (!popup) {
      // Only the popup's buttons would resume; without one the scene must not stay frozen.
      director->resume();
      engine::audio().resumeAllEffects();
      engine::audio().resumeBackgroundMusic();
      return;
    }
    scene.addChild(popup, 0);
    popup->setGlobalZOrder(globalZ);
  }
};

}  // namespace

ExitPopupOpener& Exit_PopUp_Ad_View::opener() {
  static Opener theOpener;
  return theOpener;
}

Exit_PopUp_Ad_View::~Exit_PopUp_Ad_View() = default;

bool Exit_PopUp_Ad_View::init() {
  if (!engine::Layer::init()) return false;
  using engine::ImageButton;

  // Every button is made before anything is reported, so a popup that cannot be built has
  // logged nothing, touched no banner and left open_check at 0.
  const engine::Vec2 centre = designPoint(384, 512);
  const engine::Vec2 questionAt = designPoint(384, 202.817078);
  const float rowY = questionAt.y - 150.0f;
  struct ButtonRow {
    ImageButton** slot;
    const char* image;
    engine::Vec2 at;
  };
  const ButtonRow rows[] = {
      {&background, "zoom_black_bg.png", centre},
      {&question, "are-you-sure-you-want-to-exit--.png", questionAt},
      {&yes, "yes.png", {questionAt.x - 200.0f, rowY}},
      {&no, "no.png", {questionAt.x, rowY}},
      {&games, "games.png", {questionAt.x + 200.0f, rowY}},
  };
  for (const ButtonRow& s : rows) {
    *s.slot = ImageButton::create(s.image, s.image);
    if (*s.slot == nullptr) return false;
  }

  engine::analytics().logEvent("Mendora_ExitPopup_Open");
  Brightlane::hideBannerAds();
  Brightlane::showRectangleBanner(Brightlane::kRectangleBannerDefault);
  open_check = 1;

  for (const ButtonRow& s : rows) {
    (*s.slot)->setPosition(s.at);
    addChild(*s.slot, 0);
    (*s.slot)->setGlobalZOrder(kButtonGlobalZ);
  }

  logLevelEvent(Moment::Called);

  background->addTouchEventListener(
      [this](ImageButton* b, engine::TouchPhase p) { touchEvent(b, p); });
  yes->addTouchEventListener(
      [this](ImageButton* b, engine::TouchPhase p) { Yes_touchEvent(b, p); });
  no->addTouchEventListener(
      [this](ImageButton* b, engine::TouchPhase p) { No_touchEvent(b, p); });
  games->addTouchEventListener(
      [this](ImageButton* b, engine::TouchPhase p) { More_touchEvent(b, p); });

  // Takes every touch so that its moves and end are followed, but hides none of them: a touch
  // that misses the buttons is the repair scene's.
  listenToTouches(this, /*swallow=*/false);
  return true;
}

void Exit_PopUp_Ad_View::storeTouch(const engine::Touch& touch) {
  const engine::Vec2 p = convertToNodeSpace(touch.getLocation());
  touchX = p.x;
  touchY = p.y;
}

bool Exit_PopUp_Ad_View::onTouchBegan(engine::Touch& touch) {
  storeTouch(touch);
  return true;
}

void Exit_PopUp_Ad_View::onTouchMoved(engine::Touch& touch) { storeTouch(touch); }

void Exit_PopUp_Ad_View::onTouchEnded(engine::Touch& touch) { storeTouch(touch); }

// The dark background only keeps its touches from the scene below.
void Exit_PopUp_Ad_View::touchEvent(engine::ImageButton*, engine::TouchPhase) {}

void Exit_PopUp_Ad_View::Yes_touchEvent(engine::ImageButton*, engine::TouchPhase phase) {
  if (phase != engine::TouchPhase::Began) return;
  open_check = 0;
  logLevelEvent(Moment::Yes);
  Brightlane::hideRectangleBanner();
  Brightlane::hideBannerAds();
  engine::Audio& audio = engine::audio();
  audio.stopAllEffects();
  playClick();
  engine::Director* director = engine::Director::getInstance();
  director->resume();
  audio.resumeAllEffects();
  audio.resumeBackgroundMusic();
  // A coin award already earned but still on its timer would die with the scene: it is paid
  // now, before the shelf reads the balance.
  if (auto* scene = dynamic_cast<PausedScene*>(getParent())) scene->payPendingAwards();
  if (engine::Scene* shelf = Level_Screen2::createScene()) director->replaceScene(shelf);
}

void Exit_PopUp_Ad_View::No_touchEvent(engine::ImageButton*, engine::TouchPhase phase) {
  if (phase != engine::TouchPhase::Began) return;
  open_check = 0;
  logLevelEvent(Moment::No);
  Brightlane::hideRectangleBanner();
  Brightlane::showBannerAdsTop();
  engine::Audio& audio = engine::audio();
  audio.resumeAllEffects();
  audio.resumeBackgroundMusic();
  playClick();
  engine::Director::getInstance()->resume();
  // The popup stays on the scene's layer; only its buttons leave the screen.
  for (engine::ImageButton* b : {background, yes, no, games, question}) b->setPosition(kOffScreen);
}

void Exit_PopUp_Ad_View::More_touchEvent(engine::ImageButton*, engine::TouchPhase phase) {
  if (phase != engine::TouchPhase::Began) return;
  playClick();
  Brightlane::showMoreApps();
}
