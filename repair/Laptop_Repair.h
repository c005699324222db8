#pragma once

#include "repair/frame/RepairScene.h"

// Shelf level 6: the toy laptop. Switch it on and see the cracked screen flicker, take out the
// lid's two screws, blow the dust away, change the belt, shatter the broken screen and fit a new
// one, screw the lid shut, fit the four missing keys in the key popup, restyle the keys and
// switch the laptop on: then its keyboard plays a typing game for as long as the scene lasts.
//
// Keys are numbered 1 to 15: 1 to 11 carry the letters A to K, 12 to 15 the digits 1 to 4.
class Laptop_Repair : public RepairScene {
 public:
  static engine::Scene* createScene();
  bool init() override;

  static constexpr int kKeys = 15;
  static constexpr int kColourSets = 5;
  static constexpr int kLetterSets = 6;

  // --- the laptop --------------------------------------------------------------------------
  engine::Sprite* tray = nullptr;
  engine::Sprite* keyboard = nullptr;
  engine::Sprite* powerSwitch[2] = {};  // [0] off, the power button; [1] on
  engine::Sprite* circuitBoard = nullptr;
  engine::Sprite* oldBelt = nullptr;
  engine::Sprite* newBelt = nullptr;
  engine::Sprite* dust[3] = {};
  engine::Sprite* dustArrows[3] = {};
  engine::Sprite* damagedScreen = nullptr;
  engine::Sprite* blinkScreen = nullptr;
  engine::Sprite* crack = nullptr;
  engine::Sprite* screenBorder = nullptr;
  engine::Sprite* fixedCaps[11] = {};   // keys 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 14
  engine::Sprite* missingCaps[4] = {};  // keys 1, 6, 13, 15
  engine::Sprite* keyHoles[4] = {};
  engine::Sprite* colourSets[kColourSets][kKeys] = {};  // [set - 1][key - 1]
  engine::Sprite* letterSets[kLetterSets][kKeys] = {};
  engine::Sprite* newScreen = nullptr;
  engine::Sprite* startScreen = nullptr;
  engine::Sprite* welcomeScreen = nullptr;
  engine::Sprite* removedScrews[2] = {};
  engine::Sprite* screwFrames[2][3] = {};  // [screw - 1][frame - 1]; the first frame is the hit target
  engine::Sprite* screwRings[2] = {};
  engine::Sprite* carriedScrew = nullptr;
  engine::Sprite* glassShards[5] = {};

  // --- tools: panel icons, held tools and their boxes --------------------------------------
  engine::Sprite* screwdriverIcon = nullptr;  // the held screwdriver's two frames are the frame's screwDriverFrames
  engine::Sprite* tipBox = nullptr;
  engine::Sprite* blowerIcon = nullptr;
  engine::Sprite* heldBlower = nullptr;
  engine::ParticleSystem* blowerAir = nullptr;
  engine::Sprite* blowerBox = nullptr;
  engine::Sprite* beltIcon = nullptr;  // the belt that is dragged
  engine::Sprite* oldBeltBox = nullptr;
  engine::Sprite* newScreenBox = nullptr;

  // --- key popup ---------------------------------------------------------------------------
  engine::Sprite* keyboardBox = nullptr;
  engine::Sprite* dimBackdrop = nullptr;
  engine::Layer* keyPopup = nullptr;
  engine::Sprite* missingKeyPicture = nullptr;
  engine::Sprite* keyPanel = nullptr;
  engine::Sprite* keyPlaces[4] = {};  // children of the key popup
  engine::Sprite* looseKeys[4] = {};

  // --- customise panels --------------------------------------------------------------------
  engine::Sprite* leftPanel = nullptr;
  engine::Sprite* rightPanel = nullptr;
  engine::Sprite* colourButtons[5] = {};
  engine::Sprite* fontButtons[5] = {};
  engine::Sprite* tabs[2] = {};
  engine::Sprite* doneButton = nullptr;

  // --- typing game -------------------------------------------------------------------------
  engine::Label* prompts[kKeys] = {};  // the latest prompt made for each key

  // --- state -------------------------------------------------------------------------------
  int screwOut[2] = {};   // 0 in, 1 out, 2 both out, 3 stage closed
  int screwBack[2] = {};  // 0 empty, 1 back in, 2 both back, 3 stage closed
  int keyFlags[4] = {};   // 0 on the panel, 1 held, 2 seated, 3 all four seated
  int expectedKey = 0;    // the key the typing game waits for; 0 before the first prompt

  // The tools in the order of their pick-up steps (their loops' effect ids live in their rows),
  // the one rub stage, the blower's, and the loose keys of the popup.
  enum ToolId { ScrewdriverOut, Blower, OldBelt, Belt, NewScreen, ScrewdriverBack, kToolCount };
  repair::ToolRow tools[kToolCount] = {};
  repair::ScrewGroup screwsOut = {};
  repair::ScrewGroup screwsBack = {};
  repair::RubStage dustStage = {};
  repair::LooseItems keys = {};

  // The setters that close the screws' stages. The screwdriver can be taken up again between
  // the last screw's own setter and these: it is put away with the stage, its panel icon shown
  // again as it rides out with the tray.
  static constexpr auto GenVar_5 =
      &RepairScene::ClosingVar<5, &Laptop_Repair::screwOut, 3, &Laptop_Repair::tools, ScrewdriverOut>;
  static constexpr auto GenVar_30 =
      &RepairScene::ClosingVar<30, &Laptop_Repair::screwBack, 3, &Laptop_Repair::tools, ScrewdriverBack>;

  // --- timed callbacks ---------------------------------------------------------------------
  REPAIR_GENVAR(1)
  REPAIR_GENVAR(9)
  REPAIR_GENVAR(14)
  REPAIR_GENVAR(16)
  REPAIR_GENVAR(18)
  REPAIR_GENVAR(20)
  REPAIR_GENVAR(23)
  REPAIR_GENVAR(35)
  REPAIR_GENVAR(37)
  void Screenonoff_Sound(float);
  void Welcome_Sound(float);
  void TrashZorder_Decrease(float);
  void rendomType_Method(float);

  // The expected key, for the simulator's state line: " key=N".
  void describeState(std::string& line) const override;

 protected:
  void stepsBegan(engine::Vec2 p) override;
  void stepsMoved(engine::Vec2 p) override;
  void stepsEnded(engine::Vec2 p) override;

 private:
  // Layout, in the order the scene adds it, around the start layout's rows.
  void buildKeyPopup();
  void buildCustomisePanels();

  void bindTools() override;
  void bindStages() override;

  // What the blower's pick-up, return and stage completion do besides the frame's.
  void blowerOn(repair::ToolRow& row);
  bool blowerOff(repair::ToolRow& row);
  void dustDone(repair::RubStage& stage);

  // Steps 0 to 13.
  void powerTap(engine::Vec2 p);
  bool screwOutDrag(engine::Vec2 p);
  void bothOutTest();
  void screenAwayTap(engine::Vec2 p);
  void oldBeltDrag(engine::Vec2 p);
  void beltDrag(engine::Vec2 p);
  // Steps 14 to 29.
  void screenTaps(engine::Vec2 p);
  void newScreenDrag(engine::Vec2 p);
  bool screwBackDrag(engine::Vec2 p);
  void bothBackTest();
  // Steps 30 to 35.
  void keyboardTap(engine::Vec2 p);
  void keysCompletion();
  // Steps 35 and 36.
  void customiseTaps(engine::Vec2 p);
  void tabTap(int tab);
  void colourTap(int n);
  void fontTap(int n);
  void doneTap();
  // Steps 37 and 38.
  void powerOnTap(engine::Vec2 p);
  void typingTap(engine::Vec2 p);
};
