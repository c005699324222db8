#include "engine/scheduler.h"

#include <algorithm>

namespace engine {

namespace {

bool firesBefore(const auto* a, const auto* b) {
  return a->due != b->due ? a->due < b->due : a->order < b->order;
}

}  // namespace

void Scheduler::schedule(Node* target, const TimerKey& key, Callback fn, Ticks now, Ticks interval,
                         unsigned repeat, Ticks delay) {
  if (!target || !fn) return;
  // Re-arming replaces the old entry rather than editing it: if the old timer is the one whose
  // callback is running right now, update() must not advance the new arming afterwards.
  if (Timer* old = find(target, key)) kill(old);

  auto t = std::make_unique<Timer>();
  t->target = target;
  t->key = key;
  t->fn = std::move(fn);
  t->interval = std::max<Ticks>(interval, 0);
  t->due = now + std::max<Ticks>(delay, 0);
  t->repeatsLeft = repeat;
  t->order = nextOrder_++;
  t->elapsedArg = static_cast<float>(ticksToSeconds(std::max<Ticks>(delay, 0)));
  byTarget_[target].push_back(t.get());
  timers_.push_back(std::move(t));
}

void Scheduler::unschedule(const Node* target, const TimerKey& key) {
  if (Timer* t = find(target, key)) kill(t);
}

void Scheduler::unscheduleAll(const Node* target) {
  auto it = byTarget_.find(target);
  if (it == byTarget_.end()) return;
  const SmallVector<Timer*> mine = std::move(it->second);
  byTarget_.erase(it);  // all of them go: kill need not find each in the list
  for (Timer* t : mine) kill(t);
}

bool Scheduler::isScheduled(const Node* target, const TimerKey& key) const {
  return find(target, key) != nullptr;
}

std::size_t Scheduler::pendingCount() const { return timers_.size() - dead_; }

Scheduler::Timer* Scheduler::find(const Node* target, const TimerKey& key) const {
  auto it = byTarget_.find(target);
  if (it == byTarget_.end()) return nullptr;
  for (Timer* t : it->second)
    if (t->key == key) return t;
  return nullptr;
}

void Scheduler::kill(Timer* t) {
  if (auto it = byTarget_.find(t->target); it != byTarget_.end()) {
    std::erase(it->second, t);
    if (it->second.empty()) byTarget_.erase(it);
  }
  t->alive = false;
  ++dead_;
  if (firing_ > 0) return;  // the callback may be running: the entry goes at the sweep
  t->fn = nullptr;
  if (dead_ * 2 > timers_.size()) compact();
}

void Scheduler::compact() {
  std::erase_if(timers_, [](const std::unique_ptr<Timer>& t) { return !t->alive; });
  dead_ = 0;
}

void Scheduler::update(Ticks now, const std::function<void()>& afterEach) {
  // Only the timers armed before this update take part; one armed by a callback below is not
  // in this list and waits for the next frame.
  std::vector<Timer*> due;
  due.swap(due_);
  due.clear();
  for (auto& t : timers_)
    if (t->alive && t->due <= now) due.push_back(t.get());

  ++firing_;
  while (!due.empty()) {
    auto best = due.begin();
    for (auto it = due.begin(); it != due.end(); ++it) {
      if ((*it)->alive && (!(*best)->alive || firesBefore(*it, *best))) best = it;
    }
    Timer* t = *best;
    if (!t->alive) {  // every remaining entry was unscheduled
      due.clear();
      break;
    }

    // Book the call before making it, so that whatever the callback does to its own timer
    // (unschedule, re-arm) is the last word.
    const float elapsed = t->elapsedArg;
    if (t->repeatsLeft == 0) {
      kill(t);
    } else {
      if (t->repeatsLeft != kRepeatForever) --t->repeatsLeft;
      // Exact steps keep a repeating timer on its grid however many frames pass. A zero
      // interval would be due again at once; it runs once a frame instead.
      t->due = t->interval > 0 ? t->due + t->interval : now + 1;
      t->elapsedArg = static_cast<float>(ticksToSeconds(t->interval));
    }
    if (!t->alive || t->due > now) {
      *best = due.back();
      due.pop_back();
    }

    t->fn(elapsed);  // the entry stays allocated until the sweep below
    if (afterEach) afterEach();
  }
  --firing_;

  due_.swap(due);  // keep the buffer for the next frame
  if (firing_ == 0 && dead_ > 0) compact();
}

}  // namespace engine
