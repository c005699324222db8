/*
 * Runs a bicycle repair mini-game as one long sequence of numbered steps, all held in the shared
 * stepCounter. Building makes each sprite once, mostly hidden or off to the side, and the tool and
 * rub-stage tables then tie those sprites to step numbers. A touch first tries the taps and
 * pick-ups, its moves go to the drags and rub stages, and its end sends a carried tool home. A
 * handler acts only at its own step, stores the next number and queues the animations, sounds,
 * burst and hint that lead on. Where an animation must finish first, the number the next handler
 * waits for comes from a delayed GenVar callback.
 */
#include "repair/Cycle_Repair.h"

#include <array>

#include "repair/frame/SceneNames.h"

namespace {

// Hand, bar set and close-up bursts draw over everything of global order 0.
constexpr ZOrder kOver{0, 50.0f};

// The hint hand, by the step counter when the hint runs (busy values point at what comes).
constexpr HintCase kHints[] = {
    drag(0, {677.998962, 668.845032}, {415.199158, 346.140961}),
    drag(2, {677.998962, 668.845032}, {435.599121, 310.084656}),
    blink(4, {157.19928, 190.197357}),
    drag(6, {85.199348, 202.817078}, {225.599274, 209.126938}),
    drag(9, {703.199036, 662.535156}, {242.399261, 208.225494}),
    drag(11, {735.598999, 757.971802}, {242.399261, 208.225494}),
    drag(13, {122.39933, 291.15506}, {543.59906, 293.859253}),
    blink(15, {622.799011, 614.760559}),
    blink(17, {622.799011, 614.760559}),
    blink(19, {622.799011, 614.760559}),
    drag(21, {697.198975, 651.718262}, {260.399231, 605.74646}),
    blink(23, {160.799316, 502.985931}),
    drag(25, {676.799011, 485.859161}, {202.799271, 620.169006}),
    drag(27, {670.799011, 484.957764}, {384, 484.957764}),
    blink(29, {296.3992, 726.535095}),
    drag(31, {739.198975, 428.169067}, {430.799164, 556.169006}),
    blink(33, {415.199158, 430.873291}),
    drag(35, {259.199249, 343.436768}, {679.199036, 644.507019}),
    drag(38, {395.999176, 391.211334}, {679.199036, 644.507019}),
    drag(41, {607.199036, 387.605713}, {679.199036, 644.507019}),
    drag(44, {679.199036, 636.394348}, {404.39917, 323.605774}),
    drag(47, {679.199036, 636.394348}, {404.39917, 323.605774}),
    drag(49, {671.998962, 645.408386}, {589.199097, 374.985992}),
    drag(51, {671.998962, 645.408386}, {401.999146, 403.831055}),
    drag(53, {671.998962, 645.408386}, {256.799286, 363.26767}),
    blink(55, {64.799347, 466.028229}),
    drag(57, {740.398987, 442.591583}, {427.199158, 560.676086}),
    blink(59, {292.799255, 713.013977}),
};

// A short name for kNone, so that a missing delay stays readable in the columns of the table
// below.
constexpr float kNo = kNone;

// The step burst, by the step counter when `Etc_Method` runs.
constexpr BurstCase kBursts[] = {
    stepBurst(2, {416.399139, 458.816925}, 1, 1.0f, 2.0f),
    stepBurst(4, {419.999146, 367.774719}, 0.25, kNo, kNo),
    stepPraise(6, 1.0f, 2.0f),
    stepBurst(9, {183.599274, 265.915619}, 1, kNo, 1.0f),
    stepBurst(11, {200.399277, 246.986038}, 0.5, kNo, 1.0f),
    stepBurst(13, {199.19928, 251.493134}, 0.5, 1.0f, 2.0f),
    stepPraise(15, kNo, kNo),
    stepBurst(21, {185.999283, 258.704346}, 1, 1.0f, 2.0f),
    stepBurst(23, {253.199249, 669.746399}, 1, 1.0f, kNo),
    stepPraise(27, 1.0f, 2.0f),
    stepBurst(29, {375.599182, 593.12677}, 1, kNo, kNo),
    stepBurst(33, {392.39917, 608.450684}, 0.5, 1.0f, kNo, kOver),
    stepPraise(38, 1.0f, 2.0f),
    stepPraise(41, 1.0f, 2.0f),
    stepBurst(44, {393.599152, 381.295837}, 1, 1.0f, 2.0f, kOver),
    stepPraise(47, 1.0f, 2.0f),
    stepBurst(49, {380.399139, 444.394409}, 1, 1.0f, 2.0f, kOver),
    stepBurst(51, {567.599121, 419.154968}, 0.5, 1.0f, 2.0f, kOver),
    stepBurst(53, {376.799194, 477.74646}, 0.5, 1.0f, 2.0f, kOver),
    stepBurst(55, {230.399261, 401.126831}, 0.5, 1.0f, 2.0f, kOver),
};

// barCount has to agree with bindStages, where the five rub stages (dust, weld, basket, spray,
// tissue) each take a bar. The burst and hint tables are looked up by step number, so renumbering
// a step means changing them as well as the handlers.
const repair::RepairSceneValues kCycle{
    .shelfLevel = 2,
    .repairState = 9,
    .openEvent = "Mendora_CycleRepair_Open",
    .finishEvent = "Mendora_CycleRepair_Finish",
    .background = "cycle_repair_bg.png",
    .levelButton = {596.399048, 961.802673},
    .toolComeDelay = 1.0f,
    .firstHintDelay = 2.0f,
    .praiseSlot2 = "awesome123.mp3",
    .coinZ = {5000, 0.0f},
    .barCount = 5,
    .barFrameZ = kOver,
    .starZ = kOver,
    .barZ = kOver,
    .hintZ = kOver,
    .hints = kHints,
    .bursts = kBursts,
};

// Ringing the repaired bell: no coin award here, the level button leaves at once.
constexpr repair::FinishValues kFinish{
    .finalStep = 61, .levelEndDelay = 1.0f, .coinDelay = repair::kNone, .jump = true, .jumpDelay = 0.0f};

// --- steps 0 to 12 ----------------------------------------------------------------------------
constexpr Pt kDustSpots[3] = {{535.199097, 385.802887}, {201.599289, 345.239532}, {296.3992, 575.999939}};
// Matched to kDustSpots by index: arrow 0 belongs to spot 0. The dust stage receives both lists,
// so reorder them together.
constexpr Pt kDustArrows[3] = {{670.799011, 318.197327}, {290.3992, 350.64798}, {418.799164, 472.338043}};
constexpr Pt kDustHome{641.999023, 735.549194};
// At 0.43 a counted move, a bar running from 0 to 100 needs 233 moves, since 232 of them give only
// 99.76. The tissue rub uses the same value, so a change here alters the length of both stages.
constexpr double kDustIncrement = 0.43;
constexpr repair::RubValues kDustRub{.step = -2.82, .increment = kDustIncrement};
constexpr Pt kCutterHome{627.59906, 703.098511};
constexpr Pt kCutterOffset{110, 140};
// Both the landing point of the first wheel picture and the fixed place of the other three.
// Because they share it, a pump stroke can swap one picture for the next without the wheel
// jumping.
constexpr Pt kWheelFitted{171.599274, 260.507141};
// Where the first slide leaves the new wheel: it is built at x -178.80 and moves by 300, giving
// 121.20. A dropped wheel returns here, so this must follow any change to the start position or
// the slide.
constexpr Pt kNewWheelWaits{121.199326, 257.802948};
constexpr Pt kBoltHome{659.999023, 701.295715};
constexpr Pt kWrenchHome{735.598999, 757.971802};

// --- steps 13 to 23 ---------------------------------------------------------------------------
constexpr Pt kPumpBodyIn{82.799332, 387.605713};
// The hose is built at x -412.40 and this is 500 further right, the distance it slides in. The
// body pairs up the same way, from -417.20 to 82.80.
constexpr Pt kPumpHoseIn{87.599342, 340.732513};
constexpr Pt kWelderHome{667.199036, 710.309814};
constexpr Pt kSparkOffset{-217, -9};
constexpr Pt kWeldOffset{-237, -9};
constexpr Pt kSparkHome{454.799133, 701.295715};

// The three pump strokes.
struct PumpRow {
  int step;
  // Stored the moment the stroke starts. It equals no step in this table, so tapping again while
  // the pump is moving does nothing.
  int next;
  int stage;  // wheel stage shown (the one before it hides)
  // Null marks the last stroke, which sends the pump away instead of opening another one.
  Setter setter;
  float burstDelay;
  float hintDelay;
};
// The stage starts at 2 because stage 1 is the flat wheel the player fitted by hand. Three strokes
// therefore walk through wheel pictures 2, 3 and 4.
constexpr PumpRow kPumpStrokes[] = {
    {16, 17, 2, &RepairScene::GenVar<18>, 0.5f, 1.0f},
    {18, 19, 3, &RepairScene::GenVar<20>, 0.5f, 1.0f},
    {20, 21, 4, nullptr, 1.0f, 3.0f},
};

// --- steps 24 to 44 ---------------------------------------------------------------------------
constexpr Pt kGelHome{647.999023, 537.239441};
// The spray stage fills its bar at this rate too, so the basket and the spray change pace
// together.
constexpr double kBasketIncrement = kFullIn245Rubs;
// The sponge wipes the liquid off with the dust, one step of opacity a counted move.
constexpr repair::RubValues kBasketRub{.step = -1.0, .increment = kBasketIncrement, .coupledStep = -1.0};
constexpr Pt kScrewdriverHome{704.398987, 474.14093};
constexpr Pt kScrewdriverOffset{0, -185};
constexpr Pt kBoltFramesAt{391.199188, 667.042236};
// One list serves the parts, their shadows, the homes of the parts while they are being taken out
// and the landing points when they go back. Entry 0 is part 1, which is why the row tables
// subtract 1.
constexpr Pt kPartPlaces[3] = {{563.999023, 422.76062}, {389.999146, 506.591583}, {229.19928, 413.746521}};
constexpr Pt kPartOnBoard{640.799011, 710.309814};

// The screw of the bell's cap: out, falling away and back in place unseen; then in again.
constexpr repair::ScrewTurn kScrewOut{.jump = {395.999176, 831.09845}, .turn = {0, 76}, .rest = kScrewdriverHome,
                                      .fallBy = Pt{0, -1000}, .backTo = kBoltFramesAt, .panelLeaves = true,
                                      .putDelay = 1.5f};
// Begins where kScrewOut stops: 831.098 plus its turn of 76 is 907.098, and the turn of -76 here
// leads back to 831.098. Changing one jump or turn without the other makes the driver miss the
// screw.
constexpr repair::ScrewTurn kScrewIn{
    .out = false, .jump = {395.999176, 907.09845}, .turn = {0, -76}, .rest = kScrewdriverHome, .panelLeaves = true};

// Taking the removable parts out to the board, part 3 first.
struct PartOutRow {
  Cycle_Repair::ToolId tool;
  int part;  // 1 to 3
  // Differs from the step at which the next part can be taken: 38 is stored at once, while the
  // next part waits for 39, which gives the board time to go and return.
  int next;  // stored by a drag that reaches the tray
  Setter setter;
  float hintDelay;
};
constexpr PartOutRow kPartsOut[] = {
    {Cycle_Repair::PartOut3, 3, 38, &RepairScene::GenVar<39>, 3.0f},
    {Cycle_Repair::PartOut2, 2, 41, &RepairScene::GenVar<42>, 3.0f},
    {Cycle_Repair::PartOut1, 1, 44, &RepairScene::GenVar<45>, 2.9f},
};

// --- steps 45 to 63 ---------------------------------------------------------------------------
constexpr Pt kSprayHome{640.799011, 773.577332};
constexpr Pt kMistHome{580.799011, 848.22522};
constexpr Pt kMistOffset{-70, 70};
constexpr Pt kSprayOffset{-130, 0};
constexpr Pt kTissueHome{638.399048, 742.760437};
constexpr repair::RubValues kTissueRub{.step = -0.98, .increment = kDustIncrement};
constexpr Pt kCarriedBoltOffset{-5, -240};
constexpr Pt kCarriedBoltHome{695.999023, 233.464935};

// Putting the parts back on their shadows, part 1 first.
struct PartBackRow {
  Cycle_Repair::ToolId tool;
  int part;      // 1 to 3
  int next;      // stored when it reaches its shadow
  int nextPart;  // slides in onto the board, 0 for none
  // True while another part has to be fetched, as the board then returns with it. After part 3 the
  // board stays away, because closing the bell needs nothing from it.
  bool boardBack;
  // Null where the stored step is already the one at which the next tool can be taken: 51 and 53
  // are the takeAt values of PartBack2 and PartBack3. Only the last row needs a delayed step, 56,
  // for the tap on the cap.
  Setter setter;
  float hintDelay;
};
constexpr PartBackRow kPartsBack[] = {
    {Cycle_Repair::PartBack1, 1, 51, 2, true, nullptr, 3.0f},
    {Cycle_Repair::PartBack2, 2, 53, 3, true, nullptr, 3.0f},
    {Cycle_Repair::PartBack3, 3, 55, 0, false, &RepairScene::GenVar<56>, 2.0f},
};

}  // namespace

engine::Scene* Cycle_Repair::createScene() { return makeScene<Cycle_Repair>(); }

// A failed beginScene ends the start before anything is built. The builders have to run before
// bindTools and bindStages, because those tables copy the sprite pointers and would otherwise hold
// empty ones.
bool Cycle_Repair::init() {
  if (!beginScene(kCycle)) return false;
  buildBicycle();
  buildTools();
  buildBasketCloseUp();
  buildBellCloseUp();
  buildBoxes();
  finishSceneStart();
  return true;
}

// --- layout -----------------------------------------------------------------------------------

namespace {
// A ring that marks a spot waits hidden, turning.
void ring(engine::Node* node) {
  hide(node);
  turnForever(node);
}
}  // namespace

// Sprites that share an order are layered as they are added, so the sequence matters here: the
// back of the frame, then the wheels, then the body over them. Moving a line can put a wheel in
// front of the frame.
void Cycle_Repair::buildBicycle() {
  panelBoard = addSprite(this, "panel_hand.png", {1157.398987, 688.000305}, 1.0, {10});
  cycleBack = addSprite(this, "cycle_body_backside.png", {383.999176, 453.408508});
  puncturedWheel = addSprite(this, "puncharwheel.png", {170.399307, 252.394485});
  const Pt wheel[4] = {{-178.80067400000001, 257.802948}, kWheelFitted, kWheelFitted, kWheelFitted};
  addGroup(this, newWheel, "air_fill_wheel_0%d.png", wheel);
  // Only pictures 2 to 4 need hiding. They already stand on the hub, while the first one waits
  // outside the left edge.
  for (int k = 1; k < 4; ++k) hide(newWheel[k]);
  cycleBody = addSprite(this, "cycle_body.png", {383.999176, 453.408508});
  hubRing = addSprite(this, "IndicatorRound.png", {200.399277, 249.690277});
  ring(hubRing);
  brokenHandle = addSprite(this, "brokenhandle.png", {284.399231, 622.873169});
  wholeHandle = addSprite(this, "handle.png", {311.999207, 718.422485});
  hide(wholeHandle);
  weldRing = addSprite(this, "IndicatorRound.png", {226.799255, 643.605591});
  ring(weldRing);
  bell = addSprite(this, "bell_cycle.png", {319.199219, 650.816895});
  // The bell lies on its side until weldDone moves it onto the mended handle and turns it back to
  // 0.
  if (bell) bell->setRotation(90.0f);
  // addGroup fills an array, from which the two cables then get members of their own. Both stand
  // at the same point, so hiding one and showing the other looks like a cut in place.
  engine::Sprite* cable[2] = {};
  const Pt cableAt[2] = {{460.799133, 412.845154}, {460.799133, 412.845154}};
  addGroup(this, cable, "cable_0%d.png", cableAt);
  wholeCable = cable[0];
  cutCable = cable[1];
  hide(cutCable);
  cableRing = addSprite(this, "Round.png", {419.999146, 367.774719});
  ring(cableRing);
  addGroup(this, dustSpots, "cycle_dust_%d.png", kDustSpots);
  for (int k = 0; k < 3; ++k) {
    dustArrows[k] = addSprite(this, "Hand_Indicator.png", {1200, 2000}, 0.5);
    if (!dustArrows[k]) continue;
    dustArrows[k]->setPosition(at(kDustArrows[k]));
    dustArrows[k]->setRotation(-90.0f);
    // The two moves are relative and cancel out, 20 one way and 20 back. They must keep adding up
    // to zero, or the endless repeat would make the arrow drift away from its spot.
    if (auto* bob = engine::Sequence::create({moveBy(0.5f, {20, 0}), moveBy(0.5f, {-20, 0})})) {
      if (auto* forever = engine::RepeatForever::create(bob)) dustArrows[k]->runAction(forever);
    }
  }
  dirtyBasket = addSprite(this, "deckey_clean_dust.png", {184.799301, 504.788757});
  cleanBasket = addSprite(this, "deckey_clean_01.png", {184.799301, 504.788757});
  hide(cleanBasket);
}

// Panel icons are built 500 to the right of their home positions, for example the dust icon at
// 1142.0 against a home of 642.0, and slide in by that distance. The separate pictures used while
// a tool is held are built hidden at the home itself, so that icon and held tool can change places
// unnoticed.
void Cycle_Repair::buildTools() {
  dustIcon = addSprite(this, "dust_clean_tool_panel.png", {1141.9990229999999, 735.549194}, 1.0, {11});
  dustTool = addSprite(this, "dust_clean_tool.png", kDustHome, 1.0, {11});
  hide(dustTool);
  cutterIcon = addSprite(this, "cable_cutter_panel.png", {1127.59906, 703.098511}, 1.0, {11});
  const Pt cutter[2] = {kCutterHome, kCutterHome};
  addGroup(this, cutters, "cable_cutter_0%d.png", cutter, 1.0, {11});
  hide(cutters[0]);
  hide(cutters[1]);
  boltIcon = addSpriteXY(this, "wheel_fit_bolt.png", {1159.9990229999999, 701.295715}, 1, 1, {11});
  tightBolt = addSpriteXY(this, "wheel_fit_bolt_081.png", {197.999283, 253.295929}, 1, 1, {11});
  hide(tightBolt);
  engine::Sprite* wrench[2] = {};
  const Pt wrenchAt[2] = {{1235.598999, 757.971802}, kWrenchHome};
  addGroup(this, wrench, "wrench_%d.png", wrenchAt, 0.7, {11});
  for (engine::Sprite* w : wrench) {
    // A sprite is placed and turned about its anchor point, so this sets the pivot of the turning
    // wrench as well as where it rests. Both wrench pictures need the same anchor, or they would
    // no longer coincide.
    if (w) w->setAnchorPoint({0.9f, 0.7f});
  }
  wrenchIcon = wrench[0];
  turningWrench = wrench[1];
  hide(turningWrench);
  engine::Sprite* pump[2] = {};
  // The pump waits on the left, unlike the panel tools. wrenchDrag therefore brings it in with
  // kSlideOut, the move to the right that takes other tools away.
  const Pt pumpAt[2] = {{-417.200668, 387.605713}, {-412.400658, 340.732513}};
  addGroup(this, pump, "air_filler%d.png", pumpAt, 1.0, {11});
  pumpBody = pump[0];
  pumpHose = pump[1];
  if (pumpHose) pumpHose->setAnchorPoint({0.8f, 0.5f});
  weldParticles = addParticles(this, "welding_particle(1).plist", {226.799255, 643.605591}, {10});
  welderSpark = addParticles(this, "Welding_spark20.plist", kSparkHome, {10});
  if (welderSpark) welderSpark->setRotation(-20.0f);
  welderIcon = addSprite(this, "welding_tool.png", {1167.199036, 710.309814});
  welder = addSprite(this, "welding_tool.png", kWelderHome);
  for (engine::Sprite* w : {welderIcon, welder}) {
    if (w) w->setAnchorPoint({0.5f, 0.95f});
  }
  hide(welder);
}

void Cycle_Repair::buildBasketCloseUp() {
  zoomBackground = addSprite(this, "zoom_black_bg.png", {384, 512});
  hide(zoomBackground);
  basketCloseUp = engine::Layer::create();
  if (basketCloseUp) {
    // The close-up is kept at scale 0 instead of being hidden; basketTap grows it to 1 and
    // basketDone shrinks it again. Its children follow the scale and need no handling of their
    // own.
    basketCloseUp->setScale(0.0f);
    addChild(basketCloseUp, 0);
    basketPicture = addSprite(basketCloseUp, "zoom_deckey.png", {384, 512});
    basketDust = addSprite(basketCloseUp, "zoom_dust.png", {377.999176, 594.929504});
  }
  liquidFill = addFillBar(this, "liquid_use8.png", {381.599182, 668.845032}, {0.0f, 0.5f}, {1.0f, 0.0f});
  gelRing = addSprite(this, "IndicatorRound.png", {167.999298, 678.760498});
  ring(gelRing);
  gelIcon = addSprite(this, "Panel_gel.png", {1147.9990229999999, 537.239441}, 1.0, {11});
  gel = addSprite(this, "gel_use_01.png", kGelHome, 0.9, {11});
  if (gel) {
    gel->setRotation(-120.0f);
    gel->setVisible(false);
  }
  lather = addParticles(this, "BrushBubble.plist", {1147.9990229999999, 537.239441}, {11});
  // Visible from the start, since the lather waits off to the right with the sponge and makes the
  // same slides.
  if (lather) lather->setVisible(true);
  sponge = addSprite(this, "sponge_use8.png", {1147.9990229999999, 537.239441}, 1.0, {11});
}

void Cycle_Repair::buildBellCloseUp() {
  bellCloseUp = engine::Layer::create();
  if (bellCloseUp) {
    bellCloseUp->setScale(0.0f);
    addChild(bellCloseUp, 5);
    bellBack = addSprite(bellCloseUp, "bell_backside.png", {384, 412}, 1.0, {5});
  }
  // The dust, the inner parts, the shadows and the loose parts are children of the scene, not of
  // the close-up layer. They do not follow its scale, so capLiftTap has to show them, and the
  // parts must be hidden by hand before the layer shrinks.
  bellDust = addSprite(this, "bell_dust.png", {394.799194, 378.591644}, 1.0, {5});
  hide(bellDust);
  const Pt inner[2] = {{375.599182, 348.845184}, {384, 409.239502}};
  addGroup(this, innerParts, "bell_part_%d.png", inner, 1.0, {5});
  addGroup(this, shadows, "bell_part_shadow_%d.png", kPartPlaces, 1.0, {5});
  addGroup(this, parts, "bell_part_10%d.png", kPartPlaces, 1.0, {5});
  for (engine::Sprite* s : innerParts) hide(s);
  for (engine::Sprite* s : shadows) hide(s);
  for (engine::Sprite* s : parts) hide(s);
  if (bellCloseUp) {
    bellTop = addSprite(bellCloseUp, "bell_top_part.png", {384, 412}, 1.0, {5});
    bellCap = addSprite(bellCloseUp, "bell_cap.png", {386.39917, 467.831055}, 1.0, {6});
    const Pt frames[3] = {kBoltFramesAt, kBoltFramesAt, kBoltFramesAt};
    for (int k = 0; k < 3; ++k) {
      boltFrames[k] = addSprite(bellCloseUp, numbered("bolt_08%d.png", k + 1).c_str(), {1200, 2000}, 1.0, {0, 16});
      if (boltFrames[k]) boltFrames[k]->setPosition(at(frames[k]));
    }
    hide(boltFrames[1]);
    hide(boltFrames[2]);
  }
  screwRing = addSprite(this, "IndicatorRound.png", {397.199188, 621.971802}, 1.0, {56, 50});
  ring(screwRing);
  screwdriverIcon = addSprite(this, "screw_driver_081.png", {1204.398987, 474.14093}, 1.0, {0, 17});
  carriedBolt = addSprite(this, "bolt_083.png", kCarriedBoltHome, 1.0, {0, 17});
  hide(carriedBolt);
  const Pt driver[2] = {kScrewdriverHome, kScrewdriverHome};
  addGroup(this, screwdrivers, "screw_driver_08%d.png", driver, 1.0, {0, 17});
  screwDriverFrames[0] = screwdrivers[0];
  screwDriverFrames[1] = screwdrivers[1];
  hide(screwdrivers[0]);
  hide(screwdrivers[1]);
  sprayCan = addSprite(this, "liquid_sprey.png", {1140.799011, 773.577332}, 0.85, {0, 11});
  // The can is tilted on the panel and turned to 0 while held. sprayBack and sprayDone both turn
  // it back to 35, so the three angles have to stay equal.
  if (sprayCan) sprayCan->setRotation(35.0f);
  sprayMist = addParticles(this, "InsectSpray.plist", kMistHome, {0, 10});
  tissueIcon = addSprite(this, "panel_tissue55.png", {1138.399048, 742.760437}, 1.0, {0, 11});
  tissue = addSprite(this, "use_tissue55.png", kTissueHome, 1.0, {0, 11});
  hide(tissue);
}

// Hit boxes move with their tools, and targets are what those boxes must reach. Several hit boxes
// start far outside the picture, at x 3651.6 or -3198.0 for instance, so they touch no target
// until a tool carries them in. The spray and screwdriver boxes start inside it and rely on the
// step counter alone.
void Cycle_Repair::buildBoxes() {
  tissueHitBox = addBox(this, {3651.59906, 697.690063}, 0.5, 0.5);
  sprayHitBox = addBox(this, {651.59906, 697.690063}, 0.5, 0.5);
  trayTarget = addBox(this, {651.59906, 697.690063}, 0.5, 0.5);
  screwdriverHitBox = addBox(this, {395.999176, 621.070435}, 1, 1);
  spongeHitBox = addBox(this, {-3197.999283, 248.78891}, 0.5, 0.5);
  weldHitBox = addBox(this, {-3197.999283, 248.78891}, 0.5, 0.5);
  hoseTarget = addBox(this, {515.999084, 284.845215}, 1, 1);
  hubTarget = addBox(this, {197.999283, 248.78891}, 1, 1);
  wrenchHitBox = addBox(this, {3410.39917, 925.746277}, 1, 1);
  engine::Sprite* wheelBoxes[2] = {};
  for (int k = 0; k < 2; ++k) {
    wheelBoxes[k] = addSprite(this, "Gen_efault.png", {1200, 2000}, 1.0, {11});
    hide(wheelBoxes[k]);
  }
  wheelTarget = wheelBoxes[0];
  wheelHitBox = wheelBoxes[1];
  if (wheelTarget) wheelTarget->setPosition(at({199.19928, 249.690277}));
  if (wheelHitBox) wheelHitBox->setPosition(at({3627.59906, 703.098511}));
  dustHitBox = addSprite(this, "Gen_efault.png", {3686.398987, 329.915588}, 0.5);
  cutterHitBox = addSprite(this, "Gen_efault.png", {3686.398987, 329.915588}, 0.5);
  // Hiding these boxes does not stop them working, as they serve only as areas to compare with a
  // target.
  hide(dustHitBox);
  hide(cutterHitBox);
}

// The dust tool and the board come in from the right, the bar set from the left.
void Cycle_Repair::startOpening() {
  // The tool and the board arrive after 1 + 1 = 2 seconds, which is the firstHintDelay in kCycle,
  // so the first hint points at a tool that is already in place.
  run(dustIcon, {delay(1.0f), moveBy(1.0f, kSlideIn)});
  run(panelBoard, {delay(1.0f), moveBy(1.0f, kSlideIn)});
  slideBarsIn(*this, 1.0f);
}

// --- timed callbacks --------------------------------------------------------------------------

void Cycle_Repair::Cut_Sound(float) { playEffect("cutfood_2.mp3"); }

// Runs for the rest of the scene; the bar clamps at 100.
void Cycle_Repair::Gel_Progressbar1(float) {
  // One point every 0.025 seconds fills an empty bar in 100 ticks, or 2.5 seconds. That equals the
  // 0.5 second jump plus the 2 second sweep of the gel in gelDrag, so the liquid appears to come
  // out of the tube.
  if (liquidFill) liquidFill->setPercentage(liquidFill->getPercentage() + 1.0f);
}

void Cycle_Repair::Basket_Particle(float) {
  makeBurst("Gen_Par.plist", {184.799301, 504.788757}, 0.5, {5000}, true);
}

void Cycle_Repair::boardOutAndBack(float wait) {
  // The board is outside the picture at wait + 1 and back at wait + 2. Callers that bring a new
  // tool with it start that slide at wait + 1; with the wait of 1 used here, that means a delay of
  // 2.
  run(panelBoard, {delay(wait), moveBy(1.0f, kSlideOut), moveBy(1.0f, kSlideIn)});
}

// --- tools and rub stages ---------------------------------------------------------------------

// The tools in the order of their steps: each taken by a touch on its icon at its step, carried
// at the next, sent home by a touch that ends there.
void Cycle_Repair::bindTools() {
  constexpr const char* k123 = "button_touch123.mp3";
  // For tools with a single picture: the sprite on the panel is the very one that is carried, so
  // there is nothing to swap.
  auto own = [](engine::Sprite* s, Pt home) { return Tool{.icon = s, .held = s, .home = home}; };
  // The removable parts of the bell are carried above the board and the close-up.
  auto part = [](engine::Sprite* s, Pt home) {
    // Order 11 is one above the 10 that capLiftTap gives the board. Raising the board further
    // means raising this too.
    return Tool{.icon = s, .held = s, .home = home, .takenLook = {.rotation = {}, .scale = {}, .globalZ = 11.0f}};
  };
  // Rows are matched to ToolId by position alone, so row 0 has to be Dust and a new tool must go
  // in at the same place in both. The ranges that stepsBegan passes to takeTools depend on this
  // order as well. A row too few still compiles and leaves an empty tool at the end.
  const repair::ToolRow rows[kToolCount] = {
      {{.takeAt = 0, .loop = "towel.mp3"}, {.icon = dustIcon, .held = dustTool, .hitBox = dustHitBox, .home = kDustHome}},
      {{.takeAt = 2},
       {.icon = cutterIcon, .held = cutters[0], .hitBox = cutterHitBox, .hitOffset = kCutterOffset, .home = kCutterHome,
        .frame2 = cutters[1]}},
      {{.takeAt = 7}, {.icon = newWheel[0], .held = newWheel[0], .hitBox = wheelHitBox, .home = kNewWheelWaits}},
      {{.takeAt = 9, .click = k123}, own(boltIcon, kBoltHome)},
      {{.takeAt = 11, .click = k123},
       {.icon = wrenchIcon, .held = wrenchIcon, .hitBox = wrenchHitBox, .home = kWrenchHome, .frame2 = turningWrench}},
      // The pump's body comes along with its hose.
      {{.takeAt = 13, .click = k123},
       {.icon = pumpHose, .held = pumpHose, .home = kPumpHoseIn, .follower = pumpBody, .followerOffset = {-5, 50}},
       nullptr, hook(&Cycle_Repair::pumpBodyBack)},
      // The welder's click comes before its buzz starts; its spark and its ring show with it.
      {{.takeAt = 21, .click = k123, .loop = "Electric.mp3", .clickFirst = true},
       {.icon = welderIcon, .held = welder, .hitBox = weldHitBox, .hitOffset = kWeldOffset, .home = kWelderHome,
        .follower = welderSpark, .followerOffset = kSparkOffset},
       hook(&Cycle_Repair::welderOn), hook(&Cycle_Repair::welderOff)},
      {{.takeAt = 25}, {.icon = gelIcon, .held = gel, .home = kGelHome}},
      {{.takeAt = 27, .loop = "ointment_rub.mp3"},
       {.icon = sponge, .held = sponge, .hitBox = spongeHitBox, .home = kGelHome, .atHitBox = lather,
        .atHitBoxHome = kGelHome}},
      {{.takeAt = 31},
       {.icon = screwdriverIcon, .held = screwdrivers[0], .hitBox = screwdriverHitBox, .hitOffset = kScrewdriverOffset,
        .home = kScrewdriverHome, .frame2 = screwdrivers[1]}},
      {{.takeAt = 36}, part(parts[2], kPartPlaces[2])},
      {{.takeAt = 39}, part(parts[1], kPartPlaces[1])},
      {{.takeAt = 42}, part(parts[0], kPartPlaces[0])},
      // Unlike the other looping tools the spray sounds from the pick-up on.
      {{.takeAt = 45, .loop = "cleaningSpray.mp3", .loopPaused = false},
       {.icon = sprayCan, .held = sprayCan, .hitBox = sprayHitBox, .hitOffset = kSprayOffset, .home = kSprayHome,
        .takenLook = {.rotation = 0.0f, .scale = {}}, .follower = sprayMist, .followerOffset = kMistOffset,
        .followerBlinks = 0.25f},
       nullptr, hook(&Cycle_Repair::sprayBack)},
      // The tissue box stays on the panel while a tissue is held.
      {{.takeAt = 47, .loop = "towel.mp3"},
       {.icon = tissueIcon, .held = tissue, .hitBox = tissueHitBox, .home = kTissueHome, .iconStays = true}},
      {{.takeAt = 49}, part(parts[0], kPartOnBoard)},
      {{.takeAt = 51}, part(parts[1], kPartOnBoard)},
      {{.takeAt = 53}, part(parts[2], kPartOnBoard)},
      {{.takeAt = 57},
       {.icon = screwdriverIcon, .held = screwdrivers[0], .hitBox = carriedBolt, .hitOffset = kCarriedBoltOffset,
        .home = kScrewdriverHome, .frame2 = screwdrivers[1], .carriedHome = kCarriedBoltHome}},
  };
  // Some sprites appear in two rows: the three parts with a home in the bell and later one on the
  // board, the screwdriver with its own hit box and later with the carried bolt. The differing
  // takeAt values decide which row is in force.
  for (int t = 0; t < kToolCount; ++t) tools[t] = rows[t];
}

void Cycle_Repair::bindStages() {
  // The liquid is wiped by lowering its opacity, while Gel_Progressbar1 raises its percentage.
  // Since these are separate values, the timer that keeps running does not undo the sponge's work.
  basketLiquid[0] = liquidFill;
  // In each row rubStep is the tool's takeAt plus 1 and doneStep is one more: the dust tool is
  // taken at 0, rubs at 1 and is done at 2. Where doneStep is already the next tool's takeAt, as
  // with 2, 47 and 49, nothing else has to open it. The weld (23) and the basket (29) are followed
  // by taps, for which their ended hooks schedule 24 and 30.
  const repair::RubStage rows[kStageCount] = {
      {.rubStep = 1, .doneStep = 2, .tool = &tools[Dust].tool, .dirt = dustSpots, .bar = dustBar(), .rub = kDustRub,
       .bursts = kDustSpots, .arrows = dustArrows, .end = {.litStarBack = true}, .ended = hook(&Cycle_Repair::dustDone)},
      // The weld bar completes at 99 and is then set to 100, where the check cannot fire again.
      {.rubStep = 22, .doneStep = 23, .tool = &tools[Welder].tool, .bar = weldBar(), .full = 99.0f, .after = 100.0f,
       .end = {.litStarBack = true}, .burstDelay = 0.01f, .hintDelay = 2.0f, .ownRub = hook(&Cycle_Repair::weld),
       .ended = hook(&Cycle_Repair::weldDone)},
      // The sponge wipes the liquid off with the dust.
      {.rubStep = 28, .doneStep = 29, .tool = &tools[Sponge].tool, .dirt = {&basketDust, 1}, .bar = basketBar(),
       .rub = kBasketRub, .coupled = basketLiquid, .resetsCoupled = true, .end = {.litStarBack = true},
       .coinDelay = 2.0f, .burstDelay = 0.01f, .hintDelay = 2.0f, .ended = hook(&Cycle_Repair::basketDone)},
      // The spray only fills its bar; the dust itself stays until the tissue.
      {.rubStep = 46, .doneStep = 47, .tool = &tools[Spray].tool, .dirt = {&bellDust, 1}, .bar = sprayBar(),
       .rub = {.increment = kBasketIncrement, .resumeLoop = false}, .reset = repair::SpotReset::None,
       .end = {.burstZ = kOver, .litStarBack = true, .barsComeBack = true}, .coinDelay = kNone,
       .ended = hook(&Cycle_Repair::sprayDone)},
      {.rubStep = 48, .doneStep = 49, .tool = &tools[Tissue].tool, .dirt = {&bellDust, 1}, .bar = tissueBar(),
       .rub = kTissueRub, .end = {.burstZ = kOver, .litStarBack = true}, .coinDelay = kNone,
       .ended = hook(&Cycle_Repair::tissueDone)},
  };
  for (int k = 0; k < kStageCount; ++k) stages[k] = rows[k];
}

// Only the body is moved here. Returning false leaves the hose's own way home to the common
// return, whereas sprayBack does the whole return itself and answers true.
bool Cycle_Repair::pumpBodyBack(repair::ToolRow&) {
  runReturn(pumpBody, {moveTo(0.5f, kPumpBodyIn)});
  return false;
}

void Cycle_Repair::welderOn(repair::ToolRow&) {
  show(welderSpark);
  show(weldRing);
}
// The spark, the ring and the particles on the seam go out together, since the player may let go
// in the middle of a weld. The spark is hidden before it travels, so it is not seen crossing the
// picture.
bool Cycle_Repair::welderOff(repair::ToolRow&) {
  hide(weldRing);
  hide(welderSpark);
  runReturn(welderSpark, {moveTo(0.5f, kSparkHome)});
  hide(weldParticles);
  return false;
}

// Let go, the can turns back to the panel's angle on its way home.
bool Cycle_Repair::sprayBack(repair::ToolRow& row) {
  playEffect(row.steps.backSound);
  runReturn(sprayCan, {RotateTo::create(0.01f, 35.0f), moveTo(0.5f, kSprayHome)});
  if (sprayMist) {
    // The mist blinks while it is carried. Its actions have to be stopped before it is hidden, or
    // the blinking could show it again, and before the trip home starts, or that trip would be
    // stopped as well.
    sprayMist->stopAllActions();
    hide(sprayMist);
    runReturn(sprayMist, {moveTo(0.5f, kMistHome)});
  }
  // The spray sounds from the pick-up on, so letting go has to end the loop here even if the can
  // never reached the dust.
  engine::audio().stopEffect(row.tool.loopId);
  return true;
}

// --- touch handlers ---------------------------------------------------------------------------

// The pick-ups are taken between the taps, each range after the tap that opens its first step.
void Cycle_Repair::stepsBegan(Vec2 p) {
  takeTools(*this, toolRows(tools, Dust, Cutter), p);
  puncturedWheelTap(p);
  takeTools(*this, toolRows(tools, NewWheel, Hose), p);
  pumpStroke(p);
  takeTools(*this, toolRows(tools, Welder, Welder), p);
  // This tap leads straight to step 25, at which the gel can be taken, and takeTools sees the same
  // touch next. The gel icon is still at x 1148 then, far from the basket, so one touch cannot do
  // both.
  basketTap(p);
  takeTools(*this, toolRows(tools, Gel, Sponge), p);
  bellOpenTap(p);
  takeTools(*this, toolRows(tools, Screwdriver, Screwdriver), p);
  capLiftTap(p);
  takeTools(*this, toolRows(tools, PartOut3, PartBack3), p);
  capBackTap(p);
  takeTools(*this, toolRows(tools, ScrewdriverAgain, ScrewdriverAgain), p);
  bellFinishTap(p);
  bellRingTap(p);
}

void Cycle_Repair::stepsMoved(Vec2 p) {
  // The calls follow the order of the steps. All of them run on each move, and the counter decides
  // which one may act, so a new drag needs a step of its own.
  runRubStage(*this, stages[DustStage], p);
  cableCut(p);
  newWheelDrag(p);
  boltDrag(p);
  wrenchDrag(p);
  hoseDrag(p);
  runRubStage(*this, stages[WeldStage], p);
  gelDrag(p);
  runRubStage(*this, stages[BasketStage], p);
  unscrewDrag(p);
  partOutDrag(p);
  runRubStage(*this, stages[SprayStage], p);
  runRubStage(*this, stages[TissueStage], p);
  partBackDrag(p);
  screwBackDrag(p);
}

// Safe to call after a successful drop, because the drag has by then moved the counter past the
// carrying step. The cutter, for instance, is carried at 3 and cableCut stores 4, so lifting the
// finger does not interrupt its animation.
void Cycle_Repair::stepsEnded(Vec2) { returnTools(*this, tools); }

// --- steps 0 to 12: dust, cable, wheel --------------------------------------------------------

void Cycle_Repair::dustDone(repair::RubStage&) {
  sendOffWithPanel(tools[Dust].tool, kSlideOut, false);
  // Starts at 2 seconds, when the board has gone out and turns back, so the cutter arrives on it.
  // Both are in place at 3, when the ring on the cable appears.
  run(cutterIcon, {delay(2.0f), moveBy(1.0f, kSlideIn)});
  boardOutAndBack(1.0f);
  showMarkerAfter(cableRing, 3.0f);
}

void Cycle_Repair::cableCut(Vec2 p) {
  if (!carryTool(stepCounter, tools[Cutter], p, cableRing)) return;
  stepCounter = 4;
  if (cutterHitBox) cutterHitBox->setPosition(at(kParked));
  markerDone(cableRing);
  playEffect("open_the_popup.mp3");
  const Pt jumpTo{310.799225, 230.760696};
  // The two cutter pictures make the same trip and take turns being seen. The first is visible
  // until 1.5 seconds, the second from 1.5 to 2.5 for the snip, then the first again until it is
  // home at 3.5. The cable pictures swap at 1.5 as well, so a change to one delay has to be made
  // in all of them.
  run(cutters[0], {JumpTo::create(1.0f, at(jumpTo), 50.0f, 1), delay(0.5f), Hide::create(), delay(1.0f),
                   Show::create(), moveTo(1.0f, kCutterHome), Hide::create()});
  run(cutters[1], {JumpTo::create(1.0f, at(jumpTo), 50.0f, 1), delay(0.5f), Show::create(), delay(1.0f),
                   Hide::create(), moveTo(1.0f, kCutterHome), Hide::create()});
  // Comes back into view at 3.5, the moment the held cutter hides at its home, and leaves with the
  // board until 4.5. GenVar_5 follows at 4.6, after everything has settled.
  run(cutterIcon, {delay(3.5f), Show::create(), moveBy(1.0f, kSlideOut)});
  run(panelBoard, {delay(3.5f), Show::create(), moveBy(1.0f, kSlideOut)});
  run(wholeCable, {delay(1.5f), Hide::create()});
  run(cutCable, {delay(1.5f), Show::create(), delay(1.0f), Spawn::create({moveBy(2.0f, {0, -500}), FadeOut::create(2.0f)})});
  scheduleOnce(&Cycle_Repair::Cut_Sound, 1.5f);
  scheduleOnce(GenVar_5, 4.6f);
  scheduleCoinAward(2.5f);
  scheduleOnce(&RepairScene::ToolBack_Sound, 3.5f);
  burstAndHintAfter(2.5f, 4.5f);
}

void Cycle_Repair::puncturedWheelTap(Vec2 p) {
  if (!tapped(stepCounter, p, 5, puncturedWheel)) return;
  // Five shakes of 0.2 seconds and the slide of 1 second end at 2 seconds, exactly when the new
  // wheel starts to move in. The shakes leave the wheel 10 to the right, so it travels 290 in all.
  // The new wheel stands still at 3.0, just before GenVar_7 at 3.1.
  run(puncturedWheel, {moveBy(0.2f, {10, 0}), moveBy(0.2f, {-10, 0}), moveBy(0.2f, {10, 0}),
                       moveBy(0.2f, {-10, 0}), moveBy(0.2f, {10, 0}), moveBy(1.0f, {-300, 0})});
  run(newWheel[0], {delay(2.0f), moveBy(1.0f, {300, 0})});
  showMarkerAfter(hubRing, 3.0f);
  scheduleOnce(&RepairScene::Touchwood_Sound, 1.0f);
  playEffect("button_touch.mp3");
  scheduleOnce(GenVar_7, 3.1f);
  burstAndHintAfter(1.0f, 3.0f);
}

void Cycle_Repair::newWheelDrag(Vec2 p) {
  if (!carryTool(stepCounter, tools[NewWheel], p, wheelTarget)) return;
  stepCounter = 9;
  if (wheelTarget) wheelTarget->setPosition(at(kParked));
  markerDone(hubRing);
  showMarkerAfter(hubRing, 2.0f);  // now for the bolt
  playEffect("open_the_popup.mp3");
  run(newWheel[0], {JumpTo::create(1.0f, at(kWheelFitted), 20.0f, 1)});
  // The board has been away since the cable was cut and returns together with the bolt, after the
  // wheel's jump of 1 second has landed.
  run(panelBoard, {delay(1.0f), moveBy(1.0f, kSlideIn)});
  run(boltIcon, {delay(1.0f), moveBy(1.0f, kSlideIn)});
  scheduleOnce(&RepairScene::Touchwood_Sound, 1.0f);
  burstAndHintAfter(1.0f, 2.0f);
}

void Cycle_Repair::boltDrag(Vec2 p) {
  if (!carryTool(stepCounter, tools[Bolt], p, hubTarget)) return;
  stepCounter = 11;
  // Lowered from 11, the order it was built with, so that the fitted bolt lies below the wrench
  // and the pump, which keep 11.
  if (tightBolt) tightBolt->setLocalZOrder(4);
  putBoltOn(*this, boltIcon, {208.799255, 254.197342}, panelBoard, wrenchIcon, hubRing);  // the ring now for the wrench
  burstAndHintAfter(1.5f, 2.0f);
}

void Cycle_Repair::wrenchDrag(Vec2 p) {
  if (!carryTool(stepCounter, tools[Wrench], p, hubTarget)) return;
  stepCounter = 13;
  playEffect("open_the_popup.mp3");
  // The icon and the turning wrench run the same trip; only the one that turns is seen turning.
  engine::Sprite* const wrench[] = {wrenchIcon, turningWrench};
  turnWrench(*this, wrench, {199.19928, 254.197342}, kWrenchHome, panelBoard, boltIcon, tightBolt, hubRing);
  // Step 13 already allows the hose to be taken. What holds the player back is its place: it stays
  // outside the left edge until 8 seconds and arrives at 9, when the hint runs.
  run(pumpBody, {delay(8.0f), moveBy(1.0f, kSlideOut)});
  run(pumpHose, {delay(8.0f), moveBy(1.0f, kSlideOut)});
  burstAndHintAfter(6.0f, 9.0f);
}

// --- steps 13 to 23: pump and weld ------------------------------------------------------------

void Cycle_Repair::hoseDrag(Vec2 p) {
  if (!carryTool(stepCounter, tools[Hose], p, hoseTarget)) return;
  stepCounter = 15;
  if (hoseTarget) hoseTarget->setPosition(at(kParked));
  run(pumpBody, {JumpTo::create(1.0f, at({603.399048, 431.380371}), 100.0f, 1)});
  run(pumpHose, {JumpTo::create(1.0f, at({608.399048, 371.380371}), 100.0f, 1)});
  scheduleOnce(&RepairScene::Touchwood_Sound, 1.0f);
  playEffect("open_the_popup.mp3");
  // Just after the jump of 1 second, so the first stroke cannot begin while the pump is still in
  // the air and have its moves mixed with the landing.
  scheduleOnce(GenVar_16, 1.1f);
  burstAndHintAfter(1.0f, 1.0f);
}

void Cycle_Repair::pumpStroke(Vec2 p) {
  for (const PumpRow& row : kPumpStrokes) {
    if (stepCounter != row.step || !contains(pumpBody, p)) continue;
    stepCounter = row.next;
    playEffect("air-pump.mp3");
    playEffect("button_touch123.mp3");
    const bool last = row.setter == nullptr;
    // The strokes up and down cancel out, so each one starts from the same place. On the last
    // stroke the pump then leaves to the left; otherwise the null entry stands for no further
    // move.
    run(pumpBody, {moveBy(0.5f, {0, 100}), moveBy(0.5f, {0, -100}), last ? moveBy(1.0f, {-800, 0}) : nullptr});
    if (last) run(pumpHose, {delay(1.0f), moveBy(1.0f, {-800, 0})});
    // The swap falls at 1 second, when the pump is down again. For stage 2 that hides newWheel[0]
    // and shows newWheel[1]; the index is the stage less 1, because the array starts at 0.
    run(newWheel[row.stage - 2], {delay(1.0f), engine::Hide::create()});
    run(newWheel[row.stage - 1], {delay(1.0f), engine::Show::create()});
    if (!last) {
      scheduleOnce(row.setter, 1.1f);
    } else {
      // No delayed setter is needed here, as 21 is the step at which the welder is taken. The
      // welder sets off at 2 seconds and arrives at 3, together with the hint.
      slideBarsIn(*this, 2.0f);  // the bar set comes in for the weld
      run(welderIcon, {delay(2.0f), moveBy(1.0f, kSlideIn)});
      scheduleCoinAward(1.0f);
    }
    scheduleOnce(&RepairScene::Etc_Method, row.burstDelay);
    hintAfter(row.hintDelay);
    return;
  }
}

// The welder sounds and sparks only while it is on the weld; the bar takes 0.5 a move below 99.
void Cycle_Repair::weld(repair::RubStage& stage, Vec2) {
  engine::ProgressBar* bar = stage.bar;
  if (meets(weldHitBox, weldRing)) {
    // Half a point a move reaches 99 after 198 moves. At 99 this condition fails, so a finished
    // weld no longer restarts the buzz or the sparks.
    if (bar && bar->getPercentage() < 99.0f) {
      bar->setPercentage(bar->getPercentage() + 0.5f);
      engine::audio().resumeEffect(stage.tool->loopId);
      show(weldParticles);
    }
  } else {
    // Paused and not stopped, so the same loopId can be resumed as soon as the welder is back on
    // the seam.
    engine::audio().pauseEffect(stage.tool->loopId);
    hide(weldParticles);
  }
}

void Cycle_Repair::weldDone(repair::RubStage&) {
  markerDone(weldRing);
  hide(brokenHandle);
  show(wholeHandle);
  if (bell) {
    // Moved as well as turned, because the mended handle holds the bell elsewhere. The later taps
    // on the bell test this sprite, so they follow it to the new place.
    bell->setPosition(at({269.999237, 757.182983}));
    bell->setRotation(0.0f);
  }
  sendOffWithPanel(tools[Welder].tool, kSlideOut, false);
  hide(welderSpark);
  run(welderSpark, {moveTo(1.0f, {3454.799133, 701.295715})});
  hide(weldParticles);
  scheduleOnce(&RepairScene::ToolBack_Sound, 1.0f);
  scheduleOnce(GenVar_24, 2.1f);
}

// --- steps 24 to 44: basket close-up, bell opened ---------------------------------------------

void Cycle_Repair::basketTap(Vec2 p) {
  if (!tapped(stepCounter, p, 24, dirtyBasket)) return;
  if (zoomBackground) zoomBackground->setVisible(true);
  run(basketCloseUp, {engine::ScaleTo::create(1.0f, 1.0f)});
  run(gelIcon, {delay(1.0f), moveBy(1.0f, kSlideIn)});
  showMarkerAfter(gelRing, 2.0f);
  scheduleOnce(&RepairScene::ToolCome_Sound, 1.0f);
  playEffect("open_the_popup.mp3");
  playEffect("button_touch.mp3");
  burstAndHintAfter(1.0f, 2.0f);
}

void Cycle_Repair::gelDrag(Vec2 p) {
  if (!carryTool(stepCounter, tools[Gel], p, gelRing)) return;
  stepCounter = 27;
  markerDone(gelRing);
  if (gelRing) gelRing->setPosition(at(kParked));
  // Lasts 0.5 + 2 + 1 = 3.5 seconds, and the gel icon reappears at that moment in the same spot.
  // The icon leaves from 4 to 5, the sponge arrives from 4.25 to 5.25, and the hint comes at 5.25.
  // Step 27 is stored at once, but the sponge is out of reach until it slides in.
  run(gel, {engine::JumpTo::create(0.5f, at({255.599243, 740.056213}), 60.0f, 1),
            moveTo(2.0f, {691.198975, 736.450562}), moveTo(1.0f, kGelHome), engine::Hide::create()});
  schedule(&Cycle_Repair::Gel_Progressbar1, 0.025f);
  run(gelIcon, {delay(3.5f), engine::Show::create(), delay(0.5f), moveBy(1.0f, kSlideOut)});
  run(sponge, {delay(4.25f), moveBy(1.0f, kSlideIn)});
  run(lather, {delay(4.25f), moveBy(1.0f, kSlideIn)});
  slideBarsIn(*this, 5.25f);
  repeatSound(*this, &RepairScene::Cream_Sound, {.delay = 0.5f, .interval = 1.0f, .repeat = 1});
  playEffect("open_the_popup.mp3");
  burstAndHintAfter(2.5f, 5.25f);
}

void Cycle_Repair::basketDone(repair::RubStage&) {
  // The clean basket replaces the dirty one while the close-up still covers them, so it is simply
  // there when the view shrinks back.
  hide(dirtyBasket);
  show(cleanBasket);
  if (spongeHitBox) spongeHitBox->setPosition(at(kParked));
  // The sponge may be anywhere when the rubbing ends. It goes to a fixed point first because the
  // slide out is relative, and from elsewhere it could stop while still in view.
  run(sponge, {moveTo(1.0f, kGelHome), moveBy(1.0f, kSlideOut)});
  run(lather, {moveTo(1.0f, kGelHome), moveBy(1.0f, kSlideOut)});
  // The close-up shrinks between 1 and 2 seconds. At 2 the dark background goes and the particles
  // burst over the basket, and GenVar_30 comes at 2.1, so the bell cannot be opened during the
  // closing.
  run(basketCloseUp, {delay(1.0f), ScaleTo::create(1.0f, 0.0f)});
  run(zoomBackground, {delay(2.0f), Hide::create()});
  scheduleOnce(GenVar_30, 2.1f);
  scheduleOnce(&Cycle_Repair::Basket_Particle, 2.0f);
}

void Cycle_Repair::bellOpenTap(Vec2 p) {
  if (!tapped(stepCounter, p, 30, bell)) return;
  if (zoomBackground) zoomBackground->setVisible(true);
  run(bellCloseUp, {engine::ScaleTo::create(1.0f, 1.0f)});
  run(screwdriverIcon, {delay(1.0f), moveBy(1.0f, kSlideIn)});
  showMarkerAfter(screwRing, 2.0f);
  playEffect("open_the_popup.mp3");
  playEffect("button_touch.mp3");
  scheduleOnce(&RepairScene::ToolCome_Sound, 1.0f);
  burstAndHintAfter(1.0f, 2.0f);
}

void Cycle_Repair::unscrewDrag(Vec2 p) {
  if (!carryTool(stepCounter, tools[Screwdriver], p, boltFrames[0])) return;
  stepCounter = 33;
  // The hit box has done its work and is taken out of the way. When the screw goes back in, the
  // carried bolt is compared with the target instead.
  if (screwdriverHitBox) screwdriverHitBox->setPosition(at(kParked));
  playEffect("open_the_popup.mp3");
  turnScrew(*this, kScrewOut, boltFrames, screwdriverIcon, screwRing);
  scheduleOnce(GenVar_34, 3.6f);
  burstAndHintAfter(1.5f, 3.5f);
}

void Cycle_Repair::capLiftTap(Vec2 p) {
  if (!tapped(stepCounter, p, 34, bellCap)) return;
  // The shakes add up to zero, so the cap ends exactly 150 up and 584 to the left of its place,
  // after 2.5 seconds. capBackTap makes the opposite moves from there, so the two lists have to be
  // changed together.
  run(bellCap, {moveBy(0.2f, {-10, 0}), moveBy(0.2f, {20, 0}), moveBy(0.2f, {-20, 0}), moveBy(0.2f, {20, 0}),
                moveBy(0.2f, {-10, 0}), moveBy(0.5f, {0, 150}), moveBy(1.0f, {-584, 0})});
  // The top and the cap go to global order 1 because the inner parts become visible at once, at
  // order 0, while the cap is still shaking. Without this the parts could show through a closed
  // bell.
  if (bellTop) bellTop->setGlobalZOrder(1.0f);
  if (bellCap) bellCap->setGlobalZOrder(1.0f);
  if (panelBoard) panelBoard->setGlobalZOrder(10.0f);
  for (engine::Sprite* s : {innerParts[0], innerParts[1], parts[0], parts[1], parts[2], bellDust}) {
    if (s) s->setVisible(true);
  }
  run(panelBoard, {delay(2.5f), moveBy(1.0f, kSlideIn)});
  scheduleOnce(&RepairScene::ToolBack_Sound, 1.5f);
  scheduleOnce(&RepairScene::ToolCome_Sound, 2.5f);
  scheduleOnce(&RepairScene::Touchwood_Sound, 1.0f);
  scheduleOnce(GenVar_36, 3.6f);
  playEffect("button_touch.mp3");
  burstAndHintAfter(1.0f, 3.5f);
}

void Cycle_Repair::partOutDrag(Vec2 p) {
  for (const PartOutRow& row : kPartsOut) {
    engine::Sprite* part = parts[row.part - 1];
    if (!carryTool(stepCounter, tools[row.tool], p, trayTarget)) continue;
    stepCounter = row.next;
    playEffect("open_the_popup.mp3");
    // The part lands on the board after 1 second and then leaves by the same move at the same time
    // as the board, so it seems to lie on it. It ends at x 640.8 + 500 = 1140.8, the place from
    // which the slide in brings it back later.
    run(part, {JumpTo::create(1.0f, at(kPartOnBoard), 50.0f, 1), moveBy(1.0f, kSlideOut)});
    boardOutAndBack(1.0f);
    // Part 1 is the last to come out, so the board now returns with the spray can, and the bar set
    // comes in for the cleaning stages.
    if (row.part == 1) {
      run(sprayCan, {delay(2.0f), moveBy(1.0f, kSlideIn)});
      slideBarsIn(*this, 2.0f);
    }
    scheduleOnce(&RepairScene::BoltPut_Sound, 1.0f);
    // The board is back at 3 seconds and the step opens at 3.1. For part 3 the counter thus runs
    // 36 taken, 37 carried, 38 stored here, then 39 for part 2.
    scheduleOnce(row.setter, 3.1f);
    burstAndHintAfter(1.0f, row.hintDelay);
    return;
  }
}

// --- steps 45 to 63: bell cleaned, closed and rung --------------------------------------------

void Cycle_Repair::sprayDone(repair::RubStage&) {
  if (sprayHitBox) sprayHitBox->setPosition(at(kParked));
  // Turned first, so the can travels at the panel's angle. It goes to its fixed home before the
  // relative slide, because it may be let go anywhere over the bell.
  run(sprayCan, {RotateTo::create(0.01f, 35.0f), moveTo(1.0f, kSprayHome), moveBy(1.0f, kSlideOut)});
  if (sprayMist) {
    sprayMist->stopAllActions();
    hide(sprayMist);
    run(sprayMist, {moveTo(0.5f, kMistHome)});
  }
  boardOutAndBack(1.0f);
  run(tissueIcon, {delay(2.0f), moveBy(1.0f, kSlideIn)});
}

void Cycle_Repair::tissueDone(repair::RubStage&) {
  // The tissue hides on top of its box at 1 second, and only then does the box slide away, so the
  // player sees them leave as one.
  run(tissue, {moveTo(1.0f, kTissueHome), Hide::create()});
  run(tissueIcon, {delay(1.0f), moveBy(1.0f, kSlideOut)});
  // The shadows light up at 3 seconds, when part 1 has arrived with the board. Step 49 is already
  // stored, but the part cannot be reached before it slides in.
  showMarkersAfter(shadows, 3.0f);
  run(parts[0], {delay(2.0f), moveBy(1.0f, kSlideIn)});
  boardOutAndBack(1.0f);
}

void Cycle_Repair::partBackDrag(Vec2 p) {
  for (const PartBackRow& row : kPartsBack) {
    engine::Sprite* part = parts[row.part - 1];
    engine::Sprite* shadow = shadows[row.part - 1];
    if (!carryTool(stepCounter, tools[row.tool], p, shadow)) continue;
    stepCounter = row.next;
    playEffect("open_the_popup.mp3");
    markerDone(shadow);
    shadow->setPosition(at(kParked));
    run(part, {JumpTo::create(1.0f, at(kPartPlaces[row.part - 1]), 20.0f, 1)});
    // The board leaves once the part has landed. The final entry is null for part 3, which keeps
    // the board outside.
    run(panelBoard, {delay(1.0f), moveBy(1.0f, kSlideOut), row.boardBack ? moveBy(1.0f, kSlideIn) : nullptr});
    if (row.nextPart) run(parts[row.nextPart - 1], {delay(2.0f), moveBy(1.0f, kSlideIn)});
    scheduleOnce(&RepairScene::BoltPut_Sound, 1.0f);
    if (row.setter) scheduleOnce(row.setter, 2.1f);
    burstAndHintAfter(1.0f, row.hintDelay);
    return;
  }
}

void Cycle_Repair::capBackTap(Vec2 p) {
  if (!tapped(stepCounter, p, 56, bellCap)) return;
  // Order 15 lies above the board (10) and a carried part (11), yet below the bolt pictures (16)
  // and the screwdriver (17), so the cap covers the parts while the screw still goes in on top.
  bellCap->setGlobalZOrder(15.0f);
  for (engine::Sprite* s : {innerParts[0], innerParts[1], parts[0], parts[1], parts[2]}) {
    if (s) s->setLocalZOrder(6);
  }
  if (bellTop) bellTop->setGlobalZOrder(15.0f);
  run(bellCap, {moveBy(1.0f, {584, 0}), moveBy(0.5f, {0, -150}), moveBy(0.2f, {10, 0}), moveBy(0.2f, {-20, 0}),
                moveBy(0.2f, {20, 0}), moveBy(0.2f, {-20, 0}), moveBy(0.2f, {10, 0})});
  run(screwdriverIcon, {delay(2.5f), moveBy(1.0f, kSlideIn)});
  showMarkerAfter(screwRing, 3.5f);
  for (engine::Sprite* s : {innerParts[0], innerParts[1], parts[0], parts[1], parts[2]}) {
    // Hidden at 3.5, a second after the cap has closed over them at 2.5. They would not shrink
    // with the close-up, so leaving them visible would show them floating over the bicycle once it
    // closes.
    run(s, {delay(3.5f), engine::Hide::create()});
  }
  scheduleOnce(&RepairScene::Touchwood_Sound, 2.6f);
  playEffect("button_touch.mp3");
  burstAndHintAfter(1.0f, 3.5f);
}

// The carried bolt is the hit box; the frame it aims at has been hidden since it came out.
void Cycle_Repair::screwBackDrag(Vec2 p) {
  if (!carryTool(stepCounter, tools[ScrewdriverAgain], p, boltFrames[0])) return;
  stepCounter = 59;
  // The carried bolt is put away at once, since from here turnScrew shows the screw with the bolt
  // pictures of the close-up.
  carriedBolt->setPosition(at({688.338196, 625.200287}));
  carriedBolt->setVisible(false);
  turnScrew(*this, kScrewIn, boltFrames, screwdriverIcon, screwRing);
  // The close-up shrinks from 3.5 to 4.5 seconds and the background goes at 4.5. GenVar_60 at 4.6
  // then lets the bell on the handle be rung.
  run(bellCloseUp, {delay(3.5f), ScaleTo::create(1.0f, 0.0f)});
  run(zoomBackground, {delay(4.5f), Hide::create()});
  scheduleCoinAward(4.5f);
  scheduleOnce(GenVar_60, 4.6f);
  burstAndHintAfter(1.0f, 4.5f);
}

// The repaired bell rings the level to its end.
void Cycle_Repair::bellFinishTap(Vec2 p) {
  if (stepCounter != 60 || !contains(bell, p)) return;
  playEffect("CycleBell.mp3");
  runFinish(*this, kFinish);
  // Step 62 comes a second after the finish. Until then bellRingTap refuses the bell, so this
  // touch, which reaches that handler next, does not ring it twice.
  scheduleOnce(GenVar_62, 1.0f);
  stopHint();
}

// After the finish the bell rings again at most once a second.
void Cycle_Repair::bellRingTap(Vec2 p) {
  if (!tapped(stepCounter, p, 62, bell)) return;
  playEffect("CycleBell.mp3");
  // The tap uses up step 62 and this brings it back after a second. runFinish is not called here,
  // so further ringing does not end the level again.
  scheduleOnce(GenVar_62, 1.0f);
  stopHint();
}
