#include "repair/Giraffe_View.h"

#include "repair/frame/SceneNames.h"

namespace {

constexpr Pt kGelOnInkFrom{717.598999, 577.74646};
constexpr Pt kGelOnInkTo{409.199188, 321.802887};
constexpr Pt kPluckerFrom{729.59906, 621.915466};
constexpr Pt kPluckerTo{469.199127, 121.690323};
constexpr Pt kLegBlink{477.599091, 147.831177};

// The hint hand, by the step counter when the hint runs (waiting values show what comes next).
constexpr HintCase kHints[] = {
    drag(101, {705.598999, 644.450745}, {377.999176, 237.971954}),
    drag(109, kGelOnInkFrom, kGelOnInkTo),
    drag(112, {735.598999, 611.098572}, kGelOnInkTo),
    drag(115, kPluckerFrom, kPluckerTo),
    drag(117, kPluckerFrom, kPluckerTo),
    blink(120, kLegBlink),
    blink(7, kLegBlink),
    drag(9, {701.998962, 153.239624}, {710.398987, 557.01416}),
    drag(12, {712.79895, 559.774658}, {476.399109, 202.817078}),
    drag(151, {148.799316, 220.845261}, {404.39917, 425.464844}),
    drag(14, {675.598999, 554.309937}, {422.39917, 706.704102}),
    drag(16, {683.998962, 247.098633}, {572.399048, 483.154938}),
    drag(19, {712.79895, 269.63382}, {572.399048, 483.154938}),
    blink(21, {729.59906, 580.507019}),
    drag(23, {668.399048, 502.084564}, {430.799164, 331.718414}),
    drag(25, {667.199036, 602.140808}, {419.999146, 326.309998}),
    drag(27, {734.398987, 472.281769}, {460.799133, 338.929657}),
    blink(29, {429.599121, 831.09845}),
    drag(31, {721.198975, 236.169159}, {232.79924, 457.01416}),
};

constexpr float kNo = kNone;

// The step burst and praise, by the step counter when `Etc_Method` runs.
constexpr BurstCase kBursts[] = {
    stepPraise(7, kNo, kNo),
    stepPraise(9, kNo, 1.0f),
    stepPraise(12, 1.0f, 2.0f),
    stepBurst(14, {399.599152, 475.042267}, 1, 1.0f, 2.0f),
    stepPraise(19, 1.0f, 2.0f),
    stepBurst(21, {571.493042, 585.600403}, 1, kNo, kNo),
    stepBurst(25, {404.39917, 508.394379}, 1, 1.0f, 2.0f),
    stepBurst(27, {522.816895, 277.200256}, 1, 1.0f, 2.0f),
    stepBurst(29, {399.599152, 457.915527}, 1, 1.0f, 2.0f),
    stepBurst(103, {374.39917, 277.633942}, 0.5, kNo, kNo),
    stepBurst(106, {421.199188, 392.112762}, 0.5, kNo, kNo),
    stepBurst(109, {418.799164, 429.070496}, 0.5, 1.0f, 2.0f),
    stepPraise(112, 1.0f, 2.0f),
    stepBurst(115, {395.999176, 347.943756}, 0.5, 1.0f, 2.0f),
    stepBurst(117, {446.39917, 174.873413}, 0.5, kNo, kNo),
    stepBurst(120, {446.39917, 174.873413}, 0.5, 1.0f, kNo),
    stepBurst(151, {420.268738, 203.900482}, 0.5, kNo, 2.0f),
};

const repair::RepairSceneValues kGiraffe{
    .shelfLevel = 4,
    .repairState = 7,
    .openEvent = "Mendora_Giraffe_Open",
    .finishEvent = "Mendora_Giraffe_Finish",
    .background = "Giraffe_repair_bg.png",
    .levelButton = {596.399048, 961.802673},
    .firstStep = 101,
    .toolComeDelay = 0.01f,
    .firstHintDelay = 1.0f,
    .hintBeforeToolCome = true,
    .praiseSlot2 = "fantastic123.mp3",
    .coinZ = {0, 15.0f},
    .barCount = 5,
    .hints = kHints,
    .bursts = kBursts,
};

// --- steps 101 to 120: ropes, gel, ink and tapes ----------------------------------------------
constexpr Pt kScissorsHome{669.40863, 661.800323};
constexpr Pt kCutOffset{77, 95};
constexpr Pt kRopeRings[3] = {{347.999207, 286.64801}, {422.39917, 391.211334}, {410.39917, 416.450745}};
// By rope number; made third rope first.
constexpr Pt kRopeHalves[3][2] = {{{416.399139, 314.591675}, {417.599121, 313.690247}},
                                  {{460.799133, 410.14093}, {463.199158, 410.14093}},
                                  {{363.599182, 438.985962}, {363.599182, 440.788818}}};

// The three ropes, cut one after the other with the scissors of the same row of the tool table.
struct RopeRow {
  int busy;
  Pt cut;  // where the scissors snip
  Setter setter;
  float setterDelay;
};
constexpr RopeRow kRopes[3] = {
    {103, {251.999237, 203.718491}, Giraffe_View::GenVar_104, 2.1f},
    {106, {320.3992, 308.281799}, Giraffe_View::GenVar_107, 2.1f},
    {109, {303.599243, 329.915588}, Giraffe_View::GenVar_110, 4.1f},
};

constexpr Pt kGelHome{675.598999, 666.084473};
constexpr Pt kBrushHome{735.598999, 611.098572};
constexpr Pt kFoamHome{656.398987, 612.901428};
constexpr Pt kBrushOffset{-70, -10};
// The gel lying on the ink fades with it.
constexpr RubValues kInkRub{.step = -1.0, .increment = kFullIn245Rubs, .coupledStep = -1.0};
constexpr Pt kPluckerHome{694.79895, 653.464783};
constexpr Pt kPluckerOffset{-60, -50};

// The two tapes, pulled off one after the other with the plucker of the same row.
struct TapeRow {
  int next;
  Pt onTray;  // where the pulled tape lies on the upper tray
  bool last;  // the tray then leaves with both tapes and the plucker
  Setter setter;
  float setterDelay;
  float hintDelay;
};
constexpr TapeRow kTapes[2] = {
    {117, {670.799011, 602.985931}, false, Giraffe_View::GenVar_118, 1.1f, 1.0f},
    {120, {674.399048, 609.295807}, true, Giraffe_View::GenVar_6, 2.6f, 2.5f},
};

// --- steps 6 to 13: legs --------------------------------------------------------------------
constexpr Pt kLegFitted{467.599121, 262.845306};
constexpr Pt kBrokenLegAside{637.599121, 262.845306};
constexpr Pt kNewLegWaits{707.998962, 770.647827};

// --- steps 151 to 23: paint, glue, ear and eyes ---------------------------------------------
constexpr Pt kPaintSpots[3] = {{269.999237, 561.577454}, {457.199158, 484.056396}, {380.399139, 338.02829}};
constexpr Pt kPaintArrows[3] = {{369.999237, 561.577454}, {557.199158, 484.056396}, {480.399139, 338.02829}};
constexpr Pt kPaintBursts[3] = {{280.799255, 564.281677}, {467.999146, 470.535278}, {374.39917, 320.000122}};
constexpr Pt kTowelHome{172.799316, 206.422699};
constexpr Pt kTowelOffset{-60, 70};
constexpr RubValues kPaintRub{.step = -2.82, .increment = 0.43};
constexpr Pt kGlueOffset{-70, 70};
constexpr Pt kGunFirstHome{674.817078, 624.400299};
constexpr Pt kGunSecondHome{674.817078, 324.400299};
constexpr Pt kEarWaits{683.831116, 349.600342};
constexpr Pt kEyeChoices[5] = {{1218.535461, 640}, {1218.535461, 560}, {1218.535461, 480}, {1218.535461, 400},
                               {1218.535461, 320}};
constexpr Pt kEyeBurst{266.399231, 777.013977};
constexpr Pt kNewEyes{277.199219, 786.929443};  // all five new eyes at one place

// --- steps 23 to 30: washing ----------------------------------------------------------------
constexpr Pt kFoam[40] = {
    {285.599243, 877.070251}, {395.999176, 869.859009}, {244.79924, 831.09845},  {315.599213, 804.056213},
    {374.39917, 766.197021},  {373.199188, 698.591492}, {289.199219, 700.394287}, {213.599274, 727.436523},
    {155.999298, 699.492859}, {141.599304, 667.943604}, {145.199295, 598.535156}, {187.199265, 567.887329},
    {232.79924, 624.676025},  {316.799225, 617.464783}, {379.199158, 616.563354}, {272.399231, 557.971802},
    {361.199188, 556.169006}, {405.599152, 476.845123}, {483.599121, 471.436707}, {567.599121, 496.676117},
    {614.398987, 495.774689}, {573.599121, 404.732483}, {494.399109, 394.816986}, {386.39917, 379.493073},
    {326.39917, 458.816925},  {298.799225, 380.394409}, {265.199249, 290.253662}, {229.19928, 218.141022},
    {278.3992, 202.817078},   {345.599213, 275.831116}, {441.599121, 309.183197}, {550.799011, 321.802887},
    {616.79895, 312.788849},  {639.59906, 228.957932},  {442.799164, 226.253693}, {425.999146, 153.239624},
    {466.799164, 143.324112}, {484.799164, 242.479019}, {585.59906, 226.253693},  {615.599121, 175.774826},
};
constexpr Pt kShampooHome{671.211426, 664.000336};
constexpr Pt kGunHome{569.999084, 650.760559};
constexpr Pt kGunOffset{-90, -15};
// Foam grows under the gun while below 1.4 and shrinks under the water while above 0.01; the
// spray's loop plays on from the pick-up.
constexpr RubValues kShampooRub{.kind = DirtKind::Grow, .step = 0.224, .limit = 1.4, .increment = 0.4};
constexpr RubValues kWaterRub{
    .kind = DirtKind::Shrink, .step = 0.21456, .limit = 0.01, .increment = 0.36, .resumeLoop = false};
constexpr Pt kWaterHome{715.380554, 531.830994};
constexpr Pt kSprayHome{638.580444, 530.413269};
constexpr Pt kWaterOffset{-170, -13};
constexpr Pt kSprayOffset{-70, -3};
constexpr Pt kWaterSpots[3] = {{250.79924, 687.774597}, {453.599091, 457.915527}, {434.39917, 286.64801}};
constexpr Pt kWaterArrows[3] = {{125.999329, 641.802795}, {289.199219, 447.098633}, {188.399292, 276.732544}};
constexpr Pt kWaterBursts[3] = {{273.599243, 680.563354}, {427.199158, 459.718353}, {460.799133, 252.394485}};
constexpr Pt kDryingTowelHome{736.112793, 643.600342};
constexpr RubValues kWipeRub{.step = -2.94, .increment = kFullIn245Rubs};

// --- steps 30 to 35: top bulb and finish ----------------------------------------------------
constexpr Pt kHoles[3] = {{200.399277, 513.802856}, {383.999176, 512.901428}, {567.599121, 512.901428}};
constexpr Pt kHoleRings[3] = {{202.799271, 519.211243}, {387.599152, 517.408447}, {569.999084, 517.408447}};
constexpr Pt kStaticScrews[3] = {{199.19928, 636.394348}, {380.399139, 637.295715}, {566.399048, 635.49292}};
constexpr Pt kScrewdriverHome{688.79895, 275.831116};
constexpr Pt kScrewOffset{0, -200};

// The screwdriver drives each screw in from above its hole, then a burst over the hole.
constexpr repair::ScrewTurn screwIn(double x) {
  return {.out = false, .jump = {x, 737.352051}, .turn = {0, -20}, .rest = kScrewdriverHome};
}
constexpr repair::ItemBurst kBoltBurstRows[3] = {
    {.at = {200.399277, 493.971802}}, {.at = {386.39917, 493.971802}}, {.at = {568.799011, 493.971802}}};
constexpr auto Bolt1_ETC = &RepairScene::BurstAt<kBoltBurstRows[0]>;
constexpr auto Bolt2_ETC = &RepairScene::BurstAt<kBoltBurstRows[1]>;
constexpr auto Bolt3_ETC = &RepairScene::BurstAt<kBoltBurstRows[2]>;
constexpr repair::ScrewRow kHoleScrews[3] = {{.in = screwIn(207.599289), .burst = Bolt1_ETC},
                                             {.in = screwIn(391.199188), .burst = Bolt2_ETC},
                                             {.in = screwIn(574.799011), .burst = Bolt3_ETC}};
// The level is over: a screwdriver picked up again after the third screw and still held now
// would find no release that accepts 35 and stay drawn over the repaired giraffe, so it goes
// home and hides as the finish sends the panel away.
constexpr auto GenVar_35 =
    &RepairScene::ClosingVar<35, &Giraffe_View::holeFlags, 5, &Giraffe_View::tools, Giraffe_View::Screwdriver>;

// --- layout ---------------------------------------------------------------------------------
using G = Giraffe_View;
constexpr Start kBrush{.scale = 0.8, .anchor = {0.8f, 0.45f}};
constexpr Start kScissors{.anchor = {0.4f, 0.4f}};
// An arrow sways 20 units right and back, for ever.
constexpr Start kArrow{.scale = 0.5, .hidden = true, .motion = Motion::Bob, .to = {20, 0}};
constexpr Start arrow(float rotation) {
  Start s = kArrow;
  s.rotation = rotation;
  return s;
}
// The clock hops in place while it is shown.
constexpr Start hand(engine::Vec2 anchor, Pt to) {
  return {.hidden = true, .anchor = anchor, .motion = Motion::Hop, .to = to};
}
constexpr Pt kTapesAt[2] = {{449.999115, 172.169174}, {446.39917, 183.887497}};
constexpr Pt kPluckerTapesAt[2] = {{507.59906, 217.239609}, {479.999115, 246.986038}};

// The giraffe, its tools and close-ups, up to the top bulb's popup; the popup's tools after it.
constexpr repair::LayoutRow kLayout[] = {
    {one<&G::upperTray>, "panel_hand.png", 0, {1187.436768, 578.800293}, 10},
    {one<&G::giraffeBody>, "giraffe_body.png", 0, {389.464783, 500.000305}, 0},
    {one<&G::otherTopBulb>, "top_bulb2.png", 0, {283.199249, 886.084351}, 0},
    {one<&G::giraffeFace>, "Giraffe_face.png", 0, {389.464783, 500.000305}, 0},
    {one<&G::topBulb>, "top_bulb1.png", 0, {398.39917, 872.563232}, 0},
    {one<&G::wornEye>, "Giraffe_eye_lens.png", 0, {392.39917, 506.591583}, 0},
    {one<&G::earDamage>, "damage.png", 0, {398.39917, 774.309814}, 0},
    {one<&G::rightEar>, "right_ear.png", 0, {431.999146, 786.929443}, 0, kHidden},
    {item<&G::legs, 0>, "left_front_leg_0%d.png", 1, kLegFitted, 0, {.anchor = {0.65f, 0.8f}}},
    {item<&G::legs, 1>, "left_front_leg_0%d.png", 2, {1207.998962, 770.647827}, 11, {.anchor = {0.65f, 0.8f}}},
    {all<&G::paintSpots>, "scratch0%d.png", 1, {}, 0, {}, kPaintSpots},
    {all<&G::paintArrows>, "Hand_Indicator.png", 0, {}, 0, arrow(-90.0f), kPaintArrows},
    {one<&G::towelPanel>, "paint_00%d.png", 1, {-417.200668, 185.690292}, 11},
    {one<&G::towel>, "paint_00%d.png", 2, {-327.200684, 206.422699}, 11},
    // Ink, gel and tapes.
    {one<&G::inkStain>, "ink.png", 0, {386.39917, 366.873322}, 0},
    {nullptr, "BrushBubble.plist", 0, kFoamHome, 10, kHidden, {}, particles<&G::brushFoam>},
    {one<&G::brushIcon>, "panel_brush12%d.png", 1, {1235.598999, 611.098572}, 11, kBrush},
    {one<&G::heldBrush>, "panel_brush12%d.png", 2, kBrushHome, 11,
     {.scale = 0.8, .hidden = true, .anchor = {0.8f, 0.45f}}},
    {one<&G::gelIcon>, "Panel_gel.png", 0, {1175.598999, 666.084473}, 11, {.scale = 0.8}},
    {one<&G::gelSmear>, "brush_gel.png", 0, {389.928345, 365.555847}, 0, {.scale = 0}},
    {all<&G::gelTubes>, "gel_use_01.png", 0, kGelHome, 11, {.hidden = true, .rotation = -90.0f}},
    {one<&G::gelDrop>, "gel_drop.png", 0, {384.810852, 394.711914}, 11, kHidden},
    {all<&G::tapes>, "sellotape_0%d.png", 1, {}, 0, {}, kTapesAt},
    {one<&G::plucker>, "plucker_001.png", 0, {1194.79895, 653.464783}, 11, {.scale = 0.9}},
    {all<&G::pluckerTapes>, "plucker_sellotape_0%d.png", 1, {}, 11, kHidden, kPluckerTapesAt},
    // The ropes, third rope first; each ring turns from the start, the first one shown.
    {rowOf<&G::ropes, 2>, "rope_03_0%d.png", 1, {}, 0, {}, kRopeHalves[2]},
    {rowOf<&G::ropes, 1>, "rope_02_0%d.png", 1, {}, 0, {}, kRopeHalves[1]},
    {rowOf<&G::ropes, 0>, "rope_01_0%d.png", 1, {}, 0, {}, kRopeHalves[0]},
    {item<&G::ropeRings, 0>, "Round.png", 0, kRopeRings[0], 0, {.motion = Motion::Turn}},
    {item<&G::ropeRings, 1>, "Round.png", 0, kRopeRings[1], 0, kRing},
    {item<&G::ropeRings, 2>, "Round.png", 0, kRopeRings[2], 0, kRing},
    {item<&G::scissors, 0>, "scisser_0%d.png", 1, {1169.40863, 661.800323}, 11, kScissors},
    {item<&G::scissors, 1>, "scisser_0%d.png", 2, kScissorsHome, 11, {.hidden = true, .anchor = {0.4f, 0.4f}}},
    // Washing: the water spots wait barely visible (opacity 11) until the shampoo is done.
    {all<&G::waterSpots>, "water_0%d.png", 1, {}, 9, {.opacity = 11}, kWaterSpots},
    {all<&G::waterArrows>, "Hand_Indicator.png", 0, {}, 11, arrow(90.0f), kWaterArrows},
    {all<&G::newEyes>, "use_eye_000%d.png", 1, kNewEyes, 0, kHidden},
    {one<&G::eyeDone>, "DONE_BUTTON15.png", 0, {1206.866699, 179.7342}, 0},
    {all<&G::foam>, "use-shampoo.png", 0, {}, 9, {.scale = 0}, kFoam},
    {one<&G::shampooIcon>, "panel_shampoo12.png", 0, {1173.915649, 632.800323}, 11, {.scale = 0.85}},
    {one<&G::heldShampoo>, "use_shampoo12.png", 0, kShampooHome, 11,
     {.scale = 0.85, .hidden = true, .anchor = {0.3f, 0.5f}}},
    {one<&G::shampooGun>, "gun_shampoo.png", 0, kGunHome, 11, kHidden},
    {one<&G::waterIcon>, "panel_water.png", 0, {1737.014282, 424.800262}, 11, {.scale = 0.9, .anchor = {0.7f, 0.6f}}},
    {one<&G::heldWater>, "water.png", 0, kWaterHome, 11, {.scale = 0.9, .hidden = true, .anchor = {0.3f, 0.8f}}},
    {nullptr, "LongBlueSpray.plist", 0, kSprayHome, 11, kHidden, {}, particles<&G::waterSpray>},
    {one<&G::dryingTowelIcon>, "towel_panel.png", 0, {1197.352234, 569.200287}, 11},
    {one<&G::dryingTowel>, "towel_use.png", 0, kDryingTowelHome, 11, kHidden},
    // The glue close-up with its drying clock, and the eye choice.
    {one<&G::zoomBackground>, "bg_zoom.png", 0, {-640, 512}, 6},
    {one<&G::clockFace>, "clock_part_01.png", 0, {646.506927, 773.600403}, 100,
     hand({0.5f, 0.5f}, {646.506927, 773.600403})},
    {item<&G::clockHands, 0>, "clock_part_%d.png", 1, {643.199295, 766.985901}, 100,
     hand({0.5f, 0.1f}, {646.506927, 777.200439})},
    {item<&G::clockHands, 1>, "clock_part_%d.png", 2, {643.199295, 767.887329}, 100,
     hand({0.1f, 0.5f}, {647.408325, 774.800415})},
    {one<&G::zoomGiraffe>, "zoom_giraffe.png", 0, {-626.800812, 431.774719}, 6},
    {one<&G::lowerTray>, "panel_hand.png", 0, {1187.436768, 278.800293}, 6},
    {one<&G::glueDab>, "glue_use.png", 0, {537.599121, 545.352112}, 6, {.opacity = 0}},
    {one<&G::newEar>, "ear.png", 0, {1183.831116, 349.600342}, 11},
    {one<&G::gluePanel>, "panel_tool.png", 0, {1163.098694, 605.200287}, 11},
    {one<&G::glueGun>, "glue_gun_use.png", 0, kGunFirstHome, 11,
     {.scale = 0.5, .hidden = true, .anchor = {0.65f, 0.5f}}},
    {one<&G::eyePanel>, "POPUP_PANEL.png", 0, {1206.866699, 475.555939}, 0},
    {one<&G::eyeButton>, "eye_button.png", 0, {1218.535461, 630.084473}, 0},
    {all<&G::eyeChoices>, "eye_change_0%d.png", 1, {}, 0, {.scale = 0.9}, kEyeChoices},
    {one<&G::blackBackdrop>, "zoom_black_bg.png", 0, {384, 512}, 9, kHidden},
};
constexpr repair::LayoutRow kBulbTools[] = {
    {all<&G::holeRings>, "IndicatorRound.png", 0, {}, 20, kRing, kHoleRings},
    {one<&G::screwdriverPanel>, "screw_driver_panel.png", 0, {1188.79895, 275.831116}, 20},
    // Never shown: the screwdriver tip's hit box.
    {one<&G::heldScrew>, "screw_003.png", 0, {3688.79895, 275.831116}, 20, kHidden},
    {all<&G::screwDriverFrames>, "screw_driver_00%d.png", 1, kScrewdriverHome, 20, kHidden},
};

constexpr Pt kTapeTargetsAt[2] = {{457.199158, 172.169174}, {452.399109, 186.591736}};
constexpr Pt kGlueTargetsAt[2] = {{404.39917, 771.605591}, {542.399048, 545.352112}};
constexpr repair::BoxRow kBoxes[] = {
    {one<&G::towelHitBox>, {3688.79895, 510.197235}, 0.5, 0.5, 15, {}, false},
    {all<&G::tapeTargets>, {}, 1, 1, 0, kTapeTargetsAt},
    {one<&G::pluckerHitBox>, {3410.39917, 416.450745}},
    {one<&G::brushHitBox>, {1779.718445, 597.600403}, 1, 1, 5, {}, false},
    {one<&G::gelTarget>, {381.599182, 363.26767}},
    {one<&G::cutBox>, {521.014099, 382.800323}, 2, 2},
    {all<&G::ropeBoxes>, {}, 2, 0.5, 0, kRopeRings},
    {one<&G::dryingTowelHitBox>, {1779.718445, 597.600403}, 1, 1, 5, {}, false},
    {one<&G::waterHitBox>, {848.225464, 324.000305}, 3, 1, 5},
    {one<&G::newLegTarget>, {453.599091, 178.479065}, 1, 1, 0, {}, false},
    {one<&G::glueHitBox>, {532.732422, 183.600235}, 0.5, 0.5, 0, {}, false},
    {all<&G::glueTargets>, {}, 1, 1, 0, kGlueTargetsAt, false},
};

}  // namespace

engine::Scene* Giraffe_View::createScene() { return makeScene<Giraffe_View>(); }

bool Giraffe_View::init() {
  if (!beginScene(kGiraffe)) return false;
  buildLayout(*this, kLayout);
  buildBulbPopup();
  buildLayout(*this, kBulbTools);
  buildBoxes(*this, kBoxes);
  finishSceneStart();
  return true;
}

// The switch board and its three holes sit in a popup layer that opens from scale 0; a hole's
// box is its screw frame 1, tested while still hidden.
void Giraffe_View::buildBulbPopup() {
  bulbPopup = addChildLayer(this, repair::LayerStart::Closed, {9});
  if (!bulbPopup) return;
  popupBoard = addSprite(bulbPopup, "popup12.png", {384, 512}, 1.0, {9});
  switchBoard = addSprite(bulbPopup, "switch.png", {384, 512}, 1.0, {9});
  addGroup(bulbPopup, staticScrews, "screw_001.png", kStaticScrews, 1.0, {9});
  for (engine::Sprite* screw : staticScrews) {
    if (screw) screw->setScale(designScaleX(1.0), designScaleY(1.0));
  }
  for (int hole = 0; hole < 3; ++hole) {
    const Pt frames[3] = {kHoles[hole], kHoles[hole], kHoles[hole]};
    addGroup(bulbPopup, holeFrames[hole], "screw_00%d.png", frames, 1.0, {20});
    hide(holeFrames[hole][0]);
    hide(holeFrames[hole][1]);
  }
}

// The upper tool tray and the scissors on it come in from the right.
void Giraffe_View::startOpening() {
  run(upperTray, {moveBy(1.0f, kSlideIn)});
  run(scissors[0], {moveBy(1.0f, kSlideIn)});
}

// --- tools and rub stages -------------------------------------------------------------------

// The tools in the order of their steps: each taken by a touch on its icon at its step, carried
// at the next, sent home by a touch that ends there.
void Giraffe_View::bindTools() {
  constexpr const char* k123 = "button_touch123.mp3";
  auto own = [](engine::Sprite* s, Pt home) { return Tool{.icon = s, .held = s, .home = home}; };
  // The closed blades follow the finger with the open ones, which snip.
  const Tool cutter{.icon = scissors[0], .held = scissors[0], .hitBox = cutBox, .hitOffset = kCutOffset,
                    .home = kScissorsHome, .frame2 = scissors[1]};
  const Tool pluck{.icon = plucker, .held = plucker, .hitBox = pluckerHitBox, .hitOffset = kPluckerOffset,
                   .home = kPluckerHome};
  auto glue = [this](Pt home) {
    return Tool{.icon = gluePanel, .held = glueGun, .hitBox = glueHitBox, .hitOffset = kGlueOffset, .home = home};
  };
  const repair::ToolRow rows[kToolCount] = {
      {{.takeAt = 101, .click = k123}, cutter},
      {{.takeAt = 104, .click = k123}, cutter},
      {{.takeAt = 107, .click = k123}, cutter},
      // Two tubes: the second takes turns with the first in the squeeze.
      {{.takeAt = 110}, {.icon = gelIcon, .held = gelTubes[0], .home = kGelHome, .frame2 = gelTubes[1]}},
      {{.takeAt = 113, .loop = "ointment_rub.mp3"},
       {.icon = brushIcon, .held = heldBrush, .hitBox = brushHitBox, .hitOffset = kBrushOffset, .home = kBrushHome,
        .atHitBox = brushFoam},
       hook(&Giraffe_View::brushFoamOn), hook(&Giraffe_View::brushFoamHome)},
      {{.takeAt = 115}, pluck, hook(&Giraffe_View::pluckerTaken), hook(&Giraffe_View::pluckerBack)},
      {{.takeAt = 118}, pluck, hook(&Giraffe_View::pluckerTaken), hook(&Giraffe_View::pluckerBack)},
      // The broken leg is carried over the tray.
      {{.takeAt = 10, .click = k123},
       {.icon = legs[0], .held = legs[0], .home = kBrokenLegAside,
        .takenLook = {.rotation = {}, .scale = {}, .localZ = 11}}},
      {{.takeAt = 12, .click = k123}, own(legs[1], kNewLegWaits)},
      // The towel is its own panel icon; its click comes before its loop starts, paused.
      {{.takeAt = 151, .click = k123, .loop = "towel.mp3", .clickFirst = true},
       {.icon = towel, .held = towel, .hitBox = towelHitBox, .hitOffset = kTowelOffset, .home = kTowelHome}},
      {{.takeAt = 14, .click = k123}, glue(kGunFirstHome)},
      {{.takeAt = 17, .click = k123}, glue(kGunSecondHome)},
      {{.takeAt = 19, .click = k123}, own(newEar, kEarWaits)},
      // The held shampoo and its gun show together; the click comes before the loop starts.
      {{.takeAt = 23, .click = k123, .loop = "rubbing_soap.mp3", .clickFirst = true},
       {.icon = shampooIcon, .held = heldShampoo, .hitBox = shampooGun, .hitOffset = kGunOffset, .home = kShampooHome,
        .carriedHome = kGunHome}},
      // The spray blinks from the pick-up on, whether the water meets foam or not.
      {{.takeAt = 25, .loop = "cleaningSpray.mp3", .loopPaused = false},
       {.icon = waterIcon, .held = heldWater, .hitBox = waterHitBox, .hitOffset = kWaterOffset, .home = kWaterHome,
        .follower = waterSpray, .followerOffset = kSprayOffset, .followerBlinks = 0.2f},
       nullptr, hook(&Giraffe_View::sprayOff)},
      {{.takeAt = 27, .loop = "wipe_window_rub_2.mp3"},
       {.icon = dryingTowelIcon, .held = dryingTowel, .hitBox = dryingTowelHitBox, .home = kDryingTowelHome}},
      {{.takeAt = 32},
       {.icon = screwdriverPanel, .held = screwDriverFrames[0], .hitBox = heldScrew, .hitOffset = kScrewOffset,
        .home = kScrewdriverHome, .frame2 = screwDriverFrames[1]}},
  };
  for (int t = 0; t < kToolCount; ++t) tools[t] = rows[t];
  holeScrews = {.driver = &tools[Screwdriver], .flags = holeFlags, .rows = kHoleScrews, .out = false,
                .rings = holeRings, .panel = screwdriverPanel, .setter = GenVar_32};
}

void Giraffe_View::bindStages() {
  inkSmear[0] = gelSmear;
  const repair::RubStage rows[kStageCount] = {
      {.rubStep = 114, .doneStep = 115, .tool = &tools[Brush].tool, .dirt = {&inkStain, 1}, .bar = inkBar(),
       .rub = kInkRub, .coupled = inkSmear, .resetsCoupled = true, .end = {.litStarBack = true, .burstScale = 0.5},
       .ended = hook(&Giraffe_View::inkDone)},
      {.rubStep = 152, .doneStep = 14, .tool = &tools[Towel].tool, .dirt = paintSpots, .bar = paintBar(),
       .rub = kPaintRub, .bursts = kPaintBursts, .arrows = paintArrows, .end = {.litStarBack = true},
       .ended = hook(&Giraffe_View::paintDone)},
      {.rubStep = 24, .doneStep = 25, .tool = &tools[Shampoo].tool, .dirt = foam, .bar = shampooBar(),
       .rub = kShampooRub, .end = {.litStarBack = true, .barsComeBack = true}, .hintDelay = 3.5f,
       .ended = hook(&Giraffe_View::shampooDone)},
      {.rubStep = 26, .doneStep = 27, .tool = &tools[Water].tool, .dirt = foam, .bar = waterBar(), .rub = kWaterRub,
       .end = {.litStarBack = true, .barsComeBack = true}, .ended = hook(&Giraffe_View::waterDone)},
      // The last rub stage: the bar set leaves for good.
      {.rubStep = 28, .doneStep = 29, .tool = &tools[DryingTowel].tool, .dirt = waterSpots, .bar = wipeBar(),
       .rub = kWipeRub, .bursts = kWaterBursts, .arrows = waterArrows, .hintDelay = 2.0f,
       .ended = hook(&Giraffe_View::wipeDone)},
  };
  for (int k = 0; k < kStageCount; ++k) stages[k] = rows[k];
}

// The foam works where the brush's hit box is, shown with the brush and hidden at its home.
void Giraffe_View::brushFoamOn(repair::ToolRow&) { show(brushFoam); }
bool Giraffe_View::brushFoamHome(repair::ToolRow&) {
  runReturn(brushFoam, {moveTo(0.5f, kFoamHome), Hide::create()});
  return false;
}

// The plucker is held a little larger than it lies on the tray, and shrinks back at its home.
void Giraffe_View::pluckerTaken(repair::ToolRow&) { plucker->setScale(1.0f); }
bool Giraffe_View::pluckerBack(repair::ToolRow& row) {
  playEffect(row.steps.backSound);
  runReturn(plucker, {moveTo(0.5f, kPluckerHome), ScaleTo::create(0.01f, 0.9f)});
  return true;
}

// The spray hides by its first action, a frame after the let-go, on its way home.
bool Giraffe_View::sprayOff(repair::ToolRow&) {
  if (!waterSpray) return false;
  waterSpray->stopAllActions();
  run(waterSpray, {Hide::create(), moveTo(1.0f, kSprayHome)});
  return false;
}

// --- timed callbacks ------------------------------------------------------------------------

void Giraffe_View::Glue_Sound(float) { playEffect("Glue_Small.mp3"); }
void Giraffe_View::Oven_Timer_Sound(float) { playEffect("timer_clock_tick_loop12.mp3"); }
void Giraffe_View::Oven_Done_Sound(float) { playEffect("particles_sparkle12.mp3"); }
void Giraffe_View::Screw_Sound(float) { playEffect("P043_screw_rotate.mp3"); }

// --- touch handlers -------------------------------------------------------------------------

// A pick-up moves the step to a drag value, which no tap tests; the pick-ups are taken between
// the taps in step order.
void Giraffe_View::stepsBegan(Vec2 p) {
  takeTools(*this, toolRows(tools, Scissors1, Plucker2), p);
  brokenLegTilt(p);
  brokenLegOff(p);
  takeTools(*this, toolRows(tools, BrokenLeg, Ear), p);
  eyeButtonTap(p);
  eyePopupTap(p);
  takeTools(*this, toolRows(tools, Shampoo, DryingTowel), p);
  topBulbTap(p);
  takeTools(*this, toolRows(tools, Screwdriver, Screwdriver), p);
}

void Giraffe_View::stepsMoved(Vec2 p) {
  ropeDrag(p);
  gelDrag(p);
  runRubStage(*this, stages[InkStage], p);
  pluckerDrag(p);
  brokenLegDrag(p);
  newLegDrag(p);
  runRubStage(*this, stages[PaintStage], p);
  firstGlue(p);
  secondGlue(p);
  earDrag(p);
  runRubStage(*this, stages[ShampooStage], p);
  runRubStage(*this, stages[WaterStage], p);
  runRubStage(*this, stages[WipeStage], p);
  if (!screwDrag(p)) finishTest();  // the move that takes a screw ends there
}

void Giraffe_View::stepsEnded(Vec2) { returnTools(*this, tools); }

// --- steps 101 to 120: ropes, gel, ink and tapes --------------------------------------------

// Only the rope whose ring turns can be cut: the others' boxes are not looked at.
void Giraffe_View::ropeDrag(Vec2 p) {
  for (int k = 0; k < 3; ++k) {
    if (!carryTool(stepCounter, tools[Scissors1 + k], p, ropeBoxes[k])) continue;
    const RopeRow& row = kRopes[k];
    const bool last = k == 2;
    stepCounter = row.busy;
    run(scissors[0], {moveTo(0.5f, row.cut), Hide::create(), delay(0.5f), Show::create(), delay(0.5f),
                      moveTo(0.5f, kScissorsHome), last ? moveBy(1.0f, kSlideOut) : nullptr});
    run(scissors[1], {moveTo(0.5f, row.cut), Show::create(), delay(0.5f), Hide::create(), delay(0.5f),
                      moveTo(0.5f, kScissorsHome)});
    if (last) run(upperTray, {delay(2.0f), moveBy(1.0f, kSlideOut), moveBy(1.0f, kSlideIn)});
    if (ropeBoxes[k]) ropeBoxes[k]->setPosition(at(kParked));
    markerDone(ropeRings[k]);
    for (int half = 0; half < 2; ++half) {
      const Pt fall{half == 0 ? 15.0 : -15.0, -200};
      run(ropes[k][half], {delay(1.5f), Spawn::create({moveBy(1.0f, fall), FadeOut::create(1.0f)})});
    }
    if (!last) showMarkerAfter(ropeRings[k + 1], 2.0f);
    scheduleOnce(&RepairScene::Scissor_Sound, 1.0f);
    if (last) {
      run(gelIcon, {delay(3.0f), moveBy(1.0f, kSlideIn)});
      scheduleCoinAward(1.5f);
    }
    scheduleOnce(row.setter, row.setterDelay);
    burstAndHintAfter(1.5f, 4.0f);
    return;
  }
}

void Giraffe_View::gelDrag(Vec2 p) {
  if (!carryTool(stepCounter, tools[Gel], p, gelTarget)) return;
  stepCounter = 112;
  gelTarget->setPosition(at(kParked));
  // Two tubes take turns on one spot while the gel drops twice.
  squeezeTube(*this, gelTubes[0], gelTubes[1], gelDrop, {517.199097, 427.267639}, kGelHome);
  run(gelIcon, {delay(2.75f), Show::create(), delay(0.5f), moveBy(1.0f, kSlideOut)});
  run(upperTray, {delay(2.75f), delay(0.5f), moveBy(1.0f, kSlideOut), moveBy(1.0f, kSlideIn)});
  run(brushIcon, {delay(4.25f), moveBy(1.0f, kSlideIn)});
  run(gelSmear, {delay(0.5f), ScaleTo::create(1.0f, 0.5f), delay(0.5f), ScaleTo::create(1.0f, 1.0f)});
  slideBarsIn(*this, 5.25f);
  playEffect("open_the_popup.mp3");
  scheduleOnce(GenVar_113, 5.35f);
  burstAndHintAfter(2.5f, 5.25f);
}

void Giraffe_View::inkDone(repair::RubStage&) {
  if (brushHitBox) brushHitBox->setPosition(at(kParked));
  sendOffWithPanel(tools[Brush].tool, kSlideOut, false);
  run(upperTray, {delay(1.0f), moveBy(1.0f, kSlideOut), moveBy(1.0f, kSlideIn)});
  run(brushFoam, {moveTo(1.0f, kFoamHome), Hide::create(), moveBy(1.0f, kSlideOut)});
  run(plucker, {delay(2.0f), moveBy(1.0f, kSlideIn)});
}

void Giraffe_View::pluckerDrag(Vec2 p) {
  for (int k = 0; k < 2; ++k) {
    if (!carryTool(stepCounter, tools[Plucker1 + k], p, tapeTargets[k])) continue;
    const TapeRow& row = kTapes[k];
    stepCounter = row.next;
    playEffect("p7s_paper1.mp3");
    tapeTargets[k]->setPosition(at(kParked));
    run(plucker, {Hide::create(), delay(0.5f), moveTo(0.5f, kPluckerHome), Show::create(), ScaleTo::create(0.01f, 0.9f),
                  row.last ? delay(0.5f) : nullptr, row.last ? moveBy(1.0f, kSlideOut) : nullptr});
    run(pluckerTapes[k], {Show::create(), delay(0.5f), moveTo(0.5f, kPluckerHome), Hide::create()});
    if (tapes[k]) tapes[k]->setLocalZOrder(10);
    run(tapes[k], {Hide::create(), moveTo(1.0f, row.onTray), Show::create(), row.last ? delay(0.5f) : nullptr,
                   row.last ? moveBy(1.0f, kSlideOut) : nullptr});
    if (row.last) {
      run(tapes[0], {delay(1.5f), moveBy(1.0f, kSlideOut)});
      run(upperTray, {delay(1.5f), moveBy(1.0f, kSlideOut)});
      scheduleCoinAward(1.0f);
    }
    scheduleOnce(row.setter, row.setterDelay);
    burstAndHintAfter(1.0f, row.hintDelay);
    return;
  }
}

// --- steps 6 to 13: legs --------------------------------------------------------------------

void Giraffe_View::brokenLegTilt(Vec2 p) {
  if (!tapped(stepCounter, p, 6, legs[0])) return;
  run(legs[0], {RotateTo::create(0.25f, 20.0f)});
  playEffect("button_touch123.mp3");
  scheduleOnce(GenVar_8, 1.1f);
  burstAndHintAfter(0.5f, 1.0f);
}

// The second tap turns the leg the other way and takes it off the body; the tray comes for it.
void Giraffe_View::brokenLegOff(Vec2 p) {
  if (!tapped(stepCounter, p, 8, legs[0])) return;
  run(legs[0], {RotateTo::create(0.25f, -25.0f), delay(0.25f), moveBy(0.5f, {170, 0})});
  scheduleOnce(&RepairScene::Touchwood_Sound, 0.5f);
  run(upperTray, {delay(1.0f), moveBy(1.0f, kSlideIn)});
  playEffect("button_touch123.mp3");
  scheduleOnce(GenVar_10, 2.1f);
  burstAndHintAfter(1.0f, 2.0f);
}

void Giraffe_View::brokenLegDrag(Vec2 p) {
  if (!carryTool(stepCounter, tools[BrokenLeg], p, upperTray)) return;
  stepCounter = 12;
  playEffect("open_the_popup.mp3");
  run(legs[0], {JumpTo::create(0.5f, at({657.998962, 752.619629}), 100.0f, 1), delay(0.5f), moveBy(1.0f, kSlideOut)});
  run(upperTray, {delay(0.5f), delay(0.5f), moveBy(1.0f, kSlideOut), moveBy(1.0f, kSlideIn)});
  run(legs[1], {delay(2.0f), moveBy(1.0f, kSlideIn)});
  burstAndHintAfter(1.0f, 3.0f);
}

// The new leg lands where the broken one was and is screwed in with a wiggle.
void Giraffe_View::newLegDrag(Vec2 p) {
  if (!carryTool(stepCounter, tools[NewLeg], p, newLegTarget)) return;
  stepCounter = 151;
  legs[1]->setLocalZOrder(5);
  playEffect("open_the_popup.mp3");
  run(legs[1], {JumpTo::create(0.5f, at(kLegFitted), 100.0f, 1), delay(0.5f), RotateTo::create(0.25f, 25.0f),
                delay(0.25f), RotateTo::create(0.25f, -25.0f), delay(0.25f), RotateTo::create(0.25f, 0.0f),
                delay(0.25f)});
  run(upperTray, {delay(0.5f), delay(0.5f), moveBy(1.0f, kSlideOut)});
  run(towelPanel, {delay(2.0f), moveBy(1.0f, kSlideOut)});
  run(towel, {delay(2.0f), moveBy(1.0f, kSlideOut)});
  showMarkersAfter(paintArrows, 3.0f);
  slideBarsIn(*this, 2.0f);
  schedule(&Giraffe_View::Screw_Sound, 0.5f, 2, 1.0f);
  scheduleCoinAward(2.5f);
  burstAndHintAfter(2.5f, 3.0f);
}

// --- steps 151 to 23: paint, glue, ear and eyes ---------------------------------------------

void Giraffe_View::paintDone(repair::RubStage&) {
  run(towel, {moveTo(1.0f, kTowelHome), moveBy(1.0f, kSlideIn)});
  run(towelPanel, {delay(1.0f), moveBy(1.0f, kSlideIn)});
  run(gluePanel, {delay(2.0f), moveBy(1.0f, kSlideIn)});
  run(upperTray, {delay(2.0f), moveBy(1.0f, kSlideIn)});
}

// The first dab on the head opens the close-up; the glue panel comes back lower for the second.
void Giraffe_View::firstGlue(Vec2 p) {
  if (!carryTool(stepCounter, tools[FirstGlue], p, glueTargets[0])) return;
  stepCounter = 16;
  playEffect("tool_aayu.mp3");
  run(zoomBackground, {moveTo(1.0f, {384, 512})});
  run(zoomGiraffe, {moveBy(1.0f, {1024, 0})});
  run(glueGun, {moveTo(1.0f, kGunFirstHome), Hide::create(), moveBy(0.01f, {0, -300})});
  run(gluePanel, {delay(1.0f), Show::create(), moveBy(1.0f, kSlideOut), moveBy(0.01f, {0, -300}), moveBy(1.0f, kSlideIn)});
  run(upperTray, {delay(1.0f), moveBy(1.0f, kSlideOut)});
  run(lowerTray, {delay(2.0f), moveBy(1.0f, kSlideIn)});
  scheduleOnce(&RepairScene::ToolCome_Sound, 2.0f);
  scheduleOnce(&RepairScene::ToolBack_Sound, 1.0f);
  scheduleOnce(GenVar_17, 3.1f);
  hintAfter(3.0f);
}

void Giraffe_View::secondGlue(Vec2 p) {
  if (!carryTool(stepCounter, tools[SecondGlue], p, glueTargets[1])) return;
  stepCounter = 19;
  run(glueGun, {moveTo(0.5f, {606.799133, 512}), moveTo(1.0f, {640.399109, 422.76062}), moveTo(1.0f, kGunSecondHome),
                Hide::create()});
  run(glueDab, {delay(0.5f), FadeIn::create(1.0f)});
  run(gluePanel, {delay(2.5f), Show::create(), moveBy(1.0f, kSlideOut)});
  run(lowerTray, {delay(2.5f), moveBy(1.0f, kSlideOut), moveBy(1.0f, kSlideIn)});
  run(newEar, {delay(3.5f), moveBy(1.0f, kSlideIn)});
  scheduleOnce(&Giraffe_View::Glue_Sound, 0.5f);
  burstAndHintAfter(1.5f, 4.5f);
}

// The ear dries for 8 s under the ticking clock; then the close-up slides away and the eye
// button comes.
void Giraffe_View::earDrag(Vec2 p) {
  if (!carryTool(stepCounter, tools[Ear], p, glueDab)) return;
  stepCounter = 21;
  show(rightEar);
  hide(earDamage);
  run(newEar, {JumpTo::create(0.5f, at({594.799164, 564.281677}), 70.0f, 1), delay(9.5f), moveBy(1.0f, {-1024, 0})});
  run(lowerTray, {delay(0.5f), moveBy(1.0f, kSlideOut)});
  run(glueDab, {delay(0.5f), FadeOut::create(8.0f)});
  run(zoomGiraffe, {delay(10.0f), moveBy(1.0f, {-1024, 0})});
  run(zoomBackground, {delay(10.0f), moveBy(1.0f, {-1024, 0})});
  playEffect("open_the_popup.mp3");
  run(clockFace, {delay(0.5f), Show::create(), delay(8.0f), Hide::create()});
  run(clockHands[0], {delay(0.5f), Show::create(), RotateBy::create(8.0f, 35.0f), Hide::create()});
  run(clockHands[1], {delay(0.5f), Show::create(), RotateBy::create(8.0f, 360.0f), Hide::create()});
  scheduleOnce(&Giraffe_View::Oven_Done_Sound, 8.5f);
  schedule(&Giraffe_View::Oven_Timer_Sound, 1.0f, 7, 0.5f);
  scheduleOnce(&RepairScene::ToolCome_Sound, 11.0f);
  run(eyeButton, {delay(11.0f), moveBy(1.0f, kSlideIn)});
  scheduleCoinAward(11.0f);
  burstAndHintAfter(8.5f, 12.0f);
}

void Giraffe_View::eyeButtonTap(Vec2 p) {
  if (!tapped(stepCounter, p, 21, eyeButton)) return;
  playEffect("button_touch123.mp3");
  run(eyeButton, {moveBy(1.0f, kSlideOut)});
  run(eyePanel, {delay(1.0f), moveBy(1.0f, kSlideIn)});
  for (engine::Sprite* choice : eyeChoices) run(choice, {delay(1.0f), moveBy(1.0f, kSlideIn)});
  run(eyeDone, {delay(1.0f), moveBy(1.0f, kSlideIn)});
  scheduleOnce(&RepairScene::ToolBack_Sound, 0.1f);
  scheduleOnce(&RepairScene::ToolCome_Sound, 1.0f);
  stopHint();  // no hint while the eyes are chosen
}

// One gate for the whole popup: a tap on the done button still goes on to the choices.
void Giraffe_View::eyePopupTap(Vec2 p) {
  if (stepCounter != 22) return;
  if (contains(eyeDone, p)) {
    stepCounter = 23;
    for (engine::Sprite* choice : eyeChoices) run(choice, {moveBy(1.0f, kSlideOut)});
    run(eyePanel, {moveBy(1.0f, kSlideOut)});
    run(eyeDone, {moveBy(1.0f, kSlideOut)});
    run(shampooIcon, {delay(1.0f), moveBy(1.0f, kSlideIn)});
    slideBarsIn(*this, 1.0f);
    playEffect("button_touch.mp3");
    playLevelEndBurst(0.25f);
    scheduleCoinAward(1.0f);
    hintAfter(2.0f);
  }
  for (int k = 0; k < 5; ++k) {
    if (!contains(eyeChoices[k], p)) continue;
    for (int e = 0; e < 5; ++e) {
      if (newEyes[e]) newEyes[e]->setVisible(e == k);
    }
    hide(wornEye);
    playEffect("button_touch.mp3");
    makeBurst("Gen_Par.plist", kEyeBurst, 1.0, {5000}, true);
    scheduleOnce(&RepairScene::rendomsound, 0.25f);
  }
}

// --- steps 23 to 30: washing ----------------------------------------------------------------

// The water spots come up for the towel; the foam stands full for the water.
void Giraffe_View::shampooDone(repair::RubStage&) {
  for (engine::Sprite* spot : waterSpots) {
    if (spot) spot->setOpacity(255);
  }
  for (engine::Sprite* blob : foam) {
    if (blob) blob->setScale(designScale(1.5));
  }
  run(shampooGun, {moveTo(0.5f, kGunHome), Hide::create()});
  run(heldShampoo, {moveTo(0.5f, kShampooHome), Hide::create()});
  run(shampooIcon, {delay(0.5f), Show::create(), delay(0.5f), moveBy(1.0f, kSlideOut)});
  run(waterIcon, {delay(2.5f), moveTo(1.0f, {737.014282, 424.800262})});
}

void Giraffe_View::waterDone(repair::RubStage&) {
  for (engine::Sprite* blob : foam) {
    if (blob) blob->setScale(0.0f);
  }
  if (waterHitBox) waterHitBox->setPosition(at(kParked));
  run(heldWater, {moveTo(1.0f, {947.380554, 313.200256}), Hide::create(), moveBy(1.0f, kSlideOut)});
  run(waterIcon, {delay(1.0f), Show::create(), moveBy(1.0f, kSlideOut)});
  run(dryingTowelIcon, {delay(2.0f), moveBy(1.0f, kSlideIn)});
  run(upperTray, {delay(2.0f), moveBy(1.0f, kSlideIn)});
  showMarkersAfter(waterArrows, 3.0f);
  sprayOff(tools[Water]);
}

void Giraffe_View::wipeDone(repair::RubStage&) {
  if (dryingTowelHitBox) dryingTowelHitBox->setPosition(at(kParked));
  sendOffWithPanel(tools[DryingTowel].tool, kSlideOut);
  run(upperTray, {delay(1.0f), moveBy(1.0f, kSlideOut)});
  scheduleOnce(GenVar_30, 2.1f);
}

// --- steps 30 to 35: top bulb and finish ----------------------------------------------------

// The bulb's switch board opens in a popup that grows from nothing.
void Giraffe_View::topBulbTap(Vec2 p) {
  if (!tapped(stepCounter, p, 30, topBulb)) return;
  playEffect("tool_aayu.mp3");
  show(blackBackdrop);
  run(bulbPopup, {ScaleTo::create(1.0f, 1.0f)});
  showMarkersAfter(holeRings, 1.0f);
  if (upperTray) upperTray->setPosition(at({1187.436768, 250}));
  run(upperTray, {delay(1.0f), moveBy(1.0f, kSlideIn)});
  run(screwdriverPanel, {delay(1.0f), moveBy(1.0f, kSlideIn)});
  scheduleOnce(GenVar_32, 2.1f);
  hintAfter(2.0f);
}

// The screw hangs below the screwdriver; the first free hole it meets takes it. True when a
// hole took the screw on this move.
bool Giraffe_View::screwDrag(Vec2 p) {
  if (turnNextScrew(*this, holeScrews, holeFrames, p) < 0) return false;
  if (heldScrew) {
    heldScrew->setPosition(at({688.338196, 325.200287}));
    heldScrew->setVisible(false);
  }
  return true;
}

// The first move after the third screw, whatever the step, closes the popup and ends the level.
void Giraffe_View::finishTest() {
  if (!allDone(holeFlags, 1, 2)) return;
  markRepaired(*this);
  run(screwdriverPanel, {delay(2.5f), moveBy(1.0f, kSlideOut)});
  run(upperTray, {delay(2.5f), moveBy(1.0f, kSlideOut)});
  run(bulbPopup, {delay(2.5f), ScaleTo::create(1.0f, 0.0f)});
  run(blackBackdrop, {delay(3.5f), Hide::create()});
  logFinishEvent(*this);
  playEffect("open_the_popup.mp3");
  levelButtonToCentre(*this, 3.5f);
  scheduleOnce(GenVar_35, 3.7f);
  scheduleCoinAward(3.5f);
  scheduleOnce(&RepairScene::View_End_Method, 3.5f);
  scheduleOnce(&RepairScene::Etc_Method, 3.0f);  // finds no case: nothing shows
  stopHint();
}
