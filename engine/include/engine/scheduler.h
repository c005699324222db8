// Timers of the game's layers. One timer per (node, callback).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/base.h"
#include "engine/node.h"
#include "engine/small_objects.h"

namespace engine {

class Scheduler {
 public:
  using Callback = std::function<void(float)>;

  // Arms (or re-arms, counted from `now`) the timer of (target, key): first call after
  // `delay`, then every `interval`, `repeat` + 1 calls in all (kRepeatForever: no end).
  void schedule(Node* target, const TimerKey& key, Callback fn, Ticks now, Ticks interval,
                unsigned repeat, Ticks delay);
  void unschedule(const Node* target, const TimerKey& key);
  void unscheduleAll(const Node* target);
  bool isScheduled(const Node* target, const TimerKey& key) const;

  // Fires every call due at or before `now`, in due order, ties in order of scheduling.
  // A repeating timer whose interval is shorter than the step fires as often as it is due;
  // due times advance by exact intervals. Unscheduling inside a callback is safe, and a timer
  // unscheduled earlier in the frame does not fire later in it. `afterEach` runs after every
  // call (the director applies a replace asked inside the callback there).
  //
  // A timer armed or re-armed inside a callback waits for the next update even when it is
  // already due (a delay of 0 fires in the next frame): a callback that re-arms itself with a
  // zero delay would otherwise never let the frame end. An interval of 0 means once a frame.
  void update(Ticks now, const std::function<void()>& afterEach = {});

  std::size_t pendingCount() const;

 private:
  // The random-input storm counts the timers of each node, to find those armed for nodes
  // outside the running scene.
  friend struct SchedulerPeer;

  struct Timer : SmallObject {
    Node* target = nullptr;
    TimerKey key;
    Callback fn;
    Ticks due = 0;
    Ticks interval = 0;
    unsigned repeatsLeft = 0;  // calls left after the next one; kRepeatForever: no end
    std::uint64_t order = 0;   // scheduling order, breaks ties of due time
    float elapsedArg = 0;      // seconds handed to the callback
    bool alive = true;
  };
  Timer* find(const Node* target, const TimerKey& key) const;
  void compact();
  // Marks a live timer dead. Outside update() its callback goes at once; the entry is swept
  // once dead ones are half of all, so dropping one node's timers costs what that node has.
  void kill(Timer* t);

  // Heap-held so that a timer stays put while its own callback runs, even when that callback
  // arms new timers; dead entries are swept only outside update().
  std::vector<std::unique_ptr<Timer>> timers_;
  SmallHashMap<const Node*, SmallVector<Timer*>> byTarget_;  // live timers of each node
  std::size_t dead_ = 0;  // dead entries still in timers_
  std::vector<Timer*> due_;  // scratch: the calls still to make in the running update
  std::uint64_t nextOrder_ = 0;
  int firing_ = 0;  // > 0 while update() runs: removals only mark entries dead
};

}  // namespace engine
