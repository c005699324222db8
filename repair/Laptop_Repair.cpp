#include "repair/Laptop_Repair.h"

#include <array>
#include <string>

#include "repair/frame/SceneNames.h"

namespace {

using L = Laptop_Repair;

bool bothScrewsOut(const RepairScene& s) { return allAre(static_cast<const L&>(s).screwOut, 2); }
bool bothScrewsBack(const RepairScene& s) { return allAre(static_cast<const L&>(s).screwBack, 2); }

// The hint hand, by the step counter when the hint runs (busy values point at what comes).
// Both rows can match at step 23 once both screws are back: the later one, the blink over the
// keyboard, wins.
constexpr HintCase kHints[] = {
    blink(0, {606.788879, 266.800217}),
    drag(1, {707.098755, 682.000305}, {503.12677, 310.000259}),
    drag(6, {707.098755, 682.000305}, {428.309875, 491.200317}),
    drag(8, {431.915466, 486.40033}, {682.760742, 650.800232}),
    drag(11, {682.760742, 650.800232}, {431.915466, 486.40033}),
    blink(13, {88.33786, 403.200317}),
    blink(15, {514.704224, 432.000366}),
    blink(17, {514.704224, 432.000366}),
    blink(19, {514.704224, 432.000366}),
    drag(21, {751.887512, 140.400177}, {430.112671, 505.600342}),
    drag(23, {690.873352, 655.60025}, {515.746521, 305.200287}),
    drag(31, {740.450928, 742.800354}, {114.619598, 318.800262}),
    blinkWhen(bothScrewsBack, {160.591461, 202.000214}),
    blink(36, {606.788879, 266.800217}),
};
// The one-shot aimer at the damaged screen, kept for as long as the hand shows it.
constexpr HintCase kScreenTapAim = blink(0, {422.901428, 500.800354});
constexpr auto ScreenTap_Indicator = &RepairScene::AimHint<kScreenTapAim>;

constexpr float kNo = kNone;
constexpr BurstCase burst(int step, Pt at, float toolBack, float toolCome) {
  return {.step = step, .burst = true, .at = at, .toolBack = toolBack, .toolCome = toolCome};
}

// The step burst, by the step counter (or the screw flags) when `Etc_Method` runs. Rows 1 and
// 2 both act when the both-out test ran within 2.5 s of the second screw.
constexpr BurstCase kBursts[] = {
    stepPraise(1, kNo, 1.0f),
    {.toolBack = 1.0f, .when = bothScrewsOut},
    stepPraise(6, kNo, 1.0f),
    burst(8, {412.985901, 563.200348}, 1.0f, kNo),
    stepPraise(11, 1.0f, 2.0f),
    burst(13, {412.985901, 563.200348}, 1.0f, kNo),
    burst(15, {405.774658, 545.200378}, kNo, kNo),
    stepPraise(17, kNo, kNo),
    stepPraise(19, kNo, kNo),
    stepPraise(21, kNo, 1.0f),
    burst(23, {412.985901, 563.200348}, kNo, 1.0f),
    burst(36, {363.408417, 236.800217}, kNo, 1.0f),
    burst(38, {412.084503, 563.200348}, kNo, kNo),
};

const repair::RepairSceneValues kLaptop{
    .shelfLevel = 6,
    .repairState = 4,
    .openEvent = "Mendora_LaptopRepair_Open",
    .finishEvent = "Mendora_LaptopRepair_Finish",
    .background = "cycle_repair_bg.png",
    .levelButton = {596.399048, 961.802673},
    .toolComeDelay = kNone,
    .firstHintDelay = 1.0f,
    .praiseSlot2 = "fantastic123.mp3",
    .coinZ = {0, 15.0f},
    .barCount = 1,
    .barFrameZ = {200},
    .starZ = {200},
    .barZ = {200},
    .levelEndAt = {512, 384},
    .hints = kHints,
    .bursts = kBursts,
};

// --- the keyboard -----------------------------------------------------------------------------

// Key caps by key number; the colour sets stand on the same places, the letters a little off.
constexpr Pt kKeyAt[L::kKeys] = {
    {199.35202, 316.000259},  {285.887268, 302.800232}, {367.014069, 288.400223}, {451.74646, 275.200272},
    {530.169067, 266.800217}, {147.971725, 258.400192}, {220.084442, 246.400208}, {307.521057, 235.60022},
    {392.25351, 223.600204},  {476.084595, 214.000214}, {557.211304, 205.60022},  {200.253418, 184.000214},
    {288.591522, 166.000198}, {375.12674, 156.400169},  {455.352112, 152.800163},
};
constexpr int kFixedKeys[11] = {2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 14};
constexpr int kMissingKeys[4] = {1, 6, 13, 15};
constexpr Pt kLetterOffset[L::kLetterSets] = {{-5, 5}, {0, 5}, {0, 5}, {-5, 5}, {-5, 5}, {-5, 5}};

// The typing game: the prompt and the voice clip of each key.
struct TypingRow {
  const char* prompt;
  const char* clip;
};
constexpr TypingRow kTyping[L::kKeys] = {
    {"PRESS A", "A.mp3"}, {"PRESS B", "B.mp3"}, {"PRESS C", "C.mp3"}, {"PRESS D", "D.mp3"}, {"PRESS E", "E.mp3"},
    {"PRESS F", "F.mp3"}, {"PRESS G", "G.mp3"}, {"PRESS H", "H.mp3"}, {"PRESS I", "I.mp3"}, {"PRESS J", "J.mp3"},
    {"PRESS K", "K.mp3"}, {"PRESS 1", "1.mp3"}, {"PRESS 2", "2.mp3"}, {"PRESS 3", "3.mp3"}, {"PRESS 4", "4.mp3"},
};
constexpr Pt kScreenCentre{407.577454, 559.600403};
constexpr Pt kTypingBurstAt{413.887329, 563.200348};
// A typing burst is taken out of the scene once it has played: the game has no end, and the
// scene must hold a bounded number of nodes however long it runs.
constexpr float kTypingBurstLife = 2.0f;

// --- steps 0 to 13: power, screws out, dust, belt ---------------------------------------------

constexpr Pt kDustAt[3] = {{437.999115, 520.112671}, {413.999146, 582.309814}, {380.399139, 658.929504}};
constexpr Pt kDustArrowAt[3] = {{134.399338, 493.971802}, {130.799332, 606.647888}, {164.399307, 693.183044}};
constexpr Pt kDustDoneAt[3] = {{400.799164, 499.380341}, {412.799164, 578.704224}, {416.399139, 660.732361}};
// Each rub takes 3 off a spot's opacity (2.82, truncated) and adds 0.43 to the bar; the blower's
// loop plays on by itself.
constexpr RubValues kDustRub{.step = -2.82, .increment = 0.43, .resumeLoop = false};
constexpr Pt kScrewdriverHome{668.338196, 748.000305};
constexpr Pt kScrewdriverRest{580.000183, 619.60025};
constexpr Pt kTipOffset{60, 75};
constexpr Pt kBlowerHome{644.901611, 697.600311};
constexpr Pt kBlowerAirHome{497.971863, 844.000366};
constexpr Pt kBlowerAirOffset{-120, 160};
constexpr Pt kBlowerBoxOffset{-200, 160};
constexpr Pt kOldBeltHome{410.281677, 580.000397};
constexpr Pt kBeltHome{653.915649, 742.000305};
// Taken, the old belt is drawn above the other parts from then on.
constexpr repair::ToolLook kAbove{.rotation = {}, .scale = {}, .localZ = 11};

// --- steps 14 to 29: the new screen, screws back in -------------------------------------------

// The four taps on the damaged screen: back into the lid, two shakes, and the glass shatters.
enum class ScreenTap { SlideBack, Shake, Shatter };
struct ScreenTapRow {
  int step;
  ScreenTap tap;
  Setter setter;
  float hintDelay;
};
constexpr ScreenTapRow kScreenTaps[] = {
    {14, ScreenTap::SlideBack, &RepairScene::GenVar<16>, 1.0f},
    {16, ScreenTap::Shake, &RepairScene::GenVar<18>, 1.0f},
    {18, ScreenTap::Shake, &RepairScene::GenVar<20>, 1.0f},
    {20, ScreenTap::Shatter, nullptr, 2.0f},
};

struct ShardRow {
  float turn;
  Pt lands;
  float height;
};
constexpr Pt kShardsAt[5] = {{257.042175, 617.200378}, {443.633789, 624.400391}, {291.295715, 500.800354},
                             {472.478943, 487.600342}, {559.915527, 562.000366}};
constexpr ShardRow kShards[5] = {
    {-360.0f, {143.323807, -500}, 100.0f}, {360.0f, {489.464783, -500}, 60.0f}, {-360.0f, {267.718231, -500}, 60.0f},
    {360.0f, {714.816956, -500}, 60.0f},   {360.0f, {870.760742, -500}, 100.0f},
};
constexpr Pt kNewScreenHome{887.493164, 187.200256};
constexpr Pt kCarriedScrewOffset{60, 65};
constexpr Pt kCarriedScrewHome{643.098694, 688.000305};
constexpr Pt kScrewdriverAway{645.802979, 858.40033};
constexpr Pt kCarriedScrewAway{895.098694, 318.000305};

constexpr Pt kLooseScrew{668.338196, 695.200287};
// The lid's two screws: taken out with the tip box, the loose screw going to the tray and back
// unseen; driven back in by the carried screw; each with its burst.
constexpr Pt kScrewsAt[2] = {{264.253448, 394.000305}, {479.690125, 370.000305}};
constexpr repair::ScrewTurn screwTakenOut(Pt jump, Pt seat) {
  return {.jump = jump, .turn = {-20, 0}, .rest = kScrewdriverRest, .looseTo = kLooseScrew, .backTo = seat};
}
constexpr repair::ScrewTurn screwDrivenIn(Pt jump) {
  return {.out = false, .jump = jump, .turn = {20, 0}, .rest = kScrewdriverAway};
}
// A screw's burst at its spot, out or back in, half size.
constexpr repair::ItemBurst kBolt1Burst{.at = {274.168976, 391.600281}};
constexpr repair::ItemBurst kBolt2Burst{.at = {491.408508, 367.600281}};
constexpr auto Bolt1_ETC = &RepairScene::BurstAt<kBolt1Burst>;
constexpr auto Bolt2_ETC = &RepairScene::BurstAt<kBolt2Burst>;
constexpr repair::ScrewRow kScrews[2] = {
    {screwTakenOut({226.394318, 328.000244}, kScrewsAt[0]), screwDrivenIn({206.394318, 328.000244}), Bolt1_ETC},
    {screwTakenOut({433.718323, 300.400208}, kScrewsAt[1]), screwDrivenIn({413.718323, 300.400208}), Bolt2_ETC},
};

// --- steps 30 to 35: the key popup ------------------------------------------------------------

// The four loose keys: on the parked panel at x 1224.422791, at home on it 500 to the left; each
// fitted into its own place in the popup, with a burst of its own.
constexpr double kLooseKeyParkedX = 1224.422791;
constexpr double kLooseKeyY[4] = {771.600403, 671.000366, 571.000366, 471.000366};
constexpr Pt kLooseKeysAt[4] = {{kLooseKeyParkedX, kLooseKeyY[0]}, {kLooseKeyParkedX, kLooseKeyY[1]},
                                {kLooseKeyParkedX, kLooseKeyY[2]}, {kLooseKeyParkedX, kLooseKeyY[3]}};
constexpr Pt kLooseKeyHomes[4] = {{kLooseKeyParkedX - 500, kLooseKeyY[0]}, {kLooseKeyParkedX - 500, kLooseKeyY[1]},
                                  {kLooseKeyParkedX - 500, kLooseKeyY[2]}, {kLooseKeyParkedX - 500, kLooseKeyY[3]}};
constexpr Pt kKeyPlacesAt[4] = {{125.999329, 347.943756}, {82.799332, 257.802948}, {303.599243, 155.943848},
                                {537.599121, 153.239624}};
constexpr repair::ItemBurst kLooseKeyBursts[4] = {{.at = {127.199310, 343.436768}}, {.at = {80.399345, 254.197342}},
                                                  {.at = {303.599243, 149.633972}}, {.at = {541.199097, 145.126968}}};
// All four seated: the keyboard's burst, without the praise voice.
constexpr repair::ItemBurst kKeysBurst{.at = {370, 180}, .scale = 1.0, .praiseDelay = kNone};
constexpr auto Keys_Particle = &RepairScene::BurstAt<kKeysBurst>;

// --- steps 35 and 36: the customise panels ----------------------------------------------------

// The button columns, 1 to 5 from the top; font button 5 stands 5 higher than colour button 5.
constexpr double kColumnParkedX = 1223.521301;
constexpr double kColumnOnX = 723.521301;
constexpr double kColumnOffX = 1973.521301;
constexpr double kFontY[5] = {794, 709, 624, 544, 459};
constexpr double kColourY[5] = {794, 709, 624, 544, 454};
constexpr Pt kCustomiseBurstAt{354.394348, 240.400192};
constexpr Pt kFontFiveBurstAt{444.394348, 170.400192};

// Buttons 4 and 5 take their tab targets partly unscaled: on screen at 973.521301 design units
// less 250 window units, and at 304, 219 or 204 design units above a plain 240 or 250. With the
// design resolution's factors of 1 both forms agree.
Vec2 columnTarget(int n, bool font, bool onScreen) {
  const double y = font ? kFontY[n] : kColourY[n];
  if (n < 3) return designPoint(onScreen ? kColumnOnX : kColumnOffX, y);
  const double base = n == 4 && !font ? 250 : 240;
  const float x = onScreen ? designX(kColumnOnX + 250) - 250.0f : static_cast<float>(kColumnOffX);
  return {x, designY(y - base) + static_cast<float>(base)};
}

// --- the start layout -------------------------------------------------------------------------

constexpr Start kDustArrow{.scale = 0.5, .hidden = true, .rotation = 90, .motion = Motion::Bob, .to = {20, 0}};

// The places of the layout's groups, one a member.
template <std::size_t N>
constexpr std::array<Pt, N> capsAt(const int (&keys)[N]) {
  std::array<Pt, N> places{};
  for (std::size_t i = 0; i < N; ++i) places[i] = kKeyAt[keys[i] - 1];
  return places;
}
constexpr std::array<Pt, L::kKeys> lettersAt(int set) {
  std::array<Pt, L::kKeys> places{};
  for (int k = 0; k < L::kKeys; ++k) {
    places[k] = {kKeyAt[k].x + kLetterOffset[set].x, kKeyAt[k].y + kLetterOffset[set].y};
  }
  return places;
}
constexpr auto kFixedCapsAt = capsAt(kFixedKeys);
constexpr auto kMissingCapsAt = capsAt(kMissingKeys);
constexpr std::array<Pt, L::kKeys> kLettersAt[L::kLetterSets] = {lettersAt(0), lettersAt(1), lettersAt(2),
                                                                 lettersAt(3), lettersAt(4), lettersAt(5)};
constexpr Pt kPowerSwitchAt{582.450745, 334.000275};
constexpr Pt kRemovedScrewsAt[2] = {{669.239624, 684.400299}, {651.211426, 690.400299}};
constexpr Pt kScrewRingsAt[2] = {{274.253448, 394.000305}, {489.690125, 370.000305}};
constexpr Pt kColourButtonsAt[5] = {{kColumnParkedX, kColourY[0]}, {kColumnParkedX, kColourY[1]},
                                    {kColumnParkedX, kColourY[2]}, {kColumnParkedX, kColourY[3]},
                                    {kColumnParkedX, kColourY[4]}};
constexpr Pt kFontButtonsAt[5] = {{kColumnParkedX, kFontY[0]}, {kColumnParkedX, kFontY[1]}, {kColumnParkedX, kFontY[2]},
                                  {kColumnParkedX, kFontY[3]}, {kColumnParkedX, kFontY[4]}};
constexpr Pt kTabsAt[2] = {{-445.014282, 703.200348}, {-445.014282, 532.800262}};

// Everything the start builds between the level button and the key popup; the numbers that come
// back in the steps (homes, parking places) are the constants above.
constexpr repair::LayoutRow kLayout[] = {
    // The laptop: its tray, keyboard and power switch, the inside under the lid, the lid's screen.
    {one<&L::tray>, "panel_hand.png", 0, {1162.028381, 688.000305}, 10},
    {one<&L::keyboard>, "keyboard.png", 0, {363.408417, 241.60022}, 0},
    {item<&L::powerSwitch, 0>, "off_0%d.png", 1, kPowerSwitchAt, 0},
    {item<&L::powerSwitch, 1>, "off_0%d.png", 2, kPowerSwitchAt, 0, kHidden},
    {one<&L::circuitBoard>, "circut.png", 0, {411.183105, 533.200348}, 0},
    {one<&L::oldBelt>, "belt_cut.png", 0, kOldBeltHome, 0, {.anchor = {0.5f, 0.7f}}},
    {one<&L::newBelt>, "belt_change.png", 0, {411.183105, 572.800385}, 0, kHidden},
    {all<&L::dust>, "Dust_55%d.png", 1, {}, 0, {}, kDustAt},
    {all<&L::dustArrows>, "Hand_Indicator.png", 0, {}, 11, kDustArrow, kDustArrowAt},
    {one<&L::damagedScreen>, "screen_demage.png", 0, {407.577454, 558.40033}, 0},
    {one<&L::blinkScreen>, "blink_screen.png", 0, {407.577454, 558.40033}, 0, kHidden},
    {one<&L::crack>, "crack.png", 0, {407.577454, 532.000336}, 0},
    {one<&L::screenBorder>, "screen_boarder.png", 0, {411.183105, 533.200348}, 0},
    // The keyboard: its caps, the holes of the missing ones, then the colour and letter sets.
    {all<&L::fixedCaps>, "normal_key.png", 0, {}, 0, {}, kFixedCapsAt},
    {all<&L::missingCaps>, "normal_key.png", 0, {}, 0, kHidden, kMissingCapsAt},
    {all<&L::keyHoles>, "keyMissing.png", 0, {}, 0, {}, kMissingCapsAt},
    {rowOf<&L::colourSets, 0>, "color_01_002.png", 0, {}, 0, kHidden, kKeyAt},
    {rowOf<&L::colourSets, 1>, "color_02_002.png", 0, {}, 0, kHidden, kKeyAt},
    {rowOf<&L::colourSets, 2>, "color_03_002.png", 0, {}, 0, kHidden, kKeyAt},
    {rowOf<&L::colourSets, 3>, "color_04_002.png", 0, {}, 0, kHidden, kKeyAt},
    {rowOf<&L::colourSets, 4>, "color_05_002.png", 0, {}, 0, kHidden, kKeyAt},
    {rowOf<&L::letterSets, 0>, "a%d.png", 1, {}, 0, {}, kLettersAt[0]},
    {rowOf<&L::letterSets, 1>, "font_02_0%d.png", 1, {}, 0, kHidden, kLettersAt[1]},
    {rowOf<&L::letterSets, 2>, "font_03_0%d.png", 1, {}, 0, kHidden, kLettersAt[2]},
    {rowOf<&L::letterSets, 3>, "font_04_0%d.png", 1, {}, 0, kHidden, kLettersAt[3]},
    {rowOf<&L::letterSets, 4>, "font_05_0%d.png", 1, {}, 0, kHidden, kLettersAt[4]},
    {rowOf<&L::letterSets, 5>, "font_06_0%d.png", 1, {}, 0, kHidden, kLettersAt[5]},
    // The tools, the screens and the screws.
    {one<&L::blowerIcon>, "panel_blower.png", 0, {1144.901611, 737.600311}, 11},
    {nullptr, "Dryer.plist", 0, kBlowerAirHome, 11, kHidden, {}, particles<&L::blowerAir>},
    {one<&L::heldBlower>, "use_blower.png", 0, kBlowerHome, 11, {.hidden = true, .anchor = {0.6f, 0.15f}}},
    {one<&L::beltIcon>, "panel_belt.png", 0, {1153.915649, 742.000305}, 11},
    {one<&L::newScreen>, "screen.png", 0, {1387.493164, 187.200256}, 11},
    {one<&L::startScreen>, "start_screen.png", 0, kScreenCentre, 11, {.opacity = 0}},
    {one<&L::welcomeScreen>, "welcome.png", 0, kScreenCentre, 11, {.opacity = 0}},
    {all<&L::removedScrews>, "screw_503.png", 0, {}, 11, kHidden, kRemovedScrewsAt},
    {rowOf<&L::screwFrames, 0>, "screw_50%d.png", 1, kScrewsAt[0], 11},
    {rowOf<&L::screwFrames, 1>, "screw_50%d.png", 1, kScrewsAt[1], 0},
    {all<&L::screwRings>, "Round.png", 0, {}, 0, kRing, kScrewRingsAt},
    {one<&L::screwdriverIcon>, "screw_driver_panel.png", 0, {1175.5495, 710.800262}, 11},
    {one<&L::carriedScrew>, "screw_503.png", 0, kCarriedScrewHome, 11, kHidden},
    {all<&L::screwDriverFrames>, "screw_driver_50%d.png", 1, kScrewdriverRest, 11, kHidden},
    {all<&L::glassShards>, "Break_Glass_%d.png", 1, {}, 0, kHidden, kShardsAt},
    // The backdrop behind the key popup.
    {one<&L::dimBackdrop>, "dark_bg5.png", 0, {384, 512}, 11, kHidden},
};

constexpr repair::BoxRow kBoxes[] = {
    {one<&L::keyboardBox>, {356.197144, 211.600204}, 12, 6},
    {one<&L::newScreenBox>, {403.971832, 571.600403}, 0.5, 0.5},
    {one<&L::oldBeltBox>, {431.014099, 382.800323}, 0.5, 0.5},
    {one<&L::blowerBox>, {521.014099, 382.800323}, 1, 1},
    {one<&L::tipBox>, {2339.830963, 452.40036}, 0.5, 0.5, 20},
};

}  // namespace

engine::Scene* Laptop_Repair::createScene() { return makeScene<Laptop_Repair>(); }

bool Laptop_Repair::init() {
  if (!beginScene(kLaptop)) return false;
  buildLayout(*this, kLayout);
  for (auto& frames : screwFrames) {  // the turning and the loose frame wait hidden
    hide(frames[1]);
    hide(frames[2]);
  }
  for (int key : kMissingKeys) hide(letterSets[0][key - 1]);
  buildKeyPopup();
  buildCustomisePanels();
  buildBoxes(*this, kBoxes);
  if (keyboardBox) keyboardBox->setRotation(7.0f);
  finishSceneStart();
  return true;
}

// The key popup grows from scale 0 about the screen's centre; its places keep their boxes in
// the popup's own space, which is the scene's at the origin.
void Laptop_Repair::buildKeyPopup() {
  keyPopup = addChildLayer(this, repair::LayerStart::Closed, {11});
  if (keyPopup) missingKeyPicture = addSprite(keyPopup, "missing_switch_laptop.png", {384, 512});
  keyPanel = addSpriteXY(this, "POPUP_PANEL.png", {1201.887512, 624}, 1, 1.1, {11});
  if (keyPopup) addGroup(keyPopup, keyPlaces, "use_switch_0%d.png", kKeyPlacesAt, 1.0, {11});
  for (engine::Sprite* place : keyPlaces) {
    if (place) place->setOpacity(100);
  }
  addGroup(this, looseKeys, "panel_switch_0%d.png", kLooseKeysAt, 1.0, {11});
}

void Laptop_Repair::buildCustomisePanels() {
  leftPanel = addSpriteXY(this, "POPUP_PANEL.png", {-427.887512, 624}, 1, 1);
  if (leftPanel) leftPanel->setFlippedX(true);
  rightPanel = addSpriteXY(this, "POPUP_PANEL.png", {1200.084717, 624}, 1, 1.1);
  addGroup(this, colourButtons, "color_0%d_002.png", kColourButtonsAt);
  addGroup(this, fontButtons, "Font_%d_Panal.png", kFontButtonsAt);
  addGroup(this, tabs, "panel_button%d.png", kTabsAt);
  doneButton = addSpriteXY(this, "DONE_BUTTON15.png", {-363.887512, 388.800201}, 1, 1);
}

// The tools in the order of their steps: each taken by a touch on its icon at its step, carried
// at the next, sent home by a touch that ends there.
void Laptop_Repair::bindTools() {
  auto own = [](engine::Sprite* s, Pt home) { return Tool{.icon = s, .held = s, .home = home}; };
  const repair::ToolRow rows[kToolCount] = {
      {{.takeAt = 1},
       {.icon = screwdriverIcon, .held = screwDriverFrames[0], .hitBox = tipBox, .hitOffset = kTipOffset,
        .home = kScrewdriverHome, .frame2 = screwDriverFrames[1]}},
      // The blower's air goes with it; its loop plays for as long as it is held.
      {{.takeAt = 6, .loop = "washing-machine-3.mp3", .loopPaused = false},
       {.icon = blowerIcon, .held = heldBlower, .hitBox = blowerBox, .hitOffset = kBlowerBoxOffset, .home = kBlowerHome,
        .follower = blowerAir, .followerOffset = kBlowerAirOffset},
       hook(&Laptop_Repair::blowerOn), hook(&Laptop_Repair::blowerOff)},
      {{.takeAt = 9},
       {.icon = oldBelt, .held = oldBelt, .hitBox = oldBeltBox, .home = kOldBeltHome, .takenLook = kAbove}},
      {{.takeAt = 11}, own(beltIcon, kBeltHome)},
      {{.takeAt = 21}, own(newScreen, kNewScreenHome)},
      // The screwdriver comes back with a screw on its tip.
      {{.takeAt = 23},
       {.icon = screwdriverIcon, .held = screwDriverFrames[0], .hitBox = carriedScrew, .hitOffset = kCarriedScrewOffset,
        .home = kScrewdriverRest, .frame2 = screwDriverFrames[1], .carriedHome = kCarriedScrewHome}},
  };
  for (int t = 0; t < kToolCount; ++t) tools[t] = rows[t];
  // The loose keys are taken at the popup's step, each under the finger, and fitted in its place.
  keys = {.takeAt = 31, .flags = keyFlags, .items = looseKeys, .heldZ = 15, .restZ = 11, .places = keyPlaces,
          .fitAt = kKeyPlacesAt, .bursts = kLooseKeyBursts, .homes = kLooseKeyHomes};
  screwsOut = {.driver = &tools[ScrewdriverOut], .flags = screwOut, .rows = kScrews, .rings = screwRings,
               .panel = screwdriverIcon, .shownAfter = removedScrews, .setter = GenVar_1, .stopsHint = true};
  screwsBack = {.driver = &tools[ScrewdriverBack], .flags = screwBack, .rows = kScrews, .out = false,
                .rings = screwRings, .panel = screwdriverIcon, .setter = GenVar_23};
}

// The blower over the three dust spots: a worn-out spot bursts, a full bar sends the blower away
// and brings the old belt's turn. After the completion every spot reads 0, so the next move
// bursts all three once more, whether or not they were done before.
void Laptop_Repair::bindStages() {
  dustStage = {.rubStep = 7, .doneStep = 8, .tool = &tools[Blower].tool, .dirt = dust, .bar = progressBars[0],
               .rub = kDustRub, .bursts = kDustDoneAt, .arrows = dustArrows, .end = {.litStarBack = true},
               .hintDelay = 2.5f, .ended = hook(&Laptop_Repair::dustDone)};
}

// --- what the blower's pick-up, return and stage do besides -----------------------------------

void Laptop_Repair::blowerOn(repair::ToolRow&) { show(blowerAir); }

// Its air hides a frame later, on its way home.
bool Laptop_Repair::blowerOff(repair::ToolRow&) {
  runReturn(blowerAir, {Hide::create(), moveTo(0.5f, kBlowerAirHome)});
  return false;
}

// The blower, held or not, leaves with its air and the tray, which comes back for the old belt.
void Laptop_Repair::dustDone(repair::RubStage&) {
  run(blowerBox, {moveTo(0.01f, {-1000, 0})});
  run(heldBlower, {Show::create(), moveTo(0.5f, {650.309998, 713.200287}), Hide::create(), moveBy(1.0f, kSlideOut)});
  run(blowerIcon, {delay(0.5f), Show::create(), moveBy(1.0f, kSlideOut)});
  run(blowerAir, {Hide::create(), moveTo(0.5f, kBlowerAirHome)});
  run(tray, {delay(0.5f), moveBy(1.0f, kSlideOut), moveBy(1.0f, kSlideIn)});
  scheduleOnce(GenVar_9, 2.6f);
}

// --- timed callbacks --------------------------------------------------------------------------

void Laptop_Repair::describeState(std::string& line) const { line += " key=" + std::to_string(expectedKey); }

void Laptop_Repair::Screenonoff_Sound(float) { playEffect("Electric.mp3"); }
void Laptop_Repair::Welcome_Sound(float) { playEffect("Welcome.mp3"); }

void Laptop_Repair::TrashZorder_Decrease(float) {
  for (engine::Sprite* k : looseKeys) {
    if (k) k->setLocalZOrder(11);
  }
}

// --- touch handlers ---------------------------------------------------------------------------

// Every test reads the step counter afresh, so a test that moves the step on can let a later
// test of the same touch pass; the pick-ups are taken between the taps, each range after the tap
// that opens its first step.
void Laptop_Repair::stepsBegan(Vec2 p) {
  powerTap(p);
  takeTools(*this, toolRows(tools, ScrewdriverOut, ScrewdriverOut), p);
  screenAwayTap(p);
  takeTools(*this, toolRows(tools, Blower, Belt), p);
  screenTaps(p);
  takeTools(*this, toolRows(tools, NewScreen, ScrewdriverBack), p);
  keyboardTap(p);
  takeItems(*this, keys, p);
  customiseTaps(p);
  powerOnTap(p);
  typingTap(p);
}

void Laptop_Repair::stepsMoved(Vec2 p) {
  if (screwOutDrag(p)) return;
  bothOutTest();
  runRubStage(*this, dustStage, p);
  oldBeltDrag(p);
  beltDrag(p);
  newScreenDrag(p);
  if (screwBackDrag(p)) return;
  bothBackTest();
  carryItems(*this, keys, p);
  keysCompletion();
}

// A release sends the held tool home (its box stays where the finger was), and a key let go
// anywhere but on its place too.
void Laptop_Repair::stepsEnded(Vec2) {
  returnTools(*this, tools);
  if (returnItems(*this, keys)) scheduleOnce(&Laptop_Repair::TrashZorder_Decrease, 0.5f);
}

// --- steps 0 to 13: power, screws out, dust, belt ---------------------------------------------

void Laptop_Repair::powerTap(Vec2 p) {
  if (!tapped(stepCounter, p, 0, powerSwitch[0])) return;
  run(powerSwitch[0], {Hide::create(), delay(1.75f), Show::create()});
  run(powerSwitch[1], {Show::create(), delay(1.75f), Hide::create()});
  run(blinkScreen, {Show::create(), delay(0.25f), Hide::create(), delay(0.5f), Show::create(), delay(0.25f),
                    Hide::create(), delay(0.5f), Show::create(), delay(0.25f), Hide::create()});
  schedule(&Laptop_Repair::Screenonoff_Sound, 0.75f, 2, 0.1f);
  playEffect("button_touch_Wood.mp3");
  for (engine::Sprite* s : {tray, screwdriverIcon}) run(s, {delay(1.75f), moveBy(1.0f, kSlideIn)});
  run(crack, {delay(1.75f), Hide::create()});
  showMarkersAfter(screwRings, 1.75f);
  burstAndHintAfter(1.0f, 2.75f);
}

// True when a screw came out: nothing more runs in that move.
bool Laptop_Repair::screwOutDrag(Vec2 p) {
  if (turnNextScrew(*this, screwsOut, screwFrames, p) < 0) return false;
  tipBox->setPosition(at(kParked));
  return true;
}

// Runs on every move: the move that frees the second screw ends early, so this fires on the
// next one. When the finger lifted on that move, the next one is the first move of the
// screwdriver taken up again: no release answers the step stored here, so the screwdriver is
// put away with the stage rather than left at the finger through the stages to come.
void Laptop_Repair::bothOutTest() {
  if (!allDone(screwOut, 1, 2)) return;
  putAwayIfHeld(stepCounter, tools[ScrewdriverOut].tool, 2);
  stepCounter = 4;
  for (engine::Sprite* s : {tray, screwdriverIcon, removedScrews[0], removedScrews[1]}) {
    run(s, {delay(2.5f), moveBy(1.0f, kSlideOut)});
  }
  scheduleCoinAward(3.0f);
  scheduleOnce(&RepairScene::Etc_Method, 3.0f);
  stopHint();
  scheduleOnce(ScreenTap_Indicator, 3.5f);
  scheduleOnce(GenVar_5, 3.8f);
}

// The lid's screen slides away to the left and uncovers the dust; the blower and the bar come in.
void Laptop_Repair::screenAwayTap(Vec2 p) {
  if (!tapped(stepCounter, p, 5, damagedScreen)) return;
  for (engine::Sprite* s : {damagedScreen, screenBorder}) run(s, {engine::EaseBackIn::create(moveBy(1.0f, kSlideIn))});
  for (engine::Sprite* s : {tray, blowerIcon}) run(s, {delay(1.0f), moveBy(1.0f, kSlideIn)});
  slideBarsIn(*this, 1.0f);
  showMarkersAfter(dustArrows, 2.0f);
  playEffect("button_touch.mp3");
  burstAndHintAfter(1.0f, 2.0f);
}

void Laptop_Repair::oldBeltDrag(Vec2 p) {
  if (!carryTool(stepCounter, tools[OldBelt], p, tray)) return;
  stepCounter = 11;
  playEffect("open_the_popup.mp3");
  oldBeltBox->setPosition(at(kParked));
  run(oldBelt, {JumpTo::create(0.5f, at({632.28186, 769.600372}), 50.0f, 1), moveBy(1.0f, kSlideOut)});
  run(tray, {delay(0.5f), moveBy(1.0f, kSlideOut), moveBy(1.0f, kSlideIn)});
  run(beltIcon, {delay(1.5f), moveBy(1.0f, kSlideIn)});
  burstAndHintAfter(1.0f, 2.5f);
}

void Laptop_Repair::beltDrag(Vec2 p) {
  if (!carryTool(stepCounter, tools[Belt], p, newBelt)) return;
  stepCounter = 13;
  playEffect("open_the_popup.mp3");
  run(beltIcon, {JumpTo::create(0.5f, at({411.183105, 572.800385}), 80.0f, 1), Hide::create()});
  run(newBelt, {delay(0.5f), Show::create()});
  run(tray, {delay(0.5f), moveBy(1.0f, kSlideOut)});
  scheduleCoinAward(1.0f);
  scheduleOnce(GenVar_14, 1.1f);
  burstAndHintAfter(1.0f, 1.0f);
}

// --- steps 14 to 29: the new screen, screws back in -------------------------------------------

void Laptop_Repair::screenTaps(Vec2 p) {
  for (const ScreenTapRow& row : kScreenTaps) {
    if (!tapped(stepCounter, p, row.step, damagedScreen)) continue;
    switch (row.tap) {
      case ScreenTap::SlideBack:
        for (engine::Sprite* s : {damagedScreen, screenBorder}) {
          run(s, {engine::EaseBackIn::create(moveBy(1.0f, kSlideOut))});
        }
        break;
      case ScreenTap::Shake:  // the screen alone, and back where it began
        run(damagedScreen, {moveBy(0.2f, {20, 0}), moveBy(0.2f, {-40, 0}), moveBy(0.2f, {40, 0}),
                            moveBy(0.2f, {-40, 0}), moveBy(0.2f, {20, 0})});
        break;
      case ScreenTap::Shatter:
        hide(damagedScreen);
        run(newScreen, {delay(1.0f), moveBy(1.0f, kSlideIn)});
        for (int k = 0; k < 5; ++k) {
          const ShardRow& shard = kShards[k];
          auto* fly = Spawn::create(
              {RotateBy::create(1.0f, shard.turn), JumpTo::create(1.0f, at(shard.lands), shard.height, 1)});
          run(glassShards[k], {Show::create(), fly});
        }
        playEffect("glass_recycle-01.mp3");
        break;
    }
    playEffect("button_touch.mp3");
    if (row.setter) scheduleOnce(row.setter, 1.1f);
    burstAndHintAfter(1.0f, row.hintDelay);
  }
}

// The new screen lands in the lid, not on its box's point, wherever it was dropped.
void Laptop_Repair::newScreenDrag(Vec2 p) {
  if (!carryTool(stepCounter, tools[NewScreen], p, newScreenBox)) return;
  stepCounter = 23;
  run(newScreen, {JumpTo::create(1.0f, at(kScreenCentre), 80.0f, 1)});
  for (engine::Sprite* s : {tray, screwdriverIcon}) run(s, {delay(1.0f), moveBy(1.0f, kSlideIn)});
  showMarkersAfter(screwRings, 2.0f);
  scheduleCoinAward(1.0f);
  burstAndHintAfter(1.0f, 2.0f);
}

// True when a screw went back: nothing more runs in that move. The hint stays as the pick-up
// left it.
bool Laptop_Repair::screwBackDrag(Vec2 p) {
  if (turnNextScrew(*this, screwsBack, screwFrames, p) < 0) return false;
  carriedScrew->setPosition(at(kCarriedScrewAway));
  hide(carriedScrew);
  return true;
}

// Runs on every move, the next one after the second screw. The step is left as it is: the
// second screw's own setter has yet to store 23, and the stage's setter stores 30 later.
void Laptop_Repair::bothBackTest() {
  if (!allDone(screwBack, 1, 2)) return;
  for (engine::Sprite* s : {screwdriverIcon, tray, removedScrews[0], removedScrews[1]}) {
    run(s, {delay(2.5f), moveBy(1.0f, kSlideOut)});
  }
  scheduleOnce(GenVar_30, 3.7f);
  scheduleOnce(&RepairScene::View_End_Method, 3.5f);
  scheduleCoinAward(3.0f);
  burstAndHintAfter(3.0f, 3.5f);
}

// --- steps 30 to 35: the key popup ------------------------------------------------------------

void Laptop_Repair::keyboardTap(Vec2 p) {
  if (!tapped(stepCounter, p, 30, keyboardBox)) return;
  run(keyboardBox, {moveTo(1.0f, kParked)});
  show(dimBackdrop);
  run(keyPopup, {ScaleTo::create(1.0f, 1.0f)});
  run(keyPanel, {moveBy(1.0f, kSlideIn)});
  for (engine::Sprite* k : looseKeys) run(k, {moveBy(1.0f, kSlideIn)});
  playEffect("tool_aayu.mp3");
  playEffect("button_touch.mp3");
  hintAfter(1.0f);
}

// In the move that seats the fourth key; that key's praise request and this one fall on one
// pending timer.
void Laptop_Repair::keysCompletion() {
  if (!allDone(keyFlags, 2, 3)) return;
  stepCounter = 35;
  run(dimBackdrop, {delay(2.0f), Hide::create()});
  run(keyPopup, {delay(1.0f), ScaleTo::create(1.0f, 0.0f)});
  run(keyPanel, {delay(1.0f), moveBy(1.0f, kSlideOut)});
  for (engine::Sprite* k : looseKeys) run(k, {delay(1.0f), moveBy(1.0f, kSlideOut)});
  for (engine::Sprite* h : keyHoles) run(h, {delay(1.0f), Hide::create()});
  for (engine::Sprite* c : missingCaps) run(c, {delay(1.0f), Show::create()});
  for (int key : kMissingKeys) run(letterSets[0][key - 1], {delay(1.0f), Show::create()});
  scheduleOnce(Keys_Particle, 2.5f);
  for (engine::Sprite* s : {tabs[0], tabs[1], leftPanel, doneButton}) run(s, {delay(2.0f), moveBy(1.0f, kSlideOut)});
  scheduleOnce(&RepairScene::rendomsound, 0.25f);
  scheduleCoinAward(2.5f);
  burstAndHintAfter(1.0f, 3.0f);
}

// --- steps 35 and 36: the customise panels ----------------------------------------------------

// Thirteen tests against one reading of the step counter: a tab that stores the busy value
// does not stop a button under the same touch.
void Laptop_Repair::customiseTaps(Vec2 p) {
  if (stepCounter != 35) return;
  for (int t = 0; t < 2; ++t) {
    if (contains(tabs[t], p)) tabTap(t);
  }
  for (int n = 0; n < 5; ++n) {
    if (contains(fontButtons[n], p)) fontTap(n);
  }
  for (int n = 0; n < 5; ++n) {
    if (contains(colourButtons[n], p)) colourTap(n);
  }
  if (contains(doneButton, p)) doneTap();
}

// Tab 1 brings the colour column, tab 2 the font column; the other one leaves.
void Laptop_Repair::tabTap(int tab) {
  stepCounter = 100;
  run(rightPanel, {moveTo(1.0f, {700.084717, 624})});
  for (int n = 0; n < 5; ++n) run(fontButtons[n], {engine::MoveTo::create(1.0f, columnTarget(n, true, tab == 1))});
  for (int n = 0; n < 5; ++n) run(colourButtons[n], {engine::MoveTo::create(1.0f, columnTarget(n, false, tab == 0))});
  playEffect("button_touch.mp3");
  stopHint();
  scheduleOnce(GenVar_35, 1.0f);
}

// All fifteen caps take colour n; the plain caps do not come back.
void Laptop_Repair::colourTap(int n) {
  for (int k = 0; k < kKeys; ++k) {
    for (int set = 0; set < kColourSets; ++set) {
      if (colourSets[set][k]) colourSets[set][k]->setVisible(set == n);
    }
  }
  for (engine::Sprite* c : fixedCaps) hide(c);
  for (engine::Sprite* c : missingCaps) hide(c);
  playEffect("button_touch.mp3");
  itemBurst(*this, {.at = kCustomiseBurstAt, .scale = 1.0});
}

// Font button n shows letter set n + 1; the first letters do not come back.
void Laptop_Repair::fontTap(int n) {
  for (int k = 0; k < kKeys; ++k) {
    for (int set = 0; set < kLetterSets; ++set) {
      if (letterSets[set][k]) letterSets[set][k]->setVisible(set == n + 1);
    }
  }
  playEffect("button_touch.mp3");
  itemBurst(*this, {.at = n == 4 ? kFontFiveBurstAt : kCustomiseBurstAt, .scale = 1.0});
}

void Laptop_Repair::doneTap() {
  stepCounter = 36;
  run(doneButton, {moveBy(0.1f, kSlideIn)});
  for (engine::Sprite* s : {leftPanel, tabs[0], tabs[1]}) run(s, {moveBy(1.0f, kSlideIn)});
  run(rightPanel, {moveBy(1.0f, kSlideOut)});
  for (engine::Sprite* s : colourButtons) run(s, {moveBy(1.0f, kSlideOut)});
  for (engine::Sprite* s : fontButtons) run(s, {moveBy(1.0f, kSlideOut)});
  scheduleCoinAward(1.0f);
  playEffect("button_touch.mp3");
  hintAfter(1.0f);
  scheduleOnce(GenVar_37, 2.0f);
  scheduleOnce(&RepairScene::Etc_Method, 1.0f);
}

// --- steps 37 and 38: power on and the typing game --------------------------------------------

// The finish: the laptop switches on and welcomes the player; the typing game starts 3 s later.
// No coin award and no level-end burst here: that came when the screws went back in.
void Laptop_Repair::powerOnTap(Vec2 p) {
  if (!tapped(stepCounter, p, 37, powerSwitch[0])) return;
  hide(powerSwitch[0]);
  show(powerSwitch[1]);
  run(startScreen, {FadeIn::create(1.0f)});
  run(welcomeScreen, {delay(1.0f), FadeIn::create(1.0f), delay(1.0f), FadeOut::create(1.0f)});
  schedule(&Laptop_Repair::Screenonoff_Sound, 0.75f, 1, 0.1f);
  playEffect("button_touch_Wood.mp3");
  playEffect("Pcopen.mp3");
  scheduleOnce(&Laptop_Repair::Welcome_Sound, 1.0f);
  logFinishEvent(*this);
  playEffect("open_the_popup.mp3");
  levelButtonToCentre(*this, 3.0f);
  markRepaired(*this);
  scheduleOnce(&RepairScene::Etc_Method, 2.0f);
  stopHint();
  scheduleOnce(&Laptop_Repair::rendomType_Method, 3.0f);
}

// The next prompt. The prompt last made for the same key has faded out by now: it leaves the
// scene, so that the endless game keeps at most one label per key.
void Laptop_Repair::rendomType_Method(float) {
  const unsigned r = engine::random32() % kKeys;
  expectedKey = static_cast<int>(r) + 1;
  if (prompts[r]) {
    prompts[r]->removeFromParent();
    prompts[r] = nullptr;
  }
  engine::Label* label = addSystemLabel(this, kTyping[r].prompt, "fonts/arial.ttf", 40.0f, kScreenCentre, {11});
  if (!label) return;
  label->setScale(designScale(1.0));
  label->setColor({255, 255, 255});
  label->setOpacity(0);
  prompts[r] = label;
  run(label, {FadeIn::create(1.0f)});
}

// Only the asked-for key answers, at its cap of the first colour set whatever colour shows.
// Before the first prompt the expected key is 0 and nothing answers.
void Laptop_Repair::typingTap(Vec2 p) {
  if (stepCounter != 38 || expectedKey < 1 || expectedKey > kKeys) return;
  const int k = expectedKey - 1;
  if (!contains(colourSets[0][k], p)) return;
  playEffect("button_touch.mp3");
  stopHint();
  playEffect(kTyping[k].clip);
  engine::ParticleSystem* before = burst;
  if (engine::ParticleSystem* ps = makeBurst("Gen_Par.plist", kTypingBurstAt, 0.5, {5000}, false); ps && ps != before) {
    scheduleOnceEach(
        [this, ps] {
          if (burst == ps) burst = nullptr;
          ps->removeFromParent();
        },
        kTypingBurstLife);
  }
  run(prompts[k], {FadeOut::create(1.0f)});
  playEffect("particles_sound.mp3");
  scheduleOnce(&Laptop_Repair::rendomType_Method, 1.0f);
}
