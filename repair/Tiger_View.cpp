#include "repair/Tiger_View.h"

#include <array>
#include <span>
#include <utility>

#include "app/placement.h"
#include "engine/engine.h"

using engine::Vec2;
using repair::BurstCase;
using repair::HintCase;
using repair::HintShape;
using repair::Pt;

namespace {

using Setter = void (RepairScene::*)(float);

constexpr const char* kPreloads[] = {"bee_loop.mp3"};

// The hint hand, by the step counter when the hint runs (busy values point at what comes).
constexpr HintCase kHints[] = {
    {.step = 0, .shape = HintShape::TapBlink, .a = {495.599091, 455.211273}},
    {.step = 1, .shape = HintShape::TapBlink, .a = {495.599091, 455.211273}},
    {.step = 3, .shape = HintShape::TapBlink, .a = {495.599091, 455.211273}},
    {.step = 5, .shape = HintShape::DragLoop, .a = {694.79895, 491.267578}, .b = {472.799133, 484.957764}},
    {.step = 7, .shape = HintShape::DragLoop, .a = {694.79895, 458.816925}, .b = {411.599152, 163.15509}},
    {.step = 30, .shape = HintShape::TapBlink, .a = {710.398987, 732.844971}},
    {.step = 102, .shape = HintShape::TapBlink, .a = {691.198975, 783.323853}},
    {.step = 104, .shape = HintShape::TapBlink, .a = {674.399048, 837.408325}},
    {.step = 33, .shape = HintShape::TapBlink, .a = {429.599121, 683.267517}},
    {.step = 36, .shape = HintShape::TapBlink, .a = {411.943634, 186.000229}},
    {.step = 39, .shape = HintShape::TapBlink, .a = {447.599152, 877.070251}},
    {.step = 106, .shape = HintShape::DragLoop, .a = {679.958923, 102.18933100000001}, .b = {284.399231, 116.281898}},
    {.step = 109, .shape = HintShape::DragLoop, .a = {713.998962, 439.88736}, .b = {278.3992, 123.493172}},
    {.step = 111, .shape = HintShape::DragLoop, .a = {735.598999, 557.971802}, .b = {278.3992, 123.493172}},
    {.step = 113, .shape = HintShape::TapBlink, .a = {290.3992, 402.929626}},
    {.step = 115, .shape = HintShape::DragLoop, .a = {279.599243, 22.535465}, .b = {321.599243, 341.633881}},
    {.step = 117, .shape = HintShape::TapBlink, .a = {628.799011, 198.310028}},
};

// The step burst and praise, by the step counter when `Etc_Method` runs.
constexpr BurstCase kBursts[] = {
    {.step = 1},
    {.step = 3},
    {.step = 5, .burst = true, .at = {467.999146, 520.112671}, .toolCome = 1.0f},
    {.step = 7, .burst = true, .at = {463.199158, 510.197235}, .toolBack = 1.0f, .toolCome = 2.0f},
    {.step = 9, .burst = true, .at = {376.799194, 216.338165}},
    {.step = 12, .burst = true, .at = {385.199188, 320.000122}},
    {.step = 15, .burst = true, .at = {401.999146, 415.549377}},
    {.step = 18, .burst = true, .at = {350.39917, 499.380341}},
    {.step = 21, .burst = true, .at = {401.999146, 560.676086}},
    {.step = 24, .burst = true, .at = {399.599152, 682.36615}},
    {.step = 27, .burst = true, .at = {395.999176, 767.09845}},
    {.step = 30, .burst = true, .at = {395.999176, 868.056213}, .extraSound = "Claping.mp3", .toolBack = 1.0f},
    {.step = 102},
    {.step = 104},
    {.step = 106, .burst = true, .at = {553.199097, 871.661865}, .scale = 0.5, .toolCome = 1.0f},
    {.step = 109, .burst = true, .at = {229.19928, 173.971985}, .scale = 0.5, .toolCome = 1.0f},
    {.step = 111, .toolCome = 1.0f},
    {.step = 113, .burst = true, .at = {256.799286, 170.366409}, .scale = 0.5},
};

const repair::RepairSceneValues kTiger{
    .shelfLevel = 1,
    .repairState = 2,
    .openEvent = "Mendora_Tiger_Open",
    .finishEvent = "Mendora_Tiger_Finish",
    .preloads = kPreloads,
    .background = "doll_reapair_bg.png",
    .levelButton = {84, 961.802673},
    .toolComeDelay = repair::kNone,
    .firstHintDelay = 1.0f,
    .praiseSlot2 = "fantastic123.mp3",
    .coinZ = {5000, 0.0f},
    .barCount = 1,
    .hints = kHints,
    .bursts = kBursts,
};

constexpr repair::FinishValues kFinish{
    .finalStep = 45, .levelEndDelay = 1.0f, .coinDelay = 1.5f, .jump = true, .jumpDelay = 1.0f};

// --- mud --------------------------------------------------------------------------------------
struct MudTapRow {
  int step;
  int next;
  double lumpScale;
  std::uint8_t dirtOpacity;
};
constexpr MudTapRow kMudTaps[] = {{0, 1, 0.9, 60}, {2, 3, 0.7, 180}, {4, 5, 0.0, 255}};

constexpr Pt kTissueHome{668.507141, 530.000305};
constexpr repair::RubValues kTissueRub{.step = -1.0, .increment = 0.408163265306122};  // 100 / 245

// --- ropes ------------------------------------------------------------------------------------
constexpr Pt kRopes[8] = {{367.199188, 847.323792}, {367.199188, 778.816772}, {359.999207, 690.478821},
                          {374.39917, 566.985901},  {380.399139, 494.87323},  {337.199188, 419.154968},
                          {358.799225, 335.324005}, {349.199188, 237.070587}};
constexpr Pt kRings[8] = {{397.199188, 861.746277}, {389.999146, 767.999939}, {395.999176, 682.36615},
                          {409.199188, 557.971802}, {392.39917, 495.774689},  {398.39917, 409.239502},
                          {393.599152, 320.000122}, {386.39917, 219.042404}};
constexpr Pt kScissorsHome{669.40863, 561.8003229999999};

// Ropes are cut from the lowest (8) to the highest (1).
struct RopeRow {
  int rope;
  Pt cut;
  Setter setter;
  float setterDelay;
};
constexpr RopeRow kRopeCuts[] = {
    {8, {285.599243, 137.014297}, &RepairScene::GenVar<10>, 2.1f},
    {7, {296.3992, 231.66214}, &RepairScene::GenVar<13>, 2.1f},
    {6, {301.199219, 319.098663}, &RepairScene::GenVar<16>, 2.1f},
    {5, {287.999207, 405.63385}, &RepairScene::GenVar<19>, 2.1f},
    {4, {295.199219, 475.943695}, &RepairScene::GenVar<22>, 2.1f},
    {3, {292.799255, 592.225281}, &RepairScene::GenVar<25>, 2.1f},
    {2, {285.599243, 686.873169}, &RepairScene::GenVar<28>, 2.1f},
    {1, {286.799225, 776.112549}, &RepairScene::GenVar<101>, 3.1f},
};
constexpr int pickUpStep(int rope) { return 7 + 3 * (8 - rope); }
constexpr int dragStep(int rope) { return pickUpStep(rope) + 1; }
constexpr repair::ToolSteps scissorsSteps(int rope) { return {.takeAt = pickUpStep(rope), .click = "button_touch123.mp3"}; }

// The single tools: the step that takes each; every one clicks "button_touch123.mp3".
constexpr repair::ToolSteps kTissueSteps{
    .takeAt = 5, .click = "button_touch123.mp3", .loop = "wipe_window_rub_2.mp3", .loopPaused = true};
constexpr repair::ToolSteps kBoltSteps{.takeAt = 109, .click = "button_touch123.mp3"};
constexpr repair::ToolSteps kWrenchSteps{.takeAt = 111, .click = "button_touch123.mp3"};

// --- ear, wheel, bolt, wrench -----------------------------------------------------------------
struct EarRow {
  int step;
  int from;  // ear numbers, 1 to 5
  int to;
  const char* sound;
  Setter setter;
  float hintDelay;
};
constexpr EarRow kEars[] = {
    {101, 1, 2, "pick_up_spring.mp3", &RepairScene::GenVar<103>, 1.0f},
    {103, 2, 3, "pick_up_spring.mp3", &RepairScene::GenVar<105>, 1.0f},
    {105, 3, 5, "P043_screw_rotate.mp3", &RepairScene::GenVar<107>, 1.4f},
};
constexpr Pt kWheelHome{649.958923, 132.189331};
constexpr Pt kBoltHome{682.028381, 483};
constexpr Pt kWrenchHome{735.598999, 557.971802};

// --- bulbs ------------------------------------------------------------------------------------
struct BulbRow {
  Pt seat;
  Pt home;
};
constexpr BulbRow kBulbs[3] = {{{281.999237, 367.774719}, {259, 56.789013}},
                               {{392.39917, 509.295807}, {384, 56.789013}},
                               {{513.599121, 387.605713}, {509, 56.789013}}};

// --- pickers ----------------------------------------------------------------------------------
struct PickerRow {
  int opener;  // step at which the opener answers
  const char* iconPattern;
  double iconScale;
  double iconX;
  const double* iconY;
  Pt panel;
  Pt panelScale;
  Pt done;
  Pt burstAt;
  double burstScale;
  float coinDelay;
  Setter setter;
  bool hidesPlainScooter;
};
constexpr double kWheelIconY[5] = {590.400452, 480.000366, 369.60028, 259.200194, 148.800108};
constexpr double kNoseIconY[5] = {571.8004149999999, 471.40033, 371.200256, 271.20025599999997, 171.400154};
constexpr PickerRow kPickers[3] = {
    {31, "wheel_panel_9%d.png", 1.0, 1227.915649, kWheelIconY, {1210.873352, 360.000305}, {1.1, 1.4},
     {1123.352234, 108.000206}, {602.399048, 257.802948}, 0.5, 1.5f, &RepairScene::GenVar<34>, false},
    {34, "panel_nose_0%d.png", 1.0, 1208.000183, kNoseIconY, {1183.66217, 368.400299}, {1.18, 1.2},
     {1109.746582, 154.800171}, {407.999146, 677.859131}, 0.5, 1.0f, &RepairScene::GenVar<37>, false},
    {37, "panel_scooter_0%d.png", 0.7, 1208.000183, kNoseIconY, {1183.66217, 368.400299}, {1.2, 1.3},
     {1109.746582, 154.800171}, {403.199188, 313.690247}, 1.0, 1.0f, &RepairScene::GenVar<40>, true},
};

// --- decoration popup -------------------------------------------------------------------------
constexpr double kRowY[4] = {661.2003480000001, 575.4003299999999, 480.800262, 375.40033};
constexpr double kIconShownX = 719.507141;
constexpr double kIconParkedX = 1219.507141;
constexpr Pt kForwardShown{712.507141, 268.80019400000003};
constexpr Pt kBackShown{712.507141, 770.400391};

// The groups of the right column that the tabs and page arrows bring in; every other group is
// pushed away.
enum IconGroup : unsigned {
  kColours = 1u << 0,
  kPatterns = 1u << 1,
  kStickersFirst = 1u << 2,
  kStickersSecond = 1u << 3,
  kForward = 1u << 4,
  kBack = 1u << 5,
  kAllGroups = (1u << 6) - 1,
};
constexpr unsigned kTabBringIn[3] = {kColours, kPatterns, kStickersFirst | kForward};
constexpr unsigned kForwardBringIn = kStickersSecond | kBack;
constexpr unsigned kBackBringIn = kStickersFirst | kForward;

}  // namespace

engine::Scene* Tiger_View::createScene() { return makeScene<Tiger_View>(); }

bool Tiger_View::init() {
  if (!beginScene(kTiger)) return false;
  buildToy();
  buildRopes();
  buildMudAndTools();
  buildPickers();
  buildDecoration();
  buildBulbs();
  buildBoxes();
  buildProgressBars();
  buildHintHand();
  buildCoinBox();
  finishSceneStart();
  return true;
}

// --- layout -----------------------------------------------------------------------------------

void Tiger_View::buildToy() {
  handPanel = addSprite("panel_hand.png", {1182.028381, 468}, 1.0, {10});
  wheel = addSprite("front_wheel.png", {1149.9589230000001, 132.189331}, 1.0, {5});
  if (wheel) wheel->setAnchorPoint({0.23f, 0.08f});
  const Pt wheelOverlay[5] = {{460.799133, 481.352112}, {460.799133, 481.352112}, {460.799133, 481.352112},
                              {460.799133, 481.352112}, {460.799133, 481.352112}};
  addGroup(wheelPicker.overlays, "wheel_use_9%d.png", wheelOverlay);
  const Pt ear[5] = {{573.599121, 835.60553}, {573.599121, 835.60553}, {573.599121, 835.60553},
                     {573.599121, 835.60553}, {573.599121, 835.60553}};
  addGroup(ears, "ear_0%d.png", ear);
  scooter = addSprite("scooter.png", {412, 535.200287});
  face = addSprite("face.png", {412, 535.200287});
  handle = addSprite("scooter_handel.png", {325.999146, 437.549438});
  const Pt colour[5] = {{383.999176, 301.971893}, {383.999176, 301.971893}, {383.999176, 301.971893},
                        {383.999176, 301.971893}, {383.999176, 301.971893}};
  addGroup(colourPicker.overlays, "scooter_color_0%d.png", colour);
  const Pt nose[5] = {{399.599152, 732.844971}, {399.599152, 732.844971}, {399.599152, 732.844971},
                      {399.599152, 732.844971}, {399.599152, 732.844971}};
  addGroup(nosePicker.overlays, "Nose_change_0%d.png", nose);
  hands = addSprite("character_hand.png", {412, 535.200287});
  for (int k = 0; k < 5; ++k) {
    if (wheelPicker.overlays[k]) wheelPicker.overlays[k]->setVisible(k == 3);
    if (ears[k]) ears[k]->setVisible(k == 0);
    if (colourPicker.overlays[k]) colourPicker.overlays[k]->setVisible(false);
    if (nosePicker.overlays[k]) nosePicker.overlays[k]->setVisible(k == 3);
  }
}

void Tiger_View::buildRopes() {
  addGroup(ropes, "rope_0%d.png", kRopes);
  for (engine::Sprite* rope : ropes) {
    if (rope) rope->setAnchorPoint({0.4f, 0.4f});
  }
  for (int k = 0; k < 8; ++k) {
    knotRings[k] = addSprite("Round.png", kRings[k], 0.8);
    if (!knotRings[k]) continue;
    knotRings[k]->setVisible(false);
    if (auto* turn = engine::RepeatForever::create(engine::RotateBy::create(5.0f, 360.0f))) {
      knotRings[k]->runAction(turn);
    }
  }
}

void Tiger_View::buildMudAndTools() {
  dirt = addSprite("Mud_Dirt.png", {443.549316, 518.4003299999999});
  if (dirt) dirt->setOpacity(0);
  mudLump = addSprite("MUd.png", {475.098572, 525.6003109999999});
  const Pt bee[2] = {{466.08459500000004, 594.0003360000001}, {466.08459500000004, 594.0003360000001}};
  addGroup(bees, "bee_0%d.png", bee);
  for (int k = 0; k < 2; ++k) {
    if (!bees[k]) continue;
    bees[k]->setVisible(false);
    // The two frames alternate: one shows while the other hides.
    engine::Action* first = k == 0 ? static_cast<engine::Action*>(engine::Show::create()) : engine::Hide::create();
    engine::Action* second = k == 0 ? static_cast<engine::Action*>(engine::Hide::create()) : engine::Show::create();
    if (auto* blink = engine::Sequence::create({first, delay(0.2f), second, delay(0.2f)})) {
      if (auto* forever = engine::RepeatForever::create(blink)) bees[k]->runAction(forever);
    }
  }
  tissue.icon = addSprite("Thumb_Use.png", {1168.507141, 530.000305}, 1.0, {11});
  tissue.held = addSprite("Tissue_Use.png", {668.507141, 540.000305}, 1.0, {11});
  if (tissue.held) tissue.held->setVisible(false);
  tissue.home = kTissueHome;
  const Pt scissor[2] = {{1169.40863, 561.8003229999999}, {669.40863, 561.8003229999999}};
  addGroup(scissors, "scisser_0%d.png", scissor, 1.0, {11});
  for (engine::Sprite* s : scissors) {
    if (s) s->setAnchorPoint({0.4f, 0.4f});
  }
  if (scissors[1]) scissors[1]->setVisible(false);
  bolt = addSpriteXY("bolt.png", {1182.028381, 483}, 1, 1, {11});
  fittedBolt = addSpriteXY("fit_bolt.png", {255.599243, 168.563522}, 1, 1, {11});
  if (fittedBolt) fittedBolt->setVisible(false);
  const Pt wrench[2] = {{1235.598999, 557.971802}, {735.598999, 557.971802}};
  addGroup(wrenches, "wrench_%d.png", wrench, 1.0, {11});
  for (engine::Sprite* w : wrenches) {
    if (w) w->setAnchorPoint({0.9f, 0.7f});
  }
  if (wrenches[1]) wrenches[1]->setVisible(false);
}

void Tiger_View::buildPickers() {
  for (int i = 0; i < 3; ++i) {
    const PickerRow& row = kPickers[i];
    Picker& pk = picker(i);
    pk.panel = addSpriteXY("side_panel.png", row.panel, row.panelScale.x, row.panelScale.y, {15});
    Pt icon[5];
    for (int k = 0; k < 5; ++k) icon[k] = {row.iconX, row.iconY[k]};
    addGroup(pk.icons, row.iconPattern, icon, row.iconScale, {15});
    pk.done = addSpriteXY("DONE_BUTTON15.png", row.done, 0.9, 0.9, {15});
  }
}

void Tiger_View::buildDecoration() {
  backdrop = addSpriteXY("zoom_black_bg.png", {384, 512}, 1, 1, {10});
  if (backdrop) backdrop->setVisible(false);
  decorationPopup = addSpriteXY("popup91.png", {384, 512}, 0, 0, {10});
  decorationDone = addSpriteXY("DONE_BUTTON15.png", {1101.802917, 135.60022}, 1, 1, {11});
  leftPanel = addSpriteXY("side_panel.png", {-428.78894, 519.600281}, 1, 1, {10});
  if (leftPanel) leftPanel->setFlippedX(true);
  const Pt tab[3] = {{-444.422791, 640.800354}, {-444.422791, 525.6003109999999}, {-444.422791, 410.400269}};
  addGroup(tabs, "color_button11%d.png", tab, 1.0, {10});

  decorationLayer = engine::Layer::create();
  if (decorationLayer) {
    decorationLayer->setScale(0.0f);
    addChild(decorationLayer, 10);
    const Pt centre[4] = {{384, 512}, {384, 512}, {384, 512}, {384, 512}};
    for (int k = 0; k < 4; ++k) {
      colourOverlays[k] = addSpriteTo(decorationLayer, numbered("color_0%d.png", k + 1).c_str(), centre[k]);
      if (colourOverlays[k]) colourOverlays[k]->setVisible(k == 0);
    }
    for (int k = 0; k < 4; ++k) {
      patternOverlays[k] = addSpriteTo(decorationLayer, numbered("pattern_0%d.png", k + 1).c_str(), centre[k]);
      if (patternOverlays[k]) patternOverlays[k]->setVisible(false);
    }
    for (int k = 0; k < 8; ++k) {
      stickerOverlays[k] =
          addSpriteTo(decorationLayer, numbered("sticker_use_9%d.png", k + 1).c_str(), {398.39917, 566.084473});
      if (stickerOverlays[k]) stickerOverlays[k]->setVisible(false);
    }
  }

  rightPanel = addSpriteXY("side_panel.png", {1200.78894, 519.600281}, 1, 1, {10});
  for (int k = 0; k < 4; ++k) {
    colourIcons[k] =
        addSpriteXY(numbered("color_0%d.png", k + 1).c_str(), {kIconParkedX, kRowY[k]}, 0.18, 0.2, {11});
  }
  for (int k = 0; k < 4; ++k) {
    patternIcons[k] =
        addSpriteXY(numbered("panel_cap_0%d.png", k + 1).c_str(), {kIconParkedX, kRowY[k]}, 0.8, 0.9, {11});
  }
  Pt sticker[8];
  for (int k = 0; k < 8; ++k) sticker[k] = {kIconParkedX, kRowY[k % 4]};
  addGroup(stickerIcons, "panel_sticker_9%d.png", sticker, 1.0, {11});
  forwardArrow = addSpriteXY("next_button.png", {1212.507141, 268.80019400000003}, 1, 1, {11});
  if (forwardArrow) forwardArrow->setRotation(90.0f);
  backArrow = addSpriteXY("next_button.png", {1212.507141, 770.400391}, 1, 1, {11});
  if (backArrow) backArrow->setRotation(-90.0f);
}

void Tiger_View::buildBulbs() {
  bulbPopup = addSprite("light_popup.png", {384, 512}, 0.0, {10});
  smallBulbShadows[0] = addSprite("small_bulb_shadow.png", {281.999237, 367.774719}, 1.0, {10});
  smallBulbShadows[1] = addSprite("small_bulb_shadow.png", {513.599121, 387.605713}, 1.0, {10});
  bigBulbShadow = addSprite("big_bulb_shadow.png", {392.39917, 509.295807}, 1.0, {10});
  for (engine::Sprite* shadow : {smallBulbShadows[0], smallBulbShadows[1], bigBulbShadow}) {
    if (shadow) shadow->setVisible(false);
  }
  bulbPanel = addSprite("panel_bulb.png", {384, -422.47866799999997}, 1.0, {10});
  const Pt icon[3] = {{259, -443.210987}, {384, -443.210987}, {509, -443.210987}};
  addGroup(bulbIcons, "panel_bulb_0%d.png", icon, 1.0, {10});
  const Pt bulb[3] = {kBulbs[0].home, kBulbs[1].home, kBulbs[2].home};
  addGroup(bulbs, "bulb_use_0%d.png", bulb, 1.0, {10});
  for (engine::Sprite* b : bulbs) {
    if (b) b->setVisible(false);
  }
}

void Tiger_View::buildBoxes() {
  socketBoxes[0] = addBox({281.999237, 391.211334}, 0.5, 0.5);
  socketBoxes[1] = addBox({387.599152, 549.859192}, 0.5, 0.5);
  socketBoxes[2] = addBox({515.999084, 411.943756}, 0.5, 0.5);
  bulbOpener = addBox({267.599274, 450.704285}, 1, 1);
  wrenchHitBox = addBox({3410.39917, 925.746277}, 1, 1);
  wheelHitBox = addBox({649.958923, 132.189331}, 2, 2);
  wheelTarget = addBox({253.199249, 167.66217}, 1, 1);
  capSample = addSpriteXY("color_01.png", {415.199158, 933.859009}, 0.3, 0.3);
  colourPicker.opener = addBox({412.799164, 302.873352}, 9, 6);
  nosePicker.opener = addBox({399.599152, 732.844971}, 2, 2);
  wheelPicker.opener = addBox({602.399048, 258.704346}, 2, 2);
  for (int k = 0; k < 8; ++k) ropeBoxes[k] = addBox(kRings[k], 2, 0.5);
  scissorsHitBox = addBox({521.014099, 382.800323}, 2, 2);
}

Tiger_View::Picker& Tiger_View::picker(int index) {
  return index == 0 ? wheelPicker : index == 1 ? nosePicker : colourPicker;
}

Tiger_View::Tool Tiger_View::scissorsTool() {
  return Tool{.icon = scissors[0], .held = scissors[0], .hitBox = scissorsHitBox, .hitOffset = {77, 95},
              .home = kScissorsHome, .frame2 = scissors[1]};
}
Tiger_View::Tool Tiger_View::wheelTool() {
  return Tool{.icon = wheel, .held = wheel, .hitBox = wheelHitBox, .home = kWheelHome};
}
Tiger_View::Tool Tiger_View::boltTool() { return Tool{.icon = bolt, .held = bolt, .home = kBoltHome}; }
Tiger_View::Tool Tiger_View::wrenchTool() {
  return Tool{.icon = wrenches[0], .held = wrenches[0], .hitBox = wrenchHitBox, .home = kWrenchHome};
}

// --- timed callbacks --------------------------------------------------------------------------

void Tiger_View::GenVar_31(float) {
  stepCounter = 31;
  for (int& flag : bulbFlags) flag = 5;
}

void Tiger_View::MudBlastParticle_Method(float) {
  mudBlastBurst = engine::ParticleSystem::create("Dust_Blast.plist");
  if (!mudBlastBurst) return;
  mudBlastBurst->setPosition(at({467.999146, 514.704224}));
  mudBlastBurst->setScale(designScale(1.0));
  addChild(mudBlastBurst);
}

void Tiger_View::LightDone_Particle(float) {
  makeBurst("Gen_Par.plist", {267.599274, 450.704285}, 0.5, {5000}, true);
}

void Tiger_View::Tyre_Zorder(float) {
  const std::pair<engine::Node*, int> orders[] = {{wheel, 0}, {scooter, 1}, {handle, 2}, {hands, 3},
                                                  {face, 1},  {capSample, 1}};
  for (const auto& [node, z] : orders) {
    if (node) node->setLocalZOrder(z);
  }
  for (int k = 0; k < 5; ++k) {
    if (wheelPicker.overlays[k]) wheelPicker.overlays[k]->setLocalZOrder(0);
    if (nosePicker.overlays[k]) nosePicker.overlays[k]->setLocalZOrder(1);
    if (colourPicker.overlays[k]) colourPicker.overlays[k]->setLocalZOrder(2);
  }
}

// --- touch handlers ---------------------------------------------------------------------------

void Tiger_View::stepsBegan(Vec2 p) {
  mudTap(p);
  tissuePickUp(p);
  scissorsPickUp(p);
  if (earTap(p)) return;
  wheelPickUp(p);
  boltPickUp(p);
  wrenchPickUp(p);
  lightTap(p);
  bulbPickUp(p);
  pickerTaps(p);
  decorationOpen(p);
  decorationTaps(p);
}

void Tiger_View::stepsMoved(Vec2 p) {
  tissueRub(p);
  scissorsDrag(p);
  wheelDrag(p);
  boltDrag(p);
  wrenchDrag(p);
  bulbDrag(p);
  allBulbsSeated();
  rubCompletion();
}

void Tiger_View::stepsEnded(Vec2) {
  tissueReturn();
  scissorsReturn();
  wheelReturn();
  boltReturn();
  wrenchReturn();
  bulbReturn();
}

// --- steps 0 to 7: mud and tissue -------------------------------------------------------------

void Tiger_View::mudTap(Vec2 p) {
  for (const MudTapRow& row : kMudTaps) {
    if (stepCounter != row.step || !contains(mudLump, p)) continue;
    stepCounter = row.next;
    const bool first = row.step == 0;
    if (first) {
      for (engine::Sprite* bee : bees) {
        run(bee, {moveBy(0.5f, {100, 30}), moveBy(0.5f, {100, -30}), moveBy(0.5f, {100, 30}),
                  moveBy(0.5f, {100, -30}), moveBy(0.5f, {100, 30})});
      }
    }
    run(mudLump, {moveBy(0.2f, {20, 0}), moveBy(0.2f, {-20, 0}), moveBy(0.2f, {20, 0}), moveBy(0.2f, {-20, 0}),
                  engine::ScaleTo::create(0.5f, designScale(row.lumpScale))});
    run(dirt, {delay(0.3f), engine::FadeTo::create(0.5f, row.dirtOpacity)});
    playEffect("p1_hat_hit.mp3");
    if (first) playEffect("bee_loopShort.mp3");
    mudTapBurst = engine::ParticleSystem::create("Dust_Pade.plist");
    if (mudTapBurst) {
      mudTapBurst->setPosition(at({475.098572, 525.6003109999999}));
      mudTapBurst->setScale(designScale(1.0));
      addChild(mudTapBurst);
    }
    if (row.step == 4) {
      // The last tap knocks the lump off: the tissue arrives and the progress bar slides in.
      run(handPanel, {delay(2.0f), moveBy(1.0f, {-500, 0})});
      run(tissue.icon, {delay(2.0f), moveBy(1.0f, {-500, 0})});
      scheduleOnce(&Tiger_View::MudBlastParticle_Method, 1.0f);
      slideBarsIn(2.0f);
      scheduleCoinAward(1.3f);
      scheduleOnce(&RepairScene::Etc_Method, 1.3f);
      stopHint();
      scheduleOnce(&RepairScene::GenRightPointer_Method, 3.0f);
    } else {
      scheduleOnce(row.step == 0 ? GenVar_2 : GenVar_4, 1.4f);
      scheduleOnce(&RepairScene::Etc_Method, 1.0f);
      stopHint();
      scheduleOnce(&RepairScene::GenRightPointer_Method, 1.3f);
    }
    return;
  }
}

void Tiger_View::tissuePickUp(Vec2 p) { takeTool(tissue, kTissueSteps, p); }

void Tiger_View::tissueRub(Vec2 p) {
  if (stepCounter != 6) return;
  dragTool(tissue, p);
  rubDirt(tissue, dirt, tissueBar(), kTissueRub);
}

void Tiger_View::rubCompletion() {
  // Without its bar the stage completes when the dirt is worn down to its last 10.
  const bool done = tissueBar() ? barCompleted(tissueBar())
                                : stepCounter == 6 && dirt && dirt->getOpacity() <= 10;
  if (!done) return;
  stepCounter = 7;
  if (dirt) dirt->setOpacity(0);
  run(tissue.held, {moveTo(1.0f, kTissueHome), engine::Hide::create(), moveBy(1.0f, {500, 0})});
  run(tissue.icon, {delay(1.0f), engine::Show::create(), moveBy(1.0f, {500, 0})});
  if (tissue.loopId) engine::audio().stopEffect(tissue.loopId);
  stageCompleted(tissueBar());
  run(handPanel, {delay(1.0f), moveBy(1.0f, {500, 0}), moveBy(1.0f, {-500, 0})});
  run(scissors[0], {delay(2.0f), moveBy(1.0f, {-500, 0})});
  showMarkerAfter(knotRings[7], 3.0f);
  scheduleCoinAward(1.0f);
  scheduleOnce(&RepairScene::Etc_Method, 1.0f);
  stopHint();
  scheduleOnce(&RepairScene::GenRightPointer_Method, 3.0f);
}

void Tiger_View::tissueReturn() { returnTakenTool(tissue, kTissueSteps); }

// --- steps 7 to 30: ropes ---------------------------------------------------------------------

void Tiger_View::scissorsPickUp(Vec2 p) {
  for (const RopeRow& row : kRopeCuts) {
    Tool tool = scissorsTool();
    if (takeTool(tool, scissorsSteps(row.rope), p)) return;
  }
}

void Tiger_View::scissorsDrag(Vec2 p) {
  for (const RopeRow& row : kRopeCuts) {
    if (stepCounter != dragStep(row.rope)) continue;
    Tool tool = scissorsTool();
    dragTool(tool, p);
    const int r = row.rope - 1;  // array index of rope r
    if (!meets(scissorsHitBox, ropeBoxes[r])) return;
    stepCounter = dragStep(row.rope) + 1;
    const bool last = row.rope == 1;
    run(scissors[0], {moveTo(0.5f, row.cut), engine::Hide::create(), delay(0.5f), engine::Show::create(),
                      delay(0.5f), moveTo(0.5f, kScissorsHome), last ? moveBy(1.0f, {500, 0}) : nullptr});
    run(scissors[1], {moveTo(0.5f, row.cut), engine::Show::create(), delay(0.5f), engine::Hide::create(),
                      delay(0.5f), moveTo(0.5f, kScissorsHome)});
    if (ropeBoxes[r]) ropeBoxes[r]->setPosition(at({2000, 2000}));
    markerDone(knotRings[r]);
    run(ropes[r], {delay(1.5f), moveBy(0.5f, {0, -1000})});
    if (last) {
      run(handPanel, {delay(2.0f), moveBy(1.0f, {500, 0})});
    } else {
      showMarkerAfter(knotRings[r - 1], 2.0f);
    }
    scheduleOnce(&RepairScene::Scissor_Sound, 1.0f);
    if (last) scheduleCoinAward(1.5f);
    scheduleOnce(row.setter, row.setterDelay);
    scheduleOnce(&RepairScene::Etc_Method, 1.5f);
    stopHint();
    scheduleOnce(&RepairScene::GenRightPointer_Method, last ? 3.0f : 4.0f);
    return;
  }
}

void Tiger_View::scissorsReturn() {
  for (const RopeRow& row : kRopeCuts) {
    Tool tool = scissorsTool();
    if (returnTakenTool(tool, scissorsSteps(row.rope))) return;
  }
}

// --- steps 101 to 117: ear, wheel, bolt, wrench, bulbs ----------------------------------------

bool Tiger_View::earTap(Vec2 p) {
  for (const EarRow& row : kEars) {
    if (stepCounter != row.step || !contains(ears[row.from - 1], p)) continue;
    stepCounter = row.step + 1;
    if (ears[row.from - 1]) ears[row.from - 1]->setVisible(false);
    if (ears[row.to - 1]) ears[row.to - 1]->setVisible(true);
    playEffect(row.sound);
    playEffect("button_touch123.mp3");
    if (row.step == 105) {
      run(wheel, {delay(0.5f), moveBy(1.0f, {-500, 0})});
      scheduleCoinAward(0.5f);
    }
    scheduleOnce(row.setter, row.step == 105 ? 1.5f : 1.1f);
    scheduleOnce(&RepairScene::Etc_Method, 0.5f);
    stopHint();
    scheduleOnce(&RepairScene::GenRightPointer_Method, row.hintDelay);
    return true;
  }
  return false;
}

void Tiger_View::wheelPickUp(Vec2 p) {
  if (stepCounter != 107 || !contains(wheelHitBox, p)) return;
  stepCounter = 108;
  Tool tool = wheelTool();
  pickUp(tool, "button_touch123.mp3");
}

void Tiger_View::wheelDrag(Vec2 p) {
  if (stepCounter != 108) return;
  Tool tool = wheelTool();
  dragTool(tool, p);
  if (!meets(wheelHitBox, wheelTarget)) return;
  stepCounter = 109;
  if (wheelHitBox) wheelHitBox->setPosition(at({2000, 2000}));
  run(wheel, {engine::JumpTo::create(1.0f, at({230.399261, 166.760757}), 100.0f, 1)});
  run(handPanel, {delay(1.0f), moveBy(1.0f, {-500, 0})});
  run(bolt, {delay(1.0f), moveBy(1.0f, {-500, 0})});
  playEffect("open_the_popup.mp3");
  scheduleOnce(&Tiger_View::Tyre_Zorder, 1.0f);
  scheduleOnce(&RepairScene::Etc_Method, 1.5f);
  stopHint();
  scheduleOnce(&RepairScene::GenRightPointer_Method, 2.0f);
}

void Tiger_View::wheelReturn() {
  if (stepCounter != 108) return;
  stepCounter = 107;
  Tool tool = wheelTool();
  returnTool(tool);
  runReturn(wheelHitBox, {moveTo(0.5f, kWheelHome)});
}

void Tiger_View::boltPickUp(Vec2 p) {
  Tool tool = boltTool();
  takeTool(tool, kBoltSteps, p);
}

void Tiger_View::boltDrag(Vec2 p) {
  if (stepCounter != 110) return;
  Tool tool = boltTool();
  dragTool(tool, p);
  if (!meets(bolt, wheelTarget)) return;
  stepCounter = 111;
  run(bolt, {engine::JumpTo::create(1.0f, at({274.799255, 168.563522}), 100.0f, 1)});
  run(handPanel, {moveBy(1.0f, {500, 0}), moveBy(1.0f, {-500, 0})});
  run(wrenches[0], {delay(1.0f), moveBy(1.0f, {-500, 0})});
  scheduleOnce(&RepairScene::BoltPut_Sound, 1.0f);
  playEffect("open_the_popup.mp3");
  scheduleOnce(&Tiger_View::Tyre_Zorder, 1.0f);
  scheduleOnce(&RepairScene::Etc_Method, 1.5f);
  stopHint();
  scheduleOnce(&RepairScene::GenRightPointer_Method, 2.0f);
}

void Tiger_View::boltReturn() {
  Tool tool = boltTool();
  returnTakenTool(tool, kBoltSteps);
}

void Tiger_View::wrenchPickUp(Vec2 p) {
  Tool tool = wrenchTool();
  takeTool(tool, kWrenchSteps, p);
}

void Tiger_View::wrenchDrag(Vec2 p) {
  if (stepCounter != 112) return;
  Tool tool = wrenchTool();
  dragTool(tool, p);
  if (wrenches[1]) wrenches[1]->setPosition(p);
  if (!meets(wrenchHitBox, wheelTarget)) return;
  stepCounter = 113;
  // One frame jumps onto the bolt; the other turns it three times; both go home and leave.
  auto turns = [] {
    return std::array<engine::Action*, 7>{
        engine::RotateTo::create(0.5f, 30.0f), engine::RotateTo::create(1.0f, 0.0f),
        engine::RotateTo::create(0.5f, 30.0f), engine::RotateTo::create(1.0f, 0.0f),
        engine::RotateTo::create(0.5f, 30.0f), engine::RotateTo::create(1.0f, 0.0f),
        engine::RotateTo::create(0.5f, 0.0f)};
  };
  const auto jump = [this] { return engine::JumpTo::create(1.0f, at({255.599243, 164.957947}), 50.0f, 1); };
  const auto t1 = turns();
  const auto t2 = turns();
  run(wrenches[0], {jump(), engine::Hide::create(), t1[0], t1[1], t1[2], t1[3], t1[4], t1[5], t1[6],
                    engine::Show::create(), moveTo(1.0f, kWrenchHome), moveBy(1.0f, {500, 0})});
  run(wrenches[1], {jump(), engine::Show::create(), t2[0], t2[1], t2[2], t2[3], t2[4], t2[5], t2[6],
                    engine::Hide::create(), moveTo(1.0f, kWrenchHome), moveBy(1.0f, {500, 0})});
  run(handPanel, {delay(7.0f), moveBy(1.0f, {500, 0})});
  run(bolt, {delay(1.0f), engine::Hide::create()});
  run(fittedBolt, {delay(5.0f), engine::Show::create()});
  scheduleOnce(&RepairScene::BoltPut_Sound, 1.0f);
  schedule(&RepairScene::BoltRotate_Sound, 1.5f, 2, 1.0f);
  scheduleCoinAward(6.0f);
  scheduleOnce(GenVar_114, 8.1f);
  scheduleOnce(&RepairScene::Etc_Method, 6.0f);
  stopHint();
  scheduleOnce(&RepairScene::GenRightPointer_Method, 8.0f);
}

void Tiger_View::wrenchReturn() {
  Tool tool = wrenchTool();
  returnTakenTool(tool, kWrenchSteps);
}

void Tiger_View::lightTap(Vec2 p) {
  if (stepCounter != 114 || !contains(bulbOpener, p)) return;
  stepCounter = 115;
  playEffect("open_the_popup.mp3");
  playEffect("button_touch123.mp3");
  if (fittedBolt) fittedBolt->setLocalZOrder(8);
  if (backdrop) {
    backdrop->setLocalZOrder(9);
    backdrop->setVisible(true);
  }
  run(bulbPopup, {engine::ScaleTo::create(1.0f, 1.0f)});
  run(bulbPanel, {moveBy(1.0f, {0, 500})});
  for (engine::Sprite* icon : bulbIcons) run(icon, {moveBy(1.0f, {0, 500})});
  scheduleOnce(GenVar_116, 1.1f);
  stopHint();
  scheduleOnce(&RepairScene::GenRightPointer_Method, 1.0f);
}

namespace {
// The shadow that marks bulb k's seat while it is held.
engine::Sprite* shadowOf(Tiger_View& v, int k) {
  return k == 0 ? v.smallBulbShadows[0] : k == 1 ? v.bigBulbShadow : v.smallBulbShadows[1];
}
}  // namespace

void Tiger_View::bulbPickUp(Vec2 p) {
  if (stepCounter != 116) return;
  for (int k = 0; k < 3; ++k) {
    if (bulbFlags[k] != 0 || !contains(bulbIcons[k], p)) continue;
    bulbFlags[k] = 1;
    stopReturn(Tool{.icon = bulbIcons[k], .held = bulbs[k]});
    if (bulbIcons[k]) {
      bulbIcons[k]->setLocalZOrder(16);
      bulbIcons[k]->setVisible(false);
    }
    if (bulbs[k]) bulbs[k]->setVisible(true);
    if (engine::Sprite* shadow = shadowOf(*this, k)) shadow->setVisible(true);
    playEffect("button_touch123.mp3");
    stopHint();
  }
}

void Tiger_View::bulbDrag(Vec2 p) {
  for (int k = 0; k < 3; ++k) {
    if (bulbFlags[k] != 1) continue;
    if (bulbs[k]) bulbs[k]->setPosition(p);
    if (!meets(bulbs[k], socketBoxes[k])) continue;
    if (socketBoxes[k]) socketBoxes[k]->setPosition(at({2000, 2000}));
    bulbFlags[k] = 2;
    // The big bulb draws over the small ones.
    if (bulbs[0]) bulbs[0]->setLocalZOrder(13);
    if (bulbs[2]) bulbs[2]->setLocalZOrder(13);
    if (bulbs[1]) bulbs[1]->setLocalZOrder(15);
    run(bulbs[k], {engine::JumpTo::create(1.0f, at(kBulbs[k].seat), 100.0f, 1)});
    if (engine::Sprite* shadow = shadowOf(*this, k)) shadow->setVisible(false);
    playEffect("open_the_popup.mp3");
    scheduleOnce(&RepairScene::Touchwood_Sound, 1.0f);
    playEffect("particles_sound.mp3");
    scheduleOnce(&RepairScene::rendomsound, 1.0f);
  }
}

void Tiger_View::allBulbsSeated() {
  for (int flag : bulbFlags) {
    if (flag != 2) return;
  }
  for (int& flag : bulbFlags) flag = 3;
  stepCounter = 117;
  run(bulbPanel, {delay(2.0f), moveBy(1.0f, {0, -500})});
  run(bulbPopup, {delay(2.0f), engine::ScaleTo::create(1.0f, 0.0f)});
  for (engine::Sprite* b : bulbs) run(b, {delay(2.0f), engine::Hide::create()});
  run(backdrop, {delay(3.0f), engine::Hide::create()});
  scheduleOnce(&Tiger_View::LightDone_Particle, 3.0f);
  scheduleOnce(&RepairScene::rendomsound, 0.25f);
  scheduleCoinAward(3.0f);
  scheduleOnce(&Tiger_View::GenVar_31, 3.1f);
  stopHint();
  scheduleOnce(&RepairScene::GenRightPointer_Method, 3.0f);
}

void Tiger_View::bulbReturn() {
  for (int k = 0; k < 3; ++k) {
    if (bulbFlags[k] != 1) continue;
    bulbFlags[k] = 0;
    playEffect("general_tools_back_to_place.mp3");
    runReturn(bulbs[k], {moveTo(0.5f, kBulbs[k].home), engine::Hide::create()});
    runReturn(bulbIcons[k], {delay(0.5f), engine::Show::create()});
    if (engine::Sprite* shadow = shadowOf(*this, k)) shadow->setVisible(false);
  }
}

// --- steps 31 to 39: pickers ------------------------------------------------------------------

void Tiger_View::pickerTaps(Vec2 p) {
  for (int i = 0; i < 3; ++i) {
    const PickerRow& row = kPickers[i];
    Picker& pk = picker(i);
    const auto slide = [&pk](Pt d, bool wait) {
      for (engine::Sprite* icon : pk.icons) run(icon, {wait ? delay(1.0f) : nullptr, moveBy(1.0f, d)});
      run(pk.panel, {wait ? delay(1.0f) : nullptr, moveBy(1.0f, d)});
      run(pk.done, {wait ? delay(1.0f) : nullptr, moveBy(1.0f, d)});
    };
    if (stepCounter == row.opener && contains(pk.opener, p)) {
      stepCounter = row.opener + 1;
      if (pk.opener) pk.opener->setPosition(at({2000, 2000}));
      slide({-500, 0}, true);
      playEffect("button_touch.mp3");
      scheduleOnce(&RepairScene::ToolCome_Sound, 1.0f);
      stopHint();
    }
    if (stepCounter != row.opener + 1) continue;
    // Every box the touch lies in acts, DONE first.
    const bool done = contains(pk.done, p);
    bool chosen[5];
    for (int k = 0; k < 5; ++k) chosen[k] = contains(pk.icons[k], p);
    if (done) {
      stepCounter = row.opener + 2;
      slide({500, 0}, false);
      playEffect("button_touch.mp3");
      makeBurst("View_End.plist", {384, 512}, 1.0, {5000}, true);
      scheduleOnce(&RepairScene::rendomsound, 0.1f);
      scheduleCoinAward(row.coinDelay);
      scheduleOnce(row.setter, 2.1f);
      stopHint();
      scheduleOnce(&RepairScene::GenRightPointer_Method, 2.0f);
    }
    for (int k = 0; k < 5; ++k) {
      if (!chosen[k]) continue;
      for (int j = 0; j < 5; ++j) {
        if (pk.overlays[j]) pk.overlays[j]->setVisible(j == k);
      }
      if (row.hidesPlainScooter) {
        for (engine::Sprite* plain : {scooter, handle, wheel, fittedBolt}) {
          if (plain) plain->setVisible(false);
        }
      }
      playEffect("button_touch.mp3");
      makeBurst("Gen_Par.plist", row.burstAt, row.burstScale, {5000}, true);
      scheduleOnce(&RepairScene::rendomsound, 0.25f);
    }
  }
}

// --- steps 40 to 45: decoration popup and finish ----------------------------------------------

void Tiger_View::decorationOpen(Vec2 p) {
  if (stepCounter != 40 || !contains(capSample, p)) return;
  stepCounter = 41;
  if (capSample) capSample->setPosition(at({2000, 2000}));
  if (backdrop) backdrop->setVisible(true);
  run(decorationPopup, {engine::ScaleTo::create(1.0f, 1.0f)});
  run(decorationLayer, {engine::ScaleTo::create(1.0f, 1.0f)});
  run(decorationDone, {moveTo(1.0f, {601.802917, 135.60022})});
  for (engine::Sprite* tab : tabs) run(tab, {moveBy(1.0f, {500, 0})});
  run(leftPanel, {moveBy(1.0f, {500, 0})});
  for (int k = 0; k < 4; ++k) run(colourIcons[k], {moveTo(1.0f, {kIconShownX, kRowY[k]})});
  run(rightPanel, {moveBy(1.0f, {-500, 0})});
  scheduleOnce(GenVar_42, 2.0f);
  playEffect("button_touch.mp3");
  scheduleOnce(&RepairScene::ToolCome_Sound, 1.0f);
  stopHint();
}

void Tiger_View::moveIconGroups(unsigned bringIn) {
  const auto place = [&](engine::Sprite* s, unsigned group, Pt shown) {
    if (bringIn & group) {
      run(s, {moveTo(1.0f, shown)});
    } else {
      run(s, {moveBy(0.01f, {500, 0})});
    }
  };
  for (int k = 0; k < 4; ++k) place(colourIcons[k], kColours, {kIconShownX, kRowY[k]});
  for (int k = 0; k < 4; ++k) place(patternIcons[k], kPatterns, {kIconShownX, kRowY[k]});
  for (int k = 0; k < 8; ++k) {
    place(stickerIcons[k], k < 4 ? kStickersFirst : kStickersSecond, {kIconShownX, kRowY[k % 4]});
  }
  place(forwardArrow, kForward, kForwardShown);
  place(backArrow, kBack, kBackShown);
}

void Tiger_View::decorationTaps(Vec2 p) {
  if (stepCounter != 42) return;
  // Every box the touch lies in acts, in this order, without looking at the step again.
  if (contains(decorationDone, p)) decorationDoneTap();
  engine::Sprite* const switches[5] = {tabs[0], tabs[1], tabs[2], forwardArrow, backArrow};
  const unsigned bringIn[5] = {kTabBringIn[0], kTabBringIn[1], kTabBringIn[2], kForwardBringIn, kBackBringIn};
  for (int i = 0; i < 5; ++i) {
    if (!contains(switches[i], p)) continue;
    stepCounter = 43;
    moveIconGroups(bringIn[i]);
    scheduleOnce(GenVar_42, 1.0f);
    playEffect("button_touch.mp3");
    scheduleOnce(&RepairScene::ToolCome_Sound, 1.0f);
    stopHint();
  }
  struct Group {
    std::span<engine::Sprite*> icons;
    std::span<engine::Sprite*> overlays;
    Pt burstAt;
    double burstScale;
  };
  const Group groups[3] = {{colourIcons, colourOverlays, {384, 512}, 1.0},
                           {patternIcons, patternOverlays, {384, 512}, 1.0},
                           {stickerIcons, stickerOverlays, {392.39917, 567.887329}, 0.5}};
  for (const Group& g : groups) {
    for (std::size_t k = 0; k < g.icons.size(); ++k) {
      if (!contains(g.icons[k], p)) continue;
      stepCounter = 43;
      for (std::size_t j = 0; j < g.overlays.size(); ++j) {
        if (g.overlays[j]) g.overlays[j]->setVisible(j == k);
      }
      playEffect("button_touch.mp3");
      makeBurst("Gen_Par.plist", g.burstAt, g.burstScale, {5000}, true);
      scheduleOnce(&RepairScene::rendomsound, 0.1f);
      scheduleOnce(GenVar_42, 1.0f);
    }
  }
}

void Tiger_View::decorationDoneTap() {
  stepCounter = 45;
  run(backdrop, {delay(1.0f), engine::Hide::create()});
  run(decorationPopup, {engine::ScaleTo::create(1.0f, 0.0f)});
  if (decorationLayer) {
    // The decorated cap shrinks back onto the tiger's head.
    if (auto* back = engine::Spawn::create({engine::ScaleTo::create(1.0f, 0.3f), moveTo(1.0f, {20, 415})})) {
      decorationLayer->runAction(back);
    }
  }
  run(decorationDone, {moveBy(0.01f, {2000, 2000})});
  for (engine::Sprite* tab : tabs) run(tab, {moveBy(1.0f, {-500, 0})});
  run(leftPanel, {moveBy(1.0f, {-500, 0})});
  for (engine::Sprite* s : colourIcons) run(s, {moveBy(1.0f, {500, 0})});
  for (engine::Sprite* s : patternIcons) run(s, {moveBy(1.0f, {500, 0})});
  for (engine::Sprite* s : stickerIcons) run(s, {moveBy(1.0f, {500, 0})});
  run(rightPanel, {moveBy(1.0f, {500, 0})});
  run(forwardArrow, {moveBy(1.0f, {500, 0})});
  run(backArrow, {moveBy(1.0f, {500, 0})});
  runFinish(kFinish);
  playEffect("button_touch.mp3");
  scheduleOnce(&RepairScene::ToolCome_Sound, 1.0f);
  stopHint();
}
