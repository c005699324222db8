// The simulator's protocol mechanics: clock, frames, errors, input delivery, dump and state.
#include <gtest/gtest.h>

#include <unistd.h>

#include <ios>
#include <regex>
#include <streambuf>

#include "case_names.h"
#include "common/globals.h"
#include "engine/engine.h"
#include "engine/temp_folder.h"
#include "repair/frame/RepairScene.h"
#include "sim_helpers.h"

namespace {

using simtest::Line;
using simtest::parseOutput;
using simtest::runScript;

// ---------------------------------------------------------------------------------------------
// Clock and frames

struct ClockCase {
  // One command, or several joined by newlines. None of the cases has a sync of its own, so the
  // first "ok " line printed is the answer to the one the test adds.
  const char* script;
  std::uint64_t frames;
  // The time printed before the sync's answer: frames / 60 in seconds with three decimals, so 7
  // frames are 0.1167 and print as "0.117".
  const char* time;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter; without it a case
// would show as raw bytes.
std::ostream& operator<<(std::ostream& os, const ClockCase& c) { return os << simtest::oneLine(c.script); }

class SimClock : public ::testing::TestWithParam<ClockCase> {};

// The count is read back through the script's own sync instead of from the simulator object, so
// the number and the time on one output line are checked together.
TEST_P(SimClock, WaitRoundsToWholeFramesAndSyncReportsTheFrame) {
  const ClockCase& c = GetParam();
  const auto r = runScript(std::string(c.script) + "\nsync\n");
  ASSERT_EQ(r.status, 0);
  const auto ok = simtest::firstStartingWith(r.lines, "ok ");
  // Fatal, because the result is dereferenced below and there is nothing to read when the sync
  // printed no "ok ".
  ASSERT_TRUE(ok);
  EXPECT_EQ(ok->text, "ok " + std::to_string(c.frames));
  EXPECT_EQ(ok->time, c.time);
}

INSTANTIATE_TEST_SUITE_P(Protocol, SimClock,
                         ::testing::Values(ClockCase{"wait 0", 0, "0.000"},
                                           ClockCase{"wait 0.008", 0, "0.000"},     // 0.48 frames
                                           ClockCase{"wait 0.0084", 1, "0.017"},    // 0.504 frames
                                           ClockCase{"wait 1", 60, "1.000"},
                                           ClockCase{"wait 2.5", 150, "2.500"},
                                           ClockCase{"wait 62.6", 3756, "62.600"},
                                           ClockCase{"frames 7", 7, "0.117"},
                                           ClockCase{"tap 10 10", 1, "0.017"},
                                           ClockCase{"drag 0 0 10 10", 30, "0.500"},
                                           ClockCase{"drag 0 0 10 10 0", 1, "0.017"},
                                           ClockCase{"wait 0.5\nframes 3\nwait 0.01", 34, "0.567"},
                                           ClockCase{"down 1 1\nmove 2 2\nup 3 3\nkey", 0, "0.000"}),
                         case_names::AsPrinted());

// Mixes commands that print with one that is unknown, then sorts the output by its "error "
// prefix: error lines must have an empty time and the others must have one.
TEST(SimClock, EveryProtocolLineCarriesTheTimeAndErrorsDoNot) {
  const auto r = runScript("wait 1\nstate\nbogus\ndump\nsync\n");
  ASSERT_FALSE(r.lines.empty());
  for (const Line& l : r.lines) {
    // rfind with position 0 can match only at the start, so this is a prefix test; a line that
    // merely contains "error " later on does not count.
    if (l.text.rfind("error ", 0) == 0) {
      EXPECT_TRUE(l.time.empty()) << l.text;
    } else {
      EXPECT_FALSE(l.time.empty()) << "line without a time: " << l.text;
    }
  }
  // Guards the loop above against passing for want of lines: the state and the dump must both have
  // printed something.
  EXPECT_TRUE(simtest::firstStartingWith(r.lines, "state "));
  EXPECT_TRUE(simtest::firstStartingWith(r.lines, "node 0 "));
}

// Two clocks are compared here: the frame count, which goes on in the background, and the
// director's game time, which stands still until the foreground command.
TEST(SimClock, BackgroundKeepsTheClockButRunsNoFrameWork) {
  std::ostringstream out, diag;
  sim::Simulator s({}, out, diag);
  ASSERT_TRUE(s.execute("wait 1", 1));
  const engine::Ticks before = s.engine().director().gameTime();
  // Counts lines from here on, since earlier steps may have printed some of their own.
  const std::size_t linesBefore = simtest::splitLines(out.str()).size();
  ASSERT_TRUE(s.execute("background", 2));
  ASSERT_TRUE(s.execute("wait 10", 3));
  // 60 frames from the first wait and 600 from the one in the background.
  EXPECT_EQ(s.frame(), 660u);
  EXPECT_EQ(s.engine().director().gameTime(), before);
  // Nothing the game does shows up while it sleeps.
  EXPECT_EQ(simtest::splitLines(out.str()).size(), linesBefore);
  ASSERT_TRUE(s.execute("foreground", 4));
  ASSERT_TRUE(s.execute("frames 6", 5));
  // Only the 6 new frames are added. The 600 slept through are not caught up on return, which
  // would otherwise hand the game ten seconds at once.
  EXPECT_EQ(s.engine().director().gameTime(), before + 6 * engine::kTicksPerFrame);
  ASSERT_TRUE(s.execute("sync", 6));
  // 660 + 6 = 666 frames, and 666 / 60 = 11.1 seconds: the printed time follows the frame count,
  // not the game time that was held back.
  EXPECT_EQ(parseOutput(out.str()).back().text, "ok 666");
  EXPECT_EQ(parseOutput(out.str()).back().time, "11.100");
}

// ---------------------------------------------------------------------------------------------
// Malformed commands

struct ErrorCase {
  const char* command;
  const char* reason;  // a part of the reason
};

std::ostream& operator<<(std::ostream& os, const ErrorCase& c) { return os << c.command; }

class SimErrors : public ::testing::TestWithParam<ErrorCase> {};

// Each case must leave three traces: exit status 1, an error that carries the line number and the
// reason, and a sync that still answers afterwards.
TEST_P(SimErrors, MalformedCommandPrintsItsLineAndTheRunGoesOn) {
  const ErrorCase& c = GetParam();
  // Blank lines and comments count as lines.
  const auto r = runScript(std::string("# a comment\n\n   # indented comment\n") + c.command + "\nsync\n");
  EXPECT_EQ(r.status, 1);
  // Fatal, as both lines are indexed below. It also shows that comments and blank lines print
  // nothing and that one mistake makes one error.
  ASSERT_EQ(r.lines.size(), 2u) << "expected the error and the sync only";
  EXPECT_EQ(r.lines[0].text.rfind("error 4 ", 0), 0u) << r.lines[0].text;
  EXPECT_NE(r.lines[0].text.find(c.reason), std::string::npos) << r.lines[0].text;
  // A malformed command does nothing: no frame ran.
  EXPECT_EQ(r.lines[1].text, "ok 0");
}

// Command names are case-sensitive, too many arguments are refused like too few, and a number must
// fill its whole word, so '1s' fails. 'nan' needs a refusal of its own because the standard C
// conversions accept it. Values that parse but are out of range, such as -1 or 1e9 for wait, get
// the "wants" message instead of "is not a number".
INSTANTIATE_TEST_SUITE_P(Protocol, SimErrors,
                         ::testing::Values(ErrorCase{"jump 1 2", "unknown command 'jump'"},
                                           ErrorCase{"WAIT 1", "unknown command 'WAIT'"},
                                           ErrorCase{"wait", "usage: wait"},
                                           ErrorCase{"wait 1 2", "usage: wait"},
                                           ErrorCase{"wait soon", "'soon' is not a number"},
                                           ErrorCase{"wait 1s", "'1s' is not a number"},
                                           ErrorCase{"wait nan", "'nan' is not a number"},
                                           ErrorCase{"wait -1", "wait wants"},
                                           ErrorCase{"wait 1e9", "wait wants"},
                                           ErrorCase{"frames 1.5", "frames wants"},
                                           ErrorCase{"frames -3", "frames wants"},
                                           ErrorCase{"tap 1", "usage: tap"},
                                           ErrorCase{"tap 1 y", "'y' is not a number"},
                                           ErrorCase{"down 1 2 3", "usage: down"},
                                           ErrorCase{"move", "usage: move"},
                                           ErrorCase{"up x 1", "'x' is not a number"},
                                           ErrorCase{"drag 1 2 3", "usage: drag"},
                                           ErrorCase{"drag 1 2 3 4 -1", "drag wants"},
                                           ErrorCase{"key shift", "unknown key 'shift'"},
                                           ErrorCase{"key back menu", "usage: key"},
                                           ErrorCase{"notice maybe", "unknown notice 'maybe'"},
                                           ErrorCase{"notice", "usage: notice"},
                                           ErrorCase{"host-answer", "usage: host-answer"},
                                           ErrorCase{"host-missing", "usage: host-missing"},
                                           ErrorCase{"host-missing a b", "usage: host-missing"},
                                           ErrorCase{"background now", "usage: background"},
                                           ErrorCase{"dump all", "usage: dump"},
                                           ErrorCase{"sync 3", "usage: sync"}),
                         case_names::AsPrinted());

// An error line quotes at most the first 200 bytes of what it names, says how long it was, and
// shows each byte outside printable ASCII as \xNN (a backslash doubled): a long line makes no
// long error line, and no control byte or terminal escape reaches the terminal raw.
TEST(SimErrors, QuotedInputIsCutAndEscaped) {
  // Exactly as long as the quoting limit: as a command of its own it must come back whole, without
  // the "cut" note, while longer input is cut to this same text.
  const std::string x200(200, 'x');
  const struct {
    // A std::string, not a char pointer, so that the case with a NUL, built with its length of 8,
    // keeps the bytes after the NUL.
    std::string command;
    // The whole expected line, compared for equality. The length in a cut quote is that of the
    // word, not of the command: 5000 nines and a z make 5001 bytes, without the "wait " before
    // them.
    std::string line;
  } cases[] = {
      {std::string(100'000, 'x'), "error 1 unknown command '" + x200 + "... (cut, 100000 bytes)'"},
      {x200, "error 1 unknown command '" + x200 + "'"},
      {"wait " + std::string(5'000, '9') + "z", "error 1 '" + std::string(200, '9') + "... (cut, 5001 bytes)' is not a number"},
      {"\x1b[31mred\x1b[0m", "error 1 unknown command '\\x1b[31mred\\x1b[0m'"},
      {"key \x07\x08", "error 1 unknown key '\\x07\\x08' (back, menu or a number)"},
      {"notice \x7f\xff", "error 1 unknown notice '\\x7f\\xff' (loaded, failed or earned)"},
      {"caf\xc3\xa9", "error 1 unknown command 'caf\\xc3\\xa9'"},
      {"a\\b", "error 1 unknown command 'a\\\\b'"},
      {std::string("nul\0here", 8), "error 1 unknown command 'nul\\x00here'"},
  };
  for (const auto& c : cases) {
    std::ostringstream out, diag;
    sim::Simulator s({}, out, diag);
    // Taken after construction, so that only what this command prints is compared.
    const std::size_t before = out.str().size();
    // The 1 is the line number that the expected "error 1" repeats. The result is ignored here
    // because the printed text is what is under test.
    s.execute(c.command, 1);
    EXPECT_EQ(out.str().substr(before), c.line + "\n");
  }
}

// A line longer than any command is never held whole: it ends the run there, with an error,
// so that a script whose end never ran cannot pass.
TEST(SimErrors, ExitStatusCountsAnyErrorAndQuitEndsTheRun) {
  struct Case {
    std::string script;
    // 1 as soon as one line failed, even when later lines ran well.
    int status;
    // How many syncs answered, which shows how far the run got: after an ordinary error it goes
    // on, after quit or an overlong line it does not.
    std::size_t syncs;
    // Empty means that the text is not checked, only the status and the number of syncs.
    std::string error = "";  // the first error line, when there is one to check
  };
  const std::size_t limit = sim::Simulator::kMaxLineBytes;
  // The limit is written out in digits here, so this text has to be looked at again when
  // kMaxLineBytes changes.
  const std::string tooLong = "error 2 the line is longer than 1048576 bytes, more than any command needs; the "
                              "script stops here";
  // The limit is inclusive and does not count the line end: limit - 4 spaces and "sync" make
  // exactly the limit and still run, while one byte more stops the script. Blanks count like other
  // bytes, so a line of nothing but spaces can be too long as well.
  const Case cases[] = {
      {"sync\n", 0, 1},
      {"", 0, 0},
      {"sync\nquit\nsync\nbogus\n", 0, 1},  // nothing after quit runs or is checked
      {"bogus\nquit\nsync\n", 1, 0},
      {"bogus\nsync\nsync\n", 1, 2},
      {"sync\r\nwait 1\r\nsync\r\n", 0, 2},  // Windows line ends
      {"sync", 0, 1},                          // a last line without its line end
      {"\xEF\xBB\xBFsync\nsync\n", 0, 2},       // a byte-order mark, as an editor may save it
      {"\xEF\xBB\xBF# made on Windows\r\nsync\r\n", 0, 1},
      {"sync\n\xEF\xBB\xBFsync\n", 1, 1, "error 2 unknown command '\\xef\\xbb\\xbfsync'"},  // only before the first
      {"sync\n" + std::string(limit, ' ') + "\nsync\n", 0, 2},        // as long as a line may be
      {"sync\n" + std::string(limit - 4, ' ') + "sync\nsync\n", 0, 3},
      {"sync\n" + std::string(limit + 1, ' ') + "\nsync\n", 1, 1, tooLong},
      {"sync\n" + std::string(limit + 1, 'x'), 1, 1, tooLong},  // to the end of the input
      {"sync\n" + std::string(3 * limit, '\0') + "\nsync\n", 1, 1, tooLong},
  };
  for (const Case& c : cases) {
    // Only the first 60 bytes go into the failure message, since some scripts are megabytes long;
    // the size tells apart those that begin alike.
    const std::string name =
        simtest::oneLine(c.script.substr(0, 60)) + " (" + std::to_string(c.script.size()) + " bytes)";
    const auto r = runScript(c.script);
    EXPECT_EQ(r.status, c.status) << name;
    EXPECT_EQ(simtest::allStartingWith(r.lines, "ok ").size(), c.syncs) << name;
    if (!c.error.empty()) {
      const auto error = simtest::firstStartingWith(r.lines, "error ");
      ASSERT_TRUE(error) << name;
      EXPECT_EQ(error->text, c.error) << name;
    }
  }
}

// A script that cannot be read to its end, or an output that cannot be written, fails the run
// where it happens: nothing after it runs, and the exit status says so.
TEST(SimErrors, AReadOrAWriteThatFailsEndsTheRun) {
  // Gives its text, then fails as a disk or a device does.
  class FailingAfter : public std::streambuf {
   public:
    // The read pointers point into text_, which is initialized before this body runs. A copy of
    // the object would still point into the original's text, so it is used in place.
    explicit FailingAfter(std::string text) : text_(std::move(text)) {
      setg(text_.data(), text_.data(), text_.data() + text_.size());
    }

   protected:
    // Called once the text is used up. The stream's input functions catch the exception and set
    // badbit; returning eof instead would look like an ordinary end of the script.
    int_type underflow() override { throw std::ios_base::failure("the disk went away"); }
    // No put area is ever set, so written characters end up here, and eof tells the output stream
    // that the write failed.
    int_type overflow(int_type) override { return traits_type::eof(); }

   private:
    std::string text_;
  };
  {
    std::ostringstream out, diag;
    sim::Simulator s({}, out, diag);
    FailingAfter script("sync\nwait 1\nsy");
    std::istream in(&script);
    EXPECT_EQ(s.run(in), 1);
    // The wait before the failure ran: 1 second is 60 frames.
    EXPECT_EQ(s.frame(), 60u);
    // The leading newline pins the message to the start of a line, where an error stands without a
    // time.
    EXPECT_NE(out.str().find("\nerror 3 the script cannot be read"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("; it stops here\n"), std::string::npos) << out.str();
  }
  {
    // Used for writing only, so it needs no text to read.
    FailingAfter nowhere("");
    std::ostream out(&nowhere);
    std::ostringstream diag;
    sim::Simulator s({}, out, diag);
    std::istringstream in("sync\nwait 1\nsync\n");
    EXPECT_EQ(s.run(in), 1);
    EXPECT_EQ(s.frame(), 0u) << "the run went on with no output";
    // The message goes to the diagnostic stream, the only one of the two that still works.
    EXPECT_EQ(diag.str().rfind("toyshop-sim: cannot write the output", 0), 0u) << diag.str();
  }
}

// ---------------------------------------------------------------------------------------------
// Input: a probe scene records what reaches it

struct Seen {
  char phase;  // b, m, e
  engine::Vec2 at;
  // As recorded, the simulator's absolute count. The expected lists hold it relative to the start
  // of the script, and the comparison subtracts that start.
  std::uint64_t frame;
};

// Writes down touches and key releases in the order they arrive, with the frame each touch came
// in, so that tests can check timing as well as position.
class Probe : public engine::Layer {
 public:
  // This and the two pointers below are borrowed from the test. The listeners use them without a
  // null check, so they must be set before the first event.
  std::vector<Seen>* seen = nullptr;
  std::vector<int>* keys = nullptr;
  const sim::Simulator* sim = nullptr;

  // Kept apart from construction so that the pointers can be set first. The lambdas capture this,
  // so the probe has to stay alive while its listeners can be called.
  void listen() {
    engine::TouchListener t;
    t.onBegan = [this](engine::Touch& touch) {
      seen->push_back({'b', touch.getLocation(), sim->frame()});
      return true;
    };
    t.onMoved = [this](engine::Touch& touch) { seen->push_back({'m', touch.getLocation(), sim->frame()}); };
    t.onEnded = [this](engine::Touch& touch) { seen->push_back({'e', touch.getLocation(), sim->frame()}); };
    engine::Director::getInstance()->eventDispatcher().addTouchListener(this, std::move(t));
    engine::KeyListener k;
    // Stored as plain ints, so that codes given by number, such as 42, compare as easily as the
    // named ones.
    k.onReleased = [this](engine::KeyCode code) { keys->push_back(static_cast<int>(code)); };
    engine::Director::getInstance()->eventDispatcher().addKeyListener(this, std::move(k));
  }
};

// Replaces the game's scene by a probe; returns the probe.
Probe* installProbe(sim::Simulator& s, std::vector<Seen>& seen, std::vector<int>& keys) {
  engine::Scene* scene = engine::Scene::create();
  // Autoreleased and then added to the scene, so the pointer returned to the test is borrowed and
  // must not be deleted.
  Probe* probe = engine::makeAutoreleased<Probe>();
  probe->seen = &seen;
  probe->keys = &keys;
  probe->sim = &s;
  scene->addChild(probe);
  probe->listen();
  s.engine().director().replaceScene(scene);
  return probe;
}

struct TouchCase {
  // Width and height as --window takes them. It goes through parseOptions, so the test uses the
  // same parser as the command line.
  const char* window;
  const char* script;
  std::vector<Seen> expected;  // frames relative to the frame before the script
};

// The window is part of the text because cases may differ in it as well as in their script.
std::ostream& operator<<(std::ostream& os, const TouchCase& c) {
  return os << c.window << ": " << simtest::oneLine(c.script);
}

class SimTouch : public ::testing::TestWithParam<TouchCase> {};

// Scripts give points in design units, and listeners must get the same points back whatever the
// size or shape of the window, square ones included.
TEST_P(SimTouch, DesignPointsReachListenersInTheirPhases) {
  const TouchCase& c = GetParam();
  std::string problem;
  auto options = sim::parseOptions({"--window", c.window}, problem);
  ASSERT_TRUE(options) << problem;
  std::ostringstream out, diag;
  sim::Simulator s(*options, out, diag);
  std::vector<Seen> seen;
  std::vector<int> keys;
  installProbe(s, seen, keys);
  ASSERT_TRUE(s.execute("frames 2", 1));
  // Read after the two warm-up frames, so the expected frame numbers begin at 0 with the script.
  const std::uint64_t start = s.frame();
  int n = 2;
  for (const std::string& line : simtest::splitLines(c.script)) ASSERT_TRUE(s.execute(line, n++));
  EXPECT_EQ(s.errorCount(), 0);

  // Fatal, because the loop indexes both lists by the same i.
  ASSERT_EQ(seen.size(), c.expected.size());
  for (std::size_t i = 0; i < seen.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(seen[i].phase, c.expected[i].phase);
    // Compared with a tolerance, since the coordinates are floating-point numbers and need not
    // come back bit for bit.
    EXPECT_NEAR(seen[i].at.x, c.expected[i].at.x, 1e-3);
    EXPECT_NEAR(seen[i].at.y, c.expected[i].at.y, 1e-3);
    EXPECT_EQ(seen[i].frame - start, c.expected[i].frame);
  }
}

// A tap is a press and, one frame later, a lift at the same point. A drag of 0.1 s has 6 frames,
// so 60,30 is reached in steps of 10,5; one of 0.05 s has 3, so 700,100 to 100,700 goes in steps
// of -200,200. The lift shares the frame of the last move.
INSTANTIATE_TEST_SUITE_P(
    Protocol, SimTouch,
    ::testing::Values(
        TouchCase{"1080x1920", "tap 100 900", {{'b', {100, 900}, 0}, {'e', {100, 900}, 1}}},
        TouchCase{"720x1280", "tap 767 1", {{'b', {767, 1}, 0}, {'e', {767, 1}, 1}}},
        TouchCase{"1000x1000", "tap 384 512", {{'b', {384, 512}, 0}, {'e', {384, 512}, 1}}},
        // The raw phases arrive at once, without frames between them.
        TouchCase{"1080x1920",
                  "down 10 20\nmove 30 40\nup 50 60",
                  {{'b', {10, 20}, 0}, {'m', {30, 40}, 0}, {'e', {50, 60}, 0}}},
        TouchCase{"1080x1920",
                  "down 10 20\nframes 2\nmove 30 40\nframes 1\nup 30 40",
                  {{'b', {10, 20}, 0}, {'m', {30, 40}, 2}, {'e', {30, 40}, 3}}},
        // One move per frame along the line, the last on the end point, then the lift there.
        TouchCase{"1080x1920",
                  "drag 0 0 60 30 0.1",
                  {{'b', {0, 0}, 0},
                   {'m', {10, 5}, 1},
                   {'m', {20, 10}, 2},
                   {'m', {30, 15}, 3},
                   {'m', {40, 20}, 4},
                   {'m', {50, 25}, 5},
                   {'m', {60, 30}, 6},
                   {'e', {60, 30}, 6}}},
        TouchCase{"1080x1920",
                  "drag 700 100 100 700 0.05",
                  {{'b', {700, 100}, 0},
                   {'m', {500, 300}, 1},
                   {'m', {300, 500}, 2},
                   {'m', {100, 700}, 3},
                   {'e', {100, 700}, 3}}}),
    case_names::AsPrinted());

TEST(SimTouch, DefaultDragLastsHalfASecond) {
  std::ostringstream out, diag;
  sim::Simulator s({}, out, diag);
  std::vector<Seen> seen;
  std::vector<int> keys;
  installProbe(s, seen, keys);
  ASSERT_TRUE(s.execute("drag 0 0 300 600", 1));
  ASSERT_EQ(seen.size(), 32u);  // began, 30 moves, ended
  EXPECT_EQ(seen.front().phase, 'b');
  EXPECT_EQ(seen.back().phase, 'e');
  // Index 0 is the press, 1 to 30 are the moves and 31 is the lift, so this is the last move. It
  // must hit the end point exactly, hence the comparison without tolerance.
  EXPECT_EQ(seen[30].at, engine::Vec2(300, 600));
  // The 15th of 30 moves is halfway along the line.
  EXPECT_NEAR(seen[15].at.x, 150, 1e-3);
  EXPECT_NEAR(seen[15].at.y, 300, 1e-3);
  // 30 and not 31: the lift adds no frame of its own.
  EXPECT_EQ(s.frame(), 30u);
}

// A bare key command means back, and a number is passed on as it is, 0 included.
TEST(SimKeys, NamesAndNumbersBecomeKeyCodes) {
  std::ostringstream out, diag;
  sim::Simulator s({}, out, diag);
  std::vector<Seen> seen;
  std::vector<int> keys;
  installProbe(s, seen, keys);
  int n = 1;
  for (const char* line : {"key", "key back", "key menu", "key 42", "key 0"}) ASSERT_TRUE(s.execute(line, n++));
  EXPECT_EQ(keys, (std::vector<int>{static_cast<int>(engine::KeyCode::Back), static_cast<int>(engine::KeyCode::Back),
                                    static_cast<int>(engine::KeyCode::Menu), 42, 0}));
  EXPECT_TRUE(seen.empty());
}

// ---------------------------------------------------------------------------------------------
// Dump

TEST(SimDump, ListsTheTreeInDrawingOrderWithBoxesInSceneSpace) {
  // Builds a small tree whose figures can be worked out by hand and compares the dump line for
  // line. The number after "node" is the depth in the tree.
  std::ostringstream out, diag;
  sim::Simulator s({}, out, diag);
  engine::Scene* scene = engine::Scene::create();
  engine::Node* parent = engine::Node::create();
  parent->setPosition(100, 200);
  // Different factors for x and y, so that a mix-up of the axes shows in the child's figures.
  parent->setScale(2, 3);
  parent->setTag(7);
  scene->addChild(parent);
  engine::Node* front = engine::Node::create();
  // With its anchor in the middle at 10,10, the box spans -10 to 30 and 0 to 20 in the parent.
  // Scaled by 2 and 3 and moved by 100,200, it covers 80 to 160 and 200 to 260, which prints as
  // 80,200,80,60. Its position becomes 100 + 10 * 2 = 120 and 200 + 10 * 3 = 230.
  front->setContentSize({40, 20});
  front->setAnchorPoint({0.5f, 0.5f});
  front->setPosition(10, 10);
  front->setOpacity(128);
  // Shown as the second figure of z, after the local order.
  front->setGlobalZOrder(2.5f);
  parent->addChild(front, 1);
  engine::Node* back = engine::Node::create();
  // Hidden nodes are listed too, with visible=0.
  back->setVisible(false);
  back->setRotation(45);
  // Added last but expected first, which shows that the dump follows the drawing order and not the
  // order of adding.
  parent->addChild(back, -1);
  s.engine().director().replaceScene(scene);

  const std::size_t before = simtest::splitLines(out.str()).size();
  ASSERT_TRUE(s.execute("dump", 1));
  const auto all = simtest::splitLines(out.str());
  const std::vector<std::string> dumped(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
  const std::vector<std::string> expected = {
      "0.000 node 0 Scene Scene tag=-1 pos=0,0 world=0,0 scale=1,1 rot=0 z=0,0 visible=1 opacity=255 "
      "box=0,0,768,1024",
      // A child below local order 0 is drawn before its parent.
      "0.000 node 2 Node Node tag=-1 pos=0,0 world=100,200 scale=1,1 rot=45 z=-1,0 visible=0 opacity=255 "
      "box=100,200,0,0",
      "0.000 node 1 Node Node tag=7 pos=100,200 world=100,200 scale=2,3 rot=0 z=0,0 visible=1 opacity=255 "
      "box=100,200,0,0",
      // Box in the parent: (-10, 0, 40, 20); under the parent's scale 2 x 3 and offset.
      "0.000 node 2 Node Node tag=-1 pos=10,10 world=120,230 scale=1,1 rot=0 z=1,2.5 visible=1 opacity=128 "
      "box=80,200,80,60",
  };
  EXPECT_EQ(dumped, expected);
}

TEST(SimDump, EveryLineOfTheGameSceneHasTheDumpShape) {
  const auto r = runScript("wait 3\ndump\n");
  // Loose on purpose of shape only: it allows signs and exponents and does not check that the text
  // is a well-formed number.
  const std::string num = R"(-?[0-9.e+-]+)";
  const std::regex shape("node ([0-9]+) [A-Za-z_0-9]+ .+ tag=-?[0-9]+ pos=" + num + "," + num + " world=" + num +
                         "," + num + " scale=" + num + "," + num + " rot=" + num + " z=-?[0-9]+," + num +
                         " visible=[01] opacity=[0-9]+ box=" + num + "," + num + "," + num + "," + num);
  const auto nodes = simtest::allStartingWith(r.lines, "node ");
  // The scene must have some content, or the loop below would prove little.
  ASSERT_GT(nodes.size(), 2u);
  EXPECT_EQ(nodes[0].text.rfind("node 0 Scene ", 0), 0u);
  for (const Line& l : nodes) {
    EXPECT_EQ(l.time, "3.000");
    // regex_match has to cover the whole line, so an extra field at the end fails as well.
    EXPECT_TRUE(std::regex_match(l.text, shape)) << l.text;
  }
}

// ---------------------------------------------------------------------------------------------
// State

TEST(SimState, PrintsEveryGlobalUnderItsName) {
  std::ostringstream out, diag;
  sim::Simulator s({}, out, diag);
  // Set after the simulator is built, because a new simulator resets these globals and would wipe
  // values assigned earlier.
  open_check = 1;
  ExitpopupLevel = 3;
  RuntimeAddCoinValue = 250;
  StoreiconadX = -5;
  StoreiconadY = 900;
  LockManage = true;
  // Each of the three arrays gets its mark at another index, the first, the last and one between,
  // so swapped arrays or a lost end element would show.
  Customerview_Var[0] = 1;
  LevelNumInLvlScr[11] = 1;
  ToyClean_Var[4] = 2;
  // 1280.5 has an exact binary form, so the printed text does not depend on rounding.
  ResolutionSize = {720, 1280.5f};
  Device_Resosultion_Height = 1280.5f;
  ASSERT_TRUE(s.execute("state", 1));
  EXPECT_EQ(parseOutput(out.str()).back().text,
            "state open_check=1 ExitpopupLevel=3 RuntimeAddCoinValue=250 StoreiconadX=-5 StoreiconadY=900 "
            "LockManage=1 Customerview_Var=1,0,0,0,0,0,0,0,0,0,0,0 LevelNumInLvlScr=0,0,0,0,0,0,0,0,0,0,0,1 "
            "ToyClean_Var=0,0,0,0,2,0,0,0,0,0,0,0 ResolutionSize=720,1280.5 Device_Resosultion_Height=1280.5");
}

TEST(SimState, ARepairSceneAddsItsStepCounter) {
  std::ostringstream out, diag;
  sim::Simulator s({}, out, diag);
  engine::Scene* scene = engine::Scene::create();
  RepairScene* repair = engine::makeAutoreleased<RepairScene>();
  ASSERT_TRUE(repair);
  repair->stepCounter = 7;
  scene->addChild(repair);
  s.engine().director().replaceScene(scene);
  ASSERT_TRUE(s.execute("state", 1));
  const std::string line = parseOutput(out.str()).back().text;
  // Takes what follows the last space, so the step has to be the final field of the line.
  EXPECT_EQ(line.substr(line.rfind(' ') + 1), "step=7");

  // Any other scene has no step.
  s.engine().director().replaceScene(engine::Scene::create());
  ASSERT_TRUE(s.execute("state", 2));
  EXPECT_EQ(parseOutput(out.str()).back().text.find("step="), std::string::npos);
}

TEST(SimState, EachSimulatorStartsFromAFreshProcessState) {
  {
    std::ostringstream out, diag;
    sim::Simulator s({}, out, diag);
    ASSERT_TRUE(s.execute("notice loaded", 1));
    ASSERT_TRUE(s.execute("frames 1", 2));
    // Makes sure the first simulator really changed the global; otherwise the check for false
    // further down would pass without proving a reset.
    ASSERT_TRUE(LockManage);
    RuntimeAddCoinValue = 99;
    ToyClean_Var[3] = 2;
  }
  std::ostringstream out, diag;
  sim::Simulator s({}, out, diag);
  // These are process globals that outlive the first simulator, so their start values here come
  // from building the second one.
  EXPECT_FALSE(LockManage);
  EXPECT_EQ(RuntimeAddCoinValue, 0);
  EXPECT_EQ(ToyClean_Var[3], 0);
}

// ---------------------------------------------------------------------------------------------
// Options

TEST(SimOptions, ParsesTheCommandLine) {
  struct Case {
    std::vector<std::string> args;
    bool ok;
    const char* problem;  // part of the reason when not ok
  };
  // Covers a missing value, a malformed one and one out of range: 4294967296 is 2^32, one more
  // than a 32-bit seed can hold. An empty store name is refused too, though leaving the option out
  // is allowed.
  const Case cases[] = {
      {{}, true, ""},
      {{"--window", "720x1280", "--store", "s.txt", "--assets", "art", "--seed", "42", "play.sim"}, true, ""},
      {{"--window"}, false, "--window needs a value"},
      {{"--window", "720"}, false, "--window wants"},
      {{"--window", "0x100"}, false, "--window wants"},
      {{"--window", "720x1280x3"}, false, "--window wants"},
      {{"--seed", "-1"}, false, "--seed wants"},
      {{"--seed", "4294967296"}, false, "--seed wants"},
      {{"--store", ""}, false, "--store wants"},
      {{"--fast"}, false, "unknown option '--fast'"},
      {{"a.sim", "b.sim"}, false, "only one script"},
  };
  for (const Case& c : cases) {
    std::string problem;
    const auto o = sim::parseOptions(c.args, problem);
    // The first case has no arguments, so args[0] may be read only after the check for empty.
    EXPECT_EQ(o.has_value(), c.ok) << (c.args.empty() ? "" : c.args[0]);
    if (!c.ok) {
      EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
    }
  }
  std::string problem;
  // Picks the complete command line by its index, so a row inserted before it in the table would
  // break this.
  const auto o = sim::parseOptions(cases[1].args, problem);
  ASSERT_TRUE(o);
  EXPECT_EQ(o->window, (sim::Pixels{720, 1280}));
  EXPECT_EQ(o->store, "s.txt");
  EXPECT_EQ(o->assets, "art");
  EXPECT_EQ(o->seed, 42u);
  EXPECT_EQ(o->script, "play.sim");
  // No arguments at all is valid and gives the defaults.
  const auto d = sim::parseOptions({}, problem);
  ASSERT_TRUE(d);
  EXPECT_EQ(d->window, (sim::Pixels{1080, 1920}));
  EXPECT_TRUE(d->store.empty());
  EXPECT_TRUE(d->script.empty());
}

TEST(SimOptions, ReachTheEngine) {
  // Declared before the simulators, so it is destroyed after them and the folder is there for as
  // long as they use it.
  const engine::TempFolder folder("toyshop-sim-options-");
  const std::filesystem::path dir = folder.path();
  sim::Options o;
  o.window = {600, 800};
  o.store = dir / "store.txt";
  o.assets = dir;
  o.seed = 5;
  std::ostringstream out, diag;
  // The first number drawn with seed 5, kept across the blocks below. Each block destroys its
  // simulator before the next is built, so no two share the process globals.
  std::uint32_t first = 0;
  {
    sim::Simulator s(o, out, diag);
    EXPECT_EQ(s.engine().view().getFrameSize(), engine::Size(600, 800));
    EXPECT_EQ(s.engine().store().file(), o.store);
    EXPECT_EQ(s.engine().textures().assetRoot(), dir);
    first = s.engine().random().next32();
  }
  {
    sim::Simulator s(o, out, diag);
    EXPECT_EQ(s.engine().random().next32(), first);  // the same seed repeats
  }
  o.seed = 6;
  {
    sim::Simulator s(o, out, diag);
    EXPECT_NE(s.engine().random().next32(), first);
  }
  {
    sim::Simulator s({}, out, diag);
    EXPECT_TRUE(s.engine().store().file().empty());  // a fresh store in memory
    EXPECT_EQ(s.engine().textures().assetRoot(), sim::defaultAssetRoot());
  }
}

}  // namespace
