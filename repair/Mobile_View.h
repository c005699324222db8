#pragma once

#include "repair/frame/RepairScene.h"

// Shelf level 11: the toy mobile phone. Wipe its front, peel the lamination, fit the right
// switch, brush and shampoo its back, change its light; then turn it over, unscrew the back,
// solder two joints in a zoomed view, pour liquid, swap the cells and screw the back on again.
class Mobile_View : public RepairScene {
 public:
  static engine::Scene* createScene();
  bool init() override;

  static constexpr int kSwitches = 3;
  static constexpr int kLights = 3;
  static constexpr int kScrews = 4;
  static constexpr int kJoints = 2;
  static constexpr int kBusy = 200;

  // --- the phone's front -------------------------------------------------------------------
  engine::Sprite* handPanel = nullptr;
  engine::Sprite* phoneBody = nullptr;
  engine::Sprite* fittedSwitch = nullptr;
  engine::Sprite* lightFrames[kLights][4] = {};  // [k][0] carried and first fitted, [k][3] lit
  engine::Sprite* lamination = nullptr;
  engine::Sprite* backSpots[3] = {};
  engine::Sprite* backSpotArrows[3] = {};
  engine::Sprite* phoneCover = nullptr;
  engine::Sprite* frontSpots[2] = {};
  engine::Sprite* frontSpotArrows[2] = {};
  engine::Sprite* brokenLight = nullptr;
  // --- the phone's back and inside ---------------------------------------------------------
  engine::Sprite* phoneBack = nullptr;
  engine::Sprite* circuitBody = nullptr;
  engine::Sprite* cutWire = nullptr;
  engine::Sprite* joinedWire = nullptr;
  engine::Sprite* liquidOnCircuit = nullptr;
  engine::Sprite* circuitPart = nullptr;
  engine::Sprite* oldCells[2] = {};
  engine::Sprite* circuitPart1 = nullptr;
  engine::Sprite* circuitPart2 = nullptr;
  engine::Sprite* backCover = nullptr;
  // --- tools and panels --------------------------------------------------------------------
  engine::Sprite* tissuePanel = nullptr;
  engine::Sprite* tissue = nullptr;
  engine::Sprite* pluckerPanel = nullptr;
  engine::Sprite* pluckers[2] = {};  // [0] open, carried; [1] closed
  engine::Sprite* sidePanel = nullptr;
  engine::Sprite* switchButtons[kSwitches] = {};
  engine::Sprite* panelLights[kLights] = {};
  engine::Sprite* shampooPanel = nullptr;
  engine::Sprite* brushPanel = nullptr;
  engine::ParticleSystem* brushBubbles = nullptr;
  engine::Sprite* heldBrush = nullptr;
  engine::Sprite* rubbingBrush = nullptr;
  engine::Sprite* gelBrush = nullptr;
  engine::Sprite* shampoos[2] = {};  // [0] held, [1] squeezed
  engine::Sprite* gelDrop = nullptr;
  engine::Sprite* looseScrews[kScrews] = {};
  engine::Sprite* screwFrames[kScrews][3] = {};  // [k][0] in place, [k][2] lifted out
  engine::Sprite* screwRings[kScrews] = {};
  engine::Sprite* driverPanel = nullptr;
  engine::Sprite* carriedScrew = nullptr;
  engine::Sprite* drivers[2] = {};
  engine::Sprite* cellPanels[2] = {};
  engine::Sprite* newCells[2] = {};
  // --- the zoomed view ---------------------------------------------------------------------
  engine::Sprite* zoomBackdrop = nullptr;
  engine::Layer* zoomPopup = nullptr;
  engine::Sprite* zoomWires[kJoints] = {};
  engine::Sprite* zoomJoints[kJoints] = {};
  engine::Sprite* jointRings[kJoints] = {};
  engine::Sprite* iron = nullptr;
  engine::Sprite* zoomLiquid = nullptr;
  engine::Sprite* liquidTube = nullptr;
  // --- invisible boxes ---------------------------------------------------------------------
  engine::Sprite* cellSlots[2] = {};
  engine::Sprite* cellDropBox = nullptr;
  engine::Sprite* ironHitBox = nullptr;
  engine::Sprite* jointBoxes[kJoints] = {};
  engine::Sprite* circuitTapBox = nullptr;
  engine::Sprite* driverHitBox = nullptr;
  engine::Sprite* lightSocket = nullptr;
  engine::Sprite* brushHitBox = nullptr;
  engine::Sprite* backTarget = nullptr;
  engine::Sprite* coverTapBox = nullptr;
  engine::Sprite* tissueHitBox = nullptr;
  engine::Sprite* pluckerHitBox = nullptr;
  engine::Sprite* switchTapBox = nullptr;
  engine::Sprite* switchSlot = nullptr;

  // --- item flags --------------------------------------------------------------------------
  int switchFlags[kSwitches] = {};
  int lightFlags[kLights] = {};
  int backScrewFlags[kScrews] = {};
  int jointFlags[kJoints] = {};
  int refitScrewFlags[kScrews] = {};
  int fittedLight = -1;  // the light on the socket, the only one its taps reach

  // The tools in the order of their steps (the loops' effect ids live in the rows), the
  // switches and the lights that the finger carries, and the two rub stages.
  enum ToolId {
    Tissue, Plucker, Brush, Shampoo, RubbingBrush, BrokenLight, Driver, Iron, Tube, OldCell1, OldCell2, NewCell1,
    NewCell2, RefitDriver, kToolCount
  };
  enum StageId { FrontWipe, BackRub, kStageCount };
  repair::ToolRow tools[kToolCount] = {};
  repair::ScrewGroup screwsOut = {};
  repair::ScrewGroup screwsBack = {};
  repair::RubStage stages[kStageCount] = {};
  repair::LooseItems switches = {};  // in the order the slot tests them: the wrong ones first
  repair::LooseItems lights = {};
  engine::Sprite* switchesByTest[kSwitches] = {};
  engine::Sprite* heldLights[kLights] = {};  // lightFrames[k][0]

  engine::ProgressBar* frontBar() const { return progressBars[0]; }
  engine::ProgressBar* backBar() const { return progressBars[1]; }

  // --- timed callbacks ---------------------------------------------------------------------
  REPAIR_GENVAR(5)
  REPAIR_GENVAR(8)
  REPAIR_GENVAR(12)
  REPAIR_GENVAR(15)
  REPAIR_GENVAR(20)
  REPAIR_GENVAR(22)
  REPAIR_GENVAR(32)
  REPAIR_GENVAR(33)
  REPAIR_GENVAR(39)
  REPAIR_GENVAR(42)
  REPAIR_GENVAR(45)
  REPAIR_GENVAR(48)
  REPAIR_GENVAR(51)
  void Oldcell_1_DecreaseZorder(float);
  void Oldcell_2_DecreaseZorder(float);
  void Newcell_1_DecreaseZorder(float);
  void Newcell_2_DecreaseZorder(float);
  void Lamination_Sound(float);
  // Switch K (1 to 3, in the order the slot tests them) can be picked again.
  template <int K>
  void ButtonVar_0(float);
  // Light K (1 to 3) takes its next tap: V is 4 or 6.
  template <int K, int V>
  void AntenaVar(float);

 protected:
  void stepsBegan(engine::Vec2 p) override;
  void stepsMoved(engine::Vec2 p) override;
  void stepsEnded(engine::Vec2 p) override;

 private:
  void buildZoom();
  void bindTools() override;
  void bindStages() override;
  void startOpening() override;

  // What the tools' pick-ups and returns and the stages' completions do besides the frame's.
  void cellTaken(repair::ToolRow& row);
  bool cellBack(repair::ToolRow& row);
  bool driverBack(repair::ToolRow& row);
  bool ironBack(repair::ToolRow& row);
  bool refitDriverBack(repair::ToolRow& row);
  void frontWipeDone(repair::RubStage& stage);
  void backRubDone(repair::RubStage& stage);

  // Steps 0 to 8.
  void peel(engine::Vec2 p);
  void switchPlaceTap(engine::Vec2 p);
  void switchFitted(repair::LooseItems& group, int k);
  // Steps 8 to 17.
  void coverOffTap(engine::Vec2 p);
  void brushDrag(engine::Vec2 p);
  void shampooDrag(engine::Vec2 p);
  // Steps 17 to 21.
  void brokenLightDrag(engine::Vec2 p);
  void lightFitted(repair::LooseItems& group, int k);
  void fittedLightTap(engine::Vec2 p);
  // Steps 21 to 32.
  void turnOverTap(engine::Vec2 p);
  bool unscrewDrag(engine::Vec2 p);
  void allScrewsOut();
  void backCoverOffTap(engine::Vec2 p);
  // Steps 32 to 39.
  void circuitTap(engine::Vec2 p);
  bool solderDrag(engine::Vec2 p);
  void bothJointsSoldered();
  void tubeDrag(engine::Vec2 p);
  // Steps 39 to 50.
  void cellDrag(engine::Vec2 p, int row);
  // Steps 50 to 55.
  void coverBackTap(engine::Vec2 p);
  bool refitDrag(engine::Vec2 p);
  void allScrewsBackFinish();
};
