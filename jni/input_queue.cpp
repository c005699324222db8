/*
 * Holds inputs in a vector of slots behind a mutex, where dropping one marks its slot dead instead
 * of shifting those after it. Posting either folds a move through foldInto_ or appends a slot;
 * appending makes room first and compacts afterwards, and these private helpers rely on the lock
 * that post holds. Taking copies out the live slots and resets the queue. TouchesDown has no lock
 * of its own and belongs to the thread that takes.
 */
#include "input_queue.h"

#include <algorithm>

namespace toyshop_jni {

void InputQueue::open() {
  std::lock_guard lock(mutex_);
  open_ = true;
}

void InputQueue::close() {
  std::lock_guard lock(mutex_);
  open_ = false;
  slots_.clear();
  foldInto_.clear();
  live_ = firstMove_ = firstLive_ = 0;
  droppedMoves_ = droppedOthers_ = 0;
}

void InputQueue::post(const Input& input) {
  std::lock_guard lock(mutex_);
  if (!open_) return;
  switch (input.kind) {
    case Input::Kind::TouchMoved:
      if (const auto it = foldInto_.find(input.id); it != foldInto_.end()) {
        slots_[it->second].input.at = input.at;
        return;
      }
      append(input);
      // Read the index only after append, which may compact and renumber the slots; the new input
      // is the last slot either way.
      foldInto_[input.id] = slots_.size() - 1;
      return;
    case Input::Kind::TouchBegan:
    case Input::Kind::TouchEnded:
    case Input::Kind::TouchCancelled:
      // Moves to A and B, an end, a begin and a move to C, all with one id, leave four slots: move
      // B, end, begin, move C.
      foldInto_.erase(input.id);
      append(input);
      return;
    case Input::Kind::KeyReleased:
    case Input::Kind::Pause:
    case Input::Kind::Resume:
      // A key can open a popup, a background stops the game: a move after it lands after it.
      foldInto_.clear();
      append(input);
      return;
  }
}

void InputQueue::append(const Input& input) {
  if (live_ >= capacity_) dropOldest();
  slots_.push_back({input, true});
  ++live_;
  // With a capacity of 4096 this runs at 8192 slots, at most 4096 of them live, so at least 4096
  // appends pass before the next run.
  if (slots_.size() >= 2 * capacity_) compact();
}

void InputQueue::dropOldest() {
  // No move ever lands before the first live one (moves fold forward or are appended), so the
  // search goes on from where it stopped.
  while (firstMove_ < slots_.size() &&
         !(slots_[firstMove_].live && slots_[firstMove_].input.kind == Input::Kind::TouchMoved)) {
    ++firstMove_;
  }
  std::size_t victim = 0;
  if (firstMove_ < slots_.size()) {
    victim = firstMove_;
    ++droppedMoves_;
    const auto it = foldInto_.find(slots_[victim].input.id);
    // After a key, the same touch may have a newer move waiting, whose entry must survive. An
    // entry left on the victim would fold later points into a dead slot and lose them.
    if (it != foldInto_.end() && it->second == victim) foldInto_.erase(it);
  } else {
    while (!slots_[firstLive_].live) ++firstLive_;
    victim = firstLive_;
    ++droppedOthers_;
  }
  slots_[victim].live = false;
  --live_;
}

void InputQueue::compact() {
  moved_.resize(slots_.size());
  std::size_t n = 0;
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    moved_[i] = n;
    // n never passes i, so no unread slot is overwritten. Slots live, dead, live give moved_ 0, 1,
    // 1; the dead slot's number is not used, because foldInto_ points only at live slots.
    if (slots_[i].live) slots_[n++] = slots_[i];
  }
  slots_.resize(n);
  for (auto& [id, slot] : foldInto_) slot = moved_[slot];
  firstMove_ = firstLive_ = 0;
}

InputQueue::Taken InputQueue::take() {
  std::lock_guard lock(mutex_);
  Taken taken;
  taken.inputs.reserve(live_);
  for (const Slot& s : slots_) {
    if (s.live) taken.inputs.push_back(s.input);
  }
  taken.droppedMoves = droppedMoves_;
  taken.droppedOthers = droppedOthers_;
  slots_.clear();
  foldInto_.clear();
  live_ = firstMove_ = firstLive_ = 0;
  droppedMoves_ = droppedOthers_ = 0;
  return taken;
}

std::optional<Input> TouchesDown::admit(const Input& input) {
  const auto it = std::find_if(down_.begin(), down_.end(), [&](const Down& d) { return d.id == input.id; });
  switch (input.kind) {
    case Input::Kind::TouchBegan: {
      // The same id again replaces its touch, as the engine does: it is the newest now.
      std::optional<Input> cancel;
      if (it != down_.end()) {
        down_.erase(it);
      } else if (down_.size() >= kMaxDown) {
        // Built before the erase, which removes the touch whose id and last point it carries.
        cancel = Input{Input::Kind::TouchCancelled, down_.front().id, down_.front().at};
        down_.erase(down_.begin());
      }
      down_.push_back({input.id, input.at});
      return cancel;
    }
    case Input::Kind::TouchMoved:
      // Updates the point but not the place in down_, which follows the order of begins.
      if (it != down_.end()) it->at = input.at;
      return std::nullopt;
    case Input::Kind::TouchEnded:
    case Input::Kind::TouchCancelled:
      if (it != down_.end()) down_.erase(it);
      return std::nullopt;
    case Input::Kind::KeyReleased:
    case Input::Kind::Pause:
    case Input::Kind::Resume:
      return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace toyshop_jni
