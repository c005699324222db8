// The director runs the frame loop over the running scene; the view maps device pixels to the
// design space; the application receives the engine's lifecycle callbacks.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "engine/actions.h"
#include "engine/base.h"
#include "engine/node.h"
#include "engine/ref.h"

namespace engine {

class Scheduler;
class ActionManager;
class EventDispatcher;

struct ContextAttributes {
  int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8, multisampling = 0;
};

enum class FitPolicy { ExactFit };

// The window view. Frame size is in device pixels; once a design resolution is set, the
// director reports the window size in design units.
class View {
 public:
  explicit View(Size framePixels) : frame_(framePixels) {}
  Size getFrameSize() const { return frame_; }
  void setDesignResolutionSize(float w, float h, FitPolicy policy);
  bool hasDesignResolution() const { return design_.width > 0; }
  Size getDesignResolutionSize() const { return hasDesignResolution() ? design_ : frame_; }
  // View pixels (origin top left) to scene coordinates (origin bottom left).
  Vec2 viewToScene(Vec2 px) const;
  Vec2 sceneToView(Vec2 p) const;
  static void setContextAttributes(const ContextAttributes& a) { attrs_ = a; }
  static const ContextAttributes& contextAttributes() { return attrs_; }

 private:
  Size frame_;
  Size design_;
  static inline ContextAttributes attrs_{};
};

// Keeps running actions, stepped once per frame in the order they started. Each target's
// actions are also kept by target, so that dropping one node's actions costs what that node
// runs, not what the whole game runs.
class ActionManager {
 public:
  ActionManager() = default;
  ~ActionManager();
  ActionManager(const ActionManager&) = delete;
  ActionManager& operator=(const ActionManager&) = delete;
  void add(Action* action, Node* target, Ticks now);
  void removeAll(const Node* target);
  void removeByTag(const Node* target, int tag);
  void remove(Action* action);
  std::size_t countFor(const Node* target) const;
  // Live actions, those added during an update and not stepped yet included; countFor() counts
  // the same of one target.
  std::size_t size() const { return live_; }
  // Steps every action that began before `now` by the time since its last step (an action
  // begun at time b gets now - b on its first step). Actions added during the update wait.
  void update(Ticks now, const std::function<void()>& afterEach = {});

 private:
  struct Running : SmallObject {
    RefPtr<Action> action;  // the node's hold on its running action
    Node* target = nullptr;
    Ticks begin = 0;  // game time of runAction
    Ticks last = 0;   // game time the action has been stepped to
    bool alive = true;
    bool waiting = false;  // added during an update: in added_, not stepped yet
  };
  // Marks a live entry dead and stops its action. Its hold on the action goes at once unless
  // the update may be stepping it; the entry itself is swept later.
  void retire(Running& r);
  void sweep();
  void sweepIfHalfDead();  // outside an update

  // While update() runs, removals only mark entries dead (swept at its end) and additions wait
  // in added_, so the walk over running_ never sees the vector change under it. Entries live
  // on the heap so that byTarget_ can point at them.
  std::vector<std::unique_ptr<Running>> running_;
  std::vector<std::unique_ptr<Running>> added_;
  SmallHashMap<const Node*, SmallVector<Running*>> byTarget_;  // live entries, in start order
  std::size_t live_ = 0;
  std::size_t dead_ = 0;  // dead entries still in running_
  bool updating_ = false;
};

class Director {
 public:
  // The running engine's director; null when no engine is live.
  static Director* getInstance();
  ~Director();

  // Marks a game callback in progress (timer, action step, listener, hand-over notice). A
  // replace asked while one is open is held back; it takes effect at the next
  // applyPendingScene() or when the outermost scope closes. Every place that calls game code
  // opens one around the call.
  class CallbackScope {
   public:
    explicit CallbackScope(Director* d) : d_(d) { if (d_) ++d_->callbackDepth_; }
    ~CallbackScope() {
      if (d_ && --d_->callbackDepth_ == 0 && !d_->inCallback()) d_->applyPendingScene();
    }
    CallbackScope(const CallbackScope&) = delete;
    CallbackScope& operator=(const CallbackScope&) = delete;

   private:
    Director* d_;
  };
  // True inside a scope or while the event dispatcher calls a listener.
  bool inCallback() const;

  // --- scenes -----------------------------------------------------------------------------
  void runWithScene(Scene* scene);
  // Asked inside a callback, the replace takes effect when that callback returns (the last of
  // several asked wins); asked outside any callback it takes effect at once. The old scene's
  // timers, actions and listeners are dropped and nothing of it runs again.
  void replaceScene(Scene* scene);
  Scene* getRunningScene() const { return running_.get(); }
  // Applies a pending replace now; the engine calls it after every game callback.
  void applyPendingScene();
  bool hasPendingScene() const { return static_cast<bool>(pending_); }

  // --- frame updates ----------------------------------------------------------------------
  // Pause freezes timers and actions with their remaining time; drawing and input go on.
  void pause();
  void resume();
  bool isPaused() const { return paused_; }
  // Background and foreground: while stopped no frame does any work and no time is caught up.
  void stopAnimation();
  void startAnimation();
  bool isAnimating() const { return animating_; }
  void setAnimationInterval(float seconds);
  float getAnimationInterval() const { return interval_; }
  void setDisplayStats(bool on);
  bool isDisplayStats() const { return stats_; }

  // --- window -----------------------------------------------------------------------------
  View* getView() const { return view_; }
  // Design units once the design resolution is set, device pixels before.
  Size getWinSize() const;
  Size getFrameSize() const;
  Vec2 convertToGL(Vec2 viewPixels) const;

  // --- the frame loop ---------------------------------------------------------------------
  // One frame: the hand-over queue (notices from other threads, in arrival order), then the
  // timers that are due, then the actions, then drawing, then the release pool drains.
  void mainLoop();
  // Thread-safe: the notice runs on the frame loop's thread at the start of the next frame.
  void post(std::function<void()> notice);
  std::uint64_t frameCount() const { return frames_; }
  // Game time: advances one frame step per frame that runs unpaused and in the foreground.
  Ticks gameTime() const { return gameTime_; }
  void setDrawHook(std::function<void(Scene&)> hook) { draw_ = std::move(hook); }
  // Called whenever a scene becomes the running one (the simulator prints "scene CLASS").
  void setSceneObserver(std::function<void(Scene*)> fn) { sceneObserver_ = std::move(fn); }

  Scheduler& scheduler() { return *scheduler_; }
  ActionManager& actionManager() { return *actions_; }
  EventDispatcher& eventDispatcher() { return *events_; }

 private:
  friend class Engine;
  Director(View* view, Scheduler* s, ActionManager* a, EventDispatcher* e);
  void dropScene(RefPtr<Scene>& scene);
  // Engine shutdown: drops the pending and the running scene.
  void shutdown();

  View* view_;
  Scheduler* scheduler_;
  ActionManager* actions_;
  EventDispatcher* events_;
  RefPtr<Scene> running_;
  RefPtr<Scene> pending_;
  int callbackDepth_ = 0;
  bool paused_ = false;
  bool animating_ = true;
  bool stats_ = true;
  float interval_ = 1.0f / 60.0f;
  std::uint64_t frames_ = 0;
  Ticks gameTime_ = 0;
  std::function<void(Scene&)> draw_;
  std::function<void(Scene*)> sceneObserver_;
  std::mutex queueMutex_;
  std::deque<std::function<void()>> queue_;
};

// The game's application object derives from this and answers the engine's callbacks.
class Application {
 public:
  Application();
  virtual ~Application();
  virtual bool applicationDidFinishLaunching() = 0;
  virtual void applicationDidEnterBackground() = 0;
  virtual void applicationWillEnterForeground() = 0;
  virtual void initGLContextAttrs() {}
  static Application* getInstance();

 private:
  static inline Application* instance_ = nullptr;
};

}  // namespace engine
