// The camera repair scene: a whole play from the shelf to the test shot and out through the exit
// popup, and the camera's own edges: the dust rub's count of counted rubs, the lens bursts that
// come twice with one praise voice and the lens hints over the step-8 hint, jigsaw pieces and
// screws in any order, the repeating soldering sound, the tools picked up again after their
// stage's last item, and the exit popup in the middle of the lens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/globals.h"
#include "common/placement.h"
#include "engine/engine.h"
#include "plays/Camera_Repairing.h"
#include "repair/Camera_Repairing.h"
#include "screen_helpers.h"

namespace {

using game_test::GameRun;
using game_test::indexOf;
using game_test::withPrefix;
using screen_test::Gesture;
using screen_test::Point;
using screen_test::RepairPlayer;
using screen_test::WholePlay;
using namespace screen_test::gesture;

using namespace plays::camera;

TEST(CameraScene, WholePlayFromTheShelfAndBack) {
  GameRun run;
  RepairPlayer play(run);
  const WholePlay whole = plays::camera::play();
  auto* camera = dynamic_cast<Camera_Repairing*>(play.fromTheShelf(whole));
  ASSERT_NE(camera, nullptr);
  const std::size_t start = run.mark();
  play.perform(untilTheShot());
  ASSERT_EQ(camera->stepCounter, 72);
  EXPECT_EQ(camera->lensStep, 19);
  EXPECT_TRUE(camera->frontLayer->isVisible());
  EXPECT_FALSE(camera->backLayer->isVisible());

  const std::size_t shot = run.mark();
  const std::vector<Gesture> theShot = plays::camera::theShot();
  ASSERT_EQ(theShot.size(), 2u);
  play.perform(theShot[0]);  // the new shutter button: the test shot
  EXPECT_EQ(ToyClean_Var[6], 2);
  EXPECT_TRUE(screen_test::inOrder(screen_test::texts(run.linesSince(shot)),
                                   {"sound play camera_small_flash.mp3", "event Mendora_CameraRepair_Finish",
                                    "sound play open_the_popup.mp3", "sound play button_touch.mp3"}));
  EXPECT_TRUE(camera->flashLight->isVisible());
  play.perform(theShot[1]);
  EXPECT_FALSE(camera->flashLight->isVisible());
  EXPECT_EQ(camera->levelButton->getPosition(), (engine::Vec2{384, 512}));
  EXPECT_EQ(camera->levelButton->getRotation(), 360.0f);
  const auto end = screen_test::texts(run.linesSince(shot));
  EXPECT_TRUE(screen_test::inOrder(end, {"sound play particles_sound.mp3", "sound play cheer.mp3"}));
  EXPECT_EQ(withPrefix(run.linesSince(shot), "store set-int CoinScore").size(), 0u);  // no award at the end

  play.expectTheFinish(whole);
  const auto all = screen_test::texts(run.linesSince(start));
  EXPECT_EQ(screen_test::count(all, "sound play 342722__pinwheel__ting.mp3"), 1);
  EXPECT_EQ(screen_test::count(all, "sound play put_on_tray_metal.mp3"), 4);  // twice a soldering
  EXPECT_EQ(screen_test::count(all, "sound play camera_small_flash.mp3"), 1);

  // The repaired camera: every part in its place, the solder under the closed back.
  for (engine::Sprite* s : {camera->newLens, camera->newFlash, camera->newButton}) EXPECT_TRUE(s->isVisible());
  for (engine::Sprite* blob : camera->solderBlobs) EXPECT_TRUE(blob->isVisible());
  for (const auto& screw : camera->screws) EXPECT_TRUE(screw[0]->isVisible());
  EXPECT_FALSE(camera->screwdrivers[0]->isVisible());
  EXPECT_FALSE(camera->heldScrew->isVisible());
  EXPECT_NEAR(camera->iron->getPositionX(), 1176.799f, 0.01f);

  EXPECT_NE(play.leaveThroughTheExitPopup(whole), nullptr);
}

// A camera scene on its own, past its first hint and tool sound, with a stage brought on by
// setting its counters and putting its tools where the stage before would have left them.
struct CameraRun : screen_test::SceneAlone<Camera_Repairing> {
  Camera_Repairing*& camera = scene;
  CameraRun() : SceneAlone("wait 1.2") {}
};

bool isPraise(const std::string& line) {
  for (const char* clip : {"amezing123.mp3", "awesome123.mp3", "fantastic123.mp3", "wonderful123.mp3", "great123.mp3",
                           "perfect123.mp3", "well_done123.mp3"}) {
    if (line == std::string("sound play ") + clip) return true;
  }
  return false;
}
int praiseCount(const std::vector<std::string>& lines) {
  int n = 0;
  for (const std::string& l : lines) n += isPraise(l) ? 1 : 0;
  return n;
}

// The dust rub completes in the move that wears the last spot down, one short of clearing it:
// the two clean spots burst in the moves that took them to 9 and were parked done, and the
// completion sets every spot to 0, the clean ones too. The next move bursts all three again,
// with one praise voice.
TEST(CameraScene, DustRubCompletionBurstsEverySpotAgain) {
  CameraRun run;
  ASSERT_NE(run.camera, nullptr);
  const std::size_t mark = run.mark();
  run.play.perform({down(kDustPanel), rub(dustOn({366.0, 488.6}), 82, 2), rub(dustOn({367.2, 320.0}), 82, 2),
                    rub(dustOn({369.6, 179.4}), 81, 2)});
  ASSERT_EQ(run.camera->stepCounter, 2);
  EXPECT_EQ(screen_test::count(run.textsFrom(mark), "sound play 342722__pinwheel__ting.mp3"), 1);
  EXPECT_EQ(screen_test::count(run.textsFrom(mark), "sound play particles_sound.mp3"), 2);
  for (engine::Sprite* spot : run.camera->dustSpots) EXPECT_EQ(spot->getOpacity(), 0);
  run.run({"frames 1"});
  const std::size_t after = run.mark();
  run.play.perform({rub({200, 200}, 1, 0), frames(2), rub({200, 200}, 1, 0), waitFor(0.2)});
  const auto lines = run.textsFrom(after);
  EXPECT_EQ(screen_test::count(lines, "sound play particles_sound.mp3"), 3);
  EXPECT_EQ(praiseCount(lines), 1);
  for (engine::Sprite* spot : run.camera->dustSpots) EXPECT_EQ(spot->getOpacity(), 11);
}

// Each burst of the lens stage shows the step-8 row and the lens row: two particle systems, two
// "particles_sound.mp3", one praise voice (the second request restarts the first), and
// "tool_aayu.mp3" a second later.
TEST(CameraScene, LensBurstComesTwiceWithOnePraiseVoice) {
  CameraRun run;
  ASSERT_NE(run.camera, nullptr);
  Camera_Repairing& c = *run.camera;
  c.stepCounter = 8;
  c.lensStep = 9;
  auto systems = [&c] {
    int n = 0;
    for (engine::Node* child : c.getChildren()) n += child->describe() == "Gen_Par.plist" ? 1 : 0;
    return n;
  };
  const int before = systems();
  const std::size_t mark = run.mark();
  const long long tapped = run.sim().frame();
  run.play.perform({tap(kLensSeat), waitFor(2.5)});
  EXPECT_EQ(c.lensStep, 10);
  EXPECT_EQ(systems(), before + 2);
  EXPECT_EQ(c.burst->getPosition(), designPoint(363.999176, 283.042358));  // the lens row fires last
  const auto lines = run.linesSince(mark);
  const auto texts = screen_test::texts(lines);
  EXPECT_EQ(screen_test::count(texts, "sound play particles_sound.mp3"), 2);
  EXPECT_EQ(praiseCount(texts), 1);
  EXPECT_EQ(screen_test::frameOfFirst(lines, "sound play particles_sound.mp3") - tapped, 60);
  EXPECT_EQ(screen_test::frameOfFirst(lines, "sound play tool_aayu.mp3") - tapped, 120);
  EXPECT_EQ(screen_test::frameOfFirst(lines, "sound play drop_general_item.mp3") - tapped, 60);
}

// The pieces go in any order; each one moved once straight onto its target is placed in that
// move, and the third completes the jigsaw in the same move.
TEST(CameraScene, JigsawPiecesInAnyOrder) {
  for (const std::vector<int>& order : {std::vector<int>{0, 1, 2}, {2, 0, 1}, {1, 2, 0}}) {
    SCOPED_TRACE(::testing::PrintToString(order));
    CameraRun run;
    ASSERT_NE(run.camera, nullptr);
    Camera_Repairing& c = *run.camera;
    c.stepCounter = 151;
    run.play.perform({tap(kCrack), waitFor(1.1)});
    ASSERT_EQ(c.stepCounter, 152);
    int placed = 0;
    for (int n : order) {
      run.play.perform({down(kPieceRest[n])});
      EXPECT_EQ(c.pieceFlags[n], 1);
      run.play.perform(rub(kPieceTarget[n], 1, 0));
      ++placed;
      EXPECT_EQ(c.stepCounter, placed == 3 ? 155 : 152);
      EXPECT_EQ(c.pieceFlags[n], placed == 3 ? 3 : 2);
      run.play.perform({up(kPieceTarget[n]), waitFor(0.2)});
    }
    run.play.perform(waitFor(4.0));
    EXPECT_EQ(c.stepCounter, 47);
    EXPECT_EQ(c.pendingCoinAwards(), 0);
  }
}

// Both screw stages: the screws in any order, one a drag; the move that reaches the fourth ends
// there, and the all-done test fires on the next move; the stage's setter then closes it.
TEST(CameraScene, ScrewsInAnyOrderAllDoneOnTheNextMove) {
  struct Case {
    const char* name;
    bool back;
    std::vector<int> order;
  };
  for (const Case& k : {Case{"out 1234", false, {0, 1, 2, 3}}, Case{"out 4132", false, {3, 0, 2, 1}},
                        Case{"back 4321", true, {3, 2, 1, 0}}, Case{"back 2413", true, {1, 3, 0, 2}}}) {
    SCOPED_TRACE(k.name);
    CameraRun run;
    ASSERT_NE(run.camera, nullptr);
    Camera_Repairing& c = *run.camera;
    int* flags = k.back ? c.screwBackFlags : c.screwFlags;
    const int pickUp = k.back ? 66 : 47;
    c.stepCounter = pickUp;
    run.place(c.screwdriverPanel, {695.5495, 560.800262});
    for (std::size_t i = 0; i < k.order.size(); ++i) {
      const int n = k.order[i];
      run.play.perform({down(kScrewdriverPanel), rub(tipOn(kScrews[n]), 1, 0)});
      EXPECT_EQ(c.stepCounter, pickUp + 2);
      EXPECT_EQ(flags[n], 1);
      EXPECT_EQ(repair::countOf(std::span<const int>(flags, 4), 1), static_cast<int>(i + 1));
      if (i == 3) {
        const std::size_t mark = run.mark();
        run.play.perform(rub(tipOn(kScrews[n]), 1, 0));  // the next move
        EXPECT_TRUE(repair::allAre(std::span<const int>(flags, 4), 2));
        run.play.perform({up(tipOn(kScrews[n])), waitFor(3.9)});
        EXPECT_EQ(withPrefix(run.linesSince(mark), "store set-int CoinScore").size(), 1u);
      } else {
        run.play.perform({up(tipOn(kScrews[n])), waitFor(2.6)});
        EXPECT_EQ(c.stepCounter, pickUp);
      }
    }
    EXPECT_EQ(c.stepCounter, k.back ? 70 : 50);
    EXPECT_TRUE(repair::allAre(std::span<const int>(flags, 4), k.back ? 5 : 3));
  }
}

// A soldering plays "put_on_tray_metal.mp3" twice, 0.5 s and 1.0 s after the iron reaches a
// wire point, and is back at 62 after 2.5 s.
TEST(CameraScene, SolderingSoundPlaysTwice) {
  CameraRun run;
  ASSERT_NE(run.camera, nullptr);
  Camera_Repairing& c = *run.camera;
  c.stepCounter = 62;
  run.place(c.iron, {676.799011, 509.295807});
  for (int wire : {1, 0}) {
    SCOPED_TRACE(wire);
    run.play.perform(down(kIron));
    const std::size_t mark = run.mark();
    const long long reached = run.sim().frame();
    run.play.perform({rub(ironOn(kWirePoints[wire]), 1, 0), up(ironOn(kWirePoints[wire]))});
    EXPECT_EQ(c.stepCounter, 64);
    EXPECT_EQ(c.wireFlags[wire], 1);
    run.play.perform(waitFor(2.6));
    EXPECT_EQ(c.stepCounter, 62);
    std::vector<long long> at;
    for (const auto& line : withPrefix(run.linesSince(mark), "sound play put_on_tray_metal.mp3")) {
      at.push_back(screen_test::frameOf(line) - reached);
    }
    EXPECT_EQ(at, (std::vector<long long>{30, 60}));
  }
}

// A tool picked up again between its stage's last item and the stage's closing setter is never
// left drawn over the camera: held through the setter it is put away, and the iron let go after
// the completion sent it out goes out, not back onto its panel place.
TEST(CameraScene, ToolsPickedUpAgainAfterTheirStage) {
  struct Case {
    const char* name;
    int pickUp;         // step of the tool's pick-up
    bool letGo;         // released before the stage's setter, else held through it
    int closed;         // the setter's step
  };
  for (const Case& k : {Case{"screwdriver held through GenVar_50", 47, false, 50},
                        Case{"iron held through GenVar_65", 62, false, 65},
                        Case{"iron let go after its completion", 62, true, 65},
                        Case{"screwdriver held through GenVar_70", 66, false, 70}}) {
    SCOPED_TRACE(k.name);
    CameraRun run;
    ASSERT_NE(run.camera, nullptr);
    Camera_Repairing& c = *run.camera;
    c.stepCounter = k.pickUp;
    const bool isIron = k.pickUp == 62;
    Point toolAt = isIron ? kIron : kScrewdriverPanel;
    Point last = isIron ? ironOn(kWirePoints[1]) : tipOn(kScrews[3]);
    if (isIron) {
      run.place(c.iron, {676.799011, 509.295807});
      c.wireFlags[0] = 1;
    } else {
      run.place(c.screwdriverPanel, {695.5495, 560.800262});
      int* flags = k.pickUp == 47 ? c.screwFlags : c.screwBackFlags;
      for (int n = 0; n < 3; ++n) flags[n] = 1;
    }
    // The last item, then a move that runs the stage's completion.
    run.play.perform({down(toolAt), rub(last, 2, 0.5), up(last), waitFor(2.6)});
    ASSERT_EQ(c.stepCounter, k.pickUp);
    // The tool is back and sliding out: picked up again where it stands now.
    const engine::Node* icon = isIron ? static_cast<engine::Node*>(c.iron) : c.screwdriverPanel;
    const Point now{screen_test::centreOf(icon).x, isIron ? kIron.y : kScrewdriverPanel.y};
    run.play.perform({down(now), rub({400, 600}, 2, 1)});
    ASSERT_EQ(c.stepCounter, k.pickUp + 1);
    if (k.letGo) run.play.perform({up({400, 600}), waitFor(0.6)});
    run.play.perform(waitFor(2.3));
    EXPECT_EQ(c.stepCounter, k.closed);
    if (!k.letGo) run.play.perform({up({400, 600}), waitFor(0.6)});
    if (isIron) {
      EXPECT_EQ(c.iron->getPosition(), designPoint(1176.799011, 509.295807));
    } else {
      EXPECT_FALSE(c.screwdrivers[0]->isVisible());
      EXPECT_FALSE(c.screwdrivers[1]->isVisible());
      EXPECT_FALSE(c.heldScrew->isVisible());
    }
  }
}

// The back key mid-level lays the exit popup over the scene and holds its timers; "no" lets
// the lens stage run on where it stopped.
TEST(CameraScene, ExitPopupMidLevelAndBack) {
  CameraRun run;
  ASSERT_NE(run.camera, nullptr);
  Camera_Repairing& c = *run.camera;
  c.stepCounter = 8;
  c.lensStep = 5;
  run.play.perform({tap(kLensSeat), waitFor(0.5)});
  ASSERT_EQ(c.lensStep, 6);
  const std::size_t mark = run.mark();
  run.run({"key back"});
  EXPECT_EQ(open_check, 1);
  EXPECT_NE(indexOf(run.linesSince(mark), "event N_CameraRepair_Exit_Called"), -1);
  run.play.perform({waitFor(2.0), tap(kLensSeat)});
  EXPECT_EQ(c.lensStep, 6);  // the setter waits with the scene
  const auto popups = screen_test::popupsOn(&c);
  ASSERT_EQ(popups.size(), 1u);
  screen_test::tapOn(run, popups.front()->noButton());
  EXPECT_EQ(open_check, 0);
  EXPECT_NE(indexOf(run.linesSince(mark), "event N_CameraRepair_Exit_NO"), -1);
  run.play.perform(waitFor(0.7));
  EXPECT_EQ(c.lensStep, 7);
  run.play.perform(tap(kLensSeat));
  EXPECT_EQ(c.lensStep, 8);
}

// While the step counter holds 8 the lens rows come after the step-8 row: an even sub-step
// shows its own hint, any other (the new lens held when the hint comes) leaves the step-8 blink
// at the opening the lens goes into.
TEST(CameraScene, LensHintsReplaceTheStep8Hint) {
  struct Case {
    int lensStep;
    Point a;
    bool blink;
  };
  for (const Case& k : {Case{10, {677.998962, 539.88736}, false}, Case{11, {510.197174, 273.60025}, true},
                        Case{14, {406.799164, 245.183258}, true}, Case{18, {208.799255, 393.915527}, true}}) {
    SCOPED_TRACE(k.lensStep);
    CameraRun run;
    ASSERT_NE(run.camera, nullptr);
    Camera_Repairing& c = *run.camera;
    c.stepCounter = 8;
    c.lensStep = k.lensStep;
    c.GenRightPointer_Method(0.0f);
    EXPECT_EQ(c.hint.sprite()->getPosition(), designPoint(k.a.x, k.a.y));
    run.run({"frames 40"});  // a blink stays put; a drag is on its way
    EXPECT_EQ(c.hint.sprite()->getPosition() == designPoint(k.a.x, k.a.y), k.blink);
  }
}

}  // namespace
