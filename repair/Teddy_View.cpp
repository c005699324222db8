#include "repair/Teddy_View.h"

#include "app/placement.h"
#include "engine/engine.h"

using engine::Vec2;
using repair::BurstCase;
using repair::HintCase;
using repair::HintShape;
using repair::Pt;
using repair::ZOrder;
using repair::blink;
using repair::drag;
using repair::stepBurst;
using repair::stepPraise;

namespace {

using Setter = void (RepairScene::*)(float);
constexpr float kNo = repair::kNone;

// The hint hand, by the step counter when the hint runs (busy values point at what comes).
constexpr HintCase kHints[] = {
    drag(0, {638.399048, 211.831146}, {250.591461, 282.000275}),
    drag(2, {704.398987, 224.450836}, {501.183105, 421.200317}),
    drag(4, {711.598999, 703.999939}, {410.39917, 637.295715}),
    blink(6, {419.999146, 548.056335}),
    blink(8, {419.999146, 548.056335}),
    blink(10, {419.999146, 548.056335}),
    drag(14, {667.199036, 301.971893}, {409.199188, 316.39447}),
    drag(17, {715.198975, 492.169037}, {317.999207, 272.225464}),
    blink(19, {422.39917, 8.112905}),
    drag(20, {719.998962, 312.788849}, {435.599121, 648.11261}),
    drag(22, {665.999023, 309.183197}, {433.199188, 679.661865}),
    blink(24, {407.732422, 708.400391}),
    blink(26, {514.098633, 374.800232}),
    blink(28, {367.169006, 206.800156}),
    blink(30, {403.225342, 431.200256}),
    drag(34, {161.351959, 68.400154}, {622.873291, 82.800163}),
    drag(36, {176.675919, 164.400192}, {622.873291, 82.800163}),
    drag(38, {113.577301, 80.400162}, {622.873291, 82.800163}),
    blink(40, {116.399345, 246.084671}),
    drag(41, {518.901489, 168.800232}, {336.112793, 111.600197}),
    drag(44, {499.199127, 273.126923}, {719.998962, 292.957886}),
    drag(102, {717.598999, 404.732483}, {509.999084, 274.929688}),
    drag(104, {511.199127, 474.14093}, {709.199036, 300.169128}),
    drag(107, {344.39917, 466.028229}, {709.199036, 300.169128}),
    drag(109, {710.398987, 156.845276}, {512.399109, 480.450745}),
    drag(111, {638.399048, 301.971893}, {357.599213, 458.816925}),
    drag(113, {709.199036, 292.957886}, {524.399109, 454.309937}),
};

// The step burst and praise, by the step counter when `Etc_Method` runs. The bursts of 36 and
// 38 stand at or past the right edge, where the cotton balls' drops send them.
constexpr BurstCase kBursts[] = {
    stepPraise(2, kNo, 2.0f),
    stepPraise(4, 1.0f, kNo),
    stepBurst(16, {375.599182, 348.845184}, 1, 1.0f, kNo),
    stepBurst(19, {133.408295, 532.000427}, 1, kNo, kNo),
    stepBurst(20, {384, 512}, 1, kNo, 2.0f),
    stepBurst(22, {384, 512}, 1, 1.0f, 2.0f),
    stepBurst(32, {384, 512}, 1, 1.0f, kNo),
    stepBurst(36, {922.141113, 158.400192}, 1, kNo, kNo),
    stepBurst(38, {765.295837, 192.000244}, 1, kNo, kNo),
    stepBurst(40, {593.12677, 142.800186}, 1, kNo, 1.0f),
    stepPraise(41, kNo, kNo),
    stepBurst(44, {326.309784, 250.800247}, 1, 1.0f, 1.0f),
    stepPraise(102, 1.0f, 2.0f),
    stepBurst(104, {561.577454, 177.600235}, 1, kNo, kNo),
    stepPraise(107, kNo, kNo),
    stepPraise(109, 1.0f, 2.0f),
    stepBurst(111, {401.999146, 538.140808}, 1, 1.0f, 1.0f),
    stepBurst(113, {323.999207, 512.901428}, 0.5, kNo, kNo),
    stepBurst(115, {489.59906, 512.901428}, 0.5, kNo, kNo),
};

const repair::RepairSceneValues kTeddy{
    .shelfLevel = 5,
    .repairState = 1,
    .openEvent = "Mendora_Teddy_Open",
    .finishEvent = "Mendora_Teddy_Finish",
    .background = "Teddy_repair_bg.png",
    .levelButton = {596.399048, 961.802673},
    .toolComeDelay = 0.1f,
    .firstHintDelay = 1.0f,
    .praiseSlot2 = "perfect123.mp3",
    .coinZ = {0, 15.0f},
    .barCount = 2,  // the washing bar, then the drying bar
    .hints = kHints,
    .bursts = kBursts,
};

constexpr int kFinalStep = 115;  // nothing accepts a gesture any more

constexpr Pt kParked{2000, 2000};

// --- steps 0 to 16: wash and dry --------------------------------------------------------------
constexpr Pt kBasketParked{-572.8452, 266.817017};
constexpr Pt kBasketIn{227.1548, 266.817017};
constexpr Pt kTeddyWaits{620.399048, 416.450745};
constexpr Pt kSpotAt[3] = {{375.599182, 540.845093}, {512.399109, 283.042358}, {248.399246, 288.450806}};
constexpr Pt kSpotArrowAt[3] = {{175.19928, 507.492981}, {385.199188, 351.549408}, {49.199375, 270.422668}};
constexpr Pt kSpotBurstAt[3] = {{397.199188, 490.366241}, {508.799103, 304.676208}, {239.999268, 292.056458}};
constexpr Pt kPowderIn{663.549438, 235.200287};
constexpr Pt kCraneIn{725.998962, 575.098572};
constexpr double kCraneLowest = 442.591583;  // the crane is drawn no lower than 443
constexpr Pt kBlowerIn{630, 355.200317};
constexpr Pt kDryerAirHome{621.605713, 418.800354};
constexpr Pt kDryerAirOffset{-100, 70};
constexpr Pt kBlowerHitOffset{-210, 55};
// Every rub takes 3 off a spot (2.94 truncated) and adds 100 / 245 to the drying bar; the
// blower's sound plays on from the pick-up, neither paused nor resumed by rubbing.
constexpr repair::RubValues kDrying{
    .kind = repair::DirtKind::Fade, .step = -2.94, .increment = 0.408163265306122, .resumeLoop = false};
constexpr Pt kCompletionBurstAt{53, 730.140747};

// The three dunks; the third has no setter and brings the drying stage on.
struct DunkRow {
  int step;
  int next;
  float washingBar;  // kNo: set on a timer instead
  Setter setter;
  float hintDelay;
};
constexpr DunkRow kDunks[] = {
    {7, 8, 30.0f, Teddy_View::GenVar_9, 1.5f},
    {9, 10, 60.0f, Teddy_View::GenVar_11, 1.5f},
    {11, 14, kNo, nullptr, 7.0f},
};

// --- steps 16 to 33: patch cutting ------------------------------------------------------------
constexpr Pt kTapeIn{693.59906, 512};
constexpr Pt kMarkerTipOffset{-50, -40};
constexpr Pt kDotAt[7] = {{401.422546, 737.200378}, {505.985962, 432.400299}, {297.760529, 287.200256},
                          {268.915466, 332.800217}, {383.394379, 512.800323}, {364.464783, 634.000397},
                          {343.732361, 706.000427}};
// The praise voice after reaching a dot, by the dot index the reach sets (2 to 8).
constexpr float kDotPraise[9] = {kNo, kNo, 0.1f, kNo, 0.25f, kNo, 0.1f, kNo, 0.1f};
constexpr Pt kScissorsIn{593.59906, 324.000305};

// One stretch of a cut: a move, with a turn to an angle at the same time where it turns.
struct CutLeg {
  Pt to;
  float seconds = 0.0f;  // 0: no such stretch
  bool turns = false;
  float turnTo = 0.0f;
};
constexpr CutLeg move(Pt to, float seconds) { return {to, seconds}; }
constexpr CutLeg turn(float degrees, Pt to, float seconds) { return {to, seconds, true, degrees}; }
struct CutRow {
  int step;
  CutLeg legs[4];
  float stopAfter;    // blink and loop stop; the last cut sends the scissors out instead
  float praiseAfter;  // kNo: none (the last cut)
  Setter setter;
  float setterDelay;
  float hintDelay;
};
constexpr CutRow kCuts[] = {
    {25, {move({435.676147, 656.800354}, 1.0f), turn(135, {467.225403, 706.000427}, 0.1f),
          move({500.577515, 469.600311}, 0.9f)},
     2.03f, 2.03f, Teddy_View::GenVar_27, 2.1f, 2.0f},
    {27, {turn(205, {607.845154, 426.400299}, 0.1f), move({387.901428, 290.800201}, 0.9f)},
     1.03f, 1.03f, Teddy_View::GenVar_29, 1.1f, 1.0f},
    {29, {turn(285, {349.140808, 228.400154}, 0.1f), move({280.633728, 319.60022}, 0.9f),
          turn(15, {221.140778, 330.400208}, 0.1f), move({348.239441, 455.200287}, 0.9f)},
     2.03f, 2.03f, Teddy_View::GenVar_31, 2.1f, 2.0f},
    {31, {turn(-50, {413.140869, 451.600281}, 0.1f), move({355.450714, 664.000427}, 0.9f)},
     1.03f, kNo, Teddy_View::GenVar_33, 4.5f, 3.5f},
};

// --- steps 33 to 44: stuffing and sewing ------------------------------------------------------
constexpr Pt kCottonAt[3] = {{-412.648033, 147.600204}, {-349.54946, 194.400192}, {-363.971954, 104.400162}};
// The three balls, ball 3 first; each fills the teddy one stage more. A returned ball waits
// about 10 to the right of where it first came to rest.
struct CottonRow {
  int pickUp;
  int ball;  // 1 to 3
  Pt home;
  float hintDelay;
};
constexpr CottonRow kCotton[] = {
    {34, 3, {146.028046, 104.400162}, 1.0f},
    {36, 2, {160.450546, 194.400192}, 1.0f},
    {38, 1, {97.351967, 147.600204}, 2.0f},
};
constexpr Pt kMachineAt[4] = {{1292, 220}, {1308.225342, 226.400208}, {1423.605713, 316.800262},
                              {1141.464722, 354.000305}};
constexpr Pt kNeedleDown{308.225342, 176.400208};
constexpr Pt kNeedleUp{308.225342, 205.200272};
// Where each stitch (and its ring) sits on the stuffed teddy, and whether it brings praise.
struct StitchRow {
  Pt offset;
  bool praise;
};
constexpr StitchRow kStitches[12] = {
    {{-250, -142}, true},  {{-210, -142}, false}, {{-170, -135}, true},  {{-130, -117}, false},
    {{-90, -107}, false},  {{-50, -102}, true},   {{-10, -92}, false},   {{30, -95}, false},
    {{70, -106}, true},    {{110, -125}, false},  {{150, -155}, false},  {{190, -158}, false},
};
constexpr int kFirstStitchIndex = 5;

// --- steps 100 to 115: hand, eyes and finish --------------------------------------------------
constexpr Pt kSocketAt[2] = {{319.199219, 517.408447}, {483.599121, 517.408447}};
constexpr Pt kDamagedHandOn{469.199127, 248.704346};
constexpr Pt kNewHandOnTray{679.199036, 472.915527};
constexpr Pt kGlueHome{688, 238.800232};
constexpr Pt kHeldEyeAt[2] = {{610.845276, 345.600311}, {679.352234, 345.600311}};

engine::RepeatForever* forever(engine::Action* a) { return a ? engine::RepeatForever::create(a) : nullptr; }
engine::JumpTo* jump(float seconds, Pt to, float height) {
  return engine::JumpTo::create(seconds, designPoint(to.x, to.y), height, 1);
}
void hide(engine::Node* n) {
  if (n) n->setVisible(false);
}
void show(engine::Node* n) {
  if (n) n->setVisible(true);
}
void setZ(engine::Node* n, int z) {
  if (n) n->setLocalZOrder(z);
}
void runForever(engine::Node* n, engine::Action* a) {
  if (n == nullptr) return;
  if (auto* f = forever(a)) n->runAction(f);
}
void turnForever(engine::Node* n) { runForever(n, engine::RotateBy::create(5.0f, 360.0f)); }
void pulse(engine::Node* n, float up, float down) {
  runForever(n, engine::Sequence::create({engine::ScaleTo::create(0.5f, up), engine::ScaleTo::create(0.5f, down)}));
}

}  // namespace

engine::Scene* Teddy_View::createScene() { return makeScene<Teddy_View>(); }

bool Teddy_View::init() {
  if (!beginScene(kTeddy)) return false;
  buildWashAndDry();
  buildStuffingAndSewing();
  buildPatchCutting();
  buildHandAndEyes();
  buildBoxes();
  buildProgressBars();
  buildClothSheet();
  buildHintHand();
  buildCoinBox();
  buildTools();
  // The wash basket slides in while the first hint waits.
  for (engine::Sprite* part : {basketBack, basketTop}) {
    run(part, {engine::EaseBackOut::create(moveTo(1.0f, kBasketIn))});
  }
  finishSceneStart();
  return true;
}

// --- layout -----------------------------------------------------------------------------------

void Teddy_View::buildWashAndDry() {
  buildContinueArrow({1192.398987, 826.647705});
  partsTray = addSprite("panel_hand.png", {1192.398987, 318.000305}, 1.0, {20});
  basketBack = addSprite("backet_back_part.png", kBasketParked);
  addGroup(waterSpots, "teddy_water_0%d.png", kSpotAt, 1.0, {3});
  for (engine::Sprite* spot : waterSpots) {
    if (spot) spot->setOpacity(11);
  }
  addGroup(spotArrows, "Hand_Indicator.png", kSpotArrowAt, 0.5, {11});
  for (engine::Sprite* arrow : spotArrows) {
    if (!arrow) continue;
    arrow->setRotation(90.0f);
    arrow->setVisible(false);
    runForever(arrow, engine::Sequence::create({moveBy(0.5f, {20, 0}), moveBy(0.5f, {-20, 0})}));
  }
  bubbles = addParticles("Bubble_Basket.plist", {387.661957, 314.400299}, {3});
  basketTop = addSprite("backet_top_part.png", kBasketParked, 1.0, {3});
  teddy = addSprite("top_view_teddy.png", kTeddyWaits, 1.0, {3});
  powderPanel = addSprite("panel_powder.png", {1363.549438, 235.200287}, 1.0, {5});
  const Pt pours[5] = {{629.999023, 518.309875}, {629.999023, 518.309875}, {629.999023, 518.309875},
                       {629.999023, 518.309875}, {629.999023, 518.309875}};
  addGroup(powderPours, "powder_0%d.png", pours, 1.0, {5});
  for (engine::Sprite* pour : powderPours) hide(pour);
  engine::Sprite* cranes[2] = {};
  const Pt craneAt[2] = {{725.998962, 1075.098572}, {423.599152, 585.014099}};
  addGroup(cranes, "crane_0%d.png", craneAt, 1.0, {5});
  for (engine::Sprite* c : cranes) {
    if (c) c->setAnchorPoint({0.59f, 0.1f});
  }
  crane = cranes[0];
  loadedCrane = cranes[1];
  hide(loadedCrane);
  dryerAir = addParticles("Dryer.plist", kDryerAirHome, {5});
  blower = addSprite("blower.png", {1130, 355.200317}, 1.0, {5});
}

void Teddy_View::buildStuffingAndSewing() {
  const Pt stages[4] = {{518.901489, 208.800232}, {518.901489, 208.800232}, {518.901489, 208.800232},
                        {518.901489, 208.800232}};
  addGroup(stuffing, "cotton_fill_00%d.png", stages, 1.0, {5});
  for (engine::Sprite* s : stuffing) {
    if (s) s->setAnchorPoint({0.5f, 0.8f});
    hide(s);
  }
  addGroup(cottonBalls, "cotton_01.png", kCottonAt, 1.0, {5});
  // Every move of the sewing places the stitches and rings; until then they wait in threes
  // (stitch 1 and its ring have places of their own).
  constexpr Pt kWaits[3] = {{2146.028046, 104.400162}, {297.351967, 147.600204}, {2160.450546, 194.400192}};
  Pt stitchAt[12] = {};
  Pt ringAt[12] = {};
  for (int k = 1; k <= 12; ++k) {
    stitchAt[k - 1] = kWaits[k % 3];
    ringAt[k - 1] = k % 3 == 1 ? Pt{3297.351967, 147.600204} : kWaits[k % 3];
  }
  stitchAt[0] = {47.351967, 147.600204};
  ringAt[0] = {281.830994, 57.60017};
  addGroup(stitches, "use_yellow_rope.png", stitchAt, 1.0, {5});
  for (engine::Sprite* s : stitches) hide(s);
  addGroup(stitchRings, "IndicatorRound.png", ringAt, 0.6, {5});
  for (engine::Sprite* r : stitchRings) {
    hide(r);
    turnForever(r);
  }
  addGroup(machineParts, "machine_part0%d.png", kMachineAt, 1.0, {5});
}

void Teddy_View::buildPatchCutting() {
  secondBackground = addSprite("Teddy_repair_bg_02.png", {1484, 512}, 1.0, {5});
  secondTeddy = addSprite("top_view_teddy.png", {1484, 512}, 1.0, {5});
  tape = addSprite("measurement.png", {1193.59906, 512}, 1.0, {5});
  measurementNote = addSprite("Calculation.png", {143.999313, 528.225342}, 0.0, {5});
  clothRoll = addSprite("cloth_roll_02.png", {401.999146, -493.689869}, 1.0, {6});
  cutOutline = addSprite("mark_line.png", {384, 512}, 1.0, {6});
  clothPatch = addSprite("cut_part)cloth_part.png", {384, 512}, 1.0, {6});
  for (engine::Sprite* s : {cutOutline, clothPatch}) {
    if (s) s->setOpacity(0);
  }
  joinedLines = addLineNode({6});
  liveLine = addLineNode({6});
  addGroup(dots, "mark-pont.png", kDotAt, 1.0, {6});
  for (engine::Sprite* d : dots) hide(d);
  marker = addSprite("marker.png", {1201.998962, 368.40033}, 1.0, {6});
  const Pt scissorsAt[2] = {{1093.59906, 324.000305}, kScissorsIn};
  addGroup(scissors, "scisser_0%d.png", scissorsAt, 1.0, {6});
  for (engine::Sprite* s : scissors) {
    if (s) s->setAnchorPoint({0.4f, 0.4f});
  }
  hide(scissors[1]);
}

void Teddy_View::buildHandAndEyes() {
  teddyBody = addSprite("use_Teddy_body20.png", {1184, 454}, 1.0, {6});
  damagedHand = addSprite("Hand_damge_part.png", {1269.199127, 248.704346}, 1.0, {6});
  newHand = addSprite("right_hand.png", {1179.199036, 472.915527}, 1.0, {21});
  teddyFace = addSprite("use_Teddy_face.png", {1184, 454}, 1.0, {6});
  rightLeg = addSprite("right_leg.png", {1348.399048, 220.845261}, 1.0, {6});
  addGroup(socketRings, "Round.png", kSocketAt, 1.1, {6});
  for (engine::Sprite* r : socketRings) {
    hide(r);
    turnForever(r);
  }
  const Pt eyesAt[2] = {{1119.199219, 517.408447}, {1283.599121, 517.408447}};
  addGroup(damagedEyes, "damage_eye.png", eyesAt, 1.0, {6});
  gluePanel = addSprite("panel_bottle.png", {1188, 238.800232}, 1.0, {6});
  addGroup(glueSpots, "glue_on_eye.png", kSocketAt, 0.0, {6});
  const Pt glueAt[2] = {kGlueHome, kGlueHome};
  addGroup(glueFrames, "glue_0%d.png", glueAt, 1.0, {6});
  for (engine::Sprite* g : glueFrames) hide(g);
  eyePanel = addSprite("panel.png", {1149.605835, 340.800262}, 1.0, {6});
  const Pt panelEyesAt[2] = {{1110.845276, 345.600311}, {1179.352234, 345.600311}};
  addGroup(panelEyes, "panel_eye.png", panelEyesAt, 1.0, {6});
  addGroup(heldEyes, "use_eye.png", kHeldEyeAt, 1.0, {6});
  for (engine::Sprite* e : heldEyes) hide(e);
}

void Teddy_View::buildBoxes() {
  auto box = [this](Pt at, double scale, int z) {
    engine::Sprite* s = addSprite("Gen_efault.png", at, scale, {z});
    hide(s);
    return s;
  };
  scissorsTarget = addBox({441.599121, 672.450623}, 5, 1, {6});
  glueBox = addBox({401.999146, 521.915466}, 5, 1, {6});
  needleBox = box({307.999207, 131.605835}, 0.5, 6);
  handBox = box({449.999115, 256.000153}, 1, 6);
  handAwayBox = box({680.398987, 332.619812}, 1, 6);
  stuffingBox = box({290.3992, 111.774879}, 1, 5);
  markerTip = addSprite("Dote_2.png", {1400, 60.000191}, 1.0, {6});
  hide(markerTip);
  tapeTarget = box({409.23941, 170.400192}, 1, 0);
  blowerHitBox = box({2227.1548, 319.200287}, 1, 0);
  craneHitBox = box({2227.1548, 319.200287}, 1, 0);
  basketTarget = box({227.1548, 319.200287}, 1, 0);
  powderTarget = box({213.199188, 461.521149}, 1, 0);
  craneTarget = box({395.999176, 608.450684}, 2, 0);
}

// The cloth that unrolls upward from its bottom edge as the roll rises.
void Teddy_View::buildClothSheet() {
  engine::Sprite* image = engine::Sprite::create("cloth_roll_01.png");
  clothSheet = image ? engine::ProgressBar::create(image) : nullptr;
  if (!clothSheet) return;  // the cloth work plays on without it
  clothSheet->setMidpoint({0.5f, 0.0f});
  clothSheet->setBarChangeRate({0.0f, 1.0f});
  clothSheet->setPercentage(0.0f);
  clothSheet->setPosition(at({395.999176, 513.802856}));
  clothSheet->setScale(designScale(1.0));
  addWithOrder(this, clothSheet, {5});
}

// The tools in the order their steps come, which is the order of their releases.
void Teddy_View::buildTools() {
  constexpr const char* kClick = "button_touch123.mp3";
  auto own = [](engine::Sprite* s, Pt home) { return Tool{.icon = s, .held = s, .home = home}; };
  const HeldTool rows[16] = {
      {{.takeAt = 0}, own(teddy, kTeddyWaits)},
      {{.takeAt = 2}, own(powderPanel, kPowderIn)},
      {{.takeAt = 4}, {.icon = crane, .held = crane, .hitBox = craneHitBox, .home = kCraneIn}},
      {{.takeAt = 14, .click = kClick, .loop = "washing-machine-3.mp3", .loopPaused = false},
       {.icon = blower, .held = blower, .hitBox = blowerHitBox, .hitOffset = kBlowerHitOffset, .home = kBlowerIn}},
      {{.takeAt = 17, .click = kClick}, own(tape, kTapeIn)},
      // The closed blade follows the finger hidden and stays where it is let go.
      {{.takeAt = 22, .click = kClick},
       {.icon = scissors[0], .held = scissors[0], .home = kScissorsIn, .frame2 = scissors[1]}},
      {{.takeAt = kCotton[0].pickUp, .click = kClick}, own(cottonBalls[kCotton[0].ball - 1], kCotton[0].home)},
      {{.takeAt = kCotton[1].pickUp, .click = kClick}, own(cottonBalls[kCotton[1].ball - 1], kCotton[1].home)},
      {{.takeAt = kCotton[2].pickUp, .click = kClick}, own(cottonBalls[kCotton[2].ball - 1], kCotton[2].home)},
      {{.takeAt = 100, .click = kClick}, own(damagedHand, kDamagedHandOn)},
      {{.takeAt = 102, .click = kClick}, own(newHand, kNewHandOnTray)},
      {{.takeAt = 105, .click = kClick}, own(damagedEyes[1], kSocketAt[1])},
      {{.takeAt = 107, .click = kClick}, own(damagedEyes[0], kSocketAt[0])},
      // The bottle and the new eyes are carried pictures of their panel's icon.
      {{.takeAt = 109, .click = kClick},
       {.icon = gluePanel, .held = glueFrames[0], .home = kGlueHome, .frame2 = glueFrames[1]}},
      {{.takeAt = 111, .click = kClick}, {.icon = panelEyes[0], .held = heldEyes[0], .home = kHeldEyeAt[0]}},
      {{.takeAt = 113, .click = kClick}, {.icon = panelEyes[1], .held = heldEyes[1], .home = kHeldEyeAt[1]}},
  };
  for (int i = 0; i < 16; ++i) tools[i] = rows[i];
}

// --- timed callbacks --------------------------------------------------------------------------

// The teddy sits inside the basket, between its back and its rim.
void Teddy_View::DirtyCarZorder_InBasket(float) {
  setZ(basketBack, 1);
  setZ(teddy, 2);
  for (engine::Sprite* spot : waterSpots) setZ(spot, 3);
  setZ(basketTop, 4);
}

void Teddy_View::Powder_Sound(float) { playEffect("maker_pouring_powder.mp3"); }
void Teddy_View::Splash_Sound(float) { playEffect("splash_on_water.mp3"); }
void Teddy_View::Machine_Sound(float) { playEffect("mechanical.mp3"); }

// A water splash beside the basket; the second dunk's splash stands further right.
void Teddy_View::splashAt(Pt where) {
  engine::ParticleSystem* ps = engine::ParticleSystem::create("BlueLongSplash.plist");
  if (!ps) return;
  splash = ps;
  ps->setPosition(at(where));
  ps->setScale(designScale(1.0));
  ps->setRotation(-15.0f);
  ps->setVisible(true);
  addWithOrder(this, ps, {500});
}
void Teddy_View::Splash_Particle_Method(float) { splashAt({203.718201, 234.000259}); }
void Teddy_View::Splash_Particle_Method_2(float) { splashAt({458.399139, 291.15506}); }

// The washing bar has no rub: the third dunk fills it and brings the completion's effects.
void Teddy_View::Progressbar_Complete_Crane(float) {
  if (washingBar()) washingBar()->setPercentage(100.0f);
  stageCompletionEffects({.burstAt = kCompletionBurstAt});
}

void Teddy_View::ScissorSound_ON(float) { scissorLoop = startLoop("Scissor.mp3", false); }
void Teddy_View::ScissorSound_OFF(float) { engine::audio().stopEffect(scissorLoop); }

// The two frames take turns every 0.2 s: the blades open and close.
void Teddy_View::Scissor_Action(float) {
  using engine::Hide;
  using engine::Show;
  runForever(scissors[0], engine::Sequence::create({delay(0.2f), Hide::create(), delay(0.2f), Show::create()}));
  runForever(scissors[1], engine::Sequence::create({delay(0.2f), Show::create(), delay(0.2f), Hide::create()}));
}

void Teddy_View::Scissor_Action_OFF(float) {
  for (engine::Sprite* s : scissors) {
    if (s) s->stopAllActions();
  }
}

void Teddy_View::Scissor_OFFOUT(float) {
  Scissor_Action_OFF(0.0f);
  run(scissors[0], {engine::Show::create(), moveTo(0.5f, {896.000183, 324.000305}), moveBy(1.0f, {500, 0})});
  run(scissors[1], {engine::Hide::create(), moveTo(0.5f, {896.000183, 324.000305}), moveBy(1.0f, {500, 0})});
}

// The next dot to join shows; from dot 3 on it pulses until it is reached.
void Teddy_View::circle_texture_1(float) {
  for (engine::Sprite* d : dots) {
    if (d) d->stopAllActions();
  }
  if (dotIndex == 0) {
    show(dots[1]);
    return;
  }
  if (dotIndex < 1 || dotIndex > 7) return;
  engine::Sprite* next = dots[dotIndex % 7];  // dot index + 1, or dot 1 after dot 7
  show(next);
  pulse(next, 1.1f, 0.9f);
}

// Runs for the rest of the scene; the sheet clamps at 100.
void Teddy_View::ClothRoll_Method(float) {
  if (clothSheet) clothSheet->setPercentage(clothSheet->getPercentage() + 1.0f);
}

// The teddy's parts from the bottom up: body, the hand named, leg, face.
void Teddy_View::layParts(engine::Node* hand) {
  setZ(teddyBody, 1);
  setZ(hand, 2);
  setZ(rightLeg, 3);
  setZ(teddyFace, 4);
}
void Teddy_View::DamageHand_Decrease(float) { layParts(damagedHand); }
// The new hand lies under the leg and the face.
void Teddy_View::NewHand_Zorder(float) { layParts(newHand); }

// --- shared shapes ----------------------------------------------------------------------------

Teddy_View::HeldTool* Teddy_View::heldTool(int takeAt) {
  for (HeldTool& t : tools) {
    if (t.steps.takeAt == takeAt) return &t;
  }
  return nullptr;
}

bool Teddy_View::take(int takeAt, Vec2 p) {
  HeldTool* t = heldTool(takeAt);
  return t && takeTool(t->tool, t->steps, p);
}

bool Teddy_View::carried(int takeAt, Vec2 p, const engine::Node* target) {
  HeldTool* t = heldTool(takeAt);
  if (!t || stepCounter != takeAt + 1) return false;
  dragTool(t->tool, p);
  return meets(hitBoxOf(t->tool), target);
}

bool Teddy_View::letGo(int takeAt) {
  HeldTool* t = heldTool(takeAt);
  return t && returnTakenTool(t->tool, t->steps);
}

bool Teddy_View::tapped(Vec2 p, int step, const engine::Node* target, int next) {
  if (stepCounter != step || !contains(target, p)) return false;
  stepCounter = next;
  playEffect("button_touch123.mp3");
  stopHint();
  return true;
}

void Teddy_View::hintAfter(float seconds) {
  stopHint();
  scheduleOnce(&RepairScene::GenRightPointer_Method, seconds);
}

// --- touch handlers ---------------------------------------------------------------------------

void Teddy_View::stepsBegan(Vec2 p) {
  // Steps 0 to 14.
  if (take(0, p)) setZ(teddy, 3);
  take(2, p);
  take(4, p);
  dunk(p);
  if (take(14, p)) {
    stopReturn(dryerAir);
    show(dryerAir);
    playEffect("machine_button.mp3");
  }
  // Steps 16 to 31.
  tableTap(p);
  take(17, p);
  clothRollTap(p);
  if (tapped(p, 20, marker, 21)) show(dots[0]);
  take(22, p);
  cut(p);
  // Steps 33 to 42.
  stuffingTableTap(p);
  for (const CottonRow& row : kCotton) take(row.pickUp, p);
  machineTap(p);
  tapped(p, 42, stuffing[3], 43);
  // Steps 100 to 113.
  handAndEyeTaps(p);
}

void Teddy_View::stepsMoved(Vec2 p) {
  basketDrop(p);
  powderDrop(p);
  craneDrag(p);
  dryingRub(p);
  waterSpotsDone();
  dryingCompletion();
  tapeDrop(p);
  dotGame(p);
  scissorsDrop(p);
  cottonDrop(p);
  sewing(p);
  handAndEyeDrags(p);
}

void Teddy_View::stepsEnded(Vec2) { releases(); }

// A touch that ends while a tool is carried sends it home; the crane's hit box stays where the
// finger was, the closed blade and the bottle's second frame where the finger left them.
void Teddy_View::releases() {
  letGo(0);
  letGo(2);
  letGo(4);
  if (letGo(14)) runReturn(dryerAir, {engine::Hide::create(), moveTo(0.5f, kDryerAirHome)});
  letGo(17);
  letGo(22);
  for (const CottonRow& row : kCotton) letGo(row.pickUp);
  if (letGo(100)) scheduleOnce(&Teddy_View::DamageHand_Decrease, 0.5f);
  letGo(102);
  // The socket rings follow the part on its way home; a pick-up on the way stops that too.
  for (const int eye : {1, 0}) {
    if (letGo(eye == 1 ? 105 : 107)) showMarkerAfter(socketRings[eye], 0.5f);
  }
  if (letGo(109)) {
    for (engine::Sprite* r : socketRings) runReturn(r, {delay(0.5f), engine::Hide::create()});
  }
  for (const int eye : {0, 1}) {
    if (letGo(111 + 2 * eye)) runReturn(socketRings[eye], {delay(0.5f), engine::Hide::create()});
  }
}

// --- steps 0 to 16: wash and dry --------------------------------------------------------------

void Teddy_View::basketDrop(Vec2 p) {
  if (!carried(0, p, basketTarget)) return;
  stepCounter = 2;
  run(teddy, {jump(1.0f, {225.774551, 510.000305}, 60.0f), delay(1.0f), moveBy(1.0f, {150, 0})});
  for (engine::Sprite* part : {basketBack, basketTop}) run(part, {delay(2.0f), moveBy(1.0f, {150, 0})});
  for (engine::Sprite* spot : waterSpots) run(spot, {delay(3.0f), engine::FadeIn::create(0.5f)});
  scheduleOnce(&Teddy_View::DirtyCarZorder_InBasket, 1.0f);
  scheduleOnce(&Teddy_View::Splash_Sound, 1.0f);
  scheduleOnce(&Teddy_View::Splash_Particle_Method, 1.0f);
  playEffect("open_the_popup.mp3");
  if (basketTarget) basketTarget->setPosition(at(kParked));
  run(powderPanel, {delay(3.0f), moveBy(1.0f, {-700, 0})});
  scheduleOnce(&RepairScene::Etc_Method, 1.0f);
  hintAfter(4.0f);
}

void Teddy_View::powderDrop(Vec2 p) {
  if (!carried(2, p, powderTarget)) return;
  stepCounter = 4;
  if (powderTarget) powderTarget->setPosition(at(kParked));
  run(powderPanel, {moveTo(0.5f, {818.479065, 489.600403}), engine::Hide::create(), delay(1.0f),
                    engine::Show::create(), moveTo(1.0f, kPowderIn), moveBy(1.0f, {500, 0})});
  for (int k = 0; k < 5; ++k) {
    run(powderPours[k], {delay(0.5f + 0.2f * static_cast<float>(k)), engine::Show::create(), delay(0.2f),
                         engine::Hide::create()});
  }
  run(bubbles, {delay(1.5f), engine::Show::create()});
  scheduleOnce(&Teddy_View::Powder_Sound, 0.5f);
  scheduleOnce(&Teddy_View::Machine_Sound, 3.5f);
  run(crane, {delay(3.5f), moveBy(1.0f, {0, -500})});
  scheduleOnce(&RepairScene::Etc_Method, 1.5f);
  hintAfter(4.5f);
}

void Teddy_View::craneDrag(Vec2 p) {
  if (stepCounter != 5) return;
  const bool hooked = carried(4, p, craneTarget);
  // The crane stops at the rim; its hit box follows the finger on down.
  if (crane && crane->getPositionY() <= designY(kCraneLowest)) crane->setPositionY(designY(443));
  if (!hooked) return;
  stepCounter = 6;
  run(crane, {moveTo(1.0f, {423.599152, 585.014099}), engine::Hide::create()});
  run(loadedCrane, {delay(1.0f), engine::Show::create()});
  playEffect("open_the_popup.mp3");
  if (craneHitBox) craneHitBox->setPosition(at(kParked));
  slideBarsIn(1.0f);
  scheduleOnce(GenVar_7, 1.1f);
  scheduleOnce(&RepairScene::Etc_Method, 1.0f);
  hintAfter(1.0f);
}

// Three taps on the teddy: the crane lifts and drops it, the washing bar fills to 30, 60, 100.
void Teddy_View::dunk(Vec2 p) {
  for (const DunkRow& row : kDunks) {
    if (stepCounter != row.step || !contains(teddy, p)) continue;
    stepCounter = row.next;
    const bool last = row.setter == nullptr;
    auto motion = [&](engine::Node* n, engine::Action* end) {
      run(n, {moveBy(1.0f, {0, 200}), moveBy(0.5f, {0, -200}), last ? delay(0.5f) : nullptr,
              last ? moveBy(1.0f, {0, 200}) : nullptr, last ? delay(1.0f) : nullptr,
              last ? moveBy(1.0f, {0, -200}) : nullptr, end});
    };
    motion(loadedCrane, last ? engine::Hide::create() : nullptr);
    motion(teddy, nullptr);
    for (engine::Sprite* spot : waterSpots) motion(spot, nullptr);
    scheduleOnce(&RepairScene::rendomsound, 2.0f);
    if (row.washingBar >= 0.0f && washingBar()) washingBar()->setPercentage(row.washingBar);
    scheduleOnce(&Teddy_View::Splash_Sound, 1.5f);
    scheduleOnce(&Teddy_View::Splash_Particle_Method_2, 1.5f);
    if (last) {
      thirdDunkExtras();
    } else {
      scheduleOnce(row.setter, 1.6f);
    }
    playEffect("button_touch.mp3");
    hintAfter(row.hintDelay);
    return;
  }
}

// After the third dunk the washing set leaves and the drying set comes: bar full at 1.5 s,
// washing bar, frame and stars out from 2.5 s, basket out from 3.0 s, the empty crane back up
// from 5.0 s, frame and unlit star in again from 6.5 s, the blower in from 6.0 s.
void Teddy_View::thirdDunkExtras() {
  run(crane, {delay(5.0f), engine::Show::create(), moveTo(0.5f, kCraneIn), moveBy(1.0f, {0, 500})});
  run(bubbles, {delay(1.5f), engine::Hide::create()});
  scheduleOnce(&Teddy_View::Machine_Sound, 5.5f);
  for (engine::Sprite* part : {basketBack, basketTop}) {
    if (part) part->stopAllActions();
    run(part, {delay(3.0f), moveBy(1.0f, {-1000, 0})});
  }
  run(washingBar(), {delay(2.5f), moveBy(1.0f, {-500, 0})});
  for (engine::Sprite* s : {progressFrame, progressStars[0]}) {
    run(s, {delay(2.5f), moveBy(1.0f, {-500, 0}), delay(3.0f), moveBy(1.0f, {500, 0})});
  }
  run(progressStars[1], {delay(1.5f), engine::Show::create(), delay(1.0f), moveBy(1.0f, {-500, 0}),
                         engine::Hide::create(), delay(3.0f), moveBy(1.0f, {500, 0})});
  scheduleOnce(&Teddy_View::Progressbar_Complete_Crane, 1.5f);
  run(blower, {delay(6.0f), moveBy(1.0f, {-500, 0})});
  scheduleOnce(&RepairScene::ToolCome_Sound, 5.0f);
  showMarkersAfter(spotArrows, 7.0f);
  scheduleCoinAward(5.0f);
  scheduleOnce(&RepairScene::Etc_Method, 1.0f);
}

void Teddy_View::dryingRub(Vec2 p) {
  if (stepCounter != 15) return;
  carried(14, p, nullptr);
  if (dryerAir) dryerAir->setPosition(p + by(kDryerAirOffset));
  if (HeldTool* t = heldTool(14)) rubDirts(t->tool, waterSpots, dryingBar(), kDrying);
}

// Runs on every move: a spot dried down to 10 or less bursts once. The completion sets every
// spot to 0, so the move after it bursts all three again (one praise voice: the requests of
// one move fall on the one pending timer).
void Teddy_View::waterSpotsDone() {
  for (int k = 0; k < 3; ++k) spotDone(waterSpots[k], kSpotBurstAt[k], 0.5, spotArrows[k]);
}

void Teddy_View::dryingCompletion() {
  if (!barCompleted(dryingBar())) return;
  stepCounter = 16;
  clearSpots(waterSpots, /*onlyNotDone=*/false);  // all three burst again on the next move
  if (blowerHitBox) blowerHitBox->setPosition(at(kParked));
  run(blower, {moveTo(0.5f, kBlowerIn), delay(0.5f), moveBy(1.0f, {500, 0})});
  run(dryerAir, {engine::Hide::create(), moveTo(0.5f, {771.605713, 418.800354})});
  if (HeldTool* t = heldTool(14)) engine::audio().stopEffect(t->tool.loopId);
  stageCompleted(dryingBar(), {.burstAt = kCompletionBurstAt});
  slideContinueArrowIn(2.0f);
  scheduleCoinAward(1.0f);
  scheduleOnce(&RepairScene::Etc_Method, 1.0f);
  hintAfter(3.0f);
}

// --- steps 16 to 33: patch cutting ------------------------------------------------------------

// The continue arrow after the drying: the cutting table slides in with the tape.
void Teddy_View::tableTap(Vec2 p) {
  if (!continueArrowTapped(p, 16)) return;
  stepCounter = 17;
  slideContinueArrowOut(0.01f);
  for (engine::Sprite* s : {secondBackground, secondTeddy}) run(s, {moveTo(1.0f, {384, 512})});
  if (tape) tape->stopAllActions();
  run(tape, {delay(1.0f), moveBy(1.0f, {-500, 0})});
  scheduleOnce(&RepairScene::ToolCome_Sound, 1.0f);
  playEffect("button_touch_Wood.mp3");
  playEffect("tool_aayu.mp3");
  hintAfter(2.0f);
}

// The tape measures the teddy across and along, the note shows the sum, the cloth roll rises.
void Teddy_View::tapeDrop(Vec2 p) {
  if (!carried(17, p, tapeTarget)) return;
  stepCounter = 19;
  using engine::RotateTo;
  run(tape, {jump(0.5f, {293.999237, 210.028351}, 100.0f), delay(2.0f), RotateTo::create(1.0f, -90.0f),
             jump(0.5f, {434.39917, 146.028397}, 100.0f), delay(2.0f),
             engine::Spawn::create({RotateTo::create(1.0f, 0.0f), moveTo(1.0f, kTapeIn)}), moveBy(1.0f, {500, 0})});
  scheduleOnce(&RepairScene::ToolBack_Sound, 6.0f);
  run(measurementNote, {delay(4.0f), engine::EaseBackOut::create(engine::ScaleTo::create(0.5f, 1.0f)), delay(3.0f),
                        engine::EaseBackIn::create(engine::ScaleTo::create(0.5f, 0.0f))});
  run(secondTeddy, {delay(7.0f), engine::EaseBackIn::create(moveTo(1.0f, {1500, 512}))});
  playEffect("open_the_popup.mp3");
  scheduleOnce(&RepairScene::PopupOpen_Sound, 3.5f);
  if (tapeTarget) tapeTarget->setPosition(at(kParked));
  run(clothRoll, {delay(8.0f), moveBy(1.0f, {0, 500})});
  scheduleOnce(&RepairScene::ToolCome_Sound, 8.0f);
  scheduleOnce(&RepairScene::Etc_Method, 4.5f);
  hintAfter(9.0f);
}

void Teddy_View::clothRollTap(Vec2 p) {
  if (stepCounter != 19 || !contains(clothRoll, p)) return;
  stepCounter = 20;
  schedule(&Teddy_View::ClothRoll_Method, 0.0135f);  // never cancelled
  run(clothRoll, {moveTo(1.7f, {401.999146, 1300})});
  run(marker, {delay(1.4f), moveBy(1.0f, {-500, 0})});
  playEffect("clothesline.mp3");
  playEffect("button_touch123.mp3");
  scheduleOnce(&RepairScene::Etc_Method, 1.5f);
  hintAfter(2.4f);
}

// Runs on every move. The marker moves only at step 21; once dot 1 has been touched the next
// dot in order, and only that one, is reached by the marker's tip. Lifting the finger loses
// nothing.
void Teddy_View::dotGame(Vec2 p) {
  if (stepCounter == 21) {
    if (marker) marker->setPosition(p);
    if (markerTip) markerTip->setPosition(p + by(kMarkerTipOffset));
  }
  if (dotGameFlag == 0 && meets(markerTip, dots[0])) {
    playEffect("Button_Drop_Sound.mp3");
    dotGameFlag = 1;
    circle_texture_1(0.0f);
    dotIndex = 1;
  }
  if (dotGameFlag == 1 && dotIndex >= 1 && dotIndex <= 7 && markerTip) {
    const int k = dotIndex;
    engine::Sprite* from = dots[k - 1];
    engine::Sprite* next = dots[k % 7];
    if (liveLine && from) {
      liveLine->clear();
      drawLine(liveLine, from->getPosition(), markerTip->getPosition());
    }
    if (meets(markerTip, next)) {
      playEffect("Button_Drop_Sound.mp3");
      dotIndex = k + 1;
      if (from && next) drawLine(joinedLines, from->getPosition(), next->getPosition());
      circle_texture_1(0.0f);
      if (k == 7 && liveLine) liveLine->clear();
      if (kDotPraise[dotIndex] >= 0.0f) scheduleOnce(&RepairScene::rendomsound, kDotPraise[dotIndex]);
    }
  }
  if (dotIndex == 8) outlineDone();
}

// The loop is closed: the printed outline takes the drawn lines' place, the scissors come.
void Teddy_View::outlineDone() {
  dotIndex = 36;
  stepCounter = 22;
  run(cutOutline, {engine::FadeIn::create(1.0f)});
  for (engine::Sprite* d : dots) run(d, {engine::FadeOut::create(1.0f), moveTo(0.01f, kParked)});
  run(marker, {moveTo(1.0f, {936.563538, 368.40033}), moveBy(1.0f, {500, 0})});
  run(scissors[0], {delay(2.0f), moveBy(1.0f, {-500, 0})});
  if (joinedLines) joinedLines->clear();
  scheduleOnce(&RepairScene::Etc_Method, 1.0f);
  hintAfter(3.0f);
}

void Teddy_View::scissorsDrop(Vec2 p) {
  if (!carried(22, p, scissorsTarget)) return;
  stepCounter = 24;
  if (scissorsTarget) scissorsTarget->setPosition(at(kParked));
  for (engine::Sprite* s : scissors) {
    run(s, {engine::Spawn::create({jump(1.0f, {349.140808, 811.600464}, 60.0f),
                                   engine::RotateTo::create(1.0f, 110.0f)})});
  }
  playEffect("open_the_popup.mp3");
  scheduleOnce(GenVar_25, 1.1f);
  scheduleOnce(&RepairScene::Etc_Method, 1.0f);
  hintAfter(1.0f);
}

// Four taps on the scissors, each one cut along the outline with the blades snapping.
void Teddy_View::cut(Vec2 p) {
  for (const CutRow& row : kCuts) {
    if (stepCounter != row.step || !contains(scissors[0], p)) continue;
    stepCounter = row.step + 1;
    scheduleOnce(&Teddy_View::Scissor_Action, 0.01f);
    scheduleOnce(&Teddy_View::ScissorSound_ON, 0.01f);
    for (engine::Sprite* s : scissors) {
      engine::Action* legs[4] = {};
      for (int i = 0; i < 4; ++i) {
        const CutLeg& leg = row.legs[i];
        if (leg.seconds <= 0.0f) break;
        engine::Action* travel = moveTo(leg.seconds, leg.to);
        legs[i] = leg.turns ? engine::Spawn::create({engine::RotateTo::create(leg.seconds, leg.turnTo), travel})
                            : travel;
      }
      run(s, {legs[0], legs[1], legs[2], legs[3]});
    }
    const bool last = row.praiseAfter < 0.0f;
    if (last) {
      scheduleOnce(&Teddy_View::Scissor_OFFOUT, row.stopAfter);
    } else {
      scheduleOnce(&Teddy_View::Scissor_Action_OFF, row.stopAfter);
    }
    scheduleOnce(&Teddy_View::ScissorSound_OFF, row.stopAfter);
    if (!last) scheduleOnce(&RepairScene::rendomsound, row.praiseAfter);
    scheduleOnce(row.setter, row.setterDelay);
    playEffect("button_touch123.mp3");
    hintAfter(row.hintDelay);
    if (last) {
      // The patch is out: the outline and the sheet fade, the cut patch stays.
      run(cutOutline, {delay(2.5f), engine::FadeOut::create(1.0f)});
      run(clothPatch, {delay(2.5f), engine::FadeIn::create(1.0f)});
      run(clothSheet, {delay(2.5f), engine::FadeOut::create(1.0f)});
      slideContinueArrowIn(3.5f);
      scheduleOnce(&RepairScene::Etc_Method, 3.5f);
      scheduleCoinAward(3.5f);
    }
    return;
  }
}

// --- steps 33 to 44: stuffing and sewing ------------------------------------------------------

// The continue arrow after the cutting: the cloth leaves, the empty teddy and the cotton come.
void Teddy_View::stuffingTableTap(Vec2 p) {
  if (!continueArrowTapped(p, 33)) return;
  stepCounter = 34;
  slideContinueArrowOut(0.01f);
  if (teddy) teddy->setPosition(at({5000, 5000}));
  for (engine::Sprite* s : {secondBackground, clothPatch}) run(s, {moveTo(1.0f, {1600, 512})});
  for (engine::Sprite* ball : cottonBalls) run(ball, {delay(1.0f), moveBy(1.0f, {500, 0})});
  show(stuffing[0]);
  playEffect("button_touch_Wood.mp3");
  playEffect("tool_aayu.mp3");
  hintAfter(2.0f);
}

void Teddy_View::cottonDrop(Vec2 p) {
  for (int i = 0; i < 3; ++i) {
    const CottonRow& row = kCotton[i];
    if (!carried(row.pickUp, p, stuffingBox)) continue;
    stepCounter = row.pickUp + 2;
    hide(cottonBalls[row.ball - 1]);
    hide(stuffing[i]);
    show(stuffing[i + 1]);
    playEffect("open_the_popup.mp3");
    if (i == 2) {
      for (engine::Sprite* part : machineParts) run(part, {delay(1.0f), moveBy(1.0f, {-1000, 0})});
    }
    scheduleOnce(&RepairScene::Etc_Method, 0.1f);
    hintAfter(row.hintDelay);
    return;
  }
}

// The machine lowers its foot and needle; the first stitch's ring shows.
void Teddy_View::machineTap(Vec2 p) {
  if (stepCounter != 40 || !contains(machineParts[3], p)) return;
  stepCounter = 41;
  stitchIndex = kFirstStitchIndex;
  for (engine::Sprite* part : {machineParts[3], machineParts[0]}) run(part, {moveBy(1.0f, {0, -50})});
  showMarkerAfter(stitchRings[0], 1.0f);
  playEffect("button_touch123.mp3");
  scheduleOnce(GenVar_42, 1.1f);
  scheduleOnce(&RepairScene::Etc_Method, 1.0f);
  hintAfter(1.0f);
}

// Every move at step 43 carries the stuffed teddy with its stitches and rings, wherever the
// touch began; each stitch that is due and lies over the needle is sewn, several in one move
// where their boxes overlap the needle together.
void Teddy_View::sewing(Vec2 p) {
  if (stepCounter != 43) return;
  if (stuffing[3]) stuffing[3]->setPosition(p);
  for (int k = 0; k < 12; ++k) {
    const Vec2 on = p + by(kStitches[k].offset);
    if (stitches[k]) stitches[k]->setPosition(on);
    if (stitchRings[k]) stitchRings[k]->setPosition(on);
  }
  for (int k = 1; k <= 12; ++k) {
    if (stitchIndex != kFirstStitchIndex - 1 + k || !meets(stitches[k - 1], needleBox)) continue;
    if (k == 12) {
      sewingDone();
      continue;
    }
    ++stitchIndex;
    show(stitches[k - 1]);
    markerDone(stitchRings[k - 1]);
    show(stitchRings[k]);
    playEffect("put_on_tray_metal.mp3");
    run(machineParts[1], {moveTo(0.1f, kNeedleDown), moveTo(0.1f, kNeedleUp)});
    if (kStitches[k - 1].praise) scheduleOnce(&RepairScene::rendomsound, 0.1f);
  }
}

// The twelfth stitch: the machine and the sewn teddy leave, the teddy's parts come for the hand
// and the eyes.
void Teddy_View::sewingDone() {
  stepCounter = 44;
  stitchIndex = kFirstStitchIndex + 12;
  for (engine::Sprite* part : machineParts) run(part, {delay(1.0f), moveBy(1.0f, {1000, 0})});
  scheduleOnce(&RepairScene::ToolBack_Sound, 1.0f);
  for (engine::Sprite* s : stitches) run(s, {delay(3.0f), moveBy(1.0f, {1000, 0})});
  run(stuffing[3], {delay(3.0f), moveBy(1.0f, {1000, 0})});
  for (engine::Sprite* s : {teddyBody, rightLeg, teddyFace, damagedHand, damagedEyes[0], damagedEyes[1]}) {
    run(s, {delay(4.0f), moveBy(1.0f, {-800, 0})});
  }
  if (partsTray) partsTray->stopAllActions();
  run(partsTray, {delay(4.0f), moveBy(1.0f, {0, 15}), moveBy(1.0f, {-500, 0})});
  show(stitches[11]);
  markerDone(stitchRings[11]);
  playEffect("put_on_tray_metal.mp3");
  run(machineParts[1], {moveTo(0.1f, kNeedleDown), moveTo(0.1f, kNeedleUp)});
  scheduleCoinAward(2.0f);
  scheduleOnce(&RepairScene::Etc_Method, 2.0f);
  hintAfter(6.0f);
  scheduleOnce(GenVar_100, 6.1f);
}

// --- steps 100 to 115: hand, eyes and finish --------------------------------------------------

void Teddy_View::handAndEyeTaps(Vec2 p) {
  if (take(100, p)) {
    unschedule(&Teddy_View::DamageHand_Decrease);  // its let-go's layering
    setZ(damagedHand, 22);
  }
  take(102, p);
  // The damaged eyes are taken in a fixed order: the right one (2) first.
  for (const int eye : {1, 0}) {
    if (!take(eye == 1 ? 105 : 107, p)) continue;
    setZ(damagedEyes[eye], 10);
    markerDone(socketRings[eye]);
  }
  if (take(109, p)) {
    for (engine::Sprite* r : socketRings) {
      stopReturn(r);
      show(r);
    }
  }
  // A new eye: the tap hides the panel's eye and shows the one that is carried in its place.
  for (const int eye : {0, 1}) {
    if (!take(111 + 2 * eye, p)) continue;
    setZ(heldEyes[eye], 10);
    stopReturn(socketRings[eye]);
    show(socketRings[eye]);
  }
}

void Teddy_View::handAndEyeDrags(Vec2 p) {
  if (carried(100, p, handAwayBox)) handAway();
  if (carried(102, p, handBox)) handOn();
  if (carried(105, p, partsTray)) eyeTwoOut();
  if (carried(107, p, partsTray)) eyeOneOut();
  // The bottle's two frames move together; only the first is tested.
  if (carried(109, p, glueBox)) glueOn();
  if (carried(111, p, glueSpots[0])) eyeIn();
  if (carried(113, p, glueSpots[1])) finish();
}

// The damaged hand rides off on the tray, which comes back with the new hand.
void Teddy_View::handAway() {
  stepCounter = 102;
  if (handAwayBox) handAwayBox->setPosition(at(kParked));
  playEffect("open_the_popup.mp3");
  setZ(damagedHand, 21);
  run(damagedHand, {jump(1.0f, {679.199036, 422.915527}, 70.0f), moveBy(1.0f, {500, 0})});
  run(partsTray, {delay(1.0f), moveBy(1.0f, {500, 0}), moveBy(1.0f, {-500, 0})});
  run(newHand, {delay(2.0f), moveBy(1.0f, {-500, 0})});
  scheduleOnce(&RepairScene::Etc_Method, 0.1f);
  hintAfter(3.0f);
}

void Teddy_View::handOn() {
  stepCounter = 104;
  playEffect("open_the_popup.mp3");
  run(newHand, {jump(1.0f, {479.999115, 250.59169}, 70.0f)});
  showMarkerAfter(socketRings[1], 1.0f);
  scheduleOnce(&Teddy_View::NewHand_Zorder, 1.0f);
  scheduleCoinAward(1.0f);
  scheduleOnce(&RepairScene::Etc_Method, 1.0f);
  scheduleOnce(GenVar_105, 1.1f);
  hintAfter(1.0f);
}

// Eye 2 goes onto the tray first.
void Teddy_View::eyeTwoOut() {
  stepCounter = 107;
  playEffect("open_the_popup.mp3");
  setZ(damagedEyes[1], 22);
  run(damagedEyes[1], {jump(1.0f, {688.366394, 375.000305}, 70.0f)});
  markerDone(socketRings[1]);
  showMarkerAfter(socketRings[0], 1.0f);
  scheduleOnce(&RepairScene::Etc_Method, 1.0f);
  hintAfter(1.0f);
}

// Eye 1 follows, and the tray carries both away for good; the glue comes.
void Teddy_View::eyeOneOut() {
  stepCounter = 109;
  playEffect("open_the_popup.mp3");
  setZ(damagedEyes[0], 22);
  run(damagedEyes[0], {jump(1.0f, {639.690247, 375.000305}, 70.0f), moveBy(1.0f, {500, 0})});
  for (engine::Sprite* s : {damagedEyes[1], partsTray}) run(s, {delay(1.0f), moveBy(1.0f, {500, 0})});
  run(gluePanel, {delay(2.0f), moveBy(1.0f, {-500, 0})});
  markerDone(socketRings[0]);
  scheduleOnce(&RepairScene::Etc_Method, 1.0f);
  hintAfter(3.0f);
}

// The bottle squeezes over the right socket, then the left, and flies back; the glue spots
// grow and the new eyes come on their panel.
void Teddy_View::glueOn() {
  stepCounter = 111;
  playEffect("open_the_popup.mp3");
  using engine::Hide;
  using engine::Show;
  const Pt right{625.199036, 658.929504};
  const Pt left{459.599121, 658.929504};
  run(glueFrames[0], {jump(0.5f, right, 70.0f), Hide::create(), delay(0.5f), Show::create(), delay(0.5f),
                      jump(0.5f, left, 70.0f), Hide::create(), delay(0.5f), Show::create(), delay(0.5f),
                      moveTo(1.0f, kGlueHome), Hide::create()});
  run(glueFrames[1], {jump(0.5f, right, 70.0f), Show::create(), delay(0.5f), Hide::create(), delay(0.5f),
                      jump(0.5f, left, 70.0f), Show::create(), delay(0.5f), Hide::create(), delay(0.5f),
                      moveTo(1.0f, kGlueHome), Hide::create()});
  run(gluePanel, {delay(4.0f), Show::create(), moveBy(1.0f, {500, 0})});
  for (engine::Sprite* s : {eyePanel, panelEyes[0], panelEyes[1]}) run(s, {delay(5.0f), moveBy(1.0f, {-500, 0})});
  run(glueSpots[1], {delay(0.5f), engine::ScaleTo::create(1.0f, 1.0f)});
  run(glueSpots[0], {delay(2.5f), engine::ScaleTo::create(1.0f, 1.0f)});
  repeatSound(&RepairScene::Cream_Sound, {.delay = 0.5f, .interval = 1.5f, .repeat = 1});  // 0.5 s, 2.0 s
  for (engine::Sprite* r : socketRings) markerDone(r);
  scheduleOnce(&RepairScene::Etc_Method, 3.0f);
  hintAfter(6.0f);
}

void Teddy_View::eyeIn() {
  stepCounter = 113;
  playEffect("open_the_popup.mp3");
  run(heldEyes[0], {jump(1.0f, kSocketAt[0], 70.0f)});
  markerDone(socketRings[0]);
  scheduleOnce(&RepairScene::Etc_Method, 1.0f);
  hintAfter(1.0f);
}

// The second new eye ends the repair, in this order: the eye settles, the step burst comes
// 1.0 s on, the level-end burst, the last award and the level button's flight 2.0 s on; the
// Finish event and the repair mark at once, between two "open_the_popup.mp3".
void Teddy_View::finish() {
  stepCounter = kFinalStep;
  playEffect("open_the_popup.mp3");
  run(heldEyes[1], {jump(1.0f, kSocketAt[1], 70.0f)});
  run(eyePanel, {delay(1.0f), moveBy(1.0f, {500, 0})});
  markerDone(socketRings[1]);
  scheduleOnce(&RepairScene::Etc_Method, 1.0f);
  stopHint();
  scheduleOnce(&RepairScene::View_End_Method, 2.0f);
  scheduleCoinAward(2.0f);
  logFinishEvent();
  playEffect("open_the_popup.mp3");
  levelButtonToCentre(2.0f);
  markRepaired();
}
