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
  Tool tissue;  // icon "Thumb_Use.png", held "Tissue_Use.png"; its loop is the rub sound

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
  engine::ParticleSystem* mudTapBurst = nullptr;
  engine::ParticleSystem* mudBlastBurst = nullptr;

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
  // Step 31 and the end of the bulb stage.
  void GenVar_31(float);
  void MudBlastParticle_Method(float);
  void LightDone_Particle(float);
  void Tyre_Zorder(float);

  engine::ProgressBar* tissueBar() const { return progressBars[0]; }

 protected:
  void stepsBegan(engine::Vec2 p) override;
  void stepsMoved(engine::Vec2 p) override;
  void stepsEnded(engine::Vec2 p) override;

 private:
  // Layout, in the order the scene adds it.
  void buildToy();
  void buildRopes();
  void buildMudAndTools();
  void buildPickers();
  void buildDecoration();
  void buildBulbs();
  void buildBoxes();

  // Steps.
  void mudTap(engine::Vec2 p);
  void tissuePickUp(engine::Vec2 p);
  void tissueRub(engine::Vec2 p);
  void rubCompletion();
  void tissueReturn();
  void scissorsPickUp(engine::Vec2 p);
  void scissorsDrag(engine::Vec2 p);
  void scissorsReturn();
  bool earTap(engine::Vec2 p);
  void wheelPickUp(engine::Vec2 p);
  void wheelDrag(engine::Vec2 p);
  void wheelReturn();
  void boltPickUp(engine::Vec2 p);
  void boltDrag(engine::Vec2 p);
  void boltReturn();
  void wrenchPickUp(engine::Vec2 p);
  void wrenchDrag(engine::Vec2 p);
  void wrenchReturn();
  void lightTap(engine::Vec2 p);
  void bulbPickUp(engine::Vec2 p);
  void bulbDrag(engine::Vec2 p);
  void allBulbsSeated();
  void bulbReturn();
  void pickerTaps(engine::Vec2 p);
  void decorationOpen(engine::Vec2 p);
  void decorationTaps(engine::Vec2 p);
  void decorationDoneTap();

  Tool scissorsTool();
  Tool wheelTool();
  Tool boltTool();
  Tool wrenchTool();
  Picker& picker(int index);
  void moveIconGroups(unsigned bringIn);
};
