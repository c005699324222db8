#include "repair/Casio_View.h"

#include <algorithm>
#include <array>

#include "app/placement.h"
#include "engine/engine.h"

using engine::Hide;
using engine::JumpTo;
using engine::Show;
using engine::Vec2;
using repair::BurstCase;
using repair::HintCase;
using repair::HintShape;
using repair::Pt;
using repair::ZOrder;

namespace {

using Setter = void (Casio_View::*)(float);

using repair::allAre;
using repair::allDone;
using repair::setAll;
using repair::blink;
using repair::drag;
using repair::stepBurst;

bool screwsOutCounted(const RepairScene& s) { return allAre(static_cast<const Casio_View&>(s).screwFlags, 2); }
bool roachesCounted(const RepairScene& s) { return allAre(static_cast<const Casio_View&>(s).roachFlags, 2); }

// The hint hand, by the step counter when the hint runs (busy values point at what comes). The
// rows with a test come after the step row they share a moment with, so that they win.
constexpr HintCase kHints[] = {
    drag(0, {363.599182, 199.211426}, {574.799011, 475.042267}),
    drag(3, {676.799011, 490.366241}, {212.399277, 200.112839}),
    {.shape = HintShape::TapBlink, .a = {418.799164, 189.295944}, .when = screwsOutCounted},
    drag(7, {671.998962, 505.690155}, {332.3992, 301.070557}),
    {.shape = HintShape::DragLoop, .a = {676.799011, 507.492981}, .b = {275.999237, 204.619843}, .when = roachesCounted},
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

constexpr Pt kParked{2000, 2000};
constexpr Pt kOut{500, 0};
constexpr Pt kIn{-500, 0};

// --- steps 0 to 2 and 35 to 38: keys -----------------------------------------------------------
constexpr Pt kKeyHomes[9] = {{189.599274, 274.929688}, {265.199249, 265.014252}, {346.799225, 261.4086},
                             {435.599121, 261.4086},   {518.399109, 264.112793}, {583.199036, 273.831116},
                             {223.199265, 292.056458}, {389.999146, 287.549438}, {555.599121, 290.253662}};
constexpr Pt kKeyLandings[9] = {{572.399048, 528.225342}, {552.399048, 528.225342}, {532.399048, 528.225342},
                                {572.399048, 528.225342}, {592.399048, 528.225342}, {612.399048, 528.225342},
                                {558.399048, 528.225342}, {588.399048, 528.225342}, {602.399048, 528.225342}};
constexpr Pt kBasketParked{1065.199097, 508.394379};

constexpr Setter kBasketZorder[9] = {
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

// --- steps 2 to 7: screws out -------------------------------------------------------------------
constexpr Pt kDriverRest{637.199097, 545.352112};
constexpr Pt kLooseScrew{634.799011, 383.098663};  // where a removed screw flies to
constexpr Pt kScrewHoles[3] = {{176.399292, 275.831116}, {385.199188, 404.732483}, {590.399048, 276.732544}};
constexpr Pt kUnscrewAt[3] = {{181.19928, 416.450745}, {389.999146, 544.450745}, {595.199097, 416.450745}};
constexpr Pt kFastenAt[3] = {{181.19928, 436.450745}, {389.999146, 564.450745}, {595.199097, 436.450745}};
constexpr Pt kScrewBursts[3] = {{179.999298, 257.802948}, {386.39917, 391.211334}, {590.399048, 258.704346}};
constexpr Pt kDriverTipOffset{-5, -150};
constexpr Pt kScrewBackTipOffset{-5, -165};
constexpr repair::ItemBurst kScrewBurstRows[3] = {{.at = kScrewBursts[0]}, {.at = kScrewBursts[1]}, {.at = kScrewBursts[2]}};
constexpr auto Bolt1_ETC = &RepairScene::BurstAt<kScrewBurstRows[0]>;
constexpr auto Bolt2_ETC = &RepairScene::BurstAt<kScrewBurstRows[1]>;
constexpr auto Bolt3_ETC = &RepairScene::BurstAt<kScrewBurstRows[2]>;
constexpr void (RepairScene::*kBoltBursts[3])(float) = {Bolt1_ETC, Bolt2_ETC, Bolt3_ETC};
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

constexpr repair::RubValues fade(double step, double increment) {
  return {.kind = repair::DirtKind::Fade, .step = step, .increment = increment};
}
// One rub stage's values; its sprites are found by `RubParts` below.
struct RubStage {
  int pickStep;  // the rub step is one more, the done step two more
  Pt home;       // where the tool goes back to
  Pt tipOffset;  // the tip box from the finger
  repair::RubValues rub;
  const char* loop;
  double burstScale;
  const Pt* bursts;
  bool last;  // the earbud: the bar set stays out and no tool follows
};
constexpr RubStage kRubs[Casio_View::kRubStages] = {
    {10, {641.999023, 586.816895}, {0, 0}, fade(-2.82, 0.43), "towel.mp3", 0.5, kTissueBursts, false},
    {12, {619.199036, 584.112671}, {-50, 70}, fade(-6.86, 0.43), "towel_use.mp3", 0.25, kWebs, false},
    {14, {615.599121, 585.014099}, {-60, -52}, fade(-4.9, 0.408163265306122), "brush_comb_hair1.mp3", 0.25, kDust, false},
    {16, {615.599121, 550.014099}, {-60, -87}, fade(-1.96, 0.408163265306122), "towel_use.mp3", 0.25, kEarbudBursts, true},
};

// --- steps 19 to 23: soldering ------------------------------------------------------------------
constexpr Pt kIronPlace{193.199295, 721.126709};
constexpr Pt kSolderAt{311.999207, 679.661865};
constexpr Pt kSmokeAt{412.799164, 553.464783};
constexpr Pt kIronTipOffset{120, -105};

// --- steps 23 to 32: cover and cells ------------------------------------------------------------
constexpr Pt kCellsOnTray[2] = {{629.577637, 563.200287}, {661.859314, 544.000305}};
constexpr Pt kCellSeats[2] = {{379.199158, 329.014191}, {376.799194, 286.64801}};
struct CellRow {
  int pickStep;  // held one more, landed two more
  void (RepairScene::*setter)(float);
  bool lastCell;
};
constexpr CellRow kCells[2] = {{26, &Casio_View::GenVar<29>, false}, {29, &Casio_View::GenVar<32>, true}};

// --- steps 38 to 45: brush, gel and polish ------------------------------------------------------
constexpr Pt kBrushRest{473.783752, 498.489502};
constexpr Pt kSqueezeAt{513.599121, 581.408447};
constexpr Pt kGelPlace{641.999023, 606.816895};
constexpr Pt kBrushPlace{681.999023, 586.816895};
constexpr Pt kBubblesRest{327.599213, 530.028198};
constexpr Pt kPolishOffset{-70, -10};
constexpr repair::ToolSteps kPolishSteps{.takeAt = 43, .loop = "ointment_rub.mp3"};
constexpr repair::RubValues kPolish = fade(-1.0, 0.408163265306122);

// The tools that are only taken, carried to their target and let go: the iron (its own icon),
// the brush and the gel tube. A touch that ends before the target sends them home.
constexpr int kCarriedTools = 3;
constexpr repair::ToolSteps kCarriedSteps[kCarriedTools] = {{.takeAt = 20}, {.takeAt = 38}, {.takeAt = 40}};

void hide(engine::Node* node) {
  if (node) node->setVisible(false);
}
void show(engine::Node* node) {
  if (node) node->setVisible(true);
}
void setZ(engine::Node* node, int z) {
  if (node) node->setLocalZOrder(z);
}
void park(engine::Node* node) {
  if (node) node->setPosition(designPoint(kParked.x, kParked.y));
}
// The marker kinds: rings turn, arrows nudge; both run for the scene's whole life.
void turnForever(engine::Node* node) {
  if (!node) return;
  if (auto* turn = engine::RepeatForever::create(engine::RotateBy::create(5.0f, 360.0f))) node->runAction(turn);
}
void forever(engine::Node* node, engine::Sequence* loop) {
  if (!node || !loop) return;
  if (auto* f = engine::RepeatForever::create(loop)) node->runAction(f);
}

}  // namespace

// --- timed callbacks (defined first: the tables above name them) -----------------------------

template <int K>
void Casio_View::Basket_Zorder(float) {
  setZ(basketBack, 8);
  setZ(keys[K - 1], 10);
  setZ(basketFront, 11);
}

void Casio_View::TrashZorder_Decrease(float) {
  for (int k = 0; k < kKeys; ++k) setZ(keys[k], k < 6 ? 8 : 9);
}

namespace {
constexpr auto GenVar_2 = &RepairScene::GroupVar<2, &Casio_View::keyFlags, 5>;
constexpr auto GenVar_38 = &RepairScene::GroupVar<38, &Casio_View::keyBackFlags, 5>;
constexpr Pt kCanOut{1145.59906, 602.140808};  // the spray can's place off the screen
}  // namespace

repair::Tool Casio_View::driver(engine::Sprite* carried) {
  return {.icon = driverPanel, .held = drivers[0], .hitBox = carried, .home = kDriverRest, .frame2 = drivers[1]};
}
repair::Tool Casio_View::sprayTool() { return {.icon = sprayCan, .held = sprayCan, .hitBox = sprayTip}; }
repair::Tool Casio_View::polishBrush() {
  return {.icon = workingBrush, .held = workingBrush, .hitBox = polishTip, .hitOffset = kPolishOffset, .loopId = polishLoop,
          .atHitBox = brushBubbles};
}
repair::Tool Casio_View::carriedTool(int t) {
  switch (t) {
    case 0: return {.icon = iron, .held = iron, .home = kIronPlace};
    case 1: return {.icon = brushPanel, .held = heldBrush, .home = kBrushPlace};
    default: return {.icon = gelPanel, .held = gelTubes[0], .home = kGelPlace};
  }
}

void Casio_View::GenVar_6(float) {
  repair::Tool d = driver(driverTip);
  putAwayIfHeld(d, 4);
  stepCounter = 6;
  setAll(screwFlags, 5);
}
void Casio_View::GenVar_10(float) {
  repair::Tool can = sprayTool();
  putAwayIfHeld(can, 8, {.outPlace = kCanOut});
  stepCounter = 10;
  setAll(roachFlags, 5);
}
void Casio_View::GenVar_35(float) {
  repair::Tool d = driver(nullptr);
  engine::Node* const carried[1] = {screwBackTip};
  putAwayIfHeld(d, 33, {.alsoHide = carried});
  stepCounter = 35;
  setAll(screwBackFlags, 5);
}

void Casio_View::Spray_Sound(float) { playEffect("cleaningSpray.mp3"); }
void Casio_View::Toothering_Sound(float) { playEffect("put_on_tray_metal.mp3"); }

void Casio_View::hintAfter(float seconds) {
  stopHint();
  scheduleOnce(&RepairScene::GenRightPointer_Method, seconds);
}

// --- scene start --------------------------------------------------------------------------------

engine::Scene* Casio_View::createScene() { return makeScene<Casio_View>(); }

bool Casio_View::init() {
  if (!beginScene(kCasio)) return false;
  buildFrontAndKeys();
  buildInsideAndDirt();
  buildBackAndScrews();
  buildTools();
  buildBoxes();
  buildProgressBars();
  buildHintHand();
  buildCoinBox();
  run(basketFront, {moveBy(1.0f, kIn)});
  run(basketBack, {moveBy(1.0f, kIn)});
  finishSceneStart();
  return true;
}

void Casio_View::buildFrontAndKeys() {
  buildContinueArrow({1192.398987, 826.647705});
  toolTray = addSprite("panel_hand.png", {1157.398987, 518.000305}, 1.0, {10});
  front = addSprite("front_top_part.png", {384, 246.986038});
  keypad = addSprite("casio_switch_bg.png", {381.599182, 265.014252});
  basketBack = addSprite("basket_back55.png", kBasketParked, 1.0, {9});
  addGroup(keySlots, "shadow_%d.png", kKeyHomes);
  for (int k = 0; k < kKeys; ++k) {
    hide(keySlots[k]);
    if (k >= 6 && keySlots[k]) keySlots[k]->setGlobalZOrder(16.0f);
  }
  addGroup(keys, "switch_0%d.png", kKeyHomes);
  basketFront = addSprite("basket_top55.png", kBasketParked, 1.0, {12});
}

void Casio_View::buildInsideAndDirt() {
  inside = addSprite("inside.png", {1384, 246.986038});
  engine::Sprite* wire[2] = {};
  const Pt wireAt[2] = {{334.799225, 322.704315}, {334.799225, 322.704315}};
  addGroup(wire, "blue_wire_cut%d.png", wireAt);
  cutWire = wire[0];
  joinedWire = wire[1];
  hide(cutWire);
  hide(joinedWire);
  const auto arrows = [this](std::span<engine::Sprite*> out, std::span<const Pt> places, double scale) {
    for (std::size_t k = 0; k < out.size(); ++k) {
      out[k] = addSprite("Hand_Indicator.png", places[k], scale);
      if (!out[k]) continue;
      out[k]->setRotation(-90.0f);
      hide(out[k]);
      forever(out[k], engine::Sequence::create({moveBy(0.5f, {20, 0}), moveBy(0.5f, {-20, 0})}));
    }
  };
  const auto rings = [this](std::span<engine::Sprite*> out, std::span<const Pt> places) {
    for (std::size_t k = 0; k < out.size(); ++k) {
      out[k] = addSprite("IndicatorRound.png", places[k]);
      hide(out[k]);
      turnForever(out[k]);
    }
  };
  addGroup(earbudSpots, "earbud_clean_0%d.png", kEarbudSpots);
  for (engine::Sprite* s : earbudSpots) hide(s);
  arrows(earbudArrows, kEarbudArrows, 0.4);
  addGroup(dust, "dust_0%d.png", kDust);
  for (engine::Sprite* s : dust) hide(s);
  rings(dustRings, kDust);
  addGroup(webs, "spider_net_05%d.png", kWebs);
  for (engine::Sprite* s : webs) hide(s);
  arrows(webArrows, kWebArrows, 0.4);
  addGroup(tissueSpots, "Tissue_paper_clean_0%d.png", kTissueSpots);
  for (engine::Sprite* s : tissueSpots) {
    if (s) s->setOpacity(11);
  }
  arrows(tissueArrows, kTissueArrows, 0.5);
  for (int k = 0; k < kRoaches; ++k) {
    roaches[k] = addSprite("cockroach_02.png", kRoachesAt[k]);
    if (!roaches[k]) continue;
    hide(roaches[k]);
    roaches[k]->setFlippedX(kWiggles[k].flipped);
    const Pt back{-kWiggles[k].by.x, -kWiggles[k].by.y};
    forever(roaches[k], engine::Sequence::create({moveBy(kWiggles[k].seconds, kWiggles[k].by), moveBy(kWiggles[k].seconds, back)}));
  }
  rings(roachRings, kRoachesAt);
}

void Casio_View::buildBackAndScrews() {
  backCover = addSprite("back_side55.png", {1384, 246.986038});
  capClosed = addSprite("battery_cap_close.png", {1376.799194, 357.056427});
  capOpen = addSprite("battery_cap_opne.png", {1377.999176, 355.154999});
  hide(capOpen);
  const Pt onTray[3] = {{627.59906, 533.633789}, {674.399048, 532.732361}, {644.399048, 537.239441}};
  for (int k = 0; k < kScrews; ++k) {
    trayScrews[k] = addSprite("screw_ani_053.png", onTray[k], 1.0, {20});
    if (trayScrews[k]) trayScrews[k]->setRotation(-90.0f);
    hide(trayScrews[k]);
  }
  for (int k = 0; k < kScrews; ++k) {
    // The screw in its hole stands with the back, 1000 units right until the turn-over.
    const Pt hole = kScrewHoles[k];
    const Pt frames[3] = {{hole.x + 1000, hole.y}, hole, hole};
    addGroup(screwFrames[k], "screw_ani_05%d.png", frames, 1.0, {20});
    hide(screwFrames[k][1]);
    hide(screwFrames[k][2]);
  }
  for (int k = 0; k < kScrews; ++k) {
    screwRings[k] = addSprite("IndicatorRound.png", kScrewBursts[k], 1.0, {20});
    hide(screwRings[k]);
    turnForever(screwRings[k]);
  }
  driverPanel = addSprite("panel_driver.png", {1137.199097, 545.352112}, 0.8, {20});
  screwBackTip = addSprite("screw_ani_053.png", kLooseScrew);
  hide(screwBackTip);
  const Pt driverAt[2] = {kDriverRest, kDriverRest};
  addGroup(drivers, "screw_driver_ani_0%d.png", driverAt, 1.0, {20});
  hide(drivers[0]);
  hide(drivers[1]);
  screwDriverFrames[0] = drivers[0];
  screwDriverFrames[1] = drivers[1];
}

void Casio_View::buildTools() {
  closeUpBackdrop = addSprite("zoom_black_bg.png", {384, 512}, 0.0);
  const Pt joint[3] = {{373.199188, 539.042236}, {596.399048, 632.788696}, {182.399292, 453.408508}};
  addGroup(jointFrames, "blue_wire_zoom_joint_%d.png", joint);
  for (engine::Sprite* s : jointFrames) hide(s);
  sprayCan = addSprite("cockroach_panel.png", {1145.59906, 602.140808}, 1.0, {11});
  sprayMist = addParticles("InsectSpray.plist", {512, 384}, {0, 10.0f});
  tissuePanel = addSprite("panel_tissue55.png", {1141.999023, 586.816895}, 1.0, {11});
  tissue = addSprite("use_tissue55.png", kRubs[0].home, 1.0, {11});
  hide(tissue);
  webPanel = addSprite("panel_spider_remove_tool.png", {1119.199036, 584.112671}, 1.0, {11});
  webTool = addSprite("spider_remove_tool.png", kRubs[1].home, 1.0, {11});
  if (webTool) webTool->setAnchorPoint({0.7f, 0.3f});
  hide(webTool);
  dustPanel = addSprite("panel_ust_remove.png", {1115.599121, 585.014099}, 1.0, {11});
  dustTool = addSprite("dust_remove55.png", kRubs[2].home, 1.0, {11});
  hide(dustTool);
  earbudPanel = addSprite("panel_earbud.png", {1115.599121, 550.014099}, 1.0, {11});
  const Pt earbudAt[2] = {kRubs[3].home, kRubs[3].home};
  addGroup(earbud, "earbud_0%d.png", earbudAt, 1.0, {11});
  for (engine::Sprite* s : earbud) {
    if (s) s->setOpacity(0);
  }
  jointRing = addSprite("IndicatorRound.png", {413.999146, 556.169006});
  hide(jointRing);
  turnForever(jointRing);
  iron = addSprite("shoudring55.png", {-306.800705, 721.126709}, 1.0, {0, 11.0f});
  if (iron) iron->setAnchorPoint({0.5f, 0.2f});
  const Pt cellsAt[2] = {{1129.577637, 563.200287}, {1161.859314, 544.000305}};
  addGroup(cells, "use_battery_052.png", cellsAt, 0.7);
  setZ(cells[0], 12);
  setZ(cells[1], 11);
  brushPanel = addSprite("use_brus_55.png", {1181.999023, 586.816895}, 1.0, {11});
  brushBubbles = addParticles("BrushBubble.plist", {393.599152, 534.535217}, {11});
  heldBrush = addSprite("brush_01.png", {641.999023, 586.816895}, 1.0, {11});
  workingBrush = addSprite("brush_02.png", {453.66626, 523.377991}, 1.0, {11});
  for (engine::Sprite* s : {brushPanel, heldBrush, workingBrush}) {
    if (s) s->setAnchorPoint({0.8f, 0.45f});
  }
  hide(heldBrush);
  hide(workingBrush);
  gelPanel = addSprite("Panel_gel.png", {1141.999023, 606.816895}, 0.8, {11});
  gelLayer = addSprite("brush_gel.png", {389.928345, 515.555847}, 0.0, {11});
  const Pt tubes[2] = {{641.999023, 586.816895}, {641.999023, 586.816895}};
  addGroup(gelTubes, "gel_use_01.png", tubes, 1.0, {11});
  for (engine::Sprite* s : gelTubes) {
    if (s) s->setRotation(-90.0f);
    hide(s);
  }
  gelDrop = addSprite("gel_drop.png", {384.810852, 544.711914}, 1.0, {11});
  hide(gelDrop);
}

void Casio_View::buildBoxes() {
  polishArea = addBox({392.39917, 289.352234}, 9, 7, {5});
  brushTarget = addBox({401.999146, 506.591583}, 0.5, 0.5, {5});
  polishTip = addBox({1779.718445, 597.600403}, 1, 1, {5});
  cellSlots[0] = addBox({381.599182, 320.000122}, 1, 1, {20});
  cellSlots[1] = addBox({380.399139, 275.831116}, 1, 1, {20});
  ironTip = addBox({2227.1548, 319.200287}, 0.5, 0.5, {20});
  jointTapBox = addBox({338.39917, 319.098663}, 1, 1, {20});
  closeUpJointBox = addBox({410.39917, 552.563354}, 1, 1, {20});
  earbudTip = addBox({3510.197174, 273.60025}, 0.5, 0.5, {20});
  dustTip = addBox({3510.197174, 273.60025}, 0.5, 0.5, {20});
  webTip = addBox({3686.398987, 329.915588}, 0.5, 0.5, {50});
  tissueTip = addBox({3686.398987, 329.915588}, 0.5, 0.5);
  sprayTip = addBox({3686.398987, 329.915588}, 1, 1);
  driverTip = addBox({2339.830963, 452.40036}, 0.5, 0.5);
}

// --- touch handlers -----------------------------------------------------------------------------

void Casio_View::stepsBegan(Vec2 p) {
  keyPick(p, kIntoBasket);
  turnOverTap(p);
  driverPick(p);
  backCoverOffTap(p);
  sprayPick(p);
  for (int s = 0; s < kRubStages; ++s) rubPick(p, s);
  jointTap(p);
  for (int t = 0; t < kCarriedTools; ++t) {
    repair::Tool tool = carriedTool(t);
    takeTool(tool, kCarriedSteps[t], p);
  }
  coverOnTap(p);
  capOpenTap(p);
  cellPick(p, 0);
  cellPick(p, 1);
  capShutTap(p);
  driverAgainPick(p);
  turnBackTap(p);
  keyPick(p, kBackToSlots);
  polishPick(p);
}

void Casio_View::stepsMoved(Vec2 p) {
  keysFollow(p, kIntoBasket);
  allKeysInTheBasket();
  if (stepCounter == 4) {
    unscrewDrag(p);
    if (stepCounter == 5) return;  // a screw came out: this move is spent
  }
  allScrewsOut();
  if (stepCounter == 8) {
    sprayDrag(p);
    if (stepCounter == 9) return;  // a cockroach was sprayed: this move is spent
  }
  allRoachesSprayed();
  for (int s = 0; s < kRubStages; ++s) {
    rub(p, s);
    rubSpotsDone(s);
    rubCompletion(s);
  }
  solderDrag(p);
  cellDrag(p, 0);
  cellDrag(p, 1);
  if (stepCounter == 33) {
    screwBackDrag(p);
    if (stepCounter == 34) return;  // a screw went in: this move is spent
  }
  allScrewsBack();
  keysFollow(p, kBackToSlots);
  allKeysBack();
  brushDrag(p);
  gelDrag(p);
  polish(p);
  polishCompletion();
}

void Casio_View::stepsEnded(Vec2) {
  keysLetGo(kIntoBasket);
  driverReturn();
  sprayReturn();
  for (int s = 0; s < kRubStages; ++s) rubRelease(s);
  for (int t = 0; t < kCarriedTools; ++t) {
    repair::Tool tool = carriedTool(t);
    returnTakenTool(tool, kCarriedSteps[t]);
  }
  cellReturn(0);
  cellReturn(1);
  driverAgainReturn();
  keysLetGo(kBackToSlots);
  polishReturn();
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
  run(basketBack, {delay(1.0f), moveBy(1.0f, kOut)});
  run(basketFront, {delay(1.0f), moveBy(1.0f, kOut)});
  for (engine::Sprite* key : keys) run(key, {delay(1.0f), moveBy(1.0f, kOut)});
  slideContinueArrowIn(2.0f);
  scheduleOnce(&RepairScene::rendomsound, 0.25f);
  scheduleCoinAward(1.0f);
  scheduleOnce(&RepairScene::Etc_Method, 1.0f);
  scheduleOnce(GenVar_2, 2.1f);
  stopHint();
}

void Casio_View::allKeysBack() {
  if (!allDone(keyBackFlags, 2, 3)) return;
  stepCounter = 37;
  run(basketBack, {delay(1.0f), moveBy(1.0f, kOut)});
  run(basketFront, {delay(1.0f), moveBy(1.0f, kOut)});
  run(toolTray, {delay(2.0f), moveBy(1.0f, kIn)});
  run(brushPanel, {delay(2.0f), moveBy(1.0f, kIn)});
  scheduleOnce(&RepairScene::rendomsound, 0.25f);
  scheduleCoinAward(1.0f);
  scheduleOnce(&RepairScene::Etc_Method, 1.0f);
  scheduleOnce(GenVar_38, 2.1f);
  hintAfter(3.0f);
}

// --- steps 2 to 7: turned over, screws out, the back cover off -----------------------------------

void Casio_View::turnOverTap(Vec2 p) {
  if (!continueArrowTapped(p, 2)) return;
  stepCounter = 3;
  playEffect("button_touch123.mp3");
  slideContinueArrowOut();
  for (engine::Sprite* s : {front, keypad, backCover, inside, capClosed, capOpen, screwFrames[0][0],
                            screwFrames[1][0], screwFrames[2][0]}) {
    run(s, {moveBy(1.0f, {-1000, 0})});
  }
  run(toolTray, {delay(1.0f), moveBy(1.0f, kIn)});
  run(driverPanel, {delay(1.0f), moveBy(1.0f, kIn)});
  showMarkersAfter(screwRings, 2.0f);
  scheduleOnce(&RepairScene::ToolBack_Sound, 0.01f);
  scheduleOnce(&RepairScene::ToolCome_Sound, 1.0f);
  hintAfter(2.0f);
}

void Casio_View::driverPick(Vec2 p) {
  if (stepCounter != 3 || !contains(driverPanel, p)) return;
  stepCounter = 4;
  repair::Tool driver{.icon = driverPanel, .held = drivers[0]};
  pickUp(driver);
}

void Casio_View::unscrewDrag(Vec2 p) {
  for (engine::Sprite* d : drivers) {
    if (d) d->setPosition(p);
  }
  if (driverTip) driverTip->setPosition(p + by(kDriverTipOffset));
  for (int k = 0; k < kScrews; ++k) {
    if (screwFlags[k] != 0 || !meets(screwFrames[k][0], driverTip)) continue;
    screwFlags[k] = 1;
    stepCounter = 5;
    setZ(screwFrames[k][2], 10);
    park(driverTip);
    markerDone(screwRings[k]);
    for (engine::Sprite* d : drivers) {
      run(d, {JumpTo::create(0.5f, at(kUnscrewAt[k]), 50.0f, 1), moveBy(0.75f, {0, 20}), delay(0.25f),
              moveTo(1.0f, kDriverRest), Hide::create()});
    }
    run(screwFrames[k][0], {delay(0.75f), Hide::create()});
    run(screwFrames[k][1], {delay(0.75f), Show::create(), delay(0.25f), Hide::create()});
    run(screwFrames[k][2], {delay(1.0f), Show::create(), delay(0.5f), moveTo(1.0f, kLooseScrew), Hide::create(),
                            moveTo(1.0f, kScrewHoles[k])});
    scheduleOnce(&RepairScene::ScrewDriver_ShowHide, 0.5f);
    run(driverPanel, {delay(2.5f), Show::create()});
    run(trayScrews[k], {delay(2.5f), Show::create()});
    scheduleOnce(&RepairScene::BoltRotate_Sound, 0.5f);
    scheduleOnce(&RepairScene::BoltPut_Sound, 2.5f);
    scheduleOnce(GenVar_3, 2.5f);
    scheduleOnce(kBoltBursts[k], 2.0f);
    stopHint();
    return;
  }
}

void Casio_View::driverReturn() {
  if (stepCounter != 4) return;
  stepCounter = 3;
  repair::Tool d = driver(driverTip);
  // Picked up again after the last screw: the panel has left with the tray.
  if (allAre(screwFlags, 2)) {
    returnToolAway(d, {});
    return;
  }
  returnTool(d);
}

void Casio_View::allScrewsOut() {
  if (!allDone(screwFlags, 1, 2)) return;
  for (engine::Sprite* s : {toolTray, driverPanel, trayScrews[0], trayScrews[1], trayScrews[2]}) {
    run(s, {delay(2.5f), moveBy(1.0f, kOut)});
  }
  scheduleCoinAward(2.5f);
  scheduleOnce(&RepairScene::ToolBack_Sound, 2.5f);
  hintAfter(3.5f);
  scheduleOnce(&Casio_View::GenVar_6, 3.8f);
}

void Casio_View::backCoverOffTap(Vec2 p) {
  if (stepCounter != 6 || !contains(backCover, p)) return;
  stepCounter = 7;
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
  run(toolTray, {delay(2.5f), moveBy(1.0f, kIn)});
  run(sprayCan, {delay(2.5f), moveBy(1.0f, kIn)});
  scheduleOnce(&RepairScene::Touchwood_Sound, 1.0f);
  scheduleOnce(&RepairScene::ToolBack_Sound, 1.5f);
  scheduleOnce(&RepairScene::ToolCome_Sound, 3.5f);
  hintAfter(3.5f);
}

// --- steps 7 to 10: cockroaches ------------------------------------------------------------------

void Casio_View::sprayPick(Vec2 p) {
  if (stepCounter != 7 || !contains(sprayCan, p)) return;
  stepCounter = 8;
  repair::Tool can = sprayTool();
  can.takenLook = {.rotation = -45.0f, .scale = {}};
  pickUp(can);
}

void Casio_View::sprayDrag(Vec2 p) {
  if (sprayCan) sprayCan->setPosition(p);
  if (sprayTip) sprayTip->setPosition(p + by(kSprayTipOffset));
  for (int k = 0; k < kRoaches; ++k) {
    if (roachFlags[k] != 0 || !meets(roaches[k], sprayTip)) continue;
    roachFlags[k] = 1;
    stepCounter = 9;
    park(sprayTip);
    markerDone(roachRings[k]);
    run(sprayCan, {JumpTo::create(0.5f, at(kSprayAt[k]), 50.0f, 1), delay(1.5f), engine::RotateTo::create(0.01f, 0.0f),
                   moveTo(1.0f, kCanOnTray)});
    if (sprayMist) sprayMist->setPosition(at(kMistAt[k]));
    run(sprayMist, {delay(0.5f), Show::create(), delay(0.25f), Hide::create(), delay(0.25f), Show::create(),
                    delay(0.25f), Hide::create(), delay(0.5f), moveTo(1.0f, kMistParked)});
    run(roaches[k], {delay(0.5f), engine::FadeOut::create(1.0f)});
    scheduleOnce(&Casio_View::Spray_Sound, 0.5f);
    scheduleOnce(GenVar_7, 2.5f);
    scheduleOnce(kSprayBursts[k], 2.0f);
    stopHint();
    return;
  }
}

void Casio_View::sprayReturn() {
  if (stepCounter != 8) return;
  stepCounter = 7;
  // Picked up again after the last cockroach: the can leaves with the tray instead.
  const bool away = allAre(roachFlags, 2);
  playEffect("general_tools_back_to_place.mp3");
  if (sprayCan) sprayCan->stopAllActions();
  runReturn(sprayCan, {engine::RotateTo::create(0.01f, 0.0f), moveTo(0.5f, away ? kCanOut : kCanOnTray)});
}

void Casio_View::allRoachesSprayed() {
  if (!allDone(roachFlags, 1, 2)) return;
  run(toolTray, {delay(3.5f), moveBy(1.0f, kOut), moveBy(1.0f, kIn)});
  run(sprayCan, {delay(3.5f), moveBy(1.0f, kOut)});
  run(tissuePanel, {delay(4.5f), moveBy(1.0f, kIn)});
  for (engine::Sprite* s : tissueSpots) run(s, {delay(3.5f), engine::FadeIn::create(1.0f)});
  showMarkersAfter(tissueArrows, 4.5f);
  slideBarsIn(4.5f);
  scheduleCoinAward(3.0f);
  scheduleOnce(&RepairScene::ToolBack_Sound, 3.5f);
  scheduleOnce(&RepairScene::ToolCome_Sound, 4.5f);
  hintAfter(5.5f);
  scheduleOnce(&Casio_View::GenVar_10, 5.6f);
}

// --- steps 10 to 19: the four rub stages ---------------------------------------------------------

namespace {
// The sprites of one rub stage, looked up by its index.
struct RubParts {
  engine::Sprite* panel;
  engine::Sprite* held;
  engine::Sprite* tip;
  std::span<engine::Sprite*> spots;
  std::span<engine::Sprite*> markers;
  engine::Sprite* nextPanel;
  std::span<engine::Sprite*> nextMarkers;
};
RubParts rubParts(Casio_View& v, int stage) {
  switch (stage) {
    case 0: return {v.tissuePanel, v.tissue, v.tissueTip, v.tissueSpots, v.tissueArrows, v.webPanel, v.webArrows};
    case 1: return {v.webPanel, v.webTool, v.webTip, v.webs, v.webArrows, v.dustPanel, v.dustRings};
    case 2: return {v.dustPanel, v.dustTool, v.dustTip, v.dust, v.dustRings, v.earbudPanel, v.earbudArrows};
    default: return {v.earbudPanel, v.earbud[0], v.earbudTip, v.earbudSpots, v.earbudArrows, nullptr, {}};
  }
}
}  // namespace

repair::Tool Casio_View::rubTool(int stage) {
  const RubParts parts = rubParts(*this, stage);
  if (kRubs[stage].last) return {.icon = parts.panel, .held = earbud[0], .frame2 = earbud[1]};
  return {.icon = parts.panel, .held = parts.held};
}

void Casio_View::rubPick(Vec2 p, int stage) {
  const RubStage& s = kRubs[stage];
  const RubParts parts = rubParts(*this, stage);
  if (stepCounter != s.pickStep || !contains(parts.panel, p)) return;
  stepCounter = s.pickStep + 1;
  stopReturn(rubTool(stage));
  if (stage == 0) {
    show(tissue);  // the tissue panel stays: the held tissue is a second one
  } else if (s.last) {
    hide(earbudPanel);
    if (earbud[0]) earbud[0]->setOpacity(255);
  } else {
    hide(parts.panel);
    show(parts.held);
  }
  rubLoops[stage] = startLoop(s.loop, true);
  playEffect("button_touch.mp3");
  stopHint();
}

void Casio_View::rub(Vec2 p, int stage) {
  const RubStage& s = kRubs[stage];
  if (stepCounter != s.pickStep + 1) return;
  const RubParts parts = rubParts(*this, stage);
  if (s.last) {
    for (engine::Sprite* e : earbud) {
      if (e) e->setPosition(p);
    }
  } else if (parts.held) {
    parts.held->setPosition(p);
  }
  if (parts.tip) parts.tip->setPosition(p + by(s.tipOffset));
  const repair::Tool tool{.held = parts.held, .hitBox = parts.tip, .loopId = rubLoops[stage]};
  const int counted = rubDirts(tool, parts.spots, progressBars[stage], s.rub);
  // The earbud's tip darkens by one for every spot it works.
  if (s.last && earbud[1]) earbud[1]->setOpacity(static_cast<std::uint8_t>(std::min(255, earbud[1]->getOpacity() + counted)));
}

void Casio_View::rubSpotsDone(int stage) {
  const RubStage& s = kRubs[stage];
  const RubParts parts = rubParts(*this, stage);
  for (std::size_t k = 0; k < parts.spots.size(); ++k) {
    spotDone(parts.spots[k], s.bursts[k], s.burstScale, parts.markers[k]);
  }
}

void Casio_View::rubCompletion(int stage) {
  if (!barCompleted(progressBars[stage])) return;
  const RubStage& s = kRubs[stage];
  const RubParts parts = rubParts(*this, stage);
  stepCounter = s.pickStep + 2;
  // Spots not yet burst are wiped at once and burst on the next move.
  clearSpots(parts.spots, /*onlyNotDone=*/true);
  if (s.last) {
    for (engine::Sprite* e : earbud) run(e, {moveTo(1.0f, s.home), engine::FadeOut::create(0.01f)});
  } else {
    run(parts.held, {moveTo(1.0f, s.home), Hide::create()});
  }
  if (stage == 0) {
    run(parts.panel, {delay(1.0f), moveBy(1.0f, kOut)});
  } else {
    run(parts.panel, {delay(1.0f), Show::create(), moveBy(1.0f, kOut)});
  }
  engine::audio().stopEffect(rubLoops[stage]);
  stageCompleted(progressBars[stage], {.litStarBack = true, .barsComeBack = !s.last});
  run(toolTray, {delay(1.0f), moveBy(1.0f, kOut), s.last ? nullptr : moveBy(1.0f, kIn)});
  if (!s.last) {
    run(parts.nextPanel, {delay(2.0f), moveBy(1.0f, kIn)});
    showMarkersAfter(parts.nextMarkers, 3.0f);
  }
  scheduleCoinAward(1.0f);
  scheduleOnce(&RepairScene::ToolBack_Sound, 1.0f);
  scheduleOnce(&RepairScene::ToolCome_Sound, 2.0f);
  hintAfter(s.last ? 2.0f : 3.0f);
  if (s.last) scheduleOnce(GenVar_19, 2.1f);
}

void Casio_View::rubRelease(int stage) {
  const RubStage& s = kRubs[stage];
  if (stepCounter != s.pickStep + 1) return;
  const RubParts parts = rubParts(*this, stage);
  stepCounter = s.pickStep;
  playEffect("general_tools_back_to_place.mp3");
  if (s.last) {
    for (engine::Sprite* e : earbud) runReturn(e, {moveTo(0.5f, s.home), engine::FadeOut::create(0.01f)});
  } else {
    runReturn(parts.held, {moveTo(0.5f, s.home), Hide::create()});
  }
  if (stage != 0) runReturn(parts.panel, {delay(0.5f), Show::create()});
  engine::audio().stopEffect(rubLoops[stage]);
}

// --- steps 19 to 23: the wire soldered in its close-up ------------------------------------------

void Casio_View::jointTap(Vec2 p) {
  if (stepCounter != 19 || !contains(jointTapBox, p)) return;
  stepCounter = 20;
  park(jointTapBox);
  run(closeUpBackdrop, {engine::ScaleTo::create(1.0f, designScale(1.0))});
  run(jointFrames[1], {delay(1.0f), Show::create()});
  run(jointFrames[2], {delay(1.0f), Show::create()});
  run(iron, {delay(1.0f), moveBy(1.0f, kOut)});
  showMarkerAfter(jointRing, 2.0f);
  scheduleOnce(&RepairScene::ToolCome_Sound, 1.0f);
  playEffect("button_touch.mp3");
  playEffect("open_the_popup.mp3");
  hintAfter(2.0f);
}

void Casio_View::solderDrag(Vec2 p) {
  if (stepCounter != 21) return;
  if (iron) iron->setPosition(p);
  if (ironTip) ironTip->setPosition(p + by(kIronTipOffset));
  if (!meets(ironTip, closeUpJointBox)) return;
  stepCounter = 22;
  schedule(&Casio_View::Toothering_Sound, 0.5f, 1, 0.5f);
  if (closeUpJointBox) closeUpJointBox->setPosition(at({-2000, 2000}));
  markerDone(jointRing);
  run(iron, {moveTo(0.5f, kSolderAt), moveBy(0.25f, {-50, -30}), moveBy(0.25f, {50, 30}), moveBy(0.25f, {-50, -30}),
             moveBy(0.25f, {50, 30}), moveTo(1.0f, kIronPlace), moveBy(1.0f, kIn)});
  run(jointFrames[1], {delay(1.0f), Hide::create()});
  run(jointFrames[2], {delay(1.0f), Hide::create()});
  run(jointFrames[0], {delay(1.0f), Show::create(), delay(2.5f), Hide::create()});
  run(cutWire, {delay(1.0f), Hide::create()});
  run(joinedWire, {delay(1.0f), Show::create()});
  engine::ParticleSystem* smoke = makeBurst("Smoke.plist", kSmokeAt, 2.0, {5000}, false);
  run(smoke, {delay(0.5f), Show::create(), delay(1.0f), Hide::create()});
  run(closeUpBackdrop, {delay(3.5f), engine::ScaleTo::create(1.0f, 0.0f)});
  scheduleCoinAward(4.5f);
  scheduleOnce(&RepairScene::ToolCome_Sound, 2.5f);
  scheduleOnce(&RepairScene::ToolBack_Sound, 3.5f);
  scheduleOnce(&RepairScene::Etc_Method, 1.5f);
  scheduleOnce(GenVar_23, 4.6f);
  hintAfter(4.5f);
}

// --- steps 23 to 32: the back cover on, the cap opened, two new cells ----------------------------

void Casio_View::coverOnTap(Vec2 p) {
  if (stepCounter != 23 || !contains(backCover, p)) return;
  stepCounter = 24;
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
  if (stepCounter != 25 || !contains(capClosed, p)) return;
  stepCounter = 26;
  hide(capClosed);
  park(capClosed);
  show(capOpen);
  run(toolTray, {moveBy(1.0f, kIn)});
  for (engine::Sprite* cell : {cells[1], cells[0]}) {
    if (!cell) continue;
    cell->stopAllActions();
    run(cell, {moveBy(1.0f, kIn)});
  }
  scheduleOnce(&RepairScene::ToolCome_Sound, 0.01f);
  playEffect("button_touch.mp3");
  scheduleOnce(&RepairScene::rendomsound, 0.5f);
  hintAfter(1.0f);
}

void Casio_View::cellPick(Vec2 p, int c) {
  if (stepCounter != kCells[c].pickStep || !contains(cells[c], p)) return;
  stepCounter = kCells[c].pickStep + 1;
  cells[c]->stopAllActions();
  cells[c]->setScale(designScale(1.0));
  if (kCells[c].lastCell) setZ(cells[c], 13);  // above the first cell, already in
  playEffect("button_touch.mp3");
  stopHint();
}

void Casio_View::cellDrag(Vec2 p, int c) {
  if (stepCounter != kCells[c].pickStep + 1 || !cells[c]) return;
  cells[c]->setPosition(p);
  if (!meets(cells[c], cellSlots[c])) return;
  stepCounter = kCells[c].pickStep + 2;
  park(cellSlots[c]);
  cells[c]->stopAllActions();
  run(cells[c], {JumpTo::create(1.0f, at(kCellSeats[c]), 70.0f, 1)});
  if (kCells[c].lastCell) run(toolTray, {delay(1.0f), moveBy(1.0f, kOut)});
  playEffect("open_the_popup.mp3");
  scheduleOnce(&RepairScene::Touchwood_Sound, 1.0f);
  scheduleOnce(&RepairScene::rendomsound, 1.0f);
  scheduleOnce(kCells[c].setter, 1.1f);
  hintAfter(1.0f);
}

void Casio_View::cellReturn(int c) {
  if (stepCounter != kCells[c].pickStep + 1 || !cells[c]) return;
  stepCounter = kCells[c].pickStep;
  playEffect("general_tools_back_to_place.mp3");
  cells[c]->stopAllActions();
  run(cells[c], {engine::Spawn::create({moveTo(0.5f, kCellsOnTray[c]), engine::ScaleTo::create(0.5f, designScale(0.7))})});
}

// --- steps 32 to 35: the cap shut and the screws back --------------------------------------------

void Casio_View::capShutTap(Vec2 p) {
  if (stepCounter != 32 || !contains(capOpen, p)) return;
  stepCounter = 33;
  show(capClosed);
  if (capClosed) capClosed->setPosition(at({376.799194, 357.056427}));
  hide(capOpen);
  park(capOpen);
  hide(cells[0]);
  hide(cells[1]);
  run(toolTray, {moveBy(1.0f, kIn)});
  run(driverPanel, {moveBy(1.0f, kIn)});
  showMarkersAfter(screwRings, 1.0f);
  for (int k = 0; k < kScrews; ++k) {
    if (screwFrames[k][2]) screwFrames[k][2]->setPosition(at(kScrewHoles[k]));
  }
  playEffect("button_touch_Wood.mp3");
  makeBurst("Gen_Par.plist", kCapBurst, 0.5, {5000}, true);
  scheduleOnce(&RepairScene::rendomsound, 0.25f);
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

void Casio_View::driverAgainPick(Vec2 p) {
  if (stepCounter != 32 || !contains(driverPanel, p)) return;
  stepCounter = 33;
  repair::Tool d = driver(screwBackTip);
  pickUp(d);
  show(screwBackTip);
}

void Casio_View::screwBackDrag(Vec2 p) {
  for (engine::Sprite* d : drivers) {
    if (d) d->setPosition(p);
  }
  if (screwBackTip) screwBackTip->setPosition(p + by(kScrewBackTipOffset));
  for (int k = 0; k < kScrews; ++k) {
    if (screwBackFlags[k] != 0 || !meets(screwFrames[k][0], screwBackTip)) continue;
    screwBackFlags[k] = 1;
    stepCounter = 34;
    if (screwBackTip) screwBackTip->setPosition(at(kLooseScrew));
    hide(screwBackTip);
    markerDone(screwRings[k]);
    for (engine::Sprite* d : drivers) {
      run(d, {JumpTo::create(0.5f, at(kFastenAt[k]), 50.0f, 1), moveBy(0.75f, {0, -20}), delay(0.25f),
              moveTo(1.0f, kDriverRest), Hide::create()});
    }
    run(screwFrames[k][2], {Show::create(), delay(0.75f), Hide::create()});
    run(screwFrames[k][1], {delay(0.75f), Show::create(), delay(0.25f), Hide::create()});
    run(screwFrames[k][0], {delay(1.0f), Show::create()});
    scheduleOnce(&RepairScene::ScrewDriver_ShowHide, 0.5f);
    run(driverPanel, {delay(2.5f), Show::create()});
    scheduleOnce(&RepairScene::BoltRotate_Sound, 0.5f);
    scheduleOnce(&RepairScene::BoltPut_Sound, 2.5f);
    scheduleOnce(GenVar_32, 2.5f);
    scheduleOnce(kBoltBursts[k], 2.0f);
    return;
  }
}

void Casio_View::driverAgainReturn() {
  if (stepCounter != 33) return;
  stepCounter = 32;
  repair::Tool d = driver(nullptr);
  if (allAre(screwBackFlags, 2)) {
    engine::Node* const carried[1] = {screwBackTip};
    returnToolAway(d, {.alsoHide = carried});
    return;
  }
  returnTool(d);
  runReturn(screwBackTip, {moveTo(0.5f, kLooseScrew), Hide::create()});
}

void Casio_View::allScrewsBack() {
  if (!allDone(screwBackFlags, 1, 2)) return;
  run(driverPanel, {delay(2.5f), moveBy(1.0f, kOut)});
  run(toolTray, {delay(2.5f), moveBy(1.0f, kOut)});
  slideContinueArrowIn(3.5f);
  scheduleCoinAward(3.0f);
  scheduleOnce(&RepairScene::Etc_Method, 3.0f);
  scheduleOnce(&RepairScene::View_End_Method, 3.5f);
  scheduleOnce(&Casio_View::GenVar_35, 3.7f);
  stopHint();
}

// --- steps 35 to 45: turned back, brush, gel, polish and the finish ------------------------------

void Casio_View::turnBackTap(Vec2 p) {
  if (!continueArrowTapped(p, 35)) return;
  stepCounter = 36;
  slideContinueArrowOut();
  for (engine::Sprite* s : {front, keypad, joinedWire, capClosed, capOpen, backCover, inside}) {
    run(s, {moveBy(1.0f, {1000, 0})});
  }
  for (auto& frames : screwFrames) {
    for (engine::Sprite* s : frames) run(s, {moveBy(1.0f, {1000, 0})});
  }
  for (engine::Sprite* key : keys) run(key, {delay(1.0f), moveBy(1.0f, kIn)});
  run(basketBack, {delay(1.0f), moveBy(1.0f, kIn)});
  run(basketFront, {delay(1.0f), moveBy(1.0f, kIn)});
  scheduleOnce(&RepairScene::ToolCome_Sound, 1.0f);
  playEffect("button_touch.mp3");
  hintAfter(2.0f);
}

void Casio_View::brushDrag(Vec2 p) {
  if (stepCounter != 39 || !heldBrush) return;
  heldBrush->setPosition(p);
  if (!meets(heldBrush, brushTarget)) return;
  stepCounter = 40;
  run(heldBrush, {JumpTo::create(1.0f, at(kBrushRest), 60.0f, 1)});
  playEffect("open_the_popup.mp3");
  run(toolTray, {moveBy(1.0f, kOut), moveBy(1.0f, kIn)});
  run(gelPanel, {delay(1.0f), moveBy(1.0f, kIn)});
  scheduleOnce(&RepairScene::rendomsound, 1.0f);
  hintAfter(2.0f);
}

void Casio_View::gelDrag(Vec2 p) {
  if (stepCounter != 41) return;
  for (engine::Sprite* t : gelTubes) {
    if (t) t->setPosition(p);
  }
  if (!meets(gelTubes[0], brushTarget)) return;
  stepCounter = 42;
  park(brushTarget);
  squeezeTube(gelTubes[0], gelTubes[1], gelDrop, kSqueezeAt, kGelPlace);
  run(gelLayer, {delay(0.5f), engine::ScaleTo::create(1.0f, designScale(0.5)), delay(0.5f),
                 engine::ScaleTo::create(1.0f, designScale(1.0)), delay(2.25f), Hide::create()});
  run(gelPanel, {delay(2.75f), Show::create(), delay(0.5f), moveBy(1.0f, kOut)});
  run(toolTray, {delay(3.25f), moveBy(1.0f, kOut)});
  run(heldBrush, {delay(5.25f), Hide::create()});
  run(workingBrush, {delay(5.25f), Show::create()});
  run(brushBubbles, {delay(5.25f), Show::create()});
  slideBarsIn(5.25f);
  playEffect("open_the_popup.mp3");
  scheduleOnce(&RepairScene::rendomsound, 2.25f);
  scheduleOnce(GenVar_43, 5.35f);
  hintAfter(5.25f);
}

void Casio_View::polishPick(Vec2 p) {
  repair::Tool brush = polishBrush();
  if (takeTool(brush, kPolishSteps, p)) polishLoop = brush.loopId;
}

void Casio_View::polish(Vec2 p) {
  if (stepCounter != kPolishSteps.takeAt + 1) return;
  repair::Tool brush = polishBrush();
  dragTool(brush, p);
  rubDirt(brush, polishArea, polishBar(), kPolish);
}

void Casio_View::polishReturn() {
  if (stepCounter != 44) return;
  stepCounter = 43;
  playEffect("general_tools_back_to_place.mp3");
  runReturn(workingBrush, {moveTo(0.5f, kBrushRest)});
  runReturn(brushBubbles, {moveTo(0.5f, kBubblesRest)});
  engine::audio().stopEffect(polishLoop);
}

void Casio_View::polishCompletion() {
  if (!barCompleted(polishBar())) return;
  stepCounter = 45;
  if (polishArea) polishArea->setOpacity(0);
  park(polishTip);
  run(workingBrush, {moveTo(1.0f, {453.66626, 523.377991}), moveBy(1.0f, {600, 0})});
  run(brushBubbles, {moveTo(1.0f, {376.435608, 507.022064}), moveBy(1.0f, {600, 0})});
  engine::audio().stopEffect(polishLoop);
  stageCompleted(polishBar(), {.litStarBack = true});
  runFinish(kFinish);
  scheduleOnce(&RepairScene::Etc_Method, 1.0f);
  stopHint();
}
