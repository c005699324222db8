// The repair-scene frame: what all eleven repair scenes share.
//
// A repair scene is one full-screen layer derived from RepairScene. The class holds what every
// scene is: its values (RepairSceneValues), its step counter, its start in a fixed order, the
// level button (tested first on every touch), the back key and the exit popup, the coin award
// and the praise voice, the step bursts and the hint, the timed callbacks its steps schedule,
// and its touch and key entry points. A scene states its own values as data and writes only its
// own steps, in the three step hooks.
//
// This header is also the index of the frame's pieces. Each is a header of its own in
// repair/frame/ with its row types and its calls; open the one a step needs:
//   Units          Pt, ZOrder, kNone and kParked: the units every row is written in
//   Nodes          design points (at, by), box tests (contains, meets), run and the actions most
//                  steps build, hide and show, motions for the scene's whole life
//   Sprites        sprites, numbered groups, boxes, particles, fill bars, lines and labels, each
//                  added under the parent given (the scene's layer, or a child layer)
//   Layout         what a scene adds at its start, as rows (buildLayout, buildBoxes)
//   ChildLayers    a side of the toy or an enlarged view on a layer of its own; tagged sprites
//   Sounds         one-shot effects, loops, events, and a frame sound repeated on a timer
//   Hints          the hint table's rows and the hand that shows them (the scene's `hint`)
//   Bursts         the step-burst table's rows and the per-item bursts
//   Markers        rings and arrows shown over an item until it is done
//   ItemGroup      per-item flags of like items worked one after the other, their tests and the
//                  setters that close a group
//   Tools          a tool taken from its panel, carried and let go, as rows of a table; its top
//                  comment says which of the four ways of leaving the finger to call when
//   LooseItems     like items the finger itself carries, each to its place (a tool carried over a
//                  group's items is Tools' carryToItem)
//   ToolMoves      the timed work of a tool dropped on its part: a screw turned out or in, one of
//                  a group a move, a bolt put on and the wrench's turn, a solder stroke, a squeeze
//   RubStage       dirt rubbed off into a progress bar, as rows run by runRubStage every move;
//                  the bar's completion and the bars' slide in
//   Finish         the finish as blocks (runFinish for the usual order) and the level-end burst
//   ContinueArrow  the arrow that lets the player go on (the scene's `continueArrow`)
// A piece's calls take what they need: nodes and rows; the step counter where they move the step
// (carryTool(stepCounter, ...)); the scene itself where they run its hooks, its timers or its
// burst (takeTools(*this, ...)). A scene's source file includes SceneNames.h, which brings this
// index and the names the scenes use unqualified.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "common/exit_popup.h"
#include "common/make_scene.h"
#include "engine/input.h"
#include "engine/label.h"
#include "engine/node.h"
#include "engine/particles.h"
#include "engine/progress_bar.h"
#include "engine/sprite.h"
#include "repair/frame/Bursts.h"
#include "repair/frame/ChildLayers.h"
#include "repair/frame/ContinueArrow.h"
#include "repair/frame/Finish.h"
#include "repair/frame/Hints.h"
#include "repair/frame/ItemGroup.h"
#include "repair/frame/Layout.h"
#include "repair/frame/LooseItems.h"
#include "repair/frame/Markers.h"
#include "repair/frame/Nodes.h"
#include "repair/frame/RubStage.h"
#include "repair/frame/Sounds.h"
#include "repair/frame/Sprites.h"
#include "repair/frame/ToolMoves.h"
#include "repair/frame/Tools.h"
#include "repair/frame/Units.h"

class RepairScene;

namespace repair {

// A scene's values of the frame's parameters.
struct RepairSceneValues {
  int shelfLevel = 0;   // stored in ExitpopupLevel
  int repairState = 0;  // slot of ToyClean_Var marked at the finish
  const char* openEvent = nullptr;
  const char* finishEvent = nullptr;
  std::span<const char* const> preloads = {};  // effects preloaded after "cheer.mp3" and "Claping.mp3"
  const char* background = nullptr;
  Pt levelButton = {};
  float popupZLevelButton = 1000.0f;  // the exit popup's global order, level-button path
  float popupZBackKey = 1000.0f;      // and back-key path
  int firstStep = 0;                  // stored at the start only when not 0
  float toolComeDelay = kNone;        // first `ToolCome_Sound`
  float firstHintDelay = 1.0f;        // first `GenRightPointer_Method`
  bool hintBeforeToolCome = false;    // the first hint is scheduled before the first tool sound
  const char* praiseSlot2 = "fantastic123.mp3";
  ZOrder coinZ{5000, 0.0f};  // coin box, coin label and coin burst alike
  // Progress bars: frame, stars and `barCount` indicators stacked at one place.
  int barCount = 0;
  ZOrder barFrameZ{200, 0.0f};
  ZOrder starZ{5, 0.0f};
  ZOrder barZ{200, 0.0f};
  // Hint hand.
  Pt hintParking{2227.1548, 319.200287};
  ZOrder hintZ{100, 0.0f};
  // Level-end burst (`View_End_Method`).
  Pt levelEndAt{384, 512};
  ZOrder levelEndZ{5000, 0.0f};
  const char* levelEndSound = "cheer.mp3";
  bool levelEndSoundFirst = false;  // the cheer before "particles_sound.mp3"
  std::span<const HintCase> hints = {};
  std::span<const BurstCase> bursts = {};
};

inline constexpr int kMaxBars = 6;

}  // namespace repair

class RepairScene : public engine::Layer, public PausedScene {
 public:
  using Pt = repair::Pt;
  using ZOrder = repair::ZOrder;
  using HintCase = repair::HintCase;
  using BurstCase = repair::BurstCase;
  using RepairSceneValues = repair::RepairSceneValues;
  using FinishValues = repair::FinishValues;
  using LevelEndBurst = repair::LevelEndBurst;
  using ItemBurst = repair::ItemBurst;
  using Tool = repair::Tool;
  using StageEnd = repair::StageEnd;
  static constexpr int kMaxBars = repair::kMaxBars;

  // A scene's own member as a frame row's hook: .taken = hook(&Car_Repairing::newCellTaken).
  template <class Scene>
  static repair::ToolTaken hook(void (Scene::*m)(repair::ToolRow&)) {
    return static_cast<repair::ToolTaken>(m);
  }
  template <class Scene>
  static repair::ToolReturning hook(bool (Scene::*m)(repair::ToolRow&)) {
    return static_cast<repair::ToolReturning>(m);
  }
  template <class Scene>
  static repair::StageRub hook(void (Scene::*m)(repair::RubStage&, engine::Vec2)) {
    return static_cast<repair::StageRub>(m);
  }
  template <class Scene>
  static repair::StageEnded hook(void (Scene::*m)(repair::RubStage&)) {
    return static_cast<repair::StageEnded>(m);
  }
  template <class Scene>
  static repair::ItemHook hook(void (Scene::*m)(repair::LooseItems&, int)) {
    return static_cast<repair::ItemHook>(m);
  }

  // --- frame fields (the scene graph owns every node; these are plain pointers) -----------
  engine::Sprite* background = nullptr;
  engine::Sprite* levelButton = nullptr;
  repair::HintHand hint;
  engine::Sprite* progressFrame = nullptr;
  engine::Sprite* progressStars[2] = {};  // [0] unlit, travels with the frame; [1] lit
  engine::ProgressBar* progressBars[kMaxBars] = {};
  engine::Label* coinLabel = nullptr;
  engine::Sprite* coinBox = nullptr;
  engine::ParticleSystem* coinBurst = nullptr;
  engine::ParticleSystem* burst = nullptr;  // the burst made last; older ones stay in the scene
  repair::ContinueArrow continueArrow;  // built by a scene that has one
  engine::Sprite* screwDriverFrames[2] = {};  // filled by a scene whose screwdriver turns
  int stepCounter = 0;

  // --- timed callbacks --------------------------------------------------------------------
  void CoinPlus_Method(float);
  void rendomsound(float);
  void View_End_Method(float);
  void Etc_Method(float);
  void GenRightPointer_Method(float);
  void ToolCome_Sound(float);
  void ToolBack_Sound(float);
  void Touchwood_Sound(float);
  void Scissor_Sound(float);
  void BoltPut_Sound(float);
  void BoltRotate_Sound(float);
  void PopupOpen_Sound(float);  // "open_the_popup.mp3"
  void Cream_Sound(float);      // "cream_squeez.mp3"
  void Toothering_Sound(float);  // "put_on_tray_metal.mp3", the soldering iron on a joint
  // The two-frame screwdriver's turn on screwDriverFrames (ToolMoves.cpp): from 0.5 s, frame
  // 1 and frame 2 swap every 0.25 s three times, frame 1 shown at the end.
  void ScrewDriver_ShowHide(float);
  // A step burst of its own (a per-item callback such as `Bolt1_ETC`), one constexpr row each:
  // scheduleOnce(&RepairScene::BurstAt<kBolt1Burst>, 1.0f). See Bursts.h.
  template <const repair::ItemBurst& Row>
  void BurstAt(float) { repair::itemBurst(*this, Row); }
  // A one-shot hint aimer (`BackOpen_Indicate` and the like): shows one fixed row with the
  // hint hand, whatever the step counter holds.
  template <const repair::HintCase& Row>
  void AimHint(float) { hint.show(Row); }
  // Delayed step setter: stores N. Scenes name them GenVar_N (REPAIR_GENVAR).
  template <int N>
  void GenVar(float) { stepCounter = N; }
  // Delayed setter that closes a group (ItemGroup.h): stores N and sets every flag of the
  // scene's group member to `Flag`, as in
  // scheduleOnce(&RepairScene::GroupVar<30, &Laptop_Repair::screwBackFlags, 3>, 2.1f).
  template <int N, auto Group, int Flag>
  void GroupVar(float) {
    using Scene = typename repair::MemberOwner<decltype(Group)>::type;
    stepCounter = N;
    repair::setAll(static_cast<Scene*>(this)->*Group, Flag);
  }
  // The same for a group worked with a tool of the scene's tool table (`Tools`, row `Row`): a
  // tool still held at its drag step is first put where `Away` sends it (putAwayIfHeld), as
  // the group's end has sent it, since no release will take it any more.
  template <int N, auto Group, int Flag, auto Tools, int Row, const repair::ToolAway& Away = repair::kAwayHome>
  void ClosingVar(float) {
    using Scene = typename repair::MemberOwner<decltype(Group)>::type;
    Scene& scene = *static_cast<Scene*>(this);
    repair::ToolRow& row = (scene.*Tools)[Row];
    repair::putAwayIfHeld(stepCounter, row.tool, row.steps.takeAt + 1, Away);
    stepCounter = N;
    repair::setAll(scene.*Group, Flag);
  }
  // Starts the level button's endless pulse (called when its finish jump ends).
  void LevelButton_Pulse();

  // --- touch and key entry points (bound to the listeners by the scene start) -------------
  bool onTouchBegan(engine::Touch& touch);
  void onTouchMoved(engine::Touch& touch);
  void onTouchEnded(engine::Touch& touch);
  void onKeyReleased(engine::KeyCode code);

  const RepairSceneValues* values() const { return values_; }
  // A scene's own values for the simulator's `state` line, each as " name=value", appended
  // after " step=N". The frame adds none.
  virtual void describeState(std::string& line) const;
  // Coin awards scheduled and not yet paid.
  int pendingCoinAwards() const;
  // Pays at once every coin award still waiting on a timer (closure and keyed awards alike),
  // silently: the balance, the label and "CoinScore" once; their timers then pay nothing. For
  // a scene about to be replaced (the exit popup's yes), whose timers would die unpaid. The
  // number of awards paid.
  int payPendingAwards() override;

  // --- what most steps end with ------------------------------------------------------------
  // A new particle system into the shared burst member, visible, with "particles_sound.mp3"
  // when `sound`; `scaleXY` gives per-axis design scales in place of `scale`.
  engine::ParticleSystem* makeBurst(const char* plist, Pt at, double scale, ZOrder z, bool sound,
                                    std::optional<Pt> scaleXY = {});
  // Stops and hides the hint hand (every accepted gesture does).
  void stopHint();
  // The hint hand stops now and shows the step's row after `seconds`.
  void hintAfter(float seconds);
  // The end of most steps: the step burst (`Etc_Method`) after `burstDelay`, then hintAfter.
  void burstAndHintAfter(float burstDelay, float hintDelay);
  // A coin award (20 coins, with its sounds and burst) after `delay`, on a timer of its own.
  void scheduleCoinAward(float delay);
  // The coin award on the layer's keyed timer: asked for again while it is pending, it pays
  // once, at the later time (for the steps whose awards merge; scheduleCoinAward never does).
  void scheduleCoinAwardKeyed(float delay);

 protected:
  // The scene's step handling, on the touch point in this layer's space. The level button
  // has already been tested when stepsBegan runs.
  virtual void stepsBegan(engine::Vec2 p);
  virtual void stepsMoved(engine::Vec2 p);
  virtual void stepsEnded(engine::Vec2 p);

  // --- scene start, in its fixed order ----------------------------------------------------
  // Steps 1 to 9: layer, reward listener, banner squeeze, Open event, ExitpopupLevel, the
  // first step, preloads, background and level button. False when the layer fails.
  bool beginScene(const RepairSceneValues& values);
  // The scene's layout stands: the rest of the start, in this order. The progress bars (bar
  // frame, stars and the values' number of bar indicators), the hint hand, the coin box (store
  // handle and flush, balance reloaded from "CoinScore", box, label and burst), the scene's tool
  // rows and stage rows (they need the bars), its opening moves, then the first `ToolCome_Sound`
  // and hint and the touch and key listeners.
  void finishSceneStart();
  // The scene's own parts of finishSceneStart; the frame's do nothing.
  virtual void bindTools();
  virtual void bindStages();
  virtual void startOpening();

  // The level-end burst with its sounds, the praise voice after `praiseDelay`.
  void playLevelEndBurst(float praiseDelay);

  // Opening the exit popup (level button and back key).
  void openExitPopup(float globalZ);

 private:
  void buildProgressBars();
  void buildHintHand();
  void buildCoinBox();
  void scheduleFirstTimers();
  void registerListeners();

  const RepairSceneValues* values_ = nullptr;
  int pendingAwards_ = 0;  // coin awards scheduled and not yet paid
  int awardRound_ = 0;     // raised by payPendingAwards: older award timers pay nothing
};

// Names a delayed step setter GenVar_N after the frame's GenVar<N>.
#define REPAIR_GENVAR(N) static constexpr auto GenVar_##N = &RepairScene::GenVar<N>;
