#include "repair/Casio_View.h"

#include <algorithm>
#include <cstdint>

#include "repair/frame/SceneNames.h"

namespace {

using CasioSetter = void (Casio_View::*)(float);

bool screwsOutCounted(const RepairScene& s) { return allAre(static_cast<const Casio_View&>(s).screwFlags, 2); }
bool roachesCounted(const RepairScene& s) { return allAre(static_cast<const Casio_View&>(s).roachFlags, 2); }

// The hint hand, by the step counter when the hint runs (busy values point at what comes). The
// rows with a test come after the step row they share a moment with, so that they win.
constexpr HintCase kHints[] = {
    drag(0, {363.599182, 199.211426}, {574.799011, 475.042267}),
    drag(3, {676.799011, 490.366241}, {212.399277, 200.112839}),
    blinkWhen(screwsOutCounted, {418.799164, 189.295944}),
    drag(7, {671.998962, 505.690155}, {332.3992, 301.070557}),
    dragWhen(roachesCounted, {676.799011, 507.492981}, {275.999237, 204.619843}),
    drag(12, {643.199036, 496.676117}, {199.19928, 256.000153}),
    drag(14, {669.598999, 487.661987}, {311.999207, 193.802963}),
    blink(18, {359.999207, 286.64801}),
    drag(20, {265.199249, 600.338074}, {441.599121, 489.464813}),
    blink(22, {71.999344, 192.901611}),
    blink(24, {410.39917, 246.084671}),
    drag(26, {665.999023, 508.394379}, {400.799164, 282.140991}),
    drag(28, {688.79895, 492.169037}, {403.199188, 227.155075}),
    blink(31, {397.199188, 350.64798}),
    drag(36, {560.399109, 489.464813}, {298.799225, 212.73259}),
    drag(38, {667.199036, 503.88739}, {410.39917, 454.309937}),
    drag(40, {641.999023, 606.816895}, {513.599121, 581.408447}),
    drag(42, {425.999146, 433.577515}, {412.799164, 193.802963}),
};

constexpr float kNo = repair::kNone;
constexpr Pt kKeypadMiddle{391.199188, 269.521271};
constexpr Pt kCapBurst{381.599182, 310.986023};

// The step burst, by the step counter when `Etc_Method` runs.
constexpr BurstCase kBursts[] = {
    stepBurst(1, kKeypadMiddle, 1, 1.0f, 2.0f),
    stepBurst(22, {405.599152, 539.943665}, 1, kNo, kNo),
    stepBurst(33, kCapBurst, 0.5, kNo, 1.0f),
    stepBurst(37, kKeypadMiddle, 1, 1.0f, 2.0f),
    stepBurst(45, kKeypadMiddle, 1, 1.0f, kNo),
};

const repair::RepairSceneValues kCasio{
    .shelfLevel = 10,
    .repairState = 11,
    .openEvent = "Mendora_Casio_Open",
    .finishEvent = "Mendora_Casio_Finish",
    .background = "mobile_repair_bg.png",
    .levelButton = {596.399048, 961.802673},
    .popupZLevelButton = 1000.0f,
    .popupZBackKey = 100.0f,
    .toolComeDelay = 0.01f,
    .firstHintDelay = 1.0f,
    .praiseSlot2 = "awesome123.mp3",
    .coinZ = {0, 15.0f},
    .barCount = 5,
    .hints = kHints,
    .bursts = kBursts,
};

// The polish fills the fifth bar: the finish, with its coin award and the level button's jump
// both after the bar's own completion has played.
constexpr repair::FinishValues kFinish{
    .finalStep = 45, .levelEndDelay = 2.0f, .coinDelay = 1.0f, .jump = true, .jumpDelay = 2.0f};

// --- steps 0 to 2 and 35 to 38: keys -----------------------------------------------------------
constexpr Pt kKeyHomes[9] = {{189.599274, 274.929688}, {265.199249, 265.014252}, {346.799225, 261.4086},
                             {435.599121, 261.4086},   {518.399109, 264.112793}, {583.199036, 273.831116},
                             {223.199265, 292.056458}, {389.999146, 287.549438}, {555.599121, 290.253662}};
constexpr Pt kKeyLandings[9] = {{572.399048, 528.225342}, {552.399048, 528.225342}, {532.399048, 528.225342},
                                {572.399048, 528.225342}, {592.399048, 528.225342}, {612.399048, 528.225342},
                                {558.399048, 528.225342}, {588.399048, 528.225342}, {602.399048, 528.225342}};
constexpr Pt kBasketParked{1065.199097, 508.394379};

constexpr CasioSetter kBasketZorder[9] = {
    &Casio_View::Basket_Zorder<1>, &Casio_View::Basket_Zorder<2>, &Casio_View::Basket_Zorder<3>,
    &Casio_View::Basket_Zorder<4>, &Casio_View::Basket_Zorder<5>, &Casio_View::Basket_Zorder<6>,
    &Casio_View::Basket_Zorder<7>, &Casio_View::Basket_Zorder<8>, &Casio_View::Basket_Zorder<9>};

// The two trips of the keys: from the keypad into the basket, and from the basket back onto
// their own slots. A key lands where it touches its target and glides back when let go.
struct KeyTrip {
  int pickStep;
  bool toBasket;  // the target is the basket front, else the key's own slot mark
  const Pt* landAt;
  const Pt* letGoTo;
};
constexpr int kIntoBasket = 0;
constexpr int kBackToSlots = 1;
constexpr KeyTrip kKeyTrips[2] = {{0, true, kKeyLandings, kKeyHomes}, {36, false, kKeyHomes, kKeyLandings}};
constexpr auto GenVar_2 = &RepairScene::GroupVar<2, &Casio_View::keyFlags, 5>;
constexpr auto GenVar_38 = &RepairScene::GroupVar<38, &Casio_View::keyBackFlags, 5>;

// --- steps 2 to 7: screws out -------------------------------------------------------------------
constexpr Pt kDriverRest{637.199097, 545.352112};
constexpr Pt kLooseScrew{634.799011, 383.098663};  // where a removed screw flies to
constexpr Pt kScrewHoles[3] = {{176.399292, 275.831116}, {385.199188, 404.732483}, {590.399048, 276.732544}};
constexpr Pt kScrewBursts[3] = {{179.999298, 257.802948}, {386.39917, 391.211334}, {590.399048, 258.704346}};
constexpr Pt kDriverTipOffset{-5, -150};
constexpr Pt kScrewBackTipOffset{-5, -165};
constexpr repair::ItemBurst kScrewBurstRows[3] = {
    {.at = kScrewBursts[0]}, {.at = kScrewBursts[1]}, {.at = kScrewBursts[2]}};
constexpr auto Bolt1_ETC = &RepairScene::BurstAt<kScrewBurstRows[0]>;
constexpr auto Bolt2_ETC = &RepairScene::BurstAt<kScrewBurstRows[1]>;
constexpr auto Bolt3_ETC = &RepairScene::BurstAt<kScrewBurstRows[2]>;
// The driver's turn taking each screw out (it flies to the tray and back into its hole unseen) and
// driving it back in, and the screw's burst after either.
constexpr repair::ScrewTurn screwOut(Pt jump, Pt hole) {
  return {.jump = jump, .rest = kDriverRest, .looseTo = kLooseScrew, .backTo = hole};
}
constexpr repair::ScrewTurn screwIn(Pt jump) {
  return {.out = false, .jump = jump, .turn = {0, -20}, .rest = kDriverRest};
}
constexpr repair::ScrewRow kScrewTurns[3] = {
    {screwOut({181.19928, 416.450745}, kScrewHoles[0]), screwIn({181.19928, 436.450745}), Bolt1_ETC},
    {screwOut({389.999146, 544.450745}, kScrewHoles[1]), screwIn({389.999146, 564.450745}), Bolt2_ETC},
    {screwOut({595.199097, 416.450745}, kScrewHoles[2]), screwIn({595.199097, 436.450745}), Bolt3_ETC},
};
// The setters that close the screws' stages: a driver still in the hand goes where the stage's
// end has sent it, the screw it drives in hidden where it is.
constexpr repair::ToolAway kScrewStays{.parksHitBox = false};
constexpr auto GenVar_6 =
    &RepairScene::ClosingVar<6, &Casio_View::screwFlags, 5, &Casio_View::tools, Casio_View::Driver>;
constexpr auto GenVar_35 = &RepairScene::ClosingVar<35, &Casio_View::screwBackFlags, 5, &Casio_View::tools,
                                                    Casio_View::DriverAgain, kScrewStays>;
constexpr HintCase kScrewLastHint = drag(0, {679.199036, 481.352112}, {419.999146, 338.02829});
constexpr auto ScrewLast_indicator = &RepairScene::AimHint<kScrewLastHint>;

// --- steps 7 to 10: cockroaches -----------------------------------------------------------------
constexpr Pt kRoachesAt[4] = {{298.799225, 346.140961}, {266.399231, 262.309998}, {427.199158, 261.4086},
                              {476.399109, 354.253632}};
constexpr Pt kSprayAt[4] = {{406.799164, 362.366302}, {371.999176, 269.521271}, {523.199158, 265.014252},
                            {579.599121, 364.169067}};
constexpr Pt kMistAt[4] = {{353.999176, 402.929626}, {320.3992, 313.690247}, {469.199127, 307.380432},
                           {524.399109, 409.239502}};
constexpr Pt kRoachBursts[4] = {{297.599213, 347.042328}, {266.399231, 265.915619}, {429.599121, 262.309998},
                                {475.199127, 362.366302}};
constexpr Pt kCanOnTray{645.59906, 602.140808};
constexpr Pt kMistParked{3637.199097, 545.352112};
constexpr Pt kSprayTipOffset{-110, -20};
// A can still in the hand when the stage closes goes out with the tray.
constexpr Pt kCanOut{1145.59906, 602.140808};
constexpr repair::ToolAway kCanAway{.outPlace = kCanOut};
constexpr auto GenVar_10 =
    &RepairScene::ClosingVar<10, &Casio_View::roachFlags, 5, &Casio_View::tools, Casio_View::Spray, kCanAway>;
constexpr repair::ItemBurst kRoachBurstRows[4] = {
    {.at = kRoachBursts[0]}, {.at = kRoachBursts[1]}, {.at = kRoachBursts[2]}, {.at = kRoachBursts[3]}};
constexpr auto Spray1_ETC = &RepairScene::BurstAt<kRoachBurstRows[0]>;
constexpr auto Spray2_ETC = &RepairScene::BurstAt<kRoachBurstRows[1]>;
constexpr auto Spray3_ETC = &RepairScene::BurstAt<kRoachBurstRows[2]>;
constexpr auto Spray4_ETC = &RepairScene::BurstAt<kRoachBurstRows[3]>;
constexpr void (RepairScene::*kSprayBursts[4])(float) = {Spray1_ETC, Spray2_ETC, Spray3_ETC, Spray4_ETC};
// Each cockroach's idle wiggle: a move and its way back, for ever.
struct Wiggle {
  Pt by;
  float seconds;
  bool flipped;
};
constexpr Wiggle kWiggles[4] = {{{-2, -2}, 0.25f, true}, {{2, -2}, 0.4f, false}, {{2, -2}, 0.25f, false},
                                {{-2, 2}, 0.25f, false}};

// --- steps 10 to 19: the four rub stages --------------------------------------------------------
constexpr Pt kTissueSpots[3] = {{254.399261, 257.802948}, {338.39917, 345.239532}, {411.599152, 324.507141}};
constexpr Pt kTissueArrows[3] = {{299.399261, 267.802948}, {383.39917, 355.239532}, {456.599152, 334.507141}};
constexpr Pt kTissueBursts[3] = {{243.599258, 261.4086}, {337.199188, 343.436768}, {410.39917, 320.000122}};
constexpr Pt kWebs[7] = {{405.599152, 327.211334}, {185.999283, 297.464905}, {476.399109, 345.239532},
                         {465.599121, 233.464935}, {562.799072, 289.352234}, {291.599243, 342.535309},
                         {338.39917, 377.690186}};
constexpr Pt kWebArrows[7] = {{450.599152, 337.211334}, {230.999283, 307.464905}, {521.399109, 355.239532},
                              {510.599121, 243.464935}, {607.799072, 299.352234}, {336.599243, 352.535309},
                              {383.39917, 387.690186}};
constexpr Pt kDust[5] = {{425.999146, 349.746582}, {376.799194, 278.535339}, {295.199219, 245.183258},
                         {289.199219, 338.02829}, {512.399109, 306.479004}};
constexpr Pt kEarbudSpots[2] = {{423.599152, 392.112762}, {200.399277, 344.338104}};
constexpr Pt kEarbudArrows[2] = {{468.599152, 402.112762}, {245.399277, 354.338104}};
constexpr Pt kEarbudBursts[2] = {{417.599121, 388.507111}, {215.999268, 356.957855}};

constexpr Pt kTissueHome{641.999023, 586.816895};
constexpr Pt kWebHome{619.199036, 584.112671};
constexpr Pt kDustHome{615.599121, 585.014099};
constexpr Pt kEarbudHome{615.599121, 550.014099};
constexpr RubValues kTissueRub{.step = -2.82, .increment = 0.43};
constexpr RubValues kWebRub{.step = -6.86, .increment = 0.43};
constexpr RubValues kDustRub{.step = -4.9, .increment = kFullIn245Rubs};
constexpr RubValues kEarbudRub{.step = -1.96, .increment = kFullIn245Rubs};

// --- steps 19 to 23: soldering ------------------------------------------------------------------
constexpr Pt kIronPlace{193.199295, 721.126709};
constexpr Pt kSolderAt{311.999207, 679.661865};
constexpr Pt kSmokeAt{412.799164, 553.464783};
constexpr Pt kIronTipOffset{120, -105};

// --- steps 23 to 32: cover and cells ------------------------------------------------------------
constexpr Pt kCellsOnTray[2] = {{629.577637, 563.200287}, {661.859314, 544.000305}};
constexpr Pt kCellSeats[2] = {{379.199158, 329.014191}, {376.799194, 286.64801}};
// What each cell's landing opens: the second cell, then the cap to shut.
constexpr Setter kCellSetters[2] = {&Casio_View::GenVar<29>, &Casio_View::GenVar<32>};

// --- steps 38 to 45: brush, gel and polish ------------------------------------------------------
constexpr Pt kBrushRest{473.783752, 498.489502};
constexpr Pt kSqueezeAt{513.599121, 581.408447};
constexpr Pt kGelPlace{641.999023, 606.816895};
constexpr Pt kBrushPlace{681.999023, 586.816895};
constexpr Pt kBubblesRest{327.599213, 530.028198};
constexpr Pt kPolishOffset{-70, -10};
constexpr RubValues kPolishRub{.step = -1.0, .increment = kFullIn245Rubs};

void setZ(engine::Node* node, int z) {
  if (node) node->setLocalZOrder(z);
}
void park(engine::Node* node) {
  if (node) node->setPosition(designPoint(kParked.x, kParked.y));
}

// --- the start layout ---------------------------------------------------------------------------

using C = Casio_View;
constexpr Start arrow(double scale) {
  return {.scale = scale, .hidden = true, .rotation = -90, .motion = Motion::Bob, .to = {20, 0}};
}
constexpr Start kHeldBrush{.hidden = true, .anchor = {0.8f, 0.45f}};

// The places of the layout's groups; the screw in its hole stands with the back, 1000 to the right
// until the turn-over.
constexpr Pt kTrayScrewsAt[3] = {{627.59906, 533.633789}, {674.399048, 532.732361}, {644.399048, 537.239441}};
constexpr Pt kScrewFramesAt[3][3] = {
    {{1176.399292, 275.831116}, kScrewHoles[0], kScrewHoles[0]},
    {{1385.199188, 404.732483}, kScrewHoles[1], kScrewHoles[1]},
    {{1590.399048, 276.732544}, kScrewHoles[2], kScrewHoles[2]},
};
constexpr Pt kJointFramesAt[3] = {{373.199188, 539.042236}, {596.399048, 632.788696}, {182.399292, 453.408508}};
constexpr Pt kCellSlotsAt[2] = {{381.599182, 320.000122}, {380.399139, 275.831116}};

// Everything the start builds between the continue arrow and the boxes, front, keys and basket
// first, then the inside with its dirt, the back with its screws, and the tools.
constexpr repair::LayoutRow kLayout[] = {
    {one<&C::toolTray>, "panel_hand.png", 0, {1157.398987, 518.000305}, 10},
    {one<&C::front>, "front_top_part.png", 0, {384, 246.986038}, 0},
    {one<&C::keypad>, "casio_switch_bg.png", 0, {381.599182, 265.014252}, 0},
    {one<&C::basketBack>, "basket_back55.png", 0, kBasketParked, 9},
    {all<&C::keySlots>, "shadow_%d.png", 1, {}, 0, kHidden, kKeyHomes},
    {all<&C::keys>, "switch_0%d.png", 1, {}, 0, {}, kKeyHomes},
    {one<&C::basketFront>, "basket_top55.png", 0, kBasketParked, 12},
    // The inside, its wire and its dirt, each kind of dirt with its marks.
    {one<&C::inside>, "inside.png", 0, {1384, 246.986038}, 0},
    {one<&C::cutWire>, "blue_wire_cut1.png", 0, {334.799225, 322.704315}, 0, kHidden},
    {one<&C::joinedWire>, "blue_wire_cut2.png", 0, {334.799225, 322.704315}, 0, kHidden},
    {all<&C::earbudSpots>, "earbud_clean_0%d.png", 1, {}, 0, kHidden, kEarbudSpots},
    {all<&C::earbudArrows>, "Hand_Indicator.png", 0, {}, 0, arrow(0.4), kEarbudArrows},
    {all<&C::dust>, "dust_0%d.png", 1, {}, 0, kHidden, kDust},
    {all<&C::dustRings>, "IndicatorRound.png", 0, {}, 0, kRing, kDust},
    {all<&C::webs>, "spider_net_05%d.png", 1, {}, 0, kHidden, kWebs},
    {all<&C::webArrows>, "Hand_Indicator.png", 0, {}, 0, arrow(0.4), kWebArrows},
    {all<&C::tissueSpots>, "Tissue_paper_clean_0%d.png", 1, {}, 0, {.opacity = 11}, kTissueSpots},
    {all<&C::tissueArrows>, "Hand_Indicator.png", 0, {}, 0, arrow(0.5), kTissueArrows},
    {all<&C::roaches>, "cockroach_02.png", 0, {}, 0, kHidden, kRoachesAt},
    {all<&C::roachRings>, "IndicatorRound.png", 0, {}, 0, kRing, kRoachesAt},
    // The back, its cap and its screws, the screws on the tray and the driver.
    {one<&C::backCover>, "back_side55.png", 0, {1384, 246.986038}, 0},
    {one<&C::capClosed>, "battery_cap_close.png", 0, {1376.799194, 357.056427}, 0},
    {one<&C::capOpen>, "battery_cap_opne.png", 0, {1377.999176, 355.154999}, 0, kHidden},
    {all<&C::trayScrews>, "screw_ani_053.png", 0, {}, 20, {.hidden = true, .rotation = -90}, kTrayScrewsAt},
    {rowOf<&C::screwFrames, 0>, "screw_ani_05%d.png", 1, {}, 20, {}, kScrewFramesAt[0]},
    {rowOf<&C::screwFrames, 1>, "screw_ani_05%d.png", 1, {}, 20, {}, kScrewFramesAt[1]},
    {rowOf<&C::screwFrames, 2>, "screw_ani_05%d.png", 1, {}, 20, {}, kScrewFramesAt[2]},
    {all<&C::screwRings>, "IndicatorRound.png", 0, {}, 20, kRing, kScrewBursts},
    {one<&C::driverPanel>, "panel_driver.png", 0, {1137.199097, 545.352112}, 20, {.scale = 0.8}},
    {one<&C::screwBackTip>, "screw_ani_053.png", 0, kLooseScrew, 0, kHidden},
    {all<&C::drivers>, "screw_driver_ani_0%d.png", 1, kDriverRest, 20, kHidden},
    // The wire's close-up, and the tools with their panels.
    {one<&C::closeUpBackdrop>, "zoom_black_bg.png", 0, {384, 512}, 0, {.scale = 0.0}},
    {all<&C::jointFrames>, "blue_wire_zoom_joint_%d.png", 1, {}, 0, kHidden, kJointFramesAt},
    {one<&C::sprayCan>, "cockroach_panel.png", 0, {1145.59906, 602.140808}, 11},
    {nullptr, "InsectSpray.plist", 0, {512, 384}, 0, {.globalZ = 10.0f}, {}, particles<&C::sprayMist>},
    {one<&C::tissuePanel>, "panel_tissue55.png", 0, {1141.999023, 586.816895}, 11},
    {one<&C::tissue>, "use_tissue55.png", 0, kTissueHome, 11, kHidden},
    {one<&C::webPanel>, "panel_spider_remove_tool.png", 0, {1119.199036, 584.112671}, 11},
    {one<&C::webTool>, "spider_remove_tool.png", 0, kWebHome, 11, {.hidden = true, .anchor = {0.7f, 0.3f}}},
    {one<&C::dustPanel>, "panel_ust_remove.png", 0, {1115.599121, 585.014099}, 11},
    {one<&C::dustTool>, "dust_remove55.png", 0, kDustHome, 11, kHidden},
    {one<&C::earbudPanel>, "panel_earbud.png", 0, {1115.599121, 550.014099}, 11},
    {all<&C::earbud>, "earbud_0%d.png", 1, kEarbudHome, 11, {.opacity = 0}},
    {one<&C::jointRing>, "IndicatorRound.png", 0, {413.999146, 556.169006}, 0, kRing},
    {one<&C::iron>, "shoudring55.png", 0, {-306.800705, 721.126709}, 0, {.anchor = {0.5f, 0.2f}, .globalZ = 11.0f}},
    {item<&C::cells, 0>, "use_battery_052.png", 0, {1129.577637, 563.200287}, 12, {.scale = 0.7}},
    {item<&C::cells, 1>, "use_battery_052.png", 0, {1161.859314, 544.000305}, 11, {.scale = 0.7}},
    {one<&C::brushPanel>, "use_brus_55.png", 0, {1181.999023, 586.816895}, 11, {.anchor = {0.8f, 0.45f}}},
    {nullptr, "BrushBubble.plist", 0, {393.599152, 534.535217}, 11, {}, {}, particles<&C::brushBubbles>},
    {one<&C::heldBrush>, "brush_01.png", 0, {641.999023, 586.816895}, 11, kHeldBrush},
    {one<&C::workingBrush>, "brush_02.png", 0, {453.66626, 523.377991}, 11, kHeldBrush},
    {one<&C::gelPanel>, "Panel_gel.png", 0, {1141.999023, 606.816895}, 11, {.scale = 0.8}},
    {one<&C::gelLayer>, "brush_gel.png", 0, {389.928345, 515.555847}, 11, {.scale = 0.0}},
    {all<&C::gelTubes>, "gel_use_01.png", 0, {641.999023, 586.816895}, 11, {.hidden = true, .rotation = -90}},
    {one<&C::gelDrop>, "gel_drop.png", 0, {384.810852, 544.711914}, 11, kHidden},
};

// The invisible boxes: targets, and the tools' tips parked until they are taken.
constexpr repair::BoxRow kBoxes[] = {
    {one<&C::polishArea>, {392.39917, 289.352234}, 9, 7, 5},
    {one<&C::brushTarget>, {401.999146, 506.591583}, 0.5, 0.5, 5},
    {one<&C::polishTip>, {1779.718445, 597.600403}, 1, 1, 5},
    {all<&C::cellSlots>, {}, 1, 1, 20, kCellSlotsAt},
    {one<&C::ironTip>, {2227.1548, 319.200287}, 0.5, 0.5, 20},
    {one<&C::jointTapBox>, {338.39917, 319.098663}, 1, 1, 20},
    {one<&C::closeUpJointBox>, {410.39917, 552.563354}, 1, 1, 20},
    {one<&C::earbudTip>, {3510.197174, 273.60025}, 0.5, 0.5, 20},
    {one<&C::dustTip>, {3510.197174, 273.60025}, 0.5, 0.5, 20},
    {one<&C::webTip>, {3686.398987, 329.915588}, 0.5, 0.5, 50},
    {one<&C::tissueTip>, {3686.398987, 329.915588}, 0.5, 0.5},
    {one<&C::sprayTip>, {3686.398987, 329.915588}, 1, 1},
    {one<&C::driverTip>, {2339.830963, 452.40036}, 0.5, 0.5},
};

}  // namespace

// --- timed callbacks ----------------------------------------------------------------------------

template <int K>
void Casio_View::Basket_Zorder(float) {
  setZ(basketBack, 8);
  setZ(keys[K - 1], 10);
  setZ(basketFront, 11);
}

void Casio_View::TrashZorder_Decrease(float) {
  for (int k = 0; k < kKeys; ++k) setZ(keys[k], k < 6 ? 8 : 9);
}

void Casio_View::Spray_Sound(float) { playEffect("cleaningSpray.mp3"); }

// --- scene start --------------------------------------------------------------------------------

engine::Scene* Casio_View::createScene() { return makeScene<Casio_View>(); }

bool Casio_View::init() {
  if (!beginScene(kCasio)) return false;
  continueArrow.build(this, {1192.398987, 826.647705});
  buildLayout(*this, kLayout);
  // The bottom row's slot marks draw over the basket; each cockroach wiggles its own way; a
  // screw's turning and loose frames wait hidden.
  for (int k = 6; k < kKeys; ++k) keySlots[k]->setGlobalZOrder(16.0f);
  for (int k = 0; k < kRoaches; ++k) {
    const Wiggle& w = kWiggles[k];
    roaches[k]->setFlippedX(w.flipped);
    forever(roaches[k], {moveBy(w.seconds, w.by), moveBy(w.seconds, {-w.by.x, -w.by.y})});
  }
  for (auto& frames : screwFrames) {
    hide(frames[1]);
    hide(frames[2]);
  }
  screwDriverFrames[0] = drivers[0];
  screwDriverFrames[1] = drivers[1];
  buildBoxes(*this, kBoxes);
  finishSceneStart();
  return true;
}

void Casio_View::startOpening() {
  run(basketFront, {moveBy(1.0f, kSlideIn)});
  run(basketBack, {moveBy(1.0f, kSlideIn)});
}

// --- tools and rub stages -----------------------------------------------------------------------

// The tools in the order of their steps: each taken by a touch on its icon at its step, worked or
// carried at the next, sent home by a touch that ends there.
void Casio_View::bindTools() {
  auto cell = [this](int c, repair::ToolLook look) {
    return Tool{.icon = cells[c], .held = cells[c], .home = kCellsOnTray[c], .takenLook = look};
  };
  const repair::ToolRow rows[kToolCount] = {
      {{.takeAt = 3},
       {.icon = driverPanel, .held = drivers[0], .hitBox = driverTip, .hitOffset = kDriverTipOffset,
        .home = kDriverRest, .frame2 = drivers[1]},
       nullptr, hook(&Casio_View::driverBack)},
      // The can is its own panel; it tilts in the finger.
      {{.takeAt = 7},
       {.icon = sprayCan, .held = sprayCan, .hitBox = sprayTip, .hitOffset = kSprayTipOffset, .home = kCanOnTray,
        .takenLook = {.rotation = -45.0f, .scale = {}}},
       nullptr, hook(&Casio_View::sprayBack)},
      // The rubbing tools sound only while they rub; the tissue box stays on the panel while a
      // tissue is held, and the earbud is two copies, the dirty one darkening as it works.
      {{.takeAt = 10, .loop = "towel.mp3"},
       {.icon = tissuePanel, .held = tissue, .hitBox = tissueTip, .home = kTissueHome, .iconStays = true}},
      {{.takeAt = 12, .loop = "towel_use.mp3"},
       {.icon = webPanel, .held = webTool, .hitBox = webTip, .hitOffset = {-50, 70}, .home = kWebHome}},
      {{.takeAt = 14, .loop = "brush_comb_hair1.mp3"},
       {.icon = dustPanel, .held = dustTool, .hitBox = dustTip, .hitOffset = {-60, -52}, .home = kDustHome}},
      {{.takeAt = 16, .loop = "towel_use.mp3"},
       {.icon = earbudPanel, .held = earbud[0], .hitBox = earbudTip, .hitOffset = {-60, -87}, .home = kEarbudHome,
        .frame2 = earbud[1]},
       hook(&Casio_View::earbudTaken), hook(&Casio_View::earbudBack)},
      {{.takeAt = 20},
       {.icon = iron, .held = iron, .hitBox = ironTip, .hitOffset = kIronTipOffset, .home = kIronPlace}},
      // The cells come off the tray at full size, the second above the first, already in.
      {{.takeAt = 26}, cell(0, {.rotation = {}, .scale = 1.0}), hook(&Casio_View::cellTaken),
       hook(&Casio_View::cellBack)},
      {{.takeAt = 29}, cell(1, {.rotation = {}, .scale = 1.0, .localZ = 13}), hook(&Casio_View::cellTaken),
       hook(&Casio_View::cellBack)},
      // The driver again, the screw it drives in carried in sight on its tip.
      {{.takeAt = 32},
       {.icon = driverPanel, .held = drivers[0], .hitBox = screwBackTip, .hitOffset = kScrewBackTipOffset,
        .home = kDriverRest, .frame2 = drivers[1], .carriedHome = kLooseScrew},
       nullptr, hook(&Casio_View::driverBack)},
      {{.takeAt = 38}, {.icon = brushPanel, .held = heldBrush, .home = kBrushPlace}},
      {{.takeAt = 40}, {.icon = gelPanel, .held = gelTubes[0], .home = kGelPlace, .frame2 = gelTubes[1]}},
      // The polish brush works with its bubbles at its tip.
      {{.takeAt = 43, .loop = "ointment_rub.mp3"},
       {.icon = workingBrush, .held = workingBrush, .hitBox = polishTip, .hitOffset = kPolishOffset, .home = kBrushRest,
        .atHitBox = brushBubbles, .atHitBoxHome = kBubblesRest}},
  };
  for (int t = 0; t < kToolCount; ++t) tools[t] = rows[t];
  screwsOut = {.driver = &tools[Driver], .flags = screwFlags, .rows = kScrewTurns, .rings = screwRings,
               .panel = driverPanel, .shownAfter = trayScrews, .setter = GenVar_3, .stopsHint = true};
  screwsBack = {.driver = &tools[DriverAgain], .flags = screwBackFlags, .rows = kScrewTurns, .out = false,
                .rings = screwRings, .panel = driverPanel, .setter = GenVar_32};
}

// Four rub stages clean the inside, each spot worn out bursting once and the rest wiped at the
// completion, with no step burst; the polish of the front is the fifth and ends the level.
void Casio_View::bindStages() {
  constexpr auto kNotDone = repair::SpotReset::NotDone;
  const repair::StageEnd barsBack{.litStarBack = true, .barsComeBack = true};
  const repair::RubStage rows[kStageCount] = {
      {.rubStep = 11, .doneStep = 12, .tool = &tools[Tissue].tool, .dirt = tissueSpots, .bar = progressBars[0],
       .rub = kTissueRub, .bursts = kTissueBursts, .arrows = tissueArrows, .reset = kNotDone, .end = barsBack,
       .burstDelay = kNone, .hintDelay = kNone, .ended = hook(&Casio_View::cleaningDone)},
      {.rubStep = 13, .doneStep = 14, .tool = &tools[WebTool].tool, .dirt = webs, .bar = progressBars[1],
       .rub = kWebRub, .bursts = kWebs, .burstScale = 0.25, .arrows = webArrows, .reset = kNotDone, .end = barsBack,
       .burstDelay = kNone, .hintDelay = kNone, .ended = hook(&Casio_View::cleaningDone)},
      {.rubStep = 15, .doneStep = 16, .tool = &tools[DustTool].tool, .dirt = dust, .bar = progressBars[2],
       .rub = kDustRub, .bursts = kDust, .burstScale = 0.25, .arrows = dustRings, .reset = kNotDone, .end = barsBack,
       .burstDelay = kNone, .hintDelay = kNone, .ended = hook(&Casio_View::cleaningDone)},
      {.rubStep = 17, .doneStep = 18, .tool = &tools[Earbud].tool, .dirt = earbudSpots, .bar = progressBars[3],
       .rub = kEarbudRub, .bursts = kEarbudBursts, .burstScale = 0.25, .arrows = earbudArrows, .reset = kNotDone,
       .end = {.litStarBack = true}, .burstDelay = kNone, .hintDelay = kNone, .ownRub = hook(&Casio_View::earbudRub),
       .ended = hook(&Casio_View::cleaningDone)},
      {.rubStep = 44, .doneStep = 45, .tool = &tools[Polish].tool, .dirt = {&polishArea, 1}, .bar = polishBar(),
       .rub = kPolishRub, .end = {.litStarBack = true}, .coinDelay = kNone, .burstDelay = kNone, .hintDelay = kNone,
       .ended = hook(&Casio_View::polishDone)},
  };
  for (int k = 0; k < kStageCount; ++k) stages[k] = rows[k];
}

// --- touch handlers -----------------------------------------------------------------------------

// In step order; the pick-ups are taken between the taps, each range where its first step comes.
void Casio_View::stepsBegan(Vec2 p) {
  keyPick(p, kIntoBasket);
  turnOverTap(p);
  takeTools(*this, toolRows(tools, Driver, Driver), p);
  backCoverOffTap(p);
  takeTools(*this, toolRows(tools, Spray, Earbud), p);
  jointTap(p);
  takeTools(*this, toolRows(tools, Iron, Iron), p);
  coverOnTap(p);
  capOpenTap(p);
  takeTools(*this, toolRows(tools, Cell0, Cell1), p);
  capShutTap(p);
  takeTools(*this, toolRows(tools, DriverAgain, DriverAgain), p);
  turnBackTap(p);
  keyPick(p, kBackToSlots);
  takeTools(*this, toolRows(tools, Brush, Polish), p);
}

// A screw out or in and a cockroach sprayed each spend their move: the all-done test after them
// runs on the next move.
void Casio_View::stepsMoved(Vec2 p) {
  keysFollow(p, kIntoBasket);
  allKeysInTheBasket();
  if (unscrewDrag(p)) return;
  allScrewsOut();
  if (sprayDrag(p)) return;
  allRoachesSprayed();
  for (int s : {TissueStage, WebStage, DustStage, EarbudStage}) runRubStage(*this, stages[s], p);
  solderDrag(p);
  cellDrags(p);
  if (screwBackDrag(p)) return;
  allScrewsBack();
  keysFollow(p, kBackToSlots);
  allKeysBack();
  brushDrag(p);
  gelDrag(p);
  runRubStage(*this, stages[PolishStage], p);
}

void Casio_View::stepsEnded(Vec2) {
  keysLetGo(kIntoBasket);
  returnTools(*this, toolRows(tools, Driver, DriverAgain));
  keysLetGo(kBackToSlots);
  returnTools(*this, toolRows(tools, Brush, Polish));
}

// --- steps 0 to 2 and 35 to 38: the keys ---------------------------------------------------------

void Casio_View::keyPick(Vec2 p, int t) {
  const KeyTrip& trip = kKeyTrips[t];
  int* flags = trip.toBasket ? keyFlags : keyBackFlags;
  if (stepCounter != trip.pickStep) return;
  for (int k = 0; k < kKeys; ++k) {
    if (flags[k] != 0 || !contains(keys[k], p)) continue;
    flags[k] = 1;
    keys[k]->stopAllActions();
    if (trip.toBasket) {
      for (engine::Sprite* other : keys) setZ(other, 9);
    } else {
      show(keySlots[k]);
    }
    setZ(keys[k], 15);
    playEffect("button_touch123.mp3");
    stopHint();
    return;
  }
}

void Casio_View::keysFollow(Vec2 p, int t) {
  const KeyTrip& trip = kKeyTrips[t];
  int* flags = trip.toBasket ? keyFlags : keyBackFlags;
  for (int k = 0; k < kKeys; ++k) {
    if (flags[k] != 1 || !keys[k]) continue;
    keys[k]->setPosition(p);
    if (!meets(keys[k], trip.toBasket ? basketFront : keySlots[k])) continue;
    flags[k] = 2;
    run(keys[k], {JumpTo::create(1.0f, at(trip.landAt[k]), 100.0f, 1)});
    if (trip.toBasket) {
      scheduleOnce(kBasketZorder[k], 1.0f);
    } else {
      hide(keySlots[k]);
      scheduleOnce(&Casio_View::TrashZorder_Decrease, 1.0f);
    }
    playEffect("open_the_popup.mp3");
    scheduleOnce(&RepairScene::rendomsound, 0.25f);
  }
}

void Casio_View::keysLetGo(int t) {
  const KeyTrip& trip = kKeyTrips[t];
  int* flags = trip.toBasket ? keyFlags : keyBackFlags;
  for (int k = 0; k < kKeys; ++k) {
    if (flags[k] != 1) continue;
    flags[k] = 0;
    playEffect("general_tools_back_to_place123.mp3");
    run(keys[k], {moveTo(0.5f, trip.letGoTo[k])});
    if (trip.toBasket) {
      scheduleOnce(&Casio_View::TrashZorder_Decrease, 0.5f);
    } else {
      hide(keySlots[k]);
      scheduleOnce(kBasketZorder[k], 0.5f);
    }
  }
}

void Casio_View::allKeysInTheBasket() {
  if (!allDone(keyFlags, 2, 3)) return;
  stepCounter = 1;
  run(basketBack, {delay(1.0f), moveBy(1.0f, kSlideOut)});
  run(basketFront, {delay(1.0f), moveBy(1.0f, kSlideOut)});
  for (engine::Sprite* key : keys) run(key, {delay(1.0f), moveBy(1.0f, kSlideOut)});
  continueArrow.slideIn(2.0f);
  scheduleOnce(&RepairScene::rendomsound, 0.25f);
  scheduleCoinAward(1.0f);
  scheduleOnce(&RepairScene::Etc_Method, 1.0f);
  scheduleOnce(GenVar_2, 2.1f);
  stopHint();
}

void Casio_View::allKeysBack() {
  if (!allDone(keyBackFlags, 2, 3)) return;
  stepCounter = 37;
  run(basketBack, {delay(1.0f), moveBy(1.0f, kSlideOut)});
  run(basketFront, {delay(1.0f), moveBy(1.0f, kSlideOut)});
  run(toolTray, {delay(2.0f), moveBy(1.0f, kSlideIn)});
  run(brushPanel, {delay(2.0f), moveBy(1.0f, kSlideIn)});
  scheduleOnce(&RepairScene::rendomsound, 0.25f);
  scheduleCoinAward(1.0f);
  scheduleOnce(GenVar_38, 2.1f);
  burstAndHintAfter(1.0f, 3.0f);
}

// --- steps 2 to 7: turned over, screws out, the back cover off -----------------------------------

void Casio_View::turnOverTap(Vec2 p) {
  if (!continueArrow.take(stepCounter, p, 2)) return;
  playEffect("button_touch123.mp3");
  for (engine::Sprite* s : {front, keypad, backCover, inside, capClosed, capOpen, screwFrames[0][0],
                            screwFrames[1][0], screwFrames[2][0]}) {
    run(s, {moveBy(1.0f, {-1000, 0})});
  }
  run(toolTray, {delay(1.0f), moveBy(1.0f, kSlideIn)});
  run(driverPanel, {delay(1.0f), moveBy(1.0f, kSlideIn)});
  showMarkersAfter(screwRings, 2.0f);
  scheduleOnce(&RepairScene::ToolBack_Sound, 0.01f);
  scheduleOnce(&RepairScene::ToolCome_Sound, 1.0f);
  hintAfter(2.0f);
}

// One screw a move, the first of 1 to 3 still in whose seated frame the tip meets.
bool Casio_View::unscrewDrag(Vec2 p) {
  const int k = turnNextScrew(*this, screwsOut, screwFrames, p);
  if (k < 0) return false;
  setZ(screwFrames[k][2], 10);
  park(driverTip);
  return true;
}

// Picked up again after the last screw of its stage, out or in, the driver leaves with the tray as
// its panel has; the screw it drives in stays hidden where it is.
bool Casio_View::driverBack(repair::ToolRow& row) {
  const bool out = &row == &tools[Driver];
  if (!allAre(out ? screwFlags : screwBackFlags, 2)) return false;
  putAway(row.tool, out ? repair::kAwayHome : kScrewStays, kBackToPlace);
  return true;
}

void Casio_View::allScrewsOut() {
  if (!allDone(screwFlags, 1, 2)) return;
  for (engine::Sprite* s : {toolTray, driverPanel, trayScrews[0], trayScrews[1], trayScrews[2]}) {
    run(s, {delay(2.5f), moveBy(1.0f, kSlideOut)});
  }
  scheduleCoinAward(2.5f);
  scheduleOnce(&RepairScene::ToolBack_Sound, 2.5f);
  hintAfter(3.5f);
  scheduleOnce(GenVar_6, 3.8f);
}

void Casio_View::backCoverOffTap(Vec2 p) {
  if (!tapped(stepCounter, p, 6, backCover)) return;
  playEffect("button_touch.mp3");
  for (engine::Sprite* s : {backCover, capClosed}) {
    run(s, {moveBy(0.2f, {-10, 0}), moveBy(0.2f, {20, 0}), moveBy(0.2f, {-20, 0}), moveBy(0.2f, {20, 0}),
            moveBy(0.2f, {-10, 0}), moveBy(0.5f, {0, 40}), moveBy(1.0f, {-650, 0})});
  }
  for (engine::Sprite* s : dust) show(s);
  for (engine::Sprite* s : webs) show(s);
  for (engine::Sprite* s : roaches) show(s);
  for (engine::Sprite* s : earbudSpots) show(s);
  show(cutWire);
  showMarkersAfter(roachRings, 3.5f);
  run(toolTray, {delay(2.5f), moveBy(1.0f, kSlideIn)});
  run(sprayCan, {delay(2.5f), moveBy(1.0f, kSlideIn)});
  scheduleOnce(&RepairScene::Touchwood_Sound, 1.0f);
  scheduleOnce(&RepairScene::ToolBack_Sound, 1.5f);
  scheduleOnce(&RepairScene::ToolCome_Sound, 3.5f);
  hintAfter(3.5f);
}

// --- steps 7 to 10: cockroaches ------------------------------------------------------------------

// One cockroach a move, the first of 1 to 4 still there that the can's tip meets.
bool Casio_View::sprayDrag(Vec2 p) {
  if (stepCounter != 8) return false;
  dragTool(tools[Spray].tool, p);
  for (int k = 0; k < kRoaches; ++k) {
    if (roachFlags[k] != 0 || !meets(roaches[k], sprayTip)) continue;
    roachFlags[k] = 1;
    stepCounter = 9;
    park(sprayTip);
    markerDone(roachRings[k]);
    run(sprayCan, {JumpTo::create(0.5f, at(kSprayAt[k]), 50.0f, 1), delay(1.5f), RotateTo::create(0.01f, 0.0f),
                   moveTo(1.0f, kCanOnTray)});
    if (sprayMist) sprayMist->setPosition(at(kMistAt[k]));
    run(sprayMist, {delay(0.5f), Show::create(), delay(0.25f), Hide::create(), delay(0.25f), Show::create(),
                    delay(0.25f), Hide::create(), delay(0.5f), moveTo(1.0f, kMistParked)});
    run(roaches[k], {delay(0.5f), FadeOut::create(1.0f)});
    scheduleOnce(&Casio_View::Spray_Sound, 0.5f);
    scheduleOnce(GenVar_7, 2.5f);
    scheduleOnce(kSprayBursts[k], 2.0f);
    stopHint();
    return true;
  }
  return false;
}

// Let go, the can turns upright on its way back to the tray, or, after the last cockroach, out
// with the tray.
bool Casio_View::sprayBack(repair::ToolRow& row) {
  const bool away = allAre(roachFlags, 2);
  playEffect(row.steps.backSound);
  if (sprayCan) sprayCan->stopAllActions();
  runReturn(sprayCan, {RotateTo::create(0.01f, 0.0f), moveTo(0.5f, away ? kCanOut : kCanOnTray)});
  return true;
}

void Casio_View::allRoachesSprayed() {
  if (!allDone(roachFlags, 1, 2)) return;
  run(toolTray, {delay(3.5f), moveBy(1.0f, kSlideOut), moveBy(1.0f, kSlideIn)});
  run(sprayCan, {delay(3.5f), moveBy(1.0f, kSlideOut)});
  run(tissuePanel, {delay(4.5f), moveBy(1.0f, kSlideIn)});
  for (engine::Sprite* s : tissueSpots) run(s, {delay(3.5f), FadeIn::create(1.0f)});
  showMarkersAfter(tissueArrows, 4.5f);
  slideBarsIn(*this, 4.5f);
  scheduleCoinAward(3.0f);
  scheduleOnce(&RepairScene::ToolBack_Sound, 3.5f);
  scheduleOnce(&RepairScene::ToolCome_Sound, 4.5f);
  hintAfter(5.5f);
  scheduleOnce(GenVar_10, 5.6f);
}

// --- steps 10 to 19: the four rub stages ---------------------------------------------------------

void Casio_View::earbudTaken(repair::ToolRow&) {
  if (earbud[0]) earbud[0]->setOpacity(255);
}

// Let go, both copies of the earbud fade out on their way home.
bool Casio_View::earbudBack(repair::ToolRow& row) {
  playEffect(row.steps.backSound);
  for (engine::Sprite* e : earbud) runReturn(e, {moveTo(0.5f, row.tool.home), FadeOut::create(0.01f)});
  runReturn(row.tool.icon, {delay(0.5f), Show::create()});
  engine::audio().stopEffect(row.tool.loopId);
  return true;
}

// The earbud's dirty copy darkens by one for every spot it works.
void Casio_View::earbudRub(repair::RubStage& stage, Vec2) {
  const int counted = rubDirts(*stage.tool, stage.dirt, stage.bar, stage.rub);
  if (earbud[1]) earbud[1]->setOpacity(static_cast<std::uint8_t>(std::min(255, earbud[1]->getOpacity() + counted)));
}

// The tool goes home and its panel leaves with the tray; the next stage's panel and marks come in,
// or, after the earbud, the last, the tray stays out for the wire's close-up.
void Casio_View::cleaningDone(repair::RubStage& stage) {
  const int k = static_cast<int>(&stage - stages);
  const bool last = k == EarbudStage;
  const Tool& tool = *stage.tool;
  if (last) {
    for (engine::Sprite* e : earbud) run(e, {moveTo(1.0f, tool.home), FadeOut::create(0.01f)});
  } else {
    run(tool.held, {moveTo(1.0f, tool.home), Hide::create()});
  }
  run(tool.icon, {delay(1.0f), tool.iconStays ? nullptr : Show::create(), moveBy(1.0f, kSlideOut)});
  run(toolTray, {delay(1.0f), moveBy(1.0f, kSlideOut), last ? nullptr : moveBy(1.0f, kSlideIn)});
  if (!last) {
    run(stages[k + 1].tool->icon, {delay(2.0f), moveBy(1.0f, kSlideIn)});
    showMarkersAfter(stages[k + 1].arrows, 3.0f);
  }
  scheduleOnce(&RepairScene::ToolBack_Sound, 1.0f);
  scheduleOnce(&RepairScene::ToolCome_Sound, 2.0f);
  hintAfter(last ? 2.0f : 3.0f);
  if (last) scheduleOnce(GenVar_19, 2.1f);
}

// --- steps 19 to 23: the wire soldered in its close-up ------------------------------------------

void Casio_View::jointTap(Vec2 p) {
  if (!tapped(stepCounter, p, 19, jointTapBox)) return;
  park(jointTapBox);
  run(closeUpBackdrop, {ScaleTo::create(1.0f, designScale(1.0))});
  run(jointFrames[1], {delay(1.0f), Show::create()});
  run(jointFrames[2], {delay(1.0f), Show::create()});
  run(iron, {delay(1.0f), moveBy(1.0f, kSlideOut)});
  showMarkerAfter(jointRing, 2.0f);
  scheduleOnce(&RepairScene::ToolCome_Sound, 1.0f);
  playEffect("button_touch.mp3");
  playEffect("open_the_popup.mp3");
  hintAfter(2.0f);
}

void Casio_View::solderDrag(Vec2 p) {
  if (!carryTool(stepCounter, tools[Iron], p, closeUpJointBox)) return;
  stepCounter = 22;
  schedule(&RepairScene::Toothering_Sound, 0.5f, 1, 0.5f);
  if (closeUpJointBox) closeUpJointBox->setPosition(at({-2000, 2000}));
  markerDone(jointRing);
  run(iron, {moveTo(0.5f, kSolderAt), moveBy(0.25f, {-50, -30}), moveBy(0.25f, {50, 30}), moveBy(0.25f, {-50, -30}),
             moveBy(0.25f, {50, 30}), moveTo(1.0f, kIronPlace), moveBy(1.0f, kSlideIn)});
  run(jointFrames[1], {delay(1.0f), Hide::create()});
  run(jointFrames[2], {delay(1.0f), Hide::create()});
  run(jointFrames[0], {delay(1.0f), Show::create(), delay(2.5f), Hide::create()});
  run(cutWire, {delay(1.0f), Hide::create()});
  run(joinedWire, {delay(1.0f), Show::create()});
  engine::ParticleSystem* smoke = makeBurst("Smoke.plist", kSmokeAt, 2.0, {5000}, false);
  run(smoke, {delay(0.5f), Show::create(), delay(1.0f), Hide::create()});
  run(closeUpBackdrop, {delay(3.5f), ScaleTo::create(1.0f, 0.0f)});
  scheduleCoinAward(4.5f);
  scheduleOnce(&RepairScene::ToolCome_Sound, 2.5f);
  scheduleOnce(&RepairScene::ToolBack_Sound, 3.5f);
  scheduleOnce(GenVar_23, 4.6f);
  burstAndHintAfter(1.5f, 4.5f);
}

// --- steps 23 to 32: the back cover on, the cap opened, two new cells ----------------------------

void Casio_View::coverOnTap(Vec2 p) {
  if (!tapped(stepCounter, p, 23, backCover)) return;
  // The last shake ends 5 units left of where it began.
  for (engine::Sprite* s : {backCover, capClosed}) {
    run(s, {moveBy(1.0f, {650, 0}), moveBy(0.5f, {0, -40}), moveBy(0.2f, {-10, 0}), moveBy(0.2f, {20, 0}),
            moveBy(0.2f, {-20, 0}), moveBy(0.2f, {20, 0}), moveBy(0.2f, {-15, 0})});
  }
  scheduleOnce(&RepairScene::ToolBack_Sound, 0.01f);
  playEffect("button_touch.mp3");
  scheduleOnce(&RepairScene::Touchwood_Sound, 2.5f);
  scheduleOnce(GenVar_25, 2.6f);
  hintAfter(2.5f);
}

void Casio_View::capOpenTap(Vec2 p) {
  if (!tapped(stepCounter, p, 25, capClosed)) return;
  hide(capClosed);
  park(capClosed);
  show(capOpen);
  run(toolTray, {moveBy(1.0f, kSlideIn)});
  for (engine::Sprite* cell : {cells[1], cells[0]}) {
    if (!cell) continue;
    cell->stopAllActions();
    run(cell, {moveBy(1.0f, kSlideIn)});
  }
  scheduleOnce(&RepairScene::ToolCome_Sound, 0.01f);
  playEffect("button_touch.mp3");
  scheduleOnce(&RepairScene::rendomsound, 0.5f);
  hintAfter(1.0f);
}

// A cell still sliding in stops where it is; let go, it goes back onto the tray at its size there.
void Casio_View::cellTaken(repair::ToolRow& row) { row.tool.held->stopAllActions(); }
bool Casio_View::cellBack(repair::ToolRow& row) {
  playEffect(row.steps.backSound);
  row.tool.held->stopAllActions();
  run(row.tool.held, {Spawn::create({moveTo(0.5f, row.tool.home), ScaleTo::create(0.5f, designScale(0.7))})});
  return true;
}

// A cell lands where it meets its slot; the tray leaves with the second.
void Casio_View::cellDrags(Vec2 p) {
  for (int c = 0; c < 2; ++c) {
    repair::ToolRow& cell = tools[Cell0 + c];
    if (!carryTool(stepCounter, cell, p, cellSlots[c])) continue;
    stepCounter = cell.steps.takeAt + 2;
    park(cellSlots[c]);
    cells[c]->stopAllActions();
    run(cells[c], {JumpTo::create(1.0f, at(kCellSeats[c]), 70.0f, 1)});
    if (c == 1) run(toolTray, {delay(1.0f), moveBy(1.0f, kSlideOut)});
    playEffect("open_the_popup.mp3");
    scheduleOnce(&RepairScene::Touchwood_Sound, 1.0f);
    scheduleOnce(&RepairScene::rendomsound, 1.0f);
    scheduleOnce(kCellSetters[c], 1.1f);
    hintAfter(1.0f);
    return;
  }
}

// --- steps 32 to 35: the cap shut and the screws back --------------------------------------------

void Casio_View::capShutTap(Vec2 p) {
  if (!tapped(stepCounter, p, 32, capOpen)) return;
  show(capClosed);
  if (capClosed) capClosed->setPosition(at({376.799194, 357.056427}));
  hide(capOpen);
  park(capOpen);
  hide(cells[0]);
  hide(cells[1]);
  run(toolTray, {moveBy(1.0f, kSlideIn)});
  run(driverPanel, {moveBy(1.0f, kSlideIn)});
  showMarkersAfter(screwRings, 1.0f);
  for (int k = 0; k < kScrews; ++k) {
    if (screwFrames[k][2]) screwFrames[k][2]->setPosition(at(kScrewHoles[k]));
  }
  playEffect("button_touch_Wood.mp3");
  itemBurst(*this, {.at = kCapBurst});
  scheduleCoinAward(1.0f);
  scheduleOnce(&RepairScene::ToolCome_Sound, 0.01f);
  scheduleOnce(&RepairScene::Etc_Method, 1.0f);
  scheduleOnce(ScrewLast_indicator, 1.0f);
  stopHint();
  // The step is already the one that drives a screw, so the driver is in hand at once rather
  // than moving hidden under the finger: the panel stays hidden until the first screw is in.
  hide(driverPanel);
  show(drivers[0]);
  show(screwBackTip);
}

// One screw a move, the first of 1 to 3 still out whose hole the carried screw meets.
bool Casio_View::screwBackDrag(Vec2 p) {
  if (turnNextScrew(*this, screwsBack, screwFrames, p) < 0) return false;
  if (screwBackTip) screwBackTip->setPosition(at(kLooseScrew));
  hide(screwBackTip);
  return true;
}

void Casio_View::allScrewsBack() {
  if (!allDone(screwBackFlags, 1, 2)) return;
  run(driverPanel, {delay(2.5f), moveBy(1.0f, kSlideOut)});
  run(toolTray, {delay(2.5f), moveBy(1.0f, kSlideOut)});
  continueArrow.slideIn(3.5f);
  scheduleCoinAward(3.0f);
  scheduleOnce(&RepairScene::Etc_Method, 3.0f);
  scheduleOnce(&RepairScene::View_End_Method, 3.5f);
  scheduleOnce(GenVar_35, 3.7f);
  stopHint();
}

// --- steps 35 to 45: turned back, brush, gel, polish and the finish ------------------------------

void Casio_View::turnBackTap(Vec2 p) {
  if (!continueArrow.take(stepCounter, p, 35)) return;
  for (engine::Sprite* s : {front, keypad, joinedWire, capClosed, capOpen, backCover, inside}) {
    run(s, {moveBy(1.0f, {1000, 0})});
  }
  for (auto& frames : screwFrames) {
    for (engine::Sprite* s : frames) run(s, {moveBy(1.0f, {1000, 0})});
  }
  for (engine::Sprite* key : keys) run(key, {delay(1.0f), moveBy(1.0f, kSlideIn)});
  run(basketBack, {delay(1.0f), moveBy(1.0f, kSlideIn)});
  run(basketFront, {delay(1.0f), moveBy(1.0f, kSlideIn)});
  scheduleOnce(&RepairScene::ToolCome_Sound, 1.0f);
  playEffect("button_touch.mp3");
  hintAfter(2.0f);
}

void Casio_View::brushDrag(Vec2 p) {
  if (!carryTool(stepCounter, tools[Brush], p, brushTarget)) return;
  stepCounter = 40;
  run(heldBrush, {JumpTo::create(1.0f, at(kBrushRest), 60.0f, 1)});
  playEffect("open_the_popup.mp3");
  run(toolTray, {moveBy(1.0f, kSlideOut), moveBy(1.0f, kSlideIn)});
  run(gelPanel, {delay(1.0f), moveBy(1.0f, kSlideIn)});
  scheduleOnce(&RepairScene::rendomsound, 1.0f);
  hintAfter(2.0f);
}

void Casio_View::gelDrag(Vec2 p) {
  if (!carryTool(stepCounter, tools[Gel], p, brushTarget)) return;
  stepCounter = 42;
  park(brushTarget);
  squeezeTube(*this, gelTubes[0], gelTubes[1], gelDrop, kSqueezeAt, kGelPlace);
  run(gelLayer, {delay(0.5f), ScaleTo::create(1.0f, designScale(0.5)), delay(0.5f),
                 ScaleTo::create(1.0f, designScale(1.0)), delay(2.25f), Hide::create()});
  run(gelPanel, {delay(2.75f), Show::create(), delay(0.5f), moveBy(1.0f, kSlideOut)});
  run(toolTray, {delay(3.25f), moveBy(1.0f, kSlideOut)});
  run(heldBrush, {delay(5.25f), Hide::create()});
  run(workingBrush, {delay(5.25f), Show::create()});
  run(brushBubbles, {delay(5.25f), Show::create()});
  slideBarsIn(*this, 5.25f);
  playEffect("open_the_popup.mp3");
  scheduleOnce(&RepairScene::rendomsound, 2.25f);
  scheduleOnce(GenVar_43, 5.35f);
  hintAfter(5.25f);
}

// The polish ends the level: the brush and its bubbles leave, and the finish runs, its burst and
// its coin after the bar's own completion.
void Casio_View::polishDone(repair::RubStage& stage) {
  park(stage.tool->hitBox);
  run(workingBrush, {moveTo(1.0f, {453.66626, 523.377991}), moveBy(1.0f, {600, 0})});
  run(brushBubbles, {moveTo(1.0f, {376.435608, 507.022064}), moveBy(1.0f, {600, 0})});
  runFinish(*this, kFinish);
  scheduleOnce(&RepairScene::Etc_Method, 1.0f);
  stopHint();
}
