#include "repair/Camera_Repairing.h"

#include <utility>

#include "app/placement.h"
#include "engine/engine.h"

using engine::Hide;
using engine::JumpTo;
using engine::RotateBy;
using engine::RotateTo;
using engine::ScaleTo;
using engine::Show;
using engine::Spawn;
using engine::Vec2;
using repair::BurstCase;
using repair::HintCase;
using repair::HintShape;
using repair::Pt;
using repair::ZOrder;
using repair::blink;
using repair::blinkWhen;
using repair::drag;
using repair::dragWhen;
using repair::stepPraise;

namespace {

using C = Camera_Repairing;
using Setter = void (C::*)(float);

// Rows keyed on the camera's own counters rather than the step counter.
template <int N>
bool lensAt(const RepairScene& s) {
  return static_cast<const Camera_Repairing&>(s).lensStep == N;
}
bool bothWiresDone(const RepairScene& s) { return repair::allAre(static_cast<const Camera_Repairing&>(s).wireFlags, 2); }
bool allScrewsBack(const RepairScene& s) {
  return repair::allAre(static_cast<const Camera_Repairing&>(s).screwBackFlags, 2);
}

constexpr Pt kOverLens{406.799164, 245.183258};

// The hint hand, when `GenRightPointer_Method` runs. The order counts: a lens row that matches
// replaces the step-8 row of the same call.
constexpr HintCase kHints[] = {
    drag(0, {688.79895, 519.154968}, {401.999146, 329.915588}),
    drag(2, {401.999146, 505.690155}, {693.59906, 502.929626}),
    drag(5, {667.199036, 490.366241}, {398.39917, 506.591583}),
    blink(6, {375.599182, 552.563354}),
    blink(7, kOverLens),
    blink(8, {510.197174, 273.60025}),
    drag(38, {701.998962, 520.957825}, {193.199295, 417.352173}),
    drag(40, {705.598999, 515.549377}, {199.19928, 406.535278}),
    blink(42, {416.399139, 217.239609}),
    blink(46, {353.999176, 246.084671}),
    drag(51, {610.799011, 256.901581}, {689.999023, 616.50708}),
    drag(54, {688.79895, 646.25354}, {601.199036, 253.295929}),
    drag(56, {208.799255, 264.112793}, {689.999023, 602.084564}),
    drag(59, {689.999023, 599.380341}, {214.799255, 244.281815}),
    blinkWhen(lensAt<6>, kOverLens),
    blinkWhen(lensAt<8>, kOverLens),
    dragWhen(lensAt<10>, {677.998962, 539.88736}, {407.999146, 228.056488}),
    blinkWhen(lensAt<12>, kOverLens),
    blinkWhen(lensAt<14>, kOverLens),
    blinkWhen(lensAt<16>, kOverLens),
    blinkWhen(lensAt<18>, {208.799255, 393.915527}),
    drag(152, {741.598999, 595.830933}, {196.799271, 694.98584}),
    drag(155, {691.198975, 488.61969}, {184.799301, 346.140961}),
    drag(61, {685.199036, 374.985992}, {355.199188, 280.338135}),
    blinkWhen(bothWiresDone, {95.999344, 223.549469}),
    blink(71, {225.599274, 379.493073}),
    drag(66, {728.398926, 508.394379}, {189.599274, 344.338104}),
};

constexpr float kNo = repair::kNone;
constexpr ZOrder kBurstZ{0, 10.0f};
constexpr ZOrder kInsideBurstZ{0, 20.0f};  // over the battery and the roll, drawn at 11

constexpr BurstCase burst(int step, Pt at, double scale, float toolBack = kNo, float toolCome = kNo,
                          ZOrder z = kBurstZ) {
  return {.step = step, .burst = true, .at = at, .scale = scale, .z = z, .toolBack = toolBack, .toolCome = toolCome};
}
constexpr BurstCase burstWhen(bool (*when)(const RepairScene&), Pt at) {
  return {.burst = true, .at = at, .z = kBurstZ, .when = when};
}

// The step burst, when `Etc_Method` runs. Every row that matches fires: the lens bursts come
// with the step-8 row, two bursts and one praise voice.
constexpr BurstCase kBursts[] = {
    burst(2, {391.199188, 340.732513}, 1, 1.0f, 2.0f),
    stepPraise(5, 1.0f, 2.0f),
    burst(7, {379.199158, 583.211243}, 0.5),
    burst(8, {517.408447, 303.600281}, 1, kNo, 1.0f),
    stepPraise(38, kNo, 1.0f),
    burst(40, {181.19928, 468.732452}, 0.5, kNo, 1.0f),
    burst(42, {181.19928, 468.732452}, 0.5, 1.0f, kNo),
    burstWhen(lensAt<10>, {363.999176, 283.042358}),
    burstWhen(lensAt<12>, {376.799194, 303.77478}),
    burstWhen(lensAt<18>, {383.999176, 327.211334}),
    stepPraise(54, 1.0f, 2.0f),
    burst(56, {586.799011, 307.380432}, 0.5, 1.0f, 2.0f, kInsideBurstZ),
    stepPraise(59, 1.0f, 2.0f),
    burst(61, {179.999298, 288.450806}, 0.5, 1.0f, 2.0f, kInsideBurstZ),
    burstWhen(allScrewsBack, {388.799164, 323.605774}),
};

const repair::RepairSceneValues kCamera{
    .shelfLevel = 3,
    .repairState = 6,
    .openEvent = "Mendora_CameraRepair_Open",
    .finishEvent = "Mendora_CameraRepair_Finish",
    .background = "camera_repair_bg.png",
    .levelButton = {596.399048, 961.802673},
    .toolComeDelay = 0.1f,
    .firstHintDelay = 1.0f,
    .praiseSlot2 = "fantastic123.mp3",
    .coinZ = {0, 15.0f},
    .barCount = 1,
    .hintZ = {0, 50.0f},
    .levelEndAt = {384, 512},
    .levelEndZ = kBurstZ,
    .levelEndSound = "cheer.mp3",
    .hints = kHints,
    .bursts = kBursts,
};

constexpr Pt kParked{2000, 2000};
constexpr Pt kPanelIn{-500, 0};
constexpr Pt kPanelOut{500, 0};

// --- steps 0 to 7 -----------------------------------------------------------------------------
constexpr Pt kDustSpots[3] = {{365.999176, 488.563385}, {367.199188, 320.000122}, {369.599182, 179.380478}};
constexpr Pt kSpotBursts[3] = {{380.399139, 421.859192}, {389.999146, 281.239594}, {385.199188, 157.746643}};
constexpr Pt kSpotArrows[3] = {{145.199295, 420.957825}, {143.999313, 302.873352}, {142.799332, 171.267761}};
constexpr Pt kDustHome{632.399048, 598.478882};
constexpr repair::ToolSteps kDustSteps{.takeAt = 0, .loop = "towel_use.mp3", .loopPaused = true};
constexpr Pt kDustHitOffset{-60, -52};
constexpr Pt kDustDropOffset{-70, -140};
constexpr repair::RubValues kDustRub{.kind = repair::DirtKind::Fade, .step = -2.94, .increment = 0.408163265306122};
constexpr Pt kBrokenFlashHome{380.394379, 565.200378};
constexpr Pt kNewFlashOnPanel{651.380432, 655.600342};
constexpr Pt kNewFlashHome{651.38043, 655.600342};  // where a released new flash goes back to
constexpr Pt kNewFlashFitted{381.599182, 566.084473};

// --- lens ------------------------------------------------------------------------------------
constexpr Pt kLensSeat{384.901428, 283.200256};
constexpr Pt kNewLensOnPanel{646.873352, 690.40033};

// --- steps 37 to 46 ---------------------------------------------------------------------------
constexpr Pt kSpringOnPanel{675.718445, 581.200317};
constexpr Pt kSpringSeat{178.478821, 477.600372};
constexpr Pt kButtonOnPanel{677.521301, 577.600281};
constexpr Pt kButtonSeat{180.281586, 472.800354};

// --- steps 151 to 155 and 47 to 49 ------------------------------------------------------------
constexpr Pt kPieceRest[3] = {{717.598999, 639.999939}, {722.398987, 521.014099}, {711.598999, 394.816986}};
constexpr Pt kPieceTargets[3] = {{175.19928, 751.774536}, {494.399109, 300.169128}, {434.39917, 503.88739}};
constexpr Pt kScrewdriverHome{688.338196, 598.000305};
constexpr Pt kTipOffset{60, 52};

struct ScrewRow {
  Pt at;      // the screw and its ring
  Pt outJump;  // where the screwdriver hops to take it out
  Pt turn;    // frame 2's turning move while it comes out
  Pt backJump;  // and to drive it back in
  Pt burstAt;
};
constexpr ScrewRow kScrews[4] = {
    {{143.323853, 421.200317}, {88.337906, 369.600281}, {0, 20}, {68.337906, 379.600281}, {144.22525, 417.600342}},
    {{621.971863, 418.800354}, {566.986023, 363.600281}, {0, 20}, {546.986023, 373.600281}, {623.774719, 416.40033}},
    {{153.239349, 141.600204}, {96.450577, 86.400169}, {0, 20}, {76.450577, 96.400169}, {154.140747, 141.600204}},
    {{612.957886, 142.800186}, {557.971863, 88.800163}, {-20, 0}, {537.971863, 98.800163}, {614.760681, 140.400177}},
};
constexpr Pt kScrewdriverOutFlight{665.802979, 708.40033};
constexpr Pt kScrewdriverBackFlight{665.802979, 608.40033};

// The bursts of the glass pieces and of the screws, each its own callback.
constexpr repair::ItemBurst kPieceBursts[3] = {{.at = kPieceTargets[0]}, {.at = kPieceTargets[1]}, {.at = kPieceTargets[2]}};
constexpr repair::ItemBurst kGlassBurst{.at = {333.599213, 512}, .scale = 1.0, .praiseDelay = repair::kNone};
constexpr repair::ItemBurst kBackGlassBurst{.at = {323.999207, 301.070557}, .z = {0, 10.0f}};
constexpr repair::ItemBurst kScrewBursts[4] = {{.at = kScrews[0].burstAt, .z = {0, 50.0f}},
                                               {.at = kScrews[1].burstAt, .z = {0, 50.0f}},
                                               {.at = kScrews[2].burstAt, .z = {0, 50.0f}},
                                               {.at = kScrews[3].burstAt, .z = {0, 50.0f}}};

// --- steps 50 to 61 ---------------------------------------------------------------------------
constexpr Pt kOldBatteryHome{585.01416, 302.400299};
constexpr Pt kOldRollHome{176.675995, 291.600281};
constexpr Pt kNewBatteryOnPanel{653.183289, 605.200287};
constexpr Pt kNewRollOnPanel{666.704346, 611.200287};
constexpr Pt kOldPartOnPanel{653.183289, 605.200287};  // the old battery and the old roll alike

// --- steps 62 to 64 ---------------------------------------------------------------------------
constexpr Pt kIronHome{676.799011, 509.295807};
constexpr Pt kIronOut{1176.799011, 509.295807};
constexpr Pt kIronHitOffset{-210, -190};
struct WireRow {
  Pt point;  // the wire point, its smoke and its sparkle
  Pt ironAt;
};
constexpr WireRow kWires[2] = {{{274.799255, 303.77478}, {479.999115, 485.859161}},
                               {{328.799225, 332.619812}, {537.599121, 509.295807}}};
// The sparkle keeps the window's stretch: its two scales follow the two placement factors.
constexpr repair::ItemBurst kWireBursts[2] = {{.at = kWires[0].point, .scaleXY = Pt{0.25, 0.25}},
                                              {.at = kWires[1].point, .scaleXY = Pt{0.25, 0.25}}};

// --- steps 65 to 73 ---------------------------------------------------------------------------
constexpr Pt kHeldScrewDriven{920.338196, 325.200287};
constexpr Pt kHeldScrewHome{746.92981, 637.600342};

void hide(engine::Node* node) {
  if (node) node->setVisible(false);
}
void show(engine::Node* node) {
  if (node) node->setVisible(true);
}
void turnForever(engine::Node* node) {
  if (!node) return;
  if (auto* turn = engine::RepeatForever::create(RotateBy::create(5.0f, 360.0f))) node->runAction(turn);
}

}  // namespace

const Camera_Repairing::CarryRow Camera_Repairing::kCarried[9] = {
    {3, false, &C::brokenFlash, &C::flashHitBox, &C::handPanel, kBrokenFlashHome, 10.0f, {}, false, 0, &C::flashOff},
    {5, false, &C::newFlash, nullptr, &C::flashTarget, kNewFlashHome, 0.0f, {}, false, 0, &C::flashFitted},
    {10, true, &C::newLens, nullptr, &C::lensTarget, kNewLensOnPanel, 0.0f, {}, false, 0, &C::lensFitted},
    {38, false, &C::spring, nullptr, &C::buttonTarget, kSpringOnPanel, 0.0f, {}, false, 0, &C::springFitted},
    {40, false, &C::newButton, nullptr, &C::buttonTarget, kButtonOnPanel, 0.0f, {}, false, 0, &C::buttonFitted},
    {52, false, &C::oldBattery, &C::batteryHitBox, &C::handPanel, kOldBatteryHome, 11.0f, {}, false, 0,
     &C::oldBatteryOut},
    {54, false, &C::newBattery, &C::batteryHitBox, &C::batterySlot, kNewBatteryOnPanel, 11.0f, {0.0f, 1.0}, true, 0.9,
     &C::newBatteryIn},
    {57, false, &C::oldRoll, &C::rollHitBox, &C::handPanel, kOldRollHome, 11.0f, {}, false, 0, &C::oldRollOut},
    {59, false, &C::newRoll, &C::rollHitBox, &C::rollSlot, kNewRollOnPanel, 11.0f, {0.0f, {}}, true, 0, &C::newRollIn},
};

const Camera_Repairing::LensTurnRow Camera_Repairing::kLensTurns[5] = {
    {5, true, -160.0f, 1.0f, PatchVar_7},
    {7, true, -220.0f, 1.0f, PatchVar_9},
    {13, false, 160.0f, 0.5f, PatchVar_15},
    {15, false, 220.0f, 0.5f, PatchVar_17},
    {17, false, 120.0f, kNo, &C::GenVar_37},
};

engine::Scene* Camera_Repairing::createScene() { return makeScene<Camera_Repairing>(); }

bool Camera_Repairing::init() {
  if (!beginScene(kCamera)) return false;
  buildFront();
  buildBack();
  buildToolsAndParts();
  buildCloseUp();
  buildBoxes();
  buildProgressBars();
  buildHintHand();
  buildCoinBox();
  // The opening: the hand panel and the dust tool in from the right, the bar from the left.
  run(handPanel, {moveBy(1.0f, kPanelIn)});
  run(dustPanel, {moveBy(1.0f, kPanelIn)});
  slideBarsIn(0.0f);
  finishSceneStart();
  return true;
}

// --- layout -----------------------------------------------------------------------------------

void Camera_Repairing::buildFront() {
  frontLayer = addChildLayer(repair::LayerStart::Shown);
  newFlash = addSprite("flash_light_.png", {1151.380432, 655.600342});
  if (frontLayer) {
    brokenFlash = addSpriteTo(frontLayer, "flash_light_crack.png", kBrokenFlashHome);
    frontBody = addSpriteTo(frontLayer, "camera_front_body.png", {384, 358.800293});
    crackedLens = addSpriteTo(frontLayer, "lens_crack.png", kLensSeat);
    oldButton = addSpriteTo(frontLayer, "button.png", {179.380219, 471.600372});
  }
  addGroup(dustSpots, "camera_dust_0%d.png", kDustSpots);
  for (int k = 0; k < 3; ++k) {
    spotArrows[k] = addSprite("Hand_Indicator.png", {1200, 2000}, 0.5, {11});
    if (!spotArrows[k]) continue;
    spotArrows[k]->setRotation(90.0f);
    if (auto* bob = engine::Sequence::create({moveBy(0.5f, {20, 0}), moveBy(0.5f, {-20, 0})})) {
      if (auto* forever = engine::RepeatForever::create(bob)) spotArrows[k]->runAction(forever);
    }
    spotArrows[k]->setPosition(at(kSpotArrows[k]));
  }
}

void Camera_Repairing::buildBack() {
  backLayer = addChildLayer(repair::LayerStart::Hidden);
  insideBody = addSprite("inside_body.png", {384, 358.800293});
  oldRoll = addSprite("roll_011.png", kOldRollHome);
  oldBattery = addSprite("battery_011.png", kOldBatteryHome);
  for (engine::Sprite* s : {insideBody, oldRoll, oldBattery}) hide(s);
  if (backLayer) {
    backCover = addSpriteTo(backLayer, "camera_back_body.png", {384, 358.800293});
    crack = addSpriteTo(backLayer, "crack0.png", {316.799225, 305.577545});
  }
}

void Camera_Repairing::buildToolsAndParts() {
  handPanel = addSprite("panel_hand.png", {1162.028381, 538.000305});
  newBattery = addSprite("battery_012.png", {1153.183289, 605.200287}, 0.9, {20, 11.0f});
  newRoll = addSprite("roll_012.png", {1166.704346, 611.200287}, 1.0, {20, 11.0f});
  for (engine::Sprite* s : {newBattery, newRoll}) {
    if (s) s->setRotation(-90.0f);
  }
  dustDrop = addParticles("Dust_Drop.plist", {554.399109, 520.112671});
  dustPanel = addSprite("dust_remove_tool_panel.png", {1132.399048, 598.478882});
  dustTool = addSprite("dust_remove_tool.png", kDustHome);
  hide(dustTool);
  for (int n = 0; n < 4 && backLayer; ++n) {
    for (int f = 0; f < 3; ++f) {
      screws[n][f] = addSpriteTo(backLayer, numbered("screw_09%d.png", f + 1).c_str(), kScrews[n].at);
      if (f > 0) hide(screws[n][f]);
    }
  }
  for (int n = 0; n < 4; ++n) {
    screwRings[n] = addSprite("Round.png", kScrews[n].at);
    hide(screwRings[n]);
    turnForever(screwRings[n]);
  }
  screwdriverPanel = addSprite("screw_driver_panel.png", {1195.5495, 560.800262});
  heldScrew = addSprite("screw_093.png", {978.92981, 417.600342});
  hide(heldScrew);
  const Pt driver[2] = {kScrewdriverHome, kScrewdriverHome};
  addGroup(screwdrivers, "screw_driver_09%d.png", driver);
  for (int k = 0; k < 2; ++k) {
    hide(screwdrivers[k]);
    screwDriverFrames[k] = screwdrivers[k];  // the frame's turn alternates them
  }
  spring = addSprite("spring.png", {1175.718445, 581.200317}, 1.0, {11});
  const Pt seat[5] = {kSpringSeat, kSpringSeat, kSpringSeat, kSpringSeat, kSpringSeat};
  addGroup(springFrames, "spring_0%d.png", seat, 1.0, {0, 7.0f});
  for (engine::Sprite* s : springFrames) hide(s);
  engine::Sprite* buttons[2] = {};
  const Pt buttonAt[2] = {{1177.521301, 577.600281}, {178.478821, 474.000366}};
  addGroup(buttons, "click_button_press_0%d.png", buttonAt, 1.0, {0, 7.0f});
  newButton = buttons[0];
  pressedButton = buttons[1];
  hide(pressedButton);
  flashLight = addSprite("flash_light2.png", {382.799194, 472.169037}, 1.0, {0, 10.0f});
  hide(flashLight);
  newLens = addSprite("lens.png", {1146.873352, 690.40033});
  const Pt blobs[2] = {{274.799255, 298.366333}, {346.799225, 301.971893}};
  addGroup(solderBlobs, "black00%d.png", blobs, 1.0, {10});
  for (engine::Sprite* s : solderBlobs) hide(s);
  const Pt rings[2] = {{274.799255, 303.77478}, {327.599213, 332.619812}};
  for (int k = 0; k < 2; ++k) {
    wireRings[k] = addSprite("IndicatorRound.png", {1200, 2000}, 0.75, {20});
    if (!wireRings[k]) continue;
    wireRings[k]->setPosition(at(rings[k]));
    hide(wireRings[k]);
    turnForever(wireRings[k]);
  }
  iron = addSprite("shoudering.png", {1176.799011, 509.295807}, 1.0, {0, 50.0f});
  if (iron) iron->setAnchorPoint({0.5f, 0.2f});
}

void Camera_Repairing::buildCloseUp() {
  zoomBackdrop = addSprite("zoom_black_bg.png", {384, 512}, 1.0, {9});
  hide(zoomBackdrop);
  glassBoard = addSprite("shadow_match_popup.png", {324, 512}, 0.0, {9});
  blackShape = addSprite("black_shape.png", {324, 512}, 0.0, {9});
  glassPanel = addSprite("POPUP_PANEL.png", {1193.59906, 512}, 1.0, {9});
  constexpr Pt pieceAt[6] = {{1217.598999, 639.999939}, {1222.398987, 521.014099}, {1211.598999, 394.816986},
                             {253.199249, 291.15506},   {213.599274, 475.042267},  {383.999176, 689.577393}};
  constexpr double pieceScale[6] = {0.4, 0.4, 0.3, 1, 1, 1};
  for (int k = 0; k < 6; ++k) {
    glassPieces[k] = addSprite(numbered("use_glass_0%d.png", k + 1).c_str(), pieceAt[k], pieceScale[k], {11});
    if (k >= 3) hide(glassPieces[k]);
  }
  wholeGlass = addSprite("full-glass.png", {324, 512}, 1.0, {11});
  hide(wholeGlass);
}

void Camera_Repairing::buildBoxes() {
  constexpr ZOrder over{20};
  ironHitBox = addBox({2227.1548, 319.200287}, 0.5, 0.5, over);
  for (int k = 0; k < 2; ++k) {
    wirePoints[k] = addBox({1200, 2000}, 0.5, 0.5, over);
    if (wirePoints[k]) wirePoints[k]->setPosition(at(kWires[k].point));
  }
  for (int k = 0; k < 3; ++k) pieceTargets[k] = addBox(kPieceTargets[k], 1, 1, over);
  constexpr Pt pieceHit[3] = {{2339.830963, 452.40036}, {2481.352081, 379.200287}, {2696.788879, 453.600372}};
  for (int k = 0; k < 3; ++k) pieceHitBoxes[k] = addBox(pieceHit[k], 0.5, 0.5, over);
  dustHitBox = addBox({510.197174, 273.60025}, 0.5, 0.5, over);
  lensTarget = addBox({510.197174, 273.60025}, 0.5, 0.5, over);
  buttonTarget = addBox({307.380219, 464.40033}, 0.5, 0.5);
  flashHitBox = addBox({6304.675995, 291.600281}, 0.5, 0.5);
  flashTarget = addBox({375.599182, 552.563354}, 0.5, 0.5);
  batterySlot = addBox(kOldBatteryHome, 0.5, 0.5);
  batteryHitBox = addBox({2713.01416, 302.400299}, 0.5, 0.5);
  rollSlot = addBox(kOldRollHome, 0.5, 0.5);
  rollHitBox = addBox({2713.01416, 302.400299}, 0.5, 0.5);
  tipBox = addBox({2339.830963, 452.40036}, 0.5, 0.5, over);
  dust = Tool{.icon = dustPanel, .held = dustTool, .hitBox = dustHitBox, .hitOffset = kDustHitOffset, .home = kDustHome};
  screwdriver = Tool{.icon = screwdriverPanel, .held = screwdrivers[0], .hitBox = tipBox, .hitOffset = kTipOffset,
                     .home = kScrewdriverHome, .frame2 = screwdrivers[1]};
  screwdriverAgain = screwdriver;
  screwdriverAgain.hitBox = heldScrew;
  ironTool = Tool{.icon = iron, .held = iron, .hitBox = ironHitBox, .hitOffset = kIronHitOffset, .home = kIronHome};
}

// --- timed callbacks --------------------------------------------------------------------------

void Camera_Repairing::PatchVar_5(float) {
  lensStep = 5;
  stepCounter = 8;
}
void Camera_Repairing::GenVar_37(float) {
  stepCounter = 37;
  lensStep = 19;
}
// The closing setters put away a tool picked up again after the stage's last item.
void Camera_Repairing::GenVar_50(float) {
  putAwayIfHeld(screwdriver, 48);
  stepCounter = 50;
  repair::setAll(screwFlags, 3);
}
void Camera_Repairing::GenVar_65(float) {
  putAwayIfHeld(ironTool, 63, {.outPlace = kIronOut});
  stepCounter = 65;
  repair::setAll(wireFlags, 5);
}
void Camera_Repairing::GenVar_70(float) {
  engine::Node* const carried[] = {heldScrew};
  putAwayIfHeld(screwdriverAgain, 67, {.alsoHide = carried});
  stepCounter = 70;
  repair::setAll(screwBackFlags, 5);
}

void Camera_Repairing::BrokenFlash_Zorder(float) {
  const std::pair<engine::Node*, int> orders[] = {{brokenFlash, 0}, {frontBody, 1}, {oldButton, 2}, {crackedLens, 2}};
  for (auto [node, z] : orders) {
    if (node) node->setLocalZOrder(z);
  }
}

void Camera_Repairing::NewFlash_Zorder(float) {
  const std::pair<engine::Node*, float> orders[] = {
      {newFlash, 4.0f},  {frontBody, 5.0f},         {oldButton, 5.0f},        {crackedLens, 5.0f},
      {handPanel, 6.0f}, {screwdriverPanel, 11.0f}, {screwdrivers[0], 11.0f}, {screwdrivers[1], 11.0f}};
  for (auto [node, z] : orders) {
    if (node) node->setGlobalZOrder(z);
  }
}

void Camera_Repairing::Drop_Sound(float) { playEffect("drop_general_item.mp3"); }
void Camera_Repairing::Spring_Sound(float) { playEffect("pick_up_spring.mp3"); }
void Camera_Repairing::Toothering_Sound(float) { playEffect("put_on_tray_metal.mp3"); }

void Camera_Repairing::GlassDirtParticle_Method(float) { itemBurst(kGlassBurst); }

void Camera_Repairing::Screen_Particle(float) {
  itemBurst(kBackGlassBurst);
  scheduleOnce(&RepairScene::ToolCome_Sound, 0.01f);
}

void Camera_Repairing::Jigsaw1_Particle(float) { itemBurst(kPieceBursts[0]); }
void Camera_Repairing::Jigsaw2_Particle(float) { itemBurst(kPieceBursts[1]); }
void Camera_Repairing::Jigsaw3_Particle(float) { itemBurst(kPieceBursts[2]); }
void Camera_Repairing::Bolt1_ETC(float) { itemBurst(kScrewBursts[0]); }
void Camera_Repairing::Bolt2_ETC(float) { itemBurst(kScrewBursts[1]); }
void Camera_Repairing::Bolt3_ETC(float) { itemBurst(kScrewBursts[2]); }
void Camera_Repairing::Bolt4_ETC(float) { itemBurst(kScrewBursts[3]); }
void Camera_Repairing::Wire1_ETC(float) { itemBurst(kWireBursts[0]); }
void Camera_Repairing::Wire2_ETC(float) { itemBurst(kWireBursts[1]); }

namespace {
constexpr Setter kPieceBurstCalls[3] = {&C::Jigsaw1_Particle, &C::Jigsaw2_Particle, &C::Jigsaw3_Particle};
constexpr Setter kScrewBurstCalls[4] = {&C::Bolt1_ETC, &C::Bolt2_ETC, &C::Bolt3_ETC, &C::Bolt4_ETC};
constexpr Setter kWireBurstCalls[2] = {&C::Wire1_ETC, &C::Wire2_ETC};
// The one-shot aimers' rows, kept for as long as the hand shows them.
constexpr HintCase kBackOpenAim = repair::blink(0, {412.799164, 264.112793});
constexpr HintCase kFrontFlipAim = repair::blink(0, {431.999146, 265.014252});
}  // namespace

void Camera_Repairing::BackOpen_Indicate(float) { showHint(kBackOpenAim); }
void Camera_Repairing::FrontFlip_Indicate(float) { showHint(kFrontFlipAim); }

void Camera_Repairing::hintAfter(float seconds) {
  stopHint();
  scheduleOnce(&RepairScene::GenRightPointer_Method, seconds);
}

void Camera_Repairing::handPanelOutAndBack(float wait) {
  run(handPanel, {delay(wait), moveBy(1.0f, kPanelOut), moveBy(1.0f, kPanelIn)});
}

// --- touch handlers ---------------------------------------------------------------------------

void Camera_Repairing::stepsBegan(Vec2 p) {
  dustPickUp(p);
  carryPickUps(p);  // every row answers a counter value of its own, so one pass keeps the order
  lensTaps(p);
  oldButtonTap(p);
  turnToTheBack(p);
  crackTap(p);
  piecePickUps(p);
  screwdriverPickUp(p);
  backCoverOff(p);
  ironPickUp(p);
  backCoverOn(p);
  screwdriverAgainPickUp(p);
  turnToTheFront(p);
  shutterTap(p);
}

void Camera_Repairing::stepsMoved(Vec2 p) {
  dustRub(p);
  dustSpotsDone();
  dustCompletion();
  carryDrags(p);
  pieceDrags(p);
  jigsawCompletion();
  if (unscrewDrag(p)) return;  // a screw taken ends the move: the all-out test waits for the next
  screwsOutCompletion();
  if (!solderDrag(p)) wiresCompletion();
  if (!screwBackDrag(p)) screwsBackCompletion();
}

void Camera_Repairing::stepsEnded(Vec2) {
  dustReturn();
  carryReturns();
  pieceReturns();
  screwdriverReturn();
  ironReturn();
  screwdriverAgainReturn();
}

// --- steps 0 to 7: dust and flash -------------------------------------------------------------

void Camera_Repairing::dustPickUp(Vec2 p) {
  takeTool(dust, kDustSteps, p);
}

void Camera_Repairing::dustRub(Vec2 p) {
  if (stepCounter != 1) return;
  dragTool(dust, p);
  if (dustDrop) dustDrop->setPosition(p + by(kDustDropOffset));
  // The last spot decides: one the hit box misses hides the drop again.
  for (engine::Sprite* spot : dustSpots) {
    if (!meets(dustHitBox, spot)) {
      hide(dustDrop);
    } else if (rubDirt(dust, spot, progressBars[0], kDustRub)) {
      show(dustDrop);
    }
  }
}

void Camera_Repairing::dustSpotsDone() {
  for (int k = 0; k < 3; ++k) spotDone(dustSpots[k], kSpotBursts[k], 0.5, spotArrows[k]);
}

void Camera_Repairing::dustCompletion() {
  if (!barCompleted(progressBars[0])) return;
  stepCounter = 2;
  clearSpots(dustSpots, /*onlyNotDone=*/false);
  hide(dustDrop);
  if (dustHitBox) dustHitBox->setPosition(at(kParked));
  run(dustTool, {moveTo(1.0f, kDustHome), Hide::create(), moveBy(1.0f, kPanelOut)});
  run(dustPanel, {delay(1.0f), Show::create(), moveBy(1.0f, kPanelOut)});
  engine::audio().stopEffect(dust.loopId);
  stageCompleted(progressBars[0]);
  handPanelOutAndBack(1.0f);
  scheduleCoinAward(1.0f);
  scheduleOnce(GenVar_3, 2.1f);
  scheduleOnce(&RepairScene::Etc_Method, 1.0f);
  hintAfter(2.0f);
}

void Camera_Repairing::dustReturn() {
  if (returnTakenTool(dust, kDustSteps)) hide(dustDrop);
}

// The broken flash on the hand panel: the tray carries it out and comes back with the new one.
void Camera_Repairing::flashOff() {
  const std::pair<engine::Node*, float> orders[] = {{newFlash, 7.0f}, {spring, 8.0f}, {newButton, 8.0f}, {newLens, 7.0f}};
  for (auto [node, z] : orders) {
    if (node) node->setGlobalZOrder(z);
  }
  run(brokenFlash, {JumpTo::create(1.0f, at(kNewFlashOnPanel), 70.0f, 1), moveBy(1.0f, kPanelOut), Hide::create()});
  handPanelOutAndBack(1.0f);
  run(newFlash, {delay(2.0f), moveBy(1.0f, kPanelIn)});
  playEffect("open_the_popup.mp3");
  scheduleOnce(&RepairScene::Etc_Method, 1.0f);
  hintAfter(3.0f);
}

void Camera_Repairing::flashFitted() {
  if (flashTarget) flashTarget->setPosition(at(kParked));
  if (newFlash) newFlash->stopAllActions();
  run(newFlash, {JumpTo::create(1.0f, at(kNewFlashFitted), 70.0f, 1)});
  scheduleOnce(&Camera_Repairing::NewFlash_Zorder, 1.0f);
  run(handPanel, {delay(1.0f), moveBy(1.0f, kPanelOut)});
  playEffect("open_the_popup.mp3");
  scheduleOnce(&RepairScene::BoltRotate_Sound, 1.0f);
  scheduleCoinAward(1.0f);
  scheduleOnce(&RepairScene::Etc_Method, 1.0f);
  hintAfter(2.0f);
  scheduleOnce(&Camera_Repairing::PatchVar_5, 2.2f);
}

// --- carried parts ----------------------------------------------------------------------------

int& Camera_Repairing::counterOf(const CarryRow& row) { return row.lens ? lensStep : stepCounter; }

void Camera_Repairing::carryPickUps(Vec2 p) {
  for (const CarryRow& row : kCarried) {
    engine::Sprite* item = this->*row.item;
    int& counter = counterOf(row);
    if (counter != row.wait || !contains(item, p)) continue;
    counter = row.wait + 1;
    if (item && row.carriedZ != 0.0f) item->setGlobalZOrder(row.carriedZ);
    Tool tool{.icon = item, .held = item, .takenLook = row.taken};
    pickUp(tool);  // a slide still running on the part goes on
  }
}

void Camera_Repairing::carryDrags(Vec2 p) {
  for (const CarryRow& row : kCarried) {
    int& counter = counterOf(row);
    if (counter != row.wait + 1) continue;
    Tool tool{.icon = this->*row.item, .held = this->*row.item, .hitBox = row.hitBox ? this->*row.hitBox : nullptr};
    dragTool(tool, p);
    if (!meets(hitBoxOf(tool), this->*row.target)) continue;
    counter = row.wait + 2;
    (this->*row.fitted)();
  }
}

void Camera_Repairing::carryReturns() {
  for (const CarryRow& row : kCarried) {
    int& counter = counterOf(row);
    if (counter != row.wait + 1) continue;
    counter = row.wait;
    engine::Sprite* item = this->*row.item;
    Tool tool{.icon = item, .held = item, .home = row.home};
    returnTool(tool);
    if (row.turnsBack) runReturn(item, {RotateTo::create(0.5f, -90.0f)});
    if (row.homeScale != 0.0) runReturn(item, {ScaleTo::create(0.5f, static_cast<float>(row.homeScale))});
    if (row.item == &C::brokenFlash) scheduleOnce(&Camera_Repairing::BrokenFlash_Zorder, 0.5f);
  }
}

// --- lens: sub-steps 5 to 19 while the step counter holds 8 -----------------------------------

void Camera_Repairing::lensTaps(Vec2 p) {
  for (const LensTurnRow& row : kLensTurns) {
    engine::Sprite* lens = row.cracked ? crackedLens : newLens;
    if (lensStep != row.at || !contains(lens, p)) continue;
    lensStep = row.at + 1;
    run(lens, {RotateBy::create(1.0f, row.degrees)});
    playEffect("flying_presentOpen.mp3");
    if (row.praiseDelay >= 0.0f) {
      scheduleOnce(&RepairScene::rendomsound, row.praiseDelay);
    } else {
      scheduleCoinAward(1.0f);
      scheduleOnce(&RepairScene::Etc_Method, 1.0f);
    }
    hintAfter(1.0f);
    scheduleOnce(row.setter, 1.1f);
  }
  // The third turn drops the cracked lens out; the new one rides in on the hand panel.
  if (lensStep == 9 && contains(crackedLens, p)) {
    lensStep = 10;
    run(crackedLens, {RotateBy::create(1.0f, -120.0f), moveBy(1.0f, {0, -1500})});
    scheduleOnce(&Camera_Repairing::Drop_Sound, 1.0f);
    run(handPanel, {delay(2.0f), moveBy(1.0f, kPanelIn)});
    run(newLens, {delay(2.0f), moveBy(1.0f, kPanelIn)});
    playEffect("flying_presentOpen.mp3");
    scheduleOnce(&RepairScene::Etc_Method, 1.0f);
    hintAfter(3.0f);
  }
}

void Camera_Repairing::lensFitted() {
  run(newLens, {JumpTo::create(1.0f, at(kLensSeat), 70.0f, 1)});
  run(handPanel, {delay(1.0f), moveBy(1.0f, kPanelOut)});
  playEffect("open_the_popup.mp3");
  scheduleOnce(&RepairScene::Etc_Method, 1.0f);
  hintAfter(2.0f);
  scheduleOnce(PatchVar_13, 2.1f);
}

// --- steps 37 to 46: button, spring, cap, the turn --------------------------------------------

void Camera_Repairing::oldButtonTap(Vec2 p) {
  if (stepCounter != 37 || !contains(oldButton, p)) return;
  stepCounter = 38;
  playEffect("general_tools_back_to_place.mp3");
  run(oldButton, {JumpTo::create(1.0f, at({109.97168, -500}), 450.0f, 1)});
  run(handPanel, {delay(1.0f), moveBy(1.0f, kPanelIn)});
  run(spring, {delay(1.0f), moveBy(1.0f, kPanelIn)});
  playEffect("button_touch.mp3");
  scheduleOnce(&RepairScene::Etc_Method, 1.0f);
  hintAfter(2.0f);
}

// The spring jumps into the seat and is seen pressed in over its five frames.
void Camera_Repairing::springFitted() {
  run(spring, {JumpTo::create(1.0f, at(kSpringSeat), 70.0f, 1), Hide::create()});
  for (int n = 0; n < 5; ++n) {
    run(springFrames[n], {delay(1.0f + 0.2f * static_cast<float>(n)), Show::create(), delay(0.2f), Hide::create()});
  }
  scheduleOnce(&Camera_Repairing::Spring_Sound, 1.0f);
  run(handPanel, {delay(2.0f), moveBy(1.0f, kPanelOut), moveBy(1.0f, kPanelIn)});
  run(newButton, {delay(3.0f), moveBy(1.0f, kPanelIn)});
  playEffect("open_the_popup.mp3");
  scheduleOnce(&RepairScene::Etc_Method, 2.0f);
  hintAfter(4.0f);
}

void Camera_Repairing::buttonFitted() {
  run(newButton, {JumpTo::create(1.0f, at(kButtonSeat), 70.0f, 1)});
  run(handPanel, {delay(1.0f), moveBy(1.0f, kPanelOut)});
  playEffect("open_the_popup.mp3");
  scheduleOnce(&RepairScene::BoltRotate_Sound, 1.0f);
  scheduleCoinAward(1.0f);
  scheduleOnce(&RepairScene::Etc_Method, 1.0f);
  hintAfter(2.0f);
  scheduleOnce(GenVar_45, 2.1f);
}

// The front spins away in depth and the back comes round; the fitted parts on the scene layer
// go at once.
void Camera_Repairing::turnToTheBack(Vec2 p) {
  if (stepCounter != 45 || !contains(frontBody, p)) return;
  stepCounter = 46;
  for (engine::Sprite* s : {newLens, newFlash, newButton}) hide(s);
  run(frontLayer, {delay(0.2f), repair::layerTurn(1.0f), Hide::create()});
  run(backLayer, {delay(0.2f), repair::layerTurn(1.0f), Show::create()});
  scheduleOnce(&RepairScene::ToolCome_Sound, 1.0f);
  scheduleOnce(GenVar_151, 2.1f);
  playEffect("button_touch.mp3");
  hintAfter(2.0f);
  scheduleOnce(&RepairScene::Etc_Method, 2.0f);  // finds no row: nothing to burst at the turn
}

// --- steps 151 to 155: the cracked back ---------------------------------------------------------

void Camera_Repairing::crackTap(Vec2 p) {
  if (stepCounter != 151 || !contains(crack, p)) return;
  stepCounter = 152;
  show(zoomBackdrop);
  playEffect("open_the_popup.mp3");
  run(glassBoard, {ScaleTo::create(1.0f, 1.0f)});
  run(blackShape, {ScaleTo::create(1.0f, 1.0f)});
  for (engine::Sprite* s : {glassPanel, glassPieces[0], glassPieces[1], glassPieces[2]}) {
    run(s, {moveBy(1.0f, kPanelIn)});
  }
  for (int k = 3; k < 6; ++k) run(glassPieces[k], {delay(1.0f), Show::create()});
  scheduleOnce(&RepairScene::Etc_Method, 2.0f);  // finds no row
  playEffect("button_touch.mp3");
  hintAfter(1.0f);
}

// Overlapping pieces are picked up together; each is placed by its own hit box.
void Camera_Repairing::piecePickUps(Vec2 p) {
  if (stepCounter != 152) return;
  for (int n = 0; n < 3; ++n) {
    if (pieceFlags[n] != 0 || !contains(glassPieces[n], p)) continue;
    pieceFlags[n] = 1;
    glassPieces[n]->stopAllActions();
    for (int k = 0; k < 3; ++k) {
      if (glassPieces[k]) glassPieces[k]->setLocalZOrder(k == n ? 12 : 11);
    }
    playEffect("button_touch123.mp3");
    stopHint();
  }
}

void Camera_Repairing::pieceDrags(Vec2 p) {
  for (int n = 0; n < 3; ++n) {
    if (pieceFlags[n] != 1) continue;
    if (glassPieces[n]) glassPieces[n]->setPosition(p);
    if (pieceHitBoxes[n]) pieceHitBoxes[n]->setPosition(p);
    if (!meets(pieceHitBoxes[n], pieceTargets[n])) continue;
    pieceFlags[n] = 2;
    if (auto* land = Spawn::create({JumpTo::create(1.0f, at(kPieceTargets[n]), 50.0f, 1), ScaleTo::create(1.0f, 1.0f)})) {
      run(glassPieces[n], {land});
    }
    scheduleOnce(&RepairScene::Touchwood_Sound, 1.0f);
    playEffect("open_the_popup.mp3");
    scheduleOnce(kPieceBurstCalls[n], 1.0f);
    scheduleOnce(&RepairScene::Etc_Method, 1.0f);  // finds no row
  }
}

// Runs in the move that places the third piece.
void Camera_Repairing::jigsawCompletion() {
  if (!repair::allDone(pieceFlags, 2, 3)) return;
  stepCounter = 155;
  run(wholeGlass, {delay(1.0f), Show::create(), delay(1.0f), ScaleTo::create(1.0f, 0.0f)});
  for (engine::Sprite* piece : glassPieces) run(piece, {delay(1.0f), Hide::create()});
  hide(blackShape);
  hide(crack);
  scheduleOnce(&Camera_Repairing::GlassDirtParticle_Method, 1.0f);
  run(glassBoard, {delay(2.0f), ScaleTo::create(1.0f, 0.0f)});
  run(glassPanel, {delay(2.0f), moveBy(1.0f, kPanelOut)});
  run(zoomBackdrop, {delay(3.0f), Hide::create()});
  run(screwdriverPanel, {delay(3.0f), moveBy(1.0f, kPanelIn)});
  run(handPanel, {delay(3.0f), moveBy(1.0f, kPanelIn)});
  showMarkersAfter(screwRings, 4.0f);
  scheduleCoinAward(3.0f);
  scheduleOnce(&Camera_Repairing::Screen_Particle, 3.0f);
  scheduleOnce(&RepairScene::Etc_Method, 4.0f);  // finds no row
  scheduleOnce(GenVar_47, 4.1f);
  hintAfter(4.0f);
}

void Camera_Repairing::pieceReturns() {
  for (int n = 0; n < 3; ++n) {
    if (pieceFlags[n] != 1) continue;
    pieceFlags[n] = 0;
    playEffect("general_tools_back_to_place.mp3");
    run(glassPieces[n], {moveTo(0.5f, kPieceRest[n])});
  }
}

// --- steps 47 to 49: the back screws out ------------------------------------------------------

void Camera_Repairing::screwdriverPickUp(Vec2 p) {
  takeTool(screwdriver, {.takeAt = 47}, p);
}

// The tip box, not the screwdriver, must reach a screw still in; one screw a drag at most.
bool Camera_Repairing::unscrewDrag(Vec2 p) {
  if (stepCounter != 48) return false;
  dragTool(screwdriver, p);
  for (int n = 0; n < 4; ++n) {
    if (screwFlags[n] != 0 || !meets(screws[n][0], tipBox)) continue;
    const ScrewRow& row = kScrews[n];
    screwFlags[n] = 1;
    stepCounter = 49;
    tipBox->setPosition(at(kParked));
    markerDone(screwRings[n]);
    for (int f = 0; f < 2; ++f) {
      run(screwdrivers[f], {JumpTo::create(0.5f, at(row.outJump), 50.0f, 1), moveBy(0.75f, f == 0 ? Pt{-20, 10} : row.turn),
                            delay(0.25f), moveTo(1.0f, kScrewdriverOutFlight), Hide::create()});
    }
    run(screws[n][0], {delay(0.75f), Hide::create()});
    run(screws[n][1], {delay(0.75f), Show::create(), delay(0.25f), Hide::create()});
    // The screw that drops away goes back in place unseen, for the screws to come back later.
    run(screws[n][2], {delay(1.0f), Show::create(), delay(0.5f), moveBy(1.0f, {0, -500}), Hide::create(),
                       moveTo(1.0f, row.at)});
    scheduleOnce(&RepairScene::ScrewDriver_ShowHide, 0.5f);
    scheduleOnce(&RepairScene::BoltRotate_Sound, 0.5f);
    scheduleOnce(&RepairScene::BoltPut_Sound, 1.5f);
    scheduleOnce(kScrewBurstCalls[n], 2.0f);
    scheduleOnce(GenVar_47, 2.5f);
    run(screwdriverPanel, {delay(2.5f), Show::create()});
    stopHint();
    return true;
  }
  return false;
}

void Camera_Repairing::screwsOutCompletion() {
  if (!repair::allDone(screwFlags, 1, 2)) return;
  run(handPanel, {delay(2.5f), moveBy(1.0f, kPanelOut)});
  run(screwdriverPanel, {delay(2.5f), moveBy(1.0f, kPanelOut)});
  scheduleCoinAward(3.0f);
  scheduleOnce(&RepairScene::Etc_Method, 3.0f);  // finds no row
  stopHint();
  scheduleOnce(&Camera_Repairing::BackOpen_Indicate, 3.5f);
  scheduleOnce(&Camera_Repairing::GenVar_50, 3.8f);
}

void Camera_Repairing::screwdriverReturn() {
  returnTakenTool(screwdriver, {.takeAt = 47});
}

// --- steps 50 to 61: battery and film roll ----------------------------------------------------

void Camera_Repairing::backCoverOff(Vec2 p) {
  if (stepCounter != 50 || !contains(backCover, p)) return;
  stepCounter = 51;
  if (backCover) backCover->setGlobalZOrder(2.0f);
  if (handPanel) handPanel->setLocalZOrder(6);
  run(backCover, {moveBy(0.2f, {-10, 0}), moveBy(0.2f, {20, 0}), moveBy(0.2f, {-20, 0}), moveBy(0.2f, {20, 0}),
                  moveBy(0.2f, {-10, 0}), ScaleTo::create(0.5f, 1.1f), moveBy(1.0f, {-600, 0})});
  run(handPanel, {delay(2.5f), moveBy(1.0f, kPanelIn)});
  for (engine::Sprite* s : {insideBody, oldRoll, oldBattery}) run(s, {delay(1.0f), Show::create()});
  scheduleOnce(&RepairScene::ToolBack_Sound, 1.5f);
  scheduleOnce(&RepairScene::Touchwood_Sound, 1.0f);
  playEffect("button_touch.mp3");
  scheduleOnce(GenVar_52, 2.6f);
  scheduleOnce(&RepairScene::Etc_Method, 1.0f);  // finds no row
  hintAfter(2.5f);
}

// An old part jumps onto the hand panel, leaves with it, and the new one rides in.
void Camera_Repairing::oldPartOut(engine::Sprite* comesIn) {
  handPanelOutAndBack(1.0f);
  run(comesIn, {delay(2.0f), moveBy(1.0f, kPanelIn)});
  playEffect("open_the_popup.mp3");
  scheduleOnce(&RepairScene::Etc_Method, 1.0f);
  hintAfter(3.0f);
}

namespace {
engine::Spawn* landTurned(Pt to, float degrees) {
  return Spawn::create({JumpTo::create(1.0f, designPoint(to.x, to.y), 70.0f, 1), RotateTo::create(1.0f, degrees)});
}
}  // namespace

void Camera_Repairing::oldBatteryOut() {
  run(oldBattery, {landTurned(kOldPartOnPanel, -90.0f), moveBy(1.0f, kPanelOut)});
  oldPartOut(newBattery);
}

void Camera_Repairing::oldRollOut() {
  run(oldRoll, {landTurned(kOldPartOnPanel, -90.0f), moveBy(1.0f, kPanelOut)});
  oldPartOut(newRoll);
}

void Camera_Repairing::newBatteryIn() {
  run(newBattery, {landTurned(kOldBatteryHome, 0.0f)});
  playEffect("open_the_popup.mp3");
  scheduleOnce(&RepairScene::Touchwood_Sound, 1.0f);
  scheduleOnce(&RepairScene::Etc_Method, 1.0f);
  hintAfter(1.0f);
  scheduleOnce(GenVar_57, 1.1f);
  scheduleCoinAward(1.0f);
}

void Camera_Repairing::newRollIn() {
  run(newRoll, {landTurned(kOldRollHome, 0.0f)});
  run(handPanel, {delay(1.0f), moveBy(1.0f, kPanelOut)});
  run(iron, {delay(2.0f), moveBy(1.0f, kPanelIn)});
  showMarkersAfter(wireRings, 3.0f);
  scheduleOnce(&RepairScene::Touchwood_Sound, 1.0f);
  playEffect("open_the_popup.mp3");
  scheduleCoinAward(1.0f);
  scheduleOnce(&RepairScene::Etc_Method, 1.0f);
  hintAfter(3.0f);
  scheduleOnce(GenVar_62, 3.1f);
}

// --- steps 62 to 64: the wires ----------------------------------------------------------------

void Camera_Repairing::ironPickUp(Vec2 p) {
  takeTool(ironTool, {.takeAt = 62}, p);
}

// Only the hit box, 210 left of and 190 below the finger, solders; one wire point a move.
bool Camera_Repairing::solderDrag(Vec2 p) {
  if (stepCounter != 63) return false;
  dragTool(ironTool, p);
  if (!meets(ironHitBox, wirePoints[0]) && !meets(ironHitBox, wirePoints[1])) return false;
  stepCounter = 64;
  schedule(&Camera_Repairing::Toothering_Sound, 0.5f, 1, 0.5f);
  scheduleOnce(GenVar_62, 2.5f);
  for (int n = 0; n < 2; ++n) {
    if (wireFlags[n] != 0 || !meets(ironHitBox, wirePoints[n])) continue;
    const WireRow& row = kWires[n];
    wireFlags[n] = 1;
    wirePoints[n]->setPosition(at(kParked));
    markerDone(wireRings[n]);
    run(iron, {moveTo(0.5f, row.ironAt), moveBy(0.25f, {0, -15}), moveBy(0.25f, {0, 15}), moveBy(0.25f, {0, -15}),
               moveBy(0.25f, {0, 15}), moveTo(1.0f, kIronHome)});
    run(solderBlobs[n], {delay(1.0f), Show::create()});
    if (engine::ParticleSystem* smoke = makeBurst("Smoke.plist", row.point, 1.0, {5000}, false)) {
      smoke->setVisible(false);
      run(smoke, {delay(0.5f), Show::create(), delay(1.0f), Hide::create()});
    }
    scheduleOnce(kWireBurstCalls[n], 2.0f);
    break;
  }
  return true;
}

void Camera_Repairing::wiresCompletion() {
  if (!repair::allDone(wireFlags, 1, 2)) return;
  run(iron, {delay(2.5f), moveBy(1.0f, kPanelOut)});
  scheduleOnce(&Camera_Repairing::GenVar_65, 4.7f);
  scheduleCoinAward(4.0f);
  hintAfter(4.5f);
  scheduleOnce(&RepairScene::Etc_Method, 4.0f);  // finds no row
}

// Once the wires are done the iron has been sent out: a release then sends it there too, in
// place of the trip out, not back onto the screen.
void Camera_Repairing::ironReturn() {
  if (stepCounter != 63 || wireFlags[0] != 2) {
    returnTakenTool(ironTool, {.takeAt = 62});
    return;
  }
  stepCounter = 62;
  returnToolAway(ironTool, {.outPlace = kIronOut});
}

// --- steps 65 to 73: closing, screws back, the test shot --------------------------------------

void Camera_Repairing::backCoverOn(Vec2 p) {
  if (stepCounter != 65 || !contains(backCover, p)) return;
  stepCounter = 66;
  if (backCover) backCover->setGlobalZOrder(12.0f);
  if (handPanel) handPanel->setGlobalZOrder(13.0f);
  for (engine::Node* n : {screwdriverPanel, screwdrivers[0], screwdrivers[1], heldScrew}) {
    if (n) n->setGlobalZOrder(14.0f);
  }
  for (int n = 0; n < 4; ++n) {
    if (screwRings[n]) screwRings[n]->setGlobalZOrder(14.0f);
    for (engine::Sprite* frame : screws[n]) {
      if (frame) frame->setGlobalZOrder(14.0f);
    }
  }
  run(backCover, {moveBy(1.0f, {600, 0}), moveBy(0.2f, {-10, 0}), moveBy(0.2f, {20, 0}), moveBy(0.2f, {-20, 0}),
                  moveBy(0.2f, {20, 0}), moveBy(0.2f, {-15, 0}), ScaleTo::create(0.5f, 1.0f)});
  run(handPanel, {delay(2.5f), moveBy(1.0f, kPanelIn)});
  run(screwdriverPanel, {delay(2.5f), moveBy(1.0f, kPanelIn)});
  for (engine::Sprite* s : {insideBody, newRoll, newBattery}) run(s, {delay(2.5f), Hide::create()});
  showMarkersAfter(screwRings, 3.5f);
  playEffect("button_touch.mp3");
  scheduleOnce(&RepairScene::Touchwood_Sound, 2.0f);
  hintAfter(3.5f);
  scheduleOnce(&RepairScene::Etc_Method, 1.0f);  // finds no row
}

void Camera_Repairing::screwdriverAgainPickUp(Vec2 p) {
  if (takeTool(screwdriverAgain, {.takeAt = 66}, p)) show(heldScrew);
}

// The carried screw, 60 right of and 52 above the finger, must meet a screw not yet driven.
bool Camera_Repairing::screwBackDrag(Vec2 p) {
  if (stepCounter != 67) return false;
  dragTool(screwdriverAgain, p);
  for (int n = 0; n < 4; ++n) {
    if (screwBackFlags[n] != 0 || !meets(screws[n][0], heldScrew)) continue;
    const ScrewRow& row = kScrews[n];
    screwBackFlags[n] = 1;
    stepCounter = 68;
    heldScrew->setPosition(at(kHeldScrewDriven));
    hide(heldScrew);
    markerDone(screwRings[n]);
    for (engine::Sprite* s : screwdrivers) {
      run(s, {JumpTo::create(0.5f, at(row.backJump), 50.0f, 1), moveBy(0.75f, {20, -10}), delay(0.25f),
              moveTo(1.0f, kScrewdriverBackFlight), Hide::create()});
    }
    run(screws[n][2], {Show::create(), delay(0.75f), Hide::create()});
    run(screws[n][1], {delay(0.75f), Show::create(), delay(0.25f), Hide::create()});
    run(screws[n][0], {delay(1.0f), Show::create()});
    scheduleOnce(&RepairScene::ScrewDriver_ShowHide, 0.5f);
    run(screwdriverPanel, {delay(2.5f), Show::create()});
    scheduleOnce(&RepairScene::BoltRotate_Sound, 0.5f);
    scheduleOnce(&RepairScene::BoltPut_Sound, 2.5f);
    scheduleOnce(GenVar_66, 2.5f);
    scheduleOnce(kScrewBurstCalls[n], 2.0f);
    return true;
  }
  return false;
}

void Camera_Repairing::screwsBackCompletion() {
  if (!repair::allDone(screwBackFlags, 1, 2)) return;
  run(screwdriverPanel, {delay(2.5f), moveBy(1.0f, kPanelOut)});
  run(handPanel, {delay(2.5f), moveBy(1.0f, kPanelOut)});
  scheduleOnce(&Camera_Repairing::FrontFlip_Indicate, 3.5f);
  scheduleOnce(&Camera_Repairing::GenVar_70, 3.7f);
  scheduleCoinAward(3.0f);
  scheduleOnce(&RepairScene::Etc_Method, 3.0f);
  stopHint();
}

void Camera_Repairing::screwdriverAgainReturn() {
  if (returnTakenTool(screwdriverAgain, {.takeAt = 66})) runReturn(heldScrew, {moveTo(0.5f, kHeldScrewHome), Hide::create()});
}

void Camera_Repairing::turnToTheFront(Vec2 p) {
  if (stepCounter != 70 || !contains(backCover, p)) return;
  stepCounter = 71;
  run(backLayer, {repair::layerTurn(0.5f), Hide::create()});
  run(frontLayer, {repair::layerTurn(0.5f), Show::create()});
  for (engine::Sprite* s : {newLens, newFlash, newButton}) run(s, {delay(0.5f), Show::create()});
  // Asked twice; the second request restarts the first, so it sounds once, after 1 s.
  scheduleOnce(&RepairScene::ToolCome_Sound, 0.01f);
  scheduleOnce(&RepairScene::ToolCome_Sound, 1.0f);
  scheduleOnce(GenVar_72, 1.1f);
  playEffect("button_touch.mp3");
  hintAfter(1.0f);
}

// The test shot: the flash fires, the toy counts as repaired and the finish runs.
void Camera_Repairing::shutterTap(Vec2 p) {
  if (stepCounter != 72 || !contains(newButton, p)) return;
  stepCounter = 73;
  markRepaired();
  playEffect("camera_small_flash.mp3");
  run(newButton, {Hide::create(), delay(1.0f), Show::create()});
  run(pressedButton, {Show::create(), delay(1.0f), Hide::create()});
  run(flashLight, {Show::create(), delay(1.0f), Hide::create()});
  logFinishEvent();
  playEffect("open_the_popup.mp3");
  levelButtonToCentre(0.0f);
  playEffect("button_touch.mp3");
  scheduleOnce(&RepairScene::View_End_Method, 1.0f);  // no coin award at the end
  hintAfter(1.0f);
}
