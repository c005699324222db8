/*
 * Plays one level in which a toy car is washed, rubbed, mended inside and given rims, steered by
 * one step counter. A touch takes the tool whose step has come and raises the counter by one; the
 * move handlers drag that tool and store a later step when it meets its target; an early release
 * takes the step back. The hint and burst tables read the counter when their timers fire, so a
 * setter storing the next take step has to run after them. Damages, bolts and joints, free in
 * order, keep states beside the counter.
 */
#include "repair/Car_Repairing.h"

#include "repair/frame/SceneNames.h"

namespace {

constexpr float kNo = kNone;
using C = Car_Repairing;

// The hint hand, by the step counter (and three item groups) when the hint runs.
constexpr HintCase kHints[] = {
    drag(3, {637.199097, 354.253632}, {159.591461, 282.000275}),
    drag(5, {674.79895, 679.239502}, {311.999207, 434.478943}),
    drag(10, {701.198975, 612.535309}, {483.154907, 487.200348}),
    drag(12, {695.198975, 685.126801}, {483.154907, 487.200348}),
    drag(14, {704.79895, 626.957855}, {405.599152, 470.535278}),
    drag(16, {717.998962, 663.915527}, {412.799164, 457.915527}),
    {.step = 18, .shape = HintShape::Sweep, .a = {453.66626, 523.377991}},
    drag(21, {702.760742, 410.800217}, {456.11264, 452.40036}),
    drag(23, {697.598999, 613.436768}, {472.338013, 462.000336}),
    drag(25, {720.398987, 645.887421}, {412.799164, 401.126831}),
    drag(30, {509.999084, 449.802856}, {725.198975, 589.098663}),
    drag(33, {674.79895, 620.64798}, {369.599182, 534.535217}),
    blinkWhen(repair::allRead<&C::boltOutStates, 2>, {420.957703, 356.400299}),
    drag(36, {722.398987, 315.493073}, {332.3992, 713.013977}),
    drag(54, {604.799011, 344.338104}, {412.799164, 402.02829}),
    dragWhen(repair::allRead<&C::damageStates, 2>, {683.199036, 631.464874}, {391.199188, 526.422607}),
    blinkWhen(repair::allRead<&C::wireStates, 2>, {697.198975, 452.50705}),
    blink(58, {420.957703, 356.400299}),
    drag(60, {472.799133, 427.267639}, {728.398926, 277.633942}),
    drag(63, {343.199188, 429.971863}, {721.198975, 273.126923}),
    drag(66, {664.79895, 310.084656}, {476.399109, 436.281708}),
    drag(68, {725.998962, 283.042358}, {357.599213, 443.493042}),
    blink(71, {416.399139, 233.464935}),
    drag(75, {721.198975, 305.577545}, {331.199219, 713.013977}),
};

// A burst row without a step number: its `when` test on the damage states picks it, because the
// counter cannot tell the three damages apart. Both tool sounds are left out with kNo, since the
// cream tube stays on its panel for the next damage.
constexpr BurstCase damageBurst(bool (*when)(const RepairScene&), Pt at) {
  return {.burst = true, .at = at, .scale = 0.5, .toolBack = kNo, .toolCome = kNo, .when = when};
}

// The step burst, by the step counter and the item groups when `Etc_Method` runs.
constexpr BurstCase kBursts[] = {
    stepPraise(5, kNo, 1.0f),
    stepBurst(10, {451.605591, 535.200378}, 1, 1.0f, 2.0f),
    stepBurst(12, {395.999176, 506.591583}, 1, 1.0f, 2.0f),
    stepBurst(14, {548.056396, 488.40033}, 1, 1.0f, 2.0f),
    stepPraise(16, kNo, 2.0f),
    stepPraise(18, 1.0f),
    stepBurst(21, {509.295776, 494.40036}, 1, 1.0f, 2.0f),
    stepBurst(23, {509.295776, 494.40036}, 1, 1.0f, 2.0f),
    stepBurst(25, {509.295776, 494.40036}, 1, 1.0f, 2.0f),
    damageBurst(repair::itemReads<&C::damageStates, 0, 1>, {338.929504, 454.800323}),
    damageBurst(repair::itemReads<&C::damageStates, 1, 1>, {478.647888, 386.400299}),
    damageBurst(repair::itemReads<&C::damageStates, 2, 1>, {694.986023, 464.40033}),
    stepPraise(30),
    stepPraise(33),
    {.step = 35, .burst = true, .at = {512, 384}, .extraSound = "Claping.mp3", .toolBack = kNo, .toolCome = kNo,
     .plist = "View_End.plist"},
    {.burst = true, .at = {404.732361, 396.000336}, .extraSound = "Claping.mp3", .toolBack = kNo, .toolCome = kNo,
     .when = repair::allRead<&C::boltOutStates, 2>, .particleSound = false},
    stepPraise(54),
    {.burst = true, .at = {407.436584, 388.800323}, .toolBack = kNo, .toolCome = kNo,
     .when = repair::allRead<&C::wireStates, 2>},
    {.step = 55, .extraSound = "Claping.mp3", .toolBack = kNo, .toolCome = kNo},
    stepPraise(58),
    stepPraise(60),
    stepPraise(63),
    stepPraise(66),
    stepPraise(68),
    stepBurst(71, {390.309814, 393.600342}, 1),
};

// firstStep 3 is the take step of the toy car's row in bindTools, so the car is the first thing
// that can be picked up. barCount 5 matches the five rub stages, which use progressBars 0 to 4 in
// turn; a sixth stage would need a sixth bar.
const repair::RepairSceneValues kCar{
    .shelfLevel = 8,
    .repairState = 8,
    .openEvent = "Mendora_CarRepair_Open",
    .finishEvent = "Mendora_CarRepair_Finish",
    .background = "mobile_repair_bg.png",
    .levelButton = {596.399048, 961.802673},
    .popupZLevelButton = 100.0f,
    .popupZBackKey = 1000.0f,
    .firstStep = 3,
    .toolComeDelay = 0.1f,
    .firstHintDelay = 1.0f,
    .praiseSlot2 = "fantastic123.mp3",
    .coinZ = {0, 15.0f},
    .barCount = 5,
    .levelEndSound = "Claping.mp3",
    .hints = kHints,
    .bursts = kBursts,
};

// DONE: the level-end burst is made inline, the coin award follows after 1 s.
constexpr repair::FinishValues kFinish{
    .finalStep = 80, .levelEndDelay = kNo, .coinDelay = 1.0f, .jump = true, .jumpDelay = 1.0f};

constexpr ZOrder kBurstZ{5000, 0.0f};

// --- steps 3 to 13: into the basket, chemical, soap and rinse ----------------------------------
constexpr Pt kToyCarHome{543.774902, 334.800262};
// Three x values for one height: the basket is built at -1000, waits at -172.8 with only its edge
// towards the screen, and comes to 384 while the car is carried. Both halves use the same points,
// which keeps them lined up.
constexpr Pt kBasketRest{-172.8452, 319.200287};
constexpr Pt kBasketIn{384, 319.200287};
// The same point at which the layout builds repairCar. The toy car jumps here and is later swapped
// for repairCar, so a change to one position without the other would show as a jerk.
constexpr Pt kCarInBasket{384, 390.000305};
constexpr Pt kDustOnCar[3] = {{203.999268, 414.647949}, {406.799164, 393.915527}, {625.199036, 415.549377}};
constexpr Pt kBottleHome{613.598999, 700.873291};
constexpr Pt kPourAt{368.39917, 644.507019};
constexpr Pt kSoapBrushHome{681.126953, 676.800323};
constexpr Pt kWaterHome{695.380554, 693.200256};
constexpr Pt kWaterPanelIn{737.014282, 524.800262};
constexpr Pt kSprayOffset{-70, 50};
constexpr Pt kSprayHome{609.999023, 747.323975};
// A blob starts at scale 0 and grows 0.0252 a rub: 35 rubs give 0.882, the 36th gives 0.907 and
// passes the limit of 0.9. Seven blobs make 252 rubs, worth 100.8 of bar at 0.4 each. Change step,
// limit or increment only with that sum in mind.
constexpr repair::RubValues kSoap{.kind = repair::DirtKind::Grow, .step = 0.0252, .limit = 0.9, .increment = 0.4};
// Starts from the scale of 1 that soapDone sets. After 39 rubs a blob is at 0.0172, still above
// 0.01; the 40th takes it to -0.008. Seven blobs make 280 rubs, worth 103.6 of bar at 0.37 each.
constexpr repair::RubValues kRinse{
    .kind = repair::DirtKind::Shrink, .step = 0.0252, .limit = 0.01, .increment = 0.37, .resumeLoop = false};

// --- steps 14 to 27: brush, gel, dust rubs, damages -------------------------------------------
constexpr Pt kBrushHome{738.817139, 663.600342};
constexpr Pt kGelHome{678.253723, 710.40033};
// This home lies on the car, at the spot where brushTools[1] is built, because that brush is its
// own icon: dropped early, it returns here and is picked up here again.
constexpr Pt kGelBrushHome{453.66626, 523.377991};
constexpr Pt kBubblesHome{393.599152, 534.535217};
constexpr Pt kSharpenerHome{698.253723, 660.40033};
constexpr Pt kTowelHome{716.112793, 693.600342};
constexpr Pt kCreamHome{649.239624, 674.40033};
// A spot faded in to full opacity, 255, needs about 87 rubs at 2.94 each to disappear. The three
// dust stages share these values, so a change alters the length of all of them.
constexpr repair::RubValues kDust{.step = -2.94, .increment = kFullIn245Rubs};
constexpr Pt kDustBursts[3] = {{281.999237, 490.366241}, {431.999146, 526.422607}, {573.599121, 523.718323}};

// The cream's way over each damage: a hop onto it, then along it while it squeezes.
struct DamageRow {
  Pt jump;
  Pt along;
};
constexpr DamageRow kDamages[3] = {
    {{273.599243, 468.732452}, {374.39917, 522.816895}},
    {{435.599121, 386.704315}, {497.999115, 456.112701}},
    {{651.59906, 460.619751}, {711.598999, 522.816895}},
};

// --- steps 28 to 52: window, opening, bolts out -----------------------------------------------
constexpr Pt kPlakker1Home{678.253723, 710.40033};
constexpr Pt kPlakker2Home{554.408508, 475.200378};
constexpr Pt kGlassHome{651.211426, 651.600311};
constexpr double kOpenedCarSlide = 1100;
// The driver rests here after each turn, and this is also its home while driving in; while taking
// out, its home is kDriverHome. From here the driving-in hit offset of {20, -160} gives about
// {685.8, 328.4}, close to kLooseBolt, so the bolt hangs at the driver's tip.
constexpr Pt kDriverRest{665.802979, 488.40033};
constexpr Pt kDriverHome{688.338196, 378.000305};
constexpr Pt kLooseBolt{688.338196, 325.200287};

// The four bolts: their spots, the screwdriver's turn taking each out and driving it back in,
// and the spot's burst.
constexpr Pt kBoltSpots[4] = {{305.999207, 771.605591}, {496.799133, 765.295715}, {267.599274, 144.225525},
                              {500.399109, 144.225525}};
// The jump point is for the driver, not for the bolt: it lies about 20 to the left and 134 above
// the spot. For bolt 0, {286.8, 905.9} plus the hit offset {20, -140} gives {306.8, 765.9}, next
// to the spot at {306.0, 771.6}.
constexpr repair::ScrewTurn boltOut(Pt jump) { return {.jump = jump, .rest = kDriverRest, .looseTo = kLooseBolt}; }
// The jump starts 20 higher than for taking out and the turn then sinks by 20, so both directions
// work at the same depth: for bolt 0, 925.9 minus 20 is the 905.9 of boltOut. Keep the two columns
// of kBolts 20 apart.
constexpr repair::ScrewTurn boltIn(Pt jump) { return {.out = false, .jump = jump, .turn = {0, -20}, .rest = kDriverRest}; }
constexpr repair::ScrewRow kBolts[4] = {
    {boltOut({286.799225, 905.915344}), boltIn({286.799225, 925.915344}), Car_Repairing::Bolt1_ETC},
    {boltOut({476.399109, 899.605469}), boltIn({476.399109, 919.605469}), Car_Repairing::Bolt2_ETC},
    {boltOut({247.199265, 279.436768}), boltIn({247.199265, 299.436768}), Car_Repairing::Bolt3_ETC},
    {boltOut({481.199158, 279.436768}), boltIn({481.199158, 299.436768}), Car_Repairing::Bolt4_ETC},
};

// --- steps 53 to 77: soldering, battery, bolts in ---------------------------------------------
constexpr Pt kIronRest{676.799011, 509.295807};
// Only the z gets a value. The opened car's parts are built at 20, so 21 draws a carried cell in
// front of them.
constexpr repair::ToolLook kAbove{.rotation = {}, .scale = {}, .localZ = 21};

// The three wire joints: the iron's stroke on each (where it works, where the smoke rises), the
// mended wire, the burst.
constexpr repair::SolderStroke joint(Pt work, Pt smoke) { return {.at = work, .rest = kIronRest, .smoke = smoke}; }
struct WireRow {
  repair::SolderStroke stroke;
  // Joints and wires are numbered differently. Cut wires 0, 1 and 2 lie exactly where wires 0, 2
  // and 3 are built hidden, while wires 1, 4 and 5 are whole from the start. Using the joint's own
  // number here would show the wrong wire.
  int mended;  // index into `wires`
  Setter burst;
};
constexpr WireRow kWires[3] = {
    {joint({590.399048, 621.070435}, {392.39917, 441.690186}), 0, Car_Repairing::Wire1_ETC},
    {joint({609.59906, 782.422424}, {403.199188, 602.140808}), 2, Car_Repairing::Wire2_ETC},
    {joint({641.999023, 709.408325}, {436.799133, 529.12677}), 3, Car_Repairing::Wire3_ETC},
};

// The old cells lie where the new ones go: new cell 0 takes old cell 1's place, and so on.
constexpr Pt kOldCellsAt[2] = {{331.199219, 465.126801}, {452.399109, 472.338043}};
// Each home is the layout's start place in kNewCellsIn moved 500 to the left, 1149.6 to 649.6 and
// 1201.9 to 701.9, which is where the slide-in ends. Move both tables together, or a dropped cell
// returns beside its panel place.
constexpr Pt kNewCellHomes[2] = {{649.577637, 343.200287}, {701.859314, 324.000305}};

// The two new cells into the battery box: the first moves the slot box on to the second's place.
struct NewCellRow {
  Car_Repairing::ToolId tool;
  Pt slot;
  bool slotMoves;
  bool panelLeaves;
  Setter setter;
};
// The order of the rows is the order of play: cell 0 is taken at 66, and its setter then stores
// 69, the take step of cell 1; the setter of cell 1 stores 72, at which the battery door can be
// closed. Only the last cell sends the panel away.
constexpr NewCellRow kNewCells[2] = {
    {Car_Repairing::NewCell0, kOldCellsAt[1], true, false, &RepairScene::GenVar<69>},
    {Car_Repairing::NewCell1, kOldCellsAt[0], false, true, &RepairScene::GenVar<72>},
};
// Lies over kOldCellsAt[0], as the slot box's first place lies over kOldCellsAt[1]. One box serves
// both cells, so it has to move before the second cell is dragged.
constexpr Pt kSecondSlot{339.599213, 477.74646};

// --- steps 78 to 80: rims and DONE ------------------------------------------------------------
constexpr Pt kRimBurst{613.859131, 220.800217};
// DONE's own level-end burst, made inline: right of and below the centre, with the cheer.
constexpr repair::LevelEndBurst kDoneBurst{.at = {512, 384}};

// --- the start layout -------------------------------------------------------------------------

constexpr Start kDustArrow{.scale = 0.5, .hidden = true, .rotation = 180, .motion = Motion::Bob, .to = {0, 20}};
constexpr Start kDamageArrow{.hidden = true, .rotation = 90, .motion = Motion::Bob, .to = {0, 10}};
constexpr Start kWireRing{.scale = 0.75, .hidden = true, .motion = Motion::Turn};
constexpr Start kScrewFrames{.onlyFirstShown = true};  // a bolt seated; its turning and loose frames wait


// The places of the layout's groups, one a member.
constexpr Pt kDamagesAt[3] = {{248.830963, 470.40036}, {390.352081, 409.200287}, {605.788879, 483.600372}};
constexpr Pt kDust3At[3] = {{207.599289, 404.056213}, {379.199158, 392.337891}, {602.399048, 412.168884}};
constexpr Pt kDustArrowsAt[3] = {{223.199265, 633.690125}, {373.199188, 724.7323}, {575.999084, 666.140747}};
// kDustOnCar with 1000 added to each x, for example 203.999 and 1203.999. The first two dust sets
// wait here until toyCarDrag puts them on the car; the third set is built in place.
constexpr Pt kDustOffTheCar[3] = {{1203.999268, 414.647949}, {1406.799164, 393.915527}, {1625.199036, 415.549377}};
// The second point is the pour ring's own place. Its liquid is the one bottleDrag makes visible,
// so the puddle appears where the bottle was aimed.
constexpr Pt kLiquidsAt[2] = {{422.802795, 621.600403}, {279.478821, 505.200378}};
constexpr Pt kSoapBlobsAt[7] = {{603.986023, 472.000366}, {422.802795, 422.800323}, {235.309784, 383.200287},
                                {149.675949, 440.800323}, {527.366272, 583.600403}, {304.718262, 534.40036},
                                {411.084503, 612.400391}};
constexpr Pt kPatchesAt[3] = {{248.830963, 467.40036}, {390.352081, 394.200287}, {605.788879, 468.600372}};
constexpr Pt kDamageArrowsAt[3] = {{248.830963, 552.40036}, {390.352081, 479.200287}, {605.788879, 553.600372}};
constexpr Pt kPlakkerHomes[2] = {kPlakker1Home, kPlakker2Home};
constexpr Pt kRimPanelsAt[5] = {{1220.535461, 750}, {1220.535461, 670}, {1220.535461, 590}, {1220.535461, 510},
                                {1220.535461, 430}};
constexpr Pt kCutWiresAt[3] = {{1494.799194, 454.309937}, {1493.599152, 595.830933}, {1494.799194, 503.88739}};
constexpr Pt kWireRingsAt[3] = {{392.39917, 446.197235}, {403.199188, 602.140808}, {436.799133, 529.12677}};
constexpr Pt kNewCellsIn[2] = {{1149.577637, 343.200287}, {1201.859314, 324.000305}};
constexpr Pt kTrayBoltsAt[4] = {{689.239624, 314.400299}, {671.211426, 320.400299}, {709.971985, 321.600281},
                                {685.633972, 327.600311}};
constexpr Pt kWireBoxesAt[3] = {{373.199188, 429.070496}, {403.199188, 602.140808}, {436.799133, 529.12677}};
constexpr Pt kDamageBoxesAt[3] = {{239.999268, 472.338043}, {386.39917, 408.338104}, {611.999023, 488.563385}};

// Everything the start builds between the level button and the boxes; the numbers that come
// back in the steps (homes, parking places) are the constants above.
constexpr repair::LayoutRow kLayout[] = {
    // The toy car, the wash basket and the car in it with its damages, dust sets and stain.
    {one<&C::toyCar>, "toy_basket_carcar.png", 0, {543.774902, 334.800262}, 3, {}},
    {one<&C::washBasketBack>, "car_wash_basket_back_part.png", 0, {-1000, 319.200287}, 0, {}},
    {one<&C::repairCar>, "car.png", 0, {384, 390.000305}, 2, kHidden},
    {one<&C::glassCrack>, "glass_crack.png", 0, {357.901367, 566.400391}, 2, kHidden},
    {all<&C::carDamages>, "car_demage_0%d.png", 1, {}, 2, kHidden, kDamagesAt},
    {all<&C::dustSpots3>, "car_dust_02_0%d.png", 1, {}, 2, {.opacity = 11}, kDust3At},
    {all<&C::dustArrows3>, "Hand_Indicator.png", 0, {}, 11, kDustArrow, kDustArrowsAt},
    {all<&C::dustSpots1>, "car_dust_0%d.png", 1, {}, 2, {.opacity = 11}, kDustOffTheCar},
    {all<&C::dustArrows1>, "Hand_Indicator.png", 0, {}, 11, kDustArrow, kDustArrowsAt},
    {all<&C::dustSpots2>, "car_dust_0%d.png", 1, {}, 2, {.opacity = 11}, kDustOffTheCar},
    {all<&C::dustArrows2>, "Hand_Indicator.png", 0, {}, 11, kDustArrow, kDustArrowsAt},
    {one<&C::chemicalDirt>, "chemical-_remove.png", 0, {383.140808, 411.600311}, 2, {.opacity = 0}},
    {one<&C::washBasketTop>, "car_wash_basket_top.png", 0, {-1000, 319.200287}, 2, {}},
    // Washing and bodywork tools.
    {one<&C::toolPanel>, "panel_hand.png", 0, {1169.436768, 628.800293}, 10, {}},
    {one<&C::bottlePanel>, "panel_chemical_bottle.png", 0, {1152.28186, 735.200348}, 11, {}},
    {all<&C::chemicalLiquids>, "chemical_liquid.png", 0, {}, 5, {.scale = 0}, kLiquidsAt},
    {one<&C::pourRing>, "IndicatorRound.png", 0, {279.478821, 505.200378}, 5, kRing},
    {all<&C::pourFrames>, "chemical_ani_0%d.png", 1, kBottleHome, 11, kHidden},
    {all<&C::soapBlobs>, "soap.png", 0, {}, 5, {.scale = 0}, kSoapBlobsAt},
    {one<&C::soapBrushPanel>, "brush_panel.png", 0, {1181.126953, 676.800323}, 11, {}},
    {one<&C::soapBrush>, "use_brush.png", 0, {681.126953, 676.800323}, 11, kHidden},
    {one<&C::waterPanel>, "panel_water.png", 0, {1737.014282, 524.800262}, 11,
      {.scale = 0.9, .anchor = {0.7f, 0.6f}}},
    {one<&C::waterTool>, "water.png", 0, {695.380554, 693.200256}, 11,
      {.scale = 0.9, .hidden = true, .anchor = {0.3f, 0.75f}}},
    {nullptr, "LongBlueSpray.plist", 0, {609.999023, 747.323975}, 10, kHidden, {}, particles<&C::sprayParticles>},
    {one<&C::brushPanel>, "panel_brush.png", 0, {1238.817139, 663.600342}, 11, {.anchor = {0.8f, 0.45f}}},
    {nullptr, "BrushBubble.plist", 0, {393.599152, 534.535217}, 5, kHidden, {}, particles<&C::brushBubbles>},
    {item<&C::brushTools, 0>, "use_brush_0%d.png", 1, {718.817139, 768.489502}, 11,
      {.scale = 0.8, .hidden = true, .anchor = {0.8f, 0.45f}}},
    {item<&C::brushTools, 1>, "use_brush_0%d.png", 2, {453.66626, 523.377991}, 11,
      {.scale = 0.6, .hidden = true, .anchor = {0.8f, 0.45f}}},
    {one<&C::gelPanel>, "Panel_gel.png", 0, {1178.253723, 710.40033}, 11, {.scale = 0.8}},
    {one<&C::brushGel>, "brush_gel.png", 0, {389.928345, 515.555847}, 11, {.scale = 0}},
    {all<&C::gelTools>, "gel_use_01.png", 0, {649.944214, 777.733734}, 11, {.hidden = true, .rotation = -90}},
    {one<&C::gelDrop>, "gel_drop.png", 0, {384.810852, 544.711914}, 11, kHidden},
    // Dust-rub tools, the damages' cream and the drying clock, the window.
    {one<&C::sharpenerPanel>, "car_shapner_panel.png", 0, {1414.760742, 410.800217}, 5, {}},
    {one<&C::sharpenerTool>, "use_shapner.png", 0, {736.112793, 643.600342}, 5,
      {.hidden = true, .anchor = {0.5f, 0.8f}}},
    {one<&C::towelPanel>, "towel_panel.png", 0, {1177.352234, 619.200287}, 11, {}},
    {one<&C::towelTool>, "towel_use.png", 0, {736.112793, 693.600342}, 11, kHidden},
    {all<&C::creamPatches>, "tube_use_0%d.png", 1, {}, 5, {.opacity = 0}, kPatchesAt},
    {all<&C::damageArrows>, "Arrow12.png", 0, {}, 5, kDamageArrow, kDamageArrowsAt},
    {one<&C::creamPanel>, "damge_tube_01.png", 0, {1149.239624, 674.40033}, 11, {.scale = 0.7}},
    {all<&C::creamTools>, "damge_tube_01.png", 0, kCreamHome, 11, {.scale = 0.7, .hidden = true}},
    {one<&C::dryingClock>, "clock_part_01.png", 0, {646.506927, 773.600403}, 100,
      {.hidden = true, .motion = Motion::Hop, .to = {646.506927, 773.600403}}},
    {item<&C::clockHands, 0>, "clock_part_%d.png", 1, {643.199295, 766.985901}, 100,
      {.hidden = true, .anchor = {0.5f, 0.1f}, .motion = Motion::Hop, .to = {646.506927, 777.200439}}},
    {item<&C::clockHands, 1>, "clock_part_%d.png", 2, {643.199295, 767.887329}, 100,
      {.hidden = true, .anchor = {0.1f, 0.5f}, .motion = Motion::Hop, .to = {647.408325, 774.800415}}},
    {one<&C::plakkerPanel>, "panel_plakker.png", 0, {1151.211426, 651.600311}, 11, {}},
    {all<&C::plakkerTools>, "plakker_0%d.png", 1, {}, 11, {.hidden = true, .anchor = {0.8f, 0.35f}}, kPlakkerHomes},
    {one<&C::glassPanel>, "glass.png", 0, {1151.211426, 651.600311}, 11, {}},
    // The rim choice.
    {one<&C::sidePanel>, "side_panel.png", 0, {1196.866699, 585.555939}, 5, {}},
    {all<&C::wheelRims>, "wheel_ring_0%d.png", 1, {548.399048, 246.084671}, 5, kHidden},
    {all<&C::rimPanels>, "panel_ring_0%d.png", 1, {}, 5, {.scale = 0.7}, kRimPanelsAt},
    {one<&C::doneButton>, "DONE_BUTTON15.png", 0, {1135.998962, 811.267456}, 5, {}},
    // The opened car and its tools, 1100 to the right until the car opens.
    {one<&C::darkBackground>, "dark_bg.png", 0, {1484, 512}, 20, {}},
    {one<&C::carBody>, "car_body.png", 0, {1484, 462}, 20, {}},
    {one<&C::circuit>, "curcit.png", 0, {1484, 454}, 20, {}},
    {item<&C::wires, 0>, "black%d.png", 1, {1494.799194, 454.309937}, 20, kHidden},
    {item<&C::wires, 1>, "black%d.png", 2, {1487.599152, 513.802856}, 20, {}},
    {item<&C::wires, 2>, "black%d.png", 3, {1493.599152, 595.830933}, 20, kHidden},
    {item<&C::wires, 3>, "black%d.png", 4, {1494.799194, 503.88739}, 20, kHidden},
    {item<&C::wires, 4>, "black%d.png", 5, {1494.799194, 360.563416}, 20, {}},
    {item<&C::wires, 5>, "black%d.png", 6, {1494.799194, 384.90152}, 20, {}},
    {all<&C::cutWires>, "black_cut%d.png", 1, {}, 20, {}, kCutWiresAt},
    {all<&C::wireRings>, "IndicatorRound.png", 0, {}, 20, kWireRing, kWireRingsAt},
    {one<&C::solderingIron>, "shoudering.png", 0, {1176.799011, 509.295807}, 20, {.anchor = {0.5f, 0.2f}}},
    {one<&C::bodyPart>, "car_body_part_01.png", 0, {1481.599182, 454.309937}, 20, {}},
    {one<&C::innerToolPanel>, "panel_hand.png", 0, {1211.042419, 297.600281}, 20, {}},
    {all<&C::oldCells>, "001.png", 0, {}, 20, {.hidden = true, .rotation = 90}, kOldCellsAt},
    {all<&C::newCells>, "002.png", 0, {}, 20, {.scale = 0.5}, kNewCellsIn},
    {one<&C::batteryDoorClosed>, "battery_door_clsoe.png", 0, {1487.599152, 472.338043}, 20, {}},
    {all<&C::trayBolts>, "hand+bolt.png", 0, {}, 20, kHidden, kTrayBoltsAt},
    {rowOf<&C::boltFrames, 0>, "bolt_%d.png", 1, {1405.999207, 771.605591}, 20, kScrewFrames},
    {rowOf<&C::boltFrames, 1>, "bolt_%d.png", 1, {1596.799133, 765.295715}, 20, kScrewFrames},
    {rowOf<&C::boltFrames, 2>, "bolt_%d.png", 1, {1367.599274, 144.225525}, 20, kScrewFrames},
    {rowOf<&C::boltFrames, 3>, "bolt_%d.png", 1, {1600.399109, 144.225525}, 20, kScrewFrames},
    {all<&C::boltRings>, "IndicatorRound.png", 0, {}, 20, kRing, kBoltSpots},
    {one<&C::screwdriverPanel>, "screw_driver_panel.png", 0, {1195.5495, 340.800262}, 20, {}},
    {one<&C::heldBolt>, "bolt_3.png", 0, {688.338196, 325.200287}, 20, kHidden},
    {all<&C::screwdriverTools>, "screw_driver_0%d.png", 1, kDriverHome, 20, kHidden},
    {one<&C::batteryDoorOpen>, "battery_door_open.png", 0, {397.199188, 259.605804}, 20, kHidden},
};

// Target boxes stand over the thing they stand for. The tip boxes of the bottle, iron, driver, gel
// brush, sharpener and towel start far to the right, at x 1779 or more, so they meet no target
// until their tool carries them along.
constexpr repair::BoxRow kBoxes[] = {
    {one<&C::plakker1Box>, {364.799194, 557.070435}, 1, 1, 20},
    {one<&C::bottleTipBox>, {3345.59935, 448.901459}, 1, 5, 5},
    {one<&C::trayBox>, {679.199036, 329.014191}, 1, 1, 20},
    {one<&C::plakker2Box>, {661.598999, 655.802887}, 1, 1, 20},
    {one<&C::cellSlotBox>, {457.199158, 473.239471}, 0.5, 0.5, 20},
    {one<&C::ironTipBox>, {2227.1548, 319.200287}, 0.5, 0.5, 20},
    {all<&C::wireBoxes>, {}, 0.5, 0.5, 20, kWireBoxesAt},
    {one<&C::driverTipBox>, {2339.830963, 452.40036}, 0.5, 0.5, 20},
    {all<&C::damageBoxes>, {}, 1, 1, 5, kDamageBoxesAt},
    {one<&C::washBasketBox>, {94.799332, 410.14093}, 1, 1, 0},
    {one<&C::brushSpotBox>, {401.999146, 506.591583}, 1, 1, 5},
    {one<&C::gelBrushBox>, {1779.718445, 597.600403}, 1, 1, 5},
    {one<&C::sharpenerBox>, {1779.718445, 597.600403}, 1, 1, 5},
    {one<&C::towelBox>, {1779.718445, 597.600403}, 1, 1, 5},
    {one<&C::waterHitBox>, {45.59935, 448.901459}, 3, 1, 5},
};

}  // namespace

engine::Scene* Car_Repairing::createScene() { return makeScene<Car_Repairing>(); }

// The order matters: the sprites of the layout and the boxes must exist before bindTools and
// bindStages run, because the rows made there copy the sprite pointers. A failed beginScene ends
// the start before anything is built on it.
bool Car_Repairing::init() {
  if (!beginScene(kCar)) return false;
  continueArrow.build(this, {1192.398987, 826.647705});
  buildLayout(*this, kLayout);
  buildBoxes(*this, kBoxes);
  finishSceneStart();
  return true;
}

// The wash basket eases in to its place.
void Car_Repairing::startOpening() {
  // Both halves get the same ease to the same point, so they move as one basket. EaseBackOut runs
  // a little past the target before it settles. The result of create is checked before it is run.
  for (engine::Sprite* part : {washBasketBack, washBasketTop}) {
    if (auto* in = engine::EaseBackOut::create(moveTo(1.0f, kBasketRest))) part->runAction(in);
  }
}

// The held tools, by what the tables of the scene call them: each taken by a touch that begins
// on its icon at its step, with its click and its looping sound (paused at once for a rubbing
// tool, left playing for the sprayer); a touch that ends at the drag step after it sends the
// tool home and the step back.
void Car_Repairing::bindTools() {
  constexpr const char* kWood = "button_touch_Wood.mp3";
  // For things that are carried themselves: icon and held sprite are the same. The other rows pair
  // a panel icon with a separate sprite that takes its place in the hand.
  auto own = [](engine::Sprite* s, Pt home) { return Tool{.icon = s, .held = s, .home = home}; };
  // The rows are copied by index and looked up by ToolId, so their order must be that of the enum.
  // takeAt is the step at which a tool can be picked up, and takeAt plus one is the step while it
  // is held: the brush is taken at 14, dragged at 15, and its drop stores 16.
  const repair::ToolRow rows[kToolCount] = {
      {{.takeAt = 3}, own(toyCar, kToyCarHome), hook(&Car_Repairing::toyCarTaken), hook(&Car_Repairing::toyCarBack)},
      {{.takeAt = 5}, {.icon = bottlePanel, .held = pourFrames[0], .hitBox = bottleTipBox, .home = kBottleHome}},
      {{.takeAt = 10, .loop = "rubbing_soap.mp3"}, {.icon = soapBrushPanel, .held = soapBrush, .home = kSoapBrushHome}},
      {{.takeAt = 12, .loop = "cleaningSpray.mp3", .loopPaused = false},
       {.icon = waterPanel, .held = waterTool, .hitBox = waterHitBox, .hitOffset = {-200, 35}, .home = kWaterHome,
        .follower = sprayParticles, .followerOffset = kSprayOffset, .followerBlinks = 0.2f, .followerHome = kSprayHome,
        .followerHomeSeconds = 1.0f}},
      {{.takeAt = 14}, {.icon = brushPanel, .held = brushTools[0], .home = kBrushHome}},
      {{.takeAt = 16}, {.icon = gelPanel, .held = gelTools[0], .home = kGelHome, .frame2 = gelTools[1]}},
      {{.takeAt = 19, .loop = "ointment_rub.mp3"},
       {.icon = brushTools[1], .held = brushTools[1], .hitBox = gelBrushBox, .hitOffset = {-70, -10},
        .home = kGelBrushHome, .atHitBox = brushBubbles, .atHitBoxHome = kBubblesHome}},
      {{.takeAt = 21, .loop = "P031_wash_machine.mp3"},
       {.icon = sharpenerPanel, .held = sharpenerTool, .hitBox = sharpenerBox, .hitOffset = {-95, -10},
        .home = kSharpenerHome}},
      {{.takeAt = 23, .loop = "wipe_window_rub_2.mp3"},
       {.icon = towelPanel, .held = towelTool, .hitBox = towelBox, .home = kTowelHome}},
      {{.takeAt = 25}, {.icon = creamPanel, .held = creamTools[0], .home = kCreamHome, .frame2 = creamTools[1]}},
      {{.takeAt = 28}, {.icon = plakkerPanel, .held = plakkerTools[0], .home = kPlakker1Home}},
      {{.takeAt = 31}, own(plakkerTools[1], kPlakker2Home)},
      {{.takeAt = 33}, own(glassPanel, kGlassHome)},
      {{.takeAt = 50},
       {.icon = screwdriverPanel, .held = screwdriverTools[0], .hitBox = driverTipBox, .hitOffset = {20, -140},
        .home = kDriverHome, .frame2 = screwdriverTools[1]}},
      {{.takeAt = 54},
       {.icon = solderingIron, .held = solderingIron, .hitBox = ironTipBox, .hitOffset = {-210, -190}, .home = kIronRest},
       nullptr, hook(&Car_Repairing::ironBack)},
      // The old cells are carried above the rest of the opened car.
      {{.takeAt = 61, .click = kWood}, {.icon = oldCells[1], .held = oldCells[1], .home = kOldCellsAt[1], .takenLook = kAbove},
       nullptr, hook(&Car_Repairing::oldCellBack)},
      {{.takeAt = 64, .click = kWood}, {.icon = oldCells[0], .held = oldCells[0], .home = kOldCellsAt[0], .takenLook = kAbove},
       nullptr, hook(&Car_Repairing::oldCellBack)},
      {{.takeAt = 66}, own(newCells[0], kNewCellHomes[0]), hook(&Car_Repairing::newCellTaken), hook(&Car_Repairing::newCellBack)},
      {{.takeAt = 69}, own(newCells[1], kNewCellHomes[1]), hook(&Car_Repairing::newCellTaken), hook(&Car_Repairing::newCellBack)},
      {{.takeAt = 75},
       {.icon = screwdriverPanel, .held = screwdriverTools[0], .hitBox = heldBolt, .hitOffset = {20, -160},
        .home = kDriverRest, .frame2 = screwdriverTools[1], .carriedHome = kLooseBolt}},
  };
  for (int t = 0; t < kToolCount; ++t) tools[t] = rows[t];
  screwDriverFrames[0] = screwdriverTools[0];
  screwDriverFrames[1] = screwdriverTools[1];
  // Both groups use the same bolts, frames and rings but keep separate flags, so driving in starts
  // with no bolt done. The setter stores the driver's own take step again, 50 here and 75 below,
  // so it can be picked up for the next bolt.
  boltsOut = {.driver = &tools[Unscrewer], .flags = boltOutStates, .rows = kBolts, .rings = boltRings,
              .panel = screwdriverPanel, .shownAfter = trayBolts, .setter = GenVar_50, .stopsHint = true};
  boltsIn = {.driver = &tools[Screwer], .flags = boltInStates, .rows = kBolts, .out = false, .rings = boltRings,
             .panel = screwdriverPanel, .setter = GenVar_75};
}

// The soap and the rinse on the foam, then three dust rubs, each with its own tool, dust set
// and bar; what each completion brings is the stage's own end.
void Car_Repairing::bindStages() {
  // The rows follow the order of the stage names that index them. rubStep is the tool's take step
  // plus one, and doneStep is the take step of the next tool: soap 11 and 12, rinse 13 and 14,
  // then 20 and 21, 22 and 23, 24 and 25. Renumbering one tool in bindTools means changing its
  // neighbours here too.
  const repair::RubStage rows[kStageCount] = {
      {.rubStep = 11, .doneStep = 12, .tool = &tool(SoapBrush), .dirt = soapBlobs, .bar = progressBars[0], .rub = kSoap,
       .end = {.litStarBack = true, .barsComeBack = true}, .hintDelay = 3.5f, .ended = hook(&Car_Repairing::soapDone)},
      {.rubStep = 13, .doneStep = 14, .tool = &tool(Water), .dirt = soapBlobs, .bar = progressBars[1], .rub = kRinse,
       .ended = hook(&Car_Repairing::rinseDone)},
      {.rubStep = 20, .doneStep = 21, .tool = &tool(GelBrush), .dirt = dustSpots1, .bar = progressBars[2], .rub = kDust,
       .bursts = kDustBursts, .arrows = dustArrows1, .end = {.litStarBack = true, .barsComeBack = true},
       .ended = hook(&Car_Repairing::gelBrushDone)},
      {.rubStep = 22, .doneStep = 23, .tool = &tool(Sharpener), .dirt = dustSpots2, .bar = progressBars[3], .rub = kDust,
       .bursts = kDustBursts, .arrows = dustArrows2, .end = {.litStarBack = true, .barsComeBack = true},
       .ended = hook(&Car_Repairing::sharpenerDone)},
      {.rubStep = 24, .doneStep = 25, .tool = &tool(Towel), .dirt = dustSpots3, .bar = progressBars[4], .rub = kDust,
       .bursts = kDustBursts, .arrows = dustArrows3, .ended = hook(&Car_Repairing::towelDone)},
  };
  for (int k = 0; k < kStageCount; ++k) stages[k] = rows[k];
}

// --- what the tools' pick-ups and returns do besides ------------------------------------------

// The car carried to the basket: the basket comes in under it, and goes back when it is let go.
void Car_Repairing::toyCarTaken(repair::ToolRow&) {
  // The drop is judged by washBasketBox, which stays where it was built, and not by these two
  // sprites, so the length of this slide does not decide whether the car goes in.
  for (engine::Sprite* part : {washBasketBack, washBasketTop}) run(part, {moveTo(1.0f, kBasketIn)});
}
// Returning false leaves the car's own trip home to the shared return code; this hook only adds
// the basket's retreat. A hook that returns true has sent its tool away by itself.
bool Car_Repairing::toyCarBack(repair::ToolRow&) {
  for (engine::Sprite* part : {washBasketBack, washBasketTop}) run(part, {moveTo(0.5f, kBasketRest)});
  return false;
}

// Once the wires are done the iron has left: it must not come back over the car.
bool Car_Repairing::ironBack(repair::ToolRow& row) {
  // The three states go to 2 together in allWiresSoldered, so the first one speaks for all. Below
  // 2 a joint is still open and the iron returns to kIronRest for the next try; from 2 on it is
  // sent to the place outside, even if it was picked up while leaving.
  if (wireStates[0] < 2) return false;
  putAway(row.tool, kIronOut, kBackToPlace);
  return true;
}

// Stops whatever still moves the cell before the usual trip home begins; two moves on one sprite
// would pull it to different places.
bool Car_Repairing::oldCellBack(repair::ToolRow& row) {
  row.tool.held->stopAllActions();
  return false;
}

// A new cell still sliding in stops where it is; let go, it goes back onto the panel at half
// size from wherever its slide had brought it.
void Car_Repairing::newCellTaken(repair::ToolRow& row) {
  // The counter already reads 66 while the cells are still sliding in, so a cell can be caught on
  // its way. Its slide has to stop, or it would go on pulling the cell away from the finger. On
  // the panel a cell has half size; in the hand it has full size.
  row.tool.held->stopAllActions();
  row.tool.held->setScale(1.0f);
}
// Does the whole return itself, the sound included, and says so with true, because the cell must
// shrink while it travels. Position and scale run side by side for 0.5 s. The home is an absolute
// point, so an interrupted slide does no harm.
bool Car_Repairing::newCellBack(repair::ToolRow& row) {
  playEffect(row.steps.backSound);
  row.tool.held->stopAllActions();
  run(row.tool.held, {Spawn::create({moveTo(0.5f, row.tool.home), ScaleTo::create(0.5f, 0.5f)})});
  return true;
}

// --- timed callbacks --------------------------------------------------------------------------

void Car_Repairing::Chemical_Sound(float) { playEffect("pour_water.mp3"); }
void Car_Repairing::Splash_Sound(float) { playEffect("splash_on_water.mp3"); }
void Car_Repairing::Oven_Timer_Sound(float) { playEffect("timer_clock_tick_loop12.mp3"); }
void Car_Repairing::Oven_Done_Sound(float) { playEffect("particles_sparkle12.mp3"); }

// The two tube copies swap every 0.5 s while the cream flows; copy 1 is left shown.
void Car_Repairing::CutCream_ShowHide(float) {
  // Six waits of 0.5 s make 3 s, the time the tube creeps along the damage. creamFill starts this
  // at 0.5 s, when the hop has ended, so the last swap falls at 3.5 s, just before the way home.
  // The two lists are exact opposites, so one copy is seen at a time.
  run(creamTools[0], {delay(0.5f), Hide::create(), delay(0.5f), Show::create(), delay(0.5f), Hide::create(),
                      delay(0.5f), Show::create(), delay(0.5f), Hide::create(), delay(0.5f), Show::create()});
  run(creamTools[1], {delay(0.5f), Show::create(), delay(0.5f), Hide::create(), delay(0.5f), Show::create(),
                      delay(0.5f), Hide::create(), delay(0.5f), Show::create(), delay(0.5f), Hide::create()});
}

// Called 1 s after the drop, when the car's jump ends in the basket. The emitter is kept in
// splashBurst, and it is turned only if it could be made.
void Car_Repairing::Splash_Particle_Method(float) {
  splashBurst = addParticles(this, "BlueLongSplash.plist", {488.399109, 372.281769}, {500});
  if (splashBurst) splashBurst->setRotation(-15.0f);
  show(splashBurst);
}

// The car is drawn inside the basket: in front of its back part, behind its front part.
void Car_Repairing::DirtyCarZorder_InBasket(float) {
  // The layout gives back, front and car the z values 0, 2 and 3, so the car is carried in front
  // of the whole basket. From the landing on they are 1, 3 and 2. repairCar, built at 2, then also
  // lies between the two halves when it takes over.
  if (washBasketBack) washBasketBack->setLocalZOrder(1);
  if (toyCar) toyCar->setLocalZOrder(2);
  if (washBasketTop) washBasketTop->setLocalZOrder(3);
}

// --- touch handlers ---------------------------------------------------------------------------

// The taps run in step order. Only two taps store a step that a later pick-up takes, the body
// part (53, then the iron at 54) and the closing battery door (72, then the screwdriver at 75),
// so the pick-ups are tried once before the other taps and once after them.
void Car_Repairing::stepsBegan(Vec2 p) {
  takeTools(*this, tools, p);
  continueToOpen(p);
  bodyPartOff(p);
  bodyPartBack(p);
  batteryDoorOpenTap(p);
  batteryDoorCloseTap(p);
  takeTools(*this, tools, p);
  continueToRims(p);  // 78, then the rims at 79
  rimChoice(p);
}

void Car_Repairing::stepsMoved(Vec2 p) {
  toyCarDrag(p);
  // The drags stand in step order, and most do nothing unless the counter holds their own step.
  // The checks for a finished group come right after the drag that fills it.
  bottleDrag(p);
  runRubStage(*this, stages[Soap], p);
  runRubStage(*this, stages[Rinse], p);
  brushDrag(p);
  gelDrag(p);
  for (int s : {Dust1, Dust2, Dust3}) runRubStage(*this, stages[s], p);
  if (creamFill(p)) return;  // a filled damage ends the move
  // Reached on a move that filled nothing, so the ending of the third damage starts with the move
  // after the one that filled it. The bolts and joints below work the same way when their drag
  // returns early.
  allDamagesFilled();
  plakker1Drag(p);
  plakker2Drag(p);
  glassDrag(p);
  if (unscrewDrag(p)) return;  // one bolt a move, and the move ends with it
  allBoltsOut();
  if (solderDrag(p)) return;
  allWiresSoldered();
  oldCellDrags(p);
  newCellDrags(p);
  if (screwInDrag(p)) return;
  allBoltsIn();
}

void Car_Repairing::stepsEnded(Vec2) { returnTools(*this, tools); }

// --- steps 3 to 13: into the basket, chemical, soap and rinse ---------------------------------

void Car_Repairing::toyCarDrag(Vec2 p) {
  // carryTool moves the car with the finger while the counter shows it as held, and is true once
  // it meets the box. Storing 5 at once ends the drag: the next move finds another step, and
  // lifting the finger no longer sends the car back.
  if (!carryTool(stepCounter, tools[ToyCar], p, washBasketBox)) return;
  stepCounter = 5;
  // The jump takes 1 s and the wait 2 s, so the toy car goes at 3 s, the moment repairCar, its
  // damages and its dust appear on the same spot. Change all these delays together.
  run(toyCar, {JumpTo::create(1.0f, at(kCarInBasket), 60.0f, 1), delay(2.0f), Hide::create()});
  for (engine::Sprite* s : {repairCar, glassCrack}) run(s, {delay(3.0f), Show::create()});
  run(chemicalDirt, {delay(3.0f), FadeIn::create(0.01f)});
  for (int k = 0; k < 3; ++k) {
    if (dustSpots1[k]) dustSpots1[k]->setPosition(at(kDustOnCar[k]));
    if (dustSpots2[k]) dustSpots2[k]->setPosition(at(kDustOnCar[k]));
  }
  for (auto* set : {&dustSpots1, &dustSpots2, &dustSpots3}) {
    for (engine::Sprite* s : *set) run(s, {delay(3.0f), FadeIn::create(0.01f)});
  }
  for (engine::Sprite* d : carDamages) run(d, {delay(3.0f), Show::create()});
  // Draw order, splash sound and splash all wait 1 s, the length of the jump. An earlier change of
  // order would put the car behind the basket's front while it is still in the air.
  scheduleOnce(&Car_Repairing::DirtyCarZorder_InBasket, 1.0f);
  scheduleOnce(&Car_Repairing::Splash_Sound, 1.0f);
  scheduleOnce(&Car_Repairing::Splash_Particle_Method, 1.0f);
  playEffect("open_the_popup.mp3");
  // The panels travel by relative moves, so each slide in must be followed by one slide out before
  // the next slide in. A missing or doubled one would leave the panel a full slide away from its
  // place for the rest of the level.
  for (engine::Sprite* s : {toolPanel, bottlePanel}) run(s, {delay(3.0f), moveBy(1.0f, kSlideIn)});
  showMarkerAfter(pourRing, 4.0f);
  burstAndHintAfter(1.0f, 4.0f);
}

void Car_Repairing::bottleDrag(Vec2 p) {
  // All ten pour frames follow the finger, not only the visible one, so every frame starts its hop
  // from the same point and the hidden ones are in place when their turn comes. That is why the
  // shared carryTool is not used here.
  if (stepCounter != 6) return;
  for (engine::Sprite* f : pourFrames) {
    if (f) f->setPosition(p);
  }
  if (bottleTipBox) bottleTipBox->setPosition(p);
  if (!meets(bottleTipBox, pourRing)) return;
  stepCounter = 10;
  markerDone(pourRing);
  // One frame of the pour on screen at a time, 0.2 s each; the last tilts and goes home.
  for (int k = 0; k < 10; ++k) {
    // Each frame hops for 0.5 s and then waits for its turn. Frame 0 hides at 0.7 s, frame 1 shows
    // from 0.7 to 0.9 s, and frame 8 from 2.1 to 2.3 s. Frame 9 appears at 2.3 s, tilts until 2.5
    // s and is home and hidden at 3.5 s, when the panel icon shows again.
    auto* hopIn = JumpTo::create(0.5f, at(kPourAt), 60.0f, 1);
    if (k == 0) {
      run(pourFrames[k], {hopIn, delay(0.2f), Hide::create()});
    } else if (k < 9) {
      run(pourFrames[k], {hopIn, delay(0.2f * static_cast<float>(k)), Show::create(), delay(0.2f), Hide::create()});
    } else {
      run(pourFrames[k], {hopIn, delay(1.8f), Show::create(), RotateBy::create(0.2f, 5.0f),
                          moveTo(1.0f, kBottleHome), Hide::create()});
    }
  }
  run(chemicalLiquids[1], {delay(1.7f), ScaleTo::create(0.01f, 1.0f)});
  run(bottlePanel, {delay(3.5f), Show::create(), delay(0.5f), moveBy(1.0f, kSlideOut)});
  // The tray leaves from 4 to 5 s together with the bottle and returns from 5 to 6 s together with
  // the soap brush. The hint waits for 6 s, so it points at a brush that has arrived.
  run(toolPanel, {delay(3.5f), delay(0.5f), moveBy(1.0f, kSlideOut), moveBy(1.0f, kSlideIn)});
  run(soapBrushPanel, {delay(5.0f), moveTo(1.0f, kSoapBrushHome)});
  run(progressFrame, {delay(5.0f), moveTo(1.0f, {53, 535.436584})});
  run(progressStars[0], {delay(5.0f), moveTo(1.0f, {53, 730.140747})});
  scheduleOnce(&Car_Repairing::Chemical_Sound, 0.5f);
  playEffect("open_the_popup.mp3");
  burstAndHintAfter(2.5f, 6.0f);
}

// Foam grows under the brush, each blob up to 0.9; several blobs under it each count.
void Car_Repairing::soapDone(repair::RubStage&) {
  // Rubbing stops a blob near 0.9, and a full bar may leave others smaller. Setting all to 1 gives
  // the rinse the same amount of foam to remove from each.
  for (engine::Sprite* blob : soapBlobs) {
    if (blob) blob->setScale(1.0f);
  }
  for (engine::Sprite* l : chemicalLiquids) hide(l);
  // The held brush needs 1 s to reach home and then hides; the panel icon is shown after the same
  // second, so one replaces the other without a gap.
  run(soapBrush, {moveTo(1.0f, kSoapBrushHome), Hide::create()});
  run(soapBrushPanel, {delay(1.0f), Show::create(), delay(0.5f), moveBy(1.0f, kSlideOut)});
  run(toolPanel, {delay(1.5f), moveBy(1.0f, kSlideOut)});
  run(chemicalDirt, {FadeOut::create(0.01f)});
  // Starts when the brush panel has left, 1 s home, 0.5 s wait and 1 s slide, and arrives at 3.5
  // s, the hint delay given to the soap stage in bindStages.
  run(waterPanel, {delay(2.5f), moveTo(1.0f, kWaterPanelIn)});
}

// The spray shrinks the foam; no sound resumes, the sprayer sounds all the time it is held.
// A rinse step may leave a blob just below zero: the floor sets it to 0 within the same move.
void Car_Repairing::rinseDone(repair::RubStage&) {
  for (engine::Sprite* blob : soapBlobs) {
    if (blob) blob->setScale(0.0f);
  }
  sendOffWithPanel(tool(Water), kSlideOut);
  for (engine::Sprite* s : {brushPanel, toolPanel}) run(s, {delay(2.0f), moveBy(1.0f, kSlideIn)});
  // The spray only follows the water tool and is not part of it, so it needs its own way off the
  // screen.
  sendFollowerOff(sprayParticles, {630.816956, 569.200287}, 1.0f);
}

// --- steps 14 to 27: brush, gel, dust rubs, damages -------------------------------------------

void Car_Repairing::brushDrag(Vec2 p) {
  if (!carryTool(stepCounter, tools[Brush], p, brushSpotBox)) return;
  stepCounter = 16;
  // The brush stays lying here after the drop, because gelDrag uses this same sprite as the target
  // for the gel tube.
  run(brushTools[0], {JumpTo::create(1.0f, at({458.783752, 498.489502}), 60.0f, 1)});
  playEffect("open_the_popup.mp3");
  run(toolPanel, {moveBy(1.0f, kSlideOut), moveBy(1.0f, kSlideIn)});
  run(gelPanel, {delay(1.0f), moveBy(1.0f, kSlideIn)});
  burstAndHintAfter(1.0f, 2.0f);
}

void Car_Repairing::gelDrag(Vec2 p) {
  if (!carryTool(stepCounter, tools[Gel], p, brushTools[0])) return;
  stepCounter = 18;
  squeezeTube(*this, gelTools[0], gelTools[1], gelDrop, {513.599121, 581.408447}, {632.28186, 721.200348});
  run(gelPanel, {delay(2.75f), Show::create(), delay(0.5f), moveBy(1.0f, kSlideOut)});
  run(toolPanel, {delay(2.75f), delay(0.5f), moveBy(1.0f, kSlideOut)});
  run(brushTools[0], {delay(5.25f), Hide::create()});
  // The waits and growths add up to 0.5 + 1 + 0.5 + 1 + 2.25 = 5.25 s. At that moment the plain
  // brush hides as well and brushTools[1] appears with its bubbles, so the change looks like one
  // brush being picked up.
  run(brushGel, {delay(0.5f), ScaleTo::create(1.0f, 0.5f), delay(0.5f), ScaleTo::create(1.0f, 1.0f), delay(2.25f),
                 Hide::create()});
  run(brushTools[1], {delay(5.25f), Show::create()});
  run(brushBubbles, {delay(5.25f), Show::create()});
  showMarkersAfter(dustArrows1, 5.25f);
  slideBarsIn(*this, 5.25f);
  run(progressStars[1], {moveBy(1.0f, kSlideOut)});
  playEffect("open_the_popup.mp3");
  // Comes 0.1 s after the hint at 5.25 s. The sweeping hint belongs to step 18, so storing 19 any
  // earlier would leave the hint without its row; storing it is what lets the gelled brush be
  // taken.
  scheduleOnce(GenVar_19, 5.35f);
  burstAndHintAfter(2.5f, 5.25f);
}

// Each dust rub: the tool and its hit box follow the finger, every spot it meets fades by 2.94
// and fills the bar; a worn-out spot bursts; a full bar ends the rub and brings the next tool.
void Car_Repairing::gelBrushDone(repair::RubStage&) {
  sendOffWithPanel(tool(GelBrush), kSlideOut);
  run(brushBubbles, {moveTo(1.0f, {376.435608, 507.022064}), moveBy(1.0f, kSlideOut)});
  // This panel is built further out than the others, at x 1414.8, so it gets a fixed end point
  // instead of the usual slide. It arrives at 3 s, when the next arrows show. The tray stays away
  // here; sharpenerDone brings it back with the towel.
  run(sharpenerPanel, {delay(2.0f), moveTo(1.0f, {702.760742, 410.800217})});
  showMarkersAfter(dustArrows2, 3.0f);
}

void Car_Repairing::sharpenerDone(repair::RubStage&) {
  sendOffWithPanel(tool(Sharpener), kSlideOut);
  for (engine::Sprite* s : {towelPanel, toolPanel}) run(s, {delay(2.0f), moveBy(1.0f, kSlideIn)});
  showMarkersAfter(dustArrows3, 3.0f);
}

void Car_Repairing::towelDone(repair::RubStage&) {
  sendOffWithPanel(tool(Towel), kSlideOut);
  run(toolPanel, {delay(1.0f), moveBy(1.0f, kSlideOut), moveBy(1.0f, kSlideIn)});
  run(creamPanel, {delay(2.0f), moveBy(1.0f, kSlideIn)});
  showMarkersAfter(damageArrows, 3.0f);
}

// The damages take the cream in any order, one a move; the hint hand is left alone.
bool Car_Repairing::creamFill(Vec2 p) {
  // carryToItem gives the number of the damage the tube has reached, or a negative number while it
  // is only being dragged. The damage's state then keeps it from taking cream a second time.
  const int k = carryToItem(stepCounter, tools[Cream], damageStates, damageBoxes, p);
  if (k < 0) return false;
  markerDone(damageArrows[k]);
  for (engine::Sprite* c : creamTools) {
    // Both copies of the tube make the same trip, so swapping them does not make the tube jump.
    // Hop 0.5 s, creep 3 s and way home 0.5 s add up to 4 s, when the panel icon comes back and
    // step 25 allows the next damage.
    run(c, {JumpTo::create(0.5f, at(kDamages[k].jump), 50.0f, 1), moveTo(3.0f, kDamages[k].along),
            moveTo(0.5f, kCreamHome), Hide::create()});
  }
  scheduleOnce(&Car_Repairing::CutCream_ShowHide, 0.5f);
  run(creamPanel, {delay(4.0f), Show::create()});
  // The cream fades in during the creep, from 0.5 to 3.5 s. The damage is hidden only at 3.5 s,
  // when the cream covers it fully, and the burst comes at the same time.
  run(creamPatches[k], {delay(0.5f), FadeIn::create(3.0f)});
  run(carDamages[k], {delay(3.5f), Hide::create()});
  repeatSound(*this, &RepairScene::Cream_Sound, {.delay = 1.0f, .interval = 1.0f, .repeat = 2});
  playEffect("open_the_popup.mp3");
  scheduleOnce(GenVar_25, 4.0f);
  scheduleOnce(&RepairScene::Etc_Method, 3.5f);
  return true;
}

// All three creamed: the clock shows for 8 s from 4 s on, ticking each second, and the cream dries.
void Car_Repairing::allDamagesFilled() {
  // True once, when all three read 1; it then moves them to 2. Without that change every further
  // move would start the ending again. The hint table tells this stage by the value 2.
  if (!allDone(damageStates, 1, 2)) return;
  // The tray leaves at 4 s, when the last tube is home, and returns from 12 to 13 s with the next
  // tool, once the clock has gone at 12 s. The cream, fading for 9 s from 4 s on, is gone at 13 s
  // with the closing sound.
  run(toolPanel, {delay(4.0f), moveBy(1.0f, kSlideOut), delay(7.0f), moveBy(1.0f, kSlideIn)});
  run(plakkerPanel, {delay(12.0f), moveBy(1.0f, kSlideIn)});
  run(creamPanel, {delay(4.0f), moveBy(1.0f, kSlideOut)});
  run(dryingClock, {delay(4.0f), Show::create(), delay(8.0f), Hide::create()});
  run(clockHands[0], {delay(4.0f), Show::create(), RotateBy::create(8.0f, 35.0f), Hide::create()});
  run(clockHands[1], {delay(4.0f), Show::create(), RotateBy::create(8.0f, 360.0f), Hide::create()});
  for (engine::Sprite* s : creamPatches) run(s, {delay(4.0f), FadeOut::create(9.0f)});
  scheduleOnce(&Car_Repairing::Oven_Done_Sound, 13.0f);
  // Seven repeats after the first call make eight ticks, one for each second the clock is shown. A
  // longer clock needs a new count here and new turning times for both hands.
  schedule(&Car_Repairing::Oven_Timer_Sound, 1.0f, 7, 4.0f);
  scheduleOnce(GenVar_28, 13.2f);
  scheduleCoinAward(11.0f);
  burstAndHintAfter(13.0f, 13.0f);
}

// --- steps 28 to 52: window, opening, bolts out -----------------------------------------------

void Car_Repairing::plakker1Drag(Vec2 p) {
  if (!carryTool(stepCounter, tools[Plakker1], p, plakker1Box)) return;
  stepCounter = 30;
  // Moves the target out of reach, so nothing can meet it after this drop.
  plakker1Box->setPosition(at(kParked));
  // The four shakes of 10 cancel out, so the tool pulls without drifting. The times add up to 0.5
  // + 0.8 + 0.5 = 1.8 s, when this tool hides, the second one shows in its place and the crack
  // disappears.
  run(plakkerTools[0], {moveTo(0.5f, {585.056396, 476.000305}), moveBy(0.2f, {-10, 0}), moveBy(0.2f, {10, 0}),
                        moveBy(0.2f, {-10, 0}), moveBy(0.2f, {10, 0}), moveTo(0.5f, {515.647949, 516.800354}),
                        Hide::create()});
  run(plakkerTools[1], {delay(1.8f), Show::create()});
  run(glassCrack, {delay(1.8f), Hide::create()});
  playEffect("open_the_popup.mp3");
  scheduleOnce(&RepairScene::Touchwood_Sound, 1.8f);
  scheduleOnce(GenVar_31, 2.0f);
  burstAndHintAfter(1.8f, 1.8f);
}

void Car_Repairing::plakker2Drag(Vec2 p) {
  if (!carryTool(stepCounter, tools[Plakker2], p, plakker2Box)) return;
  stepCounter = 33;
  run(plakkerTools[1], {JumpTo::create(1.0f, at({686.366394, 643.200287}), 70.0f, 1), moveBy(1.0f, kSlideOut)});
  run(toolPanel, {delay(1.0f), moveBy(1.0f, kSlideOut), moveBy(1.0f, kSlideIn)});
  run(glassPanel, {delay(2.0f), moveBy(1.0f, kSlideIn)});
  playEffect("open_the_popup.mp3");
  burstAndHintAfter(1.8f, 3.0f);
}

// The new glass stays in the window for good; the pulsing arrow is the next cue, not the hand.
void Car_Repairing::glassDrag(Vec2 p) {
  // glassCrack has been hidden since the first plakker, but its sprite still marks the window and
  // serves as the target. The new glass lands at {357.6, 566.1}, almost the same point, so do not
  // move the hidden sprite.
  if (!carryTool(stepCounter, tools[Glass], p, glassCrack)) return;
  stepCounter = 35;
  run(glassPanel, {JumpTo::create(1.0f, at({357.599213, 566.084473}), 70.0f, 1)});
  run(toolPanel, {delay(1.0f), moveBy(1.0f, kSlideOut)});
  scheduleOnce(&RepairScene::Touchwood_Sound, 1.0f);
  // The step stays at 35 until this arrow is tapped, so continueToOpen waits for exactly that
  // value. The arrow comes after the glass has landed at 1 s and the coin award has begun.
  continueArrow.slideIn(2.0f);
  playEffect("open_the_popup.mp3");
  scheduleCoinAward(1.0f);
  scheduleOnce(&RepairScene::Etc_Method, 1.0f);
  stopHint();
}

// The opened car's close-up stands 1100 to the right from the start and slides in as one picture.
void Car_Repairing::slideOpenedCar(double dx) {
  // Every part built 1100 to the right has to be listed here, or it stays behind when the view
  // slides in. The moves are relative, so on the way back each part must stand where the way in
  // left it.
  for (engine::Sprite* s : {darkBackground, carBody, circuit}) run(s, {moveBy(1.0f, {dx, 0})});
  for (engine::Sprite* s : wires) run(s, {moveBy(1.0f, {dx, 0})});
  for (engine::Sprite* s : cutWires) run(s, {moveBy(1.0f, {dx, 0})});
  for (engine::Sprite* s : {bodyPart, batteryDoorClosed}) run(s, {moveBy(1.0f, {dx, 0})});
  for (auto& bolt : boltFrames) {
    for (engine::Sprite* s : bolt) run(s, {moveBy(1.0f, {dx, 0})});
  }
}

void Car_Repairing::continueToOpen(Vec2 p) {
  if (!continueArrow.take(stepCounter, p, 35)) return;
  showMarkersAfter(boltRings, 1.0f);
  slideOpenedCar(-kOpenedCarSlide);
  // Waits until the opened car has arrived, then brings tray and driver, which are in place at 2 s
  // for the hint.
  for (engine::Sprite* s : {innerToolPanel, screwdriverPanel}) run(s, {delay(1.0f), moveBy(1.0f, kSlideIn)});
  playEffect("button_touch.mp3");
  hintAfter(2.0f);
  // Opens the screwdriver's take step only after the hint at 2 s. That hint uses the row for step
  // 36, which the arrow's tap left in the counter.
  scheduleOnce(GenVar_50, 2.1f);
}

// One bolt a move, the first of 1 to 4 still in whose seated frame the tip meets.
bool Car_Repairing::unscrewDrag(Vec2 p) {
  // A negative result means that no bolt was met and the move may go on. After a hit the tip box
  // is parked, so it cannot meet a second bolt while the driver is still turning the first.
  if (turnNextScrew(*this, boltsOut, boltFrames, p) < 0) return false;
  driverTipBox->setPosition(at(kParked));
  return true;
}

void Car_Repairing::allBoltsOut() {
  if (!allDone(boltOutStates, 1, 2)) return;
  // Waits 2.5 s for the last bolt's turn, then clears the panels together with the bolts lying on
  // the tray. Step 53, which lets the body part be tapped, follows at 3.8 s, after the burst at 3
  // s and the hint at 3.5 s.
  for (engine::Sprite* s : {toolPanel, screwdriverPanel, innerToolPanel}) run(s, {delay(2.5f), moveBy(1.0f, kSlideOut)});
  for (engine::Sprite* s : trayBolts) run(s, {delay(2.5f), moveBy(1.0f, kSlideOut)});
  scheduleCoinAward(3.0f);
  burstAndHintAfter(3.0f, 3.5f);
  scheduleOnce(GenVar_53, 3.8f);
}

// --- steps 53 to 77: soldering, battery, bolts in ---------------------------------------------

void Car_Repairing::bodyPartOff(Vec2 p) {
  if (!tapped(stepCounter, p, 53, bodyPart)) return;
  // The battery door lies on the body part, so both get every move together. Their way is 1000
  // out, then 600 and 400 back: the body part goes from x 381.6 to 1381.6, 781.6 and 381.6 again,
  // which slideOpenedCar relies on later.
  for (engine::Sprite* s : {bodyPart, batteryDoorClosed}) run(s, {moveBy(1.0f, {1000, 0})});
  run(solderingIron, {delay(1.0f), moveBy(1.0f, kSlideIn)});
  showMarkersAfter(wireRings, 2.0f);
  playEffect("button_touch.mp3");
  burstAndHintAfter(1.0f, 2.0f);
}

// A tip that meets any joint starts the work; the first joint of 1 to 3 not yet soldered takes it.
bool Car_Repairing::solderDrag(Vec2 p) {
  if (stepCounter != 55) return false;
  dragTool(tool(Iron), p);
  bool meetsAny = false;
  for (engine::Sprite* box : wireBoxes) meetsAny = meetsAny || meets(ironTipBox, box);
  if (!meetsAny) return false;
  // Leaving 55 at once stops the drag, so the iron belongs to the soldering animation and the next
  // move cannot start a second joint.
  stepCounter = 56;
  schedule(&RepairScene::Toothering_Sound, 0.5f, 1, 0.5f);
  // Gives the iron back after 2.5 s for the next joint. After the last joint, allWiresSoldered
  // stores 57 at 4.7 s, later than this, so the counter does not fall back to the iron.
  scheduleOnce(GenVar_54, 2.5f);
  for (int k = 0; k < 3; ++k) {
    // A joint is taken only if it is still open and lies under the tip. With boxes close together
    // the lowest number wins, and the return keeps one stroke from soldering two joints.
    if (wireStates[k] != 0 || !meets(ironTipBox, wireBoxes[k])) continue;
    const WireRow& w = kWires[k];
    wireStates[k] = 1;
    solderJoint(*this, solderingIron, w.stroke, wireBoxes[k], wireRings[k], cutWires[k], wires[w.mended]);
    scheduleOnce(w.burst, 2.0f);
    return true;
  }
  return false;
}

void Car_Repairing::allWiresSoldered() {
  if (!allDone(wireStates, 1, 2)) return;
  run(solderingIron, {delay(2.5f), moveBy(1.0f, kSlideOut)});
  // Brings the cover only part of the way back, to x 781.6, where its edge can be tapped;
  // bodyPartBack does the last 400. The iron has left by then, from 2.5 to 3.5 s.
  for (engine::Sprite* s : {bodyPart, batteryDoorClosed}) run(s, {delay(3.5f), moveBy(1.0f, {-600, 0})});
  scheduleOnce(&RepairScene::ToolBack_Sound, 2.5f);
  scheduleOnce(&RepairScene::ToolCome_Sound, 3.5f);
  scheduleOnce(GenVar_57, 4.7f);
  scheduleCoinAward(4.0f);
  burstAndHintAfter(4.0f, 4.5f);
}

void Car_Repairing::bodyPartBack(Vec2 p) {
  if (!tapped(stepCounter, p, 57, bodyPart)) return;
  for (engine::Sprite* s : {bodyPart, batteryDoorClosed}) run(s, {moveBy(1.0f, {-400, 0})});
  // The old cells appear only when the cover has arrived after 1 s; shown earlier, they would lie
  // on the open circuit.
  for (engine::Sprite* c : oldCells) run(c, {delay(1.0f), Show::create()});
  scheduleOnce(GenVar_59, 1.1f);
  playEffect("button_touch.mp3");
  burstAndHintAfter(1.0f, 1.0f);
}

void Car_Repairing::batteryDoorOpenTap(Vec2 p) {
  if (!tapped(stepCounter, p, 59, batteryDoorClosed)) return;
  hide(batteryDoorClosed);
  if (batteryDoorOpen) batteryDoorOpen->setVisible(true);
  run(innerToolPanel, {moveBy(1.0f, kSlideIn)});
  playEffect("button_touch_Wood.mp3");
  scheduleOnce(&RepairScene::ToolCome_Sound, 0.01f);
  // The counter still reads 60 for the burst and the hint at 1 s; 61 then lets old cell 1 be
  // taken, when the tray has also arrived.
  scheduleOnce(GenVar_61, 1.1f);
  burstAndHintAfter(1.0f, 1.0f);
}

void Car_Repairing::oldCellDrags(Vec2 p) {
  // The cells leave in a fixed order: cell 1 is taken at 61 and stores 63, and 1.1 s later step 64
  // allows cell 0. The return keeps one move from handling both.
  if (carryTool(stepCounter, tools[OldCell1], p, trayBox)) {
    stepCounter = 63;
    run(oldCells[1], {Spawn::create({JumpTo::create(1.0f, at({688.338196, 319.200287}), 70.0f, 1),
                                     ScaleTo::create(1.0f, 0.5f), RotateBy::create(1.0f, 90.0f)})});
    playEffect("open_the_popup.mp3");
    scheduleOnce(GenVar_64, 1.1f);
    burstAndHintAfter(1.0f, 1.0f);
    return;
  }
  if (!carryTool(stepCounter, tools[OldCell0], p, trayBox)) return;
  // This stores the new cell's take step directly, without a timer, so a new cell can be touched
  // while it is still coming in; newCellTaken is made for that case.
  stepCounter = 66;
  // Both old cells leave with the tray; the new ones come in on it.
  oldCells[0]->stopAllActions();
  run(oldCells[0], {Spawn::create({JumpTo::create(1.0f, at({687.436768, 350.400299}), 70.0f, 1),
                                   ScaleTo::create(1.0f, 0.5f), RotateBy::create(1.0f, 90.0f)}),
                    moveBy(1.0f, kSlideOut)});
  // Ends a jump or a turn that may still be running, so only the slide with the tray moves the
  // cell. Both old cells leave from 1 to 2 s, and the new ones return with the tray from 2 to 3 s.
  oldCells[1]->stopAllActions();
  run(oldCells[1], {delay(1.0f), moveBy(1.0f, kSlideOut)});
  run(innerToolPanel, {delay(1.0f), moveBy(1.0f, kSlideOut), moveBy(1.0f, kSlideIn)});
  for (engine::Sprite* c : {newCells[1], newCells[0]}) {
    c->stopAllActions();
    run(c, {delay(2.0f), moveBy(1.0f, kSlideIn)});
  }
  scheduleOnce(&RepairScene::ToolBack_Sound, 1.0f);
  scheduleOnce(&RepairScene::ToolCome_Sound, 2.0f);
  playEffect("open_the_popup.mp3");
  burstAndHintAfter(1.0f, 3.0f);
}

void Car_Repairing::newCellDrags(Vec2 p) {
  for (const NewCellRow& row : kNewCells) {
    engine::Sprite* cell = tool(row.tool).held;
    if (!carryTool(stepCounter, tools[row.tool], p, cellSlotBox)) continue;
    // Two above the take step: cell 0 goes from 66 through 67 in the hand to 68, cell 1 from 69
    // through 70 to 71. The hint and burst tables have rows for 68 and 71, so a shift in takeAt
    // must be followed there.
    stepCounter = tools[row.tool].steps.takeAt + 2;
    if (row.slotMoves) cellSlotBox->setPosition(at(kSecondSlot));
    cell->stopAllActions();
    run(cell, {Spawn::create({JumpTo::create(1.0f, at(row.slot), 70.0f, 1), RotateBy::create(1.0f, 90.0f)})});
    if (row.panelLeaves) run(innerToolPanel, {delay(1.0f), moveBy(1.0f, kSlideOut)});
    playEffect("open_the_popup.mp3");
    scheduleOnce(&RepairScene::Touchwood_Sound, 1.0f);
    // Runs 0.1 s after the burst and the hint, which still need 68 or 71. By then the cell has
    // landed, and the next cell or the door is opened to touch.
    scheduleOnce(row.setter, 1.1f);
    burstAndHintAfter(1.0f, 1.0f);
    return;
  }
}

void Car_Repairing::batteryDoorCloseTap(Vec2 p) {
  // Written out instead of using `tapped`, because the counter jumps from 72 straight to 75, the
  // take step for driving the bolts in. The new cells are hidden with the open door, so nothing of
  // them shows on the closed one.
  if (stepCounter != 72 || !contains(batteryDoorOpen, p)) return;
  stepCounter = 75;
  hide(batteryDoorOpen);
  if (batteryDoorClosed) batteryDoorClosed->setVisible(true);
  for (engine::Sprite* c : newCells) hide(c);
  for (engine::Sprite* s : {innerToolPanel, screwdriverPanel}) run(s, {moveBy(1.0f, kSlideIn)});
  // The first screw stage left the driver with another home. The row for driving in goes home to
  // kDriverRest, so the driver is placed there before it is picked up.
  if (screwdriverTools[0]) screwdriverTools[0]->setPosition(at(kDriverRest));
  showMarkersAfter(boltRings, 1.0f);
  // Puts the loose frame of each bolt back on its spot, where driving in begins. It also lines up
  // all three frames again, so that slideOpenedCar can later move them away by one common
  // distance.
  for (int k = 0; k < 4; ++k) {
    if (boltFrames[k][2]) boltFrames[k][2]->setPosition(at(kBoltSpots[k]));
  }
  playEffect("button_touch.mp3");
  scheduleCoinAward(1.0f);
  burstAndHintAfter(1.0f, 1.0f);
}

// Driving a bolt in mirrors taking it out: the screwdriver sinks, the bolt is seated again.
bool Car_Repairing::screwInDrag(Vec2 p) {
  // Here the carried bolt itself is the hit box, not the tip box. After a hit it goes back to its
  // place at the resting driver and is hidden, ready for the next pick-up, instead of being parked
  // outside.
  if (turnNextScrew(*this, boltsIn, boltFrames, p) < 0) return false;
  heldBolt->setPosition(at(kLooseBolt));
  hide(heldBolt);
  return true;
}

// The fourth bolt in: the level-end burst in mid-level and the arrow back for the rims.
void Car_Repairing::allBoltsIn() {
  // As with taking out, the change from 1 to 2 makes this run once for the four bolts. There is no
  // new tool to point at, so the hint is stopped and the arrow is the next cue.
  if (!allDone(boltInStates, 1, 2)) return;
  for (engine::Sprite* s : {screwdriverPanel, innerToolPanel}) run(s, {delay(2.5f), moveBy(1.0f, kSlideOut)});
  for (engine::Sprite* s : trayBolts) run(s, {delay(2.5f), moveBy(1.0f, kSlideOut)});
  continueArrow.slideIn(3.5f);
  // The arrow starts to slide in at 3.5 s and can be taken from 3.7 s on. The burst at 3 s still
  // reads the counter from before.
  scheduleOnce(GenVar_78, 3.7f);
  scheduleCoinAward(3.0f);
  scheduleOnce(&RepairScene::View_End_Method, 3.5f);
  scheduleOnce(&RepairScene::Etc_Method, 3.0f);
  stopHint();
}

// --- steps 78 to 80: rims and DONE ------------------------------------------------------------

void Car_Repairing::continueToRims(Vec2 p) {
  if (!continueArrow.take(stepCounter, p, 78)) return;
  // The opened car goes back the same 1100 it came, and the basket leaves as well, so that the
  // repaired car remains for the rims. Panels and DONE come after 1 s, when the view is free.
  slideOpenedCar(kOpenedCarSlide);
  for (engine::Sprite* s : {washBasketBack, washBasketTop}) run(s, {moveBy(1.0f, {1500, 0})});
  for (engine::Sprite* s : rimPanels) run(s, {delay(1.0f), moveBy(1.0f, kSlideIn)});
  for (engine::Sprite* s : {sidePanel, doneButton}) run(s, {delay(1.0f), moveBy(1.0f, kSlideIn)});
  scheduleOnce(&RepairScene::ToolCome_Sound, 1.0f);
  playEffect("button_touch.mp3");
  stopHint();
}

// DONE finishes; then every rim icon under the finger puts its rim on the wheel, DONE or not.
void Car_Repairing::rimChoice(Vec2 p) {
  if (stepCounter != 79) return;
  // DONE can be reached without choosing a rim. It sends the panels away and runs the finish
  // values above, whose coin award and jump each come after a delay.
  if (contains(doneButton, p)) {
    runFinish(*this, kFinish);
    for (engine::Sprite* s : rimPanels) run(s, {moveBy(1.0f, kSlideOut)});
    for (engine::Sprite* s : {sidePanel, doneButton}) run(s, {moveBy(1.0f, kSlideOut)});
    playEffect("button_touch.mp3");
    levelEndBurst(*this, kDoneBurst);
  }
  for (int k = 0; k < 5; ++k) {
    if (!contains(rimPanels[k], p)) continue;
    // Sets all five rims, not just the chosen one, so the earlier choice disappears and one rim is
    // on the wheel. The step stays at 79, so the player may change the rim as often as wanted
    // before DONE.
    for (int r = 0; r < 5; ++r) {
      if (wheelRims[r]) wheelRims[r]->setVisible(r == k);
    }
    playEffect("button_touch.mp3");
    makeBurst("Gen_Par.plist", kRimBurst, 1.0, kBurstZ, true);
    scheduleOnce(&RepairScene::rendomsound, 0.25f);
  }
}
