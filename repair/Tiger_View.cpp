#include "repair/Tiger_View.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <type_traits>
#include <utility>

#include "repair/frame/SceneNames.h"

namespace {

constexpr const char* kPreloads[] = {"bee_loop.mp3"};
constexpr float kNo = kNone;

// The hint hand, by the step counter when the hint runs (busy values point at what comes).
constexpr HintCase kHints[] = {
    blink(0, {495.599091, 455.211273}),
    blink(1, {495.599091, 455.211273}),
    blink(3, {495.599091, 455.211273}),
    drag(5, {694.79895, 491.267578}, {472.799133, 484.957764}),
    drag(7, {694.79895, 458.816925}, {411.599152, 163.15509}),
    blink(30, {710.398987, 732.844971}),
    blink(102, {691.198975, 783.323853}),
    blink(104, {674.399048, 837.408325}),
    blink(33, {429.599121, 683.267517}),
    blink(36, {411.943634, 186.000229}),
    blink(39, {447.599152, 877.070251}),
    drag(106, {679.958923, 102.18933100000001}, {284.399231, 116.281898}),
    drag(109, {713.998962, 439.88736}, {278.3992, 123.493172}),
    drag(111, {735.598999, 557.971802}, {278.3992, 123.493172}),
    blink(113, {290.3992, 402.929626}),
    drag(115, {279.599243, 22.535465}, {321.599243, 341.633881}),
    blink(117, {628.799011, 198.310028}),
};

// The step burst and praise, by the step counter when `Etc_Method` runs.
constexpr BurstCase kBursts[] = {
    stepPraise(1),
    stepPraise(3),
    stepBurst(5, {467.999146, 520.112671}, 1, kNo, 1.0f),
    stepBurst(7, {463.199158, 510.197235}, 1, 1.0f, 2.0f),
    stepBurst(9, {376.799194, 216.338165}, 1),
    stepBurst(12, {385.199188, 320.000122}, 1),
    stepBurst(15, {401.999146, 415.549377}, 1),
    stepBurst(18, {350.39917, 499.380341}, 1),
    stepBurst(21, {401.999146, 560.676086}, 1),
    stepBurst(24, {399.599152, 682.36615}, 1),
    stepBurst(27, {395.999176, 767.09845}, 1),
    {.step = 30, .burst = true, .at = {395.999176, 868.056213}, .extraSound = "Claping.mp3", .toolBack = 1.0f},
    stepPraise(102),
    stepPraise(104),
    stepBurst(106, {553.199097, 871.661865}, 0.5, kNo, 1.0f),
    stepBurst(109, {229.19928, 173.971985}, 0.5, kNo, 1.0f),
    stepPraise(111, kNo, 1.0f),
    stepBurst(113, {256.799286, 170.366409}, 0.5),
};

const repair::RepairSceneValues kTiger{
    .shelfLevel = 1,
    .repairState = 2,
    .openEvent = "Mendora_Tiger_Open",
    .finishEvent = "Mendora_Tiger_Finish",
    .preloads = kPreloads,
    .background = "doll_reapair_bg.png",
    .levelButton = {84, 961.802673},
    .toolComeDelay = kNone,
    .firstHintDelay = 1.0f,
    .praiseSlot2 = "fantastic123.mp3",
    .coinZ = {5000, 0.0f},
    .barCount = 1,
    .hints = kHints,
    .bursts = kBursts,
};

constexpr repair::FinishValues kFinish{
    .finalStep = 45, .levelEndDelay = 1.0f, .coinDelay = 1.5f, .jump = true, .jumpDelay = 1.0f};

constexpr const char* k123 = "button_touch123.mp3";

// --- steps 0 to 7: mud and tissue -------------------------------------------------------------
// The three taps on the lump, the last of which knocks it off (no setter: the tissue comes).
struct MudTapRow {
  int step;
  int next;
  double lumpScale;
  std::uint8_t dirtOpacity;
  Setter setter;
  float burstDelay;
  float hintDelay;
};
constexpr MudTapRow kMudTaps[] = {
    {0, 1, 0.9, 60, &RepairScene::GenVar<2>, 1.0f, 1.3f},
    {2, 3, 0.7, 180, &RepairScene::GenVar<4>, 1.0f, 1.3f},
    {4, 5, 0.0, 255, nullptr, 1.3f, 3.0f},
};

constexpr Pt kTissueHome{668.507141, 530.000305};
constexpr repair::RubValues kTissueRub{.step = -1.0, .increment = kFullIn245Rubs};

// --- steps 7 to 30: ropes ---------------------------------------------------------------------
constexpr Pt kRopes[8] = {{367.199188, 847.323792}, {367.199188, 778.816772}, {359.999207, 690.478821},
                          {374.39917, 566.985901},  {380.399139, 494.87323},  {337.199188, 419.154968},
                          {358.799225, 335.324005}, {349.199188, 237.070587}};
constexpr Pt kRings[8] = {{397.199188, 861.746277}, {389.999146, 767.999939}, {395.999176, 682.36615},
                          {409.199188, 557.971802}, {392.39917, 495.774689},  {398.39917, 409.239502},
                          {393.599152, 320.000122}, {386.39917, 219.042404}};
constexpr Pt kScissorsHome{669.40863, 561.8003229999999};

// Ropes are cut from the lowest (8) to the highest (1), each with the scissors taken again.
struct RopeRow {
  int rope;
  int takeAt;  // the scissors' pick-up; the cut is two steps on
  Pt cut;
  Setter setter;
  float setterDelay;
};
constexpr RopeRow kRopeCuts[8] = {
    {8, 7, {285.599243, 137.014297}, &RepairScene::GenVar<10>, 2.1f},
    {7, 10, {296.3992, 231.66214}, &RepairScene::GenVar<13>, 2.1f},
    {6, 13, {301.199219, 319.098663}, &RepairScene::GenVar<16>, 2.1f},
    {5, 16, {287.999207, 405.63385}, &RepairScene::GenVar<19>, 2.1f},
    {4, 19, {295.199219, 475.943695}, &RepairScene::GenVar<22>, 2.1f},
    {3, 22, {292.799255, 592.225281}, &RepairScene::GenVar<25>, 2.1f},
    {2, 25, {285.599243, 686.873169}, &RepairScene::GenVar<28>, 2.1f},
    {1, 28, {286.799225, 776.112549}, &RepairScene::GenVar<101>, 3.1f},
};

// --- steps 101 to 117: ear, wheel, bolt, wrench, bulbs ----------------------------------------
struct EarRow {
  int step;
  int from;  // ear numbers, 1 to 5
  int to;
  const char* sound;
  Setter setter;
  float setterDelay;
  float hintDelay;
};
constexpr EarRow kEars[] = {
    {101, 1, 2, "pick_up_spring.mp3", &RepairScene::GenVar<103>, 1.1f, 1.0f},
    {103, 2, 3, "pick_up_spring.mp3", &RepairScene::GenVar<105>, 1.1f, 1.0f},
    {105, 3, 5, "P043_screw_rotate.mp3", &RepairScene::GenVar<107>, 1.5f, 1.4f},
};
constexpr Pt kWheelHome{649.958923, 132.189331};
constexpr Pt kBoltHome{682.028381, 483};
constexpr Pt kWrenchHome{735.598999, 557.971802};

// Each bulb's seat and its place under the panel, from which it is lifted with its icon.
constexpr Pt kBulbSeats[3] = {{281.999237, 367.774719}, {392.39917, 509.295807}, {513.599121, 387.605713}};
constexpr Pt kBulbHomes[3] = {{259, 56.789013}, {384, 56.789013}, {509, 56.789013}};

// --- steps 31 to 39: pickers ------------------------------------------------------------------
struct PickerRow {
  int opener;  // step at which the opener answers
  repair::ItemBurst chosen;  // an icon's choice bursts on the toy
  float coinDelay;
  Setter setter;
  bool hidesPlainScooter;
};
constexpr PickerRow kPickers[3] = {
    {31, {.at = {602.399048, 257.802948}}, 1.5f, &RepairScene::GenVar<34>, false},
    {34, {.at = {407.999146, 677.859131}}, 1.0f, &RepairScene::GenVar<37>, false},
    {37, {.at = {403.199188, 313.690247}, .scale = 1.0}, 1.0f, &RepairScene::GenVar<40>, true},
};
// A picker's DONE: the level-end sparkle in mid-level, the praise voice soon after.
constexpr repair::ItemBurst kPickerDone{.at = {384, 512}, .scale = 1.0, .plist = "View_End.plist", .praiseDelay = 0.1f};

// --- steps 40 to 45: decoration popup ---------------------------------------------------------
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

// --- the start layout -------------------------------------------------------------------------

using T = Tiger_View;
constexpr Start kSmallRing{.scale = 0.8, .hidden = true, .motion = Motion::Turn};
constexpr Start kOffCentre{.anchor = {0.4f, 0.4f}};  // the ropes and the scissors are placed by this point
constexpr Start kWrench{.anchor = {0.9f, 0.7f}};
constexpr Pt kOneToOne{1, 1};  // the sprites added one axis at a time, at their own size

// A part of one of the three pickers, as a layout slot.
template <auto Picker, auto Part>
std::span<engine::Sprite*> pickerPart(RepairScene& s) {
  auto& part = static_cast<Tiger_View&>(s).*Picker.*Part;
  if constexpr (std::is_array_v<std::remove_reference_t<decltype(part)>>) {
    return part;
  } else {
    return {&part, 1};
  }
}
using P = Tiger_View::Picker;

// The right column's places, a group parked off the screen row by row.
constexpr std::array<Pt, 8> column(double x) {
  std::array<Pt, 8> places{};
  for (std::size_t k = 0; k < places.size(); ++k) places[k] = {x, kRowY[k % 4]};
  return places;
}
constexpr std::array<Pt, 8> kParkedColumn = column(kIconParkedX);
constexpr std::span<const Pt> kParkedRows{kParkedColumn.data(), 4};
constexpr Pt kWheelIcons[5] = {{1227.915649, 590.400452}, {1227.915649, 480.000366}, {1227.915649, 369.60028},
                               {1227.915649, 259.200194}, {1227.915649, 148.800108}};
constexpr Pt kNoseIcons[5] = {{1208.000183, 571.8004149999999}, {1208.000183, 471.40033}, {1208.000183, 371.200256},
                              {1208.000183, 271.20025599999997}, {1208.000183, 171.400154}};
constexpr Pt kTabsAt[3] = {{-444.422791, 640.800354}, {-444.422791, 525.6003109999999}, {-444.422791, 410.400269}};
constexpr Pt kSmallShadowsAt[2] = {{281.999237, 367.774719}, {513.599121, 387.605713}};
constexpr Pt kBulbIconsAt[3] = {{259, -443.210987}, {384, -443.210987}, {509, -443.210987}};
constexpr Pt kSocketsAt[3] = {{281.999237, 391.211334}, {387.599152, 549.859192}, {515.999084, 411.943756}};

// The toy and the tools up to the decoration popup's tabs, in the order the start adds them.
constexpr repair::LayoutRow kToyAndTools[] = {
    // The tiger on its scooter, with the overlays its pickers choose from and its ears.
    {one<&T::handPanel>, "panel_hand.png", 0, {1182.028381, 468}, 10, {}},
    {one<&T::wheel>, "front_wheel.png", 0, {1149.9589230000001, 132.189331}, 5, {.anchor = {0.23f, 0.08f}}},
    {pickerPart<&T::wheelPicker, &P::overlays>, "wheel_use_9%d.png", 1, {460.799133, 481.352112}, 0, kHidden},
    {all<&T::ears>, "ear_0%d.png", 1, {573.599121, 835.60553}, 0, kHidden},
    {one<&T::scooter>, "scooter.png", 0, {412, 535.200287}, 0, {}},
    {one<&T::face>, "face.png", 0, {412, 535.200287}, 0, {}},
    {one<&T::handle>, "scooter_handel.png", 0, {325.999146, 437.549438}, 0, {}},
    {pickerPart<&T::colourPicker, &P::overlays>, "scooter_color_0%d.png", 1, {383.999176, 301.971893}, 0, kHidden},
    {pickerPart<&T::nosePicker, &P::overlays>, "Nose_change_0%d.png", 1, {399.599152, 732.844971}, 0, kHidden},
    {one<&T::hands>, "character_hand.png", 0, {412, 535.200287}, 0, {}},
    // The ropes and their rings, the mud, the bees and the tools.
    {all<&T::ropes>, "rope_0%d.png", 1, {}, 0, kOffCentre, kRopes},
    {all<&T::knotRings>, "Round.png", 0, {}, 0, kSmallRing, kRings},
    {one<&T::dirt>, "Mud_Dirt.png", 0, {443.549316, 518.4003299999999}, 0, {.opacity = 0}},
    {one<&T::mudLump>, "MUd.png", 0, {475.098572, 525.6003109999999}, 0, {}},
    {all<&T::bees>, "bee_0%d.png", 1, {466.08459500000004, 594.0003360000001}, 0, kHidden},
    {one<&T::tissueIcon>, "Thumb_Use.png", 0, {1168.507141, 530.000305}, 11, {}},
    {one<&T::tissue>, "Tissue_Use.png", 0, {668.507141, 540.000305}, 11, kHidden},
    {item<&T::scissors, 0>, "scisser_0%d.png", 1, {1169.40863, 561.8003229999999}, 11, kOffCentre},
    {item<&T::scissors, 1>, "scisser_0%d.png", 2, kScissorsHome, 11, {.hidden = true, .anchor = kOffCentre.anchor}},
    {one<&T::bolt>, "bolt.png", 0, {1182.028381, 483}, 11, {.scaleXY = kOneToOne}},
    {one<&T::fittedBolt>, "fit_bolt.png", 0, {255.599243, 168.563522}, 11, {.hidden = true, .scaleXY = kOneToOne}},
    {item<&T::wrenches, 0>, "wrench_%d.png", 1, {1235.598999, 557.971802}, 11, kWrench},
    {item<&T::wrenches, 1>, "wrench_%d.png", 2, kWrenchHome, 11, {.hidden = true, .anchor = kWrench.anchor}},
    // The three pickers: a side panel, its five icons and its DONE.
    {pickerPart<&T::wheelPicker, &P::panel>, "side_panel.png", 0, {1210.873352, 360.000305}, 15,
     {.scaleXY = Pt{1.1, 1.4}}},
    {pickerPart<&T::wheelPicker, &P::icons>, "wheel_panel_9%d.png", 1, {}, 15, {}, kWheelIcons},
    {pickerPart<&T::wheelPicker, &P::done>, "DONE_BUTTON15.png", 0, {1123.352234, 108.000206}, 15,
     {.scaleXY = Pt{0.9, 0.9}}},
    {pickerPart<&T::nosePicker, &P::panel>, "side_panel.png", 0, {1183.66217, 368.400299}, 15,
     {.scaleXY = Pt{1.18, 1.2}}},
    {pickerPart<&T::nosePicker, &P::icons>, "panel_nose_0%d.png", 1, {}, 15, {}, kNoseIcons},
    {pickerPart<&T::nosePicker, &P::done>, "DONE_BUTTON15.png", 0, {1109.746582, 154.800171}, 15,
     {.scaleXY = Pt{0.9, 0.9}}},
    {pickerPart<&T::colourPicker, &P::panel>, "side_panel.png", 0, {1183.66217, 368.400299}, 15,
     {.scaleXY = Pt{1.2, 1.3}}},
    {pickerPart<&T::colourPicker, &P::icons>, "panel_scooter_0%d.png", 1, {}, 15, {.scale = 0.7}, kNoseIcons},
    {pickerPart<&T::colourPicker, &P::done>, "DONE_BUTTON15.png", 0, {1109.746582, 154.800171}, 15,
     {.scaleXY = Pt{0.9, 0.9}}},
    // The decoration popup, its left panel and tabs.
    {one<&T::backdrop>, "zoom_black_bg.png", 0, {384, 512}, 10, {.hidden = true, .scaleXY = kOneToOne}},
    {one<&T::decorationPopup>, "popup91.png", 0, {384, 512}, 10, {.scaleXY = Pt{0, 0}}},
    {one<&T::decorationDone>, "DONE_BUTTON15.png", 0, {1101.802917, 135.60022}, 11, {.scaleXY = kOneToOne}},
    {one<&T::leftPanel>, "side_panel.png", 0, {-428.78894, 519.600281}, 10, {.scaleXY = kOneToOne}},
    {all<&T::tabs>, "color_button11%d.png", 1, {}, 10, {}, kTabsAt},
};

// After the cap's own layer: the popup's right column, parked off the screen, and the bulbs.
constexpr repair::LayoutRow kColumnAndBulbs[] = {
    {one<&T::rightPanel>, "side_panel.png", 0, {1200.78894, 519.600281}, 10, {.scaleXY = kOneToOne}},
    {all<&T::colourIcons>, "color_0%d.png", 1, {}, 11, {.scaleXY = Pt{0.18, 0.2}}, kParkedRows},
    {all<&T::patternIcons>, "panel_cap_0%d.png", 1, {}, 11, {.scaleXY = Pt{0.8, 0.9}}, kParkedRows},
    {all<&T::stickerIcons>, "panel_sticker_9%d.png", 1, {}, 11, {}, kParkedColumn},
    {one<&T::forwardArrow>, "next_button.png", 0, {1212.507141, 268.80019400000003}, 11,
     {.rotation = 90.0f, .scaleXY = kOneToOne}},
    {one<&T::backArrow>, "next_button.png", 0, {1212.507141, 770.400391}, 11,
     {.rotation = -90.0f, .scaleXY = kOneToOne}},
    {one<&T::bulbPopup>, "light_popup.png", 0, {384, 512}, 10, {.scale = 0.0}},
    {all<&T::smallBulbShadows>, "small_bulb_shadow.png", 0, {}, 10, kHidden, kSmallShadowsAt},
    {one<&T::bigBulbShadow>, "big_bulb_shadow.png", 0, {392.39917, 509.295807}, 10, kHidden},
    {one<&T::bulbPanel>, "panel_bulb.png", 0, {384, -422.47866799999997}, 10, {}},
    {all<&T::bulbIcons>, "panel_bulb_0%d.png", 1, {}, 10, {}, kBulbIconsAt},
    {all<&T::bulbs>, "bulb_use_0%d.png", 1, {}, 10, kHidden, kBulbHomes},
};

// The invisible boxes before the cap sample, and after it the openers and the ropes' boxes.
constexpr repair::BoxRow kBoxes[] = {
    {all<&T::socketBoxes>, {}, 0.5, 0.5, 0, kSocketsAt},
    {one<&T::bulbOpener>, {267.599274, 450.704285}, 1, 1},
    {one<&T::wrenchHitBox>, {3410.39917, 925.746277}, 1, 1},
    {one<&T::wheelHitBox>, {649.958923, 132.189331}, 2, 2},
    {one<&T::wheelTarget>, {253.199249, 167.66217}, 1, 1},
};
constexpr repair::BoxRow kOpenerBoxes[] = {
    {pickerPart<&T::colourPicker, &P::opener>, {412.799164, 302.873352}, 9, 6},
    {pickerPart<&T::nosePicker, &P::opener>, {399.599152, 732.844971}, 2, 2},
    {pickerPart<&T::wheelPicker, &P::opener>, {602.399048, 258.704346}, 2, 2},
    {all<&T::ropeBoxes>, {}, 2, 0.5, 0, kRings},
    {one<&T::scissorsHitBox>, {521.014099, 382.800323}, 2, 2},
};

}  // namespace

engine::Scene* Tiger_View::createScene() { return makeScene<Tiger_View>(); }

bool Tiger_View::init() {
  if (!beginScene(kTiger)) return false;
  buildLayout(*this, kToyAndTools);
  buildCapLayer();
  buildLayout(*this, kColumnAndBulbs);
  buildBoxes(*this, kBoxes);
  capSample = addSpriteXY(this, "color_01.png", {415.199158, 933.859009}, 0.3, 0.3);
  buildBoxes(*this, kOpenerBoxes);
  startAsTheToyIs();
  finishSceneStart();
  return true;
}

// --- layout ---------------------------------------------------------------------------------

// The decorated cap's own layer, closed until the popup opens: its colours, patterns and
// stickers over one another.
void Tiger_View::buildCapLayer() {
  decorationLayer = addChildLayer(this, repair::LayerStart::Closed, {10});
  for (int k = 0; k < 4; ++k) {
    colourOverlays[k] = addSprite(decorationLayer, numbered("color_0%d.png", k + 1).c_str(), {384, 512});
  }
  for (int k = 0; k < 4; ++k) {
    patternOverlays[k] = addSprite(decorationLayer, numbered("pattern_0%d.png", k + 1).c_str(), {384, 512});
  }
  for (int k = 0; k < 8; ++k) {
    const std::string sticker = numbered("sticker_use_9%d.png", k + 1);
    stickerOverlays[k] = addSprite(decorationLayer, sticker.c_str(), {398.39917, 566.084473});
  }
  for (engine::Sprite* s : patternOverlays) hide(s);
  for (engine::Sprite* s : stickerOverlays) hide(s);
  for (int k = 1; k < 4; ++k) hide(colourOverlays[k]);
}

// What the rows do not say: the wheel and the nose the tiger has on, its ear as it is, the
// bees' two frames taking turns, the popup's left panel facing the other way.
void Tiger_View::startAsTheToyIs() {
  show(wheelPicker.overlays[3]);
  show(ears[0]);
  show(nosePicker.overlays[3]);
  forever(bees[0], {Show::create(), delay(0.2f), Hide::create(), delay(0.2f)});
  forever(bees[1], {Hide::create(), delay(0.2f), Show::create(), delay(0.2f)});
  if (leftPanel) leftPanel->setFlippedX(true);
}

Tiger_View::Picker& Tiger_View::picker(int index) {
  return index == 0 ? wheelPicker : index == 1 ? nosePicker : colourPicker;
}

// --- timed callbacks --------------------------------------------------------------------------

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

// --- tools and the wipe -----------------------------------------------------------------------

// The tools in the order of their steps: each taken by a touch on its icon at its step (the
// wheel by its box), carried at the next, sent home by a touch that ends there. Every pick-up
// clicks "button_touch123.mp3".
void Tiger_View::bindTools() {
  tools[Tissue] = {{.takeAt = 5, .click = k123, .loop = "wipe_window_rub_2.mp3"},
                   {.icon = tissueIcon, .held = tissue, .home = kTissueHome}};
  for (int k = 0; k < 8; ++k) {
    tools[Scissors + k] = {{.takeAt = kRopeCuts[k].takeAt, .click = k123},
                           {.icon = scissors[0], .held = scissors[0], .hitBox = scissorsHitBox, .hitOffset = {77, 95},
                            .home = kScissorsHome, .frame2 = scissors[1]}};
  }
  tools[Wheel] = {{.takeAt = 107, .click = k123},
                  {.icon = wheel, .held = wheel, .hitBox = wheelHitBox, .home = kWheelHome},
                  nullptr, hook(&Tiger_View::wheelBoxBack)};
  tools[Bolt] = {{.takeAt = 109, .click = k123}, {.icon = bolt, .held = bolt, .home = kBoltHome}};
  // The turning frame follows the finger with the wrench.
  tools[Wrench] = {{.takeAt = 111, .click = k123},
                   {.icon = wrenches[0], .held = wrenches[0], .hitBox = wrenchHitBox, .home = kWrenchHome,
                    .frame2 = wrenches[1]}};
}

// Without its bar (the start could not make it) the wipe ends with the dirt worn down.
void Tiger_View::bindStages() {
  wipe = {.rubStep = 6, .doneStep = 7, .tool = &tool(Tissue), .dirt = {&dirt, 1}, .bar = tissueBar(), .rub = kTissueRub,
          .wornOutWithoutBar = true, .ended = hook(&Tiger_View::wipeDone)};
}

// The box a touch takes the wheel by goes home with it.
bool Tiger_View::wheelBoxBack(repair::ToolRow&) {
  runReturn(wheelHitBox, {moveTo(0.5f, kWheelHome)});
  return false;
}

// --- touch handlers ---------------------------------------------------------------------------

// The taps run in step order; the wheel, taken by its box, stands between the tool rows.
void Tiger_View::stepsBegan(Vec2 p) {
  mudTap(p);
  takeTools(*this, toolRows(tools, Tissue, Wheel - 1), p);
  if (earTap(p)) return;
  wheelTap(p);
  takeTools(*this, toolRows(tools, Bolt, Wrench), p);
  lightTap(p);
  bulbPickUp(p);
  pickerTaps(p);
  decorationOpen(p);
  decorationTaps(p);
}

void Tiger_View::stepsMoved(Vec2 p) {
  runRubStage(*this, wipe, p);
  ropeCut(p);
  wheelDrag(p);
  boltDrag(p);
  wrenchDrag(p);
  bulbDrag(p);
  allBulbsSeated();
}

void Tiger_View::stepsEnded(Vec2) {
  returnTools(*this, tools);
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
                  ScaleTo::create(0.5f, designScale(row.lumpScale))});
    run(dirt, {delay(0.3f), engine::FadeTo::create(0.5f, row.dirtOpacity)});
    playEffect("p1_hat_hit.mp3");
    if (first) playEffect("bee_loopShort.mp3");
    itemBurst(*this, kMudTapBurst);
    if (row.setter) {
      scheduleOnce(row.setter, 1.4f);
    } else {
      // The last tap knocks the lump off: the tissue arrives and the progress bar slides in.
      run(handPanel, {delay(2.0f), moveBy(1.0f, kSlideIn)});
      run(tissueIcon, {delay(2.0f), moveBy(1.0f, kSlideIn)});
      scheduleOnce(MudBlastParticle_Method, 1.0f);
      slideBarsIn(*this, 2.0f);
      scheduleCoinAward(1.3f);
    }
    burstAndHintAfter(row.burstDelay, row.hintDelay);
    return;
  }
}

// The tissue goes home and leaves with its panel; the scissors come for the lowest rope.
void Tiger_View::wipeDone(repair::RubStage&) {
  sendOffWithPanel(tool(Tissue), kSlideOut);
  run(handPanel, {delay(1.0f), moveBy(1.0f, kSlideOut), moveBy(1.0f, kSlideIn)});
  run(scissors[0], {delay(2.0f), moveBy(1.0f, kSlideIn)});
  showMarkerAfter(knotRings[7], 3.0f);
}

// --- steps 7 to 30: ropes ---------------------------------------------------------------------

void Tiger_View::ropeCut(Vec2 p) {
  for (int k = 0; k < 8; ++k) {
    const RopeRow& row = kRopeCuts[k];
    const int r = row.rope - 1;  // array index of rope r
    if (!carryTool(stepCounter, tools[Scissors + k], p, ropeBoxes[r])) continue;
    stepCounter = row.takeAt + 2;
    const bool last = row.rope == 1;
    run(scissors[0], {moveTo(0.5f, row.cut), Hide::create(), delay(0.5f), Show::create(), delay(0.5f),
                      moveTo(0.5f, kScissorsHome), last ? moveBy(1.0f, kSlideOut) : nullptr});
    run(scissors[1], {moveTo(0.5f, row.cut), Show::create(), delay(0.5f), Hide::create(), delay(0.5f),
                      moveTo(0.5f, kScissorsHome)});
    ropeBoxes[r]->setPosition(at(kParked));
    markerDone(knotRings[r]);
    run(ropes[r], {delay(1.5f), moveBy(0.5f, {0, -1000})});
    if (last) {
      run(handPanel, {delay(2.0f), moveBy(1.0f, kSlideOut)});
    } else {
      showMarkerAfter(knotRings[r - 1], 2.0f);
    }
    scheduleOnce(&RepairScene::Scissor_Sound, 1.0f);
    if (last) scheduleCoinAward(1.5f);
    scheduleOnce(row.setter, row.setterDelay);
    burstAndHintAfter(1.5f, last ? 3.0f : 4.0f);
    return;
  }
}

// --- steps 101 to 117: ear, wheel, bolt, wrench, bulbs ----------------------------------------

bool Tiger_View::earTap(Vec2 p) {
  for (const EarRow& row : kEars) {
    if (!tapped(stepCounter, p, row.step, ears[row.from - 1])) continue;
    hide(ears[row.from - 1]);
    show(ears[row.to - 1]);
    playEffect(row.sound);
    playEffect(k123);
    if (row.step == 105) {
      run(wheel, {delay(0.5f), moveBy(1.0f, kSlideIn)});
      scheduleCoinAward(0.5f);
    }
    scheduleOnce(row.setter, row.setterDelay);
    burstAndHintAfter(0.5f, row.hintDelay);
    return true;
  }
  return false;
}

// The wheel is taken by its box, which is larger than the wheel.
void Tiger_View::wheelTap(Vec2 p) {
  if (tapped(stepCounter, p, tools[Wheel].steps.takeAt, wheelHitBox)) pickUp(*this, tool(Wheel), tools[Wheel].steps.click);
}

void Tiger_View::wheelDrag(Vec2 p) {
  if (!carryTool(stepCounter, tools[Wheel], p, wheelTarget)) return;
  stepCounter = 109;
  wheelHitBox->setPosition(at(kParked));
  run(wheel, {JumpTo::create(1.0f, at({230.399261, 166.760757}), 100.0f, 1)});
  run(handPanel, {delay(1.0f), moveBy(1.0f, kSlideIn)});
  run(bolt, {delay(1.0f), moveBy(1.0f, kSlideIn)});
  playEffect("open_the_popup.mp3");
  scheduleOnce(&Tiger_View::Tyre_Zorder, 1.0f);
  burstAndHintAfter(1.5f, 2.0f);
}

void Tiger_View::boltDrag(Vec2 p) {
  if (!carryTool(stepCounter, tools[Bolt], p, wheelTarget)) return;
  stepCounter = 111;
  putBoltOn(*this, bolt, {274.799255, 168.563522}, handPanel, wrenches[0]);
  scheduleOnce(&Tiger_View::Tyre_Zorder, 1.0f);
  burstAndHintAfter(1.5f, 2.0f);
}

void Tiger_View::wrenchDrag(Vec2 p) {
  if (!carryTool(stepCounter, tools[Wrench], p, wheelTarget)) return;
  stepCounter = 113;
  // One frame jumps onto the bolt; the other turns it three times; both go home and leave.
  turnWrench(*this, wrenches, {255.599243, 164.957947}, kWrenchHome, handPanel, bolt, fittedBolt);
  scheduleOnce(GenVar_114, 8.1f);
  burstAndHintAfter(6.0f, 8.0f);
}

void Tiger_View::lightTap(Vec2 p) {
  if (!tapped(stepCounter, p, 114, bulbOpener)) return;
  playEffect("open_the_popup.mp3");
  playEffect(k123);
  if (fittedBolt) fittedBolt->setLocalZOrder(8);
  if (backdrop) {
    backdrop->setLocalZOrder(9);
    backdrop->setVisible(true);
  }
  run(bulbPopup, {ScaleTo::create(1.0f, 1.0f)});
  run(bulbPanel, {moveBy(1.0f, {0, 500})});
  for (engine::Sprite* icon : bulbIcons) run(icon, {moveBy(1.0f, {0, 500})});
  scheduleOnce(GenVar_116, 1.1f);
  hintAfter(1.0f);
}

namespace {
// The shadow that marks bulb k's seat while it is held.
engine::Sprite* shadowOf(Tiger_View& v, int k) {
  return k == 0 ? v.smallBulbShadows[0] : k == 1 ? v.bigBulbShadow : v.smallBulbShadows[1];
}
}  // namespace

// The bulbs are a group: any of them, in any order, one touch taking every icon it lies on.
void Tiger_View::bulbPickUp(Vec2 p) {
  if (stepCounter != 116) return;
  for (int k = 0; k < 3; ++k) {
    if (bulbFlags[k] != 0 || !contains(bulbIcons[k], p)) continue;
    bulbFlags[k] = 1;
    stopReturn(bulbIcons[k]);
    stopReturn(bulbs[k]);
    if (bulbIcons[k]) {
      bulbIcons[k]->setLocalZOrder(16);
      bulbIcons[k]->setVisible(false);
    }
    show(bulbs[k]);
    show(shadowOf(*this, k));
    playEffect(k123);
    stopHint();
  }
}

void Tiger_View::bulbDrag(Vec2 p) {
  for (int k = 0; k < 3; ++k) {
    if (bulbFlags[k] != 1) continue;
    if (bulbs[k]) bulbs[k]->setPosition(p);
    if (!meets(bulbs[k], socketBoxes[k])) continue;
    socketBoxes[k]->setPosition(at(kParked));
    bulbFlags[k] = 2;
    // The big bulb draws over the small ones.
    if (bulbs[0]) bulbs[0]->setLocalZOrder(13);
    if (bulbs[2]) bulbs[2]->setLocalZOrder(13);
    if (bulbs[1]) bulbs[1]->setLocalZOrder(15);
    run(bulbs[k], {JumpTo::create(1.0f, at(kBulbSeats[k]), 100.0f, 1)});
    hide(shadowOf(*this, k));
    playEffect("open_the_popup.mp3");
    scheduleOnce(&RepairScene::Touchwood_Sound, 1.0f);
    playEffect("particles_sound.mp3");
    scheduleOnce(&RepairScene::rendomsound, 1.0f);
  }
}

void Tiger_View::allBulbsSeated() {
  if (!allDone(bulbFlags, 2, 3)) return;
  stepCounter = 117;
  run(bulbPanel, {delay(2.0f), moveBy(1.0f, {0, -500})});
  run(bulbPopup, {delay(2.0f), ScaleTo::create(1.0f, 0.0f)});
  for (engine::Sprite* b : bulbs) run(b, {delay(2.0f), Hide::create()});
  run(backdrop, {delay(3.0f), Hide::create()});
  scheduleOnce(LightDone_Particle, 3.0f);
  scheduleOnce(&RepairScene::rendomsound, 0.25f);
  scheduleCoinAward(3.0f);
  scheduleOnce(GenVar_31, 3.1f);
  hintAfter(3.0f);
}

void Tiger_View::bulbReturn() {
  for (int k = 0; k < 3; ++k) {
    if (bulbFlags[k] != 1) continue;
    bulbFlags[k] = 0;
    playEffect(kBackToPlace);
    runReturn(bulbs[k], {moveTo(0.5f, kBulbHomes[k]), Hide::create()});
    runReturn(bulbIcons[k], {delay(0.5f), Show::create()});
    hide(shadowOf(*this, k));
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
    if (tapped(stepCounter, p, row.opener, pk.opener)) {
      pk.opener->setPosition(at(kParked));
      slide(kSlideIn, true);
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
      slide(kSlideOut, false);
      playEffect("button_touch.mp3");
      itemBurst(*this, kPickerDone);
      scheduleCoinAward(row.coinDelay);
      scheduleOnce(row.setter, 2.1f);
      hintAfter(2.0f);
    }
    for (int k = 0; k < 5; ++k) {
      if (!chosen[k]) continue;
      for (int j = 0; j < 5; ++j) {
        if (pk.overlays[j]) pk.overlays[j]->setVisible(j == k);
      }
      if (row.hidesPlainScooter) {
        for (engine::Sprite* plain : {scooter, handle, wheel, fittedBolt}) hide(plain);
      }
      playEffect("button_touch.mp3");
      itemBurst(*this, row.chosen);
    }
  }
}

// --- steps 40 to 45: decoration popup and finish ----------------------------------------------

void Tiger_View::decorationOpen(Vec2 p) {
  if (!tapped(stepCounter, p, 40, capSample)) return;
  capSample->setPosition(at(kParked));
  show(backdrop);
  run(decorationPopup, {ScaleTo::create(1.0f, 1.0f)});
  run(decorationLayer, {ScaleTo::create(1.0f, 1.0f)});
  run(decorationDone, {moveTo(1.0f, {601.802917, 135.60022})});
  for (engine::Sprite* tab : tabs) run(tab, {moveBy(1.0f, kSlideOut)});
  run(leftPanel, {moveBy(1.0f, kSlideOut)});
  for (int k = 0; k < 4; ++k) run(colourIcons[k], {moveTo(1.0f, {kIconShownX, kRowY[k]})});
  run(rightPanel, {moveBy(1.0f, kSlideIn)});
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
      run(s, {moveBy(0.01f, kSlideOut)});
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
    repair::ItemBurst burst;
  };
  const Group groups[3] = {{colourIcons, colourOverlays, {.at = {384, 512}, .scale = 1.0, .praiseDelay = 0.1f}},
                           {patternIcons, patternOverlays, {.at = {384, 512}, .scale = 1.0, .praiseDelay = 0.1f}},
                           {stickerIcons, stickerOverlays, {.at = {392.39917, 567.887329}, .praiseDelay = 0.1f}}};
  for (const Group& g : groups) {
    for (std::size_t k = 0; k < g.icons.size(); ++k) {
      if (!contains(g.icons[k], p)) continue;
      stepCounter = 43;
      for (std::size_t j = 0; j < g.overlays.size(); ++j) {
        if (g.overlays[j]) g.overlays[j]->setVisible(j == k);
      }
      playEffect("button_touch.mp3");
      itemBurst(*this, g.burst);
      scheduleOnce(GenVar_42, 1.0f);
    }
  }
}

void Tiger_View::decorationDoneTap() {
  stepCounter = 45;
  run(backdrop, {delay(1.0f), Hide::create()});
  run(decorationPopup, {ScaleTo::create(1.0f, 0.0f)});
  if (decorationLayer) {
    // The decorated cap shrinks back onto the tiger's head.
    if (auto* back = Spawn::create({ScaleTo::create(1.0f, 0.3f), moveTo(1.0f, {20, 415})})) {
      decorationLayer->runAction(back);
    }
  }
  run(decorationDone, {moveBy(0.01f, {2000, 2000})});
  for (engine::Sprite* tab : tabs) run(tab, {moveBy(1.0f, kSlideIn)});
  run(leftPanel, {moveBy(1.0f, kSlideIn)});
  for (engine::Sprite* s : colourIcons) run(s, {moveBy(1.0f, kSlideOut)});
  for (engine::Sprite* s : patternIcons) run(s, {moveBy(1.0f, kSlideOut)});
  for (engine::Sprite* s : stickerIcons) run(s, {moveBy(1.0f, kSlideOut)});
  run(rightPanel, {moveBy(1.0f, kSlideOut)});
  run(forwardArrow, {moveBy(1.0f, kSlideOut)});
  run(backArrow, {moveBy(1.0f, kSlideOut)});
  runFinish(*this, kFinish);
  playEffect("button_touch.mp3");
  scheduleOnce(&RepairScene::ToolCome_Sound, 1.0f);
  stopHint();
}
