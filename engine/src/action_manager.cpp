#include <algorithm>
#include <cstdio>

#include "engine/actions.h"
#include "engine/director.h"

namespace engine {

ActionManager::~ActionManager() = default;  // releases what still runs; targets are not touched

void ActionManager::add(Action* action, Node* target, Ticks now) {
  if (!action || !target) return;
  if (action->target()) {
    // One action object keeps one run's state; starting it again would corrupt the first run.
    std::fprintf(stderr, "engine: an action that is still running was run again; ignored\n");
    return;
  }
  Running r;
  r.action.reset(action);
  r.target = target;
  r.begin = now;
  r.last = now;
  // The start captures the node's state as it stands when the action is run (move-to from
  // here); the first step comes at the next update.
  action->start(target);
  (updating_ ? added_ : running_).push_back(std::move(r));
}

void ActionManager::remove(Action* action) {
  if (!action) return;
  auto kill = [action](Running& r) {
    if (!r.alive || r.action.get() != action) return false;
    r.alive = false;
    r.action->stop();
    return true;
  };
  for (auto& r : added_) kill(r);
  std::erase_if(added_, [](const Running& r) { return !r.alive; });
  for (auto& r : running_) kill(r);
  if (!updating_) std::erase_if(running_, [](const Running& r) { return !r.alive; });
}

void ActionManager::removeAll(const Node* target) {
  if (!target) return;
  removeWhere([target](const Running& r) { return r.target == target; });
}

void ActionManager::removeByTag(const Node* target, int tag) {
  if (!target) return;
  removeWhere([target, tag](const Running& r) { return r.target == target && r.action->getTag() == tag; });
}

void ActionManager::removeWhere(const std::function<bool(const Running&)>& dies) {
  auto kill = [&dies](Running& r) {
    if (!r.alive || !dies(r)) return;
    r.alive = false;
    // Stopped at once, not at the sweep: an action whose callback asked for this must not take
    // another inner step on the way out.
    r.action->stop();
  };
  for (auto& r : added_) kill(r);
  std::erase_if(added_, [](const Running& r) { return !r.alive; });
  for (auto& r : running_) kill(r);
  if (!updating_) std::erase_if(running_, [](const Running& r) { return !r.alive; });
}

std::size_t ActionManager::countFor(const Node* target) const {
  auto mine = [target](const Running& r) { return r.alive && r.target == target; };
  return static_cast<std::size_t>(std::count_if(running_.begin(), running_.end(), mine) +
                                  std::count_if(added_.begin(), added_.end(), mine));
}

std::size_t ActionManager::size() const {
  auto live = [](const Running& r) { return r.alive; };
  return static_cast<std::size_t>(std::count_if(running_.begin(), running_.end(), live) +
                                  std::count_if(added_.begin(), added_.end(), live));
}

void ActionManager::update(Ticks now, const std::function<void()>& afterEach) {
  updating_ = true;
  // Index walk over a vector that cannot grow or shrink until the sweep below.
  const std::size_t n = running_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Running& r = running_[i];
    if (!r.alive || r.begin >= now) continue;  // begun in this frame: first step next frame
    const Ticks dt = now - r.last;
    r.last = now;
    Action* a = r.action.get();
    a->step(dt);
    if (r.alive && a->isDone()) {
      r.alive = false;
      a->stop();
    }
    if (afterEach) afterEach();
  }
  updating_ = false;

  // Finished and removed actions are released here, in start order the rest stays.
  std::erase_if(running_, [](const Running& r) { return !r.alive; });
  for (auto& r : added_) running_.push_back(std::move(r));
  added_.clear();
}

}  // namespace engine
