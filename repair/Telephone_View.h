#pragma once

#include "repair/frame/RepairScene.h"

// Shelf level 7: the toy telephone. Soap, scrub, rinse, dry and wipe it; take the four bolts
// out and lift the cover; blow the webs away; swap three chips and solder a wire; put the cover
// back and bolt it; fill the four missing keys and decorate it with stickers, until DONE or the
// eighth sticker.
class Telephone_View : public RepairScene {
 public:
  static engine::Scene* createScene();
  bool init() override;

  // --- the telephone (frame fields: background, levelButton, hint, progressFrame,
  // progressStars, progressBars, coinLabel, coinBox, coinBurst, burst, stepCounter) ---------
  engine::Sprite* toolPanel = nullptr;
  engine::Sprite* phoneBase = nullptr;
  engine::Sprite* topCover = nullptr;
  engine::Sprite* handset = nullptr;
  engine::Sprite* soapDust = nullptr;
  engine::Sprite* soapTool = nullptr;  // the soap bar is its own panel icon
  engine::Sprite* soapBubbles[8] = {};
  engine::Sprite* dustMarks[3] = {};
  engine::Sprite* spongePanel = nullptr;
  engine::Sprite* spongeTool = nullptr;
  engine::Sprite* foamBlobs[14] = {};
  engine::Sprite* waterPanel = nullptr;
  engine::Sprite* waterTool = nullptr;
  engine::Sprite* waterHitBox = nullptr;
  engine::Sprite* waterMarks[3] = {};
  engine::Sprite* waterMarkArrows[3] = {};
  engine::Sprite* dustMarkArrows[3] = {};
  engine::Sprite* towelPanel = nullptr;
  engine::Sprite* towelTool = nullptr;
  engine::Sprite* towelHitBox = nullptr;
  engine::Sprite* tissuePanel = nullptr;
  engine::Sprite* tissueTool = nullptr;
  engine::Sprite* tissueHitBox = nullptr;
  engine::Sprite* screwdriverPanel = nullptr;
  engine::Sprite* screwdriverTools[2] = {};  // alternate while a bolt turns
  engine::Sprite* boltFrames[4][4] = {};     // [b][0] is the bolt as it sits
  engine::Sprite* removedBolts[4] = {};
  engine::Sprite* boltTipBox = nullptr;
  engine::Sprite* boltRings[4] = {};
  engine::Sprite* refitBolt = nullptr;
  engine::Sprite* webFrames[3][5] = {};  // [w][0] is the web as it hangs
  engine::Sprite* webBoxes[3] = {};
  engine::Sprite* blowerPanel = nullptr;
  engine::Sprite* blowerTool = nullptr;
  engine::Sprite* blowerTipBox = nullptr;
  engine::Sprite* webRings[3] = {};
  engine::Sprite* oldChips[3] = {};
  engine::Sprite* chipPanelIcons[3] = {};  // the new chips as dragged
  engine::Sprite* newChips[3] = {};        // the new chips as seated
  engine::Sprite* chipSlotBoxes[3] = {};
  engine::Sprite* chipSlotRings[3] = {};
  engine::Sprite* chipPanel = nullptr;
  engine::Sprite* solderingIron = nullptr;
  engine::Sprite* wireBase = nullptr;
  engine::Sprite* wirePieces[3] = {};  // [0] and [1] the broken ends, [2] the mended wire
  engine::Sprite* ironTipBox = nullptr;
  engine::Sprite* jointBox = nullptr;
  engine::Sprite* jointRing = nullptr;
  engine::Sprite* numberKeys[12] = {};
  engine::Sprite* keyPanel = nullptr;
  engine::Sprite* missingKeys[4] = {};
  engine::Sprite* stickerPanel = nullptr;
  engine::Sprite* stickers[8] = {};
  engine::Sprite* stickerTargetBox = nullptr;
  engine::Sprite* doneButton = nullptr;

  // --- item states ------------------------------------------------------------------------
  // Each placement counts the later stickers' reveal counters down; a sticker fades in when its
  // counter reads -3 (7), -4 (8), -2 (6) or -1 (5).
  int sticker7Reveal = 0;
  int sticker8Reveal = 0;
  int sticker6Reveal = 0;
  int sticker5Reveal = 0;
  int stickerStates[8] = {};      // 0 idle, 1 held, 3 placed, 4 once the sticker step has ended
  // Where each sticker goes back to: its place in the column, a row higher for each sticker
  // placed above it.
  repair::Pt stickerHomes[8] = {};
  int missingKeyStates[4] = {};   // 0 idle, 1 held, 2 placed, 3 once all four are placed
  int refitBoltStates[4] = {};    // 0 out, 1 in, 2 once all four are in, 3 after GenVar_40
  int newChipStates[3] = {};      // 0 idle, 1 held, 2 seated, 3 once all three are seated
  int webStates[3] = {};          // 0 hanging, 1 blown away, 2 once all are gone, 3 after GenVar_20
  int boltStates[4] = {};         // 0 in, 1 unscrewed, 2 once all are out, 3 after GenVar_15

  engine::ParticleSystem* waterSpray = nullptr;  // blinks while the spray bottle is held

  // The tools in the order of their pick-up steps (their loops' effect ids live in their rows),
  // the five rub stages, soap to tissue, and the missing keys.
  enum ToolId { Soap, Sponge, Water, Towel, Tissue, ScrewdriverOut, Blower, Iron, ScrewdriverIn, kToolCount };
  enum StageId { SoapStage, SpongeStage, WaterStage, TowelStage, TissueStage, kStageCount };
  repair::ToolRow tools[kToolCount] = {};
  repair::ScrewGroup boltsOut = {};
  repair::ScrewGroup boltsIn = {};
  repair::RubStage stages[kStageCount] = {};
  repair::LooseItems keys = {};       // the missing keys, each fitted into its gap
  engine::Sprite* keyGaps[4] = {};    // the keypad's keys they fill
  engine::Node* soapDustFading[1] = {};  // the soap dust fades with every bubble the soap grows

  // The setters that close the bolts', the webs' and the refit bolts' groups. A tool picked up
  // again between its group's all-done test and the setter found no release at the setter's
  // step and stayed drawn over the telephone, the blower with its loop playing until the scene
  // was left: the setter puts it away first, its icon shown again to leave (and for the
  // screwdriver come back) with the board. Its hit box stays where the finger left it.
  static constexpr repair::ToolAway kAwayLeft{.parksHitBox = false};
  static constexpr auto GenVar_15 =
      &RepairScene::ClosingVar<15, &Telephone_View::boltStates, 3, &Telephone_View::tools, ScrewdriverOut, kAwayLeft>;
  static constexpr auto GenVar_20 =
      &RepairScene::ClosingVar<20, &Telephone_View::webStates, 3, &Telephone_View::tools, Blower, kAwayLeft>;
  static constexpr auto GenVar_40 = &RepairScene::ClosingVar<40, &Telephone_View::refitBoltStates, 3,
                                                             &Telephone_View::tools, ScrewdriverIn, kAwayLeft>;

  // --- timed callbacks --------------------------------------------------------------------
  REPAIR_GENVAR(10)
  REPAIR_GENVAR(16)
  REPAIR_GENVAR(22)
  REPAIR_GENVAR(24)
  REPAIR_GENVAR(26)
  REPAIR_GENVAR(28)
  REPAIR_GENVAR(31)
  REPAIR_GENVAR(32)
  void Stop_Vaccume_Sound(float);
  void TrashZorder_Decrease(float);
  // The aimers (TopOpen_Method and its kin), the spot bursts (Vaccume1_ETC, Bolt1_ETC and
  // theirs), the soldering sound (Toothering_Sound) and the screwdriver's turn
  // (ScrewDriver_ShowHide) are the frame's, with rows.

  // The item groups on the simulator's state line, as " boltStates=0,0,0,0" and so on.
  void describeState(std::string& line) const override;

 protected:
  void stepsBegan(engine::Vec2 p) override;
  void stepsMoved(engine::Vec2 p) override;
  void stepsEnded(engine::Vec2 p) override;

 private:
  // Layout, in the order the scene adds it, around the start layout's rows.
  void buildKeysAndStickers();
  void startOpening() override;

  void bindTools() override;
  void bindStages() override;

  // What the stages' completions do besides the frame's: the soap's, the sponge's and the
  // water's own resets, then, for every stage, its tool's way home, the board's trip and what
  // comes next, by its row.
  void soapDone(repair::RubStage& stage);
  void spongeDone(repair::RubStage& stage);
  void waterDone(repair::RubStage& stage);
  void stageEnd(repair::RubStage& stage);
  // Steps 10 to 20.
  bool unscrew(engine::Vec2 p);
  void allBoltsOut();
  void coverOff(engine::Vec2 p);
  bool blowWeb(engine::Vec2 p);
  void allWebsGone();
  // Steps 20 to 40.
  void oldChipTap(engine::Vec2 p);
  bool newChipPickUp(engine::Vec2 p);
  bool newChipDrag(engine::Vec2 p);
  void allChipsSeated();
  void newChipReturn();
  void solder(engine::Vec2 p);
  void coverOn(engine::Vec2 p);
  bool driveBoltIn(engine::Vec2 p);
  void allBoltsIn();
  // Steps 40 to 55.
  void allKeysPlaced();
  bool stickerPickUp(engine::Vec2 p);
  void stickerDrag(engine::Vec2 p);
  void doneFinish(engine::Vec2 p);
  void stickerRelease();
  void stickerReveals();
  void stickerFinish();

  bool inTheColumn(int sticker) const;
  int* revealCounter(int sticker);
};
