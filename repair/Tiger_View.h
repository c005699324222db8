#pragma once

#include "repair/frame/RepairScene.h"

// Shelf level 1: the toy tiger on its scooter. Knock the mud off, wipe the tiger, cut the eight
// ropes, fix the ear, fit and bolt the front wheel, seat three bulbs, choose wheel, nose and
// scooter colour, decorate the cap.
class Tiger_View : public RepairScene {
 public:
  static engine::Scene* createScene();
  bool init() override;

  // One picker of the dressing-up stage: a side panel with five icons and a DONE button that
  // slides in when its opener box is tapped, and five overlays on the toy.
  struct Picker {
    engine::Sprite* panel = nullptr;
    engine::Sprite* icons[5] = {};
    engine::Sprite* overlays[5] = {};
    engine::Sprite* done = nullptr;
    engine::Sprite* opener = nullptr;
  };

  // --- the tiger, the scooter and the opening's tools --------------------------------------
  engine::Sprite* handPanel = nullptr;
  engine::Sprite* scooter = nullptr;
  engine::Sprite* face = nullptr;
  engine::Sprite* hands = nullptr;
  engine::Sprite* handle = nullptr;
  engine::Sprite* mudLump = nullptr;
  engine::Sprite* bees[2] = {};
  engine::Sprite* dirt = nullptr;
  engine::Sprite* tissueIcon = nullptr;
  engine::Sprite* tissue = nullptr;

  // --- ropes -------------------------------------------------------------------------------
  engine::Sprite* ropes[8] = {};
  engine::Sprite* scissors[2] = {};  // [0] open (the held tool), [1] closed
  engine::Sprite* ropeBoxes[8] = {};
  engine::Sprite* scissorsHitBox = nullptr;
  engine::Sprite* knotRings[8] = {};

  // --- pickers -----------------------------------------------------------------------------
  Picker wheelPicker;
  Picker nosePicker;
  Picker colourPicker;

  // --- decoration popup --------------------------------------------------------------------
  engine::Sprite* capSample = nullptr;
  engine::Sprite* decorationPopup = nullptr;
  engine::Sprite* leftPanel = nullptr;
  engine::Sprite* tabs[3] = {};
  engine::Sprite* rightPanel = nullptr;
  engine::Sprite* colourIcons[4] = {};
  engine::Sprite* colourOverlays[4] = {};
  engine::Sprite* patternIcons[4] = {};
  engine::Sprite* patternOverlays[4] = {};
  engine::Sprite* stickerIcons[8] = {};
  engine::Sprite* stickerOverlays[8] = {};
  engine::Sprite* forwardArrow = nullptr;
  engine::Sprite* backArrow = nullptr;
  engine::Sprite* backdrop = nullptr;
  engine::Sprite* decorationDone = nullptr;

  // --- ear, wheel, bolt and wrench ---------------------------------------------------------
  engine::Sprite* ears[5] = {};
  engine::Sprite* wheelHitBox = nullptr;
  engine::Sprite* wheelTarget = nullptr;
  engine::Sprite* wheel = nullptr;
  engine::Sprite* bolt = nullptr;
  engine::Sprite* wrenches[2] = {};
  engine::Sprite* wrenchHitBox = nullptr;
  engine::Sprite* fittedBolt = nullptr;
  engine::Sprite* bulbOpener = nullptr;

  // --- bulbs -------------------------------------------------------------------------------
  engine::Sprite* bulbPopup = nullptr;
  engine::Sprite* bigBulbShadow = nullptr;
  engine::Sprite* smallBulbShadows[2] = {};
  engine::Sprite* bulbPanel = nullptr;
  engine::Sprite* bulbIcons[3] = {};
  engine::Sprite* bulbs[3] = {};
  engine::Sprite* socketBoxes[3] = {};
  // Per bulb: 0 on the panel, 1 held, 2 seated, 3 all three seated, 5 the bulb stage is over.
  int bulbFlags[3] = {};

  engine::Layer* decorationLayer = nullptr;

  // The tools in the order of their steps (the tissue's loop lives in its row), the scissors
  // once for each rope, and the wipe.
  enum ToolId { Tissue, Scissors, Wheel = Scissors + 8, Bolt, Wrench, kToolCount };
  repair::ToolRow tools[kToolCount] = {};
  repair::RubStage wipe = {};
  Tool& tool(ToolId id) { return tools[id].tool; }

  engine::ProgressBar* tissueBar() const { return progressBars[0]; }

  // --- timed callbacks ---------------------------------------------------------------------
  REPAIR_GENVAR(2)
  REPAIR_GENVAR(4)
  REPAIR_GENVAR(10)
  REPAIR_GENVAR(13)
  REPAIR_GENVAR(16)
  REPAIR_GENVAR(19)
  REPAIR_GENVAR(22)
  REPAIR_GENVAR(25)
  REPAIR_GENVAR(28)
  REPAIR_GENVAR(34)
  REPAIR_GENVAR(37)
  REPAIR_GENVAR(40)
  REPAIR_GENVAR(42)
  REPAIR_GENVAR(101)
  REPAIR_GENVAR(103)
  REPAIR_GENVAR(105)
  REPAIR_GENVAR(107)
  REPAIR_GENVAR(114)
  REPAIR_GENVAR(116)
  // Step 31 closes the bulb stage.
  static constexpr auto GenVar_31 = &RepairScene::GroupVar<31, &Tiger_View::bulbFlags, 5>;
  void Tyre_Zorder(float);

  // The lump's dust at each tap and its blast when it falls off, the seated bulbs' sparkle.
  static constexpr repair::ItemBurst kMudTapBurst{.at = {475.098572, 525.6003109999999}, .scale = 1.0, .z = {},
                                                  .plist = "Dust_Pade.plist", .particleSound = false,
                                                  .praiseDelay = repair::kNone};
  static constexpr repair::ItemBurst kMudBlastBurst{.at = {467.999146, 514.704224}, .scale = 1.0, .z = {},
                                                    .plist = "Dust_Blast.plist", .particleSound = false,
                                                    .praiseDelay = repair::kNone};
  static constexpr repair::ItemBurst kLightDoneBurst{.at = {267.599274, 450.704285}, .praiseDelay = repair::kNone};
  static constexpr auto MudBlastParticle_Method = &RepairScene::BurstAt<kMudBlastBurst>;
  static constexpr auto LightDone_Particle = &RepairScene::BurstAt<kLightDoneBurst>;

 protected:
  void stepsBegan(engine::Vec2 p) override;
  void stepsMoved(engine::Vec2 p) override;
  void stepsEnded(engine::Vec2 p) override;

 private:
  // The layout's parts that are not rows.
  void buildCapLayer();
  void startAsTheToyIs();

  void bindTools() override;
  void bindStages() override;

  // What the wheel's return and the wipe's completion do besides the frame's.
  bool wheelBoxBack(repair::ToolRow& row);
  void wipeDone(repair::RubStage& stage);

  // Steps 0 to 30.
  void mudTap(engine::Vec2 p);
  void ropeCut(engine::Vec2 p);
  // Steps 101 to 117.
  bool earTap(engine::Vec2 p);
  void wheelTap(engine::Vec2 p);
  void wheelDrag(engine::Vec2 p);
  void boltDrag(engine::Vec2 p);
  void wrenchDrag(engine::Vec2 p);
  void lightTap(engine::Vec2 p);
  void bulbPickUp(engine::Vec2 p);
  void bulbDrag(engine::Vec2 p);
  void allBulbsSeated();
  void bulbReturn();
  // Steps 31 to 45.
  void pickerTaps(engine::Vec2 p);
  void decorationOpen(engine::Vec2 p);
  void decorationTaps(engine::Vec2 p);
  void decorationDoneTap();

  Picker& picker(int index);
  void moveIconGroups(unsigned bringIn);
};
