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

  // The tools and the parts carried between the hand panel and the camera, in the order of
  // their steps (the new lens on the lens counter; the dust tool's loop lives in its row), and
  // the dust rub.
  enum ToolId {
    Dust, BrokenFlash, NewFlash, NewLens, Spring, NewButton, Screwdriver, OldBattery, NewBattery, OldRoll, NewRoll,
    Iron, ScrewdriverAgain, kToolCount
  };
  repair::ToolRow tools[kToolCount] = {};
  repair::ScrewGroup screwsOut = {};   // by the screwdriver's tip box
  repair::ScrewGroup screwsBack = {};  // by the screw the screwdriver carries
  repair::RubStage dusting = {};
  repair::LooseItems pieces = {};  // the cracked back's loose pieces, each placed by its own hit box
  Tool& tool(ToolId id) { return tools[id].tool; }

  // Where the wires' completion slides the iron, and sends it when it is held or let go after.
  static constexpr repair::ToolAway kIronOut{.outPlace = repair::Pt{1176.799011, 509.295807}};
  // The setters that close the screws, the wires and the screws back: a tool still held when one
  // fires is put where the stage's end sent it.
  static constexpr auto GenVar_50 =
      &RepairScene::ClosingVar<50, &Camera_Repairing::screwFlags, 3, &Camera_Repairing::tools, Screwdriver>;
  static constexpr auto GenVar_65 =
      &RepairScene::ClosingVar<65, &Camera_Repairing::wireFlags, 5, &Camera_Repairing::tools, Iron, kIronOut>;
  static constexpr auto GenVar_70 =
      &RepairScene::ClosingVar<70, &Camera_Repairing::screwBackFlags, 5, &Camera_Repairing::tools, ScrewdriverAgain>;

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
  void BrokenFlash_Zorder(float);
  void NewFlash_Zorder(float);
  void Drop_Sound(float);
  void Spring_Sound(float);
  void Screen_Particle(float);

  // One burst at one fixed spot: the glass whole again, a placed jigsaw piece, a back screw out
  // or back in, a soldered wire point (its sparkle keeps the window's stretch on each axis).
  static constexpr repair::ItemBurst kGlassBurst{.at = {333.599213, 512}, .scale = 1.0, .praiseDelay = repair::kNone};
  static constexpr repair::ItemBurst kBackGlassBurst{.at = {323.999207, 301.070557}, .z = {0, 10.0f}};
  static constexpr repair::ItemBurst kJigsaw1Burst{.at = {175.19928, 751.774536}};
  static constexpr repair::ItemBurst kJigsaw2Burst{.at = {494.399109, 300.169128}};
  static constexpr repair::ItemBurst kJigsaw3Burst{.at = {434.39917, 503.88739}};
  static constexpr repair::ItemBurst kBolt1Burst{.at = {144.22525, 417.600342}, .z = {0, 50.0f}};
  static constexpr repair::ItemBurst kBolt2Burst{.at = {623.774719, 416.40033}, .z = {0, 50.0f}};
  static constexpr repair::ItemBurst kBolt3Burst{.at = {154.140747, 141.600204}, .z = {0, 50.0f}};
  static constexpr repair::ItemBurst kBolt4Burst{.at = {614.760681, 140.400177}, .z = {0, 50.0f}};
  static constexpr repair::ItemBurst kWire1Burst{.at = {274.799255, 303.77478}, .scaleXY = repair::Pt{0.25, 0.25}};
  static constexpr repair::ItemBurst kWire2Burst{.at = {328.799225, 332.619812}, .scaleXY = repair::Pt{0.25, 0.25}};
  static constexpr auto GlassDirtParticle_Method = &RepairScene::BurstAt<kGlassBurst>;
  static constexpr auto Jigsaw1_Particle = &RepairScene::BurstAt<kJigsaw1Burst>;
  static constexpr auto Jigsaw2_Particle = &RepairScene::BurstAt<kJigsaw2Burst>;
  static constexpr auto Jigsaw3_Particle = &RepairScene::BurstAt<kJigsaw3Burst>;
  static constexpr auto Bolt1_ETC = &RepairScene::BurstAt<kBolt1Burst>;
  static constexpr auto Bolt2_ETC = &RepairScene::BurstAt<kBolt2Burst>;
  static constexpr auto Bolt3_ETC = &RepairScene::BurstAt<kBolt3Burst>;
  static constexpr auto Bolt4_ETC = &RepairScene::BurstAt<kBolt4Burst>;
  static constexpr auto Wire1_ETC = &RepairScene::BurstAt<kWire1Burst>;
  static constexpr auto Wire2_ETC = &RepairScene::BurstAt<kWire2Burst>;
  // The one-shot aimers at the back to open and the front to turn round.
  static constexpr repair::HintCase kBackOpenAim = repair::blink(0, {412.799164, 264.112793});
  static constexpr repair::HintCase kFrontFlipAim = repair::blink(0, {431.999146, 265.014252});
  static constexpr auto BackOpen_Indicate = &RepairScene::AimHint<kBackOpenAim>;
  static constexpr auto FrontFlip_Indicate = &RepairScene::AimHint<kFrontFlipAim>;

 protected:
  void stepsBegan(engine::Vec2 p) override;
  void stepsMoved(engine::Vec2 p) override;
  void stepsEnded(engine::Vec2 p) override;

 private:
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

  // The two sides' parts, the layout's that are not rows.
  void buildSides();

  void bindTools() override;
  void bindStages() override;
  void startOpening() override;

  // What the tools' returns and the dust rub's completion do besides the frame's.
  bool dustBack(repair::ToolRow& row);
  bool brokenFlashBack(repair::ToolRow& row);
  bool partTurnsBack(repair::ToolRow& row);
  bool ironBack(repair::ToolRow& row);
  void dustDone(repair::RubStage& stage);

  // Steps 0 to 7.
  void brokenFlashOut(engine::Vec2 p);
  void newFlashIn(engine::Vec2 p);
  // Lens sub-steps 5 to 19.
  void lensTaps(engine::Vec2 p);
  void newLensIn(engine::Vec2 p);
  // Steps 37 to 46.
  void oldButtonTap(engine::Vec2 p);
  void springIn(engine::Vec2 p);
  void buttonIn(engine::Vec2 p);
  void turnToTheBack(engine::Vec2 p);
  // Steps 151 to 155 and 47 to 49.
  void crackTap(engine::Vec2 p);
  void pieceFitted(repair::LooseItems& group, int n);
  void jigsawCompletion();
  bool unscrewDrag(engine::Vec2 p);
  void screwsOutCompletion();
  // Steps 50 to 61.
  void backCoverOff(engine::Vec2 p);
  void oldPartOut(engine::Vec2 p, ToolId old, engine::Sprite* comesIn);
  void newBatteryIn(engine::Vec2 p);
  void newRollIn(engine::Vec2 p);
  // Steps 62 to 64.
  bool solderDrag(engine::Vec2 p);
  void wiresCompletion();
  // Steps 65 to 73.
  void backCoverOn(engine::Vec2 p);
  bool screwBackDrag(engine::Vec2 p);
  void screwsBackCompletion();
  void turnToTheFront(engine::Vec2 p);
  void shutterTap(engine::Vec2 p);

  // The tray's trip out and back that carries an old part away and brings the new one.
  void handPanelOutAndBack(float wait);
  void trayBringsTheNew(engine::Sprite* comesIn);
  void seatPart(engine::Sprite* part, repair::Pt seat);
};
