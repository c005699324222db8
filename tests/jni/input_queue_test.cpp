// The host's input queue and the touches it leaves down: moves folded, begins, ends and keys kept
// in order, the queue capped by dropping the oldest moves first, at most so many touches down.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "input_queue.h"

namespace {

using toyshop_jni::Input;
using toyshop_jni::InputQueue;
using toyshop_jni::TouchesDown;
using Kind = Input::Kind;

// Inputs as words: b1@2 (touch 1 begins at x = 2), m1@3 (moves), e1@4 (ends), c1@4 (cancelled),
// k6 (key 6 released), p (background), r (foreground). The y of a touch is its x + 1000.
std::vector<Input> parse(const std::string& text) {
  std::vector<Input> out;
  std::istringstream words(text);
  for (std::string w; words >> w;) {
    // The letter sets the kind below, so Pause is only a starting value. Words without digits, p
    // and r, keep id 0 and a zero position.
    Input in{Kind::Pause, 0, {}};
    const auto at = w.find('@');
    if (at != std::string::npos) {
      const float x = std::stof(w.substr(at + 1));
      in.at = {x, x + 1000};
      // The id is the digits between the letter and the @: in b12@3 the @ stands at 3, so two
      // characters from place 1 give 12. A word with no number where one is due makes stoi or stof
      // throw, which fails the test.
      in.id = std::stoi(w.substr(1, at - 1));
    } else if (w.size() > 1) {
      in.id = std::stoi(w.substr(1));
    }
    switch (w[0]) {
      case 'b': in.kind = Kind::TouchBegan; break;
      case 'm': in.kind = Kind::TouchMoved; break;
      case 'e': in.kind = Kind::TouchEnded; break;
      case 'c': in.kind = Kind::TouchCancelled; break;
      case 'k': in.kind = Kind::KeyReleased; break;
      case 'p': in.kind = Kind::Pause; break;
      // A mistyped letter also ends up here and reads as a return to the foreground, so a new kind
      // of word needs its own case.
      default: in.kind = Kind::Resume; break;
    }
    out.push_back(in);
  }
  return out;
}

// The reverse of parse, so that streams can be compared as text. The y of a touch is not written,
// and a wrong y would go unnoticed in every comparison made through words.
std::string word(const Input& in) {
  const auto touch = [&](char c) {
    // A stream writes a whole float as 3, where std::to_string would give 3.000000 and match no
    // table row. It keeps six significant digits, enough for the largest x used here, 999999; from
    // a million on it would switch to an exponent.
    std::ostringstream s;
    s << c << in.id << '@' << in.at.x;
    return s.str();
  };
  switch (in.kind) {
    case Kind::TouchBegan: return touch('b');
    case Kind::TouchMoved: return touch('m');
    case Kind::TouchEnded: return touch('e');
    case Kind::TouchCancelled: return touch('c');
    case Kind::KeyReleased: return "k" + std::to_string(in.id);
    case Kind::Pause: return "p";
    case Kind::Resume: return "r";
  }
  return "?";
}

std::string words(const std::vector<Input>& inputs) {
  std::string s;
  for (const Input& in : inputs) s += (s.empty() ? "" : " ") + word(in);
  return s;
}

// One row of the queue table: what is posted between two frames, and what the next take must
// return. The dropped counts default to 0, so a row names them only where the cap is reached.
struct QueueCase {
  const char* name;
  std::size_t capacity;
  const char* posted;
  const char* taken;
  std::size_t droppedMoves = 0;
  std::size_t droppedOthers = 0;
};

// GoogleTest finds this by argument type and prints the row's name in place of the struct's raw
// bytes.
void PrintTo(const QueueCase& c, std::ostream* os) { *os << c.name; }

class QueueTakes : public ::testing::TestWithParam<QueueCase> {};

TEST_P(QueueTakes, WhatOneFrameGets) {
  const QueueCase& c = GetParam();
  InputQueue queue(c.capacity);
  // A closed queue discards what is posted, so without this call every row would come out empty.
  queue.open();
  for (const Input& in : parse(c.posted)) queue.post(in);
  const InputQueue::Taken taken = queue.take();
  EXPECT_EQ(words(taken.inputs), c.taken);
  EXPECT_EQ(taken.droppedMoves, c.droppedMoves);
  EXPECT_EQ(taken.droppedOthers, c.droppedOthers);
  // Taken is gone: the next frame starts empty, its counts from 0.
  const InputQueue::Taken next = queue.take();
  EXPECT_TRUE(next.inputs.empty());
  EXPECT_EQ(next.droppedMoves + next.droppedOthers, 0u);
}

// In AMoveAfterItsDroppedOneWaitsAnew, b4 finds four inputs waiting and pushes out m1@1. Then m1@5
// has no move to fold into, and with no move left to drop, the oldest input, b1, goes: one move
// and one other dropped. Finally m1@6 folds into m1@5, which costs nothing.
const QueueCase kQueueCases[] = {
    {"MovesOfATouchFoldIntoTheLast", 64, "b1@0 m1@1 m1@2 m1@3", "b1@0 m1@3"},
    {"TwoTouchesFoldApart", 64, "b1@0 b2@5 m1@1 m2@6 m1@2 m2@7", "b1@0 b2@5 m1@2 m2@7"},
    {"AnotherTouchBeginningDoesNotStopAFold", 64, "b1@0 m1@1 b2@9 m1@2", "b1@0 m1@2 b2@9"},
    {"NoFoldAcrossItsOwnEndAndBegin", 64, "b1@0 m1@1 e1@1 b1@4 m1@5 m1@6", "b1@0 m1@1 e1@1 b1@4 m1@6"},
    {"NoFoldAcrossACancel", 64, "b1@0 m1@1 c1@1 m1@2 m1@3", "b1@0 m1@1 c1@1 m1@3"},
    {"NoFoldAcrossAKey", 64, "b1@0 m1@1 k6 m1@2 m1@3", "b1@0 m1@1 k6 m1@3"},
    {"NoFoldAcrossBackgroundAndForeground", 64, "b1@0 m1@1 p m1@2 r m1@3 m1@4", "b1@0 m1@1 p m1@2 r m1@4"},
    {"KeysAndLifecycleKeepTheirOrder", 64, "k6 p k15 r k6", "k6 p k15 r k6"},
    {"AtTheCapTheOldestMoveGoes", 4, "b1@0 m1@1 b2@0 m2@2 b3@0", "b1@0 b2@0 m2@2 b3@0", 1},
    {"AFoldedMoveStillCountsOnce", 4, "b1@0 m1@1 m1@2 m1@3 b2@0 b3@0", "b1@0 m1@3 b2@0 b3@0"},
    {"AMoveAfterItsDroppedOneWaitsAnew", 4, "b1@0 m1@1 b2@0 b3@0 b4@0 m1@5 m1@6", "b2@0 b3@0 b4@0 m1@6", 1, 1},
    {"WithNoMoveLeftTheOldestInputGoes", 3, "k1 k2 k3 k4 k5", "k3 k4 k5", 0, 2},
    {"MovesGoBeforeOlderBeginsAndEnds", 3, "b1@0 e1@0 m2@1 m3@1 m4@1 b5@0", "b1@0 e1@0 b5@0", 3},
};
// The row's name becomes part of the test's name, so it must be unique in the table and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Jni, QueueTakes, ::testing::ValuesIn(kQueueCases),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// The touch posted while the queue was open must not come out after close either, so a later run
// cannot start with touches of an earlier one.
TEST(InputQueue, NothingWaitsWhileClosed) {
  InputQueue queue;
  queue.post(parse("b1@0")[0]);
  EXPECT_TRUE(queue.take().inputs.empty()) << "before the run";
  queue.open();
  queue.post(parse("b1@0")[0]);
  queue.close();
  queue.post(parse("m1@1")[0]);
  EXPECT_TRUE(queue.take().inputs.empty()) << "after the run";
}

// The same rules written the plain way: a list searched from its end for the move to fold into,
// and the oldest move (else the oldest input) erased at the cap. Random streams, with frames
// taken now and then, must come out of the queue exactly as out of this.
class PlainQueue {
 public:
  // The capacity must be at least 1: with 0 the cap would be reached on an empty list, and there
  // would be nothing to erase.
  explicit PlainQueue(std::size_t capacity) : capacity_(capacity) {}
  void post(const Input& in) {
    if (in.kind == Kind::TouchMoved) {
      for (auto it = waiting_.rbegin(); it != waiting_.rend(); ++it) {
        // A move may pass over other touches' inputs, but not over a key, a change to background
        // or foreground, or a begin, end or cancel of its own touch. Folding past one of these
        // would show a position before the event it came after.
        const bool barrier = it->kind == Kind::KeyReleased || it->kind == Kind::Pause || it->kind == Kind::Resume ||
                             (it->id == in.id && it->kind != Kind::TouchMoved);
        if (barrier) break;
        if (it->kind == Kind::TouchMoved && it->id == in.id) {
          // The older move keeps its place in the order and takes the new position. Returning here
          // skips the cap, so a fold drops nothing even when the list is full.
          it->at = in.at;
          return;
        }
      }
    }
    // Room is made before the new input goes in, so the list never grows past its capacity, and
    // the newest input is always kept.
    if (waiting_.size() >= capacity_) {
      const auto isMove = [](const Input& w) { return w.kind == Kind::TouchMoved; };
      const auto move = std::find_if(waiting_.begin(), waiting_.end(), isMove);
      if (move != waiting_.end()) {
        ++droppedMoves_;
        waiting_.erase(move);
      } else {
        ++droppedOthers_;
        waiting_.pop_front();
      }
    }
    waiting_.push_back(in);
  }
  InputQueue::Taken take() {
    InputQueue::Taken t{{waiting_.begin(), waiting_.end()}, droppedMoves_, droppedOthers_};
    // Once a frame has taken a move, a later one has nothing to fold into and waits as a new
    // entry.
    waiting_.clear();
    droppedMoves_ = droppedOthers_ = 0;
    return t;
  }

 private:
  std::size_t capacity_;
  std::deque<Input> waiting_;
  std::size_t droppedMoves_ = 0;
  std::size_t droppedOthers_ = 0;
};

TEST(InputQueue, RandomStreamsComeOutAsThePlainRulesSay) {
  for (const std::size_t capacity : {1u, 2u, 5u, 16u, 64u}) {
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
      SCOPED_TRACE("capacity " + std::to_string(capacity) + ", seed " + std::to_string(seed));
      // The seeds are fixed and the raw generator is used without a distribution, so each stream
      // is the same on every platform and a failure can be repeated from its seed.
      std::mt19937 random(seed);
      InputQueue queue(capacity);
      PlainQueue plain(capacity);
      queue.open();
      for (int n = 0; n < 5000; ++n) {
        const auto roll = random() % 100;
        // The x is the input's number in the stream, so a difference in the texts shows which move
        // was kept. About 81 of 100 inputs stay moves, spread over six ids, so folds, barriers and
        // full queues all come up.
        Input in{Kind::TouchMoved, static_cast<int>(random() % 6), {static_cast<float>(n), 0}};
        if (roll < 8) in.kind = Kind::TouchBegan;
        else if (roll < 14) in.kind = Kind::TouchEnded;
        else if (roll < 15) in.kind = Kind::TouchCancelled;
        else if (roll < 17) in.kind = Kind::KeyReleased;
        else if (roll < 18) in.kind = Kind::Pause;
        else if (roll < 19) in.kind = Kind::Resume;
        queue.post(in);
        plain.post(in);
        // Frames come at random, on average every 200 inputs; the last input forces one so that
        // the tail of the stream is compared too.
        if (random() % 200 == 0 || n == 4999) {
          const InputQueue::Taken got = queue.take();
          const InputQueue::Taken want = plain.take();
          ASSERT_EQ(words(got.inputs), words(want.inputs)) << "at input " << n;
          ASSERT_EQ(got.droppedMoves, want.droppedMoves) << "at input " << n;
          ASSERT_EQ(got.droppedOthers, want.droppedOthers) << "at input " << n;
        }
      }
    }
  }
}

// A flood of moves between two frames waits as one move a touch, however long it lasts.
TEST(InputQueue, AMillionMovesWaitAsOneATouch) {
  InputQueue queue;
  queue.open();
  for (int id = 0; id < 10; ++id) queue.post({Kind::TouchBegan, id, {0, 0}});
  // The touches take turns, so each fold has to reach past the moves of the nine others. The last
  // ten values of n run from 999990 to 999999, so touch 3 must end at 999993.
  for (int n = 0; n < 1'000'000; ++n) queue.post({Kind::TouchMoved, n % 10, {static_cast<float>(n), 0}});
  const InputQueue::Taken taken = queue.take();
  // Ten begins and ten moves. This has to be an ASSERT, since the loop below indexes up to 19.
  ASSERT_EQ(taken.inputs.size(), 20u);
  for (int id = 0; id < 10; ++id) {
    EXPECT_EQ(word(taken.inputs[10 + id]), "m" + std::to_string(id) + "@" + std::to_string(999'990 + id));
  }
  EXPECT_EQ(taken.droppedMoves + taken.droppedOthers, 0u);
}

struct DownCase {
  const char* name;
  const char* admitted;
  const char* cancels;  // what admit() gave back, in order
  std::size_t down;     // touches down afterwards
};

void PrintTo(const DownCase& c, std::ostream* os) { *os << c.name; }

class TouchesDownAdmits : public ::testing::TestWithParam<DownCase> {};

// `n` touches begun from id `first`, each at x = its id.
std::string begins(int first, int n) {
  std::string s;
  // Each word starts with a space, which parse skips, so more words can be joined on: begins(100,
  // 2) gives " b100@100 b101@101".
  for (int id = first; id < first + n; ++id) s += " b" + std::to_string(id) + "@" + std::to_string(id);
  return s;
}

TEST_P(TouchesDownAdmits, AtMostSoManyStayDown) {
  const DownCase& c = GetParam();
  TouchesDown down;
  std::vector<Input> cancels;
  for (const Input& in : parse(c.admitted)) {
    // admit gives back a cancel only when a touch had to make room for the new one.
    if (const auto cancel = down.admit(in)) cancels.push_back(*cancel);
  }
  EXPECT_EQ(words(cancels), c.cancels);
  EXPECT_EQ(down.size(), c.down);
}

// The rows below keep bare pointers into these strings, so the strings must be defined before the
// table and live as long as the tests. Ids from 100 up keep the touches that fill the places apart
// from the extra touch 7.
const std::string kFull = begins(100, TouchesDown::kMaxDown);
const std::string kOneTooMany = kFull + " b7@7";
const std::string kFullMovedThenOneMore = kFull + " m100@55 b7@7";
const std::string kFullOneEndedThenOneMore = kFull + " e100@0 b7@7";
const std::string kFullFirstBegunAgainThenOneMore = kFull + " b100@3 b7@7";
const std::string kKeysAndLifecycle = kFull + " k6 p r b7@7";
// A move changes where a touch is cancelled but not its age: 100 moved to 55 is still the first to
// go, as c100@55. A second begin does renew it, so 101 goes instead. Moves, ends and cancels of
// touches not down leave nothing behind, and only b1 counts in the last row.
const DownCase kDownCases[] = {
    {"AsManyAsAllowed", kFull.c_str(), "", TouchesDown::kMaxDown},
    {"OneTooManyCancelsTheOneDownLongest", kOneTooMany.c_str(), "c100@100", TouchesDown::kMaxDown},
    {"TheCancelIsWhereItLastMoved", kFullMovedThenOneMore.c_str(), "c100@55", TouchesDown::kMaxDown},
    {"AnEndFreesAPlace", kFullOneEndedThenOneMore.c_str(), "", TouchesDown::kMaxDown},
    {"BegunAgainItIsTheNewest", kFullFirstBegunAgainThenOneMore.c_str(), "c101@101", TouchesDown::kMaxDown},
    {"KeysAndLifecycleTakeNoPlace", kKeysAndLifecycle.c_str(), "c100@100", TouchesDown::kMaxDown},
    {"MovesAndEndsOfTouchesNotDown", "m5@1 e5@1 c6@1 b1@0", "", 1},
};
INSTANTIATE_TEST_SUITE_P(Jni, TouchesDownAdmits, ::testing::ValuesIn(kDownCases),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// A host that begins touches and never ends them: what is kept stays the same, and every
// touch but the last few is cancelled once, the one down longest first.
TEST(TouchesDown, SixtyThousandTouchesNeverEndedKeepSoMany) {
  TouchesDown down;
  int cancelled = 0;
  int expected = 0;
  for (int id = 0; id < 60'000; ++id) {
    if (const auto cancel = down.admit({Kind::TouchBegan, id, {0, 0}})) {
      // The ids cancelled must run 0, 1, 2 and so on without a gap, which shows both the order and
      // that none is cancelled twice.
      EXPECT_EQ(cancel->id, expected++);
      ++cancelled;
    }
    // Checked after every touch, so that a passing excess cannot hide behind a right count at the
    // end.
    ASSERT_LE(down.size(), TouchesDown::kMaxDown);
  }
  EXPECT_EQ(cancelled, 60'000 - static_cast<int>(TouchesDown::kMaxDown));
}

}  // namespace
