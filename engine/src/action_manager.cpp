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
  auto r = std::make_unique<Running>();
  r->action.reset(action);
  r->target = target;
  r->begin = now;
  r->last = now;
  r->waiting = updating_;
  // The start captures the node's state as it stands when the action is run (move-to from
  // here); the first step comes at the next update.
  action->start(target);
  byTarget_[target].push_back(r.get());
  ++live_;
  (updating_ ? added_ : running_).push_back(std::move(r));
}

void ActionManager::retire(Running& r) {
  if (auto it = byTarget_.find(r.target); it != byTarget_.end()) {
    std::erase(it->second, &r);
    if (it->second.empty()) byTarget_.erase(it);
  }
  r.alive = false;
  --live_;
  // Stopped at once, not at the sweep: an action whose callback asked for this must not take
  // another inner step on the way out.
  r.action->stop();
  // The update may be inside this very action's step: then it is released at the sweep.
  if (!updating_ || r.waiting) r.action.reset();
  if (!r.waiting) ++dead_;
}

void ActionManager::sweep() {
  std::erase_if(running_, [](const std::unique_ptr<Running>& r) { return !r->alive; });
  dead_ = 0;
}

void ActionManager::sweepIfHalfDead() {
  // Dead entries are swept once they are half of all, so a removal costs nothing like a walk
  // over every running action.
  if (!updating_ && dead_ * 2 > running_.size()) sweep();
}

void ActionManager::remove(Action* action) {
  if (!action || !action->target()) return;
  auto it = byTarget_.find(action->target());
  if (it == byTarget_.end()) return;
  const SmallVector<Running*>& mine = it->second;
  auto found = std::find_if(mine.begin(), mine.end(), [action](const Running* r) { return r->action.get() == action; });
  if (found == mine.end()) return;
  retire(**found);
  sweepIfHalfDead();
}

void ActionManager::removeAll(const Node* target) {
  if (!target) return;
  auto it = byTarget_.find(target);
  if (it == byTarget_.end()) return;
  const SmallVector<Running*> mine = std::move(it->second);
  byTarget_.erase(it);  // all of them go: retire need not find each in the list
  for (Running* r : mine) retire(*r);
  sweepIfHalfDead();
}

void ActionManager::removeByTag(const Node* target, int tag) {
  auto it = byTarget_.find(target);
  if (!target || it == byTarget_.end()) return;
  std::vector<Running*> tagged;
  for (Running* r : it->second) {
    if (r->action->getTag() == tag) tagged.push_back(r);
  }
  for (Running* r : tagged) {
    if (r->alive) retire(*r);
  }
  sweepIfHalfDead();
}

std::size_t ActionManager::countFor(const Node* target) const {
  auto it = byTarget_.find(target);
  return it == byTarget_.end() ? 0 : it->second.size();
}

void ActionManager::update(Ticks now, const std::function<void()>& afterEach) {
  updating_ = true;
  // Index walk over a vector that cannot grow or shrink until the sweep below.
  const std::size_t n = running_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Running& r = *running_[i];
    if (!r.alive || r.begin >= now) continue;  // begun in this frame: first step next frame
    const Ticks dt = now - r.last;
    r.last = now;
    Action* a = r.action.get();
    a->step(dt);
    if (r.alive && a->isDone()) retire(r);
    if (afterEach) afterEach();
  }
  updating_ = false;

  // Finished and removed actions are released here, in start order the rest stays.
  sweep();
  for (auto& r : added_) {
    r->waiting = false;
    if (r->alive) running_.push_back(std::move(r));
  }
  added_.clear();
}

}  // namespace engine
