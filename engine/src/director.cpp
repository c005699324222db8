#include "engine/director.h"

#include "engine/engine.h"
#include "engine/input.h"
#include "engine/platform.h"
#include "engine/scheduler.h"

namespace engine {

namespace {

void trace(const std::string& line) {
  if (Engine* e = Engine::current()) e->trace(line);
}

}  // namespace

// --- View ------------------------------------------------------------------------------------

void View::setDesignResolutionSize(float w, float h, FitPolicy) { design_ = Size{w, h}; }

// Exact fit: each axis is stretched on its own, so the design rectangle covers the frame.
Vec2 View::viewToScene(Vec2 px) const {
  const Size d = getDesignResolutionSize();
  if (frame_.width <= 0 || frame_.height <= 0) return px;
  return {px.x * d.width / frame_.width, d.height - px.y * d.height / frame_.height};
}

Vec2 View::sceneToView(Vec2 p) const {
  const Size d = getDesignResolutionSize();
  if (d.width <= 0 || d.height <= 0) return p;
  return {p.x * frame_.width / d.width, (d.height - p.y) * frame_.height / d.height};
}

// --- Director --------------------------------------------------------------------------------

Director* Director::getInstance() {
  Engine* e = Engine::current();
  return e ? &e->director() : nullptr;
}

Director::Director(View* view, Scheduler* s, ActionManager* a, EventDispatcher* e)
    : view_(view), scheduler_(s), actions_(a), events_(e) {
  events_->setAfterCallback([this] { applyPendingScene(); });
}

Director::~Director() = default;

void Director::runWithScene(Scene* scene) {
  if (!scene) return;
  if (running_) {
    replaceScene(scene);
    return;
  }
  pending_.reset(scene);
  applyPendingScene();
}

void Director::replaceScene(Scene* scene) {
  if (!scene) return;
  // A scene asked for earlier in the same callback loses; its init may have armed timers, and
  // nothing of it may run.
  if (pending_ && pending_.get() != scene) dropScene(pending_);
  pending_.reset(scene);
  // Inside a callback the caller goes on after asking (plays a sound, tests a button), so its
  // scene must outlive the call; the hook after the callback applies the replace.
  if (!inCallback()) applyPendingScene();
}

bool Director::inCallback() const { return callbackDepth_ > 0 || events_->isDispatching(); }

void Director::applyPendingScene() {
  if (!pending_) return;
  RefPtr<Scene> next = std::move(pending_);
  pending_.reset();
  if (next == running_) return;  // replacing a scene by itself changes nothing

  RefPtr<Scene> old = std::move(running_);
  running_ = next;
  if (old) old->cleanup();

  const auto& children = next->getChildren();
  trace("scene " + (children.empty() ? std::string("-") : shortClassName(*children.front())));
  if (sceneObserver_) sceneObserver_(next.get());
  // `old` goes here: the last reference frees the old tree unless the pool still holds it.
}

void Director::dropScene(RefPtr<Scene>& scene) {
  if (!scene) return;
  scene->cleanup();
  scene.reset();
}

void Director::shutdown() {
  dropScene(pending_);
  dropScene(running_);
}

void Director::pause() {
  paused_ = true;
  trace("director pause");
}

void Director::resume() {
  paused_ = false;
  trace("director resume");
}

void Director::stopAnimation() { animating_ = false; }
void Director::startAnimation() { animating_ = true; }

// The interval is recorded for the host's frame pacing; game time always steps by one 1/60 s
// frame, so the timelines stay exact whatever the display does.
void Director::setAnimationInterval(float seconds) {
  interval_ = seconds;
  trace("director interval " + formatFloat(seconds));
}

void Director::setDisplayStats(bool on) {
  stats_ = on;
  trace(on ? "director stats on" : "director stats off");
}

Size Director::getWinSize() const { return view_->getDesignResolutionSize(); }
Size Director::getFrameSize() const { return view_->getFrameSize(); }
Vec2 Director::convertToGL(Vec2 viewPixels) const { return view_->viewToScene(viewPixels); }

void Director::post(std::function<void()> notice) {
  if (!notice) return;
  std::lock_guard<std::mutex> lock(queueMutex_);
  queue_.push_back(std::move(notice));
}

// The order of one frame, which the game's timelines depend on:
//   1. the hand-over queue: notices posted from other threads, in arrival order;
//   2. game time advances one frame, then the timers that are due fire;
//   3. the actions step;
//   4. the particle systems of the running scene take one frame step;
//   5. the draw hook;
//   6. the release pool drains.
// Steps 2 to 4 are skipped while paused; a stopped (background) loop does nothing at all and
// game time does not move, so nothing is caught up on return.
void Director::mainLoop() {
  ++frames_;
  if (!animating_) return;

  std::deque<std::function<void()>> notices;
  {
    std::lock_guard<std::mutex> lock(queueMutex_);
    notices.swap(queue_);
  }
  for (auto& notice : notices) {
    CallbackScope scope(this);
    notice();
  }

  const std::function<void()> afterEach = [this] { applyPendingScene(); };
  if (!paused_) {
    gameTime_ += kTicksPerFrame;
    {
      CallbackScope scope(this);
      scheduler_->update(gameTime_, afterEach);
    }
    {
      CallbackScope scope(this);
      actions_->update(gameTime_, afterEach);
    }
    // No game code runs here: particles only move.
    if (Engine* e = Engine::current()) e->particles().step(running_.get());
  }

  if (draw_ && running_) draw_(*running_);
  if (Engine* e = Engine::current()) e->releasePool().drain();
}

// --- Application -----------------------------------------------------------------------------

Application::Application() { instance_ = this; }

Application::~Application() {
  if (instance_ == this) instance_ = nullptr;
}

Application* Application::getInstance() { return instance_; }

}  // namespace engine
