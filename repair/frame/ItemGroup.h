// Item groups: like items worked one after the other (screws, bolts, wires, jigsaw pieces,
// holes, keys, cockroaches, cells, leaves), each with an int flag the scene numbers as its step
// says (commonly 0 waiting, 1 taken, 2 for all once all are taken, 3 after the stage's setter).
//
// A scene keeps a group as a plain array member (`int screwFlags[4] = {};`). The all-done test
// runs in the touch-moved handler after the step tests, on every move whatever the step; a move
// that takes an item may end the handler at once (return), and the test then fires on the next
// move, or it may go on to the test, which then fires in the same move: each step says which.
// Moving every flag on to the next value is what keeps the test from firing twice. A group the
// finger carries itself is a row of loose items (LooseItems.h).
#pragma once

#include <algorithm>
#include <span>

class RepairScene;

namespace repair {

// True when every flag reads `v` (true for an empty group).
inline bool allAre(std::span<const int> flags, int v) {
  return std::all_of(flags.begin(), flags.end(), [v](int f) { return f == v; });
}
inline void setAll(std::span<int> flags, int v) { std::fill(flags.begin(), flags.end(), v); }
// How many flags read `v`.
inline int countOf(std::span<const int> flags, int v) {
  return static_cast<int>(std::count(flags.begin(), flags.end(), v));
}
// The all-done test: when every flag reads `done`, all become `after` and the answer is true.
inline bool allDone(std::span<int> flags, int done, int after) {
  if (!allAre(flags, done)) return false;
  setAll(flags, after);
  return true;
}

// The class of a member pointer, for the setters that close a group.
template <class M>
struct MemberOwner;
template <class C, class T>
struct MemberOwner<T C::*> {
  using type = C;
};

// A hint or burst row's test (`when`) on one of the scene's groups: every flag reads `V`, as in
// blinkWhen(repair::allRead<&Car_Repairing::boltOutStates, 2>, at).
template <auto Group, int V>
bool allRead(const RepairScene& s) {
  using Scene = typename MemberOwner<decltype(Group)>::type;
  return allAre(static_cast<const Scene&>(s).*Group, V);
}
// The same on one item: the group's flag K reads `V`.
template <auto Group, int K, int V>
bool itemReads(const RepairScene& s) {
  using Scene = typename MemberOwner<decltype(Group)>::type;
  return (static_cast<const Scene&>(s).*Group)[K] == V;
}

}  // namespace repair
