#include "repair/Teddy_View.h"

#include <array>

#include "repair/frame/SceneNames.h"

namespace {

constexpr float kNo = kNone;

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

// The second new eye ends the repair: nothing accepts a gesture any more.
constexpr repair::FinishValues kFinish{.finalStep = 115, .levelEndDelay = 2.0f, .coinDelay = 2.0f, .jumpDelay = 2.0f};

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
constexpr RubValues kDrying{.kind = DirtKind::Fade, .step = -2.94, .increment = kFullIn245Rubs, .resumeLoop = false};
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
constexpr CutLeg straight(Pt to, float seconds) { return {to, seconds}; }
constexpr CutLeg turning(float degrees, Pt to, float seconds) { return {to, seconds, true, degrees}; }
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
    {25, {straight({435.676147, 656.800354}, 1.0f), turning(135, {467.225403, 706.000427}, 0.1f),
          straight({500.577515, 469.600311}, 0.9f)},
     2.03f, 2.03f, Teddy_View::GenVar_27, 2.1f, 2.0f},
    {27, {turning(205, {607.845154, 426.400299}, 0.1f), straight({387.901428, 290.800201}, 0.9f)},
     1.03f, 1.03f, Teddy_View::GenVar_29, 1.1f, 1.0f},
    {29, {turning(285, {349.140808, 228.400154}, 0.1f), straight({280.633728, 319.60022}, 0.9f),
          turning(15, {221.140778, 330.400208}, 0.1f), straight({348.239441, 455.200287}, 0.9f)},
     2.03f, 2.03f, Teddy_View::GenVar_31, 2.1f, 2.0f},
    {31, {turning(-50, {413.140869, 451.600281}, 0.1f), straight({355.450714, 664.000427}, 0.9f)},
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
// Every move of the sewing places the stitches and rings; until then they wait in threes
// (stitch 1 and its ring have places of their own).
constexpr Pt kWaits[3] = {{2146.028046, 104.400162}, {297.351967, 147.600204}, {2160.450546, 194.400192}};
constexpr std::array<Pt, 12> waitingInThrees(Pt first, Pt firstOfThree) {
  std::array<Pt, 12> places{};
  for (int k = 1; k <= 12; ++k) places[k - 1] = k % 3 == 1 ? firstOfThree : kWaits[k % 3];
  places[0] = first;
  return places;
}
constexpr std::array<Pt, 12> kStitchesWait = waitingInThrees({47.351967, 147.600204}, kWaits[1]);
constexpr std::array<Pt, 12> kRingsWait = waitingInThrees({281.830994, 57.60017}, {3297.351967, 147.600204});

// --- steps 100 to 115: hand, eyes and finish --------------------------------------------------
constexpr Pt kSocketAt[2] = {{319.199219, 517.408447}, {483.599121, 517.408447}};
constexpr Pt kDamagedHandOn{469.199127, 248.704346};
constexpr Pt kNewHandOnTray{679.199036, 472.915527};
constexpr Pt kGlueHome{688, 238.800232};
constexpr Pt kHeldEyeAt[2] = {{610.845276, 345.600311}, {679.352234, 345.600311}};


// --- layout ---------------------------------------------------------------------------------
using T = Teddy_View;
constexpr Start kLargeRing{.scale = 1.1, .hidden = true, .motion = Motion::Turn};
constexpr Pt kDamagedEyesAt[2] = {{1119.199219, 517.408447}, {1283.599121, 517.408447}};
constexpr Pt kPanelEyesAt[2] = {{1110.845276, 345.600311}, {1179.352234, 345.600311}};

// The wash and the blower, the stuffing and the sewing machine, the cutting table up to its
// line nodes.
constexpr repair::LayoutRow kLayout[] = {
    {one<&T::partsTray>, "panel_hand.png", 0, {1192.398987, 318.000305}, 20},
    {one<&T::basketBack>, "backet_back_part.png", 0, kBasketParked, 0},
    {all<&T::waterSpots>, "teddy_water_0%d.png", 1, {}, 3, {.opacity = 11}, kSpotAt},
    // An arrow sways 20 units right and back, for ever.
    {all<&T::spotArrows>, "Hand_Indicator.png", 0, {}, 11,
     {.scale = 0.5, .hidden = true, .rotation = 90, .motion = Motion::Bob, .to = {20, 0}}, kSpotArrowAt},
    {nullptr, "Bubble_Basket.plist", 0, {387.661957, 314.400299}, 3, kHidden, {}, particles<&T::bubbles>},
    {one<&T::basketTop>, "backet_top_part.png", 0, kBasketParked, 3},
    {one<&T::teddy>, "top_view_teddy.png", 0, kTeddyWaits, 3},
    {one<&T::powderPanel>, "panel_powder.png", 0, {1363.549438, 235.200287}, 5},
    {all<&T::powderPours>, "powder_0%d.png", 1, {629.999023, 518.309875}, 5, kHidden},
    {one<&T::crane>, "crane_0%d.png", 1, {725.998962, 1075.098572}, 5, {.anchor = {0.59f, 0.1f}}},
    {one<&T::loadedCrane>, "crane_0%d.png", 2, {423.599152, 585.014099}, 5, {.hidden = true, .anchor = {0.59f, 0.1f}}},
    {nullptr, "Dryer.plist", 0, kDryerAirHome, 5, kHidden, {}, particles<&T::dryerAir>},
    {one<&T::blower>, "blower.png", 0, {1130, 355.200317}, 5},
    {all<&T::stuffing>, "cotton_fill_00%d.png", 1, {518.901489, 208.800232}, 5,
     {.hidden = true, .anchor = {0.5f, 0.8f}}},
    {all<&T::cottonBalls>, "cotton_01.png", 0, {}, 5, {}, kCottonAt},
    {all<&T::stitches>, "use_yellow_rope.png", 0, {}, 5, kHidden, kStitchesWait},
    {all<&T::stitchRings>, "IndicatorRound.png", 0, {}, 5, {.scale = 0.6, .hidden = true, .motion = Motion::Turn},
     kRingsWait},
    {all<&T::machineParts>, "machine_part0%d.png", 1, {}, 5, {}, kMachineAt},
    {one<&T::secondBackground>, "Teddy_repair_bg_02.png", 0, {1484, 512}, 5},
    {one<&T::secondTeddy>, "top_view_teddy.png", 0, {1484, 512}, 5},
    {one<&T::tape>, "measurement.png", 0, {1193.59906, 512}, 5},
    {one<&T::measurementNote>, "Calculation.png", 0, {143.999313, 528.225342}, 5, {.scale = 0}},
    {one<&T::clothRoll>, "cloth_roll_02.png", 0, {401.999146, -493.689869}, 6},
    {one<&T::cutOutline>, "mark_line.png", 0, {384, 512}, 6, {.opacity = 0}},
    {one<&T::clothPatch>, "cut_part)cloth_part.png", 0, {384, 512}, 6, {.opacity = 0}},
};
// The dots and the tools of the cutting table, and the hand and the eyes.
constexpr repair::LayoutRow kLaterLayout[] = {
    {all<&T::dots>, "mark-pont.png", 0, {}, 6, kHidden, kDotAt},
    {one<&T::marker>, "marker.png", 0, {1201.998962, 368.40033}, 6},
    {item<&T::scissors, 0>, "scisser_0%d.png", 1, {1093.59906, 324.000305}, 6, {.anchor = {0.4f, 0.4f}}},
    {item<&T::scissors, 1>, "scisser_0%d.png", 2, kScissorsIn, 6, {.hidden = true, .anchor = {0.4f, 0.4f}}},
    {one<&T::teddyBody>, "use_Teddy_body20.png", 0, {1184, 454}, 6},
    {one<&T::damagedHand>, "Hand_damge_part.png", 0, {1269.199127, 248.704346}, 6},
    {one<&T::newHand>, "right_hand.png", 0, {1179.199036, 472.915527}, 21},
    {one<&T::teddyFace>, "use_Teddy_face.png", 0, {1184, 454}, 6},
    {one<&T::rightLeg>, "right_leg.png", 0, {1348.399048, 220.845261}, 6},
    {all<&T::socketRings>, "Round.png", 0, {}, 6, kLargeRing, kSocketAt},
    {all<&T::damagedEyes>, "damage_eye.png", 0, {}, 6, {}, kDamagedEyesAt},
    {one<&T::gluePanel>, "panel_bottle.png", 0, {1188, 238.800232}, 6},
    {all<&T::glueSpots>, "glue_on_eye.png", 0, {}, 6, {.scale = 0}, kSocketAt},
    {all<&T::glueFrames>, "glue_0%d.png", 1, kGlueHome, 6, kHidden},
    {one<&T::eyePanel>, "panel.png", 0, {1149.605835, 340.800262}, 6},
    {all<&T::panelEyes>, "panel_eye.png", 0, {}, 6, {}, kPanelEyesAt},
    {all<&T::heldEyes>, "use_eye.png", 0, {}, 6, kHidden, kHeldEyeAt},
};
// The hit areas; the marker's tip, a dot seen nowhere, stands among them.
constexpr repair::BoxRow kBoxes[] = {
    {one<&T::scissorsTarget>, {441.599121, 672.450623}, 5, 1, 6},
    {one<&T::glueBox>, {401.999146, 521.915466}, 5, 1, 6},
    {one<&T::needleBox>, {307.999207, 131.605835}, 0.5, 0.5, 6, {}, false},
    {one<&T::handBox>, {449.999115, 256.000153}, 1, 1, 6, {}, false},
    {one<&T::handAwayBox>, {680.398987, 332.619812}, 1, 1, 6, {}, false},
    {one<&T::stuffingBox>, {290.3992, 111.774879}, 1, 1, 5, {}, false},
};
constexpr repair::LayoutRow kMarkerTip[] = {{one<&T::markerTip>, "Dote_2.png", 0, {1400, 60.000191}, 6, kHidden}};
constexpr repair::BoxRow kLaterBoxes[] = {
    {one<&T::tapeTarget>, {409.23941, 170.400192}, 1, 1, 0, {}, false},
    {one<&T::blowerHitBox>, {2227.1548, 319.200287}, 1, 1, 0, {}, false},
    {one<&T::craneHitBox>, {2227.1548, 319.200287}, 1, 1, 0, {}, false},
    {one<&T::basketTarget>, {227.1548, 319.200287}, 1, 1, 0, {}, false},
    {one<&T::powderTarget>, {213.199188, 461.521149}, 1, 1, 0, {}, false},
    {one<&T::craneTarget>, {395.999176, 608.450684}, 2, 2, 0, {}, false},
};

engine::JumpTo* jump(float seconds, Pt to, float height) {
  return JumpTo::create(seconds, designPoint(to.x, to.y), height, 1);
}
void setZ(engine::Node* n, int z) {
  if (n) n->setLocalZOrder(z);
}

}  // namespace

engine::Scene* Teddy_View::createScene() { return makeScene<Teddy_View>(); }

bool Teddy_View::init() {
  if (!beginScene(kTeddy)) return false;
  continueArrow.build(this, {1192.398987, 826.647705});
  buildLayout(*this, kLayout);
  joinedLines = addLineNode(this, {6});
  liveLine = addLineNode(this, {6});
  buildLayout(*this, kLaterLayout);
  buildBoxes(*this, kBoxes);
  buildLayout(*this, kMarkerTip);
  buildBoxes(*this, kLaterBoxes);
  finishSceneStart();
  return true;
}

// The cloth sheet, drawn after the bars' stars at its order, waits rolled up; the wash basket
// slides in while the first hint waits.
void Teddy_View::startOpening() {
  // The cloth unrolls upward from its bottom edge as the roll rises.
  clothSheet = addFillBar(this, "cloth_roll_01.png", {395.999176, 513.802856}, {0.5f, 0.0f}, {0.0f, 1.0f}, {5});
  for (engine::Sprite* s : {basketBack, basketTop}) run(s, {engine::EaseBackOut::create(moveTo(1.0f, kBasketIn))});
}

// --- tools and the drying stage -------------------------------------------------------------

// The tools in the order their steps come: each taken by a touch on it at its step, carried at
// the next, sent home by a touch that ends there.
void Teddy_View::bindTools() {
  constexpr const char* kClick = "button_touch123.mp3";
  auto own = [](engine::Sprite* s, Pt home) { return Tool{.icon = s, .held = s, .home = home}; };
  // Held over what it is carried across; a carried picture of an icon of its own.
  auto above = [](engine::Sprite* s, Pt home, int z, engine::Sprite* icon = nullptr) {
    return Tool{.icon = icon ? icon : s, .held = s, .home = home,
                .takenLook = {.rotation = {}, .scale = {}, .localZ = z}};
  };
  const auto eyeTaken = hook(&Teddy_View::damagedEyeTaken);
  const auto eyeBack = hook(&Teddy_View::damagedEyeBack);
  const auto ringsShown = hook(&Teddy_View::ringsShown);
  const auto ringsHidden = hook(&Teddy_View::ringsHidden);
  auto cotton = [&](const CottonRow& row) {
    return repair::ToolRow{{.takeAt = row.pickUp, .click = kClick}, own(cottonBalls[row.ball - 1], row.home)};
  };
  const repair::ToolRow rows[kToolCount] = {
      {{.takeAt = 0}, above(teddy, kTeddyWaits, 3)},
      {{.takeAt = 2}, own(powderPanel, kPowderIn)},
      // The crane's hit box stays where the finger lets it go.
      {{.takeAt = 4}, {.icon = crane, .held = crane, .hitBox = craneHitBox, .home = kCraneIn}},
      // The blower sounds from the pick-up on, neither paused nor resumed by rubbing.
      {{.takeAt = 14, .click = kClick, .loop = "washing-machine-3.mp3", .loopPaused = false},
       {.icon = blower, .held = blower, .hitBox = blowerHitBox, .hitOffset = kBlowerHitOffset, .home = kBlowerIn,
        .follower = dryerAir, .followerOffset = kDryerAirOffset},
       hook(&Teddy_View::blowerOn), hook(&Teddy_View::blowerOff)},
      {{.takeAt = 17, .click = kClick}, own(tape, kTapeIn)},
      // The closed blade follows the finger hidden and stays where it is let go.
      {{.takeAt = 22, .click = kClick},
       {.icon = scissors[0], .held = scissors[0], .home = kScissorsIn, .frame2 = scissors[1]}},
      cotton(kCotton[0]),
      cotton(kCotton[1]),
      cotton(kCotton[2]),
      {{.takeAt = 100, .click = kClick}, above(damagedHand, kDamagedHandOn, 22), hook(&Teddy_View::damagedHandTaken),
       hook(&Teddy_View::damagedHandBack)},
      {{.takeAt = 102, .click = kClick}, own(newHand, kNewHandOnTray)},
      // The damaged eyes are taken in a fixed order: the right one (2) first; their socket's
      // ring follows the eye on its way home.
      {{.takeAt = 105, .click = kClick}, above(damagedEyes[1], kSocketAt[1], 10), eyeTaken, eyeBack},
      {{.takeAt = 107, .click = kClick}, above(damagedEyes[0], kSocketAt[0], 10), eyeTaken, eyeBack},
      // The bottle and the new eyes are carried pictures of their panel's icon; the sockets'
      // rings show while they are held.
      {{.takeAt = 109, .click = kClick},
       {.icon = gluePanel, .held = glueFrames[0], .home = kGlueHome, .frame2 = glueFrames[1]}, ringsShown, ringsHidden},
      {{.takeAt = 111, .click = kClick}, above(heldEyes[0], kHeldEyeAt[0], 10, panelEyes[0]), ringsShown, ringsHidden},
      {{.takeAt = 113, .click = kClick}, above(heldEyes[1], kHeldEyeAt[1], 10, panelEyes[1]), ringsShown, ringsHidden},
  };
  for (int t = 0; t < kToolCount; ++t) tools[t] = rows[t];
}

// Every rub takes 3 off a spot (2.94 truncated); a spot dried down to 10 or less bursts once. The
// completion sets every spot to 0, so the move after it bursts all three again (one praise
// voice: the requests of one move fall on the one pending timer).
void Teddy_View::bindStages() {
  drying = {.rubStep = 15, .doneStep = 16, .tool = &tools[Blower].tool, .dirt = waterSpots, .bar = dryingBar(),
            .rub = kDrying, .bursts = kSpotBurstAt, .arrows = spotArrows, .end = {.burstAt = kCompletionBurstAt},
            .ended = hook(&Teddy_View::dryingDone)};
}

// The dryer's air shows with the blower; let go, it hides by its first action on its way home.
void Teddy_View::blowerOn(repair::ToolRow&) {
  show(dryerAir);
  playEffect("machine_button.mp3");
}
bool Teddy_View::blowerOff(repair::ToolRow&) {
  runReturn(dryerAir, {Hide::create(), moveTo(0.5f, kDryerAirHome)});
  return false;
}

// Taken again, the damaged hand keeps the layering of its pick-up, not its let-go's.
void Teddy_View::damagedHandTaken(repair::ToolRow&) { unschedule(&Teddy_View::DamageHand_Decrease); }
bool Teddy_View::damagedHandBack(repair::ToolRow&) {
  scheduleOnce(&Teddy_View::DamageHand_Decrease, 0.5f);
  return false;
}

// The socket rings a row's part marks: both for the bottle, an eye's own (eye 2 is the right
// one) for the eyes.
std::span<engine::Sprite* const> Teddy_View::ringsOf(const repair::ToolRow& row) {
  if (&row == &tools[Glue]) return socketRings;
  const bool right = &row == &tools[DamagedEye2] || &row == &tools[NewEye2];
  return {&socketRings[right ? 1 : 0], 1};
}
// A damaged eye taken is done with its ring; let go, the ring shows again as the eye gets home.
void Teddy_View::damagedEyeTaken(repair::ToolRow& row) { markerDone(ringsOf(row)[0]); }
bool Teddy_View::damagedEyeBack(repair::ToolRow& row) {
  showMarkersAfter(ringsOf(row), 0.5f);
  return false;
}
// The bottle and a new eye show their sockets' rings while held, and the rings hide as they get
// home; a pick-up on the way stops that too.
void Teddy_View::ringsShown(repair::ToolRow& row) {
  for (engine::Sprite* r : ringsOf(row)) {
    stopReturn(r);
    show(r);
  }
}
bool Teddy_View::ringsHidden(repair::ToolRow& row) {
  for (engine::Sprite* r : ringsOf(row)) runReturn(r, {delay(0.5f), Hide::create()});
  return false;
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
  splash = addParticles(this, "BlueLongSplash.plist", where, {500});
  if (splash) splash->setRotation(-15.0f);
  show(splash);
}
void Teddy_View::Splash_Particle_Method(float) { splashAt({203.718201, 234.000259}); }
void Teddy_View::Splash_Particle_Method_2(float) { splashAt({458.399139, 291.15506}); }

// The washing bar has no rub: the third dunk fills it and brings the completion's effects.
void Teddy_View::Progressbar_Complete_Crane(float) {
  if (washingBar()) washingBar()->setPercentage(100.0f);
  stageCompletionEffects(*this, {.burstAt = kCompletionBurstAt});
}

void Teddy_View::ScissorSound_ON(float) { scissorLoop = startLoop("Scissor.mp3", false); }
void Teddy_View::ScissorSound_OFF(float) { engine::audio().stopEffect(scissorLoop); }

// The two frames take turns every 0.2 s: the blades open and close.
void Teddy_View::Scissor_Action(float) {
  forever(scissors[0], {delay(0.2f), Hide::create(), delay(0.2f), Show::create()});
  forever(scissors[1], {delay(0.2f), Show::create(), delay(0.2f), Hide::create()});
}

void Teddy_View::Scissor_Action_OFF(float) {
  for (engine::Sprite* s : scissors) {
    if (s) s->stopAllActions();
  }
}

void Teddy_View::Scissor_OFFOUT(float) {
  Scissor_Action_OFF(0.0f);
  run(scissors[0], {Show::create(), moveTo(0.5f, {896.000183, 324.000305}), moveBy(1.0f, kSlideOut)});
  run(scissors[1], {Hide::create(), moveTo(0.5f, {896.000183, 324.000305}), moveBy(1.0f, kSlideOut)});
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
  forever(next, {ScaleTo::create(0.5f, 1.1f), ScaleTo::create(0.5f, 0.9f)});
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

// --- touch handlers -------------------------------------------------------------------------

// A tap on `target` at `step` that moves the step on, with the click and no hint.
bool Teddy_View::clicked(Vec2 p, int step, const engine::Node* target) {
  if (!tapped(stepCounter, p, step, target)) return false;
  playEffect("button_touch123.mp3");
  stopHint();
  return true;
}

// The pick-ups are taken between the taps, each range after the tap that opens its first step.
void Teddy_View::stepsBegan(Vec2 p) {
  // Steps 0 to 14.
  takeTools(*this, toolRows(tools, Teddy, Crane), p);
  dunk(p);
  takeTools(*this, toolRows(tools, Blower, Blower), p);
  // Steps 16 to 31.
  tableTap(p);
  takeTools(*this, toolRows(tools, Tape, Tape), p);
  clothRollTap(p);
  if (clicked(p, 20, marker)) show(dots[0]);  // the marker taken: dot 1 shows where the line starts
  takeTools(*this, toolRows(tools, Scissors, Scissors), p);
  cut(p);
  // Steps 33 to 42.
  stuffingTableTap(p);
  takeTools(*this, toolRows(tools, Cotton3, Cotton1), p);
  machineTap(p);
  clicked(p, 42, stuffing[3]);  // the stuffed teddy taken to the needle
  // Steps 100 to 113.
  takeTools(*this, toolRows(tools, DamagedHand, NewEye2), p);
}

void Teddy_View::stepsMoved(Vec2 p) {
  basketDrop(p);
  powderDrop(p);
  craneDrag(p);
  runRubStage(*this, drying, p);
  tapeDrop(p);
  dotGame(p);
  scissorsDrop(p);
  cottonDrop(p);
  sewing(p);
  // Steps 100 to 115; the bottle's two frames move together, only the first is tested.
  if (carryTool(stepCounter, tools[DamagedHand], p, handAwayBox)) handAway();
  if (carryTool(stepCounter, tools[NewHand], p, handBox)) handOn();
  if (carryTool(stepCounter, tools[DamagedEye2], p, partsTray)) eyeTwoOut();
  if (carryTool(stepCounter, tools[DamagedEye1], p, partsTray)) eyeOneOut();
  if (carryTool(stepCounter, tools[Glue], p, glueBox)) glueOn();
  if (carryTool(stepCounter, tools[NewEye1], p, glueSpots[0])) eyeIn();
  if (carryTool(stepCounter, tools[NewEye2], p, glueSpots[1])) finish();
}

// A touch that ends while a tool is carried sends it home; the crane's hit box stays where the
// finger was, the closed blade and the bottle's second frame where the finger left them.
void Teddy_View::stepsEnded(Vec2) { returnTools(*this, tools); }

// --- steps 0 to 16: wash and dry --------------------------------------------------------------

void Teddy_View::basketDrop(Vec2 p) {
  if (!carryTool(stepCounter, tools[Teddy], p, basketTarget)) return;
  stepCounter = 2;
  run(teddy, {jump(1.0f, {225.774551, 510.000305}, 60.0f), delay(1.0f), moveBy(1.0f, {150, 0})});
  for (engine::Sprite* part : {basketBack, basketTop}) run(part, {delay(2.0f), moveBy(1.0f, {150, 0})});
  for (engine::Sprite* spot : waterSpots) run(spot, {delay(3.0f), FadeIn::create(0.5f)});
  scheduleOnce(&Teddy_View::DirtyCarZorder_InBasket, 1.0f);
  scheduleOnce(&Teddy_View::Splash_Sound, 1.0f);
  scheduleOnce(&Teddy_View::Splash_Particle_Method, 1.0f);
  playEffect("open_the_popup.mp3");
  if (basketTarget) basketTarget->setPosition(at(kParked));
  run(powderPanel, {delay(3.0f), moveBy(1.0f, {-700, 0})});
  burstAndHintAfter(1.0f, 4.0f);
}

void Teddy_View::powderDrop(Vec2 p) {
  if (!carryTool(stepCounter, tools[Powder], p, powderTarget)) return;
  stepCounter = 4;
  if (powderTarget) powderTarget->setPosition(at(kParked));
  run(powderPanel, {moveTo(0.5f, {818.479065, 489.600403}), Hide::create(), delay(1.0f),
                    Show::create(), moveTo(1.0f, kPowderIn), moveBy(1.0f, kSlideOut)});
  for (int k = 0; k < 5; ++k) {
    run(powderPours[k], {delay(0.5f + 0.2f * static_cast<float>(k)), Show::create(), delay(0.2f), Hide::create()});
  }
  run(bubbles, {delay(1.5f), Show::create()});
  scheduleOnce(&Teddy_View::Powder_Sound, 0.5f);
  scheduleOnce(&Teddy_View::Machine_Sound, 3.5f);
  run(crane, {delay(3.5f), moveBy(1.0f, {0, -500})});
  burstAndHintAfter(1.5f, 4.5f);
}

void Teddy_View::craneDrag(Vec2 p) {
  if (stepCounter != 5) return;
  const bool hooked = carryTool(stepCounter, tools[Crane], p, craneTarget);
  // The crane stops at the rim; its hit box follows the finger on down.
  if (crane && crane->getPositionY() <= designY(kCraneLowest)) crane->setPositionY(designY(443));
  if (!hooked) return;
  stepCounter = 6;
  run(crane, {moveTo(1.0f, {423.599152, 585.014099}), Hide::create()});
  run(loadedCrane, {delay(1.0f), Show::create()});
  playEffect("open_the_popup.mp3");
  if (craneHitBox) craneHitBox->setPosition(at(kParked));
  slideBarsIn(*this, 1.0f);
  scheduleOnce(GenVar_7, 1.1f);
  burstAndHintAfter(1.0f, 1.0f);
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
    motion(loadedCrane, last ? Hide::create() : nullptr);
    motion(teddy, nullptr);
    for (engine::Sprite* spot : waterSpots) motion(spot, nullptr);
    scheduleOnce(&RepairScene::rendomsound, 2.0f);
    if (row.washingBar >= 0.0f && washingBar()) washingBar()->setPercentage(row.washingBar);
    scheduleOnce(&Teddy_View::Splash_Sound, 1.5f);
    scheduleOnce(&Teddy_View::Splash_Particle_Method_2, 1.5f);
    if (row.setter) scheduleOnce(row.setter, 1.6f);
    if (last) thirdDunkExtras();
    playEffect("button_touch.mp3");
    hintAfter(row.hintDelay);
    return;
  }
}

// After the third dunk the washing set leaves and the drying set comes: bar full at 1.5 s,
// washing bar, frame and stars out from 2.5 s, basket out from 3.0 s, the empty crane back up
// from 5.0 s, frame and unlit star in again from 6.5 s, the blower in from 6.0 s.
void Teddy_View::thirdDunkExtras() {
  run(crane, {delay(5.0f), Show::create(), moveTo(0.5f, kCraneIn), moveBy(1.0f, {0, 500})});
  run(bubbles, {delay(1.5f), Hide::create()});
  scheduleOnce(&Teddy_View::Machine_Sound, 5.5f);
  for (engine::Sprite* part : {basketBack, basketTop}) {
    if (part) part->stopAllActions();
    run(part, {delay(3.0f), moveBy(1.0f, {-1000, 0})});
  }
  run(washingBar(), {delay(2.5f), moveBy(1.0f, kSlideIn)});
  for (engine::Sprite* s : {progressFrame, progressStars[0]}) {
    run(s, {delay(2.5f), moveBy(1.0f, kSlideIn), delay(3.0f), moveBy(1.0f, kSlideOut)});
  }
  run(progressStars[1], {delay(1.5f), Show::create(), delay(1.0f), moveBy(1.0f, kSlideIn),
                         Hide::create(), delay(3.0f), moveBy(1.0f, kSlideOut)});
  scheduleOnce(&Teddy_View::Progressbar_Complete_Crane, 1.5f);
  run(blower, {delay(6.0f), moveBy(1.0f, kSlideIn)});
  scheduleOnce(&RepairScene::ToolCome_Sound, 5.0f);
  showMarkersAfter(spotArrows, 7.0f);
  scheduleCoinAward(5.0f);
  scheduleOnce(&RepairScene::Etc_Method, 1.0f);
}

void Teddy_View::dryingDone(repair::RubStage&) {
  if (blowerHitBox) blowerHitBox->setPosition(at(kParked));
  run(blower, {moveTo(0.5f, kBlowerIn), delay(0.5f), moveBy(1.0f, kSlideOut)});
  run(dryerAir, {Hide::create(), moveTo(0.5f, {771.605713, 418.800354})});
  continueArrow.slideIn(2.0f);
}

// --- steps 16 to 33: patch cutting ------------------------------------------------------------

// The continue arrow after the drying: the cutting table slides in with the tape.
void Teddy_View::tableTap(Vec2 p) {
  if (!continueArrow.take(stepCounter, p, 16, 0.01f)) return;
  for (engine::Sprite* s : {secondBackground, secondTeddy}) run(s, {moveTo(1.0f, {384, 512})});
  if (tape) tape->stopAllActions();
  run(tape, {delay(1.0f), moveBy(1.0f, kSlideIn)});
  scheduleOnce(&RepairScene::ToolCome_Sound, 1.0f);
  playEffect("button_touch_Wood.mp3");
  playEffect("tool_aayu.mp3");
  hintAfter(2.0f);
}

// The tape measures the teddy across and along, the note shows the sum, the cloth roll rises.
void Teddy_View::tapeDrop(Vec2 p) {
  if (!carryTool(stepCounter, tools[Tape], p, tapeTarget)) return;
  stepCounter = 19;
  run(tape, {jump(0.5f, {293.999237, 210.028351}, 100.0f), delay(2.0f), RotateTo::create(1.0f, -90.0f),
             jump(0.5f, {434.39917, 146.028397}, 100.0f), delay(2.0f),
             Spawn::create({RotateTo::create(1.0f, 0.0f), moveTo(1.0f, kTapeIn)}), moveBy(1.0f, kSlideOut)});
  scheduleOnce(&RepairScene::ToolBack_Sound, 6.0f);
  run(measurementNote, {delay(4.0f), engine::EaseBackOut::create(ScaleTo::create(0.5f, 1.0f)), delay(3.0f),
                        engine::EaseBackIn::create(ScaleTo::create(0.5f, 0.0f))});
  run(secondTeddy, {delay(7.0f), engine::EaseBackIn::create(moveTo(1.0f, {1500, 512}))});
  playEffect("open_the_popup.mp3");
  scheduleOnce(&RepairScene::PopupOpen_Sound, 3.5f);
  if (tapeTarget) tapeTarget->setPosition(at(kParked));
  run(clothRoll, {delay(8.0f), moveBy(1.0f, {0, 500})});
  scheduleOnce(&RepairScene::ToolCome_Sound, 8.0f);
  burstAndHintAfter(4.5f, 9.0f);
}

void Teddy_View::clothRollTap(Vec2 p) {
  if (!tapped(stepCounter, p, 19, clothRoll)) return;
  schedule(&Teddy_View::ClothRoll_Method, 0.0135f);  // never cancelled
  run(clothRoll, {moveTo(1.7f, {401.999146, 1300})});
  run(marker, {delay(1.4f), moveBy(1.0f, kSlideIn)});
  playEffect("clothesline.mp3");
  playEffect("button_touch123.mp3");
  burstAndHintAfter(1.5f, 2.4f);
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
  run(cutOutline, {FadeIn::create(1.0f)});
  for (engine::Sprite* d : dots) run(d, {FadeOut::create(1.0f), moveTo(0.01f, kParked)});
  run(marker, {moveTo(1.0f, {936.563538, 368.40033}), moveBy(1.0f, kSlideOut)});
  run(scissors[0], {delay(2.0f), moveBy(1.0f, kSlideIn)});
  if (joinedLines) joinedLines->clear();
  burstAndHintAfter(1.0f, 3.0f);
}

void Teddy_View::scissorsDrop(Vec2 p) {
  if (!carryTool(stepCounter, tools[Scissors], p, scissorsTarget)) return;
  stepCounter = 24;
  if (scissorsTarget) scissorsTarget->setPosition(at(kParked));
  for (engine::Sprite* s : scissors) {
    run(s, {Spawn::create({jump(1.0f, {349.140808, 811.600464}, 60.0f), RotateTo::create(1.0f, 110.0f)})});
  }
  playEffect("open_the_popup.mp3");
  scheduleOnce(GenVar_25, 1.1f);
  burstAndHintAfter(1.0f, 1.0f);
}

// Four taps on the scissors, each one cut along the outline with the blades snapping.
void Teddy_View::cut(Vec2 p) {
  for (const CutRow& row : kCuts) {
    if (!clicked(p, row.step, scissors[0])) continue;
    scheduleOnce(&Teddy_View::Scissor_Action, 0.01f);
    scheduleOnce(&Teddy_View::ScissorSound_ON, 0.01f);
    for (engine::Sprite* s : scissors) {
      engine::Action* legs[4] = {};
      for (int i = 0; i < 4; ++i) {
        const CutLeg& leg = row.legs[i];
        if (leg.seconds <= 0.0f) break;
        engine::Action* travel = moveTo(leg.seconds, leg.to);
        legs[i] = leg.turns ? Spawn::create({RotateTo::create(leg.seconds, leg.turnTo), travel}) : travel;
      }
      run(s, {legs[0], legs[1], legs[2], legs[3]});
    }
    const bool last = row.praiseAfter < 0.0f;
    scheduleOnce(last ? &Teddy_View::Scissor_OFFOUT : &Teddy_View::Scissor_Action_OFF, row.stopAfter);
    scheduleOnce(&Teddy_View::ScissorSound_OFF, row.stopAfter);
    if (!last) scheduleOnce(&RepairScene::rendomsound, row.praiseAfter);
    scheduleOnce(row.setter, row.setterDelay);
    hintAfter(row.hintDelay);
    if (last) {
      // The patch is out: the outline and the sheet fade, the cut patch stays.
      run(cutOutline, {delay(2.5f), FadeOut::create(1.0f)});
      run(clothPatch, {delay(2.5f), FadeIn::create(1.0f)});
      run(clothSheet, {delay(2.5f), FadeOut::create(1.0f)});
      continueArrow.slideIn(3.5f);
      scheduleOnce(&RepairScene::Etc_Method, 3.5f);
      scheduleCoinAward(3.5f);
    }
    return;
  }
}

// --- steps 33 to 44: stuffing and sewing ------------------------------------------------------

// The continue arrow after the cutting: the cloth leaves, the empty teddy and the cotton come.
void Teddy_View::stuffingTableTap(Vec2 p) {
  if (!continueArrow.take(stepCounter, p, 33, 0.01f)) return;
  if (teddy) teddy->setPosition(at({5000, 5000}));
  for (engine::Sprite* s : {secondBackground, clothPatch}) run(s, {moveTo(1.0f, {1600, 512})});
  for (engine::Sprite* ball : cottonBalls) run(ball, {delay(1.0f), moveBy(1.0f, kSlideOut)});
  show(stuffing[0]);
  playEffect("button_touch_Wood.mp3");
  playEffect("tool_aayu.mp3");
  hintAfter(2.0f);
}

void Teddy_View::cottonDrop(Vec2 p) {
  for (int i = 0; i < 3; ++i) {
    const CottonRow& row = kCotton[i];
    if (!carryTool(stepCounter, tools[Cotton3 + i], p, stuffingBox)) continue;
    stepCounter = row.pickUp + 2;
    hide(cottonBalls[row.ball - 1]);
    hide(stuffing[i]);
    show(stuffing[i + 1]);
    playEffect("open_the_popup.mp3");
    if (i == 2) {
      for (engine::Sprite* part : machineParts) run(part, {delay(1.0f), moveBy(1.0f, {-1000, 0})});
    }
    burstAndHintAfter(0.1f, row.hintDelay);
    return;
  }
}

// The machine lowers its foot and needle; the first stitch's ring shows.
void Teddy_View::machineTap(Vec2 p) {
  if (!clicked(p, 40, machineParts[3])) return;
  stitchIndex = kFirstStitchIndex;
  for (engine::Sprite* part : {machineParts[3], machineParts[0]}) run(part, {moveBy(1.0f, {0, -50})});
  showMarkerAfter(stitchRings[0], 1.0f);
  scheduleOnce(GenVar_42, 1.1f);
  burstAndHintAfter(1.0f, 1.0f);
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
  run(partsTray, {delay(4.0f), moveBy(1.0f, {0, 15}), moveBy(1.0f, kSlideIn)});
  show(stitches[11]);
  markerDone(stitchRings[11]);
  playEffect("put_on_tray_metal.mp3");
  run(machineParts[1], {moveTo(0.1f, kNeedleDown), moveTo(0.1f, kNeedleUp)});
  scheduleCoinAward(2.0f);
  burstAndHintAfter(2.0f, 6.0f);
  scheduleOnce(GenVar_100, 6.1f);
}

// --- steps 100 to 115: hand, eyes and finish --------------------------------------------------

// The damaged hand rides off on the tray, which comes back with the new hand.
void Teddy_View::handAway() {
  stepCounter = 102;
  if (handAwayBox) handAwayBox->setPosition(at(kParked));
  playEffect("open_the_popup.mp3");
  setZ(damagedHand, 21);
  run(damagedHand, {jump(1.0f, {679.199036, 422.915527}, 70.0f), moveBy(1.0f, kSlideOut)});
  run(partsTray, {delay(1.0f), moveBy(1.0f, kSlideOut), moveBy(1.0f, kSlideIn)});
  run(newHand, {delay(2.0f), moveBy(1.0f, kSlideIn)});
  burstAndHintAfter(0.1f, 3.0f);
}

void Teddy_View::handOn() {
  stepCounter = 104;
  playEffect("open_the_popup.mp3");
  run(newHand, {jump(1.0f, {479.999115, 250.59169}, 70.0f)});
  showMarkerAfter(socketRings[1], 1.0f);
  scheduleOnce(&Teddy_View::NewHand_Zorder, 1.0f);
  scheduleCoinAward(1.0f);
  scheduleOnce(GenVar_105, 1.1f);
  burstAndHintAfter(1.0f, 1.0f);
}

// Eye 2 goes onto the tray first.
void Teddy_View::eyeTwoOut() {
  stepCounter = 107;
  playEffect("open_the_popup.mp3");
  setZ(damagedEyes[1], 22);
  run(damagedEyes[1], {jump(1.0f, {688.366394, 375.000305}, 70.0f)});
  markerDone(socketRings[1]);
  showMarkerAfter(socketRings[0], 1.0f);
  burstAndHintAfter(1.0f, 1.0f);
}

// Eye 1 follows, and the tray carries both away for good; the glue comes.
void Teddy_View::eyeOneOut() {
  stepCounter = 109;
  playEffect("open_the_popup.mp3");
  setZ(damagedEyes[0], 22);
  run(damagedEyes[0], {jump(1.0f, {639.690247, 375.000305}, 70.0f), moveBy(1.0f, kSlideOut)});
  for (engine::Sprite* s : {damagedEyes[1], partsTray}) run(s, {delay(1.0f), moveBy(1.0f, kSlideOut)});
  run(gluePanel, {delay(2.0f), moveBy(1.0f, kSlideIn)});
  markerDone(socketRings[0]);
  burstAndHintAfter(1.0f, 3.0f);
}

// The bottle squeezes over the right socket, then the left, and flies back; the glue spots
// grow and the new eyes come on their panel.
void Teddy_View::glueOn() {
  stepCounter = 111;
  playEffect("open_the_popup.mp3");
  const Pt right{625.199036, 658.929504};
  const Pt left{459.599121, 658.929504};
  run(glueFrames[0], {jump(0.5f, right, 70.0f), Hide::create(), delay(0.5f), Show::create(), delay(0.5f),
                      jump(0.5f, left, 70.0f), Hide::create(), delay(0.5f), Show::create(), delay(0.5f),
                      moveTo(1.0f, kGlueHome), Hide::create()});
  run(glueFrames[1], {jump(0.5f, right, 70.0f), Show::create(), delay(0.5f), Hide::create(), delay(0.5f),
                      jump(0.5f, left, 70.0f), Show::create(), delay(0.5f), Hide::create(), delay(0.5f),
                      moveTo(1.0f, kGlueHome), Hide::create()});
  run(gluePanel, {delay(4.0f), Show::create(), moveBy(1.0f, kSlideOut)});
  for (engine::Sprite* s : {eyePanel, panelEyes[0], panelEyes[1]}) run(s, {delay(5.0f), moveBy(1.0f, kSlideIn)});
  run(glueSpots[1], {delay(0.5f), ScaleTo::create(1.0f, 1.0f)});
  run(glueSpots[0], {delay(2.5f), ScaleTo::create(1.0f, 1.0f)});
  repeatSound(*this, &RepairScene::Cream_Sound, {.delay = 0.5f, .interval = 1.5f, .repeat = 1});  // 0.5 s, 2.0 s
  for (engine::Sprite* r : socketRings) markerDone(r);
  burstAndHintAfter(3.0f, 6.0f);
}

void Teddy_View::eyeIn() {
  stepCounter = 113;
  playEffect("open_the_popup.mp3");
  run(heldEyes[0], {jump(1.0f, kSocketAt[0], 70.0f)});
  markerDone(socketRings[0]);
  burstAndHintAfter(1.0f, 1.0f);
}

// The second new eye ends the repair, in this order: the eye settles, the step burst comes
// 1.0 s on, the level-end burst, the last award and the level button's flight 2.0 s on; the
// Finish event and the repair mark at once, between two "open_the_popup.mp3".
void Teddy_View::finish() {
  playEffect("open_the_popup.mp3");
  run(heldEyes[1], {jump(1.0f, kSocketAt[1], 70.0f)});
  run(eyePanel, {delay(1.0f), moveBy(1.0f, kSlideOut)});
  markerDone(socketRings[1]);
  scheduleOnce(&RepairScene::Etc_Method, 1.0f);
  stopHint();
  runFinish(*this, kFinish);
}
