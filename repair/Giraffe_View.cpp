#include "repair/Giraffe_View.h"

#include <span>

#include "app/placement.h"
#include "engine/engine.h"

using engine::Hide;
using engine::JumpTo;
using engine::RotateTo;
using engine::ScaleTo;
using engine::Show;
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

constexpr float kNo = repair::kNone;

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

constexpr Pt kParked{2000, 2000};
constexpr Pt kRight{500, 0};
constexpr Pt kLeft{-500, 0};
constexpr const char* kBack = "general_tools_back_to_place.mp3";

// --- steps 101 to 110: ropes --------------------------------------------------------------
constexpr Pt kScissorsHome{669.40863, 661.800323};
constexpr Pt kCutOffset{77, 95};
constexpr Pt kRopeRings[3] = {{347.999207, 286.64801}, {422.39917, 391.211334}, {410.39917, 416.450745}};
// By rope number; made third rope first.
constexpr Pt kRopeHalves[3][2] = {{{416.399139, 314.591675}, {417.599121, 313.690247}},
                                  {{460.799133, 410.14093}, {463.199158, 410.14093}},
                                  {{363.599182, 438.985962}, {363.599182, 440.788818}}};

struct RopeRow {
  int tap;
  int drag;
  int busy;
  Pt cut;  // where the scissors snip
  Setter setter;
  float setterDelay;
};
constexpr RopeRow kRopes[3] = {
    {101, 102, 103, {251.999237, 203.718491}, Giraffe_View::GenVar_104, 2.1f},
    {104, 105, 106, {320.3992, 308.281799}, Giraffe_View::GenVar_107, 2.1f},
    {107, 108, 109, {303.599243, 329.915588}, Giraffe_View::GenVar_110, 4.1f},
};

// --- steps 110 to 120: gel, ink and tapes -------------------------------------------------
constexpr Pt kGelHome{675.598999, 666.084473};
constexpr Pt kBrushHome{735.598999, 611.098572};
constexpr Pt kFoamHome{656.398987, 612.901428};
constexpr Pt kBrushOffset{-70, -10};
// The gel lying on the ink fades with it.
constexpr repair::RubValues kInkRub{.step = -1.0, .increment = 0.408163265306122, .coupledStep = -1.0};
constexpr Pt kPluckerHome{694.79895, 653.464783};
constexpr Pt kPluckerOffset{-60, -50};

struct TapeRow {
  int tap;
  int drag;
  int next;
  Pt onTray;  // where the pulled tape lies on the upper tray
  bool last;  // the tray then leaves with both tapes and the plucker
  Setter setter;
  float setterDelay;
  float hintDelay;
};
constexpr TapeRow kTapes[2] = {
    {115, 116, 117, {670.799011, 602.985931}, false, Giraffe_View::GenVar_118, 1.1f, 1.0f},
    {118, 119, 120, {674.399048, 609.295807}, true, Giraffe_View::GenVar_6, 2.6f, 2.5f},
};

// --- steps 6 to 13: legs ------------------------------------------------------------------
constexpr Pt kLegFitted{467.599121, 262.845306};
constexpr Pt kBrokenLegAside{637.599121, 262.845306};
constexpr Pt kNewLegWaits{707.998962, 770.647827};

// --- steps 151 to 21: paint, glue and ear ---------------------------------------------------
constexpr Pt kPaintSpots[3] = {{269.999237, 561.577454}, {457.199158, 484.056396}, {380.399139, 338.02829}};
constexpr Pt kPaintBursts[3] = {{280.799255, 564.281677}, {467.999146, 470.535278}, {374.39917, 320.000122}};
constexpr Pt kTowelHome{172.799316, 206.422699};
constexpr Pt kTowelOffset{-60, 70};
constexpr repair::RubValues kPaintRub{.step = -2.82, .increment = 0.43};
constexpr Pt kGlueOffset{-70, 70};
constexpr Pt kGunFirstHome{674.817078, 624.400299};
constexpr Pt kGunSecondHome{674.817078, 324.400299};
constexpr Pt kEarWaits{683.831116, 349.600342};

// --- steps 21 to 23: eyes -----------------------------------------------------------------
constexpr Pt kEyeChoices[5] = {{1218.535461, 640}, {1218.535461, 560}, {1218.535461, 480}, {1218.535461, 400},
                               {1218.535461, 320}};
constexpr Pt kEyeBurst{266.399231, 777.013977};
constexpr Pt kNewEyes{277.199219, 786.929443};  // all five new eyes at one place

// --- steps 23 to 30: washing --------------------------------------------------------------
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
constexpr repair::RubValues kShampooRub{.kind = repair::DirtKind::Grow, .step = 0.224, .limit = 1.4, .increment = 0.4};
constexpr repair::RubValues kWaterRub{
    .kind = repair::DirtKind::Shrink, .step = 0.21456, .limit = 0.01, .increment = 0.36, .resumeLoop = false};
constexpr Pt kWaterHome{715.380554, 531.830994};
constexpr Pt kSprayHome{638.580444, 530.413269};
constexpr Pt kWaterOffset{-170, -13};
constexpr Pt kSprayOffset{-70, -3};
constexpr Pt kWaterSpots[3] = {{250.79924, 687.774597}, {453.599091, 457.915527}, {434.39917, 286.64801}};
constexpr Pt kWaterArrows[3] = {{125.999329, 641.802795}, {289.199219, 447.098633}, {188.399292, 276.732544}};
constexpr Pt kWaterBursts[3] = {{273.599243, 680.563354}, {427.199158, 459.718353}, {460.799133, 252.394485}};
constexpr Pt kDryingTowelHome{736.112793, 643.600342};
constexpr repair::RubValues kWipeRub{.step = -2.94, .increment = 0.408163265306122};

// --- steps 30 to 35: top bulb and finish --------------------------------------------------
constexpr Pt kHoles[3] = {{200.399277, 513.802856}, {383.999176, 512.901428}, {567.599121, 512.901428}};
constexpr Pt kHoleRings[3] = {{202.799271, 519.211243}, {387.599152, 517.408447}, {569.999084, 517.408447}};
constexpr Pt kStaticScrews[3] = {{199.19928, 636.394348}, {380.399139, 637.295715}, {566.399048, 635.49292}};
constexpr repair::ItemBurst kBoltBursts[3] = {
    {.at = {200.399277, 493.971802}}, {.at = {386.39917, 493.971802}}, {.at = {568.799011, 493.971802}}};
constexpr double kScrewdriverAbove[3] = {207.599289, 391.199188, 574.799011};  // x of the jump over each hole
constexpr Pt kScrewdriverHome{688.79895, 275.831116};
constexpr Pt kScrewOffset{0, -200};
constexpr void (Giraffe_View::*kBoltBurstCallbacks[3])(float) = {&Giraffe_View::Bolt1_ETC, &Giraffe_View::Bolt2_ETC,
                                                                  &Giraffe_View::Bolt3_ETC};

void hide(engine::Node* node) {
  if (node) node->setVisible(false);
}
void forever(engine::Node* node, engine::Action* action) {
  if (!node || !action) return;
  if (auto* f = engine::RepeatForever::create(action)) node->runAction(f);
}
// Rings turn once every 5 s for the whole scene.
void turning(engine::Node* node) { forever(node, engine::RotateBy::create(5.0f, 360.0f)); }

}  // namespace

engine::Scene* Giraffe_View::createScene() { return makeScene<Giraffe_View>(); }

bool Giraffe_View::init() {
  if (!beginScene(kGiraffe)) return false;
  buildGiraffe();
  buildInkAndTapes();
  buildRopes();
  buildWashing();
  buildCloseUp();
  buildTopBulb();
  buildBoxes();
  buildProgressBars();
  buildHintHand();
  buildCoinBox();
  scheduleFirstTimers();
  startOpening();
  startListening();
  return true;
}

// --- layout ---------------------------------------------------------------------------------

namespace {

using G = Giraffe_View;
constexpr bool kHidden = true;
using giraffe::BoxRow;
using giraffe::Look;
using giraffe::Part;

constexpr Part kGiraffeParts[] = {
    {&G::upperTray, "panel_hand.png", {1187.436768, 578.800293}, 1, 10},
    {&G::giraffeBody, "giraffe_body.png", {389.464783, 500.000305}},
    {&G::otherTopBulb, "top_bulb2.png", {283.199249, 886.084351}},
    {&G::giraffeFace, "Giraffe_face.png", {389.464783, 500.000305}},
    {&G::topBulb, "top_bulb1.png", {398.39917, 872.563232}},
    {&G::wornEye, "Giraffe_eye_lens.png", {392.39917, 506.591583}},
    {&G::earDamage, "damage.png", {398.39917, 774.309814}},
    {&G::rightEar, "right_ear.png", {431.999146, 786.929443}, 1, 0, kHidden},
};
constexpr Part kInkParts[] = {{&G::inkStain, "ink.png", {386.39917, 366.873322}}};
constexpr Part kGelParts[] = {
    {&G::gelIcon, "Panel_gel.png", {1175.598999, 666.084473}, 0.8, 11},
    {&G::gelSmear, "brush_gel.png", {389.928345, 365.555847}, 0},
};
constexpr Part kGelDropParts[] = {{&G::gelDrop, "gel_drop.png", {384.810852, 394.711914}, 1, 11, kHidden}};
constexpr Part kPluckerParts[] = {{&G::plucker, "plucker_001.png", {1194.79895, 653.464783}, 0.9, 11}};
constexpr Part kEyeDoneParts[] = {{&G::eyeDone, "DONE_BUTTON15.png", {1206.866699, 179.7342}}};
constexpr Part kWashingTools[] = {
    {&G::shampooIcon, "panel_shampoo12.png", {1173.915649, 632.800323}, 0.85, 11},
    {&G::heldShampoo, "use_shampoo12.png", kShampooHome, 0.85, 11, kHidden, {0.3f, 0.5f}},
    {&G::shampooGun, "gun_shampoo.png", kGunHome, 1, 11, kHidden},
    {&G::waterIcon, "panel_water.png", {1737.014282, 424.800262}, 0.9, 11, false, {0.7f, 0.6f}},
    {&G::heldWater, "water.png", kWaterHome, 0.9, 11, kHidden, {0.3f, 0.8f}},
};
constexpr Part kDryingTowelParts[] = {
    {&G::dryingTowelIcon, "towel_panel.png", {1197.352234, 569.200287}, 1, 11},
    {&G::dryingTowel, "towel_use.png", kDryingTowelHome, 1, 11, kHidden},
};
constexpr Part kZoomParts[] = {
    {&G::zoomBackground, "bg_zoom.png", {-640, 512}, 1, 6},
    {&G::clockFace, "clock_part_01.png", {646.506927, 773.600403}, 1, 100, kHidden},
};
constexpr Part kGlueParts[] = {
    {&G::zoomGiraffe, "zoom_giraffe.png", {-626.800812, 431.774719}, 1, 6},
    {&G::lowerTray, "panel_hand.png", {1187.436768, 278.800293}, 1, 6},
    {&G::glueDab, "glue_use.png", {537.599121, 545.352112}, 1, 6},
    {&G::newEar, "ear.png", {1183.831116, 349.600342}, 1, 11},
    {&G::gluePanel, "panel_tool.png", {1163.098694, 605.200287}, 1, 11},
    {&G::glueGun, "glue_gun_use.png", kGunFirstHome, 0.5, 11, kHidden, {0.65f, 0.5f}},
    {&G::eyePanel, "POPUP_PANEL.png", {1206.866699, 475.555939}},
    {&G::eyeButton, "eye_button.png", {1218.535461, 630.084473}},
};
constexpr Part kBackdropParts[] = {{&G::blackBackdrop, "zoom_black_bg.png", {384, 512}, 1, 9, kHidden}};
constexpr Part kScrewdriverParts[] = {
    {&G::screwdriverPanel, "screw_driver_panel.png", {1188.79895, 275.831116}, 1, 20},
    {&G::heldScrew, "screw_003.png", {3688.79895, 275.831116}, 1, 20, kHidden},
};

constexpr BoxRow kTowelBox[] = {{&G::towelHitBox, {3688.79895, 510.197235}, 0.5, 0.5, 15, false}};
constexpr BoxRow kBoxes[] = {
    {&G::brushHitBox, {1779.718445, 597.600403}, 1, 1, 5, false},
    {&G::gelTarget, {381.599182, 363.26767}},
    {&G::cutBox, {521.014099, 382.800323}, 2, 2},
};
constexpr BoxRow kLaterBoxes[] = {
    {&G::dryingTowelHitBox, {1779.718445, 597.600403}, 1, 1, 5, false},
    {&G::waterHitBox, {848.225464, 324.000305}, 3, 1, 5},
    {&G::newLegTarget, {453.599091, 178.479065}, 1, 1, 0, false},
    {&G::glueHitBox, {532.732422, 183.600235}, 0.5, 0.5, 0, false},
};

}  // namespace

void Giraffe_View::place(std::span<const Part> parts) {
  for (const Part& part : parts) {
    engine::Sprite* s = addSprite(part.image, part.at, part.scale, {part.z});
    this->*part.slot = s;
    if (!s) continue;
    s->setAnchorPoint(part.anchor);
    if (part.hidden) s->setVisible(false);
  }
}

void Giraffe_View::placeBoxes(std::span<const BoxRow> boxes) {
  for (const BoxRow& box : boxes) {
    engine::Sprite* s = box.perAxis ? addBox(box.at, box.sx, box.sy, {box.z})
                                    : addSprite("Gen_efault.png", box.at, box.sx, {box.z});
    this->*box.slot = s;
    hide(s);
  }
}

// A numbered group, first parked at (1200, 2000), then at its places, started as `look` says.
void Giraffe_View::group(std::span<engine::Sprite*> out, const char* pattern, std::span<const Pt> places,
                         double scale, int z, const Look& look, engine::Node* parent) {
  addGroupTo(parent ? parent : this, out, pattern, places, scale, {z});
  for (engine::Sprite* s : out) {
    if (!s) continue;
    s->setAnchorPoint(look.anchor);
    if (look.rotation != 0.0f) s->setRotation(look.rotation);
    if (look.hidden) s->setVisible(false);
    if (look.bobbing) forever(s, engine::Sequence::create({moveBy(0.5f, {20, 0}), moveBy(0.5f, {-20, 0})}));
  }
}

void Giraffe_View::buildGiraffe() {
  place(kGiraffeParts);
  const Pt legsAt[2] = {kLegFitted, {1207.998962, 770.647827}};
  group(legs, "left_front_leg_0%d.png", legsAt, 1.0, 0, {.anchor = {0.65f, 0.8f}});
  if (legs[1]) legs[1]->setLocalZOrder(11);
  group(paintSpots, "scratch0%d.png", kPaintSpots);
  const Pt arrows[3] = {{369.999237, 561.577454}, {557.199158, 484.056396}, {480.399139, 338.02829}};
  group(paintArrows, "Hand_Indicator.png", arrows, 0.5, 0, {.hidden = true, .rotation = -90.0f, .bobbing = true});
  engine::Sprite* towels[2] = {};
  const Pt towelsAt[2] = {{-417.200668, 185.690292}, {-327.200684, 206.422699}};
  group(towels, "paint_00%d.png", towelsAt, 1.0, 11);
  towelPanel = towels[0];
  towel = towels[1];
}

void Giraffe_View::buildInkAndTapes() {
  place(kInkParts);
  brushFoam = addParticles("BrushBubble.plist", kFoamHome, {10});
  engine::Sprite* brushes[2] = {};
  const Pt brushesAt[2] = {{1235.598999, 611.098572}, kBrushHome};
  group(brushes, "panel_brush12%d.png", brushesAt, 0.8, 11, {.anchor = {0.8f, 0.45f}});
  brushIcon = brushes[0];
  heldBrush = brushes[1];
  hide(heldBrush);
  place(kGelParts);
  const Pt tubesAt[2] = {kGelHome, kGelHome};
  group(gelTubes, "gel_use_01.png", tubesAt, 1.0, 11, {.hidden = true, .rotation = -90.0f});
  place(kGelDropParts);
  const Pt tapesAt[2] = {{449.999115, 172.169174}, {446.39917, 183.887497}};
  group(tapes, "sellotape_0%d.png", tapesAt);
  place(kPluckerParts);
  const Pt holdingAt[2] = {{507.59906, 217.239609}, {479.999115, 246.986038}};
  group(pluckerTapes, "plucker_sellotape_0%d.png", holdingAt, 1.0, 11, {.hidden = true});
}

// The third rope is made first; each ring turns from the start, the first one shown.
void Giraffe_View::buildRopes() {
  for (int k = 2; k >= 0; --k) group(ropes[k], numbered("rope_0%d_0%%d.png", k + 1).c_str(), kRopeHalves[k]);
  group(ropeRings, "Round.png", kRopeRings, 1.0, 0, {.hidden = true});
  for (engine::Sprite* ring : ropeRings) turning(ring);
  if (ropeRings[0]) ropeRings[0]->setVisible(true);
  const Pt scissorsAt[2] = {{1169.40863, 661.800323}, kScissorsHome};
  group(scissors, "scisser_0%d.png", scissorsAt, 1.0, 11, {.anchor = {0.4f, 0.4f}});
  hide(scissors[1]);
}

// The water spots wait barely visible (opacity 11) until the shampoo is done.
void Giraffe_View::buildWashing() {
  group(waterSpots, "water_0%d.png", kWaterSpots, 1.0, 9);
  for (engine::Sprite* spot : waterSpots) {
    if (spot) spot->setOpacity(11);
  }
  group(waterArrows, "Hand_Indicator.png", kWaterArrows, 0.5, 11, {.hidden = true, .rotation = 90.0f, .bobbing = true});
  const Pt eyesAt[5] = {kNewEyes, kNewEyes, kNewEyes, kNewEyes, kNewEyes};
  group(newEyes, "use_eye_000%d.png", eyesAt, 1.0, 0, {.hidden = true});
  place(kEyeDoneParts);
  group(foam, "use-shampoo.png", kFoam, 0.0, 9);
  place(kWashingTools);
  waterSpray = addParticles("LongBlueSpray.plist", kSprayHome, {11});
  place(kDryingTowelParts);
}

// The clock hops in place while it is shown.
void Giraffe_View::buildCloseUp() {
  place(kZoomParts);
  const Pt handsAt[2] = {{643.199295, 766.985901}, {643.199295, 767.887329}};
  group(clockHands, "clock_part_%d.png", handsAt, 1.0, 100, {.hidden = true});
  if (clockHands[0]) clockHands[0]->setAnchorPoint({0.5f, 0.1f});
  if (clockHands[1]) clockHands[1]->setAnchorPoint({0.1f, 0.5f});
  const Pt hops[3] = {{646.506927, 773.600403}, {646.506927, 777.200439}, {647.408325, 774.800415}};
  engine::Sprite* clock[3] = {clockFace, clockHands[0], clockHands[1]};
  for (int k = 0; k < 3; ++k) forever(clock[k], JumpTo::create(1.0f, at(hops[k]), 50.0f, 1));
  place(kGlueParts);
  if (glueDab) glueDab->setOpacity(0);
  group(eyeChoices, "eye_change_0%d.png", kEyeChoices, 0.9);
}

// The switch board and its three holes sit in a popup layer that opens from scale 0; a hole's
// box is its screw frame 1, tested while still hidden.
void Giraffe_View::buildTopBulb() {
  place(kBackdropParts);
  bulbPopup = addChildLayer(repair::LayerStart::Closed, {9});
  if (bulbPopup) {
    popupBoard = addSpriteTo(bulbPopup, "popup12.png", {384, 512}, 1.0, {9});
    switchBoard = addSpriteTo(bulbPopup, "switch.png", {384, 512}, 1.0, {9});
    group(staticScrews, "screw_001.png", kStaticScrews, 1.0, 9, {}, bulbPopup);
    for (engine::Sprite* screw : staticScrews) {
      if (screw) screw->setScale(designScaleX(1.0), designScaleY(1.0));
    }
    for (int hole = 0; hole < 3; ++hole) {
      const Pt frames[3] = {kHoles[hole], kHoles[hole], kHoles[hole]};
      group(holeFrames[hole], "screw_00%d.png", frames, 1.0, 20, {}, bulbPopup);
      hide(holeFrames[hole][0]);
      hide(holeFrames[hole][1]);
    }
  }
  group(holeRings, "IndicatorRound.png", kHoleRings, 1.0, 20, {.hidden = true});
  for (engine::Sprite* ring : holeRings) turning(ring);
  place(kScrewdriverParts);
  const Pt driversAt[2] = {kScrewdriverHome, kScrewdriverHome};
  group(screwDriverFrames, "screw_driver_00%d.png", driversAt, 1.0, 20, {.hidden = true});
}

// The tape targets and the plucker's hit box are made in one loop, as are the rope boxes.
void Giraffe_View::buildBoxes() {
  placeBoxes(kTowelBox);
  engine::Sprite* tapeBoxes[3] = {};
  const Pt tapeBoxesAt[3] = {{457.199158, 172.169174}, {452.399109, 186.591736}, {3410.39917, 416.450745}};
  for (int k = 0; k < 3; ++k) {
    tapeBoxes[k] = addBox({1200, 2000}, 1, 1);
    if (tapeBoxes[k]) tapeBoxes[k]->setPosition(at(tapeBoxesAt[k]));
  }
  tapeTargets[0] = tapeBoxes[0];
  tapeTargets[1] = tapeBoxes[1];
  pluckerHitBox = tapeBoxes[2];
  placeBoxes(kBoxes);
  for (int k = 0; k < 3; ++k) {
    ropeBoxes[k] = addBox({1200, 2000}, 2, 0.5);
    if (ropeBoxes[k]) ropeBoxes[k]->setPosition(at(kRopeRings[k]));
  }
  placeBoxes(kLaterBoxes);
  const Pt glueTargetsAt[2] = {{404.39917, 771.605591}, {542.399048, 545.352112}};
  for (int k = 0; k < 2; ++k) {
    glueTargets[k] = addSprite("Gen_efault.png", glueTargetsAt[k]);
    hide(glueTargets[k]);
  }
}

// The upper tool tray and the scissors on it come in from the right.
void Giraffe_View::startOpening() {
  run(upperTray, {moveBy(1.0f, kLeft)});
  run(scissors[0], {moveBy(1.0f, kLeft)});
}

// --- tools ------------------------------------------------------------------------------------

Giraffe_View::Tool Giraffe_View::scissorsTool() const {
  return {.icon = scissors[0], .held = scissors[0], .hitBox = cutBox, .hitOffset = kCutOffset, .home = kScissorsHome};
}
Giraffe_View::Tool Giraffe_View::gelTool() const { return {.icon = gelIcon, .held = gelTubes[0], .home = kGelHome}; }
Giraffe_View::Tool Giraffe_View::brushTool() const {
  return {.icon = brushIcon, .held = heldBrush, .hitBox = brushHitBox, .hitOffset = kBrushOffset, .home = kBrushHome,
          .loopId = inkLoop, .atHitBox = brushFoam};
}
Giraffe_View::Tool Giraffe_View::towelTool() const {
  return {.icon = towel, .held = towel, .hitBox = towelHitBox, .hitOffset = kTowelOffset, .home = kTowelHome,
          .loopId = towelLoop};
}
Giraffe_View::Tool Giraffe_View::firstGlueTool() const {
  return {.icon = gluePanel, .held = glueGun, .hitBox = glueHitBox, .hitOffset = kGlueOffset, .home = kGunFirstHome};
}
Giraffe_View::Tool Giraffe_View::secondGlueTool() const {
  return {.icon = gluePanel, .held = glueGun, .hitBox = glueHitBox, .hitOffset = kGlueOffset, .home = kGunSecondHome};
}
Giraffe_View::Tool Giraffe_View::brokenLegTool() const { return {.icon = legs[0], .held = legs[0], .home = kBrokenLegAside}; }
Giraffe_View::Tool Giraffe_View::newLegTool() const { return {.icon = legs[1], .held = legs[1], .home = kNewLegWaits}; }
Giraffe_View::Tool Giraffe_View::earTool() const { return {.icon = newEar, .held = newEar, .home = kEarWaits}; }
Giraffe_View::Tool Giraffe_View::shampooTool() const {
  return {.icon = shampooIcon, .held = heldShampoo, .hitBox = shampooGun, .hitOffset = kGunOffset,
          .home = kShampooHome, .loopId = soapLoop};
}
Giraffe_View::Tool Giraffe_View::waterTool() const {
  return {.icon = waterIcon, .held = heldWater, .hitBox = waterHitBox, .hitOffset = kWaterOffset, .home = kWaterHome,
          .loopId = sprayLoop};
}
Giraffe_View::Tool Giraffe_View::dryingTowelTool() const {
  return {.icon = dryingTowelIcon, .held = dryingTowel, .hitBox = dryingTowelHitBox, .home = kDryingTowelHome,
          .loopId = wipeLoop};
}
Giraffe_View::Tool Giraffe_View::screwdriverTool() const {
  return {.icon = screwdriverPanel, .held = screwDriverFrames[0], .hitBox = heldScrew, .hitOffset = kScrewOffset,
          .home = kScrewdriverHome, .frame2 = screwDriverFrames[1]};
}

void Giraffe_View::hintAfter(float seconds) {
  stopHint();
  scheduleOnce(&RepairScene::GenRightPointer_Method, seconds);
}

// --- timed callbacks ----------------------------------------------------------------------------

void Giraffe_View::Glue_Sound(float) { playEffect("Glue_Small.mp3"); }
void Giraffe_View::Oven_Timer_Sound(float) { playEffect("timer_clock_tick_loop12.mp3"); }
void Giraffe_View::Oven_Done_Sound(float) { playEffect("particles_sparkle12.mp3"); }
void Giraffe_View::Screw_Sound(float) { playEffect("P043_screw_rotate.mp3"); }

void Giraffe_View::Bolt1_ETC(float) { itemBurst(kBoltBursts[0]); }
void Giraffe_View::Bolt2_ETC(float) { itemBurst(kBoltBursts[1]); }
void Giraffe_View::Bolt3_ETC(float) { itemBurst(kBoltBursts[2]); }

// The level is over. A screwdriver picked up again after the third screw and still held now
// would find no release that accepts 35 and stay drawn over the repaired giraffe: it goes home
// and hides, as the finish sends the panel away.
void Giraffe_View::GenVar_35(float) {
  Tool screwdriver = screwdriverTool();
  putAwayIfHeld(screwdriver, 33);
  stepCounter = 35;
  repair::setAll(holeFlags, 5);
}

// --- touch handlers -----------------------------------------------------------------------------

// A pick-up moves the step to a drag value, which no tap tests: the held tools go first.
void Giraffe_View::stepsBegan(Vec2 p) {
  takeHeldTool(p);
  pluckerTap(p);
  brokenLegTilt(p);
  brokenLegOff(p);
  towelTap(p);
  eyeButtonTap(p);
  eyePopupTap(p);
  shampooTap(p);
  topBulbTap(p);
}

void Giraffe_View::stepsMoved(Vec2 p) {
  ropeDrag(p);
  gelDrag(p);
  inkRub(p);
  inkCompletion();
  pluckerDrag(p);
  brokenLegDrag(p);
  newLegDrag(p);
  paintRub(p);
  paintSpotsDone();
  paintCompletion();
  firstGlue(p);
  secondGlue(p);
  earDrag(p);
  shampooRub(p);
  shampooCompletion();
  waterRinse(p);
  foamFloor();
  waterCompletion();
  wipeRub(p);
  wipeSpotsDone();
  wipeCompletion();
  if (!screwDrag(p)) finishTest();  // the move that takes a screw ends there
}

void Giraffe_View::stepsEnded(Vec2) {
  returnHeldTool();
  pluckerReturn();
}

// A tap on a held tool's icon at its step takes it; a touch that ends while it is held returns
// it. What else shows or goes home with it is the scene's own.
void Giraffe_View::takeHeldTool(Vec2 p) {
  for (const giraffe::HeldTool& row : kHeldTools) {
    if (!row.takenByTap) continue;
    Tool tool = (this->*row.tool)();
    if (!takeTool(tool, row.steps, p)) continue;
    if (row.loop) this->*row.loop = tool.loopId;
    if (row.taken) (this->*row.taken)();
    return;
  }
}

void Giraffe_View::returnHeldTool() {
  for (const giraffe::HeldTool& row : kHeldTools) {
    Tool tool = (this->*row.tool)();
    if (!returnTakenTool(tool, row.steps)) continue;
    if (row.returned) (this->*row.returned)();
    return;
  }
}

void Giraffe_View::brushFoamOn() {
  if (brushFoam) brushFoam->setVisible(true);
}
void Giraffe_View::brushFoamHome() { runReturn(brushFoam, {moveTo(0.5f, kFoamHome), Hide::create()}); }
void Giraffe_View::brokenLegOverTray() {
  if (legs[0]) legs[0]->setLocalZOrder(11);
}
void Giraffe_View::shampooGunHome() { runReturn(shampooGun, {moveTo(0.5f, kGunHome), Hide::create()}); }
// The spray blinks from the pick-up on, whether the water meets foam or not.
void Giraffe_View::sprayOn() {
  if (!waterSpray) return;
  waterSpray->stopAllActions();
  forever(waterSpray, engine::Sequence::create({Show::create(), delay(0.2f), Hide::create(), delay(0.2f)}));
}
void Giraffe_View::sprayOff() {
  if (!waterSpray) return;
  waterSpray->stopAllActions();
  run(waterSpray, {Hide::create(), moveTo(1.0f, kSprayHome)});
}

using G = Giraffe_View;
const giraffe::HeldTool Giraffe_View::kHeldTools[kHeldToolCount] = {
    {{101, "button_touch123.mp3"}, &G::scissorsTool},
    {{104, "button_touch123.mp3"}, &G::scissorsTool},
    {{107, "button_touch123.mp3"}, &G::scissorsTool},
    {{110}, &G::gelTool},
    {{113, "button_touch.mp3", "ointment_rub.mp3"}, &G::brushTool, true, &G::brushFoamOn, &G::brushFoamHome, &G::inkLoop},
    {{10, "button_touch123.mp3"}, &G::brokenLegTool, true, &G::brokenLegOverTray},
    {{12, "button_touch123.mp3"}, &G::newLegTool},
    {{151}, &G::towelTool, false},
    {{14, "button_touch123.mp3"}, &G::firstGlueTool},
    {{17, "button_touch123.mp3"}, &G::secondGlueTool},
    {{19, "button_touch123.mp3"}, &G::earTool},
    {{23}, &G::shampooTool, false, nullptr, &G::shampooGunHome},
    {{25, "button_touch.mp3", "cleaningSpray.mp3", false}, &G::waterTool, true, &G::sprayOn, &G::sprayOff, &G::sprayLoop},
    {{27, "button_touch.mp3", "wipe_window_rub_2.mp3"}, &G::dryingTowelTool, true, nullptr, nullptr, &G::wipeLoop},
    {{32}, &G::screwdriverTool},
};

// --- steps 101 to 110: ropes --------------------------------------------------------------------

// Only the rope whose ring turns can be cut: the others' boxes are not looked at.
void Giraffe_View::ropeDrag(Vec2 p) {
  for (int k = 0; k < 3; ++k) {
    if (stepCounter != kRopes[k].drag) continue;
    Tool tool = scissorsTool();
    dragTool(tool, p);
    if (scissors[1]) scissors[1]->setPosition(p);
    if (meets(cutBox, ropeBoxes[k])) ropeCut(k);
    return;
  }
}

void Giraffe_View::ropeCut(int k) {
  const RopeRow& row = kRopes[k];
  const bool last = k == 2;
  stepCounter = row.busy;
  run(scissors[0], {moveTo(0.5f, row.cut), Hide::create(), delay(0.5f), Show::create(), delay(0.5f),
                    moveTo(0.5f, kScissorsHome), last ? moveBy(1.0f, kRight) : nullptr});
  run(scissors[1], {moveTo(0.5f, row.cut), Show::create(), delay(0.5f), Hide::create(), delay(0.5f),
                    moveTo(0.5f, kScissorsHome)});
  if (last) run(upperTray, {delay(2.0f), moveBy(1.0f, kRight), moveBy(1.0f, kLeft)});
  if (ropeBoxes[k]) ropeBoxes[k]->setPosition(at(kParked));
  markerDone(ropeRings[k]);
  for (int half = 0; half < 2; ++half) {
    const Pt fall{half == 0 ? 15.0 : -15.0, -200};
    run(ropes[k][half], {delay(1.5f), engine::Spawn::create({moveBy(1.0f, fall), engine::FadeOut::create(1.0f)})});
  }
  if (!last) showMarkerAfter(ropeRings[k + 1], 2.0f);
  scheduleOnce(&RepairScene::Scissor_Sound, 1.0f);
  if (last) {
    run(gelIcon, {delay(3.0f), moveBy(1.0f, kLeft)});
    scheduleCoinAward(1.5f);
  }
  scheduleOnce(row.setter, row.setterDelay);
  scheduleOnce(&RepairScene::Etc_Method, 1.5f);
  hintAfter(4.0f);
}

// --- steps 110 to 120: gel, ink and tapes -------------------------------------------------------

void Giraffe_View::gelDrag(Vec2 p) {
  if (stepCounter != 111) return;
  for (engine::Sprite* tube : gelTubes) {
    if (tube) tube->setPosition(p);
  }
  if (!meets(gelTubes[0], gelTarget)) return;
  stepCounter = 112;
  gelTarget->setPosition(at(kParked));
  // Two tubes take turns on one spot while the gel drops twice.
  squeezeTube(gelTubes[0], gelTubes[1], gelDrop, {517.199097, 427.267639}, kGelHome);
  run(gelIcon, {delay(2.75f), Show::create(), delay(0.5f), moveBy(1.0f, kRight)});
  run(upperTray, {delay(2.75f), delay(0.5f), moveBy(1.0f, kRight), moveBy(1.0f, kLeft)});
  run(brushIcon, {delay(4.25f), moveBy(1.0f, kLeft)});
  run(gelSmear, {delay(0.5f), ScaleTo::create(1.0f, 0.5f), delay(0.5f), ScaleTo::create(1.0f, 1.0f)});
  slideBarsIn(5.25f);
  playEffect("open_the_popup.mp3");
  scheduleOnce(GenVar_113, 5.35f);
  scheduleOnce(&RepairScene::Etc_Method, 2.5f);
  hintAfter(5.25f);
}

void Giraffe_View::inkRub(Vec2 p) {
  if (stepCounter != 114) return;
  Tool tool = brushTool();
  dragTool(tool, p);
  engine::Node* const smear[] = {gelSmear};
  rubDirt(tool, inkStain, inkBar(), kInkRub, smear);
}

void Giraffe_View::inkCompletion() {
  if (!barCompleted(inkBar())) return;
  stepCounter = 115;
  engine::Sprite* const stained[] = {inkStain, gelSmear};
  clearSpots(stained, false);
  if (brushHitBox) brushHitBox->setPosition(at(kParked));
  run(heldBrush, {moveTo(1.0f, kBrushHome), Hide::create()});
  run(brushIcon, {delay(1.0f), Show::create(), moveBy(1.0f, kRight)});
  run(upperTray, {delay(1.0f), moveBy(1.0f, kRight), moveBy(1.0f, kLeft)});
  run(brushFoam, {moveTo(1.0f, kFoamHome), Hide::create(), moveBy(1.0f, kRight)});
  engine::audio().stopEffect(inkLoop);
  stageCompleted(inkBar(), {.litStarBack = true, .burstScale = 0.5});
  run(plucker, {delay(2.0f), moveBy(1.0f, kLeft)});
  scheduleCoinAward(1.0f);
  scheduleOnce(&RepairScene::Etc_Method, 1.0f);
  hintAfter(3.0f);
}

// The plucker is held a little larger than it lies on the tray.
void Giraffe_View::pluckerTap(Vec2 p) {
  for (const TapeRow& row : kTapes) {
    if (stepCounter != row.tap || !contains(plucker, p)) continue;
    stepCounter = row.drag;
    stopReturn(plucker);
    plucker->setScale(1.0f);
    playEffect("button_touch.mp3");
    stopHint();
    return;
  }
}

void Giraffe_View::pluckerDrag(Vec2 p) {
  for (int k = 0; k < 2; ++k) {
    const TapeRow& row = kTapes[k];
    if (stepCounter != row.drag) continue;
    if (plucker) plucker->setPosition(p);
    if (pluckerHitBox) pluckerHitBox->setPosition(p + by(kPluckerOffset));
    if (!meets(pluckerHitBox, tapeTargets[k])) return;
    stepCounter = row.next;
    playEffect("p7s_paper1.mp3");
    tapeTargets[k]->setPosition(at(kParked));
    run(plucker, {Hide::create(), delay(0.5f), moveTo(0.5f, kPluckerHome), Show::create(), ScaleTo::create(0.01f, 0.9f),
                  row.last ? delay(0.5f) : nullptr, row.last ? moveBy(1.0f, kRight) : nullptr});
    run(pluckerTapes[k], {Show::create(), delay(0.5f), moveTo(0.5f, kPluckerHome), Hide::create()});
    if (tapes[k]) tapes[k]->setLocalZOrder(10);
    run(tapes[k], {Hide::create(), moveTo(1.0f, row.onTray), Show::create(), row.last ? delay(0.5f) : nullptr,
                   row.last ? moveBy(1.0f, kRight) : nullptr});
    if (row.last) {
      run(tapes[0], {delay(1.5f), moveBy(1.0f, kRight)});
      run(upperTray, {delay(1.5f), moveBy(1.0f, kRight)});
      scheduleCoinAward(1.0f);
    }
    scheduleOnce(row.setter, row.setterDelay);
    scheduleOnce(&RepairScene::Etc_Method, 1.0f);
    hintAfter(row.hintDelay);
    return;
  }
}

void Giraffe_View::pluckerReturn() {
  for (const TapeRow& row : kTapes) {
    if (stepCounter != row.drag) continue;
    stepCounter = row.tap;
    playEffect(kBack);
    runReturn(plucker, {moveTo(0.5f, kPluckerHome), ScaleTo::create(0.01f, 0.9f)});
    return;
  }
}

// --- steps 6 to 13: legs ------------------------------------------------------------------------

void Giraffe_View::brokenLegTilt(Vec2 p) {
  if (stepCounter != 6 || !contains(legs[0], p)) return;
  stepCounter = 7;
  run(legs[0], {RotateTo::create(0.25f, 20.0f)});
  playEffect("button_touch123.mp3");
  scheduleOnce(GenVar_8, 1.1f);
  scheduleOnce(&RepairScene::Etc_Method, 0.5f);
  hintAfter(1.0f);
}

// The second tap turns the leg the other way and takes it off the body; the tray comes for it.
void Giraffe_View::brokenLegOff(Vec2 p) {
  if (stepCounter != 8 || !contains(legs[0], p)) return;
  stepCounter = 9;
  run(legs[0], {RotateTo::create(0.25f, -25.0f), delay(0.25f), moveBy(0.5f, {170, 0})});
  scheduleOnce(&RepairScene::Touchwood_Sound, 0.5f);
  run(upperTray, {delay(1.0f), moveBy(1.0f, kLeft)});
  playEffect("button_touch123.mp3");
  scheduleOnce(GenVar_10, 2.1f);
  scheduleOnce(&RepairScene::Etc_Method, 1.0f);
  hintAfter(2.0f);
}

void Giraffe_View::brokenLegDrag(Vec2 p) {
  if (stepCounter != 11 || !legs[0]) return;
  legs[0]->setPosition(p);
  if (!meets(legs[0], upperTray)) return;
  stepCounter = 12;
  playEffect("open_the_popup.mp3");
  run(legs[0], {JumpTo::create(0.5f, at({657.998962, 752.619629}), 100.0f, 1), delay(0.5f), moveBy(1.0f, kRight)});
  run(upperTray, {delay(0.5f), delay(0.5f), moveBy(1.0f, kRight), moveBy(1.0f, kLeft)});
  run(legs[1], {delay(2.0f), moveBy(1.0f, kLeft)});
  scheduleOnce(&RepairScene::Etc_Method, 1.0f);
  hintAfter(3.0f);
}

// The new leg lands where the broken one was and is screwed in with a wiggle.
void Giraffe_View::newLegDrag(Vec2 p) {
  if (stepCounter != 13 || !legs[1]) return;
  legs[1]->setPosition(p);
  if (!meets(legs[1], newLegTarget)) return;
  stepCounter = 151;
  legs[1]->setLocalZOrder(5);
  playEffect("open_the_popup.mp3");
  run(legs[1], {JumpTo::create(0.5f, at(kLegFitted), 100.0f, 1), delay(0.5f), RotateTo::create(0.25f, 25.0f),
                delay(0.25f), RotateTo::create(0.25f, -25.0f), delay(0.25f), RotateTo::create(0.25f, 0.0f),
                delay(0.25f)});
  run(upperTray, {delay(0.5f), delay(0.5f), moveBy(1.0f, kRight)});
  run(towelPanel, {delay(2.0f), moveBy(1.0f, kRight)});
  run(towel, {delay(2.0f), moveBy(1.0f, kRight)});
  showMarkersAfter(paintArrows, 3.0f);
  slideBarsIn(2.0f);
  schedule(&Giraffe_View::Screw_Sound, 0.5f, 2, 1.0f);
  scheduleCoinAward(2.5f);
  scheduleOnce(&RepairScene::Etc_Method, 2.5f);
  hintAfter(3.0f);
}

// --- steps 151 to 21: paint, glue and ear ---------------------------------------------------

// The towel is its own panel icon; its loop waits paused for the first rub. Here the click
// comes before the loop starts, so the pick-up is the scene's own.
void Giraffe_View::towelTap(Vec2 p) {
  if (stepCounter != 151 || !contains(towel, p)) return;
  stepCounter = 152;
  stopReturn(towelTool());
  playEffect("button_touch123.mp3");
  towelLoop = startLoop("towel.mp3", true);
  stopHint();
}

void Giraffe_View::paintRub(Vec2 p) {
  if (stepCounter != 152) return;
  Tool tool = towelTool();
  dragTool(tool, p);
  rubDirts(tool, paintSpots, paintBar(), kPaintRub);
}

void Giraffe_View::paintSpotsDone() {
  for (int k = 0; k < 3; ++k) spotDone(paintSpots[k], kPaintBursts[k], 0.5, paintArrows[k]);
}

void Giraffe_View::paintCompletion() {
  if (!barCompleted(paintBar())) return;
  stepCounter = 14;
  clearSpots(paintSpots, false);
  run(towel, {moveTo(1.0f, kTowelHome), moveBy(1.0f, kLeft)});
  run(towelPanel, {delay(1.0f), moveBy(1.0f, kLeft)});
  engine::audio().stopEffect(towelLoop);
  stageCompleted(paintBar(), {.litStarBack = true});
  run(gluePanel, {delay(2.0f), moveBy(1.0f, kLeft)});
  run(upperTray, {delay(2.0f), moveBy(1.0f, kLeft)});
  scheduleCoinAward(1.0f);
  scheduleOnce(&RepairScene::Etc_Method, 1.0f);
  hintAfter(3.0f);
}

// The first dab on the head opens the close-up; the glue panel comes back lower for the second.
void Giraffe_View::firstGlue(Vec2 p) {
  if (stepCounter != 15) return;
  Tool tool = firstGlueTool();
  dragTool(tool, p);
  if (!meets(glueHitBox, glueTargets[0])) return;
  stepCounter = 16;
  playEffect("tool_aayu.mp3");
  run(zoomBackground, {moveTo(1.0f, {384, 512})});
  run(zoomGiraffe, {moveBy(1.0f, {1024, 0})});
  run(glueGun, {moveTo(1.0f, kGunFirstHome), Hide::create(), moveBy(0.01f, {0, -300})});
  run(gluePanel, {delay(1.0f), Show::create(), moveBy(1.0f, kRight), moveBy(0.01f, {0, -300}), moveBy(1.0f, kLeft)});
  run(upperTray, {delay(1.0f), moveBy(1.0f, kRight)});
  run(lowerTray, {delay(2.0f), moveBy(1.0f, kLeft)});
  scheduleOnce(&RepairScene::ToolCome_Sound, 2.0f);
  scheduleOnce(&RepairScene::ToolBack_Sound, 1.0f);
  scheduleOnce(GenVar_17, 3.1f);
  hintAfter(3.0f);
}

void Giraffe_View::secondGlue(Vec2 p) {
  if (stepCounter != 18) return;
  Tool tool = secondGlueTool();
  dragTool(tool, p);
  if (!meets(glueHitBox, glueTargets[1])) return;
  stepCounter = 19;
  run(glueGun, {moveTo(0.5f, {606.799133, 512}), moveTo(1.0f, {640.399109, 422.76062}), moveTo(1.0f, kGunSecondHome),
                Hide::create()});
  run(glueDab, {delay(0.5f), engine::FadeIn::create(1.0f)});
  run(gluePanel, {delay(2.5f), Show::create(), moveBy(1.0f, kRight)});
  run(lowerTray, {delay(2.5f), moveBy(1.0f, kRight), moveBy(1.0f, kLeft)});
  run(newEar, {delay(3.5f), moveBy(1.0f, kLeft)});
  scheduleOnce(&Giraffe_View::Glue_Sound, 0.5f);
  scheduleOnce(&RepairScene::Etc_Method, 1.5f);
  hintAfter(4.5f);
}

// The ear dries for 8 s under the ticking clock; then the close-up slides away and the eye
// button comes.
void Giraffe_View::earDrag(Vec2 p) {
  if (stepCounter != 20 || !newEar) return;
  newEar->setPosition(p);
  if (!meets(newEar, glueDab)) return;
  stepCounter = 21;
  if (rightEar) rightEar->setVisible(true);
  hide(earDamage);
  run(newEar, {JumpTo::create(0.5f, at({594.799164, 564.281677}), 70.0f, 1), delay(9.5f), moveBy(1.0f, {-1024, 0})});
  run(lowerTray, {delay(0.5f), moveBy(1.0f, kRight)});
  run(glueDab, {delay(0.5f), engine::FadeOut::create(8.0f)});
  run(zoomGiraffe, {delay(10.0f), moveBy(1.0f, {-1024, 0})});
  run(zoomBackground, {delay(10.0f), moveBy(1.0f, {-1024, 0})});
  playEffect("open_the_popup.mp3");
  run(clockFace, {delay(0.5f), Show::create(), delay(8.0f), Hide::create()});
  run(clockHands[0], {delay(0.5f), Show::create(), engine::RotateBy::create(8.0f, 35.0f), Hide::create()});
  run(clockHands[1], {delay(0.5f), Show::create(), engine::RotateBy::create(8.0f, 360.0f), Hide::create()});
  scheduleOnce(&Giraffe_View::Oven_Done_Sound, 8.5f);
  schedule(&Giraffe_View::Oven_Timer_Sound, 1.0f, 7, 0.5f);
  scheduleOnce(&RepairScene::ToolCome_Sound, 11.0f);
  run(eyeButton, {delay(11.0f), moveBy(1.0f, kLeft)});
  scheduleCoinAward(11.0f);
  scheduleOnce(&RepairScene::Etc_Method, 8.5f);
  hintAfter(12.0f);
}

// --- steps 21 to 23: eyes -----------------------------------------------------------------------

void Giraffe_View::eyeButtonTap(Vec2 p) {
  if (stepCounter != 21 || !contains(eyeButton, p)) return;
  stepCounter = 22;
  playEffect("button_touch123.mp3");
  run(eyeButton, {moveBy(1.0f, kRight)});
  run(eyePanel, {delay(1.0f), moveBy(1.0f, kLeft)});
  for (engine::Sprite* choice : eyeChoices) run(choice, {delay(1.0f), moveBy(1.0f, kLeft)});
  run(eyeDone, {delay(1.0f), moveBy(1.0f, kLeft)});
  scheduleOnce(&RepairScene::ToolBack_Sound, 0.1f);
  scheduleOnce(&RepairScene::ToolCome_Sound, 1.0f);
  stopHint();  // no hint while the eyes are chosen
}

// One gate for the whole popup: a tap on the done button still goes on to the choices.
void Giraffe_View::eyePopupTap(Vec2 p) {
  if (stepCounter != 22) return;
  if (contains(eyeDone, p)) {
    stepCounter = 23;
    for (engine::Sprite* choice : eyeChoices) run(choice, {moveBy(1.0f, kRight)});
    run(eyePanel, {moveBy(1.0f, kRight)});
    run(eyeDone, {moveBy(1.0f, kRight)});
    run(shampooIcon, {delay(1.0f), moveBy(1.0f, kLeft)});
    slideBarsIn(1.0f);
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

// --- steps 23 to 30: washing --------------------------------------------------------------------

// The held shampoo and its gun show together; the click comes before the loop starts.
void Giraffe_View::shampooTap(Vec2 p) {
  if (stepCounter != 23 || !contains(shampooIcon, p)) return;
  stepCounter = 24;
  stopReturn(shampooTool());
  for (engine::Sprite* s : {heldShampoo, shampooGun}) {
    if (s) s->setVisible(true);
  }
  hide(shampooIcon);
  playEffect("button_touch123.mp3");
  soapLoop = startLoop("rubbing_soap.mp3", true);
  stopHint();
}

// Foam grows wherever the gun passes, each blob up to seven times.
void Giraffe_View::shampooRub(Vec2 p) {
  if (stepCounter != 24) return;
  Tool tool = shampooTool();
  dragTool(tool, p);
  rubDirts(tool, foam, shampooBar(), kShampooRub);
}

void Giraffe_View::shampooCompletion() {
  if (!barCompleted(shampooBar())) return;
  stepCounter = 25;
  for (engine::Sprite* spot : waterSpots) {
    if (spot) spot->setOpacity(255);
  }
  for (engine::Sprite* blob : foam) {
    if (blob) blob->setScale(designScale(1.5));
  }
  run(shampooGun, {moveTo(0.5f, kGunHome), Hide::create()});
  run(heldShampoo, {moveTo(0.5f, kShampooHome), Hide::create()});
  run(shampooIcon, {delay(0.5f), Show::create(), delay(0.5f), moveBy(1.0f, kRight)});
  engine::audio().stopEffect(soapLoop);
  stageCompleted(shampooBar(), {.litStarBack = true, .barsComeBack = true});
  run(waterIcon, {delay(2.5f), moveTo(1.0f, {737.014282, 424.800262})});
  scheduleCoinAward(1.0f);
  scheduleOnce(&RepairScene::Etc_Method, 1.0f);
  hintAfter(3.5f);
}

void Giraffe_View::waterRinse(Vec2 p) {
  if (stepCounter != 26) return;
  Tool tool = waterTool();
  dragTool(tool, p);
  if (waterSpray) waterSpray->setPosition(p + by(kSprayOffset));
  rubDirts(tool, foam, waterBar(), kWaterRub);
}

// A blob's last shrink goes a little below 0; it is set to 0 on the same move.
void Giraffe_View::foamFloor() { floorShrunk(foam, kWaterRub.limit); }

void Giraffe_View::waterCompletion() {
  if (!barCompleted(waterBar())) return;
  stepCounter = 27;
  for (engine::Sprite* blob : foam) {
    if (blob) blob->setScale(0.0f);
  }
  if (waterHitBox) waterHitBox->setPosition(at(kParked));
  run(heldWater, {moveTo(1.0f, {947.380554, 313.200256}), Hide::create(), moveBy(1.0f, kRight)});
  run(waterIcon, {delay(1.0f), Show::create(), moveBy(1.0f, kRight)});
  engine::audio().stopEffect(sprayLoop);
  run(dryingTowelIcon, {delay(2.0f), moveBy(1.0f, kLeft)});
  run(upperTray, {delay(2.0f), moveBy(1.0f, kLeft)});
  showMarkersAfter(waterArrows, 3.0f);
  stageCompleted(waterBar(), {.litStarBack = true, .barsComeBack = true});
  sprayOff();
  scheduleCoinAward(1.0f);
  scheduleOnce(&RepairScene::Etc_Method, 1.0f);
  hintAfter(3.0f);
}

void Giraffe_View::wipeRub(Vec2 p) {
  if (stepCounter != 28) return;
  Tool tool = dryingTowelTool();
  dragTool(tool, p);
  rubDirts(tool, waterSpots, wipeBar(), kWipeRub);
}

void Giraffe_View::wipeSpotsDone() {
  for (int k = 0; k < 3; ++k) spotDone(waterSpots[k], kWaterBursts[k], 0.5, waterArrows[k]);
}

// The last rub stage: the bar set leaves for good.
void Giraffe_View::wipeCompletion() {
  if (!barCompleted(wipeBar())) return;
  stepCounter = 29;
  clearSpots(waterSpots, false);
  if (dryingTowelHitBox) dryingTowelHitBox->setPosition(at(kParked));
  run(dryingTowel, {moveTo(1.0f, kDryingTowelHome), Hide::create(), moveBy(1.0f, kRight)});
  run(dryingTowelIcon, {delay(1.0f), Show::create(), moveBy(1.0f, kRight)});
  engine::audio().stopEffect(wipeLoop);
  stageCompleted(wipeBar());
  run(upperTray, {delay(1.0f), moveBy(1.0f, kRight)});
  scheduleOnce(GenVar_30, 2.1f);
  scheduleCoinAward(1.0f);
  scheduleOnce(&RepairScene::Etc_Method, 1.0f);
  hintAfter(2.0f);
}

// --- steps 30 to 35: top bulb and finish --------------------------------------------------------

// The bulb's switch board opens in a popup that grows from nothing.
void Giraffe_View::topBulbTap(Vec2 p) {
  if (stepCounter != 30 || !contains(topBulb, p)) return;
  stepCounter = 31;
  playEffect("tool_aayu.mp3");
  if (blackBackdrop) blackBackdrop->setVisible(true);
  run(bulbPopup, {ScaleTo::create(1.0f, 1.0f)});
  showMarkersAfter(holeRings, 1.0f);
  if (upperTray) upperTray->setPosition(at({1187.436768, 250}));
  run(upperTray, {delay(1.0f), moveBy(1.0f, kLeft)});
  run(screwdriverPanel, {delay(1.0f), moveBy(1.0f, kLeft)});
  scheduleOnce(GenVar_32, 2.1f);
  hintAfter(2.0f);
}

// The screw hangs below the screwdriver; the first free hole it meets takes it. True when a
// hole took the screw on this move.
bool Giraffe_View::screwDrag(Vec2 p) {
  if (stepCounter != 33) return false;
  Tool tool = screwdriverTool();
  dragTool(tool, p);
  for (int k = 0; k < 3; ++k) {
    if (holeFlags[k] != 0 || !meets(heldScrew, holeFrames[k][0])) continue;
    screwIn(k);
    return true;
  }
  return false;
}

void Giraffe_View::screwIn(int k) {
  holeFlags[k] = 1;
  stepCounter = 34;
  if (heldScrew) {
    heldScrew->setPosition(at({688.338196, 325.200287}));
    heldScrew->setVisible(false);
  }
  markerDone(holeRings[k]);
  for (engine::Sprite* s : screwDriverFrames) {
    run(s, {JumpTo::create(0.5f, at({kScrewdriverAbove[k], 737.352051}), 50.0f, 1), moveBy(0.75f, {0, -20}),
            delay(0.25f), moveTo(1.0f, kScrewdriverHome), Hide::create()});
  }
  run(holeFrames[k][2], {Show::create(), delay(0.75f), Hide::create()});
  run(holeFrames[k][1], {delay(0.75f), Show::create(), delay(0.25f), Hide::create()});
  run(holeFrames[k][0], {delay(1.0f), Show::create()});
  scheduleOnce(&RepairScene::ScrewDriver_ShowHide, 0.5f);
  run(screwdriverPanel, {delay(2.5f), Show::create()});
  scheduleOnce(&RepairScene::BoltRotate_Sound, 0.5f);
  scheduleOnce(&RepairScene::BoltPut_Sound, 2.5f);
  scheduleOnce(GenVar_32, 2.5f);
  scheduleOnce(kBoltBurstCallbacks[k], 2.0f);
}

// The first move after the third screw, whatever the step, closes the popup and ends the level.
void Giraffe_View::finishTest() {
  if (!repair::allDone(holeFlags, 1, 2)) return;
  markRepaired();
  run(screwdriverPanel, {delay(2.5f), moveBy(1.0f, kRight)});
  run(upperTray, {delay(2.5f), moveBy(1.0f, kRight)});
  run(bulbPopup, {delay(2.5f), ScaleTo::create(1.0f, 0.0f)});
  run(blackBackdrop, {delay(3.5f), Hide::create()});
  logFinishEvent();
  playEffect("open_the_popup.mp3");
  levelButtonToCentre(3.5f);
  scheduleOnce(&Giraffe_View::GenVar_35, 3.7f);
  scheduleCoinAward(3.5f);
  scheduleOnce(&RepairScene::View_End_Method, 3.5f);
  scheduleOnce(&RepairScene::Etc_Method, 3.0f);  // finds no case: nothing shows
  stopHint();
}

