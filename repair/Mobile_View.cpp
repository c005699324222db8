#include "repair/Mobile_View.h"

#include <array>

#include "repair/frame/SceneNames.h"

namespace {

constexpr float kNo = kNone;
using M = Mobile_View;

bool lightAwaitsATap(const RepairScene& s) {
  for (int f : static_cast<const M&>(s).lightFlags) {
    if (f == 2 || f == 3 || f == 5) return true;
  }
  return false;
}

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
    blinkWhen(lightAwaitsATap, {213.599274, 682.36615}),
    drag(19, {745.198975, 343.436768}, {190.799301, 685.070374}),
    drag(22, {163.19928, 111.774879}, {301.199219, 211.831146}),
    blink(31, {571.199097, 235.098694}),
    drag(33, {417.599121, 304.676208}, {573.599121, 498.478882}),
    dragWhen(repair::allRead<&M::jointFlags, 2>, {242.399261, 237.971954}, {545.999023, 511.098572}),
    drag(38, {373.199188, 231.66214}, {713.998962, 298.366333}),
    drag(41, {518.399109, 289.352234}, {722.398987, 291.15506}),
    drag(44, {739.198975, 592.225281}, {369.599182, 223.549469}),
    drag(47, {742.79895, 403.831055}, {515.999084, 297.464905}),
    blink(50, {736.798889, 403.831055}),
    drag(51, {169.19928, 109.070641}, {289.199219, 227.155075}),
};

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

constexpr Pt kFrontAway{-1000, 0};
constexpr Pt kFrontBack{1000, 0};
// This scene's "Progress_Complete.plist" stands a little right of the other scenes'.
constexpr Pt kStageBurstAt{53, 730.140747};

// A timed callback of this scene's own.
using Callback = void (M::*)(float);

// --- steps 0 to 8: front wipe, lamination, switch ----------------------------------------------
constexpr Pt kLeftPanels{122.39933, 130.704422};  // the tissue's and the plucker's place
constexpr Pt kFrontSpots[2] = {{380.399139, 260.507141}, {269.999237, 528.225342}};
constexpr Pt kFrontArrows[2] = {{480.399139, 260.507141}, {369.999237, 528.225342}};
constexpr Pt kFrontBursts[2] = {{416.399139, 254.197342}, {280.799255, 521.915466}};
constexpr repair::RubValues kFrontWipe{.kind = repair::DirtKind::Fade, .step = -1.88, .increment = kFullIn245Rubs};
constexpr Pt kPluckerTip{-120, -90};
// The side panel's places, where the switch buttons and the lights wait and go back to.
constexpr Pt kSidePanelSpots[3] = {{716.398987, 659.830933}, {716.398987, 528.225342}, {719.998962, 402.929626}};
constexpr int kRightSwitch = 1;
// The slot tests the switches held in this order, so that of two held together the wrong one
// says no; their flags are kept in it.
constexpr int kSwitchOrder[3] = {0, 2, 1};
constexpr Pt kSwitchHomes[3] = {kSidePanelSpots[0], kSidePanelSpots[2], kSidePanelSpots[1]};
constexpr Callback kButtonVars[3] = {&M::ButtonVar_0<1>, &M::ButtonVar_0<2>, &M::ButtonVar_0<3>};

// --- steps 8 to 17: back brush, shampoo and rub ------------------------------------------------
constexpr Pt kBrushHome{197.999283, 137.014297};
constexpr Pt kBrushOnPhone{485.999084, 300.169128};
constexpr Pt kBubblesOnPhone{394.799194, 273.126923};
constexpr Pt kShampooHome{128.399323, 216.338165};
constexpr Pt kBackSpots[3] = {{573.599121, 155.042435}, {316.799225, 175.774826}, {146.399307, 517.408447}};
constexpr Pt kBackArrows[3] = {{623.599121, 155.042435}, {366.799225, 175.774826}, {196.399307, 517.408447}};
constexpr Pt kBackBursts[3] = {{585.59906, 147.831177}, {302.3992, 175.774826}, {129.599304, 512}};
constexpr repair::RubValues kBackRub{.kind = repair::DirtKind::Fade, .step = -2.82, .increment = kFullIn245Rubs};
constexpr Pt kBrushTip{-70, -10};

// --- steps 17 to 21: the light -----------------------------------------------------------------
constexpr Pt kBrokenLightHome{167.999298, 732.844971};
// Carried over the hand panel it is dropped on.
constexpr repair::ToolLook kOverThePanel{.rotation = {}, .scale = {}, .localZ = 22};
constexpr Pt kLightSockets[3] = {{154.799316, 763.492798}, {158.399307, 760.788635}, {159.599289, 757.182983}};
// Each light's tap gates: the flag a tap needs, the flag it leaves, and the callback that opens
// the next tap 1.1 s later.
struct LightTap {
  int needs;
  int leaves;
  Callback opens[3];
};
constexpr LightTap kLightTaps[2] = {
    {2, 3, {&M::AntenaVar<1, 4>, &M::AntenaVar<2, 4>, &M::AntenaVar<3, 4>}},
    {4, 5, {&M::AntenaVar<1, 6>, &M::AntenaVar<2, 6>, &M::AntenaVar<3, 6>}},
};

// --- steps 21 to 32 and 50 to 55: the back screws ----------------------------------------------
constexpr Pt kDriverRest{123.599312, 162.253738};
constexpr Pt kScrewPoints[4] = {{248.399246, 262.309998}, {518.399109, 374.985992}, {626.399048, 320.000122},
                                {389.999146, 184.78894}};
constexpr Pt kLooseAt[4] = {{111.599312, 246.986038}, {169.19928, 258.704346}, {136.799316, 217.239609},
                            {166.799316, 229.859283}};
constexpr Pt kDriverTip{0, -200};
constexpr Pt kCarriedScrewTip{-5, -220};
constexpr repair::ItemBurst kScrewBurstRows[4] = {{.at = {249.599274, 244.281815}}, {.at = {519.599121, 355.154999}},
                                                  {.at = {629.999023, 300.169128}}, {.at = {393.599152, 166.760757}}};
constexpr auto Bolt1_ETC = &RepairScene::BurstAt<kScrewBurstRows[0]>;
constexpr auto Bolt2_ETC = &RepairScene::BurstAt<kScrewBurstRows[1]>;
constexpr auto Bolt3_ETC = &RepairScene::BurstAt<kScrewBurstRows[2]>;
constexpr auto Bolt4_ETC = &RepairScene::BurstAt<kScrewBurstRows[3]>;
constexpr HintCase kBackCoverHint = blink(0, {436.799133, 256.000153});
constexpr auto Backcover_Indicator = &RepairScene::AimHint<kBackCoverHint>;

// Each screw: the driver's turn taking it out (via a stop beside the panel, the screw falling
// loose onto the panel and back into its hole unseen) and driving it back in, and its burst.
constexpr repair::ScrewTurn screwOut(Pt jump, Pt via, int k) {
  return {.jump = jump, .via = via, .rest = kDriverRest, .looseTo = kLooseAt[k], .backTo = kScrewPoints[k],
          .panelDelay = 3.0f};
}
constexpr repair::ScrewTurn screwIn(Pt jump) {
  return {.out = false, .jump = jump, .turn = {0, -20}, .rest = kDriverRest};
}
constexpr repair::ScrewRow kScrewTurns[4] = {
    {screwOut({257.999268, 461.521149}, {117.599304, 473.239471}, 0), screwIn({254.399261, 483.154938}), Bolt1_ETC},
    {screwOut({527.999084, 572.394348}, {176.399292, 484.957764}, 1), screwIn({523.199158, 595.830933}), Bolt2_ETC},
    {screwOut({635.998962, 518.309875}, {136.799316, 444.394409}, 2), screwIn({632.399048, 540.845093}), Bolt3_ETC},
    {screwOut({398.39917, 381.295837}, {176.399292, 453.408508}, 3), screwIn({394.799194, 407.436707}), Bolt4_ETC},
};

// --- steps 32 to 39: soldering and liquid ------------------------------------------------------
constexpr Pt kIronRest{345.599213, 362.366302};
constexpr Pt kIronTip{60, -35};
constexpr Pt kJointPoints[2] = {{477.599091, 572.394348}, {532.799072, 541.74646}};
constexpr Pt kSmokeAt[2] = {{482.399139, 554.366211}, {531.599121, 528.225342}};
// The iron's stroke on each joint, to and fro beside it.
constexpr repair::SolderStroke kJointStrokes[2] = {
    {.at = {418.799164, 602.140808}, .stroke = {-15, 0}, .rest = kIronRest, .smoke = kSmokeAt[0]},
    {.at = {470.399109, 562.478882}, .stroke = {-15, 0}, .rest = kIronRest, .smoke = kSmokeAt[1]},
};
constexpr repair::ItemBurst kWireBurstRows[2] = {{.at = kSmokeAt[0], .scaleXY = Pt{0.25, 0.25}},
                                                 {.at = kSmokeAt[1], .scaleXY = Pt{0.25, 0.25}}};
constexpr auto Wire1_ETC = &RepairScene::BurstAt<kWireBurstRows[0]>;
constexpr auto Wire2_ETC = &RepairScene::BurstAt<kWireBurstRows[1]>;
constexpr void (RepairScene::*kWireBursts[2])(float) = {Wire1_ETC, Wire2_ETC};
constexpr Pt kTubeRest{196.799271, 289.352234};
// The liquid on the circuit: a burst without a praise voice.
constexpr repair::ItemBurst kLiquidBurst{.at = {566.399048, 284.845215}, .scale = 1.0, .praiseDelay = kNone};
constexpr auto TootheringDone_particle = &RepairScene::BurstAt<kLiquidBurst>;

// --- steps 39 to 50: the cells -----------------------------------------------------------------
// The four cells in their fixed order, each a tool row: the two old ones onto the hand panel,
// the two new ones from their panels into the old ones' places.
struct CellRow {
  int cell;        // 0 or 1
  bool fromPanel;  // a new cell, picked from its panel
  int heldZ;
  int otherZ;      // the other cell of the pair while this one is held, -1 left alone
  Pt landAt;
  Callback relayer;  // the layering after a drop (new cells) or a return (old cells)
  float setterDelay;
  void (RepairScene::*setter)(float);
  float hintDelay;
};
constexpr Pt kOldCellHomes[2] = {{322.799225, 250.59169}, {467.999146, 315.493073}};
constexpr Pt kCellPanelPoints[2] = {{718.79895, 609.352051}, {718.79895, 443.493042}};
constexpr CellRow kCells[4] = {
    {0, false, 23, 0, {664.79895, 364.169067}, &M::Oldcell_1_DecreaseZorder, 1.1f, M::GenVar_42, 1.0f},
    {1, false, 24, -1, {688.79895, 347.943756}, &M::Oldcell_2_DecreaseZorder, 3.6f, M::GenVar_45, 3.5f},
    {0, true, 5, 0, kOldCellHomes[0], &M::Newcell_1_DecreaseZorder, 1.1f, M::GenVar_48, 1.0f},
    {1, true, 5, 0, kOldCellHomes[1], &M::Newcell_2_DecreaseZorder, kNo, nullptr, 3.0f},
};

// The setters that close a stage whose tool may still be in the hand: it is put away first, as
// the stage's end has sent it. The refit driver's screw is hidden where the driver left it.
constexpr repair::ToolAway kIronAway{.outPlace = Pt{-154.400787, 362.366302}};
constexpr repair::ToolAway kRefitAway{.parksHitBox = false};
constexpr auto GenVar_30 = &RepairScene::ClosingVar<30, &M::backScrewFlags, 2, &M::tools, M::Driver>;
constexpr auto GenVar_36 = &RepairScene::ClosingVar<36, &M::jointFlags, 5, &M::tools, M::Iron, kIronAway>;
constexpr auto GenVar_55 = &RepairScene::ClosingVar<55, &M::refitScrewFlags, 5, &M::tools, M::RefitDriver, kRefitAway>;

// --- the start layout --------------------------------------------------------------------------

constexpr Start kArrow{.scale = 0.5, .rotation = -90, .motion = Motion::Bob, .to = {20, 0}};
constexpr Start kHiddenArrow{.scale = 0.5, .hidden = true, .rotation = -90, .motion = Motion::Bob, .to = {20, 0}};
constexpr Start kScrewFrames{.onlyFirstShown = true};  // a screw seated; its turning and loose frames wait

constexpr Pt kPhoneAt{392.39917, 419.154968};
// The side panel's places while it waits off to the right.
constexpr Pt kSideParked[3] = {{1216.398987, 659.830933}, {1216.398987, 528.225342}, {1219.998962, 402.929626}};
// A light carried waits there too; its other frames stand on the socket.
constexpr Pt kLightFramesAt[3][4] = {
    {kSideParked[0], kLightSockets[0], kLightSockets[0], kLightSockets[0]},
    {kSideParked[1], kLightSockets[1], kLightSockets[1], kLightSockets[1]},
    {kSideParked[2], kLightSockets[2], kLightSockets[2], kLightSockets[2]},
};
constexpr Pt kPluckersAt[2] = {kLeftPanels, kLeftPanels};
constexpr Pt kShampoosAt[2] = {kShampooHome, kShampooHome};
// The screw in its hole arrives with the back, 1000 units right of its point.
constexpr auto kScrewFramesAt = [] {
  std::array<std::array<Pt, 3>, 4> frames{};
  for (int k = 0; k < 4; ++k) {
    const Pt s = kScrewPoints[k];
    frames[k] = {Pt{s.x + 1000, s.y}, s, s};
  }
  return frames;
}();
constexpr Pt kDriversAt[2] = {kDriverRest, kDriverRest};
constexpr Pt kCellPanelsParked[2] = {{1218.79895, 609.352051}, {1218.79895, 443.493042}};

// Everything the start builds between the level button and the zoomed view's popup, in its order.
constexpr repair::LayoutRow kLayout[] = {
    // The phone's front: the body, the switch and the lights fitted to it, the dust on both sides.
    {one<&M::handPanel>, "panel_hand.png", 0, {1192.398987, 318.000305}, 20, {}},
    {one<&M::phoneBody>, "mobile_body.png", 0, kPhoneAt, 0, {}},
    {one<&M::fittedSwitch>, "switch_use.png", 0, {527.999084, 198.310028}, 0, kHidden},
    {rowOf<&M::lightFrames, 0>, "light_01_0%d.png", 1, {}, 5, kHidden, kLightFramesAt[0]},
    {rowOf<&M::lightFrames, 1>, "light_02_0%d.png", 1, {}, 5, kHidden, kLightFramesAt[1]},
    {rowOf<&M::lightFrames, 2>, "light_03_0%d.png", 1, {}, 5, kHidden, kLightFramesAt[2]},
    {one<&M::lamination>, "lamination_screen.png", 0, {281.999237, 539.042236}, 0, {}},
    {all<&M::backSpots>, "cover_backside_dust_0%d.png", 1, {}, 0, {}, kBackSpots},
    {all<&M::backSpotArrows>, "Hand_Indicator.png", 0, {}, 5, kHiddenArrow, kBackArrows},
    {one<&M::phoneCover>, "mobile_cover.png", 0, kPhoneAt, 0, {}},
    {all<&M::frontSpots>, "tissue_paper_dust)0%d.png", 1, {}, 0, {}, kFrontSpots},
    {all<&M::frontSpotArrows>, "Hand_Indicator.png", 0, {}, 0, kArrow, kFrontArrows},
    {one<&M::brokenLight>, "break_light.png", 0, kBrokenLightHome, 0, {}},
    // The back, off to the right, and the inside, hidden under the front.
    {one<&M::phoneBack>, "backside_open_mobile.png", 0, {1439.199158, 205.521286}, 0, {}},
    {one<&M::circuitBody>, "circuit_body.png", 0, {440.399139, 206.422699}, 0, kHidden},
    {one<&M::cutWire>, "cut_wire.png", 0, {483.599121, 229.859283}, 0, kHidden},
    {one<&M::joinedWire>, "_wire.png", 0, {483.599121, 229.859283}, 0, kHidden},
    {one<&M::liquidOnCircuit>, "liquid_zoom_out.png", 0, {566.399048, 284.845215}, 0, kHidden},
    {one<&M::circuitPart>, "circuit_part.png", 0, {409.199188, 182.084702}, 0, kHidden},
    {item<&M::oldCells, 1>, "battery_use-02.png", 0, kOldCellHomes[1], 0, kHidden},
    {one<&M::circuitPart1>, "circuit_part_01.png", 0, {401.999146, 290.253662}, 0, kHidden},
    {item<&M::oldCells, 0>, "battery_use-01.png", 0, kOldCellHomes[0], 0, kHidden},
    {one<&M::circuitPart2>, "circuit_part_02.png", 0, {407.999146, 267.718475}, 0, kHidden},
    {one<&M::backCover>, "backside_opener.png", 0, {1436.799133, 256.000153}, 0, {}},
    // The tissue, the plucker, the switches and lights on the side panel, brush and shampoo.
    {one<&M::tissuePanel>, "tissue_paper_panel.png", 0, {-377.60067, 130.704422}, 0, {}},
    {one<&M::tissue>, "tissue_paper_use.png", 0, kLeftPanels, 0, kHidden},
    {one<&M::pluckerPanel>, "plucker_panel.png", 0, {-377.60067, 130.704422}, 0, {}},
    {all<&M::pluckers>, "plucker_0%d.png", 1, {}, 0, {.hidden = true, .anchor = {0.85f, 0.85f}}, kPluckersAt},
    {one<&M::sidePanel>, "side_panel.png", 0, {1195.999023, 533.633789}, 0, {}},
    {all<&M::switchButtons>, "panel_switch_%d.png", 1, {}, 0, {}, kSideParked},
    {all<&M::panelLights>, "panel_light_0%d.png", 1, {}, 0, {}, kSideParked},
    {one<&M::shampooPanel>, "shampoo_panel.png", 0, {-371.600677, 216.338165}, 5, {}},
    {one<&M::brushPanel>, "brush_01.png", 0, {-302.000717, 137.014297}, 5, {.anchor = {0.8f, 0.45f}}},
    {nullptr, "BrushBubble.plist", 0, {394.799194, 301.971893}, 5, kHidden, {}, particles<&M::brushBubbles>},
    {one<&M::heldBrush>, "brush_0%d.png", 1, kBrushHome, 5, {.hidden = true, .anchor = {0.8f, 0.45f}}},
    {one<&M::rubbingBrush>, "brush_0%d.png", 2, kBrushOnPhone, 5,
     {.scale = 0.6, .hidden = true, .anchor = {0.8f, 0.45f}}},
    {one<&M::gelBrush>, "gel_brush.png", 0, {399.599152, 328.112762}, 5, {.scale = 0}},
    {all<&M::shampoos>, "shampoo_0%d.png", 1, {}, 5, {.hidden = true, .rotation = -20}, kShampoosAt},
    {one<&M::gelDrop>, "gel_drop.png", 0, {410.39917, 368.676178}, 5, kHidden},
    // The screws and the driver, the cells, and the zoomed view's backdrop.
    {all<&M::looseScrews>, "screw_04.png", 0, {}, 20, {.hidden = true, .rotation = -90}, kLooseAt},
    {rowOf<&M::screwFrames, 0>, "screw_0%d.png", 1, {}, 20, kScrewFrames, kScrewFramesAt[0]},
    {rowOf<&M::screwFrames, 1>, "screw_0%d.png", 1, {}, 20, kScrewFrames, kScrewFramesAt[1]},
    {rowOf<&M::screwFrames, 2>, "screw_0%d.png", 1, {}, 20, kScrewFrames, kScrewFramesAt[2]},
    {rowOf<&M::screwFrames, 3>, "screw_0%d.png", 1, {}, 20, kScrewFrames, kScrewFramesAt[3]},
    {all<&M::screwRings>, "IndicatorRound.png", 0, {}, 20, kRing, kScrewPoints},
    {one<&M::driverPanel>, "panel_driver.png", 0, {-376.400688, 162.253738}, 20, {}},
    {one<&M::carriedScrew>, "screw_03.png", 0, kDriverRest, 20, kHidden},
    {all<&M::drivers>, "use_screw_driver_0%d.png", 1, {}, 20, kHidden, kDriversAt},
    {all<&M::cellPanels>, "battery_use_panel.png", 0, {}, 20, {}, kCellPanelsParked},
    {all<&M::newCells>, "battery_use_01.png", 0, {}, 20, kHidden, kCellPanelPoints},
    {one<&M::zoomBackdrop>, "zoom_black_bg.png", 0, {384, 512}, 20, kHidden},
};

// What stands over the zoomed view's popup: the joints' rings, the iron and the liquid tube.
constexpr repair::LayoutRow kOverTheZoom[] = {
    {all<&M::jointRings>, "IndicatorRound.png", 0, {}, 21, {.scale = 0.7, .hidden = true, .motion = Motion::Turn},
     kJointPoints},
    {one<&M::iron>, "sholdering.png", 0, {-154.400787, 362.366302}, 21, {.anchor = {0.8f, 0.07f}}},
    {one<&M::liquidTube>, "liquid_tube.png", 0, {-303.200729, 289.352234}, 21, {}},
};

constexpr Pt kCellSlotsAt[2] = {{322.799225, 253.295929}, {476.399109, 328.112762}};
constexpr repair::BoxRow kBoxes[] = {
    {all<&M::cellSlots>, {}, 0.5, 0.5, 20, kCellSlotsAt},
    {one<&M::cellDropBox>, {686.398987, 329.915588}, 1, 1},
    {one<&M::ironHitBox>, {3554.399109, 274.02832}, 1, 1},
    {all<&M::jointBoxes>, {}, 0.5, 0.5, 20, kJointPoints},
    {one<&M::circuitTapBox>, {554.399109, 274.02832}, 1, 1},
    {one<&M::driverHitBox>, {2339.830963, 452.40036}, 0.5, 0.5, 20},
    {one<&M::lightSocket>, {169.19928, 694.98584}, 1, 1},
    {one<&M::brushHitBox>, {400.799164, 322.704315}, 1, 1},
    {one<&M::backTarget>, {400.799164, 322.704315}, 1, 1},
    {one<&M::coverTapBox>, {298.799225, 169.464966}, 3, 3},
    {one<&M::tissueHitBox>, {3287.999207, 131.605835}, 0.5, 0.5},
    {one<&M::pluckerHitBox>, {3287.999207, 131.605835}, 0.5, 0.5},
    {one<&M::switchTapBox>, {524.399109, 192.000168}, 1, 1},
    {one<&M::switchSlot>, {524.399109, 192.000168}, 0.25, 0.25},
};

void setZ(engine::Node* node, int z) {
  if (node) node->setLocalZOrder(z);
}

}  // namespace

// --- scene start --------------------------------------------------------------------------------

engine::Scene* Mobile_View::createScene() { return makeScene<Mobile_View>(); }

bool Mobile_View::init() {
  if (!beginScene(kMobile)) return false;
  continueArrow.build(this, {1192.398987, 826.647705});
  buildLayout(*this, kLayout);
  buildZoom();
  buildLayout(*this, kOverTheZoom);
  buildBoxes(*this, kBoxes);
  finishSceneStart();
  return true;
}

void Mobile_View::startOpening() {
  run(tissuePanel, {delay(1.0f), moveBy(1.0f, kSlideOut)});
  slideBarsIn(*this, 1.0f);
}

// The zoomed view's popup: the wires and the joints they are soldered into, the liquid poured
// over them.
void Mobile_View::buildZoom() {
  zoomPopup = addChildLayer(this, repair::LayerStart::Closed, {20});
  addSprite(zoomPopup, "popup.png", {384, 512}, 1.0, {20});
  const Pt wires[2] = {{344.39917, 466.929626}, {395.999176, 448.000061}};
  addGroup(zoomPopup, zoomWires, "popup_blue_wire_%d.png", wires, 1.0, {20});
  const Pt joints[2] = {{358.799225, 449.802856}, {400.799164, 431.774719}};
  addGroup(zoomPopup, zoomJoints, "popup_blue_wire_joint_%d.png", joints, 1.0, {20});
  for (engine::Sprite* s : zoomJoints) hide(s);
  addSprite(zoomPopup, "popup_top_part.png", {225.599274, 370.478973}, 1.0, {20});
  zoomLiquid = addSprite(zoomPopup, "liquid_zoom_popup.png", {536.399109, 559.774658}, 1.0, {20});
  if (zoomLiquid) zoomLiquid->setOpacity(0);
}

// The tools in the order of their steps: each taken by a touch on its icon at its step, carried
// at the next, sent home by a touch that ends there. The switches and the lights are carried by
// the finger itself, taken at the step that offers them and sent home when the touch ends.
void Mobile_View::bindTools() {
  auto own = [](engine::Sprite* s, Pt home) { return Tool{.icon = s, .held = s, .home = home}; };
  // A cell is carried above the circuit's parts.
  auto cell = [](engine::Sprite* icon, engine::Sprite* held, Pt home, int z) {
    return Tool{.icon = icon, .held = held, .home = home, .takenLook = {.rotation = {}, .scale = {}, .localZ = z}};
  };
  const auto taken = hook(&Mobile_View::cellTaken);
  const auto back = hook(&Mobile_View::cellBack);
  const repair::ToolRow rows[kToolCount] = {
      // The tissue box stays on its panel while a tissue is held.
      {{.takeAt = 0, .loop = "wipe_window_rub_2.mp3"},
       {.icon = tissuePanel, .held = tissue, .hitBox = tissueHitBox, .home = kLeftPanels, .iconStays = true}},
      {{.takeAt = 2},
       {.icon = pluckerPanel, .held = pluckers[0], .hitBox = pluckerHitBox, .hitOffset = kPluckerTip,
        .home = kLeftPanels, .frame2 = pluckers[1]}},
      {{.takeAt = 9}, {.icon = brushPanel, .held = heldBrush, .home = kBrushHome}},
      {{.takeAt = 12}, {.icon = shampooPanel, .held = shampoos[0], .home = kShampooHome, .frame2 = shampoos[1]}},
      {{.takeAt = 15, .loop = "ointment_rub.mp3"},
       {.icon = rubbingBrush, .held = rubbingBrush, .hitBox = brushHitBox, .hitOffset = kBrushTip,
        .home = kBrushOnPhone, .atHitBox = brushBubbles, .atHitBoxHome = kBubblesOnPhone}},
      {{.takeAt = 17}, {.icon = brokenLight, .held = brokenLight, .home = kBrokenLightHome,
                        .takenLook = kOverThePanel}},
      {{.takeAt = 22},
       {.icon = driverPanel, .held = drivers[0], .hitBox = driverHitBox, .hitOffset = kDriverTip, .home = kDriverRest,
        .frame2 = drivers[1]},
       nullptr, hook(&Mobile_View::driverBack)},
      {{.takeAt = 33}, {.icon = iron, .held = iron, .hitBox = ironHitBox, .hitOffset = kIronTip, .home = kIronRest},
       nullptr, hook(&Mobile_View::ironBack)},
      {{.takeAt = 36}, own(liquidTube, kTubeRest)},
      {{.takeAt = 39}, cell(oldCells[0], oldCells[0], kOldCellHomes[0], kCells[0].heldZ), taken, back},
      {{.takeAt = 42}, cell(oldCells[1], oldCells[1], kOldCellHomes[1], kCells[1].heldZ), taken, back},
      {{.takeAt = 45}, cell(cellPanels[0], newCells[0], kCellPanelPoints[0], kCells[2].heldZ), taken, back},
      {{.takeAt = 48}, cell(cellPanels[1], newCells[1], kCellPanelPoints[1], kCells[3].heldZ), taken, back},
      // Refitting, the driver carries a screw on its tip in sight.
      {{.takeAt = 51},
       {.icon = driverPanel, .held = drivers[0], .hitBox = carriedScrew, .hitOffset = kCarriedScrewTip,
        .home = kDriverRest, .frame2 = drivers[1], .carriedHome = kDriverRest},
       nullptr, hook(&Mobile_View::refitDriverBack)},
  };
  for (int t = 0; t < kToolCount; ++t) tools[t] = rows[t];
  for (int k = 0; k < kSwitches; ++k) switchesByTest[k] = switchButtons[kSwitchOrder[k]];
  for (int k = 0; k < kLights; ++k) heldLights[k] = lightFrames[k][0];
  switches = {.takeAt = 6, .flags = switchFlags, .items = switchesByTest, .stopsAll = false,
              .click = "button_touch.mp3", .places = std::span(&switchSlot, 1), .fitted = hook(&M::switchFitted),
              .homes = kSwitchHomes, .backSound = kBackToPlace};
  lights = {.takeAt = 19, .flags = lightFlags, .items = heldLights, .icons = panelLights, .stopsAll = false,
            .click = "button_touch.mp3", .places = std::span(&lightSocket, 1), .fitted = hook(&M::lightFitted),
            .homes = kSidePanelSpots, .backSound = kBackToPlace};
  screwDriverFrames[0] = drivers[0];
  screwDriverFrames[1] = drivers[1];
  screwsOut = {.driver = &tools[Driver], .flags = backScrewFlags, .rows = kScrewTurns, .rings = screwRings,
               .panel = driverPanel, .shownAfter = looseScrews, .setter = GenVar_22, .setterDelay = 3.0f,
               .stopsHint = true};
  screwsBack = {.driver = &tools[RefitDriver], .flags = refitScrewFlags, .rows = kScrewTurns, .out = false,
                .rings = screwRings, .panel = driverPanel, .setter = GenVar_51};
}

// The front's wipe and the back's rub, each over its spots with its own bar; what each
// completion brings is the stage's own end.
void Mobile_View::bindStages() {
  const repair::RubStage rows[kStageCount] = {
      {.rubStep = 1, .doneStep = 2, .tool = &tools[Tissue].tool, .dirt = frontSpots, .bar = frontBar(),
       .rub = kFrontWipe, .bursts = kFrontBursts, .burstScale = 1.0, .arrows = frontSpotArrows,
       .reset = repair::SpotReset::NotDone, .end = {.burstAt = kStageBurstAt},
       .ended = hook(&Mobile_View::frontWipeDone)},
      // The back's rub: its tool's sound and its coin fall due together, the sound first, so its
      // own end schedules them (and the next tool's sound) in place of the frame's coin.
      {.rubStep = 16, .doneStep = 17, .tool = &tools[RubbingBrush].tool, .dirt = backSpots, .bar = backBar(),
       .rub = kBackRub, .bursts = kBackBursts, .arrows = backSpotArrows, .reset = repair::SpotReset::NotDone,
       .end = {.litStarBack = true, .burstAt = kStageBurstAt}, .coinDelay = kNone, .burstDelay = kNone,
       .ended = hook(&Mobile_View::backRubDone)},
  };
  for (int k = 0; k < kStageCount; ++k) stages[k] = rows[k];
}

// --- what the tools' pick-ups and returns do besides ---------------------------------------------

// Held, a cell lies over the other of its pair; an old cell taken again drops the layering its
// let-go had scheduled, and let go again it lies back under the circuit's parts.
void Mobile_View::cellTaken(repair::ToolRow& row) {
  const CellRow& c = kCells[&row - &tools[OldCell1]];
  if (!c.fromPanel) unschedule(c.relayer);
  if (c.otherZ >= 0) setZ(c.fromPanel ? newCells[1 - c.cell] : oldCells[1 - c.cell], c.otherZ);
}
bool Mobile_View::cellBack(repair::ToolRow& row) {
  const CellRow& c = kCells[&row - &tools[OldCell1]];
  if (!c.fromPanel) scheduleOnce(c.relayer, 0.5f);
  return false;
}

// Let go once its group is done, a tool goes where the group's end has sent it, not home: the
// driver with its panel and the loose screws, the iron out of the zoomed view.
bool Mobile_View::driverBack(repair::ToolRow& row) {
  if (!allAre(backScrewFlags, 2)) return false;
  putAway(row.tool, repair::kAwayHome, kBackToPlace);
  return true;
}
bool Mobile_View::ironBack(repair::ToolRow& row) {
  if (!allAre(jointFlags, 2)) return false;
  putAway(row.tool, kIronAway, kBackToPlace);
  return true;
}
bool Mobile_View::refitDriverBack(repair::ToolRow& row) {
  if (!allAre(refitScrewFlags, 2)) return false;
  putAway(row.tool, kRefitAway, kBackToPlace);
  return true;
}

// --- timed callbacks ----------------------------------------------------------------------------

template <int K>
void Mobile_View::ButtonVar_0(float) {
  switchFlags[K - 1] = 0;
}

template <int K, int V>
void Mobile_View::AntenaVar(float) {
  lightFlags[K - 1] = V;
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

// --- touch handlers -----------------------------------------------------------------------------

// The pick-ups are taken between the taps, each range after the tap that opens its first step.
void Mobile_View::stepsBegan(Vec2 p) {
  takeTools(*this, toolRows(tools, Tissue, Plucker), p);
  switchPlaceTap(p);
  takeItems(*this, switches, p);
  coverOffTap(p);
  takeTools(*this, toolRows(tools, Brush, BrokenLight), p);
  takeItems(*this, lights, p);
  fittedLightTap(p);
  turnOverTap(p);
  takeTools(*this, toolRows(tools, Driver, Driver), p);
  backCoverOffTap(p);
  circuitTap(p);
  takeTools(*this, toolRows(tools, Iron, NewCell2), p);
  coverBackTap(p);
  takeTools(*this, toolRows(tools, RefitDriver, RefitDriver), p);
}

void Mobile_View::stepsMoved(Vec2 p) {
  runRubStage(*this, stages[FrontWipe], p);
  peel(p);
  carryItems(*this, switches, p);
  brushDrag(p);
  shampooDrag(p);
  runRubStage(*this, stages[BackRub], p);
  brokenLightDrag(p);
  carryItems(*this, lights, p);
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
  returnTools(*this, toolRows(tools, Tissue, Plucker));
  returnItems(*this, switches);
  returnTools(*this, toolRows(tools, Brush, BrokenLight));
  returnItems(*this, lights);
  returnTools(*this, toolRows(tools, Driver, RefitDriver));
}

// --- steps 0 to 8: front wipe, lamination peel, switch ------------------------------------------

void Mobile_View::frontWipeDone(repair::RubStage&) {
  if (tissueHitBox) tissueHitBox->setPosition(at(kParked));
  sendOffWithPanel(tools[Tissue].tool, kSlideIn);
  run(pluckerPanel, {delay(2.0f), moveBy(1.0f, kSlideOut)});
}

void Mobile_View::peel(Vec2 p) {
  if (!carryTool(stepCounter, tools[Plucker], p, lamination)) return;
  stepCounter = 4;
  run(lamination, {delay(1.0f), Hide::create()});
  const Pt top{463.199158, 723.830933};
  run(pluckers[0], {JumpTo::create(1.0f, at(top), 200.0f, 1), Hide::create()});
  run(pluckers[1], {JumpTo::create(1.0f, at(top), 200.0f, 1), Show::create(), moveTo(1.0f, {509.999084, 664.338013}),
                    moveBy(1.0f, {600, 0})});
  run(pluckerPanel, {delay(2.0f), moveBy(1.0f, kSlideIn)});
  scheduleOnce(&Mobile_View::Lamination_Sound, 1.0f);
  playEffect("open_the_popup.mp3");
  scheduleOnce(GenVar_5, 3.1f);
  burstAndHintAfter(1.0f, 3.0f);
}

void Mobile_View::switchPlaceTap(Vec2 p) {
  if (!tapped(stepCounter, p, 5, switchTapBox)) return;
  if (switchTapBox) switchTapBox->setPosition(at(kParked));
  for (engine::Sprite* s : {sidePanel, switchButtons[0], switchButtons[1], switchButtons[2]}) {
    run(s, {moveBy(1.0f, kSlideIn)});
  }
  playEffect("open_the_popup.mp3");
  playEffect("button_touch.mp3");
  hintAfter(1.0f);
}

// Only the right switch stays in the slot; a wrong one says no and locks all three while it
// glides back.
void Mobile_View::switchFitted(repair::LooseItems&, int k) {
  engine::Sprite* button = switchesByTest[k];
  setAll(switchFlags, 2);
  if (kSwitchOrder[k] != kRightSwitch) {
    playEffect("no.mp3");
    run(button, {moveTo(1.0f, kSwitchHomes[k])});
    for (Callback reopen : kButtonVars) scheduleOnce(reopen, 1.0f);
    hintAfter(3.0f);
    return;
  }
  stepCounter = 7;
  if (switchSlot) switchSlot->setPosition(at(kParked));
  run(button, {JumpTo::create(1.0f, at({527.999084, 198.310028}), 100.0f, 1), Hide::create()});
  run(fittedSwitch, {delay(1.0f), Show::create()});
  for (engine::Sprite* s : {switchButtons[0], switchButtons[2], sidePanel}) run(s, {delay(1.0f), moveBy(1.0f, kSlideOut)});
  playEffect("open_the_popup.mp3");
  scheduleCoinAward(1.0f);
  scheduleOnce(GenVar_8, 2.1f);
  burstAndHintAfter(1.0f, 2.0f);
}

// --- steps 8 to 17: cover off, brush, shampoo, back rub ------------------------------------------

void Mobile_View::coverOffTap(Vec2 p) {
  if (!tapped(stepCounter, p, 8, coverTapBox)) return;
  if (coverTapBox) coverTapBox->setPosition(at(kParked));
  hide(phoneCover);
  scheduleOnce(&RepairScene::rendomsound, 0.01f);
  scheduleOnce(&RepairScene::ToolCome_Sound, 1.0f);
  run(brushPanel, {moveBy(1.0f, kSlideOut)});
  run(shampooPanel, {moveBy(1.0f, kSlideOut)});
  playEffect("button_touch.mp3");
  hintAfter(1.0f);
}

void Mobile_View::brushDrag(Vec2 p) {
  if (!carryTool(stepCounter, tools[Brush], p, backTarget)) return;
  stepCounter = 11;
  run(heldBrush, {JumpTo::create(1.0f, at(kBrushOnPhone), 60.0f, 1)});
  playEffect("open_the_popup.mp3");
  scheduleOnce(GenVar_12, 1.1f);
  hintAfter(1.0f);
}

// The shampoo squeezed onto the brush turns it into the rubbing brush with its bubbles.
void Mobile_View::shampooDrag(Vec2 p) {
  if (!carryTool(stepCounter, tools[Shampoo], p, backTarget)) return;
  stepCounter = 14;
  if (backTarget) backTarget->setPosition(at(kParked));
  squeezeTube(*this, shampoos[0], shampoos[1], gelDrop, {507.59906, 337.126892}, kShampooHome);
  run(shampooPanel, {delay(2.75f), Show::create(), delay(0.5f), moveBy(1.0f, kSlideIn)});
  run(heldBrush, {delay(5.25f), Hide::create()});
  run(gelBrush, {delay(0.5f), ScaleTo::create(1.0f, designScale(0.5)), delay(0.5f),
                 ScaleTo::create(1.0f, designScale(1.0)), delay(2.25f), Hide::create()});
  for (engine::Node* s : {static_cast<engine::Node*>(rubbingBrush), static_cast<engine::Node*>(brushBubbles)}) {
    run(s, {delay(5.25f), Show::create()});
  }
  showMarkersAfter(backSpotArrows, 5.25f);
  slideBarsIn(*this, 5.25f);
  run(progressStars[1], {moveBy(1.0f, kSlideOut)});
  playEffect("open_the_popup.mp3");
  scheduleOnce(GenVar_15, 5.35f);
  hintAfter(5.25f);
}

void Mobile_View::backRubDone(repair::RubStage&) {
  if (brushHitBox) brushHitBox->setPosition(at(kParked));
  run(rubbingBrush, {moveTo(1.0f, kShampooHome), moveBy(1.0f, kSlideIn)});
  run(brushBubbles, {moveTo(1.0f, kShampooHome), moveBy(1.0f, kSlideIn)});
  run(handPanel, {delay(2.0f), moveBy(1.0f, kSlideIn)});
  scheduleOnce(&RepairScene::ToolBack_Sound, 1.0f);
  scheduleOnce(&RepairScene::ToolCome_Sound, 2.0f);
  scheduleCoinAward(1.0f);
}

// --- steps 17 to 21: the light -------------------------------------------------------------------

void Mobile_View::brokenLightDrag(Vec2 p) {
  if (!carryTool(stepCounter, tools[BrokenLight], p, handPanel)) return;
  stepCounter = 19;
  run(brokenLight, {JumpTo::create(1.0f, at({676.799011, 361.464874}), 60.0f, 1), moveBy(1.0f, kSlideOut)});
  run(handPanel, {delay(1.0f), moveBy(1.0f, kSlideOut)});
  playEffect("open_the_popup.mp3");
  for (engine::Sprite* s : {sidePanel, panelLights[0], panelLights[1], panelLights[2]}) {
    run(s, {delay(2.0f), moveBy(1.0f, kSlideIn)});
  }
  burstAndHintAfter(1.0f, 3.0f);
}

// Any light fits the socket; the others leave with the side panel.
void Mobile_View::lightFitted(repair::LooseItems&, int k) {
  setAll(lightFlags, 2);
  fittedLight = k;
  stepCounter = kBusy;
  if (lightSocket) lightSocket->setPosition(at(kParked));
  run(heldLights[k], {JumpTo::create(1.0f, at(kLightSockets[k]), 100.0f, 1)});
  for (int other = 0; other < kLights; ++other) {
    if (other != k) run(panelLights[other], {delay(1.0f), moveBy(1.0f, kSlideOut)});
  }
  run(sidePanel, {delay(1.0f), moveBy(1.0f, kSlideOut)});
  playEffect("open_the_popup.mp3");
  scheduleOnce(GenVar_20, 2.1f);
  hintAfter(2.0f);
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
    hintAfter(1.0f);
    scheduleOnce(&RepairScene::rendomsound, 0.1f);
    scheduleOnce(tap.opens[k], 1.1f);
    playEffect("button_touch.mp3");
  }
  if (lightFlags[k] != 6 || !contains(frames[2], p)) return;
  lightFlags[k] = 7;
  stepCounter = 21;
  hide(frames[2]);
  show(frames[3]);
  continueArrow.slideIn(1.0f);
  scheduleCoinAward(1.0f);
  scheduleOnce(&RepairScene::Etc_Method, 0.5f);
  playEffect("button_touch.mp3");
  stopHint();
}

// --- steps 21 to 32: turned over, screws out, the back cover off ---------------------------------

void Mobile_View::turnOverTap(Vec2 p) {
  if (!continueArrow.tapped(stepCounter, p, 21)) return;
  stepCounter = 22;
  setAll(lightFlags, 15);
  if (engine::Sprite* arrow = continueArrow.sprite()) arrow->setPosition(at(kParked));
  for (engine::Sprite* s : {phoneBody, fittedSwitch, lightFrames[0][3], lightFrames[1][3], lightFrames[2][3], phoneBack,
                            backCover, screwFrames[0][0], screwFrames[1][0], screwFrames[2][0], screwFrames[3][0]}) {
    run(s, {moveBy(1.0f, kFrontAway)});
  }
  showMarkersAfter(screwRings, 1.0f);
  run(driverPanel, {delay(1.0f), moveBy(1.0f, kSlideOut)});
  for (engine::Sprite* s : {circuitBody, circuitPart, cutWire, circuitPart2, circuitPart1, oldCells[0], oldCells[1]}) {
    run(s, {delay(1.0f), Show::create()});
  }
  scheduleOnce(&RepairScene::ToolBack_Sound, 0.01f);
  scheduleOnce(&RepairScene::ToolCome_Sound, 0.8f);
  playEffect("button_touch.mp3");
  hintAfter(2.0f);
}

// One screw a move, the first of 1 to 4 still in that the driver's tip meets.
bool Mobile_View::unscrewDrag(Vec2 p) {
  if (turnNextScrew(*this, screwsOut, screwFrames, p) < 0) return false;
  if (driverHitBox) driverHitBox->setPosition(at(kParked));
  return true;
}

void Mobile_View::allScrewsOut() {
  if (!allDone(backScrewFlags, 1, 2)) return;
  run(driverPanel, {delay(3.0f), moveBy(1.0f, kSlideIn)});
  for (engine::Sprite* s : looseScrews) run(s, {delay(3.0f), moveBy(1.0f, kSlideIn)});
  scheduleOnce(Backcover_Indicator, 3.9f);
  scheduleCoinAward(3.0f);
  stopHint();
  scheduleOnce(GenVar_30, 4.0f);
}

void Mobile_View::backCoverOffTap(Vec2 p) {
  if (!tapped(stepCounter, p, 30, backCover)) return;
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
  if (!tapped(stepCounter, p, 32, circuitTapBox)) return;
  if (circuitTapBox) circuitTapBox->setPosition(at(kParked));
  show(zoomBackdrop);
  run(zoomPopup, {ScaleTo::create(1.0f, 1.0f)});
  run(iron, {delay(1.0f), moveBy(1.0f, kSlideOut)});
  showMarkersAfter(jointRings, 2.0f);
  scheduleOnce(&RepairScene::ToolCome_Sound, 1.0f);
  playEffect("open_the_popup.mp3");
  playEffect("button_touch.mp3");
  hintAfter(2.0f);
}

// A tip that meets either joint starts the work; the first joint not yet soldered takes it.
bool Mobile_View::solderDrag(Vec2 p) {
  if (stepCounter != 34 || !iron) return false;
  dragTool(tools[Iron].tool, p);
  if (!meets(ironHitBox, jointBoxes[0]) && !meets(ironHitBox, jointBoxes[1])) return false;
  stepCounter = 35;
  schedule(&RepairScene::Toothering_Sound, 0.5f, 1, 0.5f);
  scheduleOnce(GenVar_33, 2.5f);
  for (int k = 0; k < kJoints; ++k) {
    if (jointFlags[k] != 0 || !meets(jointBoxes[k], ironHitBox)) continue;
    jointFlags[k] = 1;
    solderJoint(*this, iron, kJointStrokes[k], jointBoxes[k], jointRings[k], zoomWires[k], zoomJoints[k]);
    scheduleOnce(kWireBursts[k], 2.0f);
    break;
  }
  return true;
}

void Mobile_View::bothJointsSoldered() {
  if (!allDone(jointFlags, 1, 2)) return;
  run(iron, {delay(2.5f), moveBy(1.0f, kSlideIn)});
  run(liquidTube, {delay(3.5f), moveBy(1.0f, kSlideOut)});
  scheduleOnce(&RepairScene::ToolBack_Sound, 2.5f);
  scheduleOnce(&RepairScene::ToolCome_Sound, 3.5f);
  scheduleOnce(GenVar_36, 4.7f);
  hintAfter(4.5f);
}

void Mobile_View::tubeDrag(Vec2 p) {
  if (!carryTool(stepCounter, tools[Tube], p, zoomLiquid)) return;
  stepCounter = 38;
  run(liquidTube, {JumpTo::create(1.0f, at({341.999176, 537.239441}), 60.0f, 1), moveTo(1.0f, {405.599152, 502.084564}),
                   moveTo(1.0f, kTubeRest), moveBy(1.0f, kSlideIn)});
  playEffect("open_the_popup.mp3");
  scheduleOnce(&RepairScene::Cream_Sound, 1.0f);
  run(zoomLiquid, {delay(1.0f), FadeIn::create(1.0f)});
  hide(cutWire);
  show(joinedWire);
  show(liquidOnCircuit);
  run(zoomPopup, {delay(4.0f), ScaleTo::create(1.0f, 0.0f)});
  run(zoomBackdrop, {delay(5.0f), Hide::create()});
  run(handPanel, {delay(5.0f), moveBy(1.0f, kSlideIn)});
  scheduleOnce(TootheringDone_particle, 5.5f);
  scheduleOnce(&RepairScene::ToolBack_Sound, 4.0f);
  scheduleOnce(&RepairScene::ToolCome_Sound, 5.0f);
  scheduleCoinAward(5.0f);
  scheduleOnce(GenVar_39, 6.1f);
  burstAndHintAfter(1.0f, 6.0f);
}

// --- steps 39 to 50: the cells swapped -----------------------------------------------------------

void Mobile_View::cellDrag(Vec2 p, int row) {
  const CellRow& c = kCells[row];
  engine::Sprite* cell = tools[OldCell1 + row].tool.held;
  if (!carryTool(stepCounter, tools[OldCell1 + row], p, c.fromPanel ? cellSlots[c.cell] : cellDropBox)) return;
  const bool last = c.setter == nullptr;
  stepCounter = tools[OldCell1 + row].steps.takeAt + 2;
  if (last) setZ(backCover, 35);
  const bool carriedAway = !c.fromPanel && c.cell == 1;  // the second old cell: the panel leaves
  run(cell, {JumpTo::create(1.0f, at(c.landAt), 60.0f, 1), carriedAway ? delay(0.5f) : nullptr,
             carriedAway ? moveBy(1.0f, kSlideOut) : nullptr});
  if (carriedAway) {
    run(oldCells[0], {delay(1.5f), moveBy(1.0f, kSlideOut)});
    run(handPanel, {delay(1.5f), moveBy(1.0f, kSlideOut)});
    for (engine::Sprite* s : {sidePanel, cellPanels[0], cellPanels[1]}) run(s, {delay(2.5f), moveBy(1.0f, kSlideIn)});
  }
  if (c.fromPanel) scheduleOnce(c.relayer, 1.0f);
  if (last) {
    run(sidePanel, {delay(1.0f), moveBy(1.0f, kSlideOut)});
    run(backCover, {delay(2.0f), moveBy(1.0f, {-550, 0})});
  }
  playEffect("open_the_popup.mp3");
  if (last) {
    scheduleCoinAward(1.0f);
  } else {
    scheduleOnce(c.setter, c.setterDelay);
  }
  burstAndHintAfter(1.0f, c.hintDelay);
}

// --- steps 50 to 55: the back on again, the screws back and the finish ---------------------------

void Mobile_View::coverBackTap(Vec2 p) {
  if (!tapped(stepCounter, p, 50, backCover)) return;
  run(backCover, {moveBy(1.0f, {-450, 0}), moveBy(0.5f, {0, -202}), moveBy(0.2f, {10, 0}), moveBy(0.2f, {-20, 0}),
                  moveBy(0.2f, {20, 0}), moveBy(0.2f, {-20, 0}), moveBy(0.2f, {10, 0})});
  scheduleOnce(&RepairScene::Touchwood_Sound, 3.0f);
  run(newCells[1], {delay(1.7f), Hide::create()});
  run(driverPanel, {delay(3.0f), moveBy(1.0f, kSlideOut)});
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

// The carried screw is the tip that must meet a screw hole's seated frame.
bool Mobile_View::refitDrag(Vec2 p) {
  const int k = turnNextScrew(*this, screwsBack, screwFrames, p);
  if (k < 0) return false;
  if (carriedScrew) {
    carriedScrew->setPosition(at(kScrewPoints[k]));
    carriedScrew->setVisible(false);
  }
  return true;
}

void Mobile_View::allScrewsBackFinish() {
  if (!allDone(refitScrewFlags, 1, 2)) return;
  markRepaired(*this);
  if (carriedScrew) carriedScrew->setPosition(at({5389.999146, 184.78894}));
  run(driverPanel, {delay(2.5f), moveBy(1.0f, kSlideIn)});
  // The back and all that lies on it leave to the right; the front comes back from the left.
  for (engine::Sprite* s : {phoneBack, backCover, circuitBody, circuitPart, joinedWire, liquidOnCircuit, circuitPart2,
                            circuitPart1, newCells[0], newCells[1], screwFrames[0][0], screwFrames[1][0],
                            screwFrames[2][0], screwFrames[3][0], phoneBody, fittedSwitch, lightFrames[0][3],
                            lightFrames[1][3], lightFrames[2][3]}) {
    run(s, {delay(3.5f), moveBy(1.0f, kFrontBack)});
  }
  logFinishEvent(*this);
  playEffect("open_the_popup.mp3");
  levelButtonToCentre(*this, 4.5f);
  scheduleOnce(GenVar_55, 3.7f);
  scheduleCoinAward(3.5f);
  scheduleOnce(&RepairScene::View_End_Method, 4.5f);
  stopHint();
}
