// The tool moves (the tube squeeze, the screw turn, a group of screws, the bolt and the wrench,
// the soldering iron's stroke) and the repeated frame sound, on a small scene of their own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "frame_scene.h"
#include "game_fixture.h"

namespace {

using frame_test::FrameScene;
using frame_test::SceneRun;
using game_test::withPrefix;

long long screen_test_frame(const game_test::TraceLine& line) { return std::llround(std::stod(line.time) * 60.0); }

// Where a node stands, to within what moves by steps leave over.
void expectAt(const engine::Node* node, repair::Pt p) {
  EXPECT_NEAR(node->getPositionX(), p.x, 0.01);
  EXPECT_NEAR(node->getPositionY(), p.y, 0.01);
}

// A repeat count n gives n + 1 calls, the first after the delay, then one an interval.
TEST(FrameSounds, ARepeatCountOfNGivesNPlusOneCalls) {
  const repair::SoundRepeat cases[] = {
      {.delay = 1.0f, .interval = 1.5f, .repeat = 2},
      {.delay = 0.5f, .interval = 2.0f, .repeat = 1},
      {.delay = 0.25f, .interval = 0.5f, .repeat = 0},
  };
  for (const repair::SoundRepeat& r : cases) {
    SCOPED_TRACE(r.repeat);
    SceneRun run;
    FrameScene& s = run.scene();
    run.run({"sync"});
    const long long start = screen_test_frame(run.linesSince(0).back());
    const std::size_t mark = run.mark();
    repair::repeatSound(s, &RepairScene::BoltRotate_Sound, r);
    run.wait(6.0);
    const auto calls = withPrefix(run.linesSince(mark), "sound play P043_screw_rotate.mp3");
    ASSERT_EQ(calls.size(), r.repeat + 1);
    long long expected = start + std::llround(r.delay * 60.0f);
    for (const auto& call : calls) {
      EXPECT_NEAR(screen_test_frame(call), expected, 1);
      expected += std::llround(r.interval * 60.0f);
    }
  }
}

// Both tubes jump to the drop point together and swap; the drop shows twice; the cream sounds
// at 0.5 s and 2.5 s; the held tube ends hidden at home, the squeezing one at home.
TEST(FrameToolMoves, TheTubeSqueeze) {
  engine::Sprite* tubes[2] = {};
  engine::Sprite* drop = nullptr;
  SceneRun run([&](FrameScene& s) {
    tubes[0] = repair::addSprite(&s, "tube_1.png", {400, 400});
    tubes[1] = repair::addSprite(&s, "tube_2.png", {400, 400});
    drop = repair::addSprite(&s, "drop.png", {250, 700});
  });
  FrameScene& s = run.scene();
  tubes[1]->setVisible(false);
  drop->setVisible(false);
  const std::size_t mark = run.mark();
  repair::squeezeTube(s, tubes[0], tubes[1], drop, {250, 740}, {650, 540});
  run.wait(0.55);
  EXPECT_EQ(tubes[0]->getPosition(), (engine::Vec2{250, 740}));
  EXPECT_FALSE(tubes[0]->isVisible());
  EXPECT_TRUE(tubes[1]->isVisible());
  EXPECT_TRUE(drop->isVisible());
  run.wait(2.5);
  EXPECT_EQ(withPrefix(run.linesSince(mark), "sound play cream_squeez.mp3").size(), 2u);
  EXPECT_EQ(tubes[0]->getPosition(), (engine::Vec2{650, 540}));
  EXPECT_FALSE(tubes[0]->isVisible());
  EXPECT_EQ(tubes[1]->getPosition(), (engine::Vec2{650, 540}));
  EXPECT_EQ(drop->getPosition(), (engine::Vec2{2000, 2000}));
}

// A screw turn out of its hole or back in, on the two-frame screwdriver and the screw's three
// frames: where each part is and what shows once it is over, the screwdriver's way through its
// stop, the second frame's own turn, the panel icon shown again (and sent out), the ring done,
// and the two sounds at their times.
TEST(FrameToolMoves, TheScrewTurn) {
  using repair::Pt;
  constexpr Pt kSeat{300, 600};
  constexpr Pt kPanel{650, 600};
  struct Case {
    const char* name;
    repair::ScrewTurn turn;
    bool seated;   // frame 1 shows at the end
    Pt looseEnd;   // where frame 3 ends (hidden)
    Pt panelEnd;
  };
  const Case cases[] = {
      {"out, to the tray", {.jump = {320, 700}, .rest = {600, 500}, .looseTo = Pt{640, 300}}, false, {640, 300}, kPanel},
      {"out, falling away and back unseen, the panel leaving",
       {.jump = {320, 700}, .turn = {-20, 10}, .turnFrame2 = {0, 20}, .rest = {600, 500}, .fallBy = Pt{0, -500},
        .backTo = kSeat, .panelLeaves = true, .putDelay = 1.5f},
       false, kSeat, {1150, 600}},
      {"in, by a stop", {.out = false, .jump = {320, 720}, .turn = {0, -20}, .via = Pt{500, 200}, .rest = {600, 500},
                          .panelDelay = 3.0f},
       true, kSeat, kPanel},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Sprite* screw[3] = {};
    engine::Sprite* panel = nullptr;
    engine::Sprite* ring = nullptr;
    SceneRun run([&](FrameScene& s) {
      for (int f = 0; f < 2; ++f) s.screwDriverFrames[f] = repair::addSprite(&s, "driver.png", {600, 500});
      for (int f = 0; f < 3; ++f) screw[f] = repair::addSprite(&s, "screw.png", kSeat);
      panel = repair::addSprite(&s, "driver_panel.png", kPanel);
      ring = repair::addSprite(&s, "ring.png", kSeat);
    });
    FrameScene& s = run.scene();
    screw[c.turn.out ? 0 : 2]->setVisible(c.turn.out);
    for (int f = 1; f < 3; ++f) screw[c.turn.out ? f : f - 1]->setVisible(false);
    panel->setVisible(false);
    run.run({"sync"});
    const long long start = screen_test_frame(run.linesSince(0).back());
    const std::size_t mark = run.mark();
    repair::turnScrew(s, c.turn, screw, panel, ring);
    EXPECT_FALSE(ring->isVisible());
    run.wait(1.4);  // hopped on and turned: each frame by its own turn
    const Pt frame2Turn = c.turn.turnFrame2;
    expectAt(s.screwDriverFrames[0], {c.turn.jump.x + c.turn.turn.x, c.turn.jump.y + c.turn.turn.y});
    expectAt(s.screwDriverFrames[1], {c.turn.jump.x + frame2Turn.x, c.turn.jump.y + frame2Turn.y});
    float nearestVia = 1e9f;
    for (int frame = 0; frame < 150; ++frame) {
      run.run({"frames 1"});
      if (c.turn.via) {
        const engine::Vec2 d = s.screwDriverFrames[0]->getPosition() - engine::Vec2{static_cast<float>(c.turn.via->x),
                                                                               static_cast<float>(c.turn.via->y)};
        nearestVia = std::min(nearestVia, std::abs(d.x) + std::abs(d.y));
      }
    }
    if (c.turn.via) {
      EXPECT_LT(nearestVia, 1.0f);
    }
    for (engine::Sprite* d : s.screwDriverFrames) {
      expectAt(d, {600, 500});
      EXPECT_FALSE(d->isVisible());
    }
    EXPECT_EQ(screw[0]->isVisible(), c.seated);
    EXPECT_FALSE(screw[1]->isVisible());
    EXPECT_FALSE(screw[2]->isVisible());
    expectAt(screw[2], c.looseEnd);
    EXPECT_TRUE(panel->isVisible());
    expectAt(panel, c.panelEnd);
    const auto lines = run.linesSince(mark);
    const auto rotate = withPrefix(lines, "sound play P043_screw_rotate.mp3");
    const auto put = withPrefix(lines, "sound play P043_screw_putdown.mp3");
    ASSERT_EQ(rotate.size(), 1u);
    ASSERT_EQ(put.size(), 1u);
    EXPECT_NEAR(screen_test_frame(rotate[0]) - start, 30, 1);
    EXPECT_NEAR(screen_test_frame(put[0]) - start, std::llround(c.turn.putDelay * 60.0f), 1);
  }
}

// A burst of its own per screw: a one-shot timer is keyed by its callback.
constexpr repair::ItemBurst kScrewBursts[3] = {{.at = {200, 300}}, {.at = {400, 300}}, {.at = {450, 300}}};

// A group of screws worked by one screwdriver row, out or in: the driver follows the finger only
// at its drag step; a move finds the first screw still waiting that the driver's tip meets, one
// a move and never one already turned (the step on by one), and turns it by its row's turn out
// or in, its ring done; the screw's part shows 2.5 s later, the group's setter and the screw's
// burst (2 s) follow, and the hint hand stops where the group says so.
TEST(FrameToolMoves, AScrewGroupTurnsOneWaitingScrewAMove) {
  using repair::Pt;
  static constexpr Pt kSeats[3] = {{200, 600}, {400, 600}, {450, 600}};  // the last two overlap
  static constexpr repair::ScrewRow kRows[3] = {
      {{.jump = {200, 700}, .rest = {600, 500}, .looseTo = Pt{640, 300}},
       {.out = false, .jump = {200, 700}, .rest = {600, 500}}, &RepairScene::BurstAt<kScrewBursts[0]>},
      {{.jump = {400, 700}, .rest = {600, 500}, .looseTo = Pt{640, 300}},
       {.out = false, .jump = {400, 700}, .rest = {600, 500}}, &RepairScene::BurstAt<kScrewBursts[1]>},
      {{.jump = {450, 700}, .rest = {600, 500}, .looseTo = Pt{640, 300}},
       {.out = false, .jump = {450, 700}, .rest = {600, 500}}, &RepairScene::BurstAt<kScrewBursts[2]>},
  };
  struct Case {
    const char* name;
    bool out;
    bool withParts;  // a part per screw shown after its turn
    bool stopsHint;
    float setterDelay;
  };
  const Case cases[] = {
      {"taken out, each laid on the tray", true, true, true, 2.5f},
      {"driven in, the hint left alone", false, false, false, 3.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Sprite* screws[3][3] = {};
    engine::Sprite* rings[3] = {};
    engine::Sprite* parts[3] = {};
    int flags[3] = {};
    repair::ToolRow driver;
    SceneRun run([&](FrameScene& s) {
      for (int f = 0; f < 2; ++f) s.screwDriverFrames[f] = repair::addSprite(&s, "driver.png", {600, 500});
      for (int k = 0; k < 3; ++k) {
        for (int f = 0; f < 3; ++f) screws[k][f] = repair::addSprite(&s, "screw.png", kSeats[k]);
        if (!c.out) screws[k][0]->setVisible(false);
        rings[k] = repair::addSprite(&s, "ring.png", kSeats[k]);
        parts[k] = repair::addSprite(&s, "tray_screw.png", {700, 200.0 + 50.0 * k});
        parts[k]->setVisible(false);
      }
      driver = {.steps = {.takeAt = 10},
                .tool = {.icon = repair::addSprite(&s, "driver_panel.png", {650, 800}), .held = s.screwDriverFrames[0],
                         .hitBox = repair::addBox(&s, {2000, 2000}, 0.5, 0.5), .hitOffset = {0, -100}, .home = {600, 500},
                         .frame2 = s.screwDriverFrames[1]}};
    });
    FrameScene& s = run.scene();
    repair::ScrewGroup group{.driver = &driver, .flags = flags, .rows = kRows, .out = c.out, .rings = rings,
                             .panel = driver.tool.icon, .setter = &RepairScene::GenVar<20>,
                             .setterDelay = c.setterDelay, .stopsHint = c.stopsHint};
    if (c.withParts) group.shownAfter = parts;
    std::vector<int> taken;
    s.moved = [&](engine::Vec2 p) { taken.push_back(repair::turnNextScrew(s, group, screws, p)); };
    static constexpr repair::HintCase kHint = repair::blink(0, {100, 900});
    s.hint.show(kHint);

    s.stepCounter = 10;  // the pick-up's step: not carried
    run.touch("down", {100, 100});
    run.touch("move", {400, 700});
    EXPECT_EQ(driver.tool.hitBox->getPosition(), (engine::Vec2{2000, 2000}));
    const std::size_t mark = run.mark();
    for (const Pt at : {Pt{425, 700}, Pt{425, 700}, Pt{425, 700}, Pt{200, 700}}) {
      s.stepCounter = 11;
      run.touch("move", at);
    }
    EXPECT_EQ(taken, (std::vector<int>{-1, 1, 2, -1, 0}));
    EXPECT_EQ(s.stepCounter, 12);
    for (const int f : flags) EXPECT_EQ(f, 1);
    for (engine::Sprite* ring : rings) EXPECT_FALSE(ring->isVisible());
    EXPECT_EQ(driver.tool.hitBox->getPosition(), (engine::Vec2{200, 600}));
    EXPECT_EQ(s.hint.shown() == nullptr, c.stopsHint);
    run.wait(2.4);
    EXPECT_EQ(s.stepCounter, 12);  // the setter waits
    for (engine::Sprite* part : parts) EXPECT_FALSE(part->isVisible());
    run.wait(0.7);
    EXPECT_EQ(s.stepCounter, 20);
    EXPECT_EQ(withPrefix(run.linesSince(mark), "sound play particles_sound.mp3").size(), 3u);
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(parts[k]->isVisible(), c.withParts) << k;
      EXPECT_EQ(screws[k][0]->isVisible(), !c.out) << k;  // out of its hole, or seated, by its own row
      if (c.out) expectAt(screws[k][2], {640, 300});
    }
  }
}

// A bolt put on a wheel and the wrench's turn on it: the bolt's jump, the ring shown again for
// the wrench, the wrench brought in; then the two frames swapping around three rocks, the put
// bolt gone and the fitted one shown, both frames home and away, the panel out, the sounds at
// their times and the coin at 6 s, not before.
TEST(FrameToolMoves, TheBoltAndTheWrenchOnAWheel) {
  using repair::Pt;
  constexpr Pt kOn{300, 400};
  constexpr Pt kHome{700, 300};
  engine::Sprite* wrench[2] = {};
  engine::Sprite* bolt = nullptr;
  engine::Sprite* fitted = nullptr;
  engine::Sprite* panel = nullptr;
  engine::Sprite* ring = nullptr;
  SceneRun run([&](FrameScene& s) {
    for (engine::Sprite*& w : wrench) w = repair::addSprite(&s, "wrench.png", {1200, 300});
    bolt = repair::addSprite(&s, "bolt.png", {650, 250});
    fitted = repair::addSprite(&s, "bolt_fitted.png", kOn);
    panel = repair::addSprite(&s, "panel.png", {650, 300});
    ring = repair::addSprite(&s, "ring.png", kOn);
  });
  FrameScene& s = run.scene();
  wrench[1]->setVisible(false);
  fitted->setVisible(false);
  ring->setVisible(false);
  std::size_t mark = run.mark();
  repair::putBoltOn(s, bolt, {310, 410}, panel, wrench[0], ring);
  EXPECT_EQ(withPrefix(run.linesSince(mark), "sound play open_the_popup.mp3").size(), 1u);
  run.wait(1.05);
  expectAt(bolt, {310, 410});
  EXPECT_NEAR(panel->getPositionX(), 1150, 30);  // out, and just on its way back
  EXPECT_EQ(withPrefix(run.linesSince(mark), "sound play P043_screw_putdown.mp3").size(), 1u);
  run.wait(1.0);
  expectAt(panel, {650, 300});
  expectAt(wrench[0], {700, 300});
  EXPECT_TRUE(ring->isVisible());

  mark = run.mark();
  repair::turnWrench(s, wrench, kOn, kHome, panel, bolt, fitted, ring);
  EXPECT_FALSE(ring->isVisible());
  struct Sample {
    double at;
    bool firstShown;  // the other frame shows while this one does not
    float turned;     // the turning frame's angle, in degrees
    bool fitted;
  };
  const Sample samples[] = {
      {0.5, true, 0.0f, false},   {1.02, false, 1.2f, false}, {1.5, false, 30.0f, false},
      {2.5, false, 0.0f, false},  {4.5, false, 30.0f, false}, {5.05, false, 13.5f, true},
      {5.75, false, 0.0f, true},  {6.05, true, 0.0f, true},
  };
  double waited = 0.0;
  for (const Sample& at : samples) {
    run.wait(at.at - waited);
    waited = at.at;
    EXPECT_EQ(wrench[0]->isVisible(), at.firstShown) << at.at;
    EXPECT_EQ(wrench[1]->isVisible(), !at.firstShown) << at.at;
    EXPECT_NEAR(wrench[1]->getRotation(), at.turned, 2.0) << at.at;  // within a frame's turn
    EXPECT_EQ(fitted->isVisible(), at.fitted) << at.at;
    EXPECT_EQ(bolt->isVisible(), at.at < 1.0) << at.at;
    const auto coins = withPrefix(run.linesSince(mark), "store set-int CoinScore");
    EXPECT_EQ(coins.size(), at.at > 6.0 ? 1u : 0u) << at.at;
  }
  expectAt(panel, {650, 300});
  run.wait(2.1);
  for (engine::Sprite* w : wrench) expectAt(w, {kHome.x + 500, kHome.y});
  expectAt(panel, {1150, 300});
  const auto lines = run.linesSince(mark);
  EXPECT_EQ(withPrefix(lines, "sound play P043_screw_putdown.mp3").size(), 1u);
  EXPECT_EQ(withPrefix(lines, "sound play P043_screw_rotate.mp3").size(), 3u);
}

// The iron's stroke on a joint, up and down or to and fro: on the joint at 0.5 s, off it by the
// stroke at 0.75 s and back at 1.0 s, at rest at 2.5 s; the cut wire gone and the joined one
// shown from 1 s on; the smoke a new burst, seen only from 0.5 s to 1.5 s; the joint's box
// parked and its ring done at once.
TEST(FrameToolMoves, TheSolderingStroke) {
  using repair::Pt;
  const repair::SolderStroke rows[] = {
      {.at = {300, 400}, .stroke = {0, -15}, .rest = {600, 500}, .smoke = {320, 420}},
      {.at = {300, 400}, .stroke = {-15, 0}, .rest = {600, 500}, .off = Pt{500, 0}, .smoke = {320, 420},
       .smokeScale = 0.5},
  };
  std::vector<float> smokeScales;
  for (const repair::SolderStroke& row : rows) {
    const Pt stroke = row.stroke;
    const double offBy = row.off ? row.off->x * 0.05 : 0.0;
    SCOPED_TRACE(stroke.x == 0 ? "up and down" : "to and fro, then off");
    engine::Sprite* iron = nullptr;
    engine::Sprite* parts[4] = {};  // box, ring, cut wire, joined wire
    SceneRun run([&](FrameScene& s) {
      iron = repair::addSprite(&s, "iron.png", {600, 500});
      parts[0] = repair::addBox(&s, {300, 400}, 0.5, 0.5);
      for (int k = 1; k < 4; ++k) parts[k] = repair::addSprite(&s, "part.png", {300, 400});
    });
    FrameScene& s = run.scene();
    parts[3]->setVisible(false);
    repair::solderJoint(s, iron, row, parts[0], parts[1], parts[2], parts[3]);
    engine::ParticleSystem* smoke = s.burst;
    ASSERT_NE(smoke, nullptr);
    EXPECT_FALSE(smoke->isVisible());
    EXPECT_EQ(parts[0]->getPosition(), (engine::Vec2{2000, 2000}));
    EXPECT_FALSE(parts[1]->isVisible());
    struct Sample {
      double at;
      Pt iron;
      bool smokeShown;
      bool joined;
    };
    const Sample samples[] = {
        {0.52, {300, 400}, true, false},
        {0.77, {300 + stroke.x, 400 + stroke.y}, true, false},
        {1.02, {300, 400}, true, true},
        {1.6, {0, 0}, false, true},
        {2.55, {600 + offBy, 500}, false, true},  // at rest at 2.5 s, then off
    };
    double waited = 0.0;
    for (const Sample& at : samples) {
      run.wait(at.at - waited);
      waited = at.at;
      if (at.iron.x != 0) {  // within one frame's stroke of it
        EXPECT_NEAR(iron->getPositionX(), at.iron.x, 1.01) << at.at;
        EXPECT_NEAR(iron->getPositionY(), at.iron.y, 1.01) << at.at;
      }
      EXPECT_EQ(smoke->isVisible(), at.smokeShown) << at.at;
      EXPECT_EQ(parts[3]->isVisible(), at.joined) << at.at;
      EXPECT_EQ(parts[2]->isVisible(), !at.joined) << at.at;
    }
    run.wait(1.1);
    expectAt(iron, {row.rest.x + (row.off ? row.off->x : 0.0), row.rest.y});  // on its way off, or still at rest
    smokeScales.push_back(smoke->getScale());
  }
  EXPECT_FLOAT_EQ(smokeScales[1], smokeScales[0] * 0.5f);
}

}  // namespace
