#pragma once

#include <span>

#include "repair/frame/RepairScene.h"

// Shelf level 9: the doll. Pick the three leaves off with the tweezers and bin them, brush the
// dust, spray the stains (water drops come up as the spray works) and dry the drops, sew the
// three tears in their close-ups, lay a patch on each sewn tear, then choose new eyes, a hair
// style and a dress.
class Doll_Repair : public RepairScene {
 public:
  static engine::Scene* createScene();
  bool init() override;

  // --- the doll ----------------------------------------------------------------------------
  engine::Sprite* toolTray = nullptr;
  engine::Sprite* hairBacks[4] = {};
  engine::Sprite* body = nullptr;
  engine::Sprite* dresses[5] = {};
  engine::Sprite* tears[3] = {};
  engine::Sprite* tearRings[3] = {};
  engine::Sprite* mendedTears[3] = {};  // their opacity marks the patch: 255 open, 253 patched
  engine::Sprite* face = nullptr;
  engine::Sprite* hair = nullptr;
  engine::Sprite* eyeDamage = nullptr;
  // --- the choice panels, parked beyond the right edge -------------------------------------
  engine::Sprite* eyePanel = nullptr;
  engine::Sprite* eyeChoices[5] = {};
  engine::Sprite* dollEyes[5] = {};
  engine::Sprite* eyeDone = nullptr;
  engine::Sprite* hairFronts[5] = {};
  engine::Sprite* hairPanel = nullptr;
  engine::Sprite* hairChoices[5] = {};
  engine::Sprite* hairDone = nullptr;
  engine::Sprite* hairTool = nullptr;
  engine::Sprite* dressPanel = nullptr;
  engine::Sprite* dressChoices[5] = {};
  engine::Sprite* dressDone = nullptr;
  engine::Sprite* dressButton = nullptr;
  // --- stains, dust and the tools that clean them ------------------------------------------
  engine::Sprite* stains[4] = {};
  engine::Sprite* stainRings[4] = {};
  engine::Sprite* waterDrops[4] = {};
  engine::Sprite* dropArrows[4] = {};
  engine::Sprite* sprayPanel = nullptr;
  engine::Sprite* heldSpray[2] = {};  // two frames that blink in turn while spraying
  engine::ParticleSystem* sprayMist = nullptr;
  engine::Sprite* dustSpots[3] = {};
  engine::Sprite* dustArrows[3] = {};
  engine::Sprite* brushPanel = nullptr;
  engine::ParticleSystem* dustFall = nullptr;
  engine::Sprite* heldBrush = nullptr;
  // --- leaves ------------------------------------------------------------------------------
  engine::Sprite* dustbin = nullptr;
  engine::Sprite* leaves[3] = {};
  engine::Sprite* leafRings[3] = {};
  engine::Sprite* tweezersPanel = nullptr;
  engine::Sprite* heldTweezers[2] = {};  // [0] open, [1] holding a leaf
  engine::Sprite* dryerPanel = nullptr;
  engine::ParticleSystem* dryerAir = nullptr;
  engine::Sprite* heldDryer = nullptr;
  // --- the sewing close-ups ----------------------------------------------------------------
  engine::Sprite* zoomBackdrop = nullptr;
  engine::Layer* zoomLayers[3] = {};
  engine::Sprite* zoomCloth[3] = {};
  engine::Sprite* zoomTears[3] = {};
  engine::Sprite* stitches[3][12] = {};
  engine::Sprite* needlePanel = nullptr;
  engine::Sprite* heldNeedle = nullptr;
  engine::Sprite* patchPanel = nullptr;
  engine::Sprite* patchDesigns[6] = {};
  // --- invisible boxes ---------------------------------------------------------------------
  engine::Sprite* bodyBox = nullptr;
  engine::Sprite* headBox = nullptr;
  engine::Sprite* needleTipBox = nullptr;
  engine::Sprite* dryerBox = nullptr;
  engine::Sprite* sprayBox = nullptr;
  engine::Sprite* brushBox = nullptr;
  engine::Sprite* dustbinBox = nullptr;
  engine::Sprite* tweezersTipBox = nullptr;
  // --- made while the scene runs -----------------------------------------------------------
  engine::ParticleSystem* patchBursts[3] = {};
  engine::ParticleSystem* stainBurst = nullptr;
  engine::Sprite* patchCopy = nullptr;  // the newest copy; every copy carries its pick's number as tag

  // --- item flags and the rest of the scene's state ----------------------------------------
  int leafState[3] = {};  // 0 on the doll, 1 closing, 2 held, 3 carried, 4 binned, 5 over, 100 locked
  int leafDone[3] = {};   // 0, 5 in the bin, 6 all three in, 7 over
  int stitchState[3] = {};  // 0, 1 arriving, 2/4/6/8 waiting for a tap, 3/5/7 sewing, 9 sewn, 10 all, 100 locked
  int tearDone[3] = {};     // 0, 5 sewn, 6 all three, 7 over
  int patchCounter = 0;
  int chosenPatchDesign = 0;  // 1 to 6
  bool patchFlying = false;   // the copy let go is on its way back to its design

  // The tools in the order of their steps (their loops' effect ids live in their rows) and the
  // three cleaning stages.
  enum ToolId { Tweezers, Brush, Spray, Dryer, Needle, HairTool, DressButton, kToolCount };
  enum StageId { BrushStage, SprayStage, DryerStage, kStageCount };
  repair::ToolRow tools[kToolCount] = {};
  repair::RubStage stages[kStageCount] = {};
  engine::Node* raisedDrops[4] = {};  // the water drops, as the spray's rub raises them

  engine::ProgressBar* dustBar() const { return progressBars[0]; }
  engine::ProgressBar* stainBar() const { return progressBars[1]; }
  engine::ProgressBar* dropBar() const { return progressBars[2]; }

  // --- timed callbacks ---------------------------------------------------------------------
  REPAIR_GENVAR(0)
  REPAIR_GENVAR(30)
  REPAIR_GENVAR(40)
  REPAIR_GENVAR(50)
  void GenVar_4(float);
  template <int K>
  void LeaveVar_2(float) { leafState[K - 1] = 2; }
  template <int K>
  void Leave_Scale(float);
  template <int K, int V>
  void SoyVar(float) { stitchState[K - 1] = V; }
  void Indicator_Zorder(float);

 protected:
  void stepsBegan(engine::Vec2 p) override;
  void stepsMoved(engine::Vec2 p) override;
  void stepsEnded(engine::Vec2 p) override;

 private:
  // The pieces of one choice panel (0 eyes, 1 hair, 2 dress).
  struct PanelParts {
    engine::Sprite* panel;
    std::span<engine::Sprite*> choices;
    engine::Sprite* done;
    std::span<engine::Sprite*> looks;
    engine::Sprite* plainLook;  // the doll's own look, which any choice hides for good
    engine::Sprite* target;     // where the panel's tool is dragged to open it; null for the eyes
    engine::Sprite* nextTool;   // slides in at DONE; null at the finish
  };
  PanelParts panelParts(int panel);

  // The sewing close-ups, between the layout's two tables.
  void buildCloseUps();

  void bindTools() override;
  void bindStages() override;
  void startOpening() override;

  // What the tools' pick-ups and returns and the stages' completions do besides the frame's.
  void tweezersTaken(repair::ToolRow& row);
  bool brushBack(repair::ToolRow& row);
  void sprayTaken(repair::ToolRow& row);
  bool sprayBack(repair::ToolRow& row);
  void dryerOn(repair::ToolRow& row);
  void cleaningDone(repair::RubStage& stage);
  void sprayDone(repair::RubStage& stage);

  // Steps 0 to 4.
  void closeOnLeaf(engine::Vec2 p);
  void liftLeaf(engine::Vec2 p);
  void carryLeaf(engine::Vec2 p);
  void leavesBinned();
  void leafLetGo();
  // Steps 10 to 20.
  void openTear(engine::Vec2 p);
  void sew(engine::Vec2 p);
  void allSewn();
  // Steps 20 to 30.
  void pickPatch(engine::Vec2 p);
  bool dragPatch(engine::Vec2 p);  // true when the copy settled: the move ends there
  void allPatched();
  void releasePatch();
  // Steps 30 to 53.
  void openEyePanel(engine::Vec2 p);
  void panelToolDrag(int panel, engine::Vec2 p);
  void slidePanelIn(int panel);
  void choose(int panel, engine::Vec2 p);
  void panelDone(int panel);
  void finish();
};
