#pragma once

#include <span>

#include "repair/frame/RepairScene.h"

// Shelf level 8: the toy car. Into the wash basket, chemical, soap and rinse; brush and gel, three
// dust rubs; three damages creamed and dried under a clock; the window mended; then, in the opened
// car, four bolts out, three wires soldered, two battery cells swapped, the bolts back in; a rim
// chosen and DONE.
class Car_Repairing : public RepairScene {
 public:
  static engine::Scene* createScene();
  bool init() override;

  // The held tools, by what the tables of the scene call them.
  enum ToolId {
    ToyCar, Bottle, SoapBrush, Water, Brush, Gel, GelBrush, Sharpener, Towel, Cream, Plakker1,
    Plakker2, Glass, Unscrewer, Iron, OldCell1, OldCell0, NewCell0, NewCell1, Screwer, kToolCount
  };

  // --- washing and bodywork ----------------------------------------------------------------
  engine::Sprite* toyCar = nullptr;
  engine::Sprite* washBasketBox = nullptr;
  engine::Sprite* washBasketBack = nullptr;
  engine::Sprite* washBasketTop = nullptr;
  engine::Sprite* toolPanel = nullptr;
  engine::Sprite* bottlePanel = nullptr;
  engine::Sprite* pourFrames[10] = {};  // [0] is also the held bottle
  engine::Sprite* chemicalLiquids[2] = {};
  engine::Sprite* chemicalDirt = nullptr;
  engine::Sprite* repairCar = nullptr;
  engine::Sprite* soapBrushPanel = nullptr;
  engine::Sprite* soapBrush = nullptr;
  engine::Sprite* soapBlobs[7] = {};
  engine::Sprite* waterPanel = nullptr;
  engine::Sprite* waterTool = nullptr;
  engine::Sprite* waterHitBox = nullptr;
  engine::Sprite* brushPanel = nullptr;
  engine::Sprite* brushTools[2] = {};  // [0] the plain brush, [1] the brush with gel
  engine::Sprite* gelPanel = nullptr;
  engine::Sprite* gelTools[2] = {};
  engine::Sprite* gelDrop = nullptr;
  engine::Sprite* brushGel = nullptr;
  engine::Sprite* dustSpots1[3] = {};
  engine::Sprite* dustArrows1[3] = {};
  engine::Sprite* dustSpots2[3] = {};
  engine::Sprite* dustArrows2[3] = {};
  engine::Sprite* brushSpotBox = nullptr;
  engine::Sprite* gelBrushBox = nullptr;
  engine::Sprite* sharpenerPanel = nullptr;
  engine::Sprite* sharpenerTool = nullptr;
  engine::Sprite* sharpenerBox = nullptr;
  engine::Sprite* towelPanel = nullptr;
  engine::Sprite* towelTool = nullptr;
  engine::Sprite* towelBox = nullptr;
  engine::Sprite* dustSpots3[3] = {};
  engine::Sprite* dustArrows3[3] = {};
  engine::Sprite* carDamages[3] = {};
  engine::Sprite* damageBoxes[3] = {};
  engine::Sprite* damageArrows[3] = {};
  engine::Sprite* creamPanel = nullptr;
  engine::Sprite* creamTools[2] = {};
  engine::Sprite* creamPatches[3] = {};
  engine::Sprite* dryingClock = nullptr;
  engine::Sprite* clockHands[2] = {};
  engine::Sprite* glassCrack = nullptr;
  engine::Sprite* glassPanel = nullptr;
  engine::Sprite* plakkerPanel = nullptr;
  engine::Sprite* plakkerTools[2] = {};
  engine::Sprite* pourRing = nullptr;
  engine::Sprite* doneButton = nullptr;
  // --- the opened car ----------------------------------------------------------------------
  engine::Sprite* darkBackground = nullptr;
  engine::Sprite* carBody = nullptr;
  engine::Sprite* circuit = nullptr;
  engine::Sprite* bodyPart = nullptr;
  engine::Sprite* batteryDoorClosed = nullptr;
  engine::Sprite* batteryDoorOpen = nullptr;
  engine::Sprite* innerToolPanel = nullptr;
  engine::Sprite* screwdriverPanel = nullptr;
  engine::Sprite* screwdriverTools[2] = {};
  engine::Sprite* boltFrames[4][3] = {};
  engine::Sprite* trayBolts[4] = {};
  engine::Sprite* driverTipBox = nullptr;
  engine::Sprite* solderingIron = nullptr;
  engine::Sprite* ironTipBox = nullptr;
  engine::Sprite* wireBoxes[3] = {};
  engine::Sprite* wires[6] = {};  // [0], [2], [3] the mended wires of the three joints
  engine::Sprite* cutWires[3] = {};
  engine::Sprite* wireRings[3] = {};
  engine::Sprite* oldCells[2] = {};
  engine::Sprite* newCells[2] = {};
  engine::Sprite* cellSlotBox = nullptr;
  engine::Sprite* heldBolt = nullptr;
  engine::Sprite* boltRings[4] = {};
  // --- rim choice --------------------------------------------------------------------------
  engine::Sprite* sidePanel = nullptr;
  engine::Sprite* rimPanels[5] = {};
  engine::Sprite* wheelRims[5] = {};
  engine::Sprite* plakker2Box = nullptr;
  engine::Sprite* trayBox = nullptr;
  engine::Sprite* bottleTipBox = nullptr;
  engine::Sprite* plakker1Box = nullptr;

  // Item groups: 0 not done, 1 done, 2 all of the group done, 3 closed by the group's setter.
  int wireStates[3] = {};
  int boltOutStates[4] = {};
  int boltInStates[4] = {};
  int damageStates[3] = {};

  engine::ParticleSystem* splashBurst = nullptr;
  engine::ParticleSystem* sprayParticles = nullptr;
  engine::ParticleSystem* brushBubbles = nullptr;

  // The tools' table (their loops' effect ids live in it) and the five rub stages.
  enum StageId { Soap, Rinse, Dust1, Dust2, Dust3, kStageCount };
  repair::ToolRow tools[kToolCount] = {};
  repair::ScrewGroup boltsOut = {};
  repair::ScrewGroup boltsIn = {};
  repair::RubStage stages[kStageCount] = {};
  Tool& tool(ToolId id) { return tools[id].tool; }

  // Where the wires' completion slides the iron, and sends it when it is held or let go after.
  static constexpr repair::ToolAway kIronOut{.outPlace = repair::Pt{1176.799011, 509.295807}, .seconds = 1.0f};
  // The setters that close an item group. A tool still held when one fires would be left drawn
  // over the car for the rest of the level: it goes where the group's completion sent it.
  static constexpr auto GenVar_28 =
      &RepairScene::ClosingVar<28, &Car_Repairing::damageStates, 3, &Car_Repairing::tools, Cream>;
  static constexpr auto GenVar_53 =
      &RepairScene::ClosingVar<53, &Car_Repairing::boltOutStates, 3, &Car_Repairing::tools, Unscrewer>;
  static constexpr auto GenVar_57 =
      &RepairScene::ClosingVar<57, &Car_Repairing::wireStates, 3, &Car_Repairing::tools, Iron, kIronOut>;
  static constexpr auto GenVar_78 =
      &RepairScene::ClosingVar<78, &Car_Repairing::boltInStates, 3, &Car_Repairing::tools, Screwer>;

  // --- timed callbacks ---------------------------------------------------------------------
  REPAIR_GENVAR(19)
  REPAIR_GENVAR(25)
  REPAIR_GENVAR(31)
  REPAIR_GENVAR(50)
  REPAIR_GENVAR(54)
  REPAIR_GENVAR(59)
  REPAIR_GENVAR(61)
  REPAIR_GENVAR(64)
  REPAIR_GENVAR(69)
  REPAIR_GENVAR(72)
  REPAIR_GENVAR(75)
  void Chemical_Sound(float);
  void Splash_Sound(float);
  void Oven_Timer_Sound(float);
  void Oven_Done_Sound(float);
  void CutCream_ShowHide(float);
  void Splash_Particle_Method(float);
  void DirtyCarZorder_InBasket(float);

  // One burst at one fixed spot: a soldered wire at a quarter size on each axis, a bolt out or
  // back in at half size.
  static constexpr repair::ItemBurst kWire1Burst{.at = {382.799194, 436.281708}, .scaleXY = Pt{0.25, 0.25}};
  static constexpr repair::ItemBurst kWire2Burst{.at = {394.799194, 603.042236}, .scaleXY = Pt{0.25, 0.25}};
  static constexpr repair::ItemBurst kWire3Burst{.at = {434.39917, 531.830994}, .scaleXY = Pt{0.25, 0.25}};
  static constexpr repair::ItemBurst kBolt1Burst{.at = {307.199219, 767.09845}};
  static constexpr repair::ItemBurst kBolt2Burst{.at = {495.599091, 759.887207}};
  static constexpr repair::ItemBurst kBolt3Burst{.at = {267.599274, 140.619904}};
  static constexpr repair::ItemBurst kBolt4Burst{.at = {500.399109, 140.619904}};
  static constexpr auto Wire1_ETC = &RepairScene::BurstAt<kWire1Burst>;
  static constexpr auto Wire2_ETC = &RepairScene::BurstAt<kWire2Burst>;
  static constexpr auto Wire3_ETC = &RepairScene::BurstAt<kWire3Burst>;
  static constexpr auto Bolt1_ETC = &RepairScene::BurstAt<kBolt1Burst>;
  static constexpr auto Bolt2_ETC = &RepairScene::BurstAt<kBolt2Burst>;
  static constexpr auto Bolt3_ETC = &RepairScene::BurstAt<kBolt3Burst>;
  static constexpr auto Bolt4_ETC = &RepairScene::BurstAt<kBolt4Burst>;

 protected:
  void stepsBegan(engine::Vec2 p) override;
  void stepsMoved(engine::Vec2 p) override;
  void stepsEnded(engine::Vec2 p) override;

 private:
  void bindTools() override;
  void bindStages() override;
  void startOpening() override;

  // What the tools' pick-ups and returns and the stages' completions do besides the frame's.
  void toyCarTaken(repair::ToolRow& row);
  bool toyCarBack(repair::ToolRow& row);
  bool ironBack(repair::ToolRow& row);
  bool oldCellBack(repair::ToolRow& row);
  void newCellTaken(repair::ToolRow& row);
  bool newCellBack(repair::ToolRow& row);
  void soapDone(repair::RubStage& stage);
  void rinseDone(repair::RubStage& stage);
  void gelBrushDone(repair::RubStage& stage);
  void sharpenerDone(repair::RubStage& stage);
  void towelDone(repair::RubStage& stage);

  // Steps 3 to 13.
  void toyCarDrag(engine::Vec2 p);
  void bottleDrag(engine::Vec2 p);
  // Steps 14 to 27.
  void brushDrag(engine::Vec2 p);
  void gelDrag(engine::Vec2 p);
  bool creamFill(engine::Vec2 p);
  void allDamagesFilled();
  // Steps 28 to 52.
  void plakker1Drag(engine::Vec2 p);
  void plakker2Drag(engine::Vec2 p);
  void glassDrag(engine::Vec2 p);
  void continueToOpen(engine::Vec2 p);
  bool unscrewDrag(engine::Vec2 p);
  void allBoltsOut();
  // Steps 53 to 77.
  void bodyPartOff(engine::Vec2 p);
  void bodyPartBack(engine::Vec2 p);
  void batteryDoorOpenTap(engine::Vec2 p);
  bool solderDrag(engine::Vec2 p);
  void allWiresSoldered();
  void oldCellDrags(engine::Vec2 p);
  void newCellDrags(engine::Vec2 p);
  void batteryDoorCloseTap(engine::Vec2 p);
  bool screwInDrag(engine::Vec2 p);
  void allBoltsIn();
  // Steps 78 to 80.
  void continueToRims(engine::Vec2 p);
  void rimChoice(engine::Vec2 p);

  void slideOpenedCar(double dx);
};
