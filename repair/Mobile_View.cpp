#include "repair/Mobile_View.h"

#include "app/placement.h"
#include "engine/engine.h"

using engine::Hide;
using engine::JumpTo;
using engine::Show;
using engine::Vec2;
using repair::BurstCase;
using repair::HintCase;
using repair::HintShape;
using repair::Pt;
using repair::ZOrder;
using repair::allAre;
using repair::allDone;
using repair::setAll;
using repair::blink;
using repair::drag;
using repair::stepBurst;
using repair::stepPraise;

namespace {

using Setter = void (Mobile_View::*)(float);

const Mobile_View& mobile(const RepairScene& s) { return static_cast<const Mobile_View&>(s); }
bool lightAwaitsATap(const RepairScene& s) {
  for (int f : mobile(s).lightFlags) {
    if (f == 2 || f == 3 || f == 5) return true;
  }
  return false;
}
bool jointsSoldered(const RepairScene& s) { return allAre(mobile(s).jointFlags, 2); }

// The hint hand, by the step counter when the hint runs (busy values point at what comes). The
// rows with a test stand where they are tested: the light's after step 17, the joints' after 33.
constexpr HintCase kHints[] = {
    drag(0, {146.399307, 105.464989}, {455.999115, 231.66214}),
    drag(2, {146.399307, 105.464989}, {346.799225, 595.830933}),
    blink(4, {559.199097, 166.760757}),
    drag(6, {727.198975, 475.943695}, {554.399109, 149.633972}),
    blink(7, {347.999207, 91.042458}),
    drag(9, {122.39933, 100.957977}, {451.199127, 290.253662}),
    drag(11, {151.19928, 166.760757}, {467.999146, 271.324036}),
    drag(14, {441.599121, 260.507141}, {279.599243, 136.112854}),
    drag(17, {212.399277, 684.168945}, {707.998962, 301.971893}),
    {.shape = HintShape::TapBlink, .a = {213.599274, 682.36615}, .when = lightAwaitsATap},
    drag(19, {745.198975, 343.436768}, {190.799301, 685.070374}),
    drag(22, {163.19928, 111.774879}, {301.199219, 211.831146}),
    blink(31, {571.199097, 235.098694}),
    drag(33, {417.599121, 304.676208}, {573.599121, 498.478882}),
    {.shape = HintShape::DragLoop, .a = {242.399261, 237.971954}, .b = {545.999023, 511.098572}, .when = jointsSoldered},
    drag(38, {373.199188, 231.66214}, {713.998962, 298.366333}),
    drag(41, {518.399109, 289.352234}, {722.398987, 291.15506}),
    drag(44, {739.198975, 592.225281}, {369.599182, 223.549469}),
    drag(47, {742.79895, 403.831055}, {515.999084, 297.464905}),
    blink(50, {736.798889, 403.831055}),
    drag(51, {169.19928, 109.070641}, {289.199219, 227.155075}),
};

constexpr float kNo = repair::kNone;

// The step burst, by the step counter when `Etc_Method` runs.
constexpr BurstCase kBursts[] = {
    stepBurst(2, {301.199219, 402.929626}, 1, 1.0f, 2.0f),
    stepBurst(4, {286.799225, 539.042236}, 1, 1.0f, 2.0f),
    stepBurst(7, {523.199158, 213.633957}, 0.5, 1.0f, kNo),
    stepPraise(19, 1.0f, 2.0f),
    stepBurst(21, {166.799316, 728.337952}, 0.5, kNo, kNo),
    stepBurst(38, {512.399109, 542.647888}, 0.5, 1.0f, kNo),
    stepPraise(41, kNo, kNo),
    stepPraise(44, 1.0f, 2.0f),
    stepBurst(47, {333.599213, 266.817017}, 0.5, kNo, kNo),
    stepBurst(50, {475.199127, 320.000122}, 0.5, kNo, 2.0f),
};

const repair::RepairSceneValues kMobile{
    .shelfLevel = 11,
    .repairState = 10,
    .openEvent = "Mendora_Mobile_Open",
    .finishEvent = "Mendora_Mobile_Finish",
    .background = "mobile_repair_bg.png",
    .levelButton = {596.399048, 961.802673},
    .popupZLevelButton = 1000.0f,
    .popupZBackKey = 1000.0f,
    .toolComeDelay = 1.0f,
    .firstHintDelay = 2.0f,
    .praiseSlot2 = "awesome123.mp3",
    .coinZ = {0, 15.0f},
    .barCount = 2,
    .hints = kHints,
    .bursts = kBursts,
};

constexpr Pt kParked{2000, 2000};
constexpr Pt kOut{500, 0};
constexpr Pt kIn{-500, 0};
constexpr Pt kFrontAway{-1000, 0};
constexpr Pt kFrontBack{1000, 0};
// This scene's "Progress_Complete.plist" stands a little right of the other scenes'.
constexpr repair::StageEnd kStageEnd{.burstAt = {53, 730.140747}};

// --- steps 0 to 8: front wipe, lamination, switch ----------------------------------------------
constexpr Pt kLeftPanels{122.39933, 130.704422};  // the tissue's and the plucker's place
constexpr Pt kFrontSpots[2] = {{380.399139, 260.507141}, {269.999237, 528.225342}};
constexpr Pt kFrontArrows[2] = {{480.399139, 260.507141}, {369.999237, 528.225342}};
constexpr Pt kFrontBursts[2] = {{416.399139, 254.197342}, {280.799255, 521.915466}};
constexpr repair::RubValues kFrontWipe{.kind = repair::DirtKind::Fade, .step = -1.88, .increment = 0.408163265306122};
constexpr Pt kPluckerTip{-120, -90};
constexpr Pt kSidePanelSpots[3] = {{716.398987, 659.830933}, {716.398987, 528.225342}, {719.998962, 402.929626}};
constexpr int kRightSwitch = 1;
constexpr Setter kButtonVars[3] = {&Mobile_View::ButtonVar_0<1>, &Mobile_View::ButtonVar_0<2>,
                                   &Mobile_View::ButtonVar_0<3>};

// --- steps 8 to 17: back brush, shampoo and rub ------------------------------------------------
constexpr Pt kBrushHome{197.999283, 137.014297};
constexpr Pt kBrushOnPhone{485.999084, 300.169128};
constexpr Pt kShampooHome{128.399323, 216.338165};
constexpr Pt kBackSpots[3] = {{573.599121, 155.042435}, {316.799225, 175.774826}, {146.399307, 517.408447}};
constexpr Pt kBackArrows[3] = {{623.599121, 155.042435}, {366.799225, 175.774826}, {196.399307, 517.408447}};
constexpr Pt kBackBursts[3] = {{585.59906, 147.831177}, {302.3992, 175.774826}, {129.599304, 512}};
constexpr repair::RubValues kBackRub{.kind = repair::DirtKind::Fade, .step = -2.82, .increment = 0.408163265306122};
constexpr Pt kBrushTip{-70, -10};
constexpr repair::ToolSteps kBackRubSteps{.takeAt = 15, .loop = "ointment_rub.mp3"};

// --- steps 17 to 21: the light -----------------------------------------------------------------
constexpr Pt kBrokenLightHome{167.999298, 732.844971};
constexpr Pt kLightSockets[3] = {{154.799316, 763.492798}, {158.399307, 760.788635}, {159.599289, 757.182983}};
// Each light's tap gates: the flag a tap needs, the flag it leaves, and the callback that opens
// the next tap 1.1 s later.
struct LightTap {
  int needs;
  int leaves;
  Setter opens[3];
};
constexpr LightTap kLightTaps[2] = {
    {2, 3, {&Mobile_View::AntenaVar<1, 4>, &Mobile_View::AntenaVar<2, 4>, &Mobile_View::AntenaVar<3, 4>}},
    {4, 5, {&Mobile_View::AntenaVar<1, 6>, &Mobile_View::AntenaVar<2, 6>, &Mobile_View::AntenaVar<3, 6>}},
};

// --- steps 21 to 32 and 50 to 55: the back screws ----------------------------------------------
constexpr Pt kDriverRest{123.599312, 162.253738};
constexpr Pt kScrewPoints[4] = {{248.399246, 262.309998}, {518.399109, 374.985992}, {626.399048, 320.000122},
                                {389.999146, 184.78894}};
constexpr Pt kUnscrewAt[4] = {{257.999268, 461.521149}, {527.999084, 572.394348}, {635.998962, 518.309875},
                              {398.39917, 381.295837}};
constexpr Pt kCarryAt[4] = {{117.599304, 473.239471}, {176.399292, 484.957764}, {136.799316, 444.394409},
                            {176.399292, 453.408508}};
constexpr Pt kLooseAt[4] = {{111.599312, 246.986038}, {169.19928, 258.704346}, {136.799316, 217.239609},
                            {166.799316, 229.859283}};
constexpr Pt kScrewBursts[4] = {{249.599274, 244.281815}, {519.599121, 355.154999}, {629.999023, 300.169128},
                                {393.599152, 166.760757}};
constexpr Pt kRefitAt[4] = {{254.399261, 483.154938}, {523.199158, 595.830933}, {632.399048, 540.845093},
                            {394.799194, 407.436707}};
constexpr Pt kDriverTip{0, -200};
constexpr Pt kCarriedScrewTip{-5, -220};
constexpr repair::ItemBurst kScrewBurstRows[4] = {
    {.at = kScrewBursts[0]}, {.at = kScrewBursts[1]}, {.at = kScrewBursts[2]}, {.at = kScrewBursts[3]}};
constexpr auto Bolt1_ETC = &RepairScene::BurstAt<kScrewBurstRows[0]>;
constexpr auto Bolt2_ETC = &RepairScene::BurstAt<kScrewBurstRows[1]>;
constexpr auto Bolt3_ETC = &RepairScene::BurstAt<kScrewBurstRows[2]>;
constexpr auto Bolt4_ETC = &RepairScene::BurstAt<kScrewBurstRows[3]>;
constexpr void (RepairScene::*kBoltBursts[4])(float) = {Bolt1_ETC, Bolt2_ETC, Bolt3_ETC, Bolt4_ETC};
constexpr HintCase kBackCoverHint = blink(0, {436.799133, 256.000153});
constexpr auto Backcover_Indicator = &RepairScene::AimHint<kBackCoverHint>;

// --- steps 32 to 39: soldering and liquid ------------------------------------------------------
constexpr Pt kIronRest{345.599213, 362.366302};
constexpr Pt kIronTip{60, -35};
constexpr Pt kJointPoints[2] = {{477.599091, 572.394348}, {532.799072, 541.74646}};
constexpr Pt kDabAt[2] = {{418.799164, 602.140808}, {470.399109, 562.478882}};
constexpr Pt kSmokeAt[2] = {{482.399139, 554.366211}, {531.599121, 528.225342}};
constexpr repair::ItemBurst kWireBurstRows[2] = {{.at = kSmokeAt[0], .scaleXY = Pt{0.25, 0.25}},
                                                 {.at = kSmokeAt[1], .scaleXY = Pt{0.25, 0.25}}};
constexpr auto Wire1_ETC = &RepairScene::BurstAt<kWireBurstRows[0]>;
constexpr auto Wire2_ETC = &RepairScene::BurstAt<kWireBurstRows[1]>;
constexpr void (RepairScene::*kWireBursts[2])(float) = {Wire1_ETC, Wire2_ETC};
constexpr Pt kTubeRest{196.799271, 289.352234};
constexpr Pt kIronOut{-154.400787, 362.366302};
// The liquid on the circuit: a burst without a praise voice.
constexpr repair::ItemBurst kLiquidBurst{.at = {566.399048, 284.845215}, .scale = 1.0, .praiseDelay = repair::kNone};
constexpr auto TootheringDone_particle = &RepairScene::BurstAt<kLiquidBurst>;

// --- steps 39 to 50: the cells -----------------------------------------------------------------
// The four cells in their fixed order: the two old ones onto the hand panel, the two new ones
// from their panels into the old ones' places.
struct CellRow {
  int pickStep;     // held one more, landed two more
  bool fromPanel;   // a new cell, picked from its panel
  int cell;         // 0 or 1
  int heldZ;
  int otherZ;       // the other cell of the pair while this one is held, -1 left alone
  Pt landAt;
  Pt letGoTo;       // home, or the panel point
  Setter relayer;   // the layering after a drop (new cells) or a return (old cells)
  float setterDelay;
  void (RepairScene::*setter)(float);
  float hintDelay;
};
constexpr Pt kOldCellHomes[2] = {{322.799225, 250.59169}, {467.999146, 315.493073}};
constexpr Pt kCellPanelPoints[2] = {{718.79895, 609.352051}, {718.79895, 443.493042}};
constexpr CellRow kCells[4] = {
    {39, false, 0, 23, 0, {664.79895, 364.169067}, kOldCellHomes[0], &Mobile_View::Oldcell_1_DecreaseZorder, 1.1f,
     Mobile_View::GenVar_42, 1.0f},
    {42, false, 1, 24, -1, {688.79895, 347.943756}, kOldCellHomes[1], &Mobile_View::Oldcell_2_DecreaseZorder, 3.6f,
     Mobile_View::GenVar_45, 3.5f},
    {45, true, 0, 5, 0, kOldCellHomes[0], kCellPanelPoints[0], &Mobile_View::Newcell_1_DecreaseZorder, 1.1f,
     Mobile_View::GenVar_48, 1.0f},
    {48, true, 1, 5, 0, kOldCellHomes[1], kCellPanelPoints[1], &Mobile_View::Newcell_2_DecreaseZorder, kNo, nullptr,
     3.0f},
};

// The tools that are only taken, carried to their target and let go: the plucker, the brush,
// the shampoo and the liquid tube (its own icon). A touch that ends before the target sends
// them home.
constexpr int kCarriedTools = 4;
constexpr repair::ToolSteps kCarriedSteps[kCarriedTools] = {
    {.takeAt = 2}, {.takeAt = 9}, {.takeAt = 12}, {.takeAt = 36}};

void hide(engine::Node* node) {
  if (node) node->setVisible(false);
}
void show(engine::Node* node) {
  if (node) node->setVisible(true);
}
void setZ(engine::Node* node, int z) {
  if (node) node->setLocalZOrder(z);
}
void forever(engine::Node* node, engine::Action* loop) {
  if (!node || !loop) return;
  if (auto* f = engine::RepeatForever::create(loop)) node->runAction(f);
}
void turnForever(engine::Node* node) { forever(node, engine::RotateBy::create(5.0f, 360.0f)); }

}  // namespace

// --- timed callbacks ----------------------------------------------------------------------------

template <int K>
void Mobile_View::ButtonVar_0(float) {
  switchFlags[K - 1] = 0;
}

template <int K, int V>
void Mobile_View::AntenaVar(float) {
  lightFlags[K - 1] = V;
}

repair::Tool Mobile_View::driver(bool refit) {
  return {.icon = driverPanel, .held = drivers[0], .hitBox = refit ? nullptr : driverHitBox, .home = kDriverRest,
          .frame2 = drivers[1]};
}
repair::Tool Mobile_View::rubbingBrushTool() {
  return {.icon = rubbingBrush, .held = rubbingBrush, .hitBox = brushHitBox, .hitOffset = kBrushTip, .loopId = backRubLoop,
          .atHitBox = brushBubbles};
}
repair::Tool Mobile_View::carriedTool(int t) {
  switch (t) {
    case 0: return {.icon = pluckerPanel, .held = pluckers[0], .home = kLeftPanels};
    case 1: return {.icon = brushPanel, .held = heldBrush, .home = kBrushHome};
    case 2: return {.icon = shampooPanel, .held = shampoos[0], .home = kShampooHome};
    default: return {.icon = liquidTube, .held = liquidTube, .home = kTubeRest};
  }
}
repair::Tool Mobile_View::ironTool() { return {.icon = iron, .held = iron, .hitBox = ironHitBox, .home = kIronRest}; }

void Mobile_View::GenVar_30(float) {
  repair::Tool d = driver(false);
  putAwayIfHeld(d, 23);
  stepCounter = 30;
}
void Mobile_View::GenVar_36(float) {
  repair::Tool i = ironTool();
  putAwayIfHeld(i, 34, {.outPlace = kIronOut});
  stepCounter = 36;
  setAll(jointFlags, 5);
}
void Mobile_View::GenVar_55(float) {
  repair::Tool d = driver(true);
  engine::Node* const carried[1] = {carriedScrew};
  putAwayIfHeld(d, 52, {.alsoHide = carried});
  stepCounter = 55;
  setAll(refitScrewFlags, 5);
}

void Mobile_View::Oldcell_1_DecreaseZorder(float) {
  setZ(circuitPart2, 4);
  setZ(oldCells[0], 3);
  setZ(circuitPart1, 2);
}
void Mobile_View::Oldcell_2_DecreaseZorder(float) {
  setZ(circuitPart2, 4);
  setZ(circuitPart1, 2);
  setZ(oldCells[1], 1);
}
void Mobile_View::Newcell_1_DecreaseZorder(float) {
  setZ(circuitPart2, 4);
  setZ(newCells[0], 3);
  setZ(circuitPart1, 2);
}
void Mobile_View::Newcell_2_DecreaseZorder(float) {
  Newcell_1_DecreaseZorder(0.0f);
  setZ(newCells[1], 1);
}

void Mobile_View::Lamination_Sound(float) { playEffect("crunch.mp3"); }
void Mobile_View::Toothering_Sound(float) { playEffect("put_on_tray_metal.mp3"); }

void Mobile_View::hintAfter(float seconds) {
  stopHint();
  scheduleOnce(&RepairScene::GenRightPointer_Method, seconds);
}

// --- scene start --------------------------------------------------------------------------------

engine::Scene* Mobile_View::createScene() { return makeScene<Mobile_View>(); }

bool Mobile_View::init() {
  if (!beginScene(kMobile)) return false;
  buildFront();
  buildBackAndInside();
  buildTools();
  buildScrewsAndCells();
  buildZoom();
  buildBoxes();
  buildProgressBars();
  buildHintHand();
  buildCoinBox();
  run(tissuePanel, {delay(1.0f), moveBy(1.0f, kOut)});
  slideBarsIn(1.0f);
  finishSceneStart();
  return true;
}

void Mobile_View::buildFront() {
  buildContinueArrow({1192.398987, 826.647705});
  handPanel = addSprite("panel_hand.png", {1192.398987, 318.000305}, 1.0, {20});
  phoneBody = addSprite("mobile_body.png", {392.39917, 419.154968});
  fittedSwitch = addSprite("switch_use.png", {527.999084, 198.310028});
  hide(fittedSwitch);
  const Pt lightParked[3] = {{1216.398987, 659.830933}, {1216.398987, 528.225342}, {1219.998962, 402.929626}};
  const char* lightPatterns[3] = {"light_01_0%d.png", "light_02_0%d.png", "light_03_0%d.png"};
  for (int k = 0; k < kLights; ++k) {
    const Pt s = kLightSockets[k];
    const Pt frames[4] = {lightParked[k], s, s, s};
    addGroup(lightFrames[k], lightPatterns[k], frames, 1.0, {5});
    for (engine::Sprite* f : lightFrames[k]) hide(f);
  }
  lamination = addSprite("lamination_screen.png", {281.999237, 539.042236});
  const auto arrows = [this](std::span<engine::Sprite*> out, std::span<const Pt> places, ZOrder z, bool shown) {
    for (std::size_t k = 0; k < out.size(); ++k) {
      out[k] = addSprite("Hand_Indicator.png", places[k], 0.5, z);
      if (!out[k]) continue;
      out[k]->setRotation(-90.0f);
      out[k]->setVisible(shown);
      forever(out[k], engine::Sequence::create({moveBy(0.5f, {20, 0}), moveBy(0.5f, {-20, 0})}));
    }
  };
  addGroup(backSpots, "cover_backside_dust_0%d.png", kBackSpots);
  arrows(backSpotArrows, kBackArrows, {5}, false);
  phoneCover = addSprite("mobile_cover.png", {392.39917, 419.154968});
  addGroup(frontSpots, "tissue_paper_dust)0%d.png", kFrontSpots);
  arrows(frontSpotArrows, kFrontArrows, {0}, true);
  brokenLight = addSprite("break_light.png", kBrokenLightHome);
}

void Mobile_View::buildBackAndInside() {
  phoneBack = addSprite("backside_open_mobile.png", {1439.199158, 205.521286});
  circuitBody = addSprite("circuit_body.png", {440.399139, 206.422699});
  cutWire = addSprite("cut_wire.png", {483.599121, 229.859283});
  joinedWire = addSprite("_wire.png", {483.599121, 229.859283});
  liquidOnCircuit = addSprite("liquid_zoom_out.png", {566.399048, 284.845215});
  circuitPart = addSprite("circuit_part.png", {409.199188, 182.084702});
  oldCells[1] = addSprite("battery_use-02.png", kOldCellHomes[1]);
  circuitPart1 = addSprite("circuit_part_01.png", {401.999146, 290.253662});
  oldCells[0] = addSprite("battery_use-01.png", kOldCellHomes[0]);
  circuitPart2 = addSprite("circuit_part_02.png", {407.999146, 267.718475});
  for (engine::Sprite* s : {circuitBody, cutWire, joinedWire, liquidOnCircuit, circuitPart, oldCells[1], circuitPart1,
                            oldCells[0], circuitPart2}) {
    hide(s);
  }
  backCover = addSprite("backside_opener.png", {1436.799133, 256.000153});
}

void Mobile_View::buildTools() {
  tissuePanel = addSprite("tissue_paper_panel.png", {-377.60067, 130.704422});
  tissue = addSprite("tissue_paper_use.png", kLeftPanels);
  hide(tissue);
  pluckerPanel = addSprite("plucker_panel.png", {-377.60067, 130.704422});
  const Pt plucker[2] = {kLeftPanels, kLeftPanels};
  addGroup(pluckers, "plucker_0%d.png", plucker);
  for (engine::Sprite* s : pluckers) {
    if (s) s->setAnchorPoint({0.85f, 0.85f});
    hide(s);
  }
  sidePanel = addSprite("side_panel.png", {1195.999023, 533.633789});
  const Pt sideParked[3] = {{1216.398987, 659.830933}, {1216.398987, 528.225342}, {1219.998962, 402.929626}};
  addGroup(switchButtons, "panel_switch_%d.png", sideParked);
  addGroup(panelLights, "panel_light_0%d.png", sideParked);
  shampooPanel = addSprite("shampoo_panel.png", {-371.600677, 216.338165}, 1.0, {5});
  brushPanel = addSprite("brush_01.png", {-302.000717, 137.014297}, 1.0, {5});
  brushBubbles = addParticles("BrushBubble.plist", {394.799194, 301.971893}, {5});
  engine::Sprite* brushes[2] = {};
  const Pt brushAt[2] = {kBrushHome, kBrushOnPhone};
  addGroup(brushes, "brush_0%d.png", brushAt, 1.0, {5});
  heldBrush = brushes[0];
  rubbingBrush = brushes[1];
  if (rubbingBrush) rubbingBrush->setScale(designScale(0.6));
  for (engine::Sprite* s : {brushPanel, heldBrush, rubbingBrush}) {
    if (s) s->setAnchorPoint({0.8f, 0.45f});
  }
  hide(heldBrush);
  hide(rubbingBrush);
  gelBrush = addSprite("gel_brush.png", {399.599152, 328.112762}, 0.0, {5});
  const Pt shampooAt[2] = {kShampooHome, kShampooHome};
  addGroup(shampoos, "shampoo_0%d.png", shampooAt, 1.0, {5});
  for (engine::Sprite* s : shampoos) {
    if (s) s->setRotation(-20.0f);
    hide(s);
  }
  gelDrop = addSprite("gel_drop.png", {410.39917, 368.676178}, 1.0, {5});
  hide(gelDrop);
}

void Mobile_View::buildScrewsAndCells() {
  for (int k = 0; k < kScrews; ++k) {
    looseScrews[k] = addSprite("screw_04.png", kLooseAt[k], 1.0, {20});
    if (looseScrews[k]) looseScrews[k]->setRotation(-90.0f);
    hide(looseScrews[k]);
  }
  for (int k = 0; k < kScrews; ++k) {
    // The screw in its hole arrives with the back, 1000 units right of its point.
    const Pt s = kScrewPoints[k];
    const Pt frames[3] = {{s.x + 1000, s.y}, s, s};
    addGroup(screwFrames[k], "screw_0%d.png", frames, 1.0, {20});
    hide(screwFrames[k][1]);
    hide(screwFrames[k][2]);
  }
  for (int k = 0; k < kScrews; ++k) {
    screwRings[k] = addSprite("IndicatorRound.png", kScrewPoints[k], 1.0, {20});
    hide(screwRings[k]);
    turnForever(screwRings[k]);
  }
  driverPanel = addSprite("panel_driver.png", {-376.400688, 162.253738}, 1.0, {20});
  carriedScrew = addSprite("screw_03.png", kDriverRest, 1.0, {20});
  hide(carriedScrew);
  const Pt driverAt[2] = {kDriverRest, kDriverRest};
  addGroup(drivers, "use_screw_driver_0%d.png", driverAt, 1.0, {20});
  hide(drivers[0]);
  hide(drivers[1]);
  screwDriverFrames[0] = drivers[0];
  screwDriverFrames[1] = drivers[1];
  const Pt panelParked[2] = {{1218.79895, 609.352051}, {1218.79895, 443.493042}};
  for (int k = 0; k < 2; ++k) cellPanels[k] = addSprite("battery_use_panel.png", panelParked[k], 1.0, {20});
  for (int k = 0; k < 2; ++k) {
    newCells[k] = addSprite("battery_use_01.png", kCellPanelPoints[k], 1.0, {20});
    hide(newCells[k]);
  }
}

void Mobile_View::buildZoom() {
  zoomBackdrop = addSprite("zoom_black_bg.png", {384, 512}, 1.0, {20});
  hide(zoomBackdrop);
  zoomPopup = addChildLayer(repair::LayerStart::Closed, {20});
  addSpriteTo(zoomPopup, "popup.png", {384, 512}, 1.0, {20});
  const Pt wires[2] = {{344.39917, 466.929626}, {395.999176, 448.000061}};
  addGroupTo(zoomPopup, zoomWires, "popup_blue_wire_%d.png", wires, 1.0, {20});
  const Pt joints[2] = {{358.799225, 449.802856}, {400.799164, 431.774719}};
  addGroupTo(zoomPopup, zoomJoints, "popup_blue_wire_joint_%d.png", joints, 1.0, {20});
  for (engine::Sprite* s : zoomJoints) hide(s);
  addSpriteTo(zoomPopup, "popup_top_part.png", {225.599274, 370.478973}, 1.0, {20});
  for (int k = 0; k < kJoints; ++k) {
    jointRings[k] = addSprite("IndicatorRound.png", kJointPoints[k], 0.7, {21});
    hide(jointRings[k]);
    turnForever(jointRings[k]);
  }
  iron = addSprite("sholdering.png", {-154.400787, 362.366302}, 1.0, {21});
  if (iron) iron->setAnchorPoint({0.8f, 0.07f});
  zoomLiquid = addSpriteTo(zoomPopup, "liquid_zoom_popup.png", {536.399109, 559.774658}, 1.0, {20});
  if (zoomLiquid) zoomLiquid->setOpacity(0);
  liquidTube = addSprite("liquid_tube.png", {-303.200729, 289.352234}, 1.0, {21});
}

void Mobile_View::buildBoxes() {
  cellSlots[0] = addBox({322.799225, 253.295929}, 0.5, 0.5, {20});
  cellSlots[1] = addBox({476.399109, 328.112762}, 0.5, 0.5, {20});
  cellDropBox = addBox({686.398987, 329.915588}, 1, 1);
  ironHitBox = addBox({3554.399109, 274.02832}, 1, 1);
  for (int k = 0; k < kJoints; ++k) jointBoxes[k] = addBox(kJointPoints[k], 0.5, 0.5, {20});
  circuitTapBox = addBox({554.399109, 274.02832}, 1, 1);
  driverHitBox = addBox({2339.830963, 452.40036}, 0.5, 0.5, {20});
  lightSocket = addBox({169.19928, 694.98584}, 1, 1);
  brushHitBox = addBox({400.799164, 322.704315}, 1, 1);
  backTarget = addBox({400.799164, 322.704315}, 1, 1);
  coverTapBox = addBox({298.799225, 169.464966}, 3, 3);
  tissueHitBox = addBox({3287.999207, 131.605835}, 0.5, 0.5);
  pluckerHitBox = addBox({3287.999207, 131.605835}, 0.5, 0.5);
  switchTapBox = addBox({524.399109, 192.000168}, 1, 1);
  switchSlot = addBox({524.399109, 192.000168}, 0.25, 0.25);
}

// --- touch handlers -----------------------------------------------------------------------------

void Mobile_View::stepsBegan(Vec2 p) {
  tissuePick(p);
  switchPlaceTap(p);
  switchPick(p);
  coverOffTap(p);
  for (int t = 0; t < kCarriedTools; ++t) {
    repair::Tool tool = carriedTool(t);
    takeTool(tool, kCarriedSteps[t], p);
  }
  backRubPick(p);
  brokenLightPick(p);
  lightPick(p);
  fittedLightTap(p);
  turnOverTap(p);
  driverPick(p);
  backCoverOffTap(p);
  circuitTap(p);
  ironPick(p);
  for (int row = 0; row < 4; ++row) cellPick(p, row);
  coverBackTap(p);
  refitDriverPick(p);
}

void Mobile_View::stepsMoved(Vec2 p) {
  frontWipe(p);
  frontSpotsDone();
  frontWipeCompletion();
  peel(p);
  switchDrag(p);
  brushDrag(p);
  shampooDrag(p);
  backRub(p);
  backSpotsDone();
  backRubCompletion();
  brokenLightDrag(p);
  lightDrag(p);
  // A screw taken, a joint soldered or a screw put back spends the move: the group's count
  // waits for the next one.
  if (unscrewDrag(p)) return;
  allScrewsOut();
  if (solderDrag(p)) return;
  bothJointsSoldered();
  tubeDrag(p);
  for (int row = 0; row < 4; ++row) cellDrag(p, row);
  if (refitDrag(p)) return;
  allScrewsBackFinish();
}

void Mobile_View::stepsEnded(Vec2) {
  tissueReturn();
  for (int t = 0; t < kCarriedTools; ++t) {
    repair::Tool tool = carriedTool(t);
    returnTakenTool(tool, kCarriedSteps[t]);
  }
  switchReturn();
  backRubReturn();
  brokenLightReturn();
  lightReturn();
  driverReturn();
  ironReturn();
  for (int row = 0; row < 4; ++row) cellReturn(row);
  refitDriverReturn();
}

// --- steps 0 to 8: front wipe, lamination peel, switch ------------------------------------------

void Mobile_View::tissuePick(Vec2 p) {
  if (stepCounter != 0 || !contains(tissuePanel, p)) return;
  stepCounter = 1;
  show(tissue);  // the panel stays: the held tissue is a second one
  repair::Tool held{.held = tissue};
  pickUp(held, "button_touch.mp3", "wipe_window_rub_2.mp3");
  frontRubLoop = held.loopId;
}

void Mobile_View::frontWipe(Vec2 p) {
  if (stepCounter != 1) return;
  repair::Tool tool{.held = tissue, .hitBox = tissueHitBox, .loopId = frontRubLoop};
  dragTool(tool, p);
  rubDirts(tool, frontSpots, frontBar(), kFrontWipe);
}

void Mobile_View::frontSpotsDone() {
  for (int k = 0; k < 2; ++k) spotDone(frontSpots[k], kFrontBursts[k], 1.0, frontSpotArrows[k]);
}

void Mobile_View::frontWipeCompletion() {
  if (!barCompleted(frontBar())) return;
  stepCounter = 2;
  clearSpots(frontSpots, /*onlyNotDone=*/true);
  if (tissueHitBox) tissueHitBox->setPosition(at(kParked));
  run(tissue, {moveTo(1.0f, kLeftPanels), Hide::create(), moveBy(1.0f, kIn)});
  run(tissuePanel, {delay(1.0f), Show::create(), moveBy(1.0f, kIn)});
  engine::audio().stopEffect(frontRubLoop);
  stageCompleted(frontBar(), kStageEnd);
  run(pluckerPanel, {delay(2.0f), moveBy(1.0f, kOut)});
  scheduleCoinAward(1.0f);
  scheduleOnce(&RepairScene::Etc_Method, 1.0f);
  hintAfter(3.0f);
}

void Mobile_View::tissueReturn() {
  if (stepCounter != 1) return;
  stepCounter = 0;
  playEffect("general_tools_back_to_place.mp3");
  runReturn(tissue, {moveTo(0.5f, kLeftPanels), Hide::create()});
  engine::audio().stopEffect(frontRubLoop);
}

void Mobile_View::peel(Vec2 p) {
  if (stepCounter != 3) return;
  for (engine::Sprite* s : pluckers) {
    if (s) s->setPosition(p);
  }
  if (pluckerHitBox) pluckerHitBox->setPosition(p + by(kPluckerTip));
  if (!meets(pluckerHitBox, lamination)) return;
  stepCounter = 4;
  run(lamination, {delay(1.0f), Hide::create()});
  const Pt top{463.199158, 723.830933};
  run(pluckers[0], {JumpTo::create(1.0f, at(top), 200.0f, 1), Hide::create()});
  run(pluckers[1], {JumpTo::create(1.0f, at(top), 200.0f, 1), Show::create(), moveTo(1.0f, {509.999084, 664.338013}),
                    moveBy(1.0f, {600, 0})});
  run(pluckerPanel, {delay(2.0f), moveBy(1.0f, kIn)});
  scheduleOnce(&Mobile_View::Lamination_Sound, 1.0f);
  playEffect("open_the_popup.mp3");
  scheduleOnce(GenVar_5, 3.1f);
  scheduleOnce(&RepairScene::Etc_Method, 1.0f);
  hintAfter(3.0f);
}

void Mobile_View::switchPlaceTap(Vec2 p) {
  if (stepCounter != 5 || !contains(switchTapBox, p)) return;
  stepCounter = 6;
  if (switchTapBox) switchTapBox->setPosition(at(kParked));
  for (engine::Sprite* s : {sidePanel, switchButtons[0], switchButtons[1], switchButtons[2]}) run(s, {moveBy(1.0f, kIn)});
  playEffect("open_the_popup.mp3");
  playEffect("button_touch.mp3");
  hintAfter(1.0f);
}

void Mobile_View::switchPick(Vec2 p) {
  if (stepCounter != 6) return;
  for (int k = 0; k < kSwitches; ++k) {
    if (switchFlags[k] != 0 || !contains(switchButtons[k], p)) continue;
    switchFlags[k] = 1;
    stopReturn(switchButtons[k]);
    playEffect("button_touch.mp3");
    stopHint();
  }
}

void Mobile_View::switchDrag(Vec2 p) {
  for (int k : {0, 2, 1}) {
    engine::Sprite* button = switchButtons[k];
    if (switchFlags[k] != 1 || !button) continue;
    button->setPosition(p);
    if (!meets(button, switchSlot)) continue;
    setAll(switchFlags, 2);
    if (k != kRightSwitch) {
      playEffect("no.mp3");
      run(button, {moveTo(1.0f, kSidePanelSpots[k])});
      for (Setter reopen : kButtonVars) scheduleOnce(reopen, 1.0f);
      hintAfter(3.0f);
      continue;
    }
    stepCounter = 7;
    if (switchSlot) switchSlot->setPosition(at(kParked));
    run(button, {JumpTo::create(1.0f, at({527.999084, 198.310028}), 100.0f, 1), Hide::create()});
    run(fittedSwitch, {delay(1.0f), Show::create()});
    for (engine::Sprite* s : {switchButtons[0], switchButtons[2], sidePanel}) run(s, {delay(1.0f), moveBy(1.0f, kOut)});
    playEffect("open_the_popup.mp3");
    scheduleCoinAward(1.0f);
    scheduleOnce(GenVar_8, 2.1f);
    scheduleOnce(&RepairScene::Etc_Method, 1.0f);
    hintAfter(2.0f);
  }
}

void Mobile_View::switchReturn() {
  for (int k = 0; k < kSwitches; ++k) {
    if (switchFlags[k] != 1) continue;
    switchFlags[k] = 0;
    playEffect("general_tools_back_to_place.mp3");
    runReturn(switchButtons[k], {moveTo(0.5f, kSidePanelSpots[k])});
  }
}

// --- steps 8 to 17: cover off, brush, shampoo, back rub ------------------------------------------

void Mobile_View::coverOffTap(Vec2 p) {
  if (stepCounter != 8 || !contains(coverTapBox, p)) return;
  stepCounter = 9;
  if (coverTapBox) coverTapBox->setPosition(at(kParked));
  hide(phoneCover);
  scheduleOnce(&RepairScene::rendomsound, 0.01f);
  scheduleOnce(&RepairScene::ToolCome_Sound, 1.0f);
  run(brushPanel, {moveBy(1.0f, kOut)});
  run(shampooPanel, {moveBy(1.0f, kOut)});
  playEffect("button_touch.mp3");
  hintAfter(1.0f);
}

void Mobile_View::brushDrag(Vec2 p) {
  if (stepCounter != 10 || !heldBrush) return;
  heldBrush->setPosition(p);
  if (!meets(heldBrush, backTarget)) return;
  stepCounter = 11;
  run(heldBrush, {JumpTo::create(1.0f, at(kBrushOnPhone), 60.0f, 1)});
  playEffect("open_the_popup.mp3");
  scheduleOnce(GenVar_12, 1.1f);
  hintAfter(1.0f);
}

void Mobile_View::shampooDrag(Vec2 p) {
  if (stepCounter != 13) return;
  for (engine::Sprite* s : shampoos) {
    if (s) s->setPosition(p);
  }
  if (!meets(shampoos[0], backTarget)) return;
  stepCounter = 14;
  if (backTarget) backTarget->setPosition(at(kParked));
  squeezeTube(shampoos[0], shampoos[1], gelDrop, {507.59906, 337.126892}, kShampooHome);
  run(shampooPanel, {delay(2.75f), Show::create(), delay(0.5f), moveBy(1.0f, kIn)});
  run(heldBrush, {delay(5.25f), Hide::create()});
  run(gelBrush, {delay(0.5f), engine::ScaleTo::create(1.0f, designScale(0.5)), delay(0.5f),
                 engine::ScaleTo::create(1.0f, designScale(1.0)), delay(2.25f), Hide::create()});
  for (engine::Node* s : {static_cast<engine::Node*>(rubbingBrush), static_cast<engine::Node*>(brushBubbles)}) {
    run(s, {delay(5.25f), Show::create()});
  }
  showMarkersAfter(backSpotArrows, 5.25f);
  slideBarsIn(5.25f);
  run(progressStars[1], {moveBy(1.0f, kOut)});
  playEffect("open_the_popup.mp3");
  scheduleOnce(GenVar_15, 5.35f);
  hintAfter(5.25f);
}

void Mobile_View::backRubPick(Vec2 p) {
  repair::Tool brush = rubbingBrushTool();
  if (takeTool(brush, kBackRubSteps, p)) backRubLoop = brush.loopId;
}

void Mobile_View::backRub(Vec2 p) {
  if (stepCounter != kBackRubSteps.takeAt + 1) return;
  repair::Tool brush = rubbingBrushTool();
  dragTool(brush, p);
  rubDirts(brush, backSpots, backBar(), kBackRub);
}

void Mobile_View::backSpotsDone() {
  for (int k = 0; k < 3; ++k) spotDone(backSpots[k], kBackBursts[k], 0.5, backSpotArrows[k]);
}

void Mobile_View::backRubCompletion() {
  if (!barCompleted(backBar())) return;
  stepCounter = 17;
  clearSpots(backSpots, /*onlyNotDone=*/true);
  if (brushHitBox) brushHitBox->setPosition(at(kParked));
  run(rubbingBrush, {moveTo(1.0f, kShampooHome), moveBy(1.0f, kIn)});
  run(brushBubbles, {moveTo(1.0f, kShampooHome), moveBy(1.0f, kIn)});
  engine::audio().stopEffect(backRubLoop);
  repair::StageEnd end = kStageEnd;
  end.litStarBack = true;
  stageCompleted(backBar(), end);
  run(handPanel, {delay(2.0f), moveBy(1.0f, kIn)});
  scheduleOnce(&RepairScene::ToolBack_Sound, 1.0f);
  scheduleOnce(&RepairScene::ToolCome_Sound, 2.0f);
  scheduleCoinAward(1.0f);
  hintAfter(3.0f);
}

void Mobile_View::backRubReturn() {
  if (stepCounter != 16) return;
  stepCounter = 15;
  playEffect("general_tools_back_to_place.mp3");
  runReturn(rubbingBrush, {moveTo(0.5f, kBrushOnPhone)});
  runReturn(brushBubbles, {moveTo(0.5f, {394.799194, 273.126923})});
  engine::audio().stopEffect(backRubLoop);
}

// --- steps 17 to 21: the light -------------------------------------------------------------------

void Mobile_View::brokenLightPick(Vec2 p) {
  if (stepCounter != 17 || !contains(brokenLight, p)) return;
  stepCounter = 18;
  stopReturn(brokenLight);
  setZ(brokenLight, 22);
  playEffect("button_touch.mp3");
  stopHint();
}

void Mobile_View::brokenLightDrag(Vec2 p) {
  if (stepCounter != 18 || !brokenLight) return;
  brokenLight->setPosition(p);
  if (!meets(brokenLight, handPanel)) return;
  stepCounter = 19;
  run(brokenLight, {JumpTo::create(1.0f, at({676.799011, 361.464874}), 60.0f, 1), moveBy(1.0f, kOut)});
  run(handPanel, {delay(1.0f), moveBy(1.0f, kOut)});
  playEffect("open_the_popup.mp3");
  for (engine::Sprite* s : {sidePanel, panelLights[0], panelLights[1], panelLights[2]}) {
    run(s, {delay(2.0f), moveBy(1.0f, kIn)});
  }
  scheduleOnce(&RepairScene::Etc_Method, 1.0f);
  hintAfter(3.0f);
}

void Mobile_View::brokenLightReturn() {
  if (stepCounter != 18) return;
  stepCounter = 17;
  playEffect("general_tools_back_to_place.mp3");
  runReturn(brokenLight, {moveTo(0.5f, kBrokenLightHome)});
}

void Mobile_View::lightPick(Vec2 p) {
  if (stepCounter != 19) return;
  for (int k = 0; k < kLights; ++k) {
    if (lightFlags[k] != 0 || !contains(panelLights[k], p)) continue;
    lightFlags[k] = 1;
    stopReturn(repair::Tool{.icon = panelLights[k], .held = lightFrames[k][0]});
    hide(panelLights[k]);
    show(lightFrames[k][0]);
    playEffect("button_touch.mp3");
    stopHint();
  }
}

void Mobile_View::lightDrag(Vec2 p) {
  for (int k = 0; k < kLights; ++k) {
    engine::Sprite* light = lightFrames[k][0];
    if (lightFlags[k] != 1 || !light) continue;
    light->setPosition(p);
    if (!meets(light, lightSocket)) continue;
    setAll(lightFlags, 2);
    fittedLight = k;
    stepCounter = kBusy;
    if (lightSocket) lightSocket->setPosition(at(kParked));
    run(light, {JumpTo::create(1.0f, at(kLightSockets[k]), 100.0f, 1)});
    for (int other = 0; other < kLights; ++other) {
      if (other != k) run(panelLights[other], {delay(1.0f), moveBy(1.0f, kOut)});
    }
    run(sidePanel, {delay(1.0f), moveBy(1.0f, kOut)});
    playEffect("open_the_popup.mp3");
    scheduleOnce(GenVar_20, 2.1f);
    hintAfter(2.0f);
  }
}

void Mobile_View::lightReturn() {
  for (int k = 0; k < kLights; ++k) {
    if (lightFlags[k] != 1) continue;
    lightFlags[k] = 0;
    playEffect("general_tools_back_to_place.mp3");
    runReturn(lightFrames[k][0], {moveTo(0.5f, kSidePanelSpots[k]), Hide::create()});
    runReturn(panelLights[k], {delay(0.5f), Show::create()});
  }
}

// Only the light on the socket answers: one let go before the drop lies hidden at the panel's
// place off to the right, and a tap there would light a lamp the player cannot see.
void Mobile_View::fittedLightTap(Vec2 p) {
  if (stepCounter != 20 || fittedLight < 0) return;
  const int k = fittedLight;
  engine::Sprite* const* frames = lightFrames[k];
  for (int t = 0; t < 2; ++t) {
    const LightTap& tap = kLightTaps[t];
    if (lightFlags[k] != tap.needs || !contains(frames[t], p)) continue;
    lightFlags[k] = tap.leaves;
    hide(frames[t]);
    show(frames[t + 1]);
    scheduleOnce(&RepairScene::GenRightPointer_Method, 1.0f);
    scheduleOnce(&RepairScene::rendomsound, 0.1f);
    scheduleOnce(tap.opens[k], 1.1f);
    playEffect("button_touch.mp3");
    stopHint();
  }
  if (lightFlags[k] != 6 || !contains(frames[2], p)) return;
  lightFlags[k] = 7;
  stepCounter = 21;
  hide(frames[2]);
  show(frames[3]);
  slideContinueArrowIn(1.0f);
  scheduleCoinAward(1.0f);
  scheduleOnce(&RepairScene::Etc_Method, 0.5f);
  playEffect("button_touch.mp3");
  stopHint();
}

// --- steps 21 to 32: turned over, screws out, the back cover off ---------------------------------

void Mobile_View::turnOverTap(Vec2 p) {
  if (!continueArrowTapped(p, 21)) return;
  stepCounter = 22;
  setAll(lightFlags, 15);
  if (continueArrow) continueArrow->setPosition(at(kParked));
  for (engine::Sprite* s : {phoneBody, fittedSwitch, lightFrames[0][3], lightFrames[1][3], lightFrames[2][3], phoneBack,
                            backCover, screwFrames[0][0], screwFrames[1][0], screwFrames[2][0], screwFrames[3][0]}) {
    run(s, {moveBy(1.0f, kFrontAway)});
  }
  showMarkersAfter(screwRings, 1.0f);
  run(driverPanel, {delay(1.0f), moveBy(1.0f, kOut)});
  for (engine::Sprite* s : {circuitBody, circuitPart, cutWire, circuitPart2, circuitPart1, oldCells[0], oldCells[1]}) {
    run(s, {delay(1.0f), Show::create()});
  }
  scheduleOnce(&RepairScene::ToolBack_Sound, 0.01f);
  scheduleOnce(&RepairScene::ToolCome_Sound, 0.8f);
  playEffect("button_touch.mp3");
  hintAfter(2.0f);
}

void Mobile_View::driverPick(Vec2 p) {
  if (stepCounter != 22 || !contains(driverPanel, p)) return;
  stepCounter = 23;
  repair::Tool driver{.icon = driverPanel, .held = drivers[0]};
  pickUp(driver);
}

bool Mobile_View::unscrewDrag(Vec2 p) {
  if (stepCounter != 23) return false;
  for (engine::Sprite* d : drivers) {
    if (d) d->setPosition(p);
  }
  if (driverHitBox) driverHitBox->setPosition(p + by(kDriverTip));
  for (int k = 0; k < kScrews; ++k) {
    if (backScrewFlags[k] != 0 || !meets(screwFrames[k][0], driverHitBox)) continue;
    backScrewFlags[k] = 1;
    stepCounter = 24;
    if (driverHitBox) driverHitBox->setPosition(at(kParked));
    markerDone(screwRings[k]);
    for (engine::Sprite* d : drivers) {
      run(d, {JumpTo::create(0.5f, at(kUnscrewAt[k]), 50.0f, 1), moveBy(0.75f, {0, 20}), delay(0.25f),
              moveTo(1.0f, kCarryAt[k]), moveTo(0.5f, kDriverRest), Hide::create()});
    }
    run(screwFrames[k][0], {delay(0.75f), Hide::create()});
    run(screwFrames[k][1], {delay(0.75f), Show::create(), delay(0.25f), Hide::create()});
    run(screwFrames[k][2], {delay(1.0f), Show::create(), delay(0.5f), moveTo(1.0f, kLooseAt[k]), Hide::create(),
                            moveTo(1.0f, kScrewPoints[k])});
    scheduleOnce(&RepairScene::ScrewDriver_ShowHide, 0.5f);
    run(driverPanel, {delay(3.0f), Show::create()});
    run(looseScrews[k], {delay(2.5f), Show::create()});
    scheduleOnce(&RepairScene::BoltRotate_Sound, 0.5f);
    scheduleOnce(&RepairScene::BoltPut_Sound, 2.5f);
    scheduleOnce(GenVar_22, 3.0f);
    scheduleOnce(kBoltBursts[k], 2.0f);
    stopHint();
    return true;
  }
  return false;
}

void Mobile_View::driverReturn() {
  if (stepCounter != 23) return;
  stepCounter = 22;
  repair::Tool d = driver(false);
  // Picked up again after the last screw: its panel is leaving with the loose screws.
  if (allAre(backScrewFlags, 2)) {
    returnToolAway(d, {});
    return;
  }
  returnTool(d);
}

void Mobile_View::allScrewsOut() {
  if (!allDone(backScrewFlags, 1, 2)) return;
  run(driverPanel, {delay(3.0f), moveBy(1.0f, kIn)});
  for (engine::Sprite* s : looseScrews) run(s, {delay(3.0f), moveBy(1.0f, kIn)});
  scheduleOnce(Backcover_Indicator, 3.9f);
  scheduleCoinAward(3.0f);
  stopHint();
  scheduleOnce(&Mobile_View::GenVar_30, 4.0f);
}

void Mobile_View::backCoverOffTap(Vec2 p) {
  if (stepCounter != 30 || !contains(backCover, p)) return;
  stepCounter = 31;
  run(backCover, {moveBy(0.2f, {10, 0}), moveBy(0.2f, {-20, 0}), moveBy(0.2f, {20, 0}), moveBy(0.2f, {-20, 0}),
                  moveBy(0.2f, {10, 0}), moveBy(0.5f, {0, 200}), moveBy(1.0f, {1000, 0})});
  scheduleOnce(&RepairScene::Touchwood_Sound, 1.0f);
  scheduleOnce(&RepairScene::ToolBack_Sound, 2.0f);
  scheduleOnce(&RepairScene::rendomsound, 2.0f);
  scheduleOnce(GenVar_32, 3.1f);
  playEffect("button_touch.mp3");
  hintAfter(3.0f);
}

// --- steps 32 to 39: the zoomed soldering and the liquid -----------------------------------------

void Mobile_View::circuitTap(Vec2 p) {
  if (stepCounter != 32 || !contains(circuitTapBox, p)) return;
  stepCounter = 33;
  if (circuitTapBox) circuitTapBox->setPosition(at(kParked));
  show(zoomBackdrop);
  run(zoomPopup, {engine::ScaleTo::create(1.0f, 1.0f)});
  run(iron, {delay(1.0f), moveBy(1.0f, kOut)});
  showMarkersAfter(jointRings, 2.0f);
  scheduleOnce(&RepairScene::ToolCome_Sound, 1.0f);
  playEffect("open_the_popup.mp3");
  playEffect("button_touch.mp3");
  hintAfter(2.0f);
}

void Mobile_View::ironPick(Vec2 p) {
  if (stepCounter != 33 || !contains(iron, p)) return;
  stepCounter = 34;
  repair::Tool i = ironTool();
  pickUp(i);
}

bool Mobile_View::solderDrag(Vec2 p) {
  if (stepCounter != 34 || !iron) return false;
  iron->setPosition(p);
  if (ironHitBox) ironHitBox->setPosition(p + by(kIronTip));
  if (!meets(ironHitBox, jointBoxes[0]) && !meets(ironHitBox, jointBoxes[1])) return false;
  stepCounter = 35;
  schedule(&Mobile_View::Toothering_Sound, 0.5f, 1, 0.5f);
  scheduleOnce(GenVar_33, 2.5f);
  for (int k = 0; k < kJoints; ++k) {
    if (jointFlags[k] != 0 || !meets(jointBoxes[k], ironHitBox)) continue;
    jointFlags[k] = 1;
    if (jointBoxes[k]) jointBoxes[k]->setPosition(at(kParked));
    markerDone(jointRings[k]);
    run(iron, {moveTo(0.5f, kDabAt[k]), moveBy(0.25f, {-15, 0}), moveBy(0.25f, {15, 0}), moveBy(0.25f, {-15, 0}),
               moveBy(0.25f, {15, 0}), moveTo(1.0f, kIronRest)});
    run(zoomWires[k], {delay(1.0f), Hide::create()});
    run(zoomJoints[k], {delay(1.0f), Show::create()});
    engine::ParticleSystem* smoke = makeBurst("Smoke.plist", kSmokeAt[k], 1.0, {5000}, false);
    hide(smoke);
    run(smoke, {delay(0.5f), Show::create(), delay(1.0f), Hide::create()});
    scheduleOnce(kWireBursts[k], 2.0f);
    break;
  }
  return true;
}

void Mobile_View::ironReturn() {
  if (stepCounter != 34) return;
  stepCounter = 33;
  // Picked up again after the second joint: the iron leaves instead of settling on the screen.
  if (allAre(jointFlags, 2)) {
    repair::Tool i = ironTool();
    returnToolAway(i, {.outPlace = kIronOut});
    return;
  }
  playEffect("general_tools_back_to_place.mp3");
  runReturn(iron, {moveTo(0.5f, kIronRest)});
}

void Mobile_View::bothJointsSoldered() {
  if (!allDone(jointFlags, 1, 2)) return;
  run(iron, {delay(2.5f), moveBy(1.0f, kIn)});
  run(liquidTube, {delay(3.5f), moveBy(1.0f, kOut)});
  scheduleOnce(&RepairScene::ToolBack_Sound, 2.5f);
  scheduleOnce(&RepairScene::ToolCome_Sound, 3.5f);
  scheduleOnce(&Mobile_View::GenVar_36, 4.7f);
  hintAfter(4.5f);
}

void Mobile_View::tubeDrag(Vec2 p) {
  if (stepCounter != 37 || !liquidTube) return;
  liquidTube->setPosition(p);
  if (!meets(liquidTube, zoomLiquid)) return;
  stepCounter = 38;
  run(liquidTube, {JumpTo::create(1.0f, at({341.999176, 537.239441}), 60.0f, 1), moveTo(1.0f, {405.599152, 502.084564}),
                   moveTo(1.0f, kTubeRest), moveBy(1.0f, kIn)});
  playEffect("open_the_popup.mp3");
  scheduleOnce(&RepairScene::Cream_Sound, 1.0f);
  run(zoomLiquid, {delay(1.0f), engine::FadeIn::create(1.0f)});
  hide(cutWire);
  show(joinedWire);
  show(liquidOnCircuit);
  run(zoomPopup, {delay(4.0f), engine::ScaleTo::create(1.0f, 0.0f)});
  run(zoomBackdrop, {delay(5.0f), Hide::create()});
  run(handPanel, {delay(5.0f), moveBy(1.0f, kIn)});
  scheduleOnce(TootheringDone_particle, 5.5f);
  scheduleOnce(&RepairScene::ToolBack_Sound, 4.0f);
  scheduleOnce(&RepairScene::ToolCome_Sound, 5.0f);
  scheduleCoinAward(5.0f);
  scheduleOnce(GenVar_39, 6.1f);
  scheduleOnce(&RepairScene::Etc_Method, 1.0f);
  hintAfter(6.0f);
}

// --- steps 39 to 50: the cells swapped -----------------------------------------------------------

void Mobile_View::cellPick(Vec2 p, int row) {
  const CellRow& c = kCells[row];
  engine::Sprite* cell = c.fromPanel ? newCells[c.cell] : oldCells[c.cell];
  engine::Sprite* taken = c.fromPanel ? cellPanels[c.cell] : cell;
  if (stepCounter != c.pickStep || !contains(taken, p)) return;
  stepCounter = c.pickStep + 1;
  stopReturn(repair::Tool{.icon = taken, .held = cell});
  if (!c.fromPanel) unschedule(c.relayer);  // the let-go's layering, for a cell that lies again
  if (c.fromPanel) {
    hide(taken);
    show(cell);
  }
  setZ(cell, c.heldZ);
  if (c.otherZ >= 0) setZ(c.fromPanel ? newCells[1 - c.cell] : oldCells[1 - c.cell], c.otherZ);
  playEffect("button_touch.mp3");
  stopHint();
}

void Mobile_View::cellDrag(Vec2 p, int row) {
  const CellRow& c = kCells[row];
  engine::Sprite* cell = c.fromPanel ? newCells[c.cell] : oldCells[c.cell];
  if (stepCounter != c.pickStep + 1 || !cell) return;
  cell->setPosition(p);
  if (!meets(cell, c.fromPanel ? cellSlots[c.cell] : cellDropBox)) return;
  const bool last = c.setter == nullptr;
  stepCounter = c.pickStep + 2;
  if (last) setZ(backCover, 35);
  const bool carriedAway = !c.fromPanel && c.cell == 1;  // the second old cell: the panel leaves
  run(cell, {JumpTo::create(1.0f, at(c.landAt), 60.0f, 1), carriedAway ? delay(0.5f) : nullptr,
             carriedAway ? moveBy(1.0f, kOut) : nullptr});
  if (carriedAway) {
    run(oldCells[0], {delay(1.5f), moveBy(1.0f, kOut)});
    run(handPanel, {delay(1.5f), moveBy(1.0f, kOut)});
    for (engine::Sprite* s : {sidePanel, cellPanels[0], cellPanels[1]}) run(s, {delay(2.5f), moveBy(1.0f, kIn)});
  }
  if (c.fromPanel) scheduleOnce(c.relayer, 1.0f);
  if (last) {
    run(sidePanel, {delay(1.0f), moveBy(1.0f, kOut)});
    run(backCover, {delay(2.0f), moveBy(1.0f, {-550, 0})});
  }
  playEffect("open_the_popup.mp3");
  if (last) {
    scheduleCoinAward(1.0f);
  } else {
    scheduleOnce(c.setter, c.setterDelay);
  }
  scheduleOnce(&RepairScene::Etc_Method, 1.0f);
  hintAfter(c.hintDelay);
}

void Mobile_View::cellReturn(int row) {
  const CellRow& c = kCells[row];
  engine::Sprite* cell = c.fromPanel ? newCells[c.cell] : oldCells[c.cell];
  if (stepCounter != c.pickStep + 1) return;
  stepCounter = c.pickStep;
  playEffect("general_tools_back_to_place.mp3");
  if (c.fromPanel) {
    runReturn(cell, {moveTo(0.5f, c.letGoTo), Hide::create()});
    runReturn(cellPanels[c.cell], {delay(0.5f), Show::create()});
  } else {
    runReturn(cell, {moveTo(0.5f, c.letGoTo)});
    scheduleOnce(c.relayer, 0.5f);
  }
}

// --- steps 50 to 55: the back on again, the screws back and the finish ---------------------------

void Mobile_View::coverBackTap(Vec2 p) {
  if (stepCounter != 50 || !contains(backCover, p)) return;
  stepCounter = 51;
  run(backCover, {moveBy(1.0f, {-450, 0}), moveBy(0.5f, {0, -202}), moveBy(0.2f, {10, 0}), moveBy(0.2f, {-20, 0}),
                  moveBy(0.2f, {20, 0}), moveBy(0.2f, {-20, 0}), moveBy(0.2f, {10, 0})});
  scheduleOnce(&RepairScene::Touchwood_Sound, 3.0f);
  run(newCells[1], {delay(1.7f), Hide::create()});
  run(driverPanel, {delay(3.0f), moveBy(1.0f, kOut)});
  // Screws, rings and the driver lie over the returned cover.
  setZ(drivers[0], 52);
  setZ(drivers[1], 52);
  setZ(carriedScrew, 51);
  for (auto& frames : screwFrames) {
    for (engine::Sprite* f : frames) setZ(f, 51);
  }
  for (engine::Sprite* ring : screwRings) {
    setZ(ring, 50);
    showMarkerAfter(ring, 4.0f);
  }
  playEffect("button_touch.mp3");
  hintAfter(4.0f);
}

void Mobile_View::refitDriverPick(Vec2 p) {
  if (stepCounter != 51 || !contains(driverPanel, p)) return;
  stepCounter = 52;
  repair::Tool d = driver(true);
  stopReturn(carriedScrew);
  pickUp(d);
  show(carriedScrew);
}

bool Mobile_View::refitDrag(Vec2 p) {
  if (stepCounter != 52) return false;
  for (engine::Sprite* d : drivers) {
    if (d) d->setPosition(p);
  }
  if (carriedScrew) carriedScrew->setPosition(p + by(kCarriedScrewTip));
  for (int k = 0; k < kScrews; ++k) {
    if (refitScrewFlags[k] != 0 || !meets(screwFrames[k][0], carriedScrew)) continue;
    refitScrewFlags[k] = 1;
    stepCounter = 53;
    if (carriedScrew) {
      carriedScrew->setPosition(at(kScrewPoints[k]));
      carriedScrew->setVisible(false);
    }
    markerDone(screwRings[k]);
    for (engine::Sprite* d : drivers) {
      run(d, {JumpTo::create(0.5f, at(kRefitAt[k]), 50.0f, 1), moveBy(0.75f, {0, -20}), delay(0.25f),
              moveTo(1.0f, kDriverRest), Hide::create()});
    }
    run(screwFrames[k][2], {Show::create(), delay(0.75f), Hide::create()});
    run(screwFrames[k][1], {delay(0.75f), Show::create(), delay(0.25f), Hide::create()});
    run(screwFrames[k][0], {delay(1.0f), Show::create()});
    scheduleOnce(&RepairScene::ScrewDriver_ShowHide, 0.5f);
    run(driverPanel, {delay(2.5f), Show::create()});
    scheduleOnce(&RepairScene::BoltRotate_Sound, 0.5f);
    scheduleOnce(&RepairScene::BoltPut_Sound, 2.5f);
    scheduleOnce(GenVar_51, 2.5f);
    scheduleOnce(kBoltBursts[k], 2.0f);
    return true;
  }
  return false;
}

void Mobile_View::refitDriverReturn() {
  if (stepCounter != 52) return;
  stepCounter = 51;
  if (allAre(refitScrewFlags, 2)) {
    repair::Tool d = driver(true);
    engine::Node* const carried[1] = {carriedScrew};
    returnToolAway(d, {.alsoHide = carried});
    return;
  }
  playEffect("general_tools_back_to_place.mp3");
  runReturn(drivers[0], {moveTo(0.5f, kDriverRest), Hide::create()});
  runReturn(carriedScrew, {moveTo(0.5f, kDriverRest), Hide::create()});
  runReturn(driverPanel, {delay(0.5f), Show::create()});
}

void Mobile_View::allScrewsBackFinish() {
  if (!allDone(refitScrewFlags, 1, 2)) return;
  markRepaired();
  if (carriedScrew) carriedScrew->setPosition(at({5389.999146, 184.78894}));
  run(driverPanel, {delay(2.5f), moveBy(1.0f, kIn)});
  // The back and all that lies on it leave to the right; the front comes back from the left.
  for (engine::Sprite* s : {phoneBack, backCover, circuitBody, circuitPart, joinedWire, liquidOnCircuit, circuitPart2,
                            circuitPart1, newCells[0], newCells[1], screwFrames[0][0], screwFrames[1][0],
                            screwFrames[2][0], screwFrames[3][0], phoneBody, fittedSwitch, lightFrames[0][3],
                            lightFrames[1][3], lightFrames[2][3]}) {
    run(s, {delay(3.5f), moveBy(1.0f, kFrontBack)});
  }
  logFinishEvent();
  playEffect("open_the_popup.mp3");
  levelButtonToCentre(4.5f);
  scheduleOnce(&Mobile_View::GenVar_55, 3.7f);
  scheduleCoinAward(3.5f);
  scheduleOnce(&RepairScene::View_End_Method, 4.5f);
  stopHint();
}
