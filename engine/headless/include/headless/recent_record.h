// What a recording backend keeps of a run: the last few things it was given, in order. Tests
// read the last few; a storm of millions of events keeps the same small size.
#pragma once

#include <cstddef>
#include <deque>
#include <utility>
#include <vector>

namespace headless {

template <class T>
class RecentRecord {
 public:
  static constexpr std::size_t kKept = 32;

  void add(T item) {
    items_.push_back(std::move(item));
    if (items_.size() > kKept) items_.pop_front();
  }
  std::vector<T> items() const { return {items_.begin(), items_.end()}; }  // oldest first
  void clear() { items_.clear(); }

 private:
  std::deque<T> items_;
};

}  // namespace headless
