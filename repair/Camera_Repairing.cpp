#include "repair/Camera_Repairing.h"

#include <span>
#include <utility>

#include "repair/frame/SceneNames.h"

namespace {

using C = Camera_Repairing;

// Rows keyed on the camera's own counters rather than the step counter.
const C& camera(const RepairScene& s) { return static_cast<const C&>(s); }
template <int N>
bool lensAt(const RepairScene& s) { return camera(s).lensStep == N; }
bool bothWiresDone(const RepairScene& s) { return allAre(camera(s).wireFlags, 2); }
bool allScrewsBack(const RepairScene& s) { return allAre(camera(s).screwBackFlags, 2); }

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

constexpr float kNo = kNone;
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

// --- steps 0 to 7 -----------------------------------------------------------------------------
constexpr Pt kDustSpots[3] = {{365.999176, 488.563385}, {367.199188, 320.000122}, {369.599182, 179.380478}};
constexpr Pt kSpotBursts[3] = {{380.399139, 421.859192}, {389.999146, 281.239594}, {385.199188, 157.746643}};
constexpr Pt kSpotArrows[3] = {{145.199295, 420.957825}, {143.999313, 302.873352}, {142.799332, 171.267761}};
constexpr Pt kDustHome{632.399048, 598.478882};
constexpr Pt kDustHitOffset{-60, -52};
constexpr Pt kDustDropOffset{-70, -140};
constexpr RubValues kDustRub{.kind = DirtKind::Fade, .step = -2.94, .increment = kFullIn245Rubs};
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
constexpr Setter kPieceBursts[3] = {C::Jigsaw1_Particle, C::Jigsaw2_Particle, C::Jigsaw3_Particle};
constexpr Pt kScrewdriverHome{688.338196, 598.000305};
constexpr Pt kTipOffset{60, 52};

// The four back screws: where each stands, the screwdriver's turn taking it out (it drops away
// and goes back in place unseen, for the screws to come back later) and driving it back in,
// and its burst, out and in alike.
constexpr Pt kScrewsAt[4] = {{143.323853, 421.200317}, {621.971863, 418.800354}, {153.239349, 141.600204},
                             {612.957886, 142.800186}};
constexpr repair::ScrewTurn screwOut(Pt jump, Pt at, Pt turnFrame2 = {0, 20}) {
  return {.jump = jump, .turn = {-20, 10}, .turnFrame2 = turnFrame2, .rest = {665.802979, 708.40033},
          .fallBy = Pt{0, -500}, .backTo = at, .putDelay = 1.5f};
}
constexpr repair::ScrewTurn screwIn(Pt jump) {
  return {.out = false, .jump = jump, .turn = {20, -10}, .rest = {665.802979, 608.40033}};
}
constexpr repair::ScrewRow kScrews[4] = {
    {screwOut({88.337906, 369.600281}, kScrewsAt[0]), screwIn({68.337906, 379.600281}), C::Bolt1_ETC},
    {screwOut({566.986023, 363.600281}, kScrewsAt[1]), screwIn({546.986023, 373.600281}), C::Bolt2_ETC},
    {screwOut({96.450577, 86.400169}, kScrewsAt[2]), screwIn({76.450577, 96.400169}), C::Bolt3_ETC},
    {screwOut({557.971863, 88.800163}, kScrewsAt[3], {-20, 0}), screwIn({537.971863, 98.800163}), C::Bolt4_ETC},
};

// --- steps 50 to 61 ---------------------------------------------------------------------------
constexpr Pt kOldBatteryHome{585.01416, 302.400299};
constexpr Pt kOldRollHome{176.675995, 291.600281};
constexpr Pt kNewBatteryOnPanel{653.183289, 605.200287};
constexpr Pt kNewRollOnPanel{666.704346, 611.200287};
constexpr Pt kOldPartOnPanel{653.183289, 605.200287};  // the old battery and the old roll alike

// --- steps 62 to 64 ---------------------------------------------------------------------------
constexpr Pt kIronHome{676.799011, 509.295807};
constexpr Pt kIronHitOffset{-210, -190};
struct WireRow {
  Pt point;  // the wire point, its smoke and its sparkle
  Pt ironAt;
  Setter burst;
};
constexpr WireRow kWires[2] = {{{274.799255, 303.77478}, {479.999115, 485.859161}, C::Wire1_ETC},
                               {{328.799225, 332.619812}, {537.599121, 509.295807}, C::Wire2_ETC}};

// --- steps 65 to 73 ---------------------------------------------------------------------------
constexpr Pt kHeldScrewDriven{920.338196, 325.200287};
constexpr Pt kHeldScrewHome{746.92981, 637.600342};

// --- the start layout -------------------------------------------------------------------------

constexpr Start kCarriedIn{.rotation = -90.0f, .globalZ = 11.0f};  // a new part on the panel, carried over the back
constexpr Pt kWirePointsAt[2] = {kWires[0].point, kWires[1].point};
constexpr Pt kSolderBlobsAt[2] = {{274.799255, 298.366333}, {346.799225, 301.971893}};
constexpr Pt kWireRingsAt[2] = {{274.799255, 303.77478}, {327.599213, 332.619812}};
constexpr Pt kPieceHitBoxesAt[3] = {{2339.830963, 452.40036}, {2481.352081, 379.200287}, {2696.788879, 453.600372}};

// The front's loose parts and the dust, after the front's own layer.
constexpr repair::LayoutRow kFront[] = {
    {one<&C::newFlash>, "flash_light_.png", 0, {1151.380432, 655.600342}, 0, {}},
    {all<&C::dustSpots>, "camera_dust_0%d.png", 1, {}, 0, {}, kDustSpots},
    {all<&C::spotArrows>, "Hand_Indicator.png", 0, {}, 11,
     {.scale = 0.5, .rotation = 90.0f, .motion = Motion::Bob, .to = {20, 0}}, kSpotArrows},
};

// After the back's own layer: the inside, the tools and new parts, the cracked back's close-up.
constexpr repair::LayoutRow kInsideAndTools[] = {
    {one<&C::insideBody>, "inside_body.png", 0, {384, 358.800293}, 0, kHidden},
    {one<&C::oldRoll>, "roll_011.png", 0, kOldRollHome, 0, kHidden},
    {one<&C::oldBattery>, "battery_011.png", 0, kOldBatteryHome, 0, kHidden},
    {one<&C::handPanel>, "panel_hand.png", 0, {1162.028381, 538.000305}, 0, {}},
    {one<&C::newBattery>, "battery_012.png", 0, {1153.183289, 605.200287}, 20,
     {.scale = 0.9, .rotation = kCarriedIn.rotation, .globalZ = kCarriedIn.globalZ}},
    {one<&C::newRoll>, "roll_012.png", 0, {1166.704346, 611.200287}, 20, kCarriedIn},
    {nullptr, "Dust_Drop.plist", 0, {554.399109, 520.112671}, 0, {}, {}, particles<&C::dustDrop>},
    {one<&C::dustPanel>, "dust_remove_tool_panel.png", 0, {1132.399048, 598.478882}, 0, {}},
    {one<&C::dustTool>, "dust_remove_tool.png", 0, kDustHome, 0, kHidden},
    {all<&C::screwRings>, "Round.png", 0, {}, 0, kRing, kScrewsAt},
    {one<&C::screwdriverPanel>, "screw_driver_panel.png", 0, {1195.5495, 560.800262}, 0, {}},
    {one<&C::heldScrew>, "screw_093.png", 0, {978.92981, 417.600342}, 0, kHidden},
    {all<&C::screwdrivers>, "screw_driver_09%d.png", 1, kScrewdriverHome, 0, kHidden},
    {one<&C::spring>, "spring.png", 0, {1175.718445, 581.200317}, 11, {}},
    {all<&C::springFrames>, "spring_0%d.png", 1, kSpringSeat, 0, {.hidden = true, .globalZ = 7.0f}},
    {one<&C::newButton>, "click_button_press_01.png", 0, {1177.521301, 577.600281}, 0, {.globalZ = 7.0f}},
    {one<&C::pressedButton>, "click_button_press_02.png", 0, {178.478821, 474.000366}, 0,
     {.hidden = true, .globalZ = 7.0f}},
    {one<&C::flashLight>, "flash_light2.png", 0, {382.799194, 472.169037}, 0, {.hidden = true, .globalZ = 10.0f}},
    {one<&C::newLens>, "lens.png", 0, {1146.873352, 690.40033}, 0, {}},
    {all<&C::solderBlobs>, "black00%d.png", 1, {}, 10, kHidden, kSolderBlobsAt},
    {all<&C::wireRings>, "IndicatorRound.png", 0, {}, 20, {.scale = 0.75, .hidden = true, .motion = Motion::Turn},
     kWireRingsAt},
    {one<&C::iron>, "shoudering.png", 0, {1176.799011, 509.295807}, 0, {.anchor = {0.5f, 0.2f}, .globalZ = 50.0f}},
    // The cracked back's close-up: the board, the shape, the panel of loose pieces, the pieces
    // that show on the board, the glass whole again.
    {one<&C::zoomBackdrop>, "zoom_black_bg.png", 0, {384, 512}, 9, kHidden},
    {one<&C::glassBoard>, "shadow_match_popup.png", 0, {324, 512}, 9, {.scale = 0.0}},
    {one<&C::blackShape>, "black_shape.png", 0, {324, 512}, 9, {.scale = 0.0}},
    {one<&C::glassPanel>, "POPUP_PANEL.png", 0, {1193.59906, 512}, 9, {}},
    {item<&C::glassPieces, 0>, "use_glass_0%d.png", 1, {1217.598999, 639.999939}, 11, {.scale = 0.4}},
    {item<&C::glassPieces, 1>, "use_glass_0%d.png", 2, {1222.398987, 521.014099}, 11, {.scale = 0.4}},
    {item<&C::glassPieces, 2>, "use_glass_0%d.png", 3, {1211.598999, 394.816986}, 11, {.scale = 0.3}},
    {item<&C::glassPieces, 3>, "use_glass_0%d.png", 4, {253.199249, 291.15506}, 11, kHidden},
    {item<&C::glassPieces, 4>, "use_glass_0%d.png", 5, {213.599274, 475.042267}, 11, kHidden},
    {item<&C::glassPieces, 5>, "use_glass_0%d.png", 6, {383.999176, 689.577393}, 11, kHidden},
    {one<&C::wholeGlass>, "full-glass.png", 0, {324, 512}, 11, kHidden},
};

constexpr repair::BoxRow kBoxes[] = {
    {one<&C::ironHitBox>, {2227.1548, 319.200287}, 0.5, 0.5, 20},
    {all<&C::wirePoints>, {}, 0.5, 0.5, 20, kWirePointsAt},
    {all<&C::pieceTargets>, {}, 1, 1, 20, kPieceTargets},
    {all<&C::pieceHitBoxes>, {}, 0.5, 0.5, 20, kPieceHitBoxesAt},
    {one<&C::dustHitBox>, {510.197174, 273.60025}, 0.5, 0.5, 20},
    {one<&C::lensTarget>, {510.197174, 273.60025}, 0.5, 0.5, 20},
    {one<&C::buttonTarget>, {307.380219, 464.40033}, 0.5, 0.5},
    {one<&C::flashHitBox>, {6304.675995, 291.600281}, 0.5, 0.5},
    {one<&C::flashTarget>, {375.599182, 552.563354}, 0.5, 0.5},
    {one<&C::batterySlot>, kOldBatteryHome, 0.5, 0.5},
    {one<&C::batteryHitBox>, {2713.01416, 302.400299}, 0.5, 0.5},
    {one<&C::rollSlot>, kOldRollHome, 0.5, 0.5},
    {one<&C::rollHitBox>, {2713.01416, 302.400299}, 0.5, 0.5},
    {one<&C::tipBox>, {2339.830963, 452.40036}, 0.5, 0.5, 20},
};

}  // namespace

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
  frontLayer = addChildLayer(this, repair::LayerStart::Shown);
  buildLayout(*this, kFront);
  backLayer = addChildLayer(this, repair::LayerStart::Hidden);
  buildLayout(*this, kInsideAndTools);
  buildBoxes(*this, kBoxes);
  buildSides();
  screwDriverFrames[0] = screwdrivers[0];  // the frame's turn alternates them
  screwDriverFrames[1] = screwdrivers[1];
  finishSceneStart();
  return true;
}

// The hand panel and the dust tool in from the right, the bar from the left.
void Camera_Repairing::startOpening() {
  run(handPanel, {moveBy(1.0f, kSlideIn)});
  run(dustPanel, {moveBy(1.0f, kSlideIn)});
  slideBarsIn(*this, 0.0f);
}

// --- layout ---------------------------------------------------------------------------------

// The camera's two sides, each a layer of its own: the front with the parts to change, the back
// with its cover, the crack and the four screws (each seated, turning and loose, the last two
// waiting hidden).
void Camera_Repairing::buildSides() {
  brokenFlash = addSprite(frontLayer, "flash_light_crack.png", kBrokenFlashHome);
  frontBody = addSprite(frontLayer, "camera_front_body.png", {384, 358.800293});
  crackedLens = addSprite(frontLayer, "lens_crack.png", kLensSeat);
  oldButton = addSprite(frontLayer, "button.png", {179.380219, 471.600372});
  backCover = addSprite(backLayer, "camera_back_body.png", {384, 358.800293});
  crack = addSprite(backLayer, "crack0.png", {316.799225, 305.577545});
  for (int n = 0; n < 4; ++n) {
    for (int f = 0; f < 3; ++f) {
      screws[n][f] = addSprite(backLayer, numbered("screw_09%d.png", f + 1).c_str(), kScrewsAt[n]);
      if (f > 0) hide(screws[n][f]);
    }
  }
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

void Camera_Repairing::Screen_Particle(float) {
  itemBurst(*this, kBackGlassBurst);
  scheduleOnce(&RepairScene::ToolCome_Sound, 0.01f);
}

void Camera_Repairing::handPanelOutAndBack(float wait) {
  run(handPanel, {delay(wait), moveBy(1.0f, kSlideOut), moveBy(1.0f, kSlideIn)});
}

// An old part put on the hand panel: the tray carries it out and comes back with the new one.
void Camera_Repairing::trayBringsTheNew(engine::Sprite* comesIn) {
  handPanelOutAndBack(1.0f);
  run(comesIn, {delay(2.0f), moveBy(1.0f, kSlideIn)});
  playEffect("open_the_popup.mp3");
  burstAndHintAfter(1.0f, 3.0f);
}

// A new part jumps onto its seat, and the hand panel, empty now, leaves.
void Camera_Repairing::seatPart(engine::Sprite* part, Pt seat) {
  run(part, {JumpTo::create(1.0f, at(seat), 70.0f, 1)});
  run(handPanel, {delay(1.0f), moveBy(1.0f, kSlideOut)});
  playEffect("open_the_popup.mp3");
}

// --- tools and the dust rub -------------------------------------------------------------------

// The tools and the carried parts in the order of their steps: each taken by a touch on it at
// its step, carried at the next, sent home by a touch that ends there. The new lens counts on
// the lens counter while the step counter holds 8.
void Camera_Repairing::bindTools() {
  auto own = [](engine::Sprite* s, Pt home) { return Tool{.icon = s, .held = s, .home = home}; };
  // Carried over the camera, and the new ones turned upright at full size while they are.
  auto carried = [](engine::Sprite* s, engine::Sprite* hitBox, Pt home, float z, repair::ToolLook look = {}) {
    look.globalZ = z;
    return Tool{.icon = s, .held = s, .hitBox = hitBox, .home = home, .takenLook = look};
  };
  const repair::ToolRow rows[kToolCount] = {
      {{.takeAt = 0, .loop = "towel_use.mp3"},
       {.icon = dustPanel, .held = dustTool, .hitBox = dustHitBox, .hitOffset = kDustHitOffset, .home = kDustHome,
        .follower = dustDrop, .followerOffset = kDustDropOffset},
       nullptr, hook(&C::dustBack)},
      {{.takeAt = 3}, carried(brokenFlash, flashHitBox, kBrokenFlashHome, 10.0f), nullptr, hook(&C::brokenFlashBack)},
      {{.takeAt = 5}, own(newFlash, kNewFlashHome)},
      {{.takeAt = 10}, own(newLens, kNewLensOnPanel), nullptr, nullptr, &lensStep},
      {{.takeAt = 38}, own(spring, kSpringOnPanel)},
      {{.takeAt = 40}, own(newButton, kButtonOnPanel)},
      {{.takeAt = 47},
       {.icon = screwdriverPanel, .held = screwdrivers[0], .hitBox = tipBox, .hitOffset = kTipOffset,
        .home = kScrewdriverHome, .frame2 = screwdrivers[1]}},
      {{.takeAt = 52}, carried(oldBattery, batteryHitBox, kOldBatteryHome, 11.0f)},
      {{.takeAt = 54}, carried(newBattery, batteryHitBox, kNewBatteryOnPanel, 11.0f, {.rotation = 0.0f, .scale = 1.0}),
       nullptr, hook(&C::partTurnsBack)},
      {{.takeAt = 57}, carried(oldRoll, rollHitBox, kOldRollHome, 11.0f)},
      {{.takeAt = 59}, carried(newRoll, rollHitBox, kNewRollOnPanel, 11.0f, {.rotation = 0.0f, .scale = {}}), nullptr,
       hook(&C::partTurnsBack)},
      {{.takeAt = 62},
       {.icon = iron, .held = iron, .hitBox = ironHitBox, .hitOffset = kIronHitOffset, .home = kIronHome}, nullptr,
       hook(&C::ironBack)},
      // Driving the screws back, the screw it carries is its hit box, in sight from the pick-up on.
      {{.takeAt = 66},
       {.icon = screwdriverPanel, .held = screwdrivers[0], .hitBox = heldScrew, .hitOffset = kTipOffset,
        .home = kScrewdriverHome, .frame2 = screwdrivers[1], .carriedHome = kHeldScrewHome}},
  };
  for (int t = 0; t < kToolCount; ++t) tools[t] = rows[t];
  // The loose pieces are a group the finger takes up: overlapping pieces together, each placed
  // by its own hit box.
  pieces = {.takeAt = 152, .flags = pieceFlags, .items = std::span(glassPieces).first(3), .heldZ = 12, .restZ = 11,
            .hitBoxes = pieceHitBoxes, .places = pieceTargets, .fitted = hook(&C::pieceFitted), .homes = kPieceRest,
            .backSound = kBackToPlace};
  screwsOut = {.driver = &tools[Screwdriver], .flags = screwFlags, .rows = kScrews, .rings = screwRings,
               .panel = screwdriverPanel, .setter = GenVar_47, .stopsHint = true};
  screwsBack = {.driver = &tools[ScrewdriverAgain], .flags = screwBackFlags, .rows = kScrews, .out = false,
                .rings = screwRings, .panel = screwdriverPanel, .setter = GenVar_66};
}

// The drop under the dust tool shows while it rubs a spot.
void Camera_Repairing::bindStages() {
  dusting = {.rubStep = 1, .doneStep = 2, .tool = &tool(Dust), .dirt = dustSpots, .bar = progressBars[0],
             .rub = kDustRub, .rubbingShows = dustDrop, .bursts = kSpotBursts, .arrows = spotArrows, .hintDelay = 2.0f,
             .ended = hook(&C::dustDone)};
}

bool Camera_Repairing::dustBack(repair::ToolRow&) {
  hide(dustDrop);
  return false;
}

bool Camera_Repairing::brokenFlashBack(repair::ToolRow&) {
  scheduleOnce(&Camera_Repairing::BrokenFlash_Zorder, 0.5f);
  return false;
}

// Let go, a new battery or roll turns back to the panel's angle on its way home, the battery
// back to its panel size too.
bool Camera_Repairing::partTurnsBack(repair::ToolRow& row) {
  sendHome(row.tool, row.steps.backSound);
  runReturn(row.tool.held, {RotateTo::create(0.5f, -90.0f)});
  if (row.tool.held == newBattery) runReturn(newBattery, {ScaleTo::create(0.5f, 0.9f)});
  return true;
}

// Once the wires are done the iron has been sent out: a release then sends it there too, in
// place of the trip out, not back onto the screen.
bool Camera_Repairing::ironBack(repair::ToolRow& row) {
  if (wireFlags[0] != 2) return false;
  putAway(row.tool, kIronOut, kBackToPlace);
  return true;
}

// --- touch handlers ---------------------------------------------------------------------------

// The taps run in step order. Every tool row answers a counter value of its own, and only the
// back cover's closing tap stores a step a pick-up takes (66, the screwdriver again), so that
// row is tried after it and the others before the taps.
void Camera_Repairing::stepsBegan(Vec2 p) {
  takeTools(*this, toolRows(tools, Dust, Iron), p);
  lensTaps(p);
  oldButtonTap(p);
  turnToTheBack(p);
  crackTap(p);
  takeItems(*this, pieces, p);
  backCoverOff(p);
  backCoverOn(p);
  takeTools(*this, toolRows(tools, ScrewdriverAgain, ScrewdriverAgain), p);
  turnToTheFront(p);
  shutterTap(p);
}

void Camera_Repairing::stepsMoved(Vec2 p) {
  runRubStage(*this, dusting, p);
  brokenFlashOut(p);
  newFlashIn(p);
  newLensIn(p);
  springIn(p);
  buttonIn(p);
  oldPartOut(p, OldBattery, newBattery);
  newBatteryIn(p);
  oldPartOut(p, OldRoll, newRoll);
  newRollIn(p);
  carryItems(*this, pieces, p);
  jigsawCompletion();
  if (unscrewDrag(p)) return;  // a screw taken ends the move: the all-out test waits for the next
  screwsOutCompletion();
  if (!solderDrag(p)) wiresCompletion();
  if (!screwBackDrag(p)) screwsBackCompletion();
}

void Camera_Repairing::stepsEnded(Vec2) {
  returnTools(*this, tools);
  returnItems(*this, pieces);
}

// --- steps 0 to 7: dust and flash -------------------------------------------------------------

void Camera_Repairing::dustDone(repair::RubStage&) {
  hide(dustDrop);
  dustHitBox->setPosition(at(kParked));
  sendOffWithPanel(tool(Dust), kSlideOut);
  handPanelOutAndBack(1.0f);
  scheduleOnce(GenVar_3, 2.1f);
}

// The broken flash onto the hand panel, which carries it out and brings the new one.
void Camera_Repairing::brokenFlashOut(Vec2 p) {
  if (!carryTool(stepCounter, tools[BrokenFlash], p, handPanel)) return;
  stepCounter = 5;
  const std::pair<engine::Node*, float> orders[] = {
      {newFlash, 7.0f}, {spring, 8.0f}, {newButton, 8.0f}, {newLens, 7.0f}};
  for (auto [node, z] : orders) {
    if (node) node->setGlobalZOrder(z);
  }
  run(brokenFlash, {JumpTo::create(1.0f, at(kNewFlashOnPanel), 70.0f, 1), moveBy(1.0f, kSlideOut), Hide::create()});
  trayBringsTheNew(newFlash);
}

void Camera_Repairing::newFlashIn(Vec2 p) {
  if (!carryTool(stepCounter, tools[NewFlash], p, flashTarget)) return;
  stepCounter = 7;
  flashTarget->setPosition(at(kParked));
  newFlash->stopAllActions();
  seatPart(newFlash, kNewFlashFitted);
  scheduleOnce(&Camera_Repairing::NewFlash_Zorder, 1.0f);
  scheduleOnce(&RepairScene::BoltRotate_Sound, 1.0f);
  scheduleCoinAward(1.0f);
  burstAndHintAfter(1.0f, 2.0f);
  scheduleOnce(&Camera_Repairing::PatchVar_5, 2.2f);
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
    run(handPanel, {delay(2.0f), moveBy(1.0f, kSlideIn)});
    run(newLens, {delay(2.0f), moveBy(1.0f, kSlideIn)});
    playEffect("flying_presentOpen.mp3");
    burstAndHintAfter(1.0f, 3.0f);
  }
}

void Camera_Repairing::newLensIn(Vec2 p) {
  if (!carryTool(stepCounter, tools[NewLens], p, lensTarget)) return;
  lensStep = 12;
  seatPart(newLens, kLensSeat);
  burstAndHintAfter(1.0f, 2.0f);
  scheduleOnce(PatchVar_13, 2.1f);
}

// --- steps 37 to 46: button, spring, cap, the turn --------------------------------------------

void Camera_Repairing::oldButtonTap(Vec2 p) {
  if (!tapped(stepCounter, p, 37, oldButton)) return;
  playEffect(kBackToPlace);
  run(oldButton, {JumpTo::create(1.0f, at({109.97168, -500}), 450.0f, 1)});
  run(handPanel, {delay(1.0f), moveBy(1.0f, kSlideIn)});
  run(spring, {delay(1.0f), moveBy(1.0f, kSlideIn)});
  playEffect("button_touch.mp3");
  burstAndHintAfter(1.0f, 2.0f);
}

// The spring jumps into the seat and is seen pressed in over its five frames.
void Camera_Repairing::springIn(Vec2 p) {
  if (!carryTool(stepCounter, tools[Spring], p, buttonTarget)) return;
  stepCounter = 40;
  run(spring, {JumpTo::create(1.0f, at(kSpringSeat), 70.0f, 1), Hide::create()});
  for (int n = 0; n < 5; ++n) {
    run(springFrames[n], {delay(1.0f + 0.2f * static_cast<float>(n)), Show::create(), delay(0.2f), Hide::create()});
  }
  scheduleOnce(&Camera_Repairing::Spring_Sound, 1.0f);
  run(handPanel, {delay(2.0f), moveBy(1.0f, kSlideOut), moveBy(1.0f, kSlideIn)});
  run(newButton, {delay(3.0f), moveBy(1.0f, kSlideIn)});
  playEffect("open_the_popup.mp3");
  burstAndHintAfter(2.0f, 4.0f);
}

void Camera_Repairing::buttonIn(Vec2 p) {
  if (!carryTool(stepCounter, tools[NewButton], p, buttonTarget)) return;
  stepCounter = 42;
  seatPart(newButton, kButtonSeat);
  scheduleOnce(&RepairScene::BoltRotate_Sound, 1.0f);
  scheduleCoinAward(1.0f);
  burstAndHintAfter(1.0f, 2.0f);
  scheduleOnce(GenVar_45, 2.1f);
}

// The front spins away in depth and the back comes round; the fitted parts on the scene layer
// go at once.
void Camera_Repairing::turnToTheBack(Vec2 p) {
  if (!tapped(stepCounter, p, 45, frontBody)) return;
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
  if (!tapped(stepCounter, p, 151, crack)) return;
  show(zoomBackdrop);
  playEffect("open_the_popup.mp3");
  run(glassBoard, {ScaleTo::create(1.0f, 1.0f)});
  run(blackShape, {ScaleTo::create(1.0f, 1.0f)});
  for (engine::Sprite* s : {glassPanel, glassPieces[0], glassPieces[1], glassPieces[2]}) {
    run(s, {moveBy(1.0f, kSlideIn)});
  }
  for (int k = 3; k < 6; ++k) run(glassPieces[k], {delay(1.0f), Show::create()});
  scheduleOnce(&RepairScene::Etc_Method, 2.0f);  // finds no row
  playEffect("button_touch.mp3");
  hintAfter(1.0f);
}

// A piece lands on its place, grown back to its full size.
void Camera_Repairing::pieceFitted(repair::LooseItems&, int n) {
  auto* land = Spawn::create({JumpTo::create(1.0f, at(kPieceTargets[n]), 50.0f, 1), ScaleTo::create(1.0f, 1.0f)});
  if (land) run(glassPieces[n], {land});
  scheduleOnce(&RepairScene::Touchwood_Sound, 1.0f);
  playEffect("open_the_popup.mp3");
  scheduleOnce(kPieceBursts[n], 1.0f);
  scheduleOnce(&RepairScene::Etc_Method, 1.0f);  // finds no row
}

// Runs in the move that places the third piece.
void Camera_Repairing::jigsawCompletion() {
  if (!allDone(pieceFlags, 2, 3)) return;
  stepCounter = 155;
  run(wholeGlass, {delay(1.0f), Show::create(), delay(1.0f), ScaleTo::create(1.0f, 0.0f)});
  for (engine::Sprite* piece : glassPieces) run(piece, {delay(1.0f), Hide::create()});
  hide(blackShape);
  hide(crack);
  scheduleOnce(GlassDirtParticle_Method, 1.0f);
  run(glassBoard, {delay(2.0f), ScaleTo::create(1.0f, 0.0f)});
  run(glassPanel, {delay(2.0f), moveBy(1.0f, kSlideOut)});
  run(zoomBackdrop, {delay(3.0f), Hide::create()});
  run(screwdriverPanel, {delay(3.0f), moveBy(1.0f, kSlideIn)});
  run(handPanel, {delay(3.0f), moveBy(1.0f, kSlideIn)});
  showMarkersAfter(screwRings, 4.0f);
  scheduleCoinAward(3.0f);
  scheduleOnce(&Camera_Repairing::Screen_Particle, 3.0f);
  burstAndHintAfter(4.0f, 4.0f);  // the burst finds no row
  scheduleOnce(GenVar_47, 4.1f);
}

// --- steps 47 to 49: the back screws out ------------------------------------------------------

// The tip box, not the screwdriver, must reach a screw still in; one screw a drag at most.
bool Camera_Repairing::unscrewDrag(Vec2 p) {
  if (turnNextScrew(*this, screwsOut, screws, p) < 0) return false;
  tipBox->setPosition(at(kParked));
  return true;
}

void Camera_Repairing::screwsOutCompletion() {
  if (!allDone(screwFlags, 1, 2)) return;
  run(handPanel, {delay(2.5f), moveBy(1.0f, kSlideOut)});
  run(screwdriverPanel, {delay(2.5f), moveBy(1.0f, kSlideOut)});
  scheduleCoinAward(3.0f);
  scheduleOnce(&RepairScene::Etc_Method, 3.0f);  // finds no row
  stopHint();
  scheduleOnce(BackOpen_Indicate, 3.5f);
  scheduleOnce(GenVar_50, 3.8f);
}

// --- steps 50 to 61: battery and film roll ----------------------------------------------------

void Camera_Repairing::backCoverOff(Vec2 p) {
  if (!tapped(stepCounter, p, 50, backCover)) return;
  backCover->setGlobalZOrder(2.0f);
  if (handPanel) handPanel->setLocalZOrder(6);
  run(backCover, {moveBy(0.2f, {-10, 0}), moveBy(0.2f, {20, 0}), moveBy(0.2f, {-20, 0}), moveBy(0.2f, {20, 0}),
                  moveBy(0.2f, {-10, 0}), ScaleTo::create(0.5f, 1.1f), moveBy(1.0f, {-600, 0})});
  run(handPanel, {delay(2.5f), moveBy(1.0f, kSlideIn)});
  for (engine::Sprite* s : {insideBody, oldRoll, oldBattery}) run(s, {delay(1.0f), Show::create()});
  scheduleOnce(&RepairScene::ToolBack_Sound, 1.5f);
  scheduleOnce(&RepairScene::Touchwood_Sound, 1.0f);
  playEffect("button_touch.mp3");
  scheduleOnce(GenVar_52, 2.6f);
  burstAndHintAfter(1.0f, 2.5f);  // the burst finds no row
}

namespace {
engine::Spawn* landTurned(Pt to, float degrees) {
  return Spawn::create({JumpTo::create(1.0f, designPoint(to.x, to.y), 70.0f, 1), RotateTo::create(1.0f, degrees)});
}
}  // namespace

// An old part (the battery, the roll) jumps onto the hand panel and leaves with it, and its new
// one rides in; the step is two on from the old part's pick-up.
void Camera_Repairing::oldPartOut(Vec2 p, ToolId old, engine::Sprite* comesIn) {
  if (!carryTool(stepCounter, tools[old], p, handPanel)) return;
  stepCounter = tools[old].steps.takeAt + 2;
  run(tool(old).held, {landTurned(kOldPartOnPanel, -90.0f), moveBy(1.0f, kSlideOut)});
  trayBringsTheNew(comesIn);
}

void Camera_Repairing::newBatteryIn(Vec2 p) {
  if (!carryTool(stepCounter, tools[NewBattery], p, batterySlot)) return;
  stepCounter = 56;
  run(newBattery, {landTurned(kOldBatteryHome, 0.0f)});
  playEffect("open_the_popup.mp3");
  scheduleOnce(&RepairScene::Touchwood_Sound, 1.0f);
  burstAndHintAfter(1.0f, 1.0f);
  scheduleOnce(GenVar_57, 1.1f);
  scheduleCoinAward(1.0f);
}

void Camera_Repairing::newRollIn(Vec2 p) {
  if (!carryTool(stepCounter, tools[NewRoll], p, rollSlot)) return;
  stepCounter = 61;
  run(newRoll, {landTurned(kOldRollHome, 0.0f)});
  run(handPanel, {delay(1.0f), moveBy(1.0f, kSlideOut)});
  run(iron, {delay(2.0f), moveBy(1.0f, kSlideIn)});
  showMarkersAfter(wireRings, 3.0f);
  scheduleOnce(&RepairScene::Touchwood_Sound, 1.0f);
  playEffect("open_the_popup.mp3");
  scheduleCoinAward(1.0f);
  burstAndHintAfter(1.0f, 3.0f);
  scheduleOnce(GenVar_62, 3.1f);
}

// --- steps 62 to 64: the wires ----------------------------------------------------------------

// Only the hit box, 210 left of and 190 below the finger, solders; one wire point a move.
bool Camera_Repairing::solderDrag(Vec2 p) {
  if (stepCounter != 63) return false;
  dragTool(tool(Iron), p);
  if (!meets(ironHitBox, wirePoints[0]) && !meets(ironHitBox, wirePoints[1])) return false;
  stepCounter = 64;
  schedule(&RepairScene::Toothering_Sound, 0.5f, 1, 0.5f);
  scheduleOnce(GenVar_62, 2.5f);
  for (int n = 0; n < 2; ++n) {
    if (wireFlags[n] != 0 || !meets(ironHitBox, wirePoints[n])) continue;
    const WireRow& row = kWires[n];
    wireFlags[n] = 1;
    // A blob of solder shows where no wire was cut.
    solderJoint(*this, iron, {.at = row.ironAt, .rest = kIronHome, .smoke = row.point}, wirePoints[n], wireRings[n], nullptr,
                solderBlobs[n]);
    scheduleOnce(row.burst, 2.0f);
    break;
  }
  return true;
}

void Camera_Repairing::wiresCompletion() {
  if (!allDone(wireFlags, 1, 2)) return;
  run(iron, {delay(2.5f), moveBy(1.0f, kSlideOut)});
  scheduleOnce(GenVar_65, 4.7f);
  scheduleCoinAward(4.0f);
  hintAfter(4.5f);
  scheduleOnce(&RepairScene::Etc_Method, 4.0f);  // finds no row
}

// --- steps 65 to 73: closing, screws back, the test shot --------------------------------------

void Camera_Repairing::backCoverOn(Vec2 p) {
  if (!tapped(stepCounter, p, 65, backCover)) return;
  backCover->setGlobalZOrder(12.0f);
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
  run(handPanel, {delay(2.5f), moveBy(1.0f, kSlideIn)});
  run(screwdriverPanel, {delay(2.5f), moveBy(1.0f, kSlideIn)});
  for (engine::Sprite* s : {insideBody, newRoll, newBattery}) run(s, {delay(2.5f), Hide::create()});
  showMarkersAfter(screwRings, 3.5f);
  playEffect("button_touch.mp3");
  scheduleOnce(&RepairScene::Touchwood_Sound, 2.0f);
  hintAfter(3.5f);
  scheduleOnce(&RepairScene::Etc_Method, 1.0f);  // finds no row
}

// The carried screw, 60 right of and 52 above the finger, must meet a screw not yet driven.
bool Camera_Repairing::screwBackDrag(Vec2 p) {
  if (turnNextScrew(*this, screwsBack, screws, p) < 0) return false;
  heldScrew->setPosition(at(kHeldScrewDriven));
  hide(heldScrew);
  return true;
}

void Camera_Repairing::screwsBackCompletion() {
  if (!allDone(screwBackFlags, 1, 2)) return;
  run(screwdriverPanel, {delay(2.5f), moveBy(1.0f, kSlideOut)});
  run(handPanel, {delay(2.5f), moveBy(1.0f, kSlideOut)});
  scheduleOnce(FrontFlip_Indicate, 3.5f);
  scheduleOnce(GenVar_70, 3.7f);
  scheduleCoinAward(3.0f);
  scheduleOnce(&RepairScene::Etc_Method, 3.0f);
  stopHint();
}

void Camera_Repairing::turnToTheFront(Vec2 p) {
  if (!tapped(stepCounter, p, 70, backCover)) return;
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
  if (!tapped(stepCounter, p, 72, newButton)) return;
  markRepaired(*this);
  playEffect("camera_small_flash.mp3");
  run(newButton, {Hide::create(), delay(1.0f), Show::create()});
  run(pressedButton, {Show::create(), delay(1.0f), Hide::create()});
  run(flashLight, {Show::create(), delay(1.0f), Hide::create()});
  logFinishEvent(*this);
  playEffect("open_the_popup.mp3");
  levelButtonToCentre(*this, 0.0f);
  playEffect("button_touch.mp3");
  scheduleOnce(&RepairScene::View_End_Method, 1.0f);  // no coin award at the end
  hintAfter(1.0f);
}
