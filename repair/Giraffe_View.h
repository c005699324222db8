#pragma once

#include "repair/frame/RepairScene.h"

// Shelf level 4: the toy giraffe. Cut its three ropes, squeeze gel on the ink and brush it off,
// pull two tapes off, change its broken leg, wipe the paint spots, glue a new ear on in a
// close-up and let it dry under the clock, choose new eyes, wash it (shampoo, water, towel) and
// screw its top bulb on.
class Giraffe_View : public RepairScene {
 public:
  static engine::Scene* createScene();
  bool init() override;

  // --- the giraffe and its upper tool tray -------------------------------------------------
  engine::Sprite* upperTray = nullptr;
  engine::Sprite* giraffeBody = nullptr;
  engine::Sprite* otherTopBulb = nullptr;
  engine::Sprite* giraffeFace = nullptr;
  engine::Sprite* topBulb = nullptr;
  engine::Sprite* wornEye = nullptr;
  engine::Sprite* earDamage = nullptr;
  engine::Sprite* rightEar = nullptr;
  engine::Sprite* legs[2] = {};  // [0] broken, [1] new
  // --- ropes ---------------------------------------------------------------------------------
  engine::Sprite* ropes[3][2] = {};  // by rope number (first rope first), two halves each
  engine::Sprite* ropeRings[3] = {};
  engine::Sprite* scissors[2] = {};  // [0] open: icon and held tool in one; [1] closed
  engine::Sprite* cutBox = nullptr;
  engine::Sprite* ropeBoxes[3] = {};
  // --- ink and tapes -------------------------------------------------------------------------
  engine::Sprite* inkStain = nullptr;
  engine::ParticleSystem* brushFoam = nullptr;
  engine::Sprite* brushIcon = nullptr;
  engine::Sprite* heldBrush = nullptr;
  engine::Sprite* brushHitBox = nullptr;
  engine::Sprite* gelIcon = nullptr;
  engine::Sprite* gelSmear = nullptr;
  engine::Sprite* gelTubes[2] = {};  // [0] the held gel
  engine::Sprite* gelDrop = nullptr;
  engine::Sprite* gelTarget = nullptr;
  engine::Sprite* tapes[2] = {};
  engine::Sprite* plucker = nullptr;
  engine::Sprite* pluckerTapes[2] = {};  // the plucker holding tape 1, tape 2
  engine::Sprite* tapeTargets[2] = {};
  engine::Sprite* pluckerHitBox = nullptr;
  engine::Sprite* newLegTarget = nullptr;
  // --- paint, glue and ear -------------------------------------------------------------------
  engine::Sprite* paintSpots[3] = {};
  engine::Sprite* paintArrows[3] = {};
  engine::Sprite* towelPanel = nullptr;
  engine::Sprite* towel = nullptr;
  engine::Sprite* towelHitBox = nullptr;
  engine::Sprite* zoomBackground = nullptr;
  engine::Sprite* clockFace = nullptr;
  engine::Sprite* clockHands[2] = {};
  engine::Sprite* zoomGiraffe = nullptr;
  engine::Sprite* lowerTray = nullptr;
  engine::Sprite* glueDab = nullptr;
  engine::Sprite* newEar = nullptr;
  engine::Sprite* gluePanel = nullptr;
  engine::Sprite* glueGun = nullptr;
  engine::Sprite* glueHitBox = nullptr;
  engine::Sprite* glueTargets[2] = {};
  // --- eyes ----------------------------------------------------------------------------------
  engine::Sprite* newEyes[5] = {};
  engine::Sprite* eyeDone = nullptr;
  engine::Sprite* eyePanel = nullptr;
  engine::Sprite* eyeButton = nullptr;
  engine::Sprite* eyeChoices[5] = {};
  // --- washing -------------------------------------------------------------------------------
  engine::Sprite* waterSpots[3] = {};
  engine::Sprite* waterArrows[3] = {};
  engine::Sprite* foam[40] = {};
  engine::Sprite* shampooIcon = nullptr;
  engine::Sprite* heldShampoo = nullptr;
  engine::Sprite* shampooGun = nullptr;
  engine::Sprite* waterIcon = nullptr;
  engine::Sprite* heldWater = nullptr;
  engine::ParticleSystem* waterSpray = nullptr;
  engine::Sprite* waterHitBox = nullptr;
  engine::Sprite* dryingTowelIcon = nullptr;
  engine::Sprite* dryingTowel = nullptr;
  engine::Sprite* dryingTowelHitBox = nullptr;
  // --- top bulb ------------------------------------------------------------------------------
  engine::Sprite* blackBackdrop = nullptr;
  engine::Layer* bulbPopup = nullptr;  // at scale 0 until the top bulb is tapped
  engine::Sprite* popupBoard = nullptr;
  engine::Sprite* switchBoard = nullptr;
  engine::Sprite* staticScrews[3] = {};
  engine::Sprite* holeFrames[3][3] = {};  // by hole, frames 1 to 3; frame 1's box is the hole's
  engine::Sprite* holeRings[3] = {};
  engine::Sprite* screwdriverPanel = nullptr;
  engine::Sprite* heldScrew = nullptr;  // never shown: the screwdriver tip's hit box
  // The screwdriver's two frames are the frame's screwDriverFrames.

  // 0 free, 1 screw in, 2 the finish issued, 5 closed.
  int holeFlags[3] = {};

  // The tools in the order of their steps (their loops' effect ids live in their rows) and the
  // five rub stages.
  enum ToolId {
    Scissors1, Scissors2, Scissors3, Gel, Brush, Plucker1, Plucker2, BrokenLeg, NewLeg, Towel, FirstGlue, SecondGlue,
    Ear, Shampoo, Water, DryingTowel, Screwdriver, kToolCount
  };
  enum StageId { InkStage, PaintStage, ShampooStage, WaterStage, WipeStage, kStageCount };
  repair::ToolRow tools[kToolCount] = {};
  repair::ScrewGroup holeScrews = {};
  repair::RubStage stages[kStageCount] = {};
  engine::Node* inkSmear[1] = {};  // the gel on the ink, which fades with it

  engine::ProgressBar* inkBar() const { return progressBars[0]; }
  engine::ProgressBar* shampooBar() const { return progressBars[1]; }
  engine::ProgressBar* waterBar() const { return progressBars[2]; }
  engine::ProgressBar* wipeBar() const { return progressBars[3]; }
  engine::ProgressBar* paintBar() const { return progressBars[4]; }

  // --- timed callbacks -----------------------------------------------------------------------
  REPAIR_GENVAR(104)
  REPAIR_GENVAR(107)
  REPAIR_GENVAR(110)
  REPAIR_GENVAR(113)
  REPAIR_GENVAR(118)
  REPAIR_GENVAR(6)
  REPAIR_GENVAR(8)
  REPAIR_GENVAR(10)
  REPAIR_GENVAR(17)
  REPAIR_GENVAR(30)
  REPAIR_GENVAR(32)
  void Glue_Sound(float);
  void Oven_Timer_Sound(float);
  void Oven_Done_Sound(float);
  void Screw_Sound(float);

 protected:
  void stepsBegan(engine::Vec2 p) override;
  void stepsMoved(engine::Vec2 p) override;
  void stepsEnded(engine::Vec2 p) override;

 private:
  void buildBulbPopup();
  void startOpening() override;
  void bindTools() override;
  void bindStages() override;

  // What the tools' pick-ups and returns and the stages' completions do besides the frame's.
  void brushFoamOn(repair::ToolRow& row);
  bool brushFoamHome(repair::ToolRow& row);
  void pluckerTaken(repair::ToolRow& row);
  bool pluckerBack(repair::ToolRow& row);
  bool sprayOff(repair::ToolRow& row);
  void inkDone(repair::RubStage& stage);
  void paintDone(repair::RubStage& stage);
  void shampooDone(repair::RubStage& stage);
  void waterDone(repair::RubStage& stage);
  void wipeDone(repair::RubStage& stage);

  // Steps 101 to 120: ropes, gel, tapes.
  void ropeDrag(engine::Vec2 p);
  void gelDrag(engine::Vec2 p);
  void pluckerDrag(engine::Vec2 p);
  // Steps 6 to 13: legs.
  void brokenLegTilt(engine::Vec2 p);
  void brokenLegOff(engine::Vec2 p);
  void brokenLegDrag(engine::Vec2 p);
  void newLegDrag(engine::Vec2 p);
  // Steps 14 to 23: glue, ear, eyes.
  void firstGlue(engine::Vec2 p);
  void secondGlue(engine::Vec2 p);
  void earDrag(engine::Vec2 p);
  void eyeButtonTap(engine::Vec2 p);
  void eyePopupTap(engine::Vec2 p);
  // Steps 30 to 35: top bulb and finish.
  void topBulbTap(engine::Vec2 p);
  bool screwDrag(engine::Vec2 p);
  void finishTest();
};
