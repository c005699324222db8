#pragma once

#include "repair/frame/RepairScene.h"

// Shelf level 2: the toy bicycle. Dust it, cut the old cable, change, bolt and pump up the front
// wheel, weld the handlebar, clean the basket in a close-up, open the bell in a close-up, clean
// its parts and put them back, screw it shut and ring it.
class Cycle_Repair : public RepairScene {
 public:
  static engine::Scene* createScene();
  bool init() override;

  // --- the bicycle -------------------------------------------------------------------------
  engine::Sprite* panelBoard = nullptr;
  engine::Sprite* cycleBack = nullptr;
  engine::Sprite* cycleBody = nullptr;
  engine::Sprite* dirtyBasket = nullptr;
  engine::Sprite* cleanBasket = nullptr;
  engine::Sprite* brokenHandle = nullptr;
  engine::Sprite* dustSpots[3] = {};
  engine::Sprite* dustIcon = nullptr;
  engine::Sprite* dustTool = nullptr;
  engine::Sprite* dustHitBox = nullptr;
  engine::Sprite* bell = nullptr;
  engine::Sprite* dustArrows[3] = {};
  engine::Sprite* wholeCable = nullptr;
  engine::Sprite* cutCable = nullptr;
  engine::Sprite* cutterIcon = nullptr;
  engine::Sprite* cutters[2] = {};  // [0] open (the held tool), [1] closed
  engine::Sprite* cableRing = nullptr;
  engine::Sprite* cutterHitBox = nullptr;
  engine::Sprite* puncturedWheel = nullptr;
  engine::Sprite* newWheel[4] = {};  // pumped up stage by stage; [0] is the one carried
  engine::Sprite* wheelTarget = nullptr;
  engine::Sprite* wheelHitBox = nullptr;
  engine::Sprite* hubRing = nullptr;
  engine::Sprite* boltIcon = nullptr;
  engine::Sprite* tightBolt = nullptr;
  engine::Sprite* wrenchIcon = nullptr;
  engine::Sprite* turningWrench = nullptr;
  engine::Sprite* wrenchHitBox = nullptr;
  engine::Sprite* hubTarget = nullptr;
  engine::Sprite* pumpBody = nullptr;
  engine::Sprite* pumpHose = nullptr;
  engine::Sprite* hoseTarget = nullptr;
  engine::Sprite* welderIcon = nullptr;
  engine::Sprite* welder = nullptr;
  engine::Sprite* weldRing = nullptr;
  engine::Sprite* weldHitBox = nullptr;
  engine::Sprite* wholeHandle = nullptr;
  // --- basket close-up ---------------------------------------------------------------------
  engine::Sprite* zoomBackground = nullptr;
  engine::Sprite* basketPicture = nullptr;
  engine::Sprite* basketDust = nullptr;
  engine::Sprite* gelIcon = nullptr;
  engine::Sprite* gel = nullptr;
  engine::Sprite* gelRing = nullptr;
  engine::Sprite* sponge = nullptr;
  engine::Sprite* spongeHitBox = nullptr;
  // --- bell close-up -----------------------------------------------------------------------
  engine::Sprite* bellBack = nullptr;
  engine::Sprite* bellTop = nullptr;
  engine::Sprite* bellCap = nullptr;
  engine::Sprite* boltFrames[3] = {};
  engine::Sprite* screwdriverIcon = nullptr;
  engine::Sprite* screwdrivers[2] = {};
  engine::Sprite* screwRing = nullptr;
  engine::Sprite* screwdriverHitBox = nullptr;
  engine::Sprite* innerParts[2] = {};
  engine::Sprite* bellDust = nullptr;
  engine::Sprite* parts[3] = {};  // the removable parts
  engine::Sprite* trayTarget = nullptr;
  engine::Sprite* sprayCan = nullptr;
  engine::Sprite* sprayHitBox = nullptr;
  engine::Sprite* tissueIcon = nullptr;
  engine::Sprite* tissue = nullptr;
  engine::Sprite* tissueHitBox = nullptr;
  engine::Sprite* shadows[3] = {};
  engine::Sprite* carriedBolt = nullptr;

  engine::Layer* bellCloseUp = nullptr;
  engine::Layer* basketCloseUp = nullptr;

  // The tools in the order of their steps (their loops' effect ids live in their rows) and the
  // five rub stages.
  enum ToolId {
    Dust, Cutter, NewWheel, Bolt, Wrench, Hose, Welder, Gel, Sponge, Screwdriver, PartOut3, PartOut2, PartOut1,
    Spray, Tissue, PartBack1, PartBack2, PartBack3, ScrewdriverAgain, kToolCount
  };
  enum StageId { DustStage, WeldStage, BasketStage, SprayStage, TissueStage, kStageCount };
  repair::ToolRow tools[kToolCount] = {};
  repair::RubStage stages[kStageCount] = {};
  engine::Node* basketLiquid[1] = {};  // the liquid the basket's sponge wipes off with the dust

  engine::ParticleSystem* lather = nullptr;
  engine::ParticleSystem* weldParticles = nullptr;
  engine::ParticleSystem* welderSpark = nullptr;
  engine::ParticleSystem* sprayMist = nullptr;

  engine::ProgressBar* liquidFill = nullptr;  // no stage bar: it fills after the gel drop
  engine::ProgressBar* dustBar() const { return progressBars[0]; }
  engine::ProgressBar* weldBar() const { return progressBars[1]; }
  engine::ProgressBar* basketBar() const { return progressBars[2]; }
  engine::ProgressBar* sprayBar() const { return progressBars[3]; }
  engine::ProgressBar* tissueBar() const { return progressBars[4]; }

  // --- timed callbacks ---------------------------------------------------------------------
  REPAIR_GENVAR(5)
  REPAIR_GENVAR(7)
  REPAIR_GENVAR(16)
  REPAIR_GENVAR(18)
  REPAIR_GENVAR(20)
  REPAIR_GENVAR(24)
  REPAIR_GENVAR(30)
  REPAIR_GENVAR(34)
  REPAIR_GENVAR(36)
  REPAIR_GENVAR(39)
  REPAIR_GENVAR(42)
  REPAIR_GENVAR(45)
  REPAIR_GENVAR(56)
  REPAIR_GENVAR(60)
  REPAIR_GENVAR(62)
  void Cut_Sound(float);
  void Gel_Progressbar1(float);
  void Basket_Particle(float);

 protected:
  void stepsBegan(engine::Vec2 p) override;
  void stepsMoved(engine::Vec2 p) override;
  void stepsEnded(engine::Vec2 p) override;

 private:
  // Layout, in the order the scene adds it.
  void buildBicycle();
  void buildTools();
  void buildBasketCloseUp();
  void buildBellCloseUp();
  void buildBoxes();
  void startOpening() override;

  void bindTools() override;
  void bindStages() override;

  // What the tools' pick-ups and returns and the stages' rubs and completions do besides the
  // frame's.
  bool pumpBodyBack(repair::ToolRow& row);
  void welderOn(repair::ToolRow& row);
  bool welderOff(repair::ToolRow& row);
  bool sprayBack(repair::ToolRow& row);
  void dustDone(repair::RubStage& stage);
  void weld(repair::RubStage& stage, engine::Vec2 p);
  void weldDone(repair::RubStage& stage);
  void basketDone(repair::RubStage& stage);
  void sprayDone(repair::RubStage& stage);
  void tissueDone(repair::RubStage& stage);

  // Steps 0 to 12.
  void cableCut(engine::Vec2 p);
  void puncturedWheelTap(engine::Vec2 p);
  void newWheelDrag(engine::Vec2 p);
  void boltDrag(engine::Vec2 p);
  void wrenchDrag(engine::Vec2 p);
  // Steps 13 to 23.
  void hoseDrag(engine::Vec2 p);
  void pumpStroke(engine::Vec2 p);
  // Steps 24 to 44.
  void basketTap(engine::Vec2 p);
  void gelDrag(engine::Vec2 p);
  void bellOpenTap(engine::Vec2 p);
  void unscrewDrag(engine::Vec2 p);
  void capLiftTap(engine::Vec2 p);
  void partOutDrag(engine::Vec2 p);
  // Steps 45 to 63.
  void partBackDrag(engine::Vec2 p);
  void capBackTap(engine::Vec2 p);
  void screwBackDrag(engine::Vec2 p);
  void bellFinishTap(engine::Vec2 p);
  void bellRingTap(engine::Vec2 p);

  // The panel board's trip out and back that carries a part away or brings one.
  void boardOutAndBack(float wait);
};
