#include "repair/Telephone_View.h"

#include <span>
#include <string>

#include "repair/frame/SceneNames.h"

namespace {

using T = Telephone_View;
constexpr float kNo = kNone;

// The hint hand, by the step counter when the hint runs. Busy values 21, 23, 25, 27 and 30
// already point at the gesture their setter brings next.
constexpr Pt kOnThePhone{537.239441, 324.000305};
constexpr HintCase kHints[] = {
    drag(0, {709.199036, 623.774658}, kOnThePhone),
    drag(2, {709.199036, 623.774658}, kOnThePhone),
    drag(4, {686.398987, 637.295715}, kOnThePhone),
    drag(6, {706.79895, 589.521057}, kOnThePhone),
    drag(8, {706.79895, 589.521057}, kOnThePhone),
    drag(10, {723.598999, 608.450684}, {331.199219, 429.070496}),
    drag(16, {692.398987, 631.887268}, {479.999115, 288.450806}),
    blink(21, {383.056396, 169.200241}),
    blink(23, {523.676208, 184.800201}),
    drag(25, {731.999023, 702.197083}, {313.199188, 168.563522}),
    drag(27, {701.998962, 409.239502}, {386.39917, 273.126923}),
    blink(30, {85.633621, 346.800293}),
    drag(32, {730.798889, 614.760559}, {333.599213, 444.394409}),
    drag(45, {729.59906, 711.211243}, {419.999146, 338.929657}),
};

// One-shot aimers, whatever the step: the cover, the first old chip, a missing key.
constexpr HintCase kTopOpenAim = blink(0, {395.999176, 336.225464});
constexpr HintCase kChipAim = blink(0, {258.098541, 148.800201});
constexpr HintCase kMissingKeyAim = drag(0, {736.798889, 713.915466}, {405.599152, 403.831055});
constexpr auto TopOpen_Method = &RepairScene::AimHint<kTopOpenAim>;
constexpr auto ChipIndicate_Method = &RepairScene::AimHint<kChipAim>;
constexpr auto MissingNumberIndicate_Method = &RepairScene::AimHint<kMissingKeyAim>;

template <int K>
bool chipSeated(const RepairScene& s) {
  return static_cast<const T&>(s).newChipStates[K] == 2;
}
// A seated chip bursts again at every later seating, whatever the step.
template <int K>
constexpr BurstCase seated(Pt at) {
  return {.burst = true, .at = at, .scale = 0.5, .when = &chipSeated<K>};
}

// The step burst: steps 2 to 25, then the seated chips, then steps 27 to 45.
constexpr Pt kCleaned{382.799194, 344.338104};
constexpr Pt kInside{490.366241, 310.800262};
constexpr BurstCase kBursts[] = {
    stepBurst(2, kCleaned, 1, 1.0f, 2.0f),
    stepBurst(4, kCleaned, 1, 1.0f, 2.0f),
    stepBurst(6, kCleaned, 1, 1.0f, 2.0f),
    stepBurst(8, kCleaned, 1, 1.0f, 2.0f),
    stepBurst(10, kCleaned, 1, 1.0f, 2.0f),
    {.step = 16, .toolCome = 1.0f},  // the praise alone
    stepBurst(21, {368.675995, 194.400192}, 0.5),
    stepBurst(23, {502.084503, 213.600235}, 0.5),
    stepBurst(25, {628.281738, 231.60025}, 1),
    seated<0>({371.380219, 198.000244}),
    seated<1>({496.676056, 219.60025}),
    seated<2>({628.281738, 242.400223}),
    stepBurst(27, kInside, 1, kNo, 1.0f),
    stepBurst(30, kInside, 1, 1.0f),
    stepBurst(32, kInside, 1, kNo, 1.0f),
    stepBurst(45, kInside, 1, 1.0f, 2.0f),
};

const repair::RepairSceneValues kTelephone{
    .shelfLevel = 7,
    .repairState = 5,
    .openEvent = "Mendora_Telephone_Open",
    .finishEvent = "Mendora_Telephone_Finish",
    .background = "telephone_bg.png",
    .levelButton = {596.399048, 961.802673},
    .toolComeDelay = 0.1f,
    .firstHintDelay = 1.0f,
    .praiseSlot2 = "fantastic123.mp3",
    .coinZ = {0, 15.0f},
    .barCount = 5,
    .levelEndAt = {512, 384},
    .levelEndSound = "cheer.mp3",
    .hints = kHints,
    .bursts = kBursts,
};

// The DONE finish: its own level-end burst comes first, inline, so none is scheduled here.
constexpr repair::FinishValues kDoneFinish{
    .finalStep = 55, .levelEndDelay = kNo, .coinDelay = 1.0f, .jump = true, .jumpDelay = 1.0f};

// The DONE finish bursts right of and below the centre, the sticker finish at the centre; both
// cheer before the particle sound.
constexpr repair::LevelEndBurst kDoneBurst{.at = {512, 384}, .soundFirst = true};
constexpr repair::LevelEndBurst kStickerBurst{.at = {384, 512}, .soundFirst = true};
// The sticker finish leaves the level button in its corner, without the popup click.
constexpr repair::FinishValues kStickerFinish{
    .finalStep = 55, .levelEndDelay = kNo, .coinDelay = 1.0f, .jump = false, .click = false};

// Half-size bursts at the webs and the bolts, each with the praise voice.
constexpr repair::ItemBurst kVaccume1{.at = {522.211304, 339.600311}};
constexpr repair::ItemBurst kVaccume2{.at = {229.253448, 286.800262}};
constexpr repair::ItemBurst kVaccume3{.at = {295.957703, 196.800217}};
constexpr repair::ItemBurst kBolt1{.at = {290.549255, 477.600372}};
constexpr repair::ItemBurst kBolt2{.at = {598.831116, 445.200348}};
constexpr repair::ItemBurst kBolt3{.at = {444.690125, 207.600235}};
constexpr repair::ItemBurst kBolt4{.at = {662.831116, 256.800232}};
constexpr Setter kWebBursts[3] = {&RepairScene::BurstAt<kVaccume1>, &RepairScene::BurstAt<kVaccume2>,
                                  &RepairScene::BurstAt<kVaccume3>};

// --- the telephone ------------------------------------------------------------------------------
constexpr Pt kPhone{387, 277.200256};
constexpr Pt kWires[3] = {{478.943665, 342.000336}, {242.774628, 250.800247}, {356.352081, 290.400299}};
constexpr Pt kChipSeats[3] = {{240.971802, 196.800217}, {371.676056, 216.000259}, {501.478943, 234.000259}};
// The old chips stand in another order: old chip 1 in the third seat, 2 in the first, 3 in the second.
constexpr Pt kOldChips[3] = {kChipSeats[2], kChipSeats[0], kChipSeats[1]};
constexpr Pt kWebs[3] = {{459.112671, 348.000305}, {179.675995, 285.60025}, {281.535187, 211.200287}};
constexpr Pt kWebRings[3] = {{441.084595, 348.000305}, {171.563293, 274.800262}, {306.774628, 207.600235}};
constexpr Pt kKeys[12] = {{368.070435, 438.000336}, {444.690125, 450.000336}, {519.50708, 458.40033},
                          {393.309875, 399.600372}, {468.12677, 409.200317},  {543.845154, 416.40033},
                          {415.845093, 357.600281}, {491.563416, 366.000305}, {570.88739, 380.40033},
                          {436.577454, 316.800262}, {515.000061, 325.200287}, {593.422607, 336.000275}};
constexpr int kMissing[4] = {0, 2, 3, 8};  // the keypad keys the missing keys fill
constexpr Pt kBolts[4] = {{291.450684, 488.40033}, {553.760681, 519.600403}, {405.929565, 266.400269},
                          {673.64801, 297.600281}};

// --- steps 0 to 10: soap, sponge, water, towel, tissue --------------------------------------------
constexpr Pt kWaterMarks[3] = {{371.999176, 393.01416}, {381.599182, 300.169128}, {388.799164, 190.197357}};
constexpr Pt kDustMarks[3] = {{365.999176, 426.59137}, {383.999176, 274.253479}, {392.39917, 111.098572}};
constexpr Pt kMarkArrows[3] = {{127.19931, 424.563416}, {127.19931, 291.15506}, {116.399345, 145.126968}};
constexpr Pt kMarkBursts[3] = {{375.599182, 411.943756}, {395.999176, 259.605804}, {400.799164, 137.915649}};
constexpr Pt kBubbles[8] = {{480.746521, 474.000366}, {556.464905, 382.800323}, {223.845001, 181.200256},
                            {612.352234, 256.800232}, {182.380219, 303.600281}, {379.788727, 338.400299},
                            {419.450684, 216.000259}, {225.647858, 427.200317}};
constexpr Pt kFoam[14] = {{149.028076, 350.400299}, {295.056335, 435.600342}, {453.704224, 489.600403},
                          {554.662048, 456.000336}, {622.2677, 342.000336},   {603.338135, 212.400208},
                          {394.211243, 352.800293}, {479.845154, 258.000244}, {490.662048, 182.400208},
                          {244.577393, 262.800262}, {164.35202, 236.400208},  {329.309814, 170.400192},
                          {202.211182, 180.000229}, {264.408417, 136.800186}};
constexpr Pt kSoapHome{691.042419, 657.600281};
constexpr Pt kWaterHome{715.380554, 613.200256};
constexpr Pt kTowelHome{686.535461, 610.800262};
constexpr Pt kTissueHome{681.126953, 690.000336};
constexpr Pt kSprayHome{644.399048, 658.028137};
constexpr Pt kSprayOffset{-70, 50};

// Each stage's rub. The soap also fades the soap dust by 1 with every bubble it grows; the
// spray's loop plays throughout, the rubbing tools' only while they rub.
constexpr RubValues kSoapRub{.kind = DirtKind::Grow, .step = 0.0288, .limit = 0.9, .increment = 0.4, .coupledStep = -1};
constexpr RubValues kSpongeRub{.kind = DirtKind::Grow, .step = 0.054, .limit = 0.9, .increment = 0.44512};
constexpr RubValues kWaterRub{
    .kind = DirtKind::Shrink, .step = 0.054, .limit = 0.01, .increment = 0.379, .resumeLoop = false};
constexpr RubValues kWipeRub{.step = -2.94, .increment = kFullIn245Rubs};

// What a stage's end does with its tool and the board, besides the frame's tail: the next
// tool's panel slides in after 2 s; the board goes out by (500, 0) and comes back by (-500, 0)
// after its wait; the tool goes home, and leaves with the board after that or not; the tool's
// box leaves with the marks it wiped; and the next stage's markers show.
struct BoardTrip {
  float wait;
  bool out;
  bool back;
};
constexpr BoardTrip kOutAndBack{1.0f, true, true};
struct StageEndRow {
  engine::Sprite* T::*nextPanel;
  BoardTrip board;
  bool toolLeaves;
  bool parksHitBox;
  repair::SpriteSlots markers = nullptr;
  float markersAfter = 0.0f;
};
constexpr StageEndRow kStageEnds[T::kStageCount] = {
    {&T::spongePanel, kOutAndBack, true, false},
    {&T::waterPanel, {1.0f, true, false}, false, false},
    {&T::towelPanel, {2.0f, false, true}, true, false, all<&T::waterMarkArrows>, 3.0f},
    {&T::tissuePanel, kOutAndBack, true, true, all<&T::dustMarkArrows>, 3.0f},
    {&T::screwdriverPanel, kOutAndBack, true, true, all<&T::boltRings>, 2.0f},
};

// --- steps 10 to 20: bolts out, the cover, the webs --------------------------------------------
constexpr Pt kTipOffset{15, -100};
constexpr Pt kDriverAway{665.802979, 788.40033};
constexpr Pt kDriverHome{688.338196, 678.000305};
constexpr Pt kBoltOnThePanel{680.225464, 680.40033};
constexpr Pt kBlowerOffset{-160, 160};
constexpr Pt kBlowerHome{664.901611, 667.600311};
constexpr Pt kBlowerAt[3] = {{713.309998, 214.800232}, {394.211243, 144.000214}, {525.816956, 84.000191}};

// --- steps 20 to 40: chips, soldering, closing --------------------------------------------------
struct OldChipRow {
  int step;
  int chip;  // oldChips index
  Setter setter;
  float setterDelay;
  float hintDelay;
  bool chipPanelIn;  // the last one brings the new chips
};
constexpr OldChipRow kOldChipTaps[3] = {
    {20, 1, &RepairScene::GenVar<22>, 1.6f, 1.5f, false},
    {22, 2, &RepairScene::GenVar<24>, 1.6f, 1.5f, false},
    {24, 0, &RepairScene::GenVar<26>, 2.6f, 2.5f, true},
};
constexpr Pt kChipIcons[3] = {{718.817139, 738.800385}, {718.817139, 614}, {718.817139, 496.400269}};
constexpr Pt kChipJumps[3] = {{241.873169, 200.400208}, {376.183105, 223.200272}, {503.281738, 237.600266}};
constexpr Pt kIronHome{676.799011, 509.295807};
constexpr Pt kIronTipOffset{-210, -190};
constexpr Pt kRefitOffset{15, -130};

// The four bolts, out and falling to the panel, then back in unseen; then driven in again with
// a bolt carried on the screwdriver's tip.
constexpr repair::ScrewTurn boltOut(Pt jump, Pt seat) {
  return {.jump = jump, .rest = kDriverAway, .looseTo = kBoltOnThePanel, .backTo = seat};
}
constexpr repair::ScrewTurn boltIn(Pt jump) {
  return {.out = false, .jump = jump, .turn = {0, -20}, .rest = kDriverAway};
}
constexpr repair::ScrewRow kBoltTurns[4] = {
    {boltOut({277.028137, 577.200439}, kBolts[0]), boltIn({277.028137, 597.200439}), &RepairScene::BurstAt<kBolt1>},
    {boltOut({540.239502, 608.400391}, kBolts[1]), boltIn({540.239502, 628.400391}), &RepairScene::BurstAt<kBolt2>},
    {boltOut({391.507019, 357.600281}, kBolts[2]), boltIn({391.507019, 377.600281}), &RepairScene::BurstAt<kBolt3>},
    {boltOut({659.225464, 387.600342}, kBolts[3]), boltIn({659.225464, 407.600342}), &RepairScene::BurstAt<kBolt4>},
};

// --- steps 40 to 55: keys, stickers, the finishes -----------------------------------------------
constexpr Pt kKeyGapsAt[4] = {kKeys[kMissing[0]], kKeys[kMissing[1]], kKeys[kMissing[2]], kKeys[kMissing[3]]};
constexpr Pt kKeyPlaces[4] = {{712.422791, 761.600403}, {712.422791, 661.000366}, {712.422791, 561.000366},
                              {712.422791, 461.000366}};
// A key in its gap bursts there at half size, with the praise voice.
constexpr repair::ItemBurst kKeyBursts[4] = {{.at = {368.070435, 435.600342}}, {.at = {521.309937, 458.40033}},
                                             {.at = {394.211243, 399.600372}}, {.at = {570.88739, 379.200287}}};
// Stickers 5 to 8 fade in when their counter reads this (stickers 1 to 4 show from the start).
constexpr int kRevealAt[8] = {0, 0, 0, 0, -1, -2, -3, -4};
constexpr int kRevealOrder[4] = {6, 7, 4, 5};  // stickers 7, 8, 5, 6
// The sticker column: sticker 1 at the top, each a row below the one before; a placement closes
// the column below it up by a row.
constexpr double kStickerRow = 100;

// --- the start layout ---------------------------------------------------------------------------

// The arrows point at the marks of the towel and the tissue, bobbing from the start.
constexpr Start kMarkArrow{.scale = 0.5, .hidden = true, .rotation = 90, .motion = Motion::Bob, .to = {20, 0}};

constexpr Pt kRemovedBolts[4] = {{689.239624, 646}, {671.211426, 648}, {709.971985, 651}, {685.633972, 660.400299}};
constexpr Pt kDriverTools[2] = {kDriverAway, kDriverHome};
constexpr Pt kChipIconsIn[3] = {{1218.817139, 738.800385}, {1218.817139, 614}, {1218.817139, 496.400269}};
constexpr Pt kMissingKeysIn[4] = {{1212.422791, 761.600403}, {1212.422791, 661.000366}, {1212.422791, 561.000366},
                                  {1212.422791, 461.000366}};

// Everything the start builds between the level button and the key panel; the numbers that
// come back in the steps (homes, parking places) are the constants above.
constexpr repair::LayoutRow kLayout[] = {
    // The opened telephone: its wire, the chips and the webs inside, the cover, keys and bolts.
    {one<&T::phoneBase>, "telephone_open_part.png", 0, kPhone, 0},
    {one<&T::wireBase>, "wire.png", 0, {385.197174, 307.200256}, 0},
    {all<&T::wirePieces>, "wire_0%d.png", 1, {}, 0, {}, kWires},
    {all<&T::oldChips>, "chip_0%d.png", 1, {}, 0, {}, kOldChips},
    {all<&T::newChips>, "chip_0%d.png", 1, {}, 0, kHidden, kChipSeats},
    {rowOf<&T::webFrames, 0>, "spider_net_01%d.png", 1, kWebs[0], 0},
    {rowOf<&T::webFrames, 1>, "spider_net_02%d.png", 1, kWebs[1], 0},
    {rowOf<&T::webFrames, 2>, "spider_net_03%d.png", 1, kWebs[2], 0},
    {all<&T::webRings>, "Round.png", 0, {}, 0, kRing, kWebRings},
    {one<&T::topCover>, "telephone_top_part.png", 0, kPhone, 0},
    {all<&T::numberKeys>, "number_0%d.png", 1, {}, 0, {}, kKeys},
    {one<&T::handset>, "telephone_phone.png", 0, kPhone, 0},
    {rowOf<&T::boltFrames, 0>, "screw_driver_01%d.png", 1, kBolts[0], 0},
    {rowOf<&T::boltFrames, 1>, "screw_driver_01%d.png", 1, kBolts[1], 0},
    {rowOf<&T::boltFrames, 2>, "screw_driver_01%d.png", 1, kBolts[2], 0},
    {rowOf<&T::boltFrames, 3>, "screw_driver_01%d.png", 1, kBolts[3], 0},
    // The dirt and the cleaning tools. The water marks stay nearly clear until the sponge's foam
    // leaves them.
    {all<&T::waterMarks>, "water_11%d.png", 1, {}, 0, {.opacity = 11}, kWaterMarks},
    {all<&T::waterMarkArrows>, "Hand_Indicator.png", 0, {}, 11, kMarkArrow, kMarkArrows},
    {all<&T::dustMarks>, "camera_dust_11%d.png", 1, {}, 0, {}, kDustMarks},
    {all<&T::dustMarkArrows>, "Hand_Indicator.png", 0, {}, 11, kMarkArrow, kMarkArrows},
    {one<&T::soapDust>, "soap_dust.png", 0, kPhone, 0},
    {all<&T::soapBubbles>, "sopa_bubble_0%d.png", 1, {}, 0, {.scale = 0}, kBubbles},
    {all<&T::foamBlobs>, "soap.png", 0, {}, 0, {.scale = 0}, kFoam},
    {one<&T::toolPanel>, "panel_hand.png", 0, {1182.028381, 618.000305}, 0},
    {one<&T::soapTool>, "sopa_use.png", 0, {1191.042419, 657.600281}, 0},
    {one<&T::spongePanel>, "sponge_panel.png", 0, {1191.042419, 657.600281}, 0},
    {one<&T::spongeTool>, "sponge_use.png", 0, {1191.042419, 657.600281}, 0},
    {one<&T::waterPanel>, "panel_water.png", 0, {1237.014282, 454.800262}, 0, {.scale = 0.9, .anchor = {0.7f, 0.6f}}},
    {one<&T::waterTool>, "water.png", 0, kWaterHome, 0, {.scale = 0.9, .hidden = true, .anchor = {0.3f, 0.75f}}},
    {nullptr, "LongBlueSpray.plist", 0, kSprayHome, 0, kHidden, {}, particles<&T::waterSpray>},
    {one<&T::towelPanel>, "panel_towel20.png", 0, {1186.535461, 610.800262}, 0},
    {one<&T::towelTool>, "use_towel20.png", 0, kTowelHome, 0, kHidden},
    {one<&T::tissuePanel>, "tissue_panel.png", 0, {1181.126953, 690.000336}, 0},
    {one<&T::tissueTool>, "tissue_use12.png", 0, kTissueHome, 0, kHidden},
    // The repair's tools and parts.
    {all<&T::removedBolts>, "hand+bolt.png", 0, {}, 0, kHidden, kRemovedBolts},
    {all<&T::boltRings>, "Round.png", 0, {}, 0, kRing, kBolts},
    {one<&T::screwdriverPanel>, "screw_driver_panel.png", 0, {1195.5495, 640.800262}, 0},
    {one<&T::refitBolt>, "bolt_3.png", 0, kBoltOnThePanel, 0, kHidden},
    {all<&T::screwdriverTools>, "screw_driver_tool_0%d.png", 1, {}, 0, kHidden, kDriverTools},
    {one<&T::blowerPanel>, "panel_blower.png", 0, {1164.901611, 667.600311}, 0},
    {one<&T::blowerTool>, "use_blower.png", 0, {664.901611, 627.600311}, 0, {.hidden = true, .anchor = {0.6f, 0.15f}}},
    {one<&T::chipPanel>, "side_panel.png", 0, {1198.084717, 614}, 0},
    {all<&T::chipPanelIcons>, "panel_chip_0%d.png", 1, {}, 0, {}, kChipIconsIn},
    {all<&T::chipSlotRings>, "Round.png", 0, {}, 0, kRing, kChipSeats},
    {one<&T::solderingIron>, "shoudering.png", 0, {1176.799011, 509.295807}, 0, {.anchor = {0.5f, 0.2f}}},
    {one<&T::jointRing>, "Round.png", 0, {359.957733, 308.400299}, 0, kRing},
};

constexpr repair::BoxRow kBoxes[] = {
    {one<&T::stickerTargetBox>, {396.014099, 276.000275}, 9, 6},
    {one<&T::ironTipBox>, {2227.1548, 319.200287}, 0.5, 0.5, 20},
    {one<&T::jointBox>, {364.464783, 309.600281}, 0.5, 0.5},
    {all<&T::chipSlotBoxes>, {}, 1, 1, 0, kChipSeats},
    {all<&T::webBoxes>, {}, 0.5, 0.5, 0, kWebRings},
    {one<&T::blowerTipBox>, {1779.718445, 597.600403}, 1, 1},
    {one<&T::boltTipBox>, {2339.830963, 452.40036}, 0.5, 0.5},
    {one<&T::tissueHitBox>, {1779.718445, 597.600403}, 0.5, 0.5},
    {one<&T::towelHitBox>, {1779.718445, 597.600403}, 0.5, 0.5},
    {one<&T::waterHitBox>, {2848.225464, 324.000305}, 3, 1},
};

}  // namespace

engine::Scene* Telephone_View::createScene() { return makeScene<Telephone_View>(); }

bool Telephone_View::init() {
  if (!beginScene(kTelephone)) return false;
  buildLayout(*this, kLayout);
  hide(wirePieces[2]);
  for (auto& frames : webFrames) {  // the web dissolves through its later frames
    for (int i = 1; i < 5; ++i) hide(frames[i]);
  }
  for (int k : kMissing) {
    if (numberKeys[k]) numberKeys[k]->setOpacity(0);
  }
  for (auto& frames : boltFrames) {  // the turning and the loose frame wait hidden; the fourth is never shown
    for (int i = 1; i < 4; ++i) hide(frames[i]);
  }
  screwDriverFrames[0] = screwdriverTools[0];  // the frame's turn swaps these two
  screwDriverFrames[1] = screwdriverTools[1];
  buildKeysAndStickers();
  buildBoxes(*this, kBoxes);
  if (stickerTargetBox) stickerTargetBox->setRotation(-15.0f);
  finishSceneStart();
  return true;
}

void Telephone_View::describeState(std::string& line) const {
  auto group = [&line](const char* name, std::span<const int> states) {
    line += std::string(" ") + name + "=";
    for (std::size_t i = 0; i < states.size(); ++i) line += (i ? "," : "") + std::to_string(states[i]);
  };
  group("boltStates", boltStates);
  group("webStates", webStates);
  group("newChipStates", newChipStates);
  group("refitBoltStates", refitBoltStates);
  group("missingKeyStates", missingKeyStates);
  group("stickerStates", stickerStates);
}

// The key panel and the sticker panel stand taller than the side panel they are drawn from.
void Telephone_View::buildKeysAndStickers() {
  keyPanel = addSpriteXY(this, "side_panel.png", {1195.084717, 614}, 1.0, 1.1);
  addGroup(this, missingKeys, "panel_number_0%d.png", kMissingKeysIn);
  stickerPanel = addSpriteXY(this, "side_panel.png", {1165.084717, 614}, 1.4, 1.15, {10});
  Pt parked[8];
  for (int k = 0; k < 8; ++k) {
    stickerHomes[k] = {702, 746.800415 - kStickerRow * k};
    parked[k] = {stickerHomes[k].x + 500, stickerHomes[k].y};  // until the panel slides in
  }
  addGroup(this, stickers, "sticker_use_0%d.png", parked, 0.85, {11});
  for (int k = 4; k < 8; ++k) {
    if (stickers[k]) stickers[k]->setOpacity(0);
  }
  if (stickers[5]) stickers[5]->setScale(designScale(0.7));
  doneButton = addSprite(this, "DONE_BUTTON15.png", {1108.399048, 842.816772}, 1.0, {10});
}

// The soap and the board come in from the right, the bar set from the left.
void Telephone_View::startOpening() {
  run(soapTool, {moveBy(1.0f, kSlideIn)});
  run(toolPanel, {moveBy(1.0f, kSlideIn)});
  run(progressFrame, {moveBy(1.0f, kSlideOut)});
  run(progressStars[0], {moveBy(1.0f, kSlideOut)});
}

// The tools in the order of their steps: each taken by a touch on its icon at its step, carried
// at the next, sent home by a touch that ends there.
void Telephone_View::bindTools() {
  const repair::ToolRow rows[kToolCount] = {
      {{.takeAt = 0, .loop = "rubbing_soap.mp3"}, {.icon = soapTool, .held = soapTool, .home = kSoapHome}},
      {{.takeAt = 2, .loop = "rubbing_soap.mp3"}, {.icon = spongePanel, .held = spongeTool, .home = kSoapHome}},
      // The spray sounds from the pick-up on and blinks while it is held.
      {{.takeAt = 4, .loop = "cleaningSpray.mp3", .loopPaused = false},
       {.icon = waterPanel, .held = waterTool, .hitBox = waterHitBox, .hitOffset = {-160, 35}, .home = kWaterHome,
        .follower = waterSpray, .followerOffset = kSprayOffset, .followerBlinks = 0.2f, .followerHome = kSprayHome,
        .followerHomeSeconds = 1.0f}},
      {{.takeAt = 6, .loop = "towel.mp3"},
       {.icon = towelPanel, .held = towelTool, .hitBox = towelHitBox, .home = kTowelHome}},
      {{.takeAt = 8, .loop = "wipe_window_rub_2.mp3"},
       {.icon = tissuePanel, .held = tissueTool, .hitBox = tissueHitBox, .home = kTissueHome}},
      {{.takeAt = 10},
       {.icon = screwdriverPanel, .held = screwdriverTools[0], .hitBox = boltTipBox, .hitOffset = kTipOffset,
        .home = kDriverHome, .frame2 = screwdriverTools[1]}},
      {{.takeAt = 16, .loop = "washing-machine-3.mp3", .loopPaused = false},
       {.icon = blowerPanel, .held = blowerTool, .hitBox = blowerTipBox, .hitOffset = kBlowerOffset,
        .home = kBlowerHome}},
      // The iron is its own icon: let go, it stays in sight at its place, ready for the next tap.
      {{.takeAt = 28},
       {.icon = solderingIron, .held = solderingIron, .hitBox = ironTipBox, .hitOffset = kIronTipOffset,
        .home = kIronHome}},
      // The screwdriver comes back with a bolt on its tip.
      {{.takeAt = 32},
       {.icon = screwdriverPanel, .held = screwdriverTools[0], .hitBox = refitBolt, .hitOffset = kRefitOffset,
        .home = kDriverAway, .frame2 = screwdriverTools[1], .carriedHome = kBoltOnThePanel}},
  };
  for (int t = 0; t < kToolCount; ++t) tools[t] = rows[t];
  // The missing keys are taken at their step, each under the finger, and fitted in its gap.
  for (int k = 0; k < 4; ++k) keyGaps[k] = numberKeys[kMissing[k]];
  keys = {.takeAt = 40, .flags = missingKeyStates, .items = missingKeys, .heldZ = 15, .restZ = 10, .places = keyGaps,
          .fitAt = kKeyGapsAt, .bursts = kKeyBursts, .homes = kKeyPlaces};
  boltsOut = {.driver = &tools[ScrewdriverOut], .flags = boltStates, .rows = kBoltTurns, .rings = boltRings,
              .panel = screwdriverPanel, .shownAfter = removedBolts, .setter = GenVar_10, .stopsHint = true};
  boltsIn = {.driver = &tools[ScrewdriverIn], .flags = refitBoltStates, .rows = kBoltTurns, .out = false,
             .rings = boltRings, .panel = screwdriverPanel, .setter = GenVar_32};
}

// The soap grows the bubbles, the sponge the foam, the spray shrinks the foam away; the towel
// and the tissue wipe three marks each, a mark worn out bursting once. Every dirt sprite the
// tool meets makes its own increment, so one move over three adds three.
void Telephone_View::bindStages() {
  soapDustFading[0] = soapDust;
  constexpr repair::StageEnd kBack{.litStarBack = true, .barsComeBack = true};
  const repair::RubStage rows[kStageCount] = {
      {.rubStep = 1, .doneStep = 2, .tool = &tools[Soap].tool, .dirt = soapBubbles, .bar = progressBars[0],
       .rub = kSoapRub, .coupled = soapDustFading, .resetsCoupled = true, .end = kBack, .coinDelay = kNone,
       .ended = hook(&Telephone_View::soapDone)},
      {.rubStep = 3, .doneStep = 4, .tool = &tools[Sponge].tool, .dirt = foamBlobs, .bar = progressBars[1],
       .rub = kSpongeRub, .end = kBack, .ended = hook(&Telephone_View::spongeDone)},
      {.rubStep = 5, .doneStep = 6, .tool = &tools[Water].tool, .dirt = foamBlobs, .bar = progressBars[2],
       .rub = kWaterRub, .end = kBack, .ended = hook(&Telephone_View::waterDone)},
      {.rubStep = 7, .doneStep = 8, .tool = &tools[Towel].tool, .dirt = waterMarks, .bar = progressBars[3],
       .rub = kWipeRub, .bursts = kMarkBursts, .arrows = waterMarkArrows, .end = kBack,
       .ended = hook(&Telephone_View::stageEnd)},
      {.rubStep = 9, .doneStep = 10, .tool = &tools[Tissue].tool, .dirt = dustMarks, .bar = progressBars[4],
       .rub = kWipeRub, .bursts = kMarkBursts, .arrows = dustMarkArrows, .end = kBack,
       .ended = hook(&Telephone_View::stageEnd)},
  };
  for (int k = 0; k < kStageCount; ++k) stages[k] = rows[k];
}

// --- what the stages' completions do besides ----------------------------------------------------

void Telephone_View::soapDone(repair::RubStage& stage) {
  for (engine::Sprite* b : soapBubbles) {
    if (b) b->setScale(designScale(1.0));
  }
  stageEnd(stage);
}

// The foam leaves the water marks behind it; the bubbles go.
void Telephone_View::spongeDone(repair::RubStage& stage) {
  for (engine::Sprite* m : waterMarks) {
    if (m) m->setOpacity(255);
  }
  for (engine::Sprite* b : foamBlobs) {
    if (b) b->setScale(designScale(1.0));
  }
  for (engine::Sprite* b : soapBubbles) run(b, {Spawn::create({moveTo(0.01f, kParked), ScaleTo::create(0.01f, 0.0f)})});
  stageEnd(stage);
}

// The spray stops blinking and goes back to the bottle's panel place, hidden.
void Telephone_View::waterDone(repair::RubStage& stage) {
  for (engine::Sprite* b : foamBlobs) {
    if (b) b->setScale(0.0f);
  }
  stageEnd(stage);
  if (waterSpray) {
    waterSpray->stopAllActions();
    hide(waterSpray);
    run(waterSpray, {moveTo(1.0f, kSprayHome)});
  }
}

// By its row: the tool's box leaves with the marks done, the tool goes home, the board makes its
// trip, the next tool's panel slides in and the markers for the next stage show.
void Telephone_View::stageEnd(repair::RubStage& stage) {
  const StageEndRow& row = kStageEnds[&stage - stages];
  const Tool& tool = *stage.tool;
  if (row.parksHitBox && tool.hitBox) tool.hitBox->setPosition(at(kParked));
  sendOffWithPanel(tool, kSlideOut, row.toolLeaves);
  run(toolPanel, {delay(row.board.wait), row.board.out ? moveBy(1.0f, kSlideOut) : nullptr,
                  row.board.back ? moveBy(1.0f, kSlideIn) : nullptr});
  run(this->*row.nextPanel, {delay(2.0f), moveBy(1.0f, kSlideIn)});
  if (row.markers) showMarkersAfter(row.markers(*this), row.markersAfter);
}

// --- timed callbacks ----------------------------------------------------------------------------

void Telephone_View::Stop_Vaccume_Sound(float) { engine::audio().stopEffect(tools[Blower].tool.loopId); }

// Only stores the order: the keys take it at the layer's next re-sort (the next pick-up).
void Telephone_View::TrashZorder_Decrease(float) {
  for (engine::Sprite* key : missingKeys) {
    if (key) key->storeLocalZOrder(0);
  }
}

// --- touch handlers -----------------------------------------------------------------------------
// Each test reads the step afresh, the pick-ups taken between the taps in step order; a bolt,
// web, chip or refit bolt that comes off ends the move.

void Telephone_View::stepsBegan(Vec2 p) {
  takeTools(*this, toolRows(tools, Soap, ScrewdriverOut), p);
  coverOff(p);
  takeTools(*this, toolRows(tools, Blower, Blower), p);
  oldChipTap(p);
  if (newChipPickUp(p)) return;
  takeTools(*this, toolRows(tools, Iron, Iron), p);
  coverOn(p);
  takeTools(*this, toolRows(tools, ScrewdriverIn, ScrewdriverIn), p);
  takeItems(*this, keys, p);
  if (stickerPickUp(p)) return;
  doneFinish(p);
}

void Telephone_View::stepsMoved(Vec2 p) {
  for (repair::RubStage& stage : stages) runRubStage(*this, stage, p);
  if (unscrew(p)) return;
  allBoltsOut();
  if (blowWeb(p)) return;
  allWebsGone();
  if (newChipDrag(p)) return;
  allChipsSeated();
  solder(p);
  if (driveBoltIn(p)) return;
  allBoltsIn();
  carryItems(*this, keys, p);  // a key fitted does not end the move: the fourth closes the keys in it
  allKeysPlaced();
  stickerDrag(p);
}

void Telephone_View::stepsEnded(Vec2) {
  returnTools(*this, tools);
  newChipReturn();
  if (returnItems(*this, keys)) scheduleOnce(&Telephone_View::TrashZorder_Decrease, 0.5f);
  stickerRelease();
  stickerReveals();
  stickerFinish();
}

// --- steps 10 to 20: bolts out, the cover off, the webs blown away ------------------------------

bool Telephone_View::unscrew(Vec2 p) {
  const int b = turnNextScrew(*this, boltsOut, boltFrames, p);
  if (b < 0) return false;
  boltTipBox->setPosition(at(kParked));
  if (boltFrames[b][2]) boltFrames[b][2]->setLocalZOrder(10);
  return true;
}

void Telephone_View::allBoltsOut() {
  if (!allDone(boltStates, 1, 2)) return;
  for (engine::Sprite* s : {toolPanel, screwdriverPanel, removedBolts[0], removedBolts[1], removedBolts[2],
                            removedBolts[3]}) {
    run(s, {delay(2.5f), moveBy(1.0f, kSlideOut)});
  }
  scheduleOnce(TopOpen_Method, 3.5f);
  scheduleCoinAward(2.5f);
  stopHint();
  scheduleOnce(GenVar_15, 3.8f);
}

// The cover shakes (3 units to the right in all), rises and flies off to the left with the
// handset and all twelve keys.
void Telephone_View::coverOff(Vec2 p) {
  if (!tapped(stepCounter, p, 15, topCover)) return;
  auto shakeOff = [this](engine::Node* n) {
    run(n, {moveBy(0.2f, {-9, 0}), moveBy(0.2f, {20, 0}), moveBy(0.2f, {-19, 0}), moveBy(0.2f, {20, 0}),
            moveBy(0.2f, {-9, 0}), moveBy(0.5f, {0, 100}), moveBy(1.0f, {-595, 0})});
  };
  shakeOff(topCover);
  shakeOff(handset);
  for (engine::Sprite* key : numberKeys) shakeOff(key);
  scheduleOnce(&RepairScene::Touchwood_Sound, 1.5f);
  run(toolPanel, {delay(2.5f), moveBy(1.0f, kSlideIn)});
  run(blowerPanel, {delay(2.5f), moveBy(1.0f, kSlideIn)});
  showMarkersAfter(webRings, 2.5f);
  playEffect("button_touch.mp3");
  burstAndHintAfter(1.0f, 3.5f);
}

bool Telephone_View::blowWeb(Vec2 p) {
  if (stepCounter != 17) return false;
  dragTool(tools[Blower].tool, p);
  for (int w = 0; w < 3; ++w) {
    if (webStates[w] != 0 || !meets(webBoxes[w], blowerTipBox)) continue;
    webStates[w] = 1;
    stepCounter = 18;
    webBoxes[w]->setPosition(at(kParked));
    markerDone(webRings[w]);
    run(blowerTool, {JumpTo::create(0.5f, at(kBlowerAt[w]), 50.0f, 1), delay(1.0f), moveTo(0.5f, kBlowerHome),
                     Hide::create()});
    run(blowerPanel, {delay(2.0f), Show::create()});
    // The web dissolves frame by frame until 1.5 s.
    for (int i = 0; i < 5; ++i) {
      run(webFrames[w][i], {delay(0.5f + 0.2f * static_cast<float>(i)), Show::create(), delay(0.2f), Hide::create()});
    }
    scheduleOnce(&Telephone_View::Stop_Vaccume_Sound, 1.5f);
    scheduleOnce(GenVar_16, 2.5f);
    scheduleOnce(kWebBursts[w], 2.0f);
    stopHint();
    return true;
  }
  return false;
}

void Telephone_View::allWebsGone() {
  if (!allDone(webStates, 1, 2)) return;
  run(toolPanel, {delay(2.5f), moveBy(1.0f, kSlideOut)});
  run(blowerPanel, {delay(2.5f), moveBy(1.0f, kSlideOut)});
  scheduleCoinAward(3.0f);
  scheduleOnce(ChipIndicate_Method, 3.5f);
  scheduleOnce(&RepairScene::Etc_Method, 3.0f);  // finds step 16 again: the praise alone
  stopHint();
  scheduleOnce(GenVar_20, 3.8f);
}

// --- steps 20 to 40: chips, soldering, the cover back on and bolted ------------------------------

void Telephone_View::oldChipTap(Vec2 p) {
  for (const OldChipRow& row : kOldChipTaps) {
    engine::Sprite* chip = oldChips[row.chip];
    if (!tapped(stepCounter, p, row.step, chip)) continue;
    run(chip, {Spawn::create({moveBy(0.5f, {0, 100}), ScaleTo::create(0.5f, 1.1f)}),
               moveBy(1.0f, {0, -1000})});
    if (row.chipPanelIn) {
      for (engine::Sprite* s : {chipPanel, chipPanelIcons[0], chipPanelIcons[1], chipPanelIcons[2]}) {
        run(s, {delay(1.5f), moveBy(1.0f, kSlideIn)});
      }
    }
    scheduleOnce(&RepairScene::ToolBack_Sound, 0.5f);
    scheduleOnce(row.setter, row.setterDelay);
    playEffect("button_touch.mp3");
    burstAndHintAfter(1.5f, row.hintDelay);
    return;
  }
}

// New chip k goes only into seat k; the first chip under the finger is taken.
bool Telephone_View::newChipPickUp(Vec2 p) {
  if (stepCounter != 26) return false;
  for (int k = 0; k < 3; ++k) {
    if (newChipStates[k] != 0 || !contains(chipPanelIcons[k], p)) continue;
    newChipStates[k] = 1;
    stopReturn(chipPanelIcons[k]);
    show(chipSlotRings[k]);
    playEffect("button_touch.mp3");
    stopHint();
    return true;
  }
  return false;
}

bool Telephone_View::newChipDrag(Vec2 p) {
  for (int k = 0; k < 3; ++k) {
    if (newChipStates[k] != 1 || !chipPanelIcons[k]) continue;
    chipPanelIcons[k]->setPosition(p);
    if (!meets(chipPanelIcons[k], chipSlotBoxes[k])) continue;
    newChipStates[k] = 2;
    chipSlotBoxes[k]->setPosition(at(kParked));
    hide(chipSlotRings[k]);
    scheduleOnce(&RepairScene::Touchwood_Sound, 1.0f);
    run(chipPanelIcons[k], {JumpTo::create(1.0f, at(kChipJumps[k]), 50.0f, 1), Hide::create()});
    run(newChips[k], {delay(1.0f), Show::create()});
    scheduleOnce(&RepairScene::Etc_Method, 1.0f);
    stopHint();
    return true;
  }
  return false;
}

void Telephone_View::allChipsSeated() {
  if (!allDone(newChipStates, 2, 3)) return;
  stepCounter = 27;
  run(chipPanel, {delay(1.0f), moveBy(1.0f, kSlideOut)});
  run(solderingIron, {delay(2.0f), moveBy(1.0f, kSlideIn)});
  showMarkerAfter(jointRing, 3.0f);
  scheduleCoinAward(2.0f);
  burstAndHintAfter(2.0f, 3.0f);
  scheduleOnce(GenVar_28, 3.1f);
}

void Telephone_View::newChipReturn() {
  for (int k = 0; k < 3; ++k) {
    if (newChipStates[k] != 1) continue;
    newChipStates[k] = 0;
    playEffect(kBackToPlace);
    runReturn(chipPanelIcons[k], {moveTo(0.5f, kChipIcons[k])});
    hide(chipSlotRings[k]);
  }
}

// Once the tip meets the joint the iron follows its own moves, whatever the finger does.
void Telephone_View::solder(Vec2 p) {
  if (!carryTool(stepCounter, tools[Iron], p, jointBox)) return;
  stepCounter = 30;
  schedule(&RepairScene::Toothering_Sound, 0.5f, 1, 0.5f);
  solderJoint(*this, solderingIron,
              {.at = {572.399048, 489.464813}, .stroke = {-15, 0}, .rest = kIronHome, .off = kSlideOut,
               .smoke = {356.39917, 310.084656}, .smokeScale = 0.5},
              jointBox, jointRing, wirePieces[0], wirePieces[2]);
  run(wirePieces[1], {delay(1.0f), Hide::create()});  // the cut wire's other half
  scheduleCoinAward(2.0f);
  burstAndHintAfter(2.0f, 3.5f);
  scheduleOnce(GenVar_31, 3.6f);
}

// The cover comes back from the left edge; the keys undo their moves exactly.
void Telephone_View::coverOn(Vec2 p) {
  if (!tapped(stepCounter, p, 31, topCover)) return;
  for (engine::Sprite* n : {topCover, handset}) {
    run(n, {moveBy(1.0f, {595, 0}), moveBy(0.5f, {0, -100}), moveBy(0.2f, {-9, 0}), moveBy(0.2f, {20, 0}),
            moveBy(0.2f, {-19, 0}), moveBy(0.2f, {20, 0}), moveTo(0.2f, kPhone)});
  }
  scheduleOnce(&RepairScene::Touchwood_Sound, 1.5f);
  for (engine::Sprite* key : numberKeys) {
    run(key, {moveBy(1.0f, {595, 0}), moveBy(0.5f, {0, -100}), moveBy(0.2f, {-9, 0}), moveBy(0.2f, {20, 0}),
              moveBy(0.2f, {-19, 0}), moveBy(0.2f, {20, 0}), moveBy(0.2f, {-15, 0})});
  }
  run(toolPanel, {delay(2.5f), moveBy(1.0f, kSlideIn)});
  run(screwdriverPanel, {delay(2.5f), moveBy(1.0f, kSlideIn)});
  showMarkersAfter(boltRings, 3.5f);
  playEffect("button_touch.mp3");
  burstAndHintAfter(2.5f, 3.5f);
}

// One bolt a pick-up; no hint follows, the hand stays hidden until the keys.
bool Telephone_View::driveBoltIn(Vec2 p) {
  if (turnNextScrew(*this, boltsIn, boltFrames, p) < 0) return false;
  refitBolt->setPosition(at({688.338196, 625.200287}));
  hide(refitBolt);
  return true;
}

void Telephone_View::allBoltsIn() {
  if (!allDone(refitBoltStates, 1, 2)) return;
  for (engine::Sprite* s : {screwdriverPanel, toolPanel, removedBolts[0], removedBolts[1], removedBolts[2],
                            removedBolts[3]}) {
    run(s, {delay(2.5f), moveBy(1.0f, kSlideOut)});
  }
  for (engine::Sprite* s : {keyPanel, missingKeys[0], missingKeys[1], missingKeys[2], missingKeys[3]}) {
    run(s, {delay(3.5f), moveBy(1.0f, kSlideIn)});
  }
  // Faint outlines of the keys to come.
  for (int k : kMissing) run(numberKeys[k], {delay(4.5f), engine::FadeTo::create(0.01f, 100)});
  scheduleOnce(GenVar_40, 4.7f);
  scheduleCoinAward(3.0f);
  scheduleOnce(&RepairScene::View_End_Method, 3.5f);
  scheduleOnce(&RepairScene::Etc_Method, 3.0f);
  stopHint();
  scheduleOnce(MissingNumberIndicate_Method, 4.5f);
}

// --- steps 40 to 55: the missing keys, the stickers and the two finishes ------------------------

void Telephone_View::allKeysPlaced() {
  if (!allDone(missingKeyStates, 2, 3)) return;
  stepCounter = 45;
  for (engine::Sprite* s : {keyPanel, missingKeys[0], missingKeys[1], missingKeys[2], missingKeys[3]}) {
    run(s, {delay(1.0f), moveBy(1.0f, kSlideOut)});
  }
  for (engine::Sprite* s : stickers) run(s, {delay(2.0f), moveBy(1.0f, kSlideIn)});
  run(stickerPanel, {delay(2.0f), moveBy(1.0f, kSlideIn)});
  run(doneButton, {delay(2.0f), moveBy(1.0f, kSlideIn)});
  scheduleOnce(&RepairScene::rendomsound, 0.25f);
  scheduleCoinAward(1.0f);
  burstAndHintAfter(1.0f, 3.0f);
}

// A sticker's opacity is its state in the column: 255 shown, 250 over the body, 0 not yet shown.
bool Telephone_View::stickerPickUp(Vec2 p) {
  if (stepCounter != 45) return false;
  for (int k = 0; k < 8; ++k) {
    engine::Sprite* s = stickers[k];
    if (stickerStates[k] != 0 || !s || s->getOpacity() != 255 || !contains(s, p)) continue;
    stickerStates[k] = 1;
    // Held, it stays at the finger: every move it was making stops here, its way home, the
    // column's slide in or closing up, and a reveal's fade still to come, which would light it
    // up again over the body and send it home at the release. It goes home to its own column
    // place when it is let go.
    s->stopAllActions();
    playEffect("button_touch123.mp3");
    stopHint();
    return true;
  }
  return false;
}

void Telephone_View::stickerDrag(Vec2 p) {
  for (int k = 0; k < 8; ++k) {
    engine::Sprite* s = stickers[k];
    if (stickerStates[k] != 1 || !s) continue;
    s->setPosition(p);
    s->setOpacity(meets(s, stickerTargetBox) ? 250 : 255);
  }
}

// The DONE finish: placed stickers stay on the telephone, the rest leave with the panel. A
// sticker still waiting for its reveal (opacity 0) leaves too, so that it fades in off the
// screen and not alone in the empty column.
void Telephone_View::doneFinish(Vec2 p) {
  if (stepCounter != 45 || !contains(doneButton, p)) return;
  stepCounter = 55;
  setAll(stickerStates, 4);
  run(stickerPanel, {moveBy(0.5f, kSlideOut)});
  run(doneButton, {moveBy(0.5f, {1000, 0})});
  for (int k = 0; k < 8; ++k) {
    if (inTheColumn(k)) run(stickers[k], {moveBy(0.5f, kSlideOut)});
  }
  levelEndBurst(*this, kDoneBurst);
  runFinish(*this, kDoneFinish);
  stopHint();
}

// Shown in the column (255), or, among stickers 5 to 8, there still to be revealed (0).
bool Telephone_View::inTheColumn(int sticker) const {
  const engine::Sprite* s = stickers[sticker];
  return s && (s->getOpacity() == 255 || (sticker >= 4 && s->getOpacity() == 0));
}

int* Telephone_View::revealCounter(int sticker) {
  switch (sticker) {
    case 4: return &sticker5Reveal;
    case 5: return &sticker6Reveal;
    case 6: return &sticker7Reveal;
    case 7: return &sticker8Reveal;
    default: return nullptr;
  }
}

// Let go away from the body the sticker goes back to its place in the column, wherever it was
// taken; over it, it stays where it was let go and the column below closes up by one place.
void Telephone_View::stickerRelease() {
  for (int k = 0; k < 8; ++k) {
    engine::Sprite* s = stickers[k];
    if (!s) continue;
    if (stickerStates[k] == 1 && s->getOpacity() == 255) {
      stickerStates[k] = 0;
      playEffect("general_tools_back_to_place123.mp3");
      // Its home already counts what is left of a slide in or a closing up it was taken in. The
      // way back is a relative move, so that the column closing up or leaving with the panel on
      // the way takes it along, as it does the stickers standing in the column.
      s->stopAllActions();
      runReturn(s, {engine::MoveBy::create(0.5f, at(stickerHomes[k]) - s->getPosition())});
    }
    if (stickerStates[k] != 1 || s->getOpacity() != 250) continue;
    stickerStates[k] = 3;
    for (int j = k + 1; j < 8; ++j) {
      if (!inTheColumn(j)) continue;
      stickerHomes[j].y += kStickerRow;
      run(stickers[j], {moveBy(0.5f, {0, kStickerRow})});
      if (int* counter = revealCounter(j)) --*counter;
    }
  }
}

void Telephone_View::stickerReveals() {
  for (int k : kRevealOrder) {
    if (*revealCounter(k) != kRevealAt[k] || stickerStates[k] != 0) continue;
    run(stickers[k], {delay(0.5f), engine::FadeTo::create(0.01f, 255)});
  }
}

// The sticker finish: its burst at the screen centre, no popup click, the level button stays.
void Telephone_View::stickerFinish() {
  if (!allDone(stickerStates, 3, 4)) return;
  stepCounter = 55;
  run(stickerPanel, {moveBy(0.5f, kSlideOut)});
  run(doneButton, {moveBy(0.5f, kSlideOut)});
  levelEndBurst(*this, kStickerBurst);
  runFinish(*this, kStickerFinish);
}
