#pragma once

#include "repair/frame/RepairScene.h"

// Shelf level 10: the toy pocket calculator. Lift its nine keys into a basket, turn it over and
// unscrew its back, spray four cockroaches, clean the inside in four rub stages, solder a wire
// in a close-up, close it with two new battery cells and three screws, put the keys back and
// brush, gel and polish the front.
class Casio_View : public RepairScene {
 public:
  static engine::Scene* createScene();
  bool init() override;

  static constexpr int kKeys = 9;
  static constexpr int kScrews = 3;
  static constexpr int kRoaches = 4;

  // --- the calculator, front and back ------------------------------------------------------
  engine::Sprite* toolTray = nullptr;
  engine::Sprite* front = nullptr;
  engine::Sprite* keypad = nullptr;
  engine::Sprite* basketBack = nullptr;
  engine::Sprite* basketFront = nullptr;
  engine::Sprite* keySlots[kKeys] = {};
  engine::Sprite* keys[kKeys] = {};
  engine::Sprite* inside = nullptr;
  engine::Sprite* cutWire = nullptr;
  engine::Sprite* joinedWire = nullptr;
  engine::Sprite* backCover = nullptr;
  engine::Sprite* capClosed = nullptr;
  engine::Sprite* capOpen = nullptr;
  // --- dirt and its markers ----------------------------------------------------------------
  engine::Sprite* earbudSpots[2] = {};
  engine::Sprite* earbudArrows[2] = {};
  engine::Sprite* dust[5] = {};
  engine::Sprite* dustRings[5] = {};
  engine::Sprite* webs[7] = {};
  engine::Sprite* webArrows[7] = {};
  engine::Sprite* tissueSpots[3] = {};
  engine::Sprite* tissueArrows[3] = {};
  engine::Sprite* roaches[kRoaches] = {};
  engine::Sprite* roachRings[kRoaches] = {};
  // --- screws and the driver ---------------------------------------------------------------
  engine::Sprite* trayScrews[kScrews] = {};
  engine::Sprite* screwFrames[kScrews][3] = {};  // [k][0] the screw in its hole, [k][2] loose
  engine::Sprite* screwRings[kScrews] = {};
  engine::Sprite* driverPanel = nullptr;
  engine::Sprite* screwBackTip = nullptr;  // the screw carried on the driver's tip
  engine::Sprite* drivers[2] = {};         // the held driver's two frames
  // --- close-up, tools ---------------------------------------------------------------------
  engine::Sprite* closeUpBackdrop = nullptr;
  engine::Sprite* jointFrames[3] = {};  // [0] soldered, [1] and [2] broken
  engine::Sprite* sprayCan = nullptr;   // its own panel, picked and dragged
  engine::ParticleSystem* sprayMist = nullptr;
  engine::Sprite* tissuePanel = nullptr;
  engine::Sprite* tissue = nullptr;
  engine::Sprite* webPanel = nullptr;
  engine::Sprite* webTool = nullptr;
  engine::Sprite* dustPanel = nullptr;
  engine::Sprite* dustTool = nullptr;
  engine::Sprite* earbudPanel = nullptr;
  engine::Sprite* earbud[2] = {};  // [0] clean, [1] dirty: darkens as it works
  engine::Sprite* jointRing = nullptr;
  engine::Sprite* iron = nullptr;
  engine::Sprite* cells[2] = {};
  engine::Sprite* brushPanel = nullptr;
  engine::ParticleSystem* brushBubbles = nullptr;
  engine::Sprite* heldBrush = nullptr;
  engine::Sprite* workingBrush = nullptr;
  engine::Sprite* gelPanel = nullptr;
  engine::Sprite* gelLayer = nullptr;
  engine::Sprite* gelTubes[2] = {};  // [0] held, [1] squeezing
  engine::Sprite* gelDrop = nullptr;
  // --- invisible boxes ---------------------------------------------------------------------
  engine::Sprite* polishArea = nullptr;  // its opacity counts the polish
  engine::Sprite* brushTarget = nullptr;
  engine::Sprite* polishTip = nullptr;
  engine::Sprite* cellSlots[2] = {};
  engine::Sprite* ironTip = nullptr;
  engine::Sprite* jointTapBox = nullptr;
  engine::Sprite* closeUpJointBox = nullptr;
  engine::Sprite* earbudTip = nullptr;
  engine::Sprite* dustTip = nullptr;
  engine::Sprite* webTip = nullptr;
  engine::Sprite* tissueTip = nullptr;
  engine::Sprite* sprayTip = nullptr;
  engine::Sprite* driverTip = nullptr;

  // --- item flags (0 waiting, 1 taken, 2 all taken, 3 counted, 5 closed) --------------------
  int keyFlags[kKeys] = {};
  int keyBackFlags[kKeys] = {};
  int screwFlags[kScrews] = {};
  int roachFlags[kRoaches] = {};
  int screwBackFlags[kScrews] = {};

  // The tools in the order of their steps (their loops' effect ids live in their rows) and the
  // five rub stages, the polish the last.
  enum ToolId {
    Driver, Spray, Tissue, WebTool, DustTool, Earbud, Iron, Cell0, Cell1, DriverAgain, Brush, Gel, Polish, kToolCount
  };
  enum StageId { TissueStage, WebStage, DustStage, EarbudStage, PolishStage, kStageCount };
  repair::ToolRow tools[kToolCount] = {};
  repair::ScrewGroup screwsOut = {};
  repair::ScrewGroup screwsBack = {};
  repair::RubStage stages[kStageCount] = {};

  engine::ProgressBar* polishBar() const { return progressBars[4]; }

  // --- timed callbacks ---------------------------------------------------------------------
  REPAIR_GENVAR(3)
  REPAIR_GENVAR(7)
  REPAIR_GENVAR(19)
  REPAIR_GENVAR(23)
  REPAIR_GENVAR(25)
  REPAIR_GENVAR(29)
  REPAIR_GENVAR(32)
  REPAIR_GENVAR(43)
  void TrashZorder_Decrease(float);
  void Spray_Sound(float);
  // Key K (1 to 9) sits between the basket halves.
  template <int K>
  void Basket_Zorder(float);

 protected:
  void stepsBegan(engine::Vec2 p) override;
  void stepsMoved(engine::Vec2 p) override;
  void stepsEnded(engine::Vec2 p) override;

 private:
  void bindTools() override;
  void bindStages() override;
  void startOpening() override;

  // What the tools' pick-ups and returns and the stages' rubs and completions do besides the
  // frame's.
  bool driverBack(repair::ToolRow& row);
  bool sprayBack(repair::ToolRow& row);
  void earbudTaken(repair::ToolRow& row);
  bool earbudBack(repair::ToolRow& row);
  void cellTaken(repair::ToolRow& row);
  bool cellBack(repair::ToolRow& row);
  void earbudRub(repair::RubStage& stage, engine::Vec2 p);
  void cleaningDone(repair::RubStage& stage);
  void polishDone(repair::RubStage& stage);

  // Steps 0 to 2, and 35 to 38: the keys into the basket and back onto their slots.
  void keyPick(engine::Vec2 p, int tripIndex);
  void keysFollow(engine::Vec2 p, int tripIndex);
  void keysLetGo(int tripIndex);
  void allKeysInTheBasket();
  void allKeysBack();
  // Steps 2 to 7.
  void turnOverTap(engine::Vec2 p);
  bool unscrewDrag(engine::Vec2 p);  // true when a screw came out: the move ends there
  void allScrewsOut();
  void backCoverOffTap(engine::Vec2 p);
  // Steps 7 to 10.
  bool sprayDrag(engine::Vec2 p);  // true when a cockroach was sprayed: the move ends there
  void allRoachesSprayed();
  // Steps 19 to 23.
  void jointTap(engine::Vec2 p);
  void solderDrag(engine::Vec2 p);
  // Steps 23 to 32.
  void coverOnTap(engine::Vec2 p);
  void capOpenTap(engine::Vec2 p);
  void cellDrags(engine::Vec2 p);
  // Steps 32 to 35.
  void capShutTap(engine::Vec2 p);
  bool screwBackDrag(engine::Vec2 p);  // true when a screw went in: the move ends there
  void allScrewsBack();
  // Steps 35 to 45.
  void turnBackTap(engine::Vec2 p);
  void brushDrag(engine::Vec2 p);
  void gelDrag(engine::Vec2 p);
};
