// The parts of Node that reach the running engine: its actions and its timers. A node made
// while no engine is live (or outliving it) has neither, and these calls do nothing.
#include "engine/engine.h"
#include "engine/node.h"

namespace engine {

Action* Node::runAction(Action* action) {
  Engine* e = Engine::current();
  if (!action || !e) return action;
  e->actions().add(action, this, e->director().gameTime());
  return action;
}

void Node::stopAllActions() {
  if (Engine* e = Engine::current()) e->actions().removeAll(this);
}

void Node::stopActionsByTag(int tag) {
  if (Engine* e = Engine::current()) e->actions().removeByTag(this, tag);
}

void Node::stopAction(Action* action) {
  Engine* e = Engine::current();
  if (!action || !e || action->target() != this) return;
  e->actions().remove(action);
}

std::size_t Node::getNumberOfRunningActions() const {
  Engine* e = Engine::current();
  return e ? e->actions().countFor(this) : 0;
}

void Node::scheduleTimer(const TimerKey& key, std::function<void(float)> fn, float interval,
                         unsigned repeat, float delay) {
  Engine* e = Engine::current();
  if (!e) return;
  e->scheduler().schedule(this, key, std::move(fn), e->director().gameTime(), secondsToTicks(interval),
                          repeat, secondsToTicks(delay));
}

void Node::unscheduleTimer(const TimerKey& key) {
  if (Engine* e = Engine::current()) e->scheduler().unschedule(this, key);
}

bool Node::isTimerScheduled(const TimerKey& key) const {
  Engine* e = Engine::current();
  return e && e->scheduler().isScheduled(this, key);
}

void Node::scheduleOnceEach(std::function<void()> fn, float delay) {
  static std::uint64_t lastClosure = 0;  // frame-loop thread only, like every timer
  TimerKey key;
  key.closure = ++lastClosure;
  scheduleTimer(key, [fn = std::move(fn)](float) { fn(); }, 0.0f, 0, delay);
}

void Node::unscheduleAllCallbacks() {
  if (Engine* e = Engine::current()) e->scheduler().unscheduleAll(this);
}

}  // namespace engine
