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

  unsigned frontRubLoop = 0;
  unsigned backRubLoop = 0;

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
  // Setters that close a stage whose tool may still be in the hand: it is put away first.
  void GenVar_30(float);
  void GenVar_36(float);
  void GenVar_55(float);
  void Oldcell_1_DecreaseZorder(float);
  void Oldcell_2_DecreaseZorder(float);
  void Newcell_1_DecreaseZorder(float);
  void Newcell_2_DecreaseZorder(float);
  void Lamination_Sound(float);
  void Toothering_Sound(float);
  // Switch button K (1 to 3) can be picked again.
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
  // Layout, in the order the scene adds it.
  void buildFront();
  void buildBackAndInside();
  void buildTools();
  void buildScrewsAndCells();
  void buildZoom();
  void buildBoxes();

  // Steps 0 to 8.
  void tissuePick(engine::Vec2 p);
  void frontWipe(engine::Vec2 p);
  void frontSpotsDone();
  void frontWipeCompletion();
  void tissueReturn();
  void peel(engine::Vec2 p);
  void switchPlaceTap(engine::Vec2 p);
  void switchPick(engine::Vec2 p);
  void switchDrag(engine::Vec2 p);
  void switchReturn();
  // Steps 8 to 17.
  void coverOffTap(engine::Vec2 p);
  void brushDrag(engine::Vec2 p);
  void shampooDrag(engine::Vec2 p);
  void backRubPick(engine::Vec2 p);
  void backRub(engine::Vec2 p);
  void backSpotsDone();
  void backRubCompletion();
  void backRubReturn();
  // Steps 17 to 21.
  void brokenLightPick(engine::Vec2 p);
  void brokenLightDrag(engine::Vec2 p);
  void brokenLightReturn();
  void lightPick(engine::Vec2 p);
  void lightDrag(engine::Vec2 p);
  void lightReturn();
  void fittedLightTap(engine::Vec2 p);
  // Steps 21 to 32.
  void turnOverTap(engine::Vec2 p);
  void driverPick(engine::Vec2 p);
  bool unscrewDrag(engine::Vec2 p);
  void driverReturn();
  void allScrewsOut();
  void backCoverOffTap(engine::Vec2 p);
  // Steps 32 to 39.
  void circuitTap(engine::Vec2 p);
  void ironPick(engine::Vec2 p);
  bool solderDrag(engine::Vec2 p);
  void ironReturn();
  void bothJointsSoldered();
  void tubeDrag(engine::Vec2 p);
  // Steps 39 to 50.
  void cellPick(engine::Vec2 p, int row);
  void cellDrag(engine::Vec2 p, int row);
  void cellReturn(int row);
  // Steps 50 to 55.
  void coverBackTap(engine::Vec2 p);
  void refitDriverPick(engine::Vec2 p);
  bool refitDrag(engine::Vec2 p);
  void refitDriverReturn();
  void allScrewsBackFinish();

  void hintAfter(float seconds);
  // The screwdriver (with the screw it carries when it refits) and the soldering iron.
  repair::Tool driver(bool refit);
  repair::Tool ironTool();
  // The plucker, the brush, the shampoo and the liquid tube, by their row in the table of
  // carried tools.
  repair::Tool carriedTool(int row);
  // The rubbing brush of the back rub, its bubbles and hit box at an offset from the finger.
  repair::Tool rubbingBrushTool();
};
