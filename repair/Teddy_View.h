#pragma once

#include "engine/draw_node.h"
#include "repair/frame/RepairScene.h"

// Shelf level 5: the teddy bear. Lift it into the wash basket, add powder, dunk it three times
// with the crane and dry it with the blower; on the cutting table measure it, unroll the cloth,
// join the seven dots with the marker and cut the patch out; stuff it with three cotton balls
// and sew it shut; then swap the damaged hand for a new one and glue in two new eyes.
class Teddy_View : public RepairScene {
 public:
  static engine::Scene* createScene();
  bool init() override;

  // --- the wash and the blower -------------------------------------------------------------
  engine::Sprite* partsTray = nullptr;
  engine::Sprite* basketBack = nullptr;
  engine::Sprite* waterSpots[3] = {};
  engine::Sprite* spotArrows[3] = {};
  engine::ParticleSystem* bubbles = nullptr;
  engine::Sprite* basketTop = nullptr;
  engine::Sprite* teddy = nullptr;
  engine::Sprite* powderPanel = nullptr;
  engine::Sprite* powderPours[5] = {};
  engine::Sprite* crane = nullptr;
  engine::Sprite* loadedCrane = nullptr;
  engine::ParticleSystem* dryerAir = nullptr;
  engine::Sprite* blower = nullptr;
  // --- stuffing and sewing -----------------------------------------------------------------
  engine::Sprite* stuffing[4] = {};  // [3] is the stuffed teddy that is sewn
  engine::Sprite* cottonBalls[3] = {};
  engine::Sprite* stitches[12] = {};
  engine::Sprite* stitchRings[12] = {};
  engine::Sprite* machineParts[4] = {};  // [1] is the needle
  // --- patch cutting -----------------------------------------------------------------------
  engine::Sprite* secondBackground = nullptr;
  engine::Sprite* secondTeddy = nullptr;
  engine::Sprite* tape = nullptr;
  engine::Sprite* measurementNote = nullptr;
  engine::Sprite* clothRoll = nullptr;
  engine::Sprite* cutOutline = nullptr;
  engine::Sprite* clothPatch = nullptr;
  engine::DrawNode* joinedLines = nullptr;
  engine::DrawNode* liveLine = nullptr;
  engine::Sprite* dots[7] = {};
  engine::Sprite* marker = nullptr;
  engine::Sprite* scissors[2] = {};  // [0] decides every hit test, [1] is the closed blade
  // --- hand and eyes -----------------------------------------------------------------------
  engine::Sprite* teddyBody = nullptr;
  engine::Sprite* damagedHand = nullptr;
  engine::Sprite* newHand = nullptr;
  engine::Sprite* teddyFace = nullptr;
  engine::Sprite* rightLeg = nullptr;
  engine::Sprite* socketRings[2] = {};
  engine::Sprite* damagedEyes[2] = {};
  engine::Sprite* gluePanel = nullptr;
  engine::Sprite* glueSpots[2] = {};
  engine::Sprite* glueFrames[2] = {};
  engine::Sprite* eyePanel = nullptr;
  engine::Sprite* panelEyes[2] = {};
  engine::Sprite* heldEyes[2] = {};
  // --- hit areas ---------------------------------------------------------------------------
  engine::Sprite* scissorsTarget = nullptr;
  engine::Sprite* glueBox = nullptr;
  engine::Sprite* needleBox = nullptr;
  engine::Sprite* handBox = nullptr;
  engine::Sprite* handAwayBox = nullptr;
  engine::Sprite* stuffingBox = nullptr;
  engine::Sprite* markerTip = nullptr;
  engine::Sprite* tapeTarget = nullptr;
  engine::Sprite* blowerHitBox = nullptr;
  engine::Sprite* craneHitBox = nullptr;
  engine::Sprite* basketTarget = nullptr;
  engine::Sprite* powderTarget = nullptr;
  engine::Sprite* craneTarget = nullptr;

  engine::ProgressBar* clothSheet = nullptr;
  engine::ProgressBar* washingBar() const { return progressBars[0]; }
  engine::ProgressBar* dryingBar() const { return progressBars[1]; }
  engine::ParticleSystem* splash = nullptr;  // the latest water splash

  // The tools in the order of their steps (the blower's loop id lives in its row) and the
  // drying stage; the washing bar has no rub.
  enum ToolId {
    Teddy, Powder, Crane, Blower, Tape, Scissors, Cotton3, Cotton2, Cotton1, DamagedHand, NewHand, DamagedEye2,
    DamagedEye1, Glue, NewEye1, NewEye2, kToolCount
  };
  repair::ToolRow tools[kToolCount] = {};
  repair::RubStage drying = {};

  // --- state ---------------------------------------------------------------------------------
  int stitchIndex = 0;  // 5 + stitches sewn, from the machine's tap; 17 once all twelve are in
  int dotGameFlag = 0;  // 1 once the marker has touched dot 1
  int dotIndex = 0;     // 1 to 7 while joining, 8 for the closing move, then 36 for good
  unsigned scissorLoop = 0;

  // --- timed callbacks ---------------------------------------------------------------------
  REPAIR_GENVAR(7)
  REPAIR_GENVAR(9)
  REPAIR_GENVAR(11)
  REPAIR_GENVAR(25)
  REPAIR_GENVAR(27)
  REPAIR_GENVAR(29)
  REPAIR_GENVAR(31)
  REPAIR_GENVAR(33)
  REPAIR_GENVAR(42)
  REPAIR_GENVAR(100)
  REPAIR_GENVAR(105)
  void DirtyCarZorder_InBasket(float);
  void Powder_Sound(float);
  void Splash_Sound(float);
  void Splash_Particle_Method(float);
  void Splash_Particle_Method_2(float);
  void Machine_Sound(float);
  void Progressbar_Complete_Crane(float);
  void ScissorSound_ON(float);
  void ScissorSound_OFF(float);
  void Scissor_Action(float);
  void Scissor_Action_OFF(float);
  void Scissor_OFFOUT(float);
  void circle_texture_1(float);
  void ClothRoll_Method(float);
  void DamageHand_Decrease(float);
  void NewHand_Zorder(float);

 protected:
  void stepsBegan(engine::Vec2 p) override;
  void stepsMoved(engine::Vec2 p) override;
  void stepsEnded(engine::Vec2 p) override;

 private:
  void bindTools() override;
  void bindStages() override;
  void startOpening() override;

  // What the tools' pick-ups and returns and the drying's completion do besides the frame's.
  void blowerOn(repair::ToolRow& row);
  bool blowerOff(repair::ToolRow& row);
  void damagedHandTaken(repair::ToolRow& row);
  bool damagedHandBack(repair::ToolRow& row);
  std::span<engine::Sprite* const> ringsOf(const repair::ToolRow& row);
  void damagedEyeTaken(repair::ToolRow& row);
  bool damagedEyeBack(repair::ToolRow& row);
  void ringsShown(repair::ToolRow& row);
  bool ringsHidden(repair::ToolRow& row);
  void dryingDone(repair::RubStage& stage);

  // Steps 0 to 16.
  void basketDrop(engine::Vec2 p);
  void powderDrop(engine::Vec2 p);
  void craneDrag(engine::Vec2 p);
  void dunk(engine::Vec2 p);
  void thirdDunkExtras();
  // Steps 16 to 33.
  void tableTap(engine::Vec2 p);
  void tapeDrop(engine::Vec2 p);
  void clothRollTap(engine::Vec2 p);
  void dotGame(engine::Vec2 p);
  void outlineDone();
  void scissorsDrop(engine::Vec2 p);
  void cut(engine::Vec2 p);
  // Steps 33 to 44.
  void stuffingTableTap(engine::Vec2 p);
  void cottonDrop(engine::Vec2 p);
  void machineTap(engine::Vec2 p);
  void sewing(engine::Vec2 p);
  void sewingDone();
  // Steps 100 to 115.
  void handAway();
  void handOn();
  void eyeTwoOut();
  void eyeOneOut();
  void glueOn();
  void eyeIn();
  void finish();

  bool clicked(engine::Vec2 p, int step, const engine::Node* target);
  void splashAt(repair::Pt where);
  void layParts(engine::Node* hand);
};
