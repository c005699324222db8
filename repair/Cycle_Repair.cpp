#include "repair/Cycle_Repair.h"

#include <array>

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

constexpr float kNo = repair::kNone;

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

constexpr Pt kParked{2000, 2000};

// The single tools: the step that takes each and its click (a dust rub loops "towel.mp3").
constexpr repair::ToolSteps kDustSteps{.takeAt = 0, .loop = "towel.mp3"};
constexpr repair::ToolSteps kCutterSteps{.takeAt = 2};
constexpr repair::ToolSteps kNewWheelSteps{.takeAt = 7};
constexpr repair::ToolSteps kBoltSteps{.takeAt = 9, .click = "button_touch123.mp3"};
constexpr repair::ToolSteps kWrenchSteps{.takeAt = 11, .click = "button_touch123.mp3"};
constexpr repair::ToolSteps kScrewdriverSteps{.takeAt = 31};

// --- steps 0 to 12 ----------------------------------------------------------------------------
constexpr Pt kDustSpots[3] = {{535.199097, 385.802887}, {201.599289, 345.239532}, {296.3992, 575.999939}};
constexpr Pt kDustArrows[3] = {{670.799011, 318.197327}, {290.3992, 350.64798}, {418.799164, 472.338043}};
constexpr Pt kDustHome{641.999023, 735.549194};
constexpr double kDustIncrement = 0.43;
constexpr repair::RubValues kDustRub{.step = -2.82, .increment = kDustIncrement};
constexpr Pt kCutterHome{627.59906, 703.098511};
constexpr Pt kCutterOffset{110, 140};
constexpr Pt kWheelFitted{171.599274, 260.507141};
constexpr Pt kNewWheelWaits{121.199326, 257.802948};
constexpr Pt kBoltHome{659.999023, 701.295715};
constexpr Pt kWrenchHome{735.598999, 757.971802};

// --- steps 13 to 23 ---------------------------------------------------------------------------
constexpr Pt kPumpBodyIn{82.799332, 387.605713};
constexpr Pt kPumpHoseIn{87.599342, 340.732513};
constexpr Pt kWelderHome{667.199036, 710.309814};
constexpr Pt kSparkOffset{-217, -9};
constexpr Pt kWeldOffset{-237, -9};
constexpr Pt kSparkHome{454.799133, 701.295715};

// The three pump strokes.
struct PumpRow {
  int step;
  int next;
  int stage;  // wheel stage shown (the one before it hides)
  Setter setter;
  float burstDelay;
  float hintDelay;
};
constexpr PumpRow kPumpStrokes[] = {
    {16, 17, 2, &RepairScene::GenVar<18>, 0.5f, 1.0f},
    {18, 19, 3, &RepairScene::GenVar<20>, 0.5f, 1.0f},
    {20, 21, 4, nullptr, 1.0f, 3.0f},
};

// --- steps 24 to 44 ---------------------------------------------------------------------------
constexpr Pt kGelHome{647.999023, 537.239441};
constexpr double kBasketIncrement = 0.408163265306122;  // 100 / 245
// The sponge wipes the liquid off with the dust, one step of opacity a counted move.
constexpr repair::RubValues kBasketRub{.step = -1.0, .increment = kBasketIncrement, .coupledStep = -1.0};
constexpr Pt kScrewdriverHome{704.398987, 474.14093};
constexpr Pt kScrewdriverOffset{0, -185};
constexpr Pt kBoltFramesAt{391.199188, 667.042236};
constexpr Pt kPartPlaces[3] = {{563.999023, 422.76062}, {389.999146, 506.591583}, {229.19928, 413.746521}};
constexpr Pt kPartOnBoard{640.799011, 710.309814};

// Taking the removable parts out to the board, part 3 first.
struct PartOutRow {
  int tap;
  int part;  // 1 to 3
  int next;  // stored by a drag that reaches the tray
  Setter setter;
  float hintDelay;
};
constexpr PartOutRow kPartsOut[] = {
    {36, 3, 38, &RepairScene::GenVar<39>, 3.0f},
    {39, 2, 41, &RepairScene::GenVar<42>, 3.0f},
    {42, 1, 44, &RepairScene::GenVar<45>, 2.9f},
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
  int tap;
  int part;      // 1 to 3
  int next;      // stored when it reaches its shadow
  int nextPart;  // slides in onto the board, 0 for none
  bool boardBack;
  Setter setter;
  float hintDelay;
};
constexpr PartBackRow kPartsBack[] = {
    {49, 1, 51, 2, true, nullptr, 3.0f},
    {51, 2, 53, 3, true, nullptr, 3.0f},
    {53, 3, 55, 0, false, &RepairScene::GenVar<56>, 2.0f},
};

engine::RepeatForever* turnForever() { return engine::RepeatForever::create(engine::RotateBy::create(5.0f, 360.0f)); }

}  // namespace

engine::Scene* Cycle_Repair::createScene() { return makeScene<Cycle_Repair>(); }

bool Cycle_Repair::init() {
  if (!beginScene(kCycle)) return false;
  buildBicycle();
  buildTools();
  buildBasketCloseUp();
  buildBellCloseUp();
  buildBoxes();
  buildProgressBars();
  buildHintHand();
  buildCoinBox();
  startOpening();
  finishSceneStart();
  return true;
}

// --- layout -----------------------------------------------------------------------------------

namespace {
void hide(engine::Node* node) {
  if (node) node->setVisible(false);
}
void ring(engine::Node* node) {
  if (!node) return;
  node->setVisible(false);
  if (auto* turn = turnForever()) node->runAction(turn);
}
}  // namespace

void Cycle_Repair::buildBicycle() {
  panelBoard = addSprite("panel_hand.png", {1157.398987, 688.000305}, 1.0, {10});
  cycleBack = addSprite("cycle_body_backside.png", {383.999176, 453.408508});
  puncturedWheel = addSprite("puncharwheel.png", {170.399307, 252.394485});
  const Pt wheel[4] = {{-178.80067400000001, 257.802948}, kWheelFitted, kWheelFitted, kWheelFitted};
  addGroup(newWheel, "air_fill_wheel_0%d.png", wheel);
  for (int k = 1; k < 4; ++k) hide(newWheel[k]);
  cycleBody = addSprite("cycle_body.png", {383.999176, 453.408508});
  hubRing = addSprite("IndicatorRound.png", {200.399277, 249.690277});
  ring(hubRing);
  brokenHandle = addSprite("brokenhandle.png", {284.399231, 622.873169});
  wholeHandle = addSprite("handle.png", {311.999207, 718.422485});
  hide(wholeHandle);
  weldRing = addSprite("IndicatorRound.png", {226.799255, 643.605591});
  ring(weldRing);
  bell = addSprite("bell_cycle.png", {319.199219, 650.816895});
  if (bell) bell->setRotation(90.0f);
  engine::Sprite* cable[2] = {};
  const Pt cableAt[2] = {{460.799133, 412.845154}, {460.799133, 412.845154}};
  addGroup(cable, "cable_0%d.png", cableAt);
  wholeCable = cable[0];
  cutCable = cable[1];
  hide(cutCable);
  cableRing = addSprite("Round.png", {419.999146, 367.774719});
  ring(cableRing);
  addGroup(dustSpots, "cycle_dust_%d.png", kDustSpots);
  for (int k = 0; k < 3; ++k) {
    dustArrows[k] = addSprite("Hand_Indicator.png", {1200, 2000}, 0.5);
    if (!dustArrows[k]) continue;
    dustArrows[k]->setPosition(at(kDustArrows[k]));
    dustArrows[k]->setRotation(-90.0f);
    if (auto* bob = engine::Sequence::create({moveBy(0.5f, {20, 0}), moveBy(0.5f, {-20, 0})})) {
      if (auto* forever = engine::RepeatForever::create(bob)) dustArrows[k]->runAction(forever);
    }
  }
  dirtyBasket = addSprite("deckey_clean_dust.png", {184.799301, 504.788757});
  cleanBasket = addSprite("deckey_clean_01.png", {184.799301, 504.788757});
  hide(cleanBasket);
}

void Cycle_Repair::buildTools() {
  dustIcon = addSprite("dust_clean_tool_panel.png", {1141.9990229999999, 735.549194}, 1.0, {11});
  dustTool = addSprite("dust_clean_tool.png", kDustHome, 1.0, {11});
  hide(dustTool);
  cutterIcon = addSprite("cable_cutter_panel.png", {1127.59906, 703.098511}, 1.0, {11});
  const Pt cutter[2] = {kCutterHome, kCutterHome};
  addGroup(cutters, "cable_cutter_0%d.png", cutter, 1.0, {11});
  hide(cutters[0]);
  hide(cutters[1]);
  boltIcon = addSpriteXY("wheel_fit_bolt.png", {1159.9990229999999, 701.295715}, 1, 1, {11});
  tightBolt = addSpriteXY("wheel_fit_bolt_081.png", {197.999283, 253.295929}, 1, 1, {11});
  hide(tightBolt);
  engine::Sprite* wrench[2] = {};
  const Pt wrenchAt[2] = {{1235.598999, 757.971802}, kWrenchHome};
  addGroup(wrench, "wrench_%d.png", wrenchAt, 0.7, {11});
  for (engine::Sprite* w : wrench) {
    if (w) w->setAnchorPoint({0.9f, 0.7f});
  }
  wrenchIcon = wrench[0];
  turningWrench = wrench[1];
  hide(turningWrench);
  engine::Sprite* pump[2] = {};
  const Pt pumpAt[2] = {{-417.200668, 387.605713}, {-412.400658, 340.732513}};
  addGroup(pump, "air_filler%d.png", pumpAt, 1.0, {11});
  pumpBody = pump[0];
  pumpHose = pump[1];
  if (pumpHose) pumpHose->setAnchorPoint({0.8f, 0.5f});
  weldParticles = addParticles("welding_particle(1).plist", {226.799255, 643.605591}, {10});
  welderSpark = addParticles("Welding_spark20.plist", kSparkHome, {10});
  if (welderSpark) welderSpark->setRotation(-20.0f);
  welderIcon = addSprite("welding_tool.png", {1167.199036, 710.309814});
  welder = addSprite("welding_tool.png", kWelderHome);
  for (engine::Sprite* w : {welderIcon, welder}) {
    if (w) w->setAnchorPoint({0.5f, 0.95f});
  }
  hide(welder);
}

void Cycle_Repair::buildBasketCloseUp() {
  zoomBackground = addSprite("zoom_black_bg.png", {384, 512});
  hide(zoomBackground);
  basketCloseUp = engine::Layer::create();
  if (basketCloseUp) {
    basketCloseUp->setScale(0.0f);
    addChild(basketCloseUp, 0);
    basketPicture = addSpriteTo(basketCloseUp, "zoom_deckey.png", {384, 512});
    basketDust = addSpriteTo(basketCloseUp, "zoom_dust.png", {377.999176, 594.929504});
  }
  engine::Sprite* image = engine::Sprite::create("liquid_use8.png");
  liquidFill = image ? engine::ProgressBar::create(image) : nullptr;
  if (liquidFill) {
    liquidFill->setMidpoint({0.0f, 0.5f});
    liquidFill->setBarChangeRate({1.0f, 0.0f});
    liquidFill->setPercentage(0.0f);
    liquidFill->setPosition(at({381.599182, 668.845032}));
    liquidFill->setScale(designScale(1.0));
    addChild(liquidFill, 0);
  }
  gelRing = addSprite("IndicatorRound.png", {167.999298, 678.760498});
  ring(gelRing);
  gelIcon = addSprite("Panel_gel.png", {1147.9990229999999, 537.239441}, 1.0, {11});
  gel = addSprite("gel_use_01.png", kGelHome, 0.9, {11});
  if (gel) {
    gel->setRotation(-120.0f);
    gel->setVisible(false);
  }
  lather = addParticles("BrushBubble.plist", {1147.9990229999999, 537.239441}, {11});
  if (lather) lather->setVisible(true);
  sponge = addSprite("sponge_use8.png", {1147.9990229999999, 537.239441}, 1.0, {11});
}

void Cycle_Repair::buildBellCloseUp() {
  bellCloseUp = engine::Layer::create();
  if (bellCloseUp) {
    bellCloseUp->setScale(0.0f);
    addChild(bellCloseUp, 5);
    bellBack = addSpriteTo(bellCloseUp, "bell_backside.png", {384, 412}, 1.0, {5});
  }
  bellDust = addSprite("bell_dust.png", {394.799194, 378.591644}, 1.0, {5});
  hide(bellDust);
  const Pt inner[2] = {{375.599182, 348.845184}, {384, 409.239502}};
  addGroup(innerParts, "bell_part_%d.png", inner, 1.0, {5});
  addGroup(shadows, "bell_part_shadow_%d.png", kPartPlaces, 1.0, {5});
  addGroup(parts, "bell_part_10%d.png", kPartPlaces, 1.0, {5});
  for (engine::Sprite* s : innerParts) hide(s);
  for (engine::Sprite* s : shadows) hide(s);
  for (engine::Sprite* s : parts) hide(s);
  if (bellCloseUp) {
    bellTop = addSpriteTo(bellCloseUp, "bell_top_part.png", {384, 412}, 1.0, {5});
    bellCap = addSpriteTo(bellCloseUp, "bell_cap.png", {386.39917, 467.831055}, 1.0, {6});
    const Pt frames[3] = {kBoltFramesAt, kBoltFramesAt, kBoltFramesAt};
    for (int k = 0; k < 3; ++k) {
      boltFrames[k] = addSpriteTo(bellCloseUp, numbered("bolt_08%d.png", k + 1).c_str(), {1200, 2000}, 1.0, {0, 16});
      if (boltFrames[k]) boltFrames[k]->setPosition(at(frames[k]));
    }
    hide(boltFrames[1]);
    hide(boltFrames[2]);
  }
  screwRing = addSprite("IndicatorRound.png", {397.199188, 621.971802}, 1.0, {56, 50});
  ring(screwRing);
  screwdriverIcon = addSprite("screw_driver_081.png", {1204.398987, 474.14093}, 1.0, {0, 17});
  carriedBolt = addSprite("bolt_083.png", kCarriedBoltHome, 1.0, {0, 17});
  hide(carriedBolt);
  const Pt driver[2] = {kScrewdriverHome, kScrewdriverHome};
  addGroup(screwdrivers, "screw_driver_08%d.png", driver, 1.0, {0, 17});
  screwDriverFrames[0] = screwdrivers[0];
  screwDriverFrames[1] = screwdrivers[1];
  hide(screwdrivers[0]);
  hide(screwdrivers[1]);
  sprayCan = addSprite("liquid_sprey.png", {1140.799011, 773.577332}, 0.85, {0, 11});
  if (sprayCan) sprayCan->setRotation(35.0f);
  sprayMist = addParticles("InsectSpray.plist", kMistHome, {0, 10});
  tissueIcon = addSprite("panel_tissue55.png", {1138.399048, 742.760437}, 1.0, {0, 11});
  tissue = addSprite("use_tissue55.png", kTissueHome, 1.0, {0, 11});
  hide(tissue);
}

void Cycle_Repair::buildBoxes() {
  tissueHitBox = addBox({3651.59906, 697.690063}, 0.5, 0.5);
  sprayHitBox = addBox({651.59906, 697.690063}, 0.5, 0.5);
  trayTarget = addBox({651.59906, 697.690063}, 0.5, 0.5);
  screwdriverHitBox = addBox({395.999176, 621.070435}, 1, 1);
  spongeHitBox = addBox({-3197.999283, 248.78891}, 0.5, 0.5);
  weldHitBox = addBox({-3197.999283, 248.78891}, 0.5, 0.5);
  hoseTarget = addBox({515.999084, 284.845215}, 1, 1);
  hubTarget = addBox({197.999283, 248.78891}, 1, 1);
  wrenchHitBox = addBox({3410.39917, 925.746277}, 1, 1);
  engine::Sprite* wheelBoxes[2] = {};
  for (int k = 0; k < 2; ++k) {
    wheelBoxes[k] = addSprite("Gen_efault.png", {1200, 2000}, 1.0, {11});
    hide(wheelBoxes[k]);
  }
  wheelTarget = wheelBoxes[0];
  wheelHitBox = wheelBoxes[1];
  if (wheelTarget) wheelTarget->setPosition(at({199.19928, 249.690277}));
  if (wheelHitBox) wheelHitBox->setPosition(at({3627.59906, 703.098511}));
  dustHitBox = addSprite("Gen_efault.png", {3686.398987, 329.915588}, 0.5);
  cutterHitBox = addSprite("Gen_efault.png", {3686.398987, 329.915588}, 0.5);
  hide(dustHitBox);
  hide(cutterHitBox);
}

// The dust tool and the board come in from the right, the bar set from the left.
void Cycle_Repair::startOpening() {
  run(dustIcon, {delay(1.0f), moveBy(1.0f, {-500, 0})});
  run(panelBoard, {delay(1.0f), moveBy(1.0f, {-500, 0})});
  slideBarsIn(1.0f);
}

// --- timed callbacks --------------------------------------------------------------------------

void Cycle_Repair::Cut_Sound(float) { playEffect("cutfood_2.mp3"); }

// Runs for the rest of the scene; the bar clamps at 100.
void Cycle_Repair::Gel_Progressbar1(float) {
  if (liquidFill) liquidFill->setPercentage(liquidFill->getPercentage() + 1.0f);
}

void Cycle_Repair::Basket_Particle(float) {
  makeBurst("Gen_Par.plist", {184.799301, 504.788757}, 0.5, {5000}, true);
}

void Cycle_Repair::hintAfter(float seconds) {
  stopHint();
  scheduleOnce(&RepairScene::GenRightPointer_Method, seconds);
}

void Cycle_Repair::boardOutAndBack(float wait) {
  run(panelBoard, {delay(wait), moveBy(1.0f, {500, 0}), moveBy(1.0f, {-500, 0})});
}

// --- touch handlers ---------------------------------------------------------------------------

void Cycle_Repair::stepsBegan(Vec2 p) {
  dustPickUp(p);
  cutterPickUp(p);
  puncturedWheelTap(p);
  newWheelPickUp(p);
  boltPickUp(p);
  wrenchPickUp(p);
  hosePickUp(p);
  pumpStroke(p);
  welderPickUp(p);
  basketTap(p);
  gelPickUp(p);
  spongePickUp(p);
  bellOpenTap(p);
  screwdriverPickUp(p);
  capLiftTap(p);
  partOutTap(p);
  sprayPickUp(p);
  tissuePickUp(p);
  partBackTap(p);
  capBackTap(p);
  screwdriverAgainPickUp(p);
  bellFinishTap(p);
  bellRingTap(p);
}

void Cycle_Repair::stepsMoved(Vec2 p) {
  dustRub(p);
  dustSpotsDone();
  dustCompletion();
  cableCut(p);
  newWheelDrag(p);
  boltDrag(p);
  wrenchDrag(p);
  hoseDrag(p);
  weld(p);
  weldCompletion();
  gelDrag(p);
  spongeRub(p);
  basketCompletion();
  unscrewDrag(p);
  partOutDrag(p);
  spray(p);
  sprayCompletion();
  tissueRub(p);
  tissueCompletion();
  partBackDrag(p);
  screwBackDrag(p);
}

void Cycle_Repair::stepsEnded(Vec2) {
  dustReturn();
  cutterReturn();
  newWheelReturn();
  boltReturn();
  wrenchReturn();
  hoseReturn();
  welderReturn();
  gelReturn();
  spongeReturn();
  screwdriverReturn();
  partOutReturn();
  sprayReturn();
  tissueReturn();
  partBackReturn();
  screwBackReturn();
}

// --- steps 0 to 12: dust, cable, wheel --------------------------------------------------------

void Cycle_Repair::dustPickUp(Vec2 p) {
  Tool tool{.icon = dustIcon, .held = dustTool};
  if (takeTool(tool, kDustSteps, p)) dustLoop = tool.loopId;
}

void Cycle_Repair::dustRub(Vec2 p) {
  if (stepCounter != 1) return;
  Tool tool{.icon = dustIcon, .held = dustTool, .hitBox = dustHitBox, .loopId = dustLoop};
  dragTool(tool, p);
  rubDirts(tool, dustSpots, dustBar(), kDustRub);
}

void Cycle_Repair::dustSpotsDone() {
  for (int k = 0; k < 3; ++k) spotDone(dustSpots[k], kDustSpots[k], 0.5, dustArrows[k]);
}

void Cycle_Repair::dustCompletion() {
  if (!barCompleted(dustBar())) return;
  stepCounter = 2;
  clearSpots(dustSpots, /*onlyNotDone=*/false);
  run(dustTool, {moveTo(1.0f, kDustHome), engine::Hide::create()});
  run(dustIcon, {delay(1.0f), engine::Show::create(), moveBy(1.0f, {500, 0})});
  engine::audio().stopEffect(dustLoop);
  stageCompleted(dustBar(), {.litStarBack = true});
  run(cutterIcon, {delay(2.0f), moveBy(1.0f, {-500, 0})});
  boardOutAndBack(1.0f);
  showMarkerAfter(cableRing, 3.0f);
  scheduleCoinAward(1.0f);
  scheduleOnce(&RepairScene::Etc_Method, 1.0f);
  hintAfter(3.0f);
}

void Cycle_Repair::dustReturn() {
  Tool tool{.icon = dustIcon, .held = dustTool, .home = kDustHome, .loopId = dustLoop};
  returnTakenTool(tool, kDustSteps);
}

void Cycle_Repair::cutterPickUp(Vec2 p) {
  Tool tool{.icon = cutterIcon, .held = cutters[0]};
  takeTool(tool, kCutterSteps, p);
}

void Cycle_Repair::cableCut(Vec2 p) {
  if (stepCounter != 3) return;
  for (engine::Sprite* c : cutters) {
    if (c) c->setPosition(p);
  }
  if (cutterHitBox) cutterHitBox->setPosition(p + by(kCutterOffset));
  if (!meets(cutterHitBox, cableRing)) return;
  stepCounter = 4;
  if (cutterHitBox) cutterHitBox->setPosition(at(kParked));
  markerDone(cableRing);
  playEffect("open_the_popup.mp3");
  const Pt jumpTo{310.799225, 230.760696};
  using engine::Hide;
  using engine::JumpTo;
  using engine::Show;
  run(cutters[0], {JumpTo::create(1.0f, at(jumpTo), 50.0f, 1), delay(0.5f), Hide::create(), delay(1.0f),
                   Show::create(), moveTo(1.0f, kCutterHome), Hide::create()});
  run(cutters[1], {JumpTo::create(1.0f, at(jumpTo), 50.0f, 1), delay(0.5f), Show::create(), delay(1.0f),
                   Hide::create(), moveTo(1.0f, kCutterHome), Hide::create()});
  run(cutterIcon, {delay(3.5f), Show::create(), moveBy(1.0f, {500, 0})});
  run(panelBoard, {delay(3.5f), Show::create(), moveBy(1.0f, {500, 0})});
  run(wholeCable, {delay(1.5f), Hide::create()});
  run(cutCable, {delay(1.5f), Show::create(), delay(1.0f),
                 engine::Spawn::create({moveBy(2.0f, {0, -500}), engine::FadeOut::create(2.0f)})});
  scheduleOnce(&Cycle_Repair::Cut_Sound, 1.5f);
  scheduleOnce(GenVar_5, 4.6f);
  scheduleCoinAward(2.5f);
  scheduleOnce(&RepairScene::ToolBack_Sound, 3.5f);
  scheduleOnce(&RepairScene::Etc_Method, 2.5f);
  hintAfter(4.5f);
}

void Cycle_Repair::cutterReturn() {
  Tool tool{.icon = cutterIcon, .held = cutters[0], .home = kCutterHome};
  returnTakenTool(tool, kCutterSteps);
}

void Cycle_Repair::puncturedWheelTap(Vec2 p) {
  if (stepCounter != 5 || !contains(puncturedWheel, p)) return;
  stepCounter = 6;
  run(puncturedWheel, {moveBy(0.2f, {10, 0}), moveBy(0.2f, {-10, 0}), moveBy(0.2f, {10, 0}),
                       moveBy(0.2f, {-10, 0}), moveBy(0.2f, {10, 0}), moveBy(1.0f, {-300, 0})});
  run(newWheel[0], {delay(2.0f), moveBy(1.0f, {300, 0})});
  showMarkerAfter(hubRing, 3.0f);
  scheduleOnce(&RepairScene::Touchwood_Sound, 1.0f);
  playEffect("button_touch.mp3");
  scheduleOnce(GenVar_7, 3.1f);
  scheduleOnce(&RepairScene::Etc_Method, 1.0f);
  hintAfter(3.0f);
}

void Cycle_Repair::newWheelPickUp(Vec2 p) {
  Tool tool{.icon = newWheel[0], .held = newWheel[0]};
  takeTool(tool, kNewWheelSteps, p);
}

void Cycle_Repair::newWheelDrag(Vec2 p) {
  if (stepCounter != 8) return;
  if (newWheel[0]) newWheel[0]->setPosition(p);
  if (wheelHitBox) wheelHitBox->setPosition(p);
  if (!meets(wheelHitBox, wheelTarget)) return;
  stepCounter = 9;
  if (wheelTarget) wheelTarget->setPosition(at(kParked));
  markerDone(hubRing);
  showMarkerAfter(hubRing, 2.0f);  // now for the bolt
  playEffect("open_the_popup.mp3");
  run(newWheel[0], {engine::JumpTo::create(1.0f, at(kWheelFitted), 20.0f, 1)});
  run(panelBoard, {delay(1.0f), moveBy(1.0f, {-500, 0})});
  run(boltIcon, {delay(1.0f), moveBy(1.0f, {-500, 0})});
  scheduleOnce(&RepairScene::Touchwood_Sound, 1.0f);
  scheduleOnce(&RepairScene::Etc_Method, 1.0f);
  hintAfter(2.0f);
}

void Cycle_Repair::newWheelReturn() {
  Tool tool{.icon = newWheel[0], .held = newWheel[0], .home = kNewWheelWaits};
  returnTakenTool(tool, kNewWheelSteps);
}

void Cycle_Repair::boltPickUp(Vec2 p) {
  Tool tool{.icon = boltIcon, .held = boltIcon};
  takeTool(tool, kBoltSteps, p);
}

void Cycle_Repair::boltDrag(Vec2 p) {
  if (stepCounter != 10) return;
  if (boltIcon) boltIcon->setPosition(p);
  if (!meets(boltIcon, hubTarget)) return;
  stepCounter = 11;
  if (tightBolt) tightBolt->setLocalZOrder(4);
  run(boltIcon, {engine::JumpTo::create(1.0f, at({208.799255, 254.197342}), 100.0f, 1)});
  markerDone(hubRing);
  showMarkerAfter(hubRing, 2.0f);  // now for the wrench
  run(panelBoard, {moveBy(1.0f, {500, 0}), moveBy(1.0f, {-500, 0})});
  run(wrenchIcon, {delay(1.0f), moveBy(1.0f, {-500, 0})});
  scheduleOnce(&RepairScene::BoltPut_Sound, 1.0f);
  playEffect("open_the_popup.mp3");
  scheduleOnce(&RepairScene::Etc_Method, 1.5f);
  hintAfter(2.0f);
}

void Cycle_Repair::boltReturn() {
  Tool tool{.icon = boltIcon, .held = boltIcon, .home = kBoltHome};
  returnTakenTool(tool, kBoltSteps);
}

void Cycle_Repair::wrenchPickUp(Vec2 p) {
  Tool tool{.icon = wrenchIcon, .held = wrenchIcon};
  takeTool(tool, kWrenchSteps, p);
}

void Cycle_Repair::wrenchDrag(Vec2 p) {
  if (stepCounter != 12) return;
  for (engine::Sprite* s : {wrenchIcon, turningWrench, wrenchHitBox}) {
    if (s) s->setPosition(p);
  }
  if (!meets(wrenchHitBox, hubTarget)) return;
  stepCounter = 13;
  playEffect("open_the_popup.mp3");
  // The icon and the turning wrench run the same trip; only the one that turns is seen turning.
  for (engine::Sprite* w : {wrenchIcon, turningWrench}) {
    const bool icon = w == wrenchIcon;
    engine::Action* before = icon ? static_cast<engine::Action*>(engine::Hide::create()) : engine::Show::create();
    engine::Action* after = icon ? static_cast<engine::Action*>(engine::Show::create()) : engine::Hide::create();
    using engine::RotateTo;
    run(w, {engine::JumpTo::create(1.0f, at({199.19928, 254.197342}), 50.0f, 1), before,
            RotateTo::create(0.5f, 30.0f), RotateTo::create(1.0f, 0.0f), RotateTo::create(0.5f, 30.0f),
            RotateTo::create(1.0f, 0.0f), RotateTo::create(0.5f, 30.0f), RotateTo::create(1.0f, 0.0f),
            RotateTo::create(0.5f, 0.0f), after, moveTo(1.0f, kWrenchHome), moveBy(1.0f, {500, 0})});
  }
  run(panelBoard, {delay(7.0f), moveBy(1.0f, {500, 0})});
  markerDone(hubRing);
  run(boltIcon, {delay(1.0f), engine::Hide::create()});
  run(tightBolt, {delay(5.0f), engine::Show::create()});
  run(pumpBody, {delay(8.0f), moveBy(1.0f, {500, 0})});
  run(pumpHose, {delay(8.0f), moveBy(1.0f, {500, 0})});
  scheduleOnce(&RepairScene::BoltPut_Sound, 1.0f);
  schedule(&RepairScene::BoltRotate_Sound, 1.5f, 2, 1.0f);
  scheduleCoinAward(6.0f);
  scheduleOnce(&RepairScene::Etc_Method, 6.0f);
  hintAfter(9.0f);
}

void Cycle_Repair::wrenchReturn() {
  Tool tool{.icon = wrenchIcon, .held = wrenchIcon, .home = kWrenchHome};
  returnTakenTool(tool, kWrenchSteps);
}

// --- steps 13 to 23: pump and weld ------------------------------------------------------------

void Cycle_Repair::hosePickUp(Vec2 p) {
  if (stepCounter != 13 || !contains(pumpHose, p)) return;
  stepCounter = 14;
  stopReturn(pumpBody);
  Tool hose{.icon = pumpHose, .held = pumpHose};
  pickUp(hose, "button_touch123.mp3");
}

void Cycle_Repair::hoseDrag(Vec2 p) {
  if (stepCounter != 14) return;
  if (pumpHose) pumpHose->setPosition(p);
  if (pumpBody) pumpBody->setPosition(p + by({-5, 50}));
  if (!meets(pumpHose, hoseTarget)) return;
  stepCounter = 15;
  if (hoseTarget) hoseTarget->setPosition(at(kParked));
  run(pumpBody, {engine::JumpTo::create(1.0f, at({603.399048, 431.380371}), 100.0f, 1)});
  run(pumpHose, {engine::JumpTo::create(1.0f, at({608.399048, 371.380371}), 100.0f, 1)});
  scheduleOnce(&RepairScene::Touchwood_Sound, 1.0f);
  playEffect("open_the_popup.mp3");
  scheduleOnce(GenVar_16, 1.1f);
  scheduleOnce(&RepairScene::Etc_Method, 1.0f);
  hintAfter(1.0f);
}

void Cycle_Repair::hoseReturn() {
  if (stepCounter != 14) return;
  stepCounter = 13;
  playEffect("general_tools_back_to_place.mp3");
  runReturn(pumpBody, {moveTo(0.5f, kPumpBodyIn)});
  runReturn(pumpHose, {moveTo(0.5f, kPumpHoseIn)});
}

void Cycle_Repair::pumpStroke(Vec2 p) {
  for (const PumpRow& row : kPumpStrokes) {
    if (stepCounter != row.step || !contains(pumpBody, p)) continue;
    stepCounter = row.next;
    playEffect("air-pump.mp3");
    playEffect("button_touch123.mp3");
    const bool last = row.setter == nullptr;
    run(pumpBody, {moveBy(0.5f, {0, 100}), moveBy(0.5f, {0, -100}), last ? moveBy(1.0f, {-800, 0}) : nullptr});
    if (last) run(pumpHose, {delay(1.0f), moveBy(1.0f, {-800, 0})});
    run(newWheel[row.stage - 2], {delay(1.0f), engine::Hide::create()});
    run(newWheel[row.stage - 1], {delay(1.0f), engine::Show::create()});
    if (!last) {
      scheduleOnce(row.setter, 1.1f);
    } else {
      slideBarsIn(2.0f);  // the bar set comes in for the weld
      run(welderIcon, {delay(2.0f), moveBy(1.0f, {-500, 0})});
      scheduleCoinAward(1.0f);
    }
    scheduleOnce(&RepairScene::Etc_Method, row.burstDelay);
    hintAfter(row.hintDelay);
    return;
  }
}

void Cycle_Repair::welderPickUp(Vec2 p) {
  if (stepCounter != 21 || !contains(welderIcon, p)) return;
  stepCounter = 22;
  stopReturn(Tool{.icon = welderIcon, .held = welder});
  stopReturn(welderSpark);
  hide(welderIcon);
  for (engine::Node* n : {static_cast<engine::Node*>(welder), static_cast<engine::Node*>(welderSpark),
                          static_cast<engine::Node*>(weldRing)}) {
    if (n) n->setVisible(true);
  }
  playEffect("button_touch123.mp3");
  weldLoop = startLoop("Electric.mp3", true);
  stopHint();
}

// The welder sounds and sparks only while it is on the weld; the bar takes 0.5 a move below 99.
void Cycle_Repair::weld(Vec2 p) {
  if (stepCounter != 22) return;
  if (welder) welder->setPosition(p);
  if (welderSpark) welderSpark->setPosition(p + by(kSparkOffset));
  if (weldHitBox) weldHitBox->setPosition(p + by(kWeldOffset));
  engine::ProgressBar* bar = weldBar();
  if (meets(weldHitBox, weldRing)) {
    if (bar && bar->getPercentage() < 99.0f) {
      bar->setPercentage(bar->getPercentage() + 0.5f);
      engine::audio().resumeEffect(weldLoop);
      if (weldParticles) weldParticles->setVisible(true);
    }
  } else {
    engine::audio().pauseEffect(weldLoop);
    hide(weldParticles);
  }
}

// The weld bar completes at 99 and is then set to 100, where the check cannot fire again.
void Cycle_Repair::weldCompletion() {
  if (!barCompleted(weldBar(), 99.0f, 100.0f)) return;
  stepCounter = 23;
  markerDone(weldRing);
  hide(brokenHandle);
  if (wholeHandle) wholeHandle->setVisible(true);
  if (bell) {
    bell->setPosition(at({269.999237, 757.182983}));
    bell->setRotation(0.0f);
  }
  run(welder, {moveTo(1.0f, kWelderHome), engine::Hide::create()});
  run(welderIcon, {delay(1.0f), engine::Show::create(), moveBy(1.0f, {500, 0})});
  hide(welderSpark);
  run(welderSpark, {moveTo(1.0f, {3454.799133, 701.295715})});
  hide(weldParticles);
  engine::audio().stopEffect(weldLoop);
  stageCompleted(weldBar(), {.litStarBack = true});
  scheduleCoinAward(1.0f);
  scheduleOnce(&RepairScene::ToolBack_Sound, 1.0f);
  scheduleOnce(GenVar_24, 2.1f);
  scheduleOnce(&RepairScene::Etc_Method, 0.01f);
  hintAfter(2.0f);
}

void Cycle_Repair::welderReturn() {
  if (stepCounter != 22) return;
  stepCounter = 21;
  hide(weldRing);
  playEffect("general_tools_back_to_place.mp3");
  runReturn(welder, {moveTo(0.5f, kWelderHome), engine::Hide::create()});
  runReturn(welderIcon, {delay(0.5f), engine::Show::create()});
  hide(welderSpark);
  runReturn(welderSpark, {moveTo(0.5f, kSparkHome)});
  engine::audio().stopEffect(weldLoop);
  hide(weldParticles);
}

// --- steps 24 to 44: basket close-up, bell opened ---------------------------------------------

void Cycle_Repair::basketTap(Vec2 p) {
  if (stepCounter != 24 || !contains(dirtyBasket, p)) return;
  stepCounter = 25;
  if (zoomBackground) zoomBackground->setVisible(true);
  run(basketCloseUp, {engine::ScaleTo::create(1.0f, 1.0f)});
  run(gelIcon, {delay(1.0f), moveBy(1.0f, {-500, 0})});
  showMarkerAfter(gelRing, 2.0f);
  scheduleOnce(&RepairScene::ToolCome_Sound, 1.0f);
  playEffect("open_the_popup.mp3");
  playEffect("button_touch.mp3");
  scheduleOnce(&RepairScene::Etc_Method, 1.0f);
  hintAfter(2.0f);
}

void Cycle_Repair::gelPickUp(Vec2 p) {
  if (stepCounter != 25 || !contains(gelIcon, p)) return;
  stepCounter = 26;
  Tool tool{.icon = gelIcon, .held = gel};
  pickUp(tool);
}

void Cycle_Repair::gelDrag(Vec2 p) {
  if (stepCounter != 26) return;
  if (gel) gel->setPosition(p);
  if (!meets(gel, gelRing)) return;
  stepCounter = 27;
  markerDone(gelRing);
  if (gelRing) gelRing->setPosition(at(kParked));
  run(gel, {engine::JumpTo::create(0.5f, at({255.599243, 740.056213}), 60.0f, 1),
            moveTo(2.0f, {691.198975, 736.450562}), moveTo(1.0f, kGelHome), engine::Hide::create()});
  schedule(&Cycle_Repair::Gel_Progressbar1, 0.025f);
  run(gelIcon, {delay(3.5f), engine::Show::create(), delay(0.5f), moveBy(1.0f, {500, 0})});
  run(sponge, {delay(4.25f), moveBy(1.0f, {-500, 0})});
  run(lather, {delay(4.25f), moveBy(1.0f, {-500, 0})});
  slideBarsIn(5.25f);
  repeatSound(&RepairScene::Cream_Sound, {.delay = 0.5f, .interval = 1.0f, .repeat = 1});
  playEffect("open_the_popup.mp3");
  scheduleOnce(&RepairScene::Etc_Method, 2.5f);
  hintAfter(5.25f);
}

void Cycle_Repair::gelReturn() {
  if (stepCounter != 26) return;
  stepCounter = 25;
  Tool tool{.icon = gelIcon, .held = gel, .home = kGelHome};
  returnTool(tool);
}

void Cycle_Repair::spongePickUp(Vec2 p) {
  if (stepCounter != 27 || !contains(sponge, p)) return;
  stepCounter = 28;
  Tool tool{.icon = sponge, .held = sponge};
  stopReturn(lather);
  pickUp(tool, "button_touch.mp3", "ointment_rub.mp3");
  spongeLoop = tool.loopId;
}

void Cycle_Repair::spongeRub(Vec2 p) {
  if (stepCounter != 28) return;
  if (sponge) sponge->setPosition(p);
  if (lather) lather->setPosition(p);
  if (spongeHitBox) spongeHitBox->setPosition(p);
  const Tool tool{.hitBox = spongeHitBox, .loopId = spongeLoop};
  engine::Node* const liquid[1] = {liquidFill};
  rubDirt(tool, basketDust, basketBar(), kBasketRub, liquid);
}

void Cycle_Repair::basketCompletion() {
  if (!barCompleted(basketBar())) return;
  stepCounter = 29;
  hide(dirtyBasket);
  if (cleanBasket) cleanBasket->setVisible(true);
  if (basketDust) basketDust->setOpacity(0);
  if (liquidFill) liquidFill->setOpacity(0);
  if (spongeHitBox) spongeHitBox->setPosition(at(kParked));
  run(sponge, {moveTo(1.0f, kGelHome), moveBy(1.0f, {500, 0})});
  run(lather, {moveTo(1.0f, kGelHome), moveBy(1.0f, {500, 0})});
  engine::audio().stopEffect(spongeLoop);
  stageCompleted(basketBar(), {.litStarBack = true});
  run(basketCloseUp, {delay(1.0f), engine::ScaleTo::create(1.0f, 0.0f)});
  run(zoomBackground, {delay(2.0f), engine::Hide::create()});
  scheduleOnce(&RepairScene::Etc_Method, 0.01f);
  scheduleCoinAward(2.0f);
  scheduleOnce(GenVar_30, 2.1f);
  hintAfter(2.0f);
  scheduleOnce(&Cycle_Repair::Basket_Particle, 2.0f);
}

void Cycle_Repair::spongeReturn() {
  if (stepCounter != 28) return;
  stepCounter = 27;
  playEffect("general_tools_back_to_place.mp3");
  runReturn(sponge, {moveTo(0.5f, kGelHome)});
  runReturn(lather, {moveTo(0.5f, kGelHome)});
  engine::audio().stopEffect(spongeLoop);
}

void Cycle_Repair::bellOpenTap(Vec2 p) {
  if (stepCounter != 30 || !contains(bell, p)) return;
  stepCounter = 31;
  if (zoomBackground) zoomBackground->setVisible(true);
  run(bellCloseUp, {engine::ScaleTo::create(1.0f, 1.0f)});
  run(screwdriverIcon, {delay(1.0f), moveBy(1.0f, {-500, 0})});
  showMarkerAfter(screwRing, 2.0f);
  playEffect("open_the_popup.mp3");
  playEffect("button_touch.mp3");
  scheduleOnce(&RepairScene::ToolCome_Sound, 1.0f);
  scheduleOnce(&RepairScene::Etc_Method, 1.0f);
  hintAfter(2.0f);
}

void Cycle_Repair::screwdriverPickUp(Vec2 p) {
  Tool tool{.icon = screwdriverIcon, .held = screwdrivers[0]};
  takeTool(tool, kScrewdriverSteps, p);
}

void Cycle_Repair::unscrewDrag(Vec2 p) {
  if (stepCounter != 32) return;
  for (engine::Sprite* s : screwdrivers) {
    if (s) s->setPosition(p);
  }
  if (screwdriverHitBox) screwdriverHitBox->setPosition(p + by(kScrewdriverOffset));
  if (!meets(screwdriverHitBox, boltFrames[0])) return;
  stepCounter = 33;
  if (screwdriverHitBox) screwdriverHitBox->setPosition(at(kParked));
  markerDone(screwRing);
  playEffect("open_the_popup.mp3");
  for (engine::Sprite* s : screwdrivers) {
    run(s, {engine::JumpTo::create(0.5f, at({395.999176, 831.09845}), 50.0f, 1), moveBy(0.75f, {0, 76}),
            delay(0.25f), moveTo(1.0f, kScrewdriverHome), engine::Hide::create()});
  }
  using engine::Hide;
  using engine::Show;
  run(boltFrames[0], {delay(0.75f), Hide::create()});
  run(boltFrames[1], {delay(0.75f), Show::create(), delay(0.25f), Hide::create()});
  run(boltFrames[2], {delay(1.0f), Show::create(), delay(0.5f), moveBy(1.0f, {0, -1000}), Hide::create(),
                      moveTo(1.0f, kBoltFramesAt)});
  scheduleOnce(&RepairScene::ScrewDriver_ShowHide, 0.5f);
  run(screwdriverIcon, {delay(2.5f), Show::create(), moveBy(1.0f, {500, 0})});
  scheduleOnce(&RepairScene::BoltRotate_Sound, 0.5f);
  scheduleOnce(&RepairScene::BoltPut_Sound, 1.5f);
  scheduleOnce(GenVar_34, 3.6f);
  scheduleOnce(&RepairScene::Etc_Method, 1.5f);
  hintAfter(3.5f);
}

void Cycle_Repair::screwdriverReturn() {
  Tool tool{.icon = screwdriverIcon, .held = screwdrivers[0], .home = kScrewdriverHome};
  returnTakenTool(tool, kScrewdriverSteps);
}

void Cycle_Repair::capLiftTap(Vec2 p) {
  if (stepCounter != 34 || !contains(bellCap, p)) return;
  stepCounter = 35;
  run(bellCap, {moveBy(0.2f, {-10, 0}), moveBy(0.2f, {20, 0}), moveBy(0.2f, {-20, 0}), moveBy(0.2f, {20, 0}),
                moveBy(0.2f, {-10, 0}), moveBy(0.5f, {0, 150}), moveBy(1.0f, {-584, 0})});
  if (bellTop) bellTop->setGlobalZOrder(1.0f);
  if (bellCap) bellCap->setGlobalZOrder(1.0f);
  if (panelBoard) panelBoard->setGlobalZOrder(10.0f);
  for (engine::Sprite* s : {innerParts[0], innerParts[1], parts[0], parts[1], parts[2], bellDust}) {
    if (s) s->setVisible(true);
  }
  run(panelBoard, {delay(2.5f), moveBy(1.0f, {-500, 0})});
  scheduleOnce(&RepairScene::ToolBack_Sound, 1.5f);
  scheduleOnce(&RepairScene::ToolCome_Sound, 2.5f);
  scheduleOnce(&RepairScene::Touchwood_Sound, 1.0f);
  scheduleOnce(GenVar_36, 3.6f);
  playEffect("button_touch.mp3");
  scheduleOnce(&RepairScene::Etc_Method, 1.0f);
  hintAfter(3.5f);
}

void Cycle_Repair::partOutTap(Vec2 p) {
  for (const PartOutRow& row : kPartsOut) {
    engine::Sprite* part = parts[row.part - 1];
    if (stepCounter != row.tap || !contains(part, p)) continue;
    stepCounter = row.tap + 1;
    part->setGlobalZOrder(11.0f);
    Tool carried{.icon = part, .held = part};
    pickUp(carried);
    return;
  }
}

void Cycle_Repair::partOutDrag(Vec2 p) {
  for (const PartOutRow& row : kPartsOut) {
    engine::Sprite* part = parts[row.part - 1];
    if (stepCounter != row.tap + 1 || !part) continue;
    part->setPosition(p);
    if (!meets(part, trayTarget)) return;
    stepCounter = row.next;
    playEffect("open_the_popup.mp3");
    run(part, {engine::JumpTo::create(1.0f, at(kPartOnBoard), 50.0f, 1), moveBy(1.0f, {500, 0})});
    boardOutAndBack(1.0f);
    if (row.part == 1) {
      run(sprayCan, {delay(2.0f), moveBy(1.0f, {-500, 0})});
      slideBarsIn(2.0f);
    }
    scheduleOnce(&RepairScene::BoltPut_Sound, 1.0f);
    scheduleOnce(row.setter, 3.1f);
    scheduleOnce(&RepairScene::Etc_Method, 1.0f);
    hintAfter(row.hintDelay);
    return;
  }
}

void Cycle_Repair::partOutReturn() {
  for (const PartOutRow& row : kPartsOut) {
    if (stepCounter != row.tap + 1) continue;
    stepCounter = row.tap;
    playEffect("general_tools_back_to_place.mp3");
    runReturn(parts[row.part - 1], {moveTo(0.5f, kPartPlaces[row.part - 1])});
    return;
  }
}

// --- steps 45 to 63: bell cleaned, closed and rung --------------------------------------------

// Unlike the other looping tools the spray sounds from the pick-up on.
void Cycle_Repair::sprayPickUp(Vec2 p) {
  if (stepCounter != 45 || !contains(sprayCan, p)) return;
  stepCounter = 46;
  stopReturn(Tool{.icon = sprayCan, .held = sprayCan});
  stopReturn(sprayMist);
  sprayCan->setRotation(0.0f);
  if (sprayMist) {
    if (auto* puff = engine::Sequence::create(
            {engine::Show::create(), delay(0.25f), engine::Hide::create(), delay(0.25f)})) {
      if (auto* forever = engine::RepeatForever::create(puff)) sprayMist->runAction(forever);
    }
  }
  sprayLoop = startLoop("cleaningSpray.mp3", false);
  playEffect("button_touch.mp3");
  stopHint();
}

// The spray only fills its bar; the dust itself stays until the tissue.
void Cycle_Repair::spray(Vec2 p) {
  if (stepCounter != 46) return;
  sprayCan->setPosition(p);
  if (sprayMist) sprayMist->setPosition(p + by(kMistOffset));
  if (sprayHitBox) sprayHitBox->setPosition(p + by(kSprayOffset));
  engine::ProgressBar* bar = sprayBar();
  if (bar && bellDust && meets(sprayHitBox, bellDust) && bellDust->getOpacity() >= 11) {
    bar->setPercentage(repair::addToBar(bar->getPercentage(), kBasketIncrement));
  }
}

void Cycle_Repair::sprayCompletion() {
  if (!barCompleted(sprayBar())) return;
  stepCounter = 47;
  if (sprayHitBox) sprayHitBox->setPosition(at(kParked));
  run(sprayCan, {engine::RotateTo::create(0.01f, 35.0f), moveTo(1.0f, kSprayHome), moveBy(1.0f, {500, 0})});
  if (sprayMist) {
    sprayMist->stopAllActions();
    sprayMist->setVisible(false);
    run(sprayMist, {moveTo(0.5f, kMistHome)});
  }
  engine::audio().stopEffect(sprayLoop);
  boardOutAndBack(1.0f);
  run(tissueIcon, {delay(2.0f), moveBy(1.0f, {-500, 0})});
  stageCompleted(sprayBar(), {.burstZ = kOver, .litStarBack = true, .barsComeBack = true});
  scheduleOnce(&RepairScene::Etc_Method, 1.0f);
  hintAfter(3.0f);
}

void Cycle_Repair::sprayReturn() {
  if (stepCounter != 46) return;
  stepCounter = 45;
  playEffect("general_tools_back_to_place.mp3");
  runReturn(sprayCan, {engine::RotateTo::create(0.01f, 35.0f), moveTo(0.5f, kSprayHome)});
  if (sprayMist) {
    sprayMist->stopAllActions();
    sprayMist->setVisible(false);
    runReturn(sprayMist, {moveTo(0.5f, kMistHome)});
  }
  engine::audio().stopEffect(sprayLoop);
}

// The tissue panel icon stays shown while the held tissue is used.
void Cycle_Repair::tissuePickUp(Vec2 p) {
  if (stepCounter != 47 || !contains(tissueIcon, p)) return;
  stepCounter = 48;
  if (tissue) tissue->setVisible(true);
  Tool held{.held = tissue};
  pickUp(held, "button_touch.mp3", "towel.mp3");
  tissueLoop = held.loopId;
}

void Cycle_Repair::tissueRub(Vec2 p) {
  if (stepCounter != 48) return;
  if (tissue) tissue->setPosition(p);
  if (tissueHitBox) tissueHitBox->setPosition(p);
  const Tool tool{.hitBox = tissueHitBox, .loopId = tissueLoop};
  rubDirt(tool, bellDust, tissueBar(), kTissueRub);
}

void Cycle_Repair::tissueCompletion() {
  if (!barCompleted(tissueBar())) return;
  stepCounter = 49;
  if (bellDust) bellDust->setOpacity(0);
  run(tissue, {moveTo(1.0f, kTissueHome), engine::Hide::create()});
  run(tissueIcon, {delay(1.0f), moveBy(1.0f, {500, 0})});
  engine::audio().stopEffect(tissueLoop);
  stageCompleted(tissueBar(), {.burstZ = kOver, .litStarBack = true});
  showMarkersAfter(shadows, 3.0f);
  run(parts[0], {delay(2.0f), moveBy(1.0f, {-500, 0})});
  boardOutAndBack(1.0f);
  scheduleOnce(&RepairScene::Etc_Method, 1.0f);
  hintAfter(3.0f);
}

void Cycle_Repair::tissueReturn() {
  if (stepCounter != 48) return;
  stepCounter = 47;
  playEffect("general_tools_back_to_place.mp3");
  runReturn(tissue, {moveTo(0.5f, kTissueHome), engine::Hide::create()});
  engine::audio().stopEffect(tissueLoop);
}

void Cycle_Repair::partBackTap(Vec2 p) {
  for (const PartBackRow& row : kPartsBack) {
    engine::Sprite* part = parts[row.part - 1];
    if (stepCounter != row.tap || !contains(part, p)) continue;
    stepCounter = row.tap + 1;
    part->setGlobalZOrder(11.0f);
    Tool carried{.icon = part, .held = part};
    pickUp(carried);
    return;
  }
}

void Cycle_Repair::partBackDrag(Vec2 p) {
  for (const PartBackRow& row : kPartsBack) {
    engine::Sprite* part = parts[row.part - 1];
    engine::Sprite* shadow = shadows[row.part - 1];
    if (stepCounter != row.tap + 1 || !part) continue;
    part->setPosition(p);
    if (!meets(part, shadow)) return;
    stepCounter = row.next;
    playEffect("open_the_popup.mp3");
    markerDone(shadow);
    shadow->setPosition(at(kParked));
    run(part, {engine::JumpTo::create(1.0f, at(kPartPlaces[row.part - 1]), 20.0f, 1)});
    run(panelBoard, {delay(1.0f), moveBy(1.0f, {500, 0}), row.boardBack ? moveBy(1.0f, {-500, 0}) : nullptr});
    if (row.nextPart) run(parts[row.nextPart - 1], {delay(2.0f), moveBy(1.0f, {-500, 0})});
    scheduleOnce(&RepairScene::BoltPut_Sound, 1.0f);
    if (row.setter) scheduleOnce(row.setter, 2.1f);
    scheduleOnce(&RepairScene::Etc_Method, 1.0f);
    hintAfter(row.hintDelay);
    return;
  }
}

void Cycle_Repair::partBackReturn() {
  for (const PartBackRow& row : kPartsBack) {
    if (stepCounter != row.tap + 1) continue;
    stepCounter = row.tap;
    playEffect("general_tools_back_to_place.mp3");
    runReturn(parts[row.part - 1], {moveTo(0.5f, kPartOnBoard)});
    return;
  }
}

void Cycle_Repair::capBackTap(Vec2 p) {
  if (stepCounter != 56 || !contains(bellCap, p)) return;
  stepCounter = 57;
  bellCap->setGlobalZOrder(15.0f);
  for (engine::Sprite* s : {innerParts[0], innerParts[1], parts[0], parts[1], parts[2]}) {
    if (s) s->setLocalZOrder(6);
  }
  if (bellTop) bellTop->setGlobalZOrder(15.0f);
  run(bellCap, {moveBy(1.0f, {584, 0}), moveBy(0.5f, {0, -150}), moveBy(0.2f, {10, 0}), moveBy(0.2f, {-20, 0}),
                moveBy(0.2f, {20, 0}), moveBy(0.2f, {-20, 0}), moveBy(0.2f, {10, 0})});
  run(screwdriverIcon, {delay(2.5f), moveBy(1.0f, {-500, 0})});
  showMarkerAfter(screwRing, 3.5f);
  for (engine::Sprite* s : {innerParts[0], innerParts[1], parts[0], parts[1], parts[2]}) {
    run(s, {delay(3.5f), engine::Hide::create()});
  }
  scheduleOnce(&RepairScene::Touchwood_Sound, 2.6f);
  playEffect("button_touch.mp3");
  scheduleOnce(&RepairScene::Etc_Method, 1.0f);
  hintAfter(3.5f);
}

void Cycle_Repair::screwdriverAgainPickUp(Vec2 p) {
  if (stepCounter != 57 || !contains(screwdriverIcon, p)) return;
  stepCounter = 58;
  Tool driver{.icon = screwdriverIcon, .held = screwdrivers[0], .hitBox = carriedBolt};
  pickUp(driver);
  if (carriedBolt) carriedBolt->setVisible(true);
}

// The carried bolt is the hit box; the frame it aims at has been hidden since it came out.
void Cycle_Repair::screwBackDrag(Vec2 p) {
  if (stepCounter != 58) return;
  for (engine::Sprite* s : screwdrivers) {
    if (s) s->setPosition(p);
  }
  if (carriedBolt) carriedBolt->setPosition(p + by(kCarriedBoltOffset));
  if (!meets(carriedBolt, boltFrames[0])) return;
  stepCounter = 59;
  carriedBolt->setPosition(at({688.338196, 625.200287}));
  carriedBolt->setVisible(false);
  markerDone(screwRing);
  for (engine::Sprite* s : screwdrivers) {
    run(s, {engine::JumpTo::create(0.5f, at({395.999176, 907.09845}), 50.0f, 1), moveBy(0.75f, {0, -76}),
            delay(0.25f), moveTo(1.0f, kScrewdriverHome), engine::Hide::create()});
  }
  using engine::Hide;
  using engine::Show;
  run(boltFrames[2], {Show::create(), delay(0.75f), Hide::create()});
  run(boltFrames[1], {delay(0.75f), Show::create(), delay(0.25f), Hide::create()});
  run(boltFrames[0], {delay(1.0f), Show::create()});
  scheduleOnce(&RepairScene::ScrewDriver_ShowHide, 0.5f);
  run(screwdriverIcon, {delay(2.5f), Show::create(), moveBy(1.0f, {500, 0})});
  run(bellCloseUp, {delay(3.5f), engine::ScaleTo::create(1.0f, 0.0f)});
  run(zoomBackground, {delay(4.5f), Hide::create()});
  scheduleOnce(&RepairScene::BoltRotate_Sound, 0.5f);
  scheduleOnce(&RepairScene::BoltPut_Sound, 2.5f);
  scheduleCoinAward(4.5f);
  scheduleOnce(GenVar_60, 4.6f);
  scheduleOnce(&RepairScene::Etc_Method, 1.0f);
  hintAfter(4.5f);
}

void Cycle_Repair::screwBackReturn() {
  if (stepCounter != 58) return;
  stepCounter = 57;
  playEffect("general_tools_back_to_place.mp3");
  runReturn(screwdrivers[0], {moveTo(0.5f, kScrewdriverHome), engine::Hide::create()});
  runReturn(carriedBolt, {moveTo(0.5f, kCarriedBoltHome), engine::Hide::create()});
  runReturn(screwdriverIcon, {delay(0.5f), engine::Show::create()});
}

// The repaired bell rings the level to its end.
void Cycle_Repair::bellFinishTap(Vec2 p) {
  if (stepCounter != 60 || !contains(bell, p)) return;
  playEffect("CycleBell.mp3");
  runFinish(kFinish);
  scheduleOnce(GenVar_62, 1.0f);
  stopHint();
}

// After the finish the bell rings again at most once a second.
void Cycle_Repair::bellRingTap(Vec2 p) {
  if (stepCounter != 62 || !contains(bell, p)) return;
  stepCounter = 63;
  playEffect("CycleBell.mp3");
  scheduleOnce(GenVar_62, 1.0f);
  stopHint();
}
