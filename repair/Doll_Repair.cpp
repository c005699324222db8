#include "repair/Doll_Repair.h"

#include "common/globals.h"
#include "repair/frame/SceneNames.h"

namespace {

using D = Doll_Repair;
using DollSetter = void (Doll_Repair::*)(float);
constexpr float kNo = kNone;
constexpr Pt kDollAt{414.704224, 422.000305};
constexpr Pt kEyesAt{399.38028, 551.600403};
constexpr Pt kScreenCentre{384, 512};

const Doll_Repair& doll(const RepairScene& s) { return static_cast<const Doll_Repair&>(s); }

// --- steps 0 to 4: leaves ---------------------------------------------------------------------
constexpr Pt kLeafAt[3] = {{239.830963, 534.800354}, {425.521118, 656.000366}, {537.295837, 588.800354}};
struct LeafRow {
  Pt holdA, holdB;  // the tweezers shake between them as they close on the leaf
  Pt binSpot;
  DollSetter held;    // leaf state := 2 once the tweezers have closed
  DollSetter shrink;  // the leaf settles in the bin
};
constexpr LeafRow kLeaves[3] = {
    {{402.985901, 490.40033}, {422.985901, 490.40033}, {96.675919, 210.800217}, &Doll_Repair::LeaveVar_2<1>,
     &Doll_Repair::Leave_Scale<1>},
    {{584.169067, 603.200378}, {604.169067, 603.200378}, {96.675919, 210.800217}, &Doll_Repair::LeaveVar_2<2>,
     &Doll_Repair::Leave_Scale<2>},
    {{704.056396, 539.600403}, {724.056396, 539.600403}, {76.675919, 200.800217}, &Doll_Repair::LeaveVar_2<3>,
     &Doll_Repair::Leave_Scale<3>},
};
constexpr Pt kTweezersHome{665.802979, 337.200287};
constexpr Pt kOverTheBin{331.718262, 236.400208};
constexpr Pt kTweezersTip{-170, 35};

// --- steps 4 to 10: dust, stains, water drops -------------------------------------------------
constexpr Pt kDustAt[3] = {{389.999146, 495.774689}, {410.39917, 341.633881}, {361.199188, 227.155075}};
constexpr Pt kDustArrowAt[3] = {{251.999237, 473.239471}, {269.999237, 346.140961}, {231.599258, 238.873367}};
constexpr Pt kStainAt[4] = {{311.999207, 494.87323}, {487.199127, 474.14093}, {327.599213, 333.52124},
                            {392.39917, 203.718491}};
constexpr Pt kDropAt[4] = {{541.199097, 591.323914}, {303.599243, 557.971802}, {430.799164, 309.183197},
                           {362.39917, 176.67627}};
constexpr Pt kDropArrowAt[4] = {{429.599121, 578.704224}, {196.799271, 577.802795}, {302.3992, 342.535309},
                                {217.19928, 204.619843}};
constexpr Pt kBrushHome{691.943848, 324.000305};
constexpr Pt kSprayHome{670.309998, 343.200287};
constexpr Pt kDryerHome{664.901611, 327.600311};
constexpr Pt kSprayMistHome{601.714966, 545.422363};
constexpr Pt kDryerAirHome{517.971863, 474.000366};
// The brush fades the dust; every stain the spray fades makes each water drop 1 more opaque, up
// to 255; the dryer fades the drops.
constexpr RubValues kBrushRub{.step = -2.94, .increment = kFullIn245Rubs};
constexpr RubValues kSprayRub{.step = -3.92, .increment = 0.408649, .resumeLoop = false, .coupledStep = 1.0};
constexpr RubValues kDryerRub{.step = -3.92, .increment = 0.405163265306122, .resumeLoop = false};
constexpr Pt kDustBursts[3] = {{388.799164, 442.591583}, {369.599182, 301.971893}, {341.999176, 210.929733}};
constexpr Pt kDropBursts[4] = {{470.399109, 531.830994}, {299.999207, 528.225342}, {409.199188, 312.788849},
                               {321.599243, 232.563507}};

// What a cleaning stage's end does besides the frame's: the held tool's trip home before it
// leaves with the tray, when the panel shows again and leaves, when the next panel slides in
// (the marks of its work show with the hint) and the effect's trip home.
struct CleaningEnd {
  float homeTrip;
  float panelBack;
  float nextIn;
  float effectTrip;
  bool boxParked;  // the brush's box is parked at once; the spray's and the dryer's leave left
  repair::SpriteSlots next;
  repair::SpriteSlots marks;
};
constexpr CleaningEnd kCleaningEnds[D::kStageCount] = {
    {1.0f, 1.0f, 2.0f, kNo, true, one<&D::sprayPanel>, all<&D::stainRings>},
    {0.5f, 0.5f, 1.5f, 1.0f, false, one<&D::dryerPanel>, all<&D::dropArrows>},
    {0.5f, 0.5f, 1.5f, 0.5f, false, one<&D::needlePanel>, all<&D::tearRings>},
};

// --- steps 10 to 20: tears --------------------------------------------------------------------
constexpr Pt kTearAt[3] = {{439.199158, 343.436768}, {278.3992, 206.422699}, {253.199249, 113.577652}};
constexpr double kZoomTearScale[3] = {1.2, 1.1, 1.1};
constexpr Pt kZoomTearAt[3] = {{455.338074, 504.40033}, {259.661896, 438.800262}, {212.957672, 425.400299}};
struct StitchRow {
  Pt at;
  float rotation;
};
constexpr StitchRow kStitches[3][12] = {
    {{{516.63385, 522.400299}, 110}, {{509.422607, 488.800293}, 110}, {{500.408508, 455.200287}, 110},
     {{470.662048, 438.400299}, 20}, {{444.521118, 443.200256}, 20}, {{419.281677, 451.600281}, 20},
     {{397.647949, 493.600281}, 110}, {{402.154907, 524.800323}, 110}, {{409.366211, 548.800354}, 110},
     {{440.01416, 568.000336}, 20}, {{467.056396, 563.200317}, 20}, {{495.000061, 557.200317}, 20}},
    {{{322.760529, 454.400299}, 110}, {{310.140808, 422.000275}, 110}, {{291.211243, 392.000275}, 110},
     {{258.760498, 375.200287}, 20}, {{232.619629, 380.000259}, 20}, {{209.183044, 390.800247}, 20},
     {{198.366119, 432.800262}, 110}, {{210.084442, 459.200287}, 110}, {{221.802765, 484.400299}, 110},
     {{251.549225, 501.200317}, 20}, {{272.281616, 496.400299}, 20}, {{294.816864, 488.000305}, 20}},
    {{{268.845001, 451.800262}, 90}, {{267.943604, 419.400299}, 90}, {{265.239349, 390.60025}, 90},
     {{240.901306, 365.400208}, 0}, {{216.563293, 363.000244}, 0}, {{186.816803, 366.60025}, 0},
     {{157.070328, 396.60025}, 90}, {{155.267502, 429.000275}, 90}, {{160.675949, 465.000305}, 90},
     {{189.521027, 492.600281}, 0}, {{218.366119, 490.200317}, 0}, {{238.197083, 491.400299}, 0}},
};
constexpr Pt kNeedleHome{675.718445, 260.400269};
constexpr Pt kNeedleTip{-50, 70};
struct Arrival {
  Pt at;
  float angle;
};
constexpr Arrival kNeedleArrives[3] = {
    {{571.619812, 455.200287}, 0.0f}, {{377.74646, 392.000275}, 0.0f}, {{358.98587, 441.000305}, -45.0f}};
// One tap's needle path, 0.25 s a move: by d, to q1, by d, to q2, by d, to q3 turning to r.
// The fourth tap ends at the needle's home.
struct NeedlePath {
  Pt d, q1, q2, q3;
  float r;
};
constexpr NeedlePath kPaths[3][4] = {
    {{{-20, 0}, {566.211304, 420.400299}, {559.000061, 386.800232}, {403.957764, 377.200287}, 90},
     {{0, 20}, {375.112671, 382.000275}, {353.478882, 395.200256}, {341.760559, 558.40033}, 180},
     {{20, 0}, {350.774658, 590.800323}, {353.478882, 613.600403}, {505.816956, 623.200348}, 270},
     {{0, -20}, {532.859253, 618.40033}, {563.50708, 612.40033}, kNeedleHome, 0}},
    {{{-20, 0}, {364.225342, 360.800217}, {343.49292, 330.800217}, {196.563293, 317.600235}, 90},
     {{0, 20}, {168.619629, 320.000229}, {145.183014, 334.400192}, {139.774551, 501.200317}, 180},
     {{20, 0}, {152.394241, 528.800323}, {163.211182, 554.000336}, {314.647858, 557.600342}, 270},
     {{0, -20}, {337.183075, 551.600342}, {360.61972, 540.800323}, kNeedleHome, 0}},
    {{{-20, 0}, {359.887329, 407.400269}, {354.478882, 377.400223}, {229.183044, 274.200241}, 45},
     {{0, 20}, {206.647797, 271.800186}, {175.098465, 276.600204}, {68.732254, 407.400269}, 135},
     {{20, 0}, {71.436493, 442.200256}, {75.042099, 478.200287}, {200.337952, 581.40036}, 225},
     {{0, -20}, {228.281586, 581.40036}, {249.915436, 581.40036}, kNeedleHome, 0}},
};
// The setters that open taps 2, 3 and 4 of each tear.
constexpr DollSetter kNextTap[3][3] = {
    {&Doll_Repair::SoyVar<1, 4>, &Doll_Repair::SoyVar<1, 6>, &Doll_Repair::SoyVar<1, 8>},
    {&Doll_Repair::SoyVar<2, 4>, &Doll_Repair::SoyVar<2, 6>, &Doll_Repair::SoyVar<2, 8>},
    {&Doll_Repair::SoyVar<3, 4>, &Doll_Repair::SoyVar<3, 6>, &Doll_Repair::SoyVar<3, 8>},
};
// The next tear opens for the needle; the patch stage opens once all three are sewn.
constexpr auto GenVar_10 = &RepairScene::GroupVar<10, &Doll_Repair::stitchState, 0>;
constexpr auto GenVar_20 = &RepairScene::GroupVar<20, &Doll_Repair::tearDone, 7>;
constexpr DollSetter kFirstTap[3] = {&Doll_Repair::SoyVar<1, 2>, &Doll_Repair::SoyVar<2, 2>,
                                     &Doll_Repair::SoyVar<3, 2>};

// --- steps 20 to 30: patches ------------------------------------------------------------------
constexpr repair::ItemBurst kPatchBursts[3] = {{.at = {439.199158, 339.831116}, .scale = 0.4, .praiseDelay = 0.1f},
                                               {.at = {275.999237, 201.915634}, .scale = 0.4, .praiseDelay = 0.1f},
                                               {.at = {251.999237, 115.380508}, .scale = 0.4, .praiseDelay = 0.1f}};

// --- steps 30 to 53: eyes, hair, dress --------------------------------------------------------
enum Panel { kEyes, kHair, kDress };
struct PanelRow {
  int openStep;
  int doneStep;
  repair::ItemBurst burst;  // of a choice
  Pt landing;  // where the tool lands on the doll
};
constexpr PanelRow kPanels[3] = {
    {31, 32, {.at = {403.199188, 552.563354}}, {}},
    {42, 43, {.at = {399.599152, 607.549255}, .scale = 1.0}, {369.633789, 701.200378}},
    {52, 53, {.at = {375.599182, 291.15506}, .scale = 1.0}, {375.599182, 326.309998}},
};
constexpr Pt kPanelToolPlace{664.000183, 324.000305};
constexpr int kHairBackOf[5] = {1, 2, 3, 0, 4};  // 0: the style has no back

// --- the hint hand and the step burst ---------------------------------------------------------
template <int K>
bool leafClosing(const RepairScene& s) { return doll(s).leafState[K - 1] == 1; }
template <int K>
bool leafJustBinned(const RepairScene& s) { return doll(s).leafState[K - 1] == 4; }
bool leavesAllIn(const RepairScene& s) { return allAre(doll(s).leafDone, 6); }
template <int K, int V>
bool stitchReads(const RepairScene& s) { return doll(s).stitchState[K - 1] == V; }

constexpr Pt kBinHint{183.887192, 129.600204};
constexpr HintCase kHints[] = {
    drag(0, {687.59906, 297.464905}, {571.199097, 526.422607}),
    dragWhen(&leafClosing<1>, {355.154877, 435.600342}, kBinHint),
    dragWhen(&leafClosing<2>, {541.74646, 555.600403}, kBinHint),
    dragWhen(&leafClosing<3>, {658.79895, 488.563385}, {163.19928, 133.408646}),
    dragWhen(&leavesAllIn, {698.398987, 294.760681}, {412.799164, 402.929626}),
    drag(6, {705.598999, 270.422668}, {524.399109, 414.647949}),
    drag(8, {687.59906, 293.859253}, {411.599152, 388.507111}),
    drag(10, {699.598999, 246.084671}, {466.799164, 292.056458}),
    // Where the needle is to be tapped next, tear by tear.
    blinkWhen(&stitchReads<1, 1>, {563.50708, 444.400299}),
    blinkWhen(&stitchReads<1, 3>, {454.436707, 341.200287}),
    blinkWhen(&stitchReads<1, 5>, {356.183105, 488.800293}),
    blinkWhen(&stitchReads<1, 7>, {489.591614, 576.40036}),
    blinkWhen(&stitchReads<2, 1>, {369.633789, 378.800232}),
    blinkWhen(&stitchReads<2, 3>, {236.225311, 288.800201}),
    blinkWhen(&stitchReads<2, 5>, {159.60553, 425.60025}),
    blinkWhen(&stitchReads<2, 7>, {293.014069, 520.40033}),
    blinkWhen(&stitchReads<3, 1>, {389.633789, 393.800232}),
    blinkWhen(&stitchReads<3, 3>, {270.647858, 227.400154}),
    blinkWhen(&stitchReads<3, 5>, {93.971725, 333.000244}),
    blinkWhen(&stitchReads<3, 7>, {203.042175, 553.800354}),
    drag(15, {716.028381, 496.800354}, {550.760559, 260.400269}),
    {.step = 22, .shape = HintShape::TapBlink, .a = {464.399139, 490.366241}},
    drag(32, {699.598999, 279.436768}, {418.799164, 649.915405}),
    drag(43, {695.999023, 272.225464}, {383.999176, 264.112793}),
};

constexpr BurstCase praiseWhen(bool (*when)(const RepairScene&)) { return {.when = when}; }
constexpr BurstCase burstWhen(bool (*when)(const RepairScene&), Pt at, double scale) {
  return {.burst = true, .at = at, .scale = scale, .when = when};
}
constexpr BurstCase stageBurst(int step, Pt at) {
  return {.step = step, .burst = true, .at = at, .toolBack = 1.0f, .toolCome = 2.0f};
}
constexpr Pt kBinBurst{81.599327, 184.78894};
constexpr Pt kCleanBurst{395.999176, 335.324005};
constexpr BurstCase kBursts[] = {
    praiseWhen(&leafClosing<1>),
    praiseWhen(&leafClosing<2>),
    praiseWhen(&leafClosing<3>),
    burstWhen(&leafJustBinned<1>, kBinBurst, 0.5),
    burstWhen(&leafJustBinned<2>, kBinBurst, 0.5),
    burstWhen(&leafJustBinned<3>, kBinBurst, 0.5),
    stageBurst(3, {488.563385, 596.400391}),
    stageBurst(6, kCleanBurst),
    stageBurst(8, kCleanBurst),
    stageBurst(10, kCleanBurst),
    burstWhen(&stitchReads<1, 9>, {602.14093, 487.200348}, 1.0),
    burstWhen(&stitchReads<2, 9>, {356.957672, 298.800262}, 1.0),
    burstWhen(&stitchReads<3, 9>, {294.760468, 294.000275}, 1.0),
    stageBurst(15, {458.816895, 240.000259}),
};

// Every coin award of the doll rides `CoinPlus_Method`'s own timer (scheduleCoinAwardKeyed):
// the last tear's award and the all-sewn award fall due together and pay once.

// The level-end burst in the middle of the level (patches, eyes and hair done), without the cheer.
constexpr repair::LevelEndBurst kMidLevelBurst{.sound = nullptr, .praiseDelay = 0.1f};
// The finish's own, over the dressed doll.
constexpr repair::LevelEndBurst kFinishBurst{.at = {375.599182, 291.15506}, .praiseDelay = 0.1f};

const repair::RepairSceneValues kDoll{
    .shelfLevel = 9,
    .repairState = 3,
    .openEvent = "Mendora_DollRepair_Open",
    .finishEvent = "Mendora_DollRepair_Finish",
    .background = "doll_reapair_bg.png",
    .levelButton = {596.399048, 961.802673},
    .toolComeDelay = 0.1f,
    .firstHintDelay = 1.0f,
    .praiseSlot2 = "fantastic123.mp3",
    .coinZ = {0, 15.0f},
    .barCount = 3,
    .hints = kHints,
    .bursts = kBursts,
};

// --- the start layout -------------------------------------------------------------------------

constexpr Start kArrow{.scale = 0.5, .hidden = true, .rotation = 90, .motion = Motion::Bob, .to = {20, 0}};
constexpr Start kDoneButton{.scaleXY = Pt{0.9, 0.9}};
constexpr Start kTallPanel{.scaleXY = Pt{1.3, 1.4}};

// The choices stand in a column on their panels, beyond the right edge until a panel slides in.
constexpr Pt kEyeChoicesAt[5] = {{1216.028381, 512.000305}, {1216.028381, 432.000305}, {1216.028381, 352.000305},
                                 {1216.028381, 272.000305}, {1216.028381, 192.000305}};
constexpr Pt kHairChoicesAt[5] = {{1196.197327, 535.200378}, {1196.197327, 438.000336}, {1196.197327, 313.200256},
                                  {1196.197327, 207.600235}, {1196.197327, 109.200241}};
constexpr Pt kDressChoicesAt[5] = {{1196.197327, 541.200378}, {1196.197327, 427.200317}, {1196.197327, 313.200256},
                                   {1196.197327, 207.600235}, {1196.197327, 92.400154}};
constexpr Pt kPatchDesignsAt[6] = {{1216.028381, 562.000305}, {1216.028381, 482.000305}, {1216.028381, 402.000305},
                                   {1216.028381, 322.000305}, {1216.028381, 242.000305}, {1216.028381, 162.000305}};

// Everything the start builds before the sewing close-ups: the doll with what it may wear, the
// choice panels, the dirt with its tools, the leaves with the tweezers, and the close-ups' backdrop.
constexpr repair::LayoutRow kLayout[] = {
    {one<&D::toolTray>, "panel_hand.png", 0, {1182.02838, 268}, 0},
    {all<&D::hairBacks>, "hair_use_back_0%d.png", 1, kDollAt, 0, kHidden},
    {one<&D::body>, "dolll_body.png", 0, kDollAt, 0},
    {all<&D::dresses>, "dress_use_0%d.png", 1, kDollAt, 0, kHidden},
    {all<&D::tears>, "damage_0%d.png", 1, {}, 0, {}, kTearAt},
    {all<&D::tearRings>, "Round.png", 0, {}, 0, {.scale = 1.2, .hidden = true, .motion = Motion::Turn}, kTearAt},
    {all<&D::mendedTears>, "zoom_out_patch_%d.png", 1, {}, 0, kHidden, kTearAt},
    {one<&D::face>, "dolll_face.png", 0, kDollAt, 0},
    {one<&D::hair>, "dolll_hair.png", 0, kDollAt, 0},
    {one<&D::eyeDamage>, "eyedanage.png", 0, kEyesAt, 0},
    // The choice panels, each with its DONE.
    {one<&D::eyePanel>, "panel20.png", 0, {1188.084717, 356.400299}, 0, {.scaleXY = Pt{1, 1}}},
    {all<&D::eyeChoices>, "panel_eye_0%d.png", 1, {}, 0, {}, kEyeChoicesAt},
    {all<&D::dollEyes>, "use_eye_0%d.png", 1, kEyesAt, 0, kHidden},
    {one<&D::eyeDone>, "DONE_BUTTON15.png", 0, {1202.507141, 63.600178}, 0, kDoneButton},
    {all<&D::hairFronts>, "hair_use_top_0%d.png", 1, kDollAt, 0, kHidden},
    {one<&D::hairPanel>, "panel20.png", 0, {1166.450806, 308.400299}, 0, kTallPanel},
    {all<&D::hairChoices>, "panel_hair_0%d.png", 1, {}, 0, {}, kHairChoicesAt},
    {one<&D::hairDone>, "DONE_BUTTON15.png", 0, {1071.802917, 63.600178}, 0, kDoneButton},
    {one<&D::hairTool>, "panel_hair_Tool.png", 0, {1164.000183, 324.000305}, 0},
    {one<&D::dressPanel>, "panel20.png", 0, {1166.450806, 308.400299}, 0, kTallPanel},
    {all<&D::dressChoices>, "panel_dress_0%d.png", 1, {}, 0, {.scale = 0.9}, kDressChoicesAt},
    {one<&D::dressDone>, "DONE_BUTTON15.png", 0, {1071.802917, 63.600178}, 0, kDoneButton},
    {one<&D::dressButton>, "cloth_button_panel.png", 0, {1164.000183, 324.000305}, 0, {.globalZ = 5.0f}},
    // The stains, the drops and the dust, each with its marks and its tool.
    {all<&D::stains>, "dust2_0%d.png", 1, {}, 0, {}, kStainAt},
    {all<&D::stainRings>, "Round.png", 0, {}, 0, kRing, kStainAt},
    {all<&D::waterDrops>, "doll_water_0%d.png", 1, {}, 0, {.opacity = 11}, kDropAt},
    {all<&D::dropArrows>, "Hand_Indicator.png", 0, {}, 11, kArrow, kDropArrowAt},
    {one<&D::sprayPanel>, "spray_panel20.png", 0, {1170.309998, 343.200287}, 0},
    {all<&D::heldSpray>, "spray_02%d.png", 1, kSprayHome, 0, {.hidden = true, .anchor = {0.5f, 0.3f}}},
    {nullptr, "DollSpray.plist", 0, kSprayMistHome, 0, {}, {}, particles<&D::sprayMist>},
    {all<&D::dustSpots>, "doll_dust_0%d.png", 1, {}, 0, {}, kDustAt},
    {all<&D::dustArrows>, "Hand_Indicator.png", 0, {}, 11, kArrow, kDustArrowAt},
    {one<&D::brushPanel>, "panel_brysh.png", 0, {1191.943848, 324.000305}, 0},
    {nullptr, "Dust_Drop.plist", 0, {764.05658, 405.600311}, 0, {}, {}, particles<&D::dustFall>},
    {one<&D::heldBrush>, "brush_021.png", 0, kBrushHome, 0, {.hidden = true, .anchor = {0.2f, 0.15f}}},
    // The leaves and the bin, the tweezers, and the dryer.
    {one<&D::dustbin>, "dustbin.png", 0, {5.520996, 136.400169}, 0},
    {item<&D::leaves, 0>, "pan.png", 0, kLeafAt[0], 0, {.rotation = -110}},
    {item<&D::leaves, 1>, "pan.png", 0, kLeafAt[1], 0, {.rotation = -90}},
    {item<&D::leaves, 2>, "pan.png", 0, kLeafAt[2], 0},
    {all<&D::leafRings>, "Round.png", 0, {}, 0, {.motion = Motion::Turn}, kLeafAt},
    {one<&D::tweezersPanel>, "plakker-panel20.png", 0, {1165.802979, 337.200287}, 0},
    {all<&D::heldTweezers>, "plakker_02%d.png", 1, kTweezersHome, 0, {.hidden = true, .anchor = {0.8f, 0.5f}}},
    {one<&D::dryerPanel>, "panel_blower.png", 0, {1164.901611, 327.600311}, 0},
    {nullptr, "Dryer.plist", 0, kDryerAirHome, 0, {}, {}, particles<&D::dryerAir>},
    {one<&D::heldDryer>, "use_blower.png", 0, kDryerHome, 0, {.hidden = true, .anchor = {0.6f, 0.15f}}},
    {one<&D::zoomBackdrop>, "zoom_black_bg.png", 0, kScreenCentre, 0, kHidden},
};

// After the close-ups: the needle and the patches.
constexpr repair::LayoutRow kSewingTools[] = {
    {one<&D::needlePanel>, "panel_sui_dhaaga.png", 0, {1175.718445, 260.400269}, 0},
    {one<&D::heldNeedle>, "use_sui_dhaaga.png", 0, kNeedleHome, 0, kHidden},
    {one<&D::patchPanel>, "panel20.png", 0, {1189.887512, 354.800262}, 0, {.scaleXY = Pt{1, 1.2}}},
    {all<&D::patchDesigns>, "patch_panel_0%d.png", 1, {}, 5, {.scale = 0.6}, kPatchDesignsAt},
};

// The invisible boxes: the doll's targets, and the tools' tips parked until they are taken.
constexpr repair::BoxRow kBoxes[] = {
    {one<&D::bodyBox>, {373.199188, 304.676208}, 4, 4},
    {one<&D::headBox>, {397.199188, 692.281616}, 8, 2},
    {one<&D::needleTipBox>, {521.014099, 382.800323}, 0.5, 0.5},
    {one<&D::dryerBox>, {521.014099, 382.800323}, 0.5, 0.5},
    {one<&D::sprayBox>, {521.014099, 382.800323}, 1, 1},
    {one<&D::brushBox>, {521.014099, 382.800323}, 1, 1},
    {one<&D::dustbinBox>, {95.999344, 172.169174}, 3, 2},
    {one<&D::tweezersTipBox>, {521.014099, 382.800323}, 1, 1},
};

// `Stitch_Sound` plays the frame's clip of metal on metal, the soldering's.
constexpr auto Stitch_Sound = &RepairScene::Toothering_Sound;

}  // namespace

engine::Scene* Doll_Repair::createScene() { return makeScene<Doll_Repair>(); }

bool Doll_Repair::init() {
  if (!beginScene(kDoll)) return false;
  buildLayout(*this, kLayout);
  buildCloseUps();
  buildLayout(*this, kSewingTools);
  buildBoxes(*this, kBoxes);
  finishSceneStart();
  return true;
}

void Doll_Repair::startOpening() {
  run(tweezersPanel, {moveBy(1.0f, kSlideIn)});
  run(toolTray, {moveBy(1.0f, kSlideIn)});
}

// Each tear opens in a close-up of its own: a plain layer at scale 0 that grows about the
// screen's centre over the dark backdrop, with its cloth, its tear and its twelve stitches.
void Doll_Repair::buildCloseUps() {
  for (engine::Layer*& layer : zoomLayers) layer = addChildLayer(this, repair::LayerStart::Closed);
  for (int k = 0; k < 3; ++k) {
    if (!zoomLayers[k]) continue;
    zoomCloth[k] = addSprite(zoomLayers[k], numbered("patch_0%d.png", k + 1).c_str(), kScreenCentre);
  }
  for (int k = 0; k < 3; ++k) {
    if (!zoomLayers[k]) continue;
    zoomTears[k] = addSprite(zoomLayers[k], numbered("zoom_patch_0%d.png", k + 1).c_str(), kZoomTearAt[k],
                               kZoomTearScale[k]);
  }
  for (int k = 0; k < 3; ++k) {
    for (int n = 0; n < 12; ++n) {
      if (!zoomLayers[k]) continue;
      engine::Sprite* s = addSprite(zoomLayers[k], "Stitch.png", kStitches[k][n].at);
      stitches[k][n] = s;
      if (!s) continue;
      s->setRotation(kStitches[k][n].rotation);
      hide(s);
    }
  }
}

// --- timed callbacks --------------------------------------------------------------------------

void Doll_Repair::GenVar_4(float) {
  stepCounter = 4;
  setAll(leafState, 5);
  setAll(leafDone, 7);
}

// A binned leaf settles in the bin.
template <int K>
void Doll_Repair::Leave_Scale(float) {
  if (leaves[K - 1]) leaves[K - 1]->setScale(designScale(0.98));
}

void Doll_Repair::Indicator_Zorder(float) {
  if (engine::Sprite* hand = hint.sprite()) hand->setGlobalZOrder(10.0f);
}

// --- tools and cleaning stages ----------------------------------------------------------------

// The tools in the order of their steps: each taken by a touch on its icon at its step, worked
// at the next, sent home by a touch that ends there.
void Doll_Repair::bindTools() {
  auto own = [](engine::Sprite* s) { return Tool{.icon = s, .held = s, .home = kPanelToolPlace}; };
  const repair::ToolRow rows[kToolCount] = {
      // The open tweezers in the finger, the closed ones with them; the tip box at the working end.
      {{.takeAt = 0},
       {.icon = tweezersPanel, .held = heldTweezers[0], .hitBox = tweezersTipBox, .hitOffset = kTweezersTip,
        .home = kTweezersHome, .frame2 = heldTweezers[1]},
       hook(&Doll_Repair::tweezersTaken)},
      // The brush sounds only while it rubs, and the dust falls where it works.
      {{.takeAt = 4, .loop = "brush_comb_hair1.mp3"},
       {.icon = brushPanel, .held = heldBrush, .hitBox = brushBox, .hitOffset = {70, 95}, .home = kBrushHome,
        .follower = dustFall, .followerOffset = {70, 95}},
       nullptr, hook(&Doll_Repair::brushBack)},
      // The spray and the dryer sound all the time they are held; the spray's mist blinks with
      // its two frames.
      {{.takeAt = 6, .click = "button_touch123.mp3", .loop = "cleaningSpray.mp3", .loopPaused = false},
       {.icon = sprayPanel, .held = heldSpray[0], .hitBox = sprayBox, .hitOffset = {-130, 200}, .home = kSprayHome,
        .frame2 = heldSpray[1], .follower = sprayMist, .followerOffset = {-65, 200}, .followerBlinks = 0.2f,
        .followerHome = kSprayMistHome},
       hook(&Doll_Repair::sprayTaken), hook(&Doll_Repair::sprayBack)},
      {{.takeAt = 8, .loop = "washing-machine-3.mp3", .loopPaused = false},
       {.icon = dryerPanel, .held = heldDryer, .hitBox = dryerBox, .hitOffset = {-200, 160}, .home = kDryerHome,
        .follower = dryerAir, .followerOffset = {-120, 160}, .followerHome = kDryerAirHome},
       hook(&Doll_Repair::dryerOn)},
      {{.takeAt = 10},
       {.icon = needlePanel, .held = heldNeedle, .hitBox = needleTipBox, .hitOffset = kNeedleTip, .home = kNeedleHome}},
      // The hair tool and the dress button are their own icons.
      {{.takeAt = 40}, own(hairTool)},
      {{.takeAt = 50}, own(dressButton)},
  };
  for (int t = 0; t < kToolCount; ++t) tools[t] = rows[t];
}

// Each cleaning stage's coin rides `CoinPlus_Method`'s own timer; a dust spot, a stain or a drop
// worn out bursts once (a stain's burst is kept apart) and the rest are wiped at the completion.
void Doll_Repair::bindStages() {
  for (int k = 0; k < 4; ++k) raisedDrops[k] = waterDrops[k];
  const repair::StageEnd barsBack{.litStarBack = true, .barsComeBack = true};
  const repair::RubStage rows[kStageCount] = {
      {.rubStep = 5, .doneStep = 6, .tool = &tools[Brush].tool, .dirt = dustSpots, .bar = dustBar(), .rub = kBrushRub,
       .rubbingShows = dustFall, .bursts = kDustBursts, .arrows = dustArrows, .reset = repair::SpotReset::NotDone,
       .end = barsBack, .coinKeyed = true, .ended = hook(&Doll_Repair::cleaningDone)},
      {.rubStep = 7, .doneStep = 8, .tool = &tools[Spray].tool, .dirt = stains, .bar = stainBar(), .rub = kSprayRub,
       .coupled = raisedDrops, .bursts = kStainAt, .burstScale = 0.4, .arrows = stainRings,
       .spotBurstKeptIn = &stainBurst, .reset = repair::SpotReset::NotDone, .end = barsBack, .coinKeyed = true,
       .hintDelay = 2.5f, .ended = hook(&Doll_Repair::sprayDone)},
      {.rubStep = 9, .doneStep = 10, .tool = &tools[Dryer].tool, .dirt = waterDrops, .bar = dropBar(), .rub = kDryerRub,
       .bursts = kDropBursts, .arrows = dropArrows, .reset = repair::SpotReset::NotDone, .end = {.litStarBack = true},
       .coinKeyed = true, .hintDelay = 2.5f, .ended = hook(&Doll_Repair::cleaningDone)},
  };
  for (int k = 0; k < kStageCount; ++k) stages[k] = rows[k];
}

// --- touch handlers ---------------------------------------------------------------------------

// In step order; the pick-ups are taken between the taps, each range where its first step comes.
void Doll_Repair::stepsBegan(Vec2 p) {
  takeTools(*this, toolRows(tools, Tweezers, Tweezers), p);
  liftLeaf(p);
  takeTools(*this, toolRows(tools, Brush, Needle), p);
  sew(p);
  allSewn();
  pickPatch(p);
  openEyePanel(p);
  choose(kEyes, p);
  takeTools(*this, toolRows(tools, HairTool, HairTool), p);
  choose(kHair, p);
  takeTools(*this, toolRows(tools, DressButton, DressButton), p);
  choose(kDress, p);
}

void Doll_Repair::stepsMoved(Vec2 p) {
  closeOnLeaf(p);
  carryLeaf(p);
  leavesBinned();
  for (repair::RubStage& stage : stages) runRubStage(*this, stage, p);
  openTear(p);
  if (dragPatch(p)) return;
  allPatched();
  panelToolDrag(kHair, p);
  panelToolDrag(kDress, p);
}

void Doll_Repair::stepsEnded(Vec2) {
  returnTools(*this, toolRows(tools, Tweezers, Tweezers));
  leafLetGo();
  returnTools(*this, toolRows(tools, Brush, Needle));
  releasePatch();
  returnTools(*this, toolRows(tools, HairTool, DressButton));
}

// --- steps 0 to 4: leaves picked off and binned -----------------------------------------------

// Taken again before they are back from the bin, the tweezers stay in the finger: their trip
// home (which ends hidden at the panel) would otherwise carry them off with the next leaf.
void Doll_Repair::tweezersTaken(repair::ToolRow&) {
  for (engine::Sprite* t : heldTweezers) {
    if (t) t->stopAllActions();
  }
}

void Doll_Repair::closeOnLeaf(Vec2 p) {
  if (stepCounter != 1) return;
  dragTool(tools[Tweezers].tool, p);
  for (int k = 0; k < 3; ++k) {
    if (leafState[k] != 0 || leafDone[k] != 0 || !meets(tweezersTipBox, leaves[k])) continue;
    const LeafRow& leaf = kLeaves[k];
    stepCounter = 2;
    for (int other = 0; other < 3; ++other) leafState[other] = other == k ? 1 : 100;
    run(heldTweezers[0], {moveTo(0.3f, leaf.holdA), moveTo(0.3f, leaf.holdB), moveTo(0.3f, leaf.holdA),
                          Hide::create()});
    run(heldTweezers[1], {moveTo(0.3f, leaf.holdA), moveTo(0.3f, leaf.holdB), moveTo(0.3f, leaf.holdA),
                          Show::create()});
    playEffect("p7s_paper1.mp3");
    markerDone(leafRings[k]);
    run(leaves[k], {delay(0.9f), Hide::create()});
    scheduleOnce(leaf.held, 1.1f);
    burstAndHintAfter(1.0f, 1.0f);
  }
}

void Doll_Repair::liftLeaf(Vec2 p) {
  for (int k = 0; k < 3; ++k) {
    if (leafState[k] != 2 || !contains(heldTweezers[1], p)) continue;
    leafState[k] = 3;
    stopReturn(heldTweezers[1]);
    playEffect("button_touch.mp3");
    stopHint();
  }
}

void Doll_Repair::carryLeaf(Vec2 p) {
  for (int k = 0; k < 3; ++k) {
    if (leafState[k] != 3) continue;
    dragTool(tools[Tweezers].tool, p);
    if (leaves[k]) leaves[k]->setPosition(p + by(kTweezersTip));
    if (!meets(tweezersTipBox, dustbinBox)) continue;
    for (int other = 0; other < 3; ++other) leafState[other] = other == k ? 4 : 0;
    leafDone[k] = 5;
    run(heldTweezers[1], {moveTo(0.5f, kOverTheBin), Hide::create(), delay(1.0f),
                          moveTo(1.0f, kTweezersHome), Hide::create()});
    run(heldTweezers[0], {moveTo(0.5f, kOverTheBin), Show::create(), delay(1.0f),
                          moveTo(1.0f, kTweezersHome), Hide::create()});
    run(leaves[k], {delay(0.5f), Show::create(), moveTo(1.0f, kLeaves[k].binSpot)});
    scheduleOnce(kLeaves[k].shrink, 1.5f);
    // The panel shows again once the tweezers are back, unless they have been taken already.
    run(tweezersPanel, {delay(2.5f), engine::CallFunc::create([this] {
          if (stepCounter != 1 && stepCounter != 2) show(tweezersPanel);
        })});
    playEffect("p7s_paper1.mp3");
    // The drop that bins the last leaf ends the stage in this same move: it opens no next pick,
    // so the step stays 3 until the brush stage opens.
    if (!allAre(leafDone, 5)) scheduleOnce(GenVar_0, 1.1f);
    scheduleOnce(&RepairScene::Etc_Method, 1.0f);
    stopHint();
  }
}

void Doll_Repair::leavesBinned() {
  if (!repair::allDone(leafDone, 5, 6)) return;
  stepCounter = 3;
  run(toolTray, {delay(3.0f), moveBy(1.0f, kSlideOut), moveBy(1.0f, kSlideIn)});
  run(tweezersPanel, {delay(3.0f), moveBy(1.0f, kSlideOut)});
  for (engine::Sprite* s : {dustbin, leaves[0], leaves[1], leaves[2]}) run(s, {delay(3.0f), moveBy(1.0f, kSlideIn)});
  run(brushPanel, {delay(4.0f), moveBy(1.0f, kSlideIn)});
  slideBarsIn(*this, 4.0f);
  showMarkersAfter(dustArrows, 5.0f);
  scheduleOnce(&RepairScene::ToolBack_Sound, 3.0f);
  scheduleOnce(&RepairScene::ToolCome_Sound, 4.0f);
  scheduleCoinAwardKeyed(2.5f);
  scheduleOnce(&Doll_Repair::GenVar_4, 5.1f);
  burstAndHintAfter(2.5f, 5.0f);
}

// The closed tweezers let go with a leaf go back to where they closed on it.
void Doll_Repair::leafLetGo() {
  for (int k : {2, 1, 0}) {
    if (leafState[k] != 3) continue;
    leafState[k] = 2;
    playEffect(kBackToPlace);
    runReturn(heldTweezers[1], {moveTo(0.5f, kLeaves[k].holdA)});
  }
}

// --- steps 4 to 10: dust brushed, stains sprayed, water dried ---------------------------------

bool Doll_Repair::brushBack(repair::ToolRow&) {
  hide(dustFall);
  return false;
}

// The spray's two frames blink in turn with its mist while it is held.
void Doll_Repair::sprayTaken(repair::ToolRow&) {
  forever(heldSpray[0], {Show::create(), delay(0.2f), Hide::create(), delay(0.2f)});
  forever(heldSpray[1], {Hide::create(), delay(0.2f), Show::create(), delay(0.2f)});
}

// Let go, it stops blinking and goes home on its first frame.
bool Doll_Repair::sprayBack(repair::ToolRow& row) {
  for (engine::Sprite* s : heldSpray) {
    if (s) s->stopAllActions();
  }
  show(heldSpray[0]);
  hide(heldSpray[1]);
  runReturn(heldSpray[1], {moveTo(0.5f, row.tool.home)});
  return false;
}

void Doll_Repair::dryerOn(repair::ToolRow&) { show(dryerAir); }

// The tool goes home (the spray's may be blinking off) and leaves with the tray, its box and its
// effect go, its panel shows again and leaves, and the next panel comes in.
void Doll_Repair::cleaningDone(repair::RubStage& stage) {
  const int k = static_cast<int>(&stage - stages);
  const CleaningEnd& end = kCleaningEnds[k];
  Tool& tool = tools[Brush + k].tool;
  if (end.boxParked) {
    tool.hitBox->setPosition(at(kParked));
  } else {
    run(tool.hitBox, {moveTo(0.01f, {-1000, 0})});
  }
  show(tool.held);
  run(tool.held, {moveTo(end.homeTrip, tool.home), Hide::create(), moveBy(1.0f, kSlideOut)});
  hide(tool.frame2);
  run(tool.frame2, {moveTo(end.homeTrip, tool.home), moveBy(1.0f, kSlideOut)});
  hide(tool.follower);
  if (tool.followerHome) run(tool.follower, {moveTo(end.effectTrip, *tool.followerHome)});
  run(tool.icon, {delay(end.panelBack), Show::create(), moveBy(1.0f, kSlideOut)});
  run(toolTray, {delay(end.panelBack), moveBy(1.0f, kSlideOut), moveBy(1.0f, kSlideIn)});
  run(end.next(*this)[0], {delay(end.nextIn), moveBy(1.0f, kSlideIn)});
  showMarkersAfter(end.marks(*this), stage.hintDelay);
}

// The stains off, the drops stand full for the dryer; the spray and its mist stop blinking.
void Doll_Repair::sprayDone(repair::RubStage& stage) {
  for (engine::Sprite* drop : waterDrops) {
    if (drop) drop->setOpacity(255);
  }
  for (engine::Node* n : {static_cast<engine::Node*>(heldSpray[0]), static_cast<engine::Node*>(heldSpray[1]),
                          static_cast<engine::Node*>(sprayMist)}) {
    if (n) n->stopAllActions();
  }
  cleaningDone(stage);
}

// --- steps 10 to 20: tears sewn ---------------------------------------------------------------

void Doll_Repair::openTear(Vec2 p) {
  if (stepCounter != 11) return;
  dragTool(tools[Needle].tool, p);
  for (int k = 0; k < 3; ++k) {
    if (stitchState[k] != 0 || !meets(needleTipBox, tears[k])) continue;
    stepCounter = 12;
    for (int other = 0; other < 3; ++other) stitchState[other] = other == k ? 1 : 100;
    show(zoomBackdrop);
    run(zoomLayers[k], {ScaleTo::create(1.0f, 1.0f)});
    run(heldNeedle, {Spawn::create({moveTo(1.0f, kNeedleArrives[k].at),
                                            RotateTo::create(1.0f, kNeedleArrives[k].angle)})});
    playEffect("tool_aayu.mp3");
    scheduleOnce(kFirstTap[k], 1.1f);
    hintAfter(1.0f);
  }
}

void Doll_Repair::sew(Vec2 p) {
  for (int k = 0; k < 3; ++k) {
    for (int tap = 0; tap < 4; ++tap) {
      if (stitchState[k] != 2 * (tap + 1) || !contains(heldNeedle, p)) continue;
      stitchState[k] = 2 * (tap + 1) + 1;
      const NeedlePath& path = kPaths[k][tap];
      const bool lastTap = tap == 3;
      run(heldNeedle, {moveBy(0.25f, path.d), moveTo(0.25f, path.q1), moveBy(0.25f, path.d), moveTo(0.25f, path.q2),
                       moveBy(0.25f, path.d),
                       Spawn::create({moveTo(0.25f, path.q3), RotateTo::create(0.25f, path.r)}),
                       lastTap ? Hide::create() : nullptr});
      for (int n = 3 * tap; n < 3 * tap + 3; ++n) run(stitches[k][n], {delay(1.25f), Show::create()});
      schedule(Stitch_Sound, 0.5f, 2, 0.1f);
      playEffect("button_touch.mp3");
      stopHint();
      if (!lastTap) {
        scheduleOnce(kNextTap[k][tap], 1.6f);
        scheduleOnce(&RepairScene::GenRightPointer_Method, 1.5f);
        scheduleOnce(&RepairScene::rendomsound, 1.5f);
        continue;
      }
      tearDone[k] = 5;
      run(needlePanel, {delay(3.25f), Show::create()});
      run(zoomBackdrop, {delay(3.25f), Hide::create()});
      run(zoomLayers[k], {delay(2.25f), ScaleTo::create(1.0f, 0.0f)});
      scheduleOnce(&RepairScene::ToolBack_Sound, 2.25f);
      show(mendedTears[k]);
      markerDone(tearRings[k]);
      if (tears[k]) tears[k]->setPosition(at(kParked));
      scheduleOnce(&RepairScene::Etc_Method, 1.25f);
      if (k < 2) scheduleCoinAwardKeyed(3.25f);  // the third tear's award comes with the all-sewn one
      if (!allAre(tearDone, 5)) scheduleOnce(GenVar_10, 3.25f);
    }
  }
}

void Doll_Repair::allSewn() {
  if (!repair::allDone(tearDone, 5, 6)) return;
  setAll(stitchState, 10);
  stepCounter = 15;
  for (engine::Sprite* s : {needlePanel, toolTray}) run(s, {delay(4.25f), moveBy(1.0f, kSlideOut)});
  run(patchPanel, {delay(5.25f), moveBy(1.0f, kSlideIn)});
  for (engine::Sprite* s : patchDesigns) run(s, {delay(5.25f), moveBy(1.0f, kSlideIn)});
  scheduleOnce(&RepairScene::ToolCome_Sound, 5.25f);
  showMarkersAfter(tearRings, 6.25f);
  scheduleCoinAwardKeyed(3.25f);
  scheduleOnce(GenVar_20, 6.35f);
  burstAndHintAfter(3.15f, 6.25f);
}

// --- steps 20 to 30: patches laid on the mended tears -----------------------------------------

void Doll_Repair::pickPatch(Vec2 p) {
  for (int k = 0; k < 6; ++k) {
    if (stepCounter != 20 || !contains(patchDesigns[k], p)) continue;
    stepCounter = 21;
    chosenPatchDesign = k + 1;
    ++patchCounter;
    hide(patchDesigns[k]);
    patchCopy = addTaggedSprite(this, numbered("patch_panel_0%d.png", k + 1).c_str(), patchDesigns[k]->getPosition(),
                                0.6, {5}, patchCounter);
    playEffect("button_touch123.mp3");
    stopHint();
  }
}

bool Doll_Repair::dragPatch(Vec2 p) {
  if (stepCounter != 21 || chosenPatchDesign < 1) return false;
  engine::Sprite* design = patchDesigns[chosenPatchDesign - 1];
  if (engine::Sprite* copy = spriteByTag(this, patchCounter)) {
    // A copy caught on its way back is in the finger again: its flight, and the design's
    // return to the panel, end here.
    if (patchFlying) {
      patchFlying = false;
      copy->stopAllActions();
      if (design) {
        design->stopAllActions();
        hide(design);
      }
    }
    copy->setPosition(p);
  }
  for (int k = 0; k < 3; ++k) {
    if (!mendedTears[k] || mendedTears[k]->getOpacity() != 255 || !meets(patchCopy, mendedTears[k])) continue;
    stepCounter = 20;
    if (patchCopy) patchCopy->setPosition(mendedTears[k]->getPosition());
    mendedTears[k]->setOpacity(254);
    hide(mendedTears[k]);
    show(design);
    for (int t = 0; t < 3; ++t) {
      if (!mendedTears[t] || mendedTears[t]->getOpacity() != 254) continue;
      mendedTears[t]->setOpacity(253);
      engine::ParticleSystem* shared = burst;
      itemBurst(*this, kPatchBursts[t]);
      patchBursts[t] = burst;  // each patch keeps a burst of its own
      burst = shared;
      markerDone(tearRings[t]);
    }
    return true;
  }
  return false;
}

void Doll_Repair::allPatched() {
  for (engine::Sprite* m : mendedTears) {
    if (!m || m->getOpacity() != 253) return;
  }
  stepCounter = 22;
  for (engine::Sprite* m : mendedTears) m->setOpacity(252);
  for (engine::Sprite* s : patchDesigns) run(s, {delay(1.0f), moveBy(1.0f, kSlideOut)});
  run(patchPanel, {delay(1.0f), moveBy(1.0f, kSlideOut)});
  scheduleOnce(&RepairScene::ToolBack_Sound, 1.0f);
  levelEndBurst(*this, kMidLevelBurst);
  scheduleCoinAwardKeyed(1.0f);
  scheduleOnce(GenVar_30, 2.1f);
  hintAfter(2.0f);
}

void Doll_Repair::releasePatch() {
  if (stepCounter != 21 || chosenPatchDesign < 1) return;
  engine::Sprite* design = patchDesigns[chosenPatchDesign - 1];
  playEffect("general_tools_back_to_place123.mp3");
  const int tag = patchCounter;
  patchFlying = true;
  if (engine::Sprite* copy = spriteByTag(this, tag); copy && design) {
    run(copy, {engine::MoveTo::create(0.5f, design->getPosition()), Hide::create(),
               engine::CallFunc::create([this, tag] {
                 // Does nothing once the copy is in the finger again.
                 if (!patchFlying || tag != patchCounter) return;
                 patchFlying = false;
                 stepCounter = 20;
               })});
  }
  run(design, {delay(0.5f), Show::create()});
}

// --- steps 30 to 53: eyes, hair and dress chosen, and the finish ------------------------------

Doll_Repair::PanelParts Doll_Repair::panelParts(int panel) {
  switch (panel) {
    case kEyes:
      return {eyePanel, eyeChoices, eyeDone, dollEyes, eyeDamage, nullptr, hairTool};
    case kHair:
      return {hairPanel, hairChoices, hairDone, hairFronts, hair, headBox, dressButton};
    default:
      return {dressPanel, dressChoices, dressDone, dresses, body, bodyBox, nullptr};
  }
}

void Doll_Repair::slidePanelIn(int panel) {
  PanelParts parts = panelParts(panel);
  for (engine::Sprite* c : parts.choices) run(c, {delay(1.0f), moveBy(1.0f, kSlideIn)});
  run(parts.panel, {delay(1.0f), moveBy(1.0f, kSlideIn)});
  run(parts.done, {delay(1.0f), moveBy(1.0f, kSlideIn)});
  playEffect("button_touch.mp3");
  scheduleOnce(&RepairScene::ToolCome_Sound, 1.0f);
  stopHint();
}

void Doll_Repair::openEyePanel(Vec2 p) {
  if (!tapped(stepCounter, p, 30, eyeDamage)) return;
  slidePanelIn(kEyes);
}

void Doll_Repair::panelToolDrag(int panel, Vec2 p) {
  const PanelRow& row = kPanels[panel];
  PanelParts parts = panelParts(panel);
  repair::ToolRow& tool = tools[panel == kHair ? HairTool : DressButton];
  if (!carryTool(stepCounter, tool, p, parts.target)) return;
  stepCounter = row.openStep;
  if (parts.target) parts.target->setPosition(at({8000, 8000}));
  run(toolTray, {moveBy(1.0f, kSlideOut)});
  run(tool.tool.held, {JumpTo::create(0.5f, at(row.landing), 90.0f, 1), delay(0.5f), Hide::create(),
                       moveTo(0.01f, kParked)});
  slidePanelIn(panel);
}

void Doll_Repair::choose(int panel, Vec2 p) {
  const PanelRow& row = kPanels[panel];
  if (stepCounter != row.openStep) return;
  PanelParts parts = panelParts(panel);
  if (contains(parts.done, p)) {
    panel == kDress ? finish() : panelDone(panel);
    return;
  }
  for (int k = 0; k < 5; ++k) {
    if (!contains(parts.choices[k], p)) continue;
    for (int other = 0; other < 5; ++other) {
      if (parts.looks[other]) parts.looks[other]->setVisible(other == k);
    }
    hide(parts.plainLook);
    if (panel == kHair) {
      for (int b = 0; b < 4; ++b) {
        if (hairBacks[b]) hairBacks[b]->setVisible(b + 1 == kHairBackOf[k]);
      }
    }
    playEffect("button_touch.mp3");
    itemBurst(*this, row.burst);
  }
}

void Doll_Repair::panelDone(int panel) {
  PanelParts parts = panelParts(panel);
  stepCounter = kPanels[panel].doneStep;
  for (engine::Sprite* c : parts.choices) run(c, {moveBy(1.0f, kSlideOut)});
  run(parts.panel, {moveBy(1.0f, kSlideOut)});
  run(parts.done, {moveBy(1.0f, kSlideOut)});
  run(toolTray, {delay(1.0f), moveBy(1.0f, kSlideIn)});
  run(parts.nextTool, {delay(1.0f), moveBy(1.0f, kSlideIn)});
  playEffect("button_touch.mp3");
  levelEndBurst(*this, kMidLevelBurst);
  scheduleCoinAwardKeyed(1.0f);
  if (panel == kHair) scheduleOnce(&Doll_Repair::Indicator_Zorder, 1.0f);
  scheduleOnce(panel == kEyes ? GenVar_40 : GenVar_50, 2.1f);
  hintAfter(2.0f);
}

// The dress DONE: the doll is mended and dressed.
void Doll_Repair::finish() {
  PanelParts parts = panelParts(kDress);
  stepCounter = kPanels[kDress].doneStep;
  for (engine::Sprite* c : parts.choices) run(c, {moveBy(1.0f, kSlideOut)});
  run(parts.panel, {moveBy(1.0f, kSlideOut)});
  run(parts.done, {moveBy(1.0f, kSlideOut)});
  playEffect("open_the_popup.mp3");
  levelButtonToCentre(*this, 1.0f);
  logFinishEvent(*this);
  markRepaired(*this);
  playEffect("button_touch.mp3");
  scheduleCoinAwardKeyed(1.0f);
  levelEndBurst(*this, kFinishBurst);
}
