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

  // Effect ids of the looping tool sounds, each written by its tool's pick-up.
  unsigned tissueLoop = 0;
  unsigned sprayLoop = 0;
  unsigned spongeLoop = 0;
  unsigned weldLoop = 0;
  unsigned dustLoop = 0;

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
  void startOpening();

  // Steps 0 to 12.
  void dustPickUp(engine::Vec2 p);
  void dustRub(engine::Vec2 p);
  void dustSpotsDone();
  void dustCompletion();
  void dustReturn();
  void cutterPickUp(engine::Vec2 p);
  void cableCut(engine::Vec2 p);
  void cutterReturn();
  void puncturedWheelTap(engine::Vec2 p);
  void newWheelPickUp(engine::Vec2 p);
  void newWheelDrag(engine::Vec2 p);
  void newWheelReturn();
  void boltPickUp(engine::Vec2 p);
  void boltDrag(engine::Vec2 p);
  void boltReturn();
  void wrenchPickUp(engine::Vec2 p);
  void wrenchDrag(engine::Vec2 p);
  void wrenchReturn();
  // Steps 13 to 23.
  void hosePickUp(engine::Vec2 p);
  void hoseDrag(engine::Vec2 p);
  void hoseReturn();
  void pumpStroke(engine::Vec2 p);
  void welderPickUp(engine::Vec2 p);
  void weld(engine::Vec2 p);
  void weldCompletion();
  void welderReturn();
  // Steps 24 to 44.
  void basketTap(engine::Vec2 p);
  void gelPickUp(engine::Vec2 p);
  void gelDrag(engine::Vec2 p);
  void gelReturn();
  void spongePickUp(engine::Vec2 p);
  void spongeRub(engine::Vec2 p);
  void basketCompletion();
  void spongeReturn();
  void bellOpenTap(engine::Vec2 p);
  void screwdriverPickUp(engine::Vec2 p);
  void unscrewDrag(engine::Vec2 p);
  void screwdriverReturn();
  void capLiftTap(engine::Vec2 p);
  void partOutTap(engine::Vec2 p);
  void partOutDrag(engine::Vec2 p);
  void partOutReturn();
  // Steps 45 to 63.
  void sprayPickUp(engine::Vec2 p);
  void spray(engine::Vec2 p);
  void sprayCompletion();
  void sprayReturn();
  void tissuePickUp(engine::Vec2 p);
  void tissueRub(engine::Vec2 p);
  void tissueCompletion();
  void tissueReturn();
  void partBackTap(engine::Vec2 p);
  void partBackDrag(engine::Vec2 p);
  void partBackReturn();
  void capBackTap(engine::Vec2 p);
  void screwdriverAgainPickUp(engine::Vec2 p);
  void screwBackDrag(engine::Vec2 p);
  void screwBackReturn();
  void bellFinishTap(engine::Vec2 p);
  void bellRingTap(engine::Vec2 p);

  // The panel board's trip out and back that carries a part away or brings one.
  void boardOutAndBack(float wait);
  void hintAfter(float seconds);
};
