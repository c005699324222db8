/*
 * Plays a tool's fixed work as action sequences that start together and run on after the call has
 * returned. Each sprite has its own list of delays and moves, and the lists meet only because
 * their times add up, so a changed duration has to be carried into the other lists and the sound
 * timers. For a group, screwTurned picks the screw's row and hands it to turnScrew, which moves
 * the scene's two screwdriver frames and leaves their swapping to ScrewDriver_ShowHide on a timer.
 */
#include "repair/frame/ToolMoves.h"

#include "engine/engine.h"
#include "repair/frame/RepairScene.h"

using namespace repair;

using engine::Hide;
using engine::Show;

// The two lists mirror each other, so one frame is seen at a time, ending on the first. turnScrew
// starts this at 0.5 s, which puts the swaps at 1.0, 1.25, 1.5 and 1.75 s of the turn, before its
// own Hide at 2.5 s or later; a swap after that Hide would bring a frame back into view.
void RepairScene::ScrewDriver_ShowHide(float) {
  run(screwDriverFrames[0], {delay(0.5f), Hide::create(), delay(0.25f), Show::create(), delay(0.25f), Hide::create(),
                             delay(0.25f), Show::create()});
  run(screwDriverFrames[1], {delay(0.5f), Show::create(), delay(0.25f), Hide::create(), delay(0.25f), Show::create(),
                             delay(0.25f), Hide::create()});
}

namespace repair {

void squeezeTube(RepairScene& scene, engine::Sprite* held, engine::Sprite* squeezing, engine::Sprite* drop, Pt to,
                 Pt home) {
  auto jump = [&] { return engine::JumpTo::create(0.5f, at(to), 60.0f, 1); };
  // The held tube is away from 0.5 to 0.75 s and from 2.0 to 2.25 s, just when the squeezing tube
  // and the drop are seen; it reaches home and hides at 2.75 s.
  run(held, {jump(), Hide::create(), delay(0.25f), Show::create(), delay(1.25f), Hide::create(), delay(0.25f),
             Show::create(), moveTo(0.5f, home), Hide::create()});
  run(squeezing, {jump(), Show::create(), delay(0.25f), Hide::create(), delay(1.25f), Show::create(), delay(0.25f),
                  Hide::create(), moveTo(0.5f, home)});
  run(drop, {delay(0.5f), Show::create(), delay(0.25f), Hide::create(), delay(1.25f), Show::create(), delay(0.25f),
             Hide::create(), moveTo(0.5f, kParked)});
  repeatSound(scene, &RepairScene::Cream_Sound, {.delay = 0.5f, .interval = 2.0f, .repeat = 1});
}

void turnScrew(RepairScene& scene, const ScrewTurn& t, std::span<engine::Sprite* const, 3> screw, engine::Node* panel,
                            engine::Node* ring) {
  markerDone(ring);
  // Both frames make the same trip, the hidden one too, so that a swap finds the other in place.
  // The trip ends at 0.5 + 0.75 + 0.25 + 1.0 = 2.5 s, or at 3.0 s with a stop at via.
  for (int f = 0; f < 2; ++f) {
    auto* hop = engine::JumpTo::create(0.5f, at(t.jump), 50.0f, 1);
    run(scene.screwDriverFrames[f], {hop, moveBy(0.75f, f == 0 ? t.turn : t.turnFrame2), delay(0.25f),
                               moveTo(1.0f, t.via ? *t.via : t.rest), t.via ? moveTo(0.5f, t.rest) : nullptr,
                               Hide::create()});
  }
  if (t.out) {
    run(screw[0], {delay(0.75f), Hide::create()});
    run(screw[1], {delay(0.75f), Show::create(), delay(0.25f), Hide::create()});
    // fallBy wins when both are set; with neither, the screw goes to design point (0, 0), so a row
    // that takes a screw out needs one of them.
    engine::Action* away = t.fallBy ? static_cast<engine::Action*>(moveBy(1.0f, *t.fallBy))
                                    : moveTo(1.0f, t.looseTo ? *t.looseTo : Pt{});
    run(screw[2], {delay(1.0f), Show::create(), delay(0.5f), away, Hide::create(),
                   t.backTo ? moveTo(1.0f, *t.backTo) : nullptr});
  } else {
    run(screw[2], {Show::create(), delay(0.75f), Hide::create()});
    run(screw[1], {delay(0.75f), Show::create(), delay(0.25f), Hide::create()});
    run(screw[0], {delay(1.0f), Show::create()});
  }
  scene.scheduleOnce(&RepairScene::ScrewDriver_ShowHide, 0.5f);
  run(panel, {delay(t.panelDelay), Show::create(), t.panelLeaves ? moveBy(1.0f, kSlideOut) : nullptr});
  scene.scheduleOnce(&RepairScene::BoltRotate_Sound, 0.5f);
  scene.scheduleOnce(&RepairScene::BoltPut_Sound, t.putDelay);
}

void screwTurned(RepairScene& scene, const ScrewGroup& g, int k, std::span<engine::Sprite* const, 3> frames) {
  // A negative k becomes a huge index here and fails each bounds check below, as does one past the
  // end. Rows, rings and shownAfter are checked apart, so a group may have fewer rings than rows.
  const auto n = static_cast<std::size_t>(k);
  const ScrewRow* row = n < g.rows.size() ? &g.rows[n] : nullptr;
  if (row) turnScrew(scene, g.out ? row->out : row->in, frames, g.panel, n < g.rings.size() ? g.rings[n] : nullptr);
  if (n < g.shownAfter.size()) run(g.shownAfter[n], {delay(2.5f), Show::create()});
  if (g.setter) scene.scheduleOnce(g.setter, g.setterDelay);
  if (row && row->burst) scene.scheduleOnce(row->burst, 2.0f);
  if (g.stopsHint) scene.stopHint();
}

void putBoltOn(RepairScene& scene, engine::Node* bolt, Pt on, engine::Node* panel, engine::Node* wrench,
               engine::Node* ring) {
  run(bolt, {engine::JumpTo::create(1.0f, at(on), 100.0f, 1)});
  if (ring) {
    markerDone(ring);
    // This has to follow markerDone, which ends the ring's part for the bolt.
    showMarkerAfter(ring, 2.0f);
  }
  run(panel, {moveBy(1.0f, kSlideOut), moveBy(1.0f, kSlideIn)});
  // The 1 s wait is the panel's way out, so the wrench comes in alongside the panel's way back.
  run(wrench, {delay(1.0f), moveBy(1.0f, kSlideIn)});
  scene.scheduleOnce(&RepairScene::BoltPut_Sound, 1.0f);
  playEffect("open_the_popup.mp3");
}

void turnWrench(RepairScene& scene, std::span<engine::Sprite* const, 2> frames, Pt on, Pt home, engine::Node* panel,
                             engine::Node* bolt, engine::Node* fitted, engine::Node* ring) {
  markerDone(ring);
  // Both frames rock alike so that either can be shown at a swap. Jump 1 s, three rocks of 1.5 s
  // and a 0.5 s rest put the swap back at 6 s, home at 7 s and the end of the slide at 8 s, which
  // is why the panel waits 7 s.
  for (int f = 0; f < 2; ++f) {
    engine::Action* swap = f == 0 ? static_cast<engine::Action*>(Hide::create()) : Show::create();
    engine::Action* swapBack = f == 0 ? static_cast<engine::Action*>(Show::create()) : Hide::create();
    run(frames[static_cast<std::size_t>(f)],
        {engine::JumpTo::create(1.0f, at(on), 50.0f, 1), swap, engine::RotateTo::create(0.5f, 30.0f),
         engine::RotateTo::create(1.0f, 0.0f), engine::RotateTo::create(0.5f, 30.0f),
         engine::RotateTo::create(1.0f, 0.0f), engine::RotateTo::create(0.5f, 30.0f),
         engine::RotateTo::create(1.0f, 0.0f), engine::RotateTo::create(0.5f, 0.0f), swapBack, moveTo(1.0f, home),
         moveBy(1.0f, kSlideOut)});
  }
  run(panel, {delay(7.0f), moveBy(1.0f, kSlideOut)});
  run(bolt, {delay(1.0f), Hide::create()});
  run(fitted, {delay(5.0f), Show::create()});
  scene.scheduleOnce(&RepairScene::BoltPut_Sound, 1.0f);
  // Interval 1.5 s, two repeats, first call at 1 s: the sound falls at the start of each outward
  // rock, at 1.0, 2.5 and 4.0 s.
  scene.schedule(&RepairScene::BoltRotate_Sound, 1.5f, 2, 1.0f);
  scene.scheduleCoinAward(6.0f);
}

// In the order of the stroke's ties and of the nodes in the dump: the iron's moves, the wire's
// two pieces, then the smoke, a new burst (the scene's last) kept hidden until the iron is on
// the joint.
void solderJoint(RepairScene& scene, engine::Node* iron, const SolderStroke& s, engine::Node* box, engine::Node* ring,
                              engine::Node* cut, engine::Node* joined) {
  if (box) box->setPosition(at(kParked));
  markerDone(ring);
  // The stroke reversed: {0, -15} gives {0, 15}, so each rub ends where it began and the iron
  // leaves from the joint at 1.5 s, as the smoke hides.
  const Pt back{0.0 - s.stroke.x, 0.0 - s.stroke.y};
  run(iron, {moveTo(0.5f, s.at), moveBy(0.25f, s.stroke), moveBy(0.25f, back), moveBy(0.25f, s.stroke),
             moveBy(0.25f, back), moveTo(1.0f, s.rest), s.off ? moveBy(1.0f, *s.off) : nullptr});
  run(cut, {delay(1.0f), Hide::create()});
  run(joined, {delay(1.0f), Show::create()});
  engine::ParticleSystem* smoke = scene.makeBurst("Smoke.plist", s.smoke, s.smokeScale, {5000, 0.0f}, false);
  hide(smoke);
  run(smoke, {delay(0.5f), Show::create(), delay(1.0f), Hide::create()});
}

}  // namespace repair
