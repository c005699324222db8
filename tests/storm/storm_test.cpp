// The storm driver itself: its rules catch what they are meant to, and its runs replay.
#include <gtest/gtest.h>

#include <algorithm>

#include "common/coin_balance.h"
#include "common/globals.h"
#include "engine/actions.h"
#include "engine/engine.h"
#include "plays/play.h"
#include "repair/Tiger_View.h"
#include "storm.h"

namespace {

TEST(StormCoinWatch, AcceptsOnlyPurchasesAsFalls) {
  struct Case {
    int start;
    std::vector<int> balances;
    int firstBad;  // index into balances, -1 when all are fine
  };
  const Case cases[] = {
      {0, {0, 100, 250, 150, 50, 1000}, -1},  // rewards of any size, purchases of 100
      {300, {200, 100, 0}, -1},
      {300, {250}, 0},          // a fall of 50
      {500, {300}, 0},          // two purchases at once are not one purchase
      {100, {0, -100}, 1},      // never below zero, even by a purchase
      {0, {-1}, 0},
      {1000, {1000, 900, 901, 700}, 3},
  };
  for (const Case& c : cases) {
    storm::CoinWatch watch(c.start);
    int bad = -1;
    for (std::size_t i = 0; i < c.balances.size(); ++i) {
      if (watch.observe(c.balances[i]) && bad < 0) bad = static_cast<int>(i);
    }
    EXPECT_EQ(bad, c.firstBad) << "start " << c.start;
  }
}

TEST(StormSeedAndEvents, ReadsBothOrRefuses) {
  struct Case {
    const char* text;
    bool ok;
    std::uint32_t seed;
    std::uint64_t events;
  };
  const Case cases[] = {
      {"1:50000", true, 1, 50000},     {"4294967295:1", true, 4294967295u, 1},
      {"0:7", true, 0, 7},             {"1:0", false, 0, 0},
      {"1", false, 0, 0},              {":5", false, 0, 0},
      {"5:", false, 0, 0},             {"-1:5", false, 0, 0},
      {"4294967296:5", false, 0, 0},   {"1:5x", false, 0, 0},
  };
  for (const Case& c : cases) {
    const auto o = storm::parseSeedAndEvents(c.text);
    ASSERT_EQ(o.has_value(), c.ok) << c.text;
    if (!o) continue;
    EXPECT_EQ(o->seed, c.seed) << c.text;
    EXPECT_EQ(o->events, c.events) << c.text;
  }
}

TEST(StormRun, SameSeedReplaysDifferentSeedDiffers) {
  storm::RunOptions o;
  o.seed = 11;
  o.events = 400;
  const storm::RunResult a = storm::run(o);
  const storm::RunResult b = storm::run(o);
  // Two runs that play nothing replay trivially.
  ASSERT_EQ(a.events, 400u);
  EXPECT_EQ(a.fingerprint, b.fingerprint);
  EXPECT_EQ(a.frames, b.frames);
  EXPECT_EQ(a.screens, b.screens);
  o.seed = 12;
  const storm::RunResult c = storm::run(o);
  EXPECT_NE(a.fingerprint, c.fingerprint);
}

// The bias toward what the screen shows has to carry a storm off the loading screen, through
// the shelf and the customers into repair scenes.
TEST(StormRun, ReachesRepairScenes) {
  storm::RunOptions o;
  o.seed = 3;
  o.events = 3000;
  const storm::RunResult r = storm::run(o);
  EXPECT_EQ(r.events, 3000u);
  for (const char* screen : {"Main_Screen2", "Level_Screen2", "Customer_View"}) {
    EXPECT_GT(r.screens.count(screen), 0u) << screen;
  }
  const std::size_t repairScreens = std::count_if(r.screens.begin(), r.screens.end(), [](const auto& kv) {
    return kv.first != "loading_screen" && kv.first != "Main_Screen2" && kv.first != "Level_Screen2" &&
           kv.first != "Customer_View" && kv.first != "-";
  });
  EXPECT_GE(repairScreens, 1u);
}

// A node that is in no scene, to hang timers and actions on.
struct Stray : engine::Node {
  void tick(float) {}
};
engine::RefPtr<Stray> stray;

// Each rule, broken on purpose at one event, is reported for that event and seed.
TEST(StormRun, ReportsABrokenRuleAtItsEvent) {
  struct Case {
    const char* rule;
    void (*breakIt)();
    void (*mendIt)();  // at the next event; may be null
  };
  const Case cases[] = {
      {"coins", [] { RuntimeAddCoinValue -= 7; }, nullptr},
      {"open_check", [] { open_check = 1 - open_check; }, nullptr},
      {"paused", [] { engine::Director::getInstance()->pause(); }, nullptr},
      {"orphan-timer",
       [] {
         stray.reset(engine::makeAutoreleased<Stray>());
         stray->schedule(&Stray::tick, 0.1f);
       },
       [] {
         stray->unscheduleAllCallbacks();
         stray.reset();
       }},
      {"orphan-action",
       [] {
         stray.reset(engine::makeAutoreleased<Stray>());
         stray->runAction(engine::DelayTime::create(60.0f));
       },
       [] {
         stray->stopAllActions();
         stray.reset();
       }},
  };
  constexpr std::uint64_t kAt = 40;
  for (const Case& c : cases) {
    storm::RunOptions o;
    o.seed = 5;
    o.events = 60;
    o.beforeEvent = [&c](std::uint64_t event) {
      if (event == kAt) c.breakIt();
      if (event == kAt + 1 && c.mendIt) c.mendIt();
    };
    const storm::RunResult r = storm::run(o);
    const auto f = std::find_if(r.failures.begin(), r.failures.end(),
                                [&c](const storm::Failure& x) { return x.rule == c.rule; });
    ASSERT_NE(f, r.failures.end()) << c.rule;
    EXPECT_EQ(f->event, kAt) << c.rule;
    EXPECT_EQ(f->seed, 5u) << c.rule;
    EXPECT_NE(storm::describe(*f).find("seed 5 event 40: " + std::string(c.rule)), std::string::npos);
  }
}

// Left alone, the same storm breaks nothing: the failures above come from the breaking.
TEST(StormRun, ShortStormKeepsEveryRule) {
  storm::RunOptions o;
  o.seed = 5;
  o.events = 60;
  const storm::RunResult r = storm::run(o);
  // A storm that plays nothing breaks nothing either.
  EXPECT_EQ(r.events, 60u);
  for (const storm::Failure& f : r.failures) ADD_FAILURE() << storm::describe(f);
}

}  // namespace

// ----- the scripted mode ----------------------------------------------------------------------

namespace scripted {

storm::RunOptions options(std::uint32_t seed, std::uint64_t events) {
  storm::RunOptions o;
  o.seed = seed;
  o.events = events;
  o.scripted = true;
  return o;
}

const Tiger_View* runningTiger() {
  engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
  if (scene == nullptr || scene->getChildrenCount() == 0) return nullptr;
  return dynamic_cast<const Tiger_View*>(scene->getChildren().front());
}

}  // namespace scripted

// The scripted mode gets through whole games with bursts of random input between the plays'
// steps, most scenes finishing with bursts around them, and keeps every rule; it replays.
TEST(StormScripted, PlaysWholeGamesWithBurstsAndKeepsEveryRule) {
  const storm::RunResult r = storm::run(scripted::options(2, 3000));
  for (const storm::Failure& f : r.failures) ADD_FAILURE() << storm::describe(f);
  EXPECT_EQ(r.events, 3000u);
  EXPECT_GE(r.games, 1u);
  EXPECT_GE(r.scenesFinished, r.games * plays::registeredPlays().size());
  EXPECT_GE(r.finishes, r.scenesFinished);  // each scene the script finished was counted by the rule
  EXPECT_GT(r.bursts, 100u);
  EXPECT_GT(r.finishedWithBursts, r.scenesFinished / 2);
  EXPECT_EQ(r.gamesCutShort, 0u);

  const storm::RunResult again = storm::run(scripted::options(2, 3000));
  EXPECT_EQ(again.fingerprint, r.fingerprint);
  EXPECT_EQ(again.frames, r.frames);
}

// A finish that does not leave its toy marked, and a scene that pays more awards than its play
// has, are each reported.
TEST(StormScripted, ReportsAFinishWithoutItsMarkAndAwardsPaidTwice) {
  struct Case {
    const char* rule;
    void (*breakIt)();
  };
  const Case cases[] = {
      {"finish-marks", [] { ToyClean_Var[2] = ToyClean_Var[2] == 2 ? 1 : ToyClean_Var[2]; }},
      {"awards-once",
       [] {
         static const Tiger_View* paidTwice = nullptr;
         const Tiger_View* tiger = scripted::runningTiger();
         if (tiger == nullptr || tiger == paidTwice || tiger->stepCounter < 30) return;
         paidTwice = tiger;
         for (int i = 0; i < 11; ++i) awardCoins(20, nullptr, nullptr);
       }},
  };
  for (const Case& c : cases) {
    storm::RunOptions o = scripted::options(2, 1200);
    o.beforeEvent = [&c](std::uint64_t) { c.breakIt(); };
    const storm::RunResult r = storm::run(o);
    const auto f = std::find_if(r.failures.begin(), r.failures.end(),
                                [&c](const storm::Failure& x) { return x.rule == c.rule; });
    ASSERT_NE(f, r.failures.end()) << c.rule;
    EXPECT_NE(f->detail.find("Tiger_View"), std::string::npos) << f->detail;
  }
}
