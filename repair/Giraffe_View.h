#pragma once

#include "repair/frame/RepairScene.h"

// Shelf level 4: the toy giraffe. Cut its three ropes, squeeze gel on the ink and brush it off,
// pull two tapes off, change its broken leg, wipe the paint spots, glue a new ear on in a
// close-up and let it dry under the clock, choose new eyes, wash it (shampoo, water, towel) and
// screw its top bulb on.
class Giraffe_View;

namespace giraffe {

// One sprite of the layout, in the scene's creation order: where the scene keeps it, its
// picture, its place, scale and local drawing order, and how it starts.
struct Part {
  engine::Sprite* Giraffe_View::*slot;
  const char* image;
  repair::Pt at;
  double scale = 1.0;
  int z = 0;
  bool hidden = false;
  engine::Vec2 anchor = {0.5f, 0.5f};
};
// One invisible box: where the scene keeps it, its place, its scale (per axis where
// `perAxis`, else uniform) and its order.
struct BoxRow {
  engine::Sprite* Giraffe_View::*slot;
  repair::Pt at;
  double sx = 1.0;
  double sy = 1.0;
  int z = 0;
  bool perAxis = true;
};
// How the members of a numbered group start.
struct Look {
  bool hidden = false;
  engine::Vec2 anchor = {0.5f, 0.5f};
  float rotation = 0.0f;
  bool bobbing = false;  // an arrow's sway, 20 units right and back, for ever
};

// A held tool of the frame's single-tool shape: its steps and sounds, the tool, whether a tap
// on its icon takes it (else a tap of the scene's own does), what else its pick-up shows and
// its return sends home, and where the pick-up keeps its loop's id.
struct HeldTool {
  repair::ToolSteps steps;
  repair::Tool (Giraffe_View::*tool)() const;
  bool takenByTap = true;
  void (Giraffe_View::*taken)() = nullptr;
  void (Giraffe_View::*returned)() = nullptr;
  unsigned Giraffe_View::*loop = nullptr;
};

}  // namespace giraffe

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

  // Effect ids of the looping tool sounds, each written by its tool's pick-up.
  unsigned inkLoop = 0;
  unsigned towelLoop = 0;
  unsigned soapLoop = 0;
  unsigned sprayLoop = 0;
  unsigned wipeLoop = 0;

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
  void GenVar_35(float);
  void Glue_Sound(float);
  void Oven_Timer_Sound(float);
  void Oven_Done_Sound(float);
  void Screw_Sound(float);
  void Bolt1_ETC(float);
  void Bolt2_ETC(float);
  void Bolt3_ETC(float);

 protected:
  void stepsBegan(engine::Vec2 p) override;
  void stepsMoved(engine::Vec2 p) override;
  void stepsEnded(engine::Vec2 p) override;

 private:
  // Layout, in the scene's creation order.
  void buildGiraffe();
  void buildInkAndTapes();
  void buildRopes();
  void buildWashing();
  void buildCloseUp();
  void buildTopBulb();
  void buildBoxes();
  void startOpening();
  void place(std::span<const giraffe::Part> parts);
  void placeBoxes(std::span<const giraffe::BoxRow> boxes);
  void group(std::span<engine::Sprite*> out, const char* pattern, std::span<const Pt> places, double scale = 1.0,
             int z = 0, const giraffe::Look& look = {}, engine::Node* parent = nullptr);

  // The held tools: pick-ups and returns.
  static constexpr int kHeldToolCount = 15;
  static const giraffe::HeldTool kHeldTools[kHeldToolCount];
  void takeHeldTool(engine::Vec2 p);
  void returnHeldTool();
  void brushFoamOn();
  void brushFoamHome();
  void brokenLegOverTray();
  void shampooGunHome();
  void sprayOn();
  void sprayOff();
  // Steps 101 to 110: ropes.
  void ropeDrag(engine::Vec2 p);
  void ropeCut(int k);
  // Steps 110 to 120: gel, ink, tapes.
  void gelDrag(engine::Vec2 p);
  void inkRub(engine::Vec2 p);
  void inkCompletion();
  void pluckerTap(engine::Vec2 p);
  void pluckerDrag(engine::Vec2 p);
  void pluckerReturn();
  // Steps 6 to 13: legs.
  void brokenLegTilt(engine::Vec2 p);
  void brokenLegOff(engine::Vec2 p);
  void brokenLegDrag(engine::Vec2 p);
  void newLegDrag(engine::Vec2 p);
  // Steps 151 to 21: paint, glue, ear.
  void towelTap(engine::Vec2 p);
  void paintRub(engine::Vec2 p);
  void paintSpotsDone();
  void paintCompletion();
  void firstGlue(engine::Vec2 p);
  void secondGlue(engine::Vec2 p);
  void earDrag(engine::Vec2 p);
  // Steps 21 to 23: eyes.
  void eyeButtonTap(engine::Vec2 p);
  void eyePopupTap(engine::Vec2 p);
  // Steps 23 to 30: washing.
  void shampooTap(engine::Vec2 p);
  void shampooRub(engine::Vec2 p);
  void shampooCompletion();
  void waterRinse(engine::Vec2 p);
  void foamFloor();
  void waterCompletion();
  void wipeRub(engine::Vec2 p);
  void wipeSpotsDone();
  void wipeCompletion();
  // Steps 30 to 35: top bulb and finish.
  void topBulbTap(engine::Vec2 p);
  bool screwDrag(engine::Vec2 p);
  void screwIn(int k);
  void finishTest();

  // The scene's tools, as the frame's tool pattern sees them.
  Tool scissorsTool() const;
  Tool gelTool() const;
  Tool brushTool() const;
  Tool towelTool() const;
  Tool firstGlueTool() const;
  Tool secondGlueTool() const;
  Tool brokenLegTool() const;
  Tool newLegTool() const;
  Tool earTool() const;
  Tool shampooTool() const;
  Tool waterTool() const;
  Tool dryingTowelTool() const;
  Tool screwdriverTool() const;

  void hintAfter(float seconds);
};
