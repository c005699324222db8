#pragma once

#include "repair/frame/RepairScene.h"

// Shelf level 3: the toy camera. Dust it, change the flash, unscrew the cracked lens and screw
// in a new one, change the shutter button and its spring, turn the camera over, piece its
// cracked back together, take the four back screws out, open the back, change battery and film
// roll, solder two wires, close the back, screw it shut, turn it round and take a picture.
class Camera_Repairing : public RepairScene {
 public:
  static engine::Scene* createScene();
  bool init() override;

  // --- the camera's two sides: plain layers at the scene's origin, so their children's boxes
  // compare directly with touch points ----------------------------------------------------
  engine::Layer* frontLayer = nullptr;
  engine::Layer* backLayer = nullptr;  // hidden until the camera is turned over

  // --- front, dust and flash ---------------------------------------------------------------
  engine::Sprite* newFlash = nullptr;
  engine::Sprite* brokenFlash = nullptr;  // front layer
  engine::Sprite* frontBody = nullptr;    // front layer
  engine::Sprite* crackedLens = nullptr;  // front layer
  engine::Sprite* oldButton = nullptr;    // front layer
  engine::Sprite* dustSpots[3] = {};
  engine::Sprite* spotArrows[3] = {};
  engine::Sprite* handPanel = nullptr;  // the tray that carries old parts out and new ones in
  engine::ParticleSystem* dustDrop = nullptr;
  engine::Sprite* dustPanel = nullptr;
  engine::Sprite* dustTool = nullptr;
  Tool dust;  // its loop is the rub sound

  // --- back, battery and film roll ---------------------------------------------------------
  engine::Sprite* insideBody = nullptr;
  engine::Sprite* oldRoll = nullptr;
  engine::Sprite* oldBattery = nullptr;
  engine::Sprite* backCover = nullptr;  // back layer
  engine::Sprite* crack = nullptr;      // back layer
  engine::Sprite* newBattery = nullptr;
  engine::Sprite* newRoll = nullptr;

  // --- back screws -------------------------------------------------------------------------
  engine::Sprite* screws[4][3] = {};  // back layer; [n][0] flush, [1] half out, [2] standing out
  engine::Sprite* screwRings[4] = {};
  engine::Sprite* screwdriverPanel = nullptr;
  engine::Sprite* heldScrew = nullptr;
  engine::Sprite* screwdrivers[2] = {};  // [0] the held frame, [1] its turning partner
  Tool screwdriver;       // taking the screws out: its tip box finds them
  Tool screwdriverAgain;  // driving them back: the carried screw must meet them

  // --- button, spring, lens, shutter -------------------------------------------------------
  engine::Sprite* spring = nullptr;
  engine::Sprite* springFrames[5] = {};
  engine::Sprite* newButton = nullptr;
  engine::Sprite* pressedButton = nullptr;
  engine::Sprite* flashLight = nullptr;
  engine::Sprite* newLens = nullptr;

  // --- wires -------------------------------------------------------------------------------
  engine::Sprite* solderBlobs[2] = {};
  engine::Sprite* wireRings[2] = {};
  engine::Sprite* iron = nullptr;  // its own tool panel
  Tool ironTool;

  // --- the cracked back's close-up ---------------------------------------------------------
  engine::Sprite* zoomBackdrop = nullptr;
  engine::Sprite* glassBoard = nullptr;
  engine::Sprite* blackShape = nullptr;
  engine::Sprite* glassPanel = nullptr;
  engine::Sprite* glassPieces[6] = {};  // [0..2] loose, [3..5] fixed on the board
  engine::Sprite* wholeGlass = nullptr;

  // --- invisible boxes ---------------------------------------------------------------------
  engine::Sprite* ironHitBox = nullptr;
  engine::Sprite* wirePoints[2] = {};
  engine::Sprite* pieceTargets[3] = {};
  engine::Sprite* pieceHitBoxes[3] = {};
  engine::Sprite* dustHitBox = nullptr;
  engine::Sprite* lensTarget = nullptr;
  engine::Sprite* buttonTarget = nullptr;
  engine::Sprite* flashHitBox = nullptr;
  engine::Sprite* flashTarget = nullptr;
  engine::Sprite* batterySlot = nullptr;
  engine::Sprite* batteryHitBox = nullptr;
  engine::Sprite* rollSlot = nullptr;
  engine::Sprite* rollHitBox = nullptr;
  engine::Sprite* tipBox = nullptr;

  // --- state besides the step counter ------------------------------------------------------
  int lensStep = 0;            // the lens stage's own counter, while the step counter holds 8
  int pieceFlags[3] = {};      // 0 on the panel, 1 held, 2 placed, 3 all placed
  int screwFlags[4] = {};      // 0 in, 1 out, 2 all out, 3 stage closed
  int wireFlags[2] = {};       // 0 open, 1 soldered, 2 both, 5 stage closed
  int screwBackFlags[4] = {};  // 0 out, 1 driven, 2 all driven, 5 stage closed

  // --- timed callbacks ---------------------------------------------------------------------
  REPAIR_GENVAR(3)
  REPAIR_GENVAR(45)
  REPAIR_GENVAR(47)
  REPAIR_GENVAR(52)
  REPAIR_GENVAR(57)
  REPAIR_GENVAR(62)
  REPAIR_GENVAR(66)
  REPAIR_GENVAR(72)
  REPAIR_GENVAR(151)
  // Lens sub-step setters: store N in the lens counter.
  template <int N>
  void PatchVar(float) { lensStep = N; }
  static constexpr auto PatchVar_7 = &Camera_Repairing::PatchVar<7>;
  static constexpr auto PatchVar_9 = &Camera_Repairing::PatchVar<9>;
  static constexpr auto PatchVar_13 = &Camera_Repairing::PatchVar<13>;
  static constexpr auto PatchVar_15 = &Camera_Repairing::PatchVar<15>;
  static constexpr auto PatchVar_17 = &Camera_Repairing::PatchVar<17>;
  void PatchVar_5(float);  // the lens stage begins: sub-step 5, step 8
  void GenVar_37(float);   // and sub-step 19
  void GenVar_50(float);   // and the screw flags closed
  void GenVar_65(float);   // and the wire flags closed
  void GenVar_70(float);   // and the screw-back flags closed
  void BrokenFlash_Zorder(float);
  void NewFlash_Zorder(float);
  void Drop_Sound(float);
  void Spring_Sound(float);
  void Toothering_Sound(float);
  void GlassDirtParticle_Method(float);
  void Screen_Particle(float);
  void BackOpen_Indicate(float);
  void FrontFlip_Indicate(float);
  // Per-item bursts: a placed jigsaw piece, a back screw, a soldered wire point.
  void Jigsaw1_Particle(float);
  void Jigsaw2_Particle(float);
  void Jigsaw3_Particle(float);
  void Bolt1_ETC(float);
  void Bolt2_ETC(float);
  void Bolt3_ETC(float);
  void Bolt4_ETC(float);
  void Wire1_ETC(float);
  void Wire2_ETC(float);

 protected:
  void stepsBegan(engine::Vec2 p) override;
  void stepsMoved(engine::Vec2 p) override;
  void stepsEnded(engine::Vec2 p) override;

 private:
  // The parts carried between the hand panel and the camera. Each is picked up by a tap at
  // `wait`, held at `wait` + 1 (it follows the finger, a release brings it home) and fitted at
  // `wait` + 2 when its box (or its hit box) meets the target.
  struct CarryRow {
    int wait;
    bool lens;  // the counter is the lens sub-step, not the step counter
    engine::Sprite* Camera_Repairing::*item;
    engine::Sprite* Camera_Repairing::*hitBox;  // follows the finger; null: the item's own box
    engine::Sprite* Camera_Repairing::*target;
    Pt home;
    float carriedZ;        // global order from the pick-up on; 0 leaves it
    repair::ToolLook taken;
    bool turnsBack;        // a release turns it back to -90 on its way home
    double homeScale;      // and scales it back (plain scale); 0 leaves the scale
    void (Camera_Repairing::*fitted)();
  };
  static const CarryRow kCarried[9];
  // The turning taps: the cracked lens out anticlockwise, the new one in clockwise. The third
  // turn of the cracked lens drops it out and is a step of its own.
  struct LensTurnRow {
    int at;
    bool cracked;
    float degrees;
    float praiseDelay;  // none on the last turn, which brings the coin award and the burst
    void (Camera_Repairing::*setter)(float);
  };
  static const LensTurnRow kLensTurns[5];

  // Layout, in the order the scene adds it.
  void buildFront();
  void buildBack();
  void buildToolsAndParts();
  void buildCloseUp();
  void buildBoxes();

  // Steps 0 to 7.
  void dustPickUp(engine::Vec2 p);
  void dustRub(engine::Vec2 p);
  void dustSpotsDone();
  void dustCompletion();
  void dustReturn();
  void flashOff();
  void flashFitted();
  // The parts carried between the hand panel and the camera: pick-up, drag, return.
  int& counterOf(const CarryRow& row);
  void carryPickUps(engine::Vec2 p);
  void carryDrags(engine::Vec2 p);
  void carryReturns();
  // Lens sub-steps 5 to 19.
  void lensTaps(engine::Vec2 p);
  void lensFitted();
  // Steps 37 to 46.
  void oldButtonTap(engine::Vec2 p);
  void springFitted();
  void buttonFitted();
  void turnToTheBack(engine::Vec2 p);
  // Steps 151 to 155 and 47 to 49.
  void crackTap(engine::Vec2 p);
  void piecePickUps(engine::Vec2 p);
  void pieceDrags(engine::Vec2 p);
  void jigsawCompletion();
  void pieceReturns();
  void screwdriverPickUp(engine::Vec2 p);
  bool unscrewDrag(engine::Vec2 p);
  void screwsOutCompletion();
  void screwdriverReturn();
  // Steps 50 to 61.
  void backCoverOff(engine::Vec2 p);
  void oldBatteryOut();
  void newBatteryIn();
  void oldRollOut();
  void newRollIn();
  void oldPartOut(engine::Sprite* comesIn);
  // Steps 62 to 64.
  void ironPickUp(engine::Vec2 p);
  bool solderDrag(engine::Vec2 p);
  void wiresCompletion();
  void ironReturn();
  // Steps 65 to 73.
  void backCoverOn(engine::Vec2 p);
  void screwdriverAgainPickUp(engine::Vec2 p);
  bool screwBackDrag(engine::Vec2 p);
  void screwsBackCompletion();
  void screwdriverAgainReturn();
  void turnToTheFront(engine::Vec2 p);
  void shutterTap(engine::Vec2 p);

  void hintAfter(float seconds);
  // The tray's trip out and back that carries an old part away and brings the new one.
  void handPanelOutAndBack(float wait);
};
