// The host's input on its way to the frame loop's thread, and the touches it leaves down.
//
// A phone's host posts touches, keys and lifecycle calls from its own threads as fast as they
// come, and the frame loop takes them at the start of each frame. What waits between two frames
// stays small at any rate of input:
// - a move of a touch folds into the move of that touch still waiting (it takes the new point),
//   since between two frames only where a finger is now matters; begins, ends, keys, background
//   and foreground keep their places and their order, and no move is folded across one of them
//   for the same touch, or across a key, a background or a foreground;
// - at most kCapacity inputs wait: beyond it the oldest move waiting is dropped, or, with no
//   move left, the oldest input of any kind (a host that sends that much between two frames has
//   lost its own count already); take() says how many went.
// And the game keeps at most TouchesDown::kMaxDown touches down at once: a touch that begins
// beyond that cancels the one down longest, so a host that never ends its touches costs no more.
#pragma once

#include <cstddef>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/base.h"

namespace toyshop_jni {

// One input from the host, as it came.
struct Input {
  enum class Kind { TouchBegan, TouchMoved, TouchEnded, TouchCancelled, KeyReleased, Pause, Resume };
  Kind kind;
  int id = 0;  // the touch's id, or the key code
  engine::Vec2 at;  // view pixels, origin top left
};

// Thread-safe: any thread posts, the frame loop's thread takes.
class InputQueue {
 public:
  static constexpr std::size_t kCapacity = 4096;

  explicit InputQueue(std::size_t capacity = kCapacity) : capacity_(capacity) {}

  // Open while a run is going: what comes before the surface or after the end of a run is
  // dropped, uncounted.
  void open();
  void close();
  void post(const Input& input);

  struct Taken {
    std::vector<Input> inputs;  // in the order they came
    std::size_t droppedMoves = 0;
    std::size_t droppedOthers = 0;
  };
  // Everything waiting, and what was dropped since the last take.
  Taken take();

 private:
  struct Slot {
    Input input;
    bool live;
  };
  void append(const Input& input);
  void dropOldest();
  void compact();

  std::mutex mutex_;
  const std::size_t capacity_;
  bool open_ = false;
  // In the order they came; a dropped input stays as a hole until the holes are as many as the
  // capacity, so that a drop costs nothing and the memory stays bounded.
  std::vector<Slot> slots_;
  std::size_t live_ = 0;
  std::size_t firstMove_ = 0;  // no live move before this slot
  std::size_t firstLive_ = 0;  // no live slot before this one
  // The slot of each touch's move that a later move of it folds into.
  std::unordered_map<int, std::size_t> foldInto_;
  std::vector<std::size_t> moved_;  // compaction's scratch: the new slot of each old one
  std::size_t droppedMoves_ = 0;
  std::size_t droppedOthers_ = 0;
};

// The touches down as the game has been told, on the frame loop's thread.
class TouchesDown {
 public:
  static constexpr std::size_t kMaxDown = 32;  // fingers, and far more than a hand has

  // Notes what `input` changes. A touch that begins as one too many returns the cancel of the
  // touch down longest, to be delivered before it.
  std::optional<Input> admit(const Input& input);
  void clear() { down_.clear(); }
  std::size_t size() const { return down_.size(); }

 private:
  struct Down {
    int id;
    engine::Vec2 at;
  };
  std::vector<Down> down_;  // the one down longest first
};

}  // namespace toyshop_jni
