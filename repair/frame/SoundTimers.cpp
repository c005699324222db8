/*
 * Gives RepairScene its timed cream sound, the screwdriver's frame swap and the tube squeeze. Each
 * sprite runs its own sequence from the same moment, and nothing but equal sums of delays keeps
 * the sprites and the sound timer in step, so a duration changed in one list must be changed in
 * the others.
 */
#include "repair/frame/SoundTimers.h"

#include "engine/engine.h"
#include "repair/frame/RepairScene.h"

using engine::Hide;
using engine::Show;

void RepairScene::repeatSound(void (RepairScene::*sound)(float), const repair::SoundRepeat& r) {
  // The timer takes interval, repeat, delay, which is not the field order of SoundRepeat; all
  // three are numbers, so a swap would still compile.
  schedule(sound, r.interval, r.repeat, r.delay);
}

void RepairScene::Cream_Sound(float) { playEffect("cream_squeez.mp3"); }

void RepairScene::ScrewDriver_ShowHide(float) {
  run(screwDriverFrames[0], {delay(0.5f), Hide::create(), delay(0.25f), Show::create(), delay(0.25f), Hide::create(),
                             delay(0.25f), Show::create()});
  run(screwDriverFrames[1], {delay(0.5f), Show::create(), delay(0.25f), Hide::create(), delay(0.25f), Show::create(),
                             delay(0.25f), Hide::create()});
}

void RepairScene::squeezeTube(engine::Sprite* held, engine::Sprite* squeezing, engine::Sprite* drop, Pt to, Pt home) {
  auto jump = [&] { return engine::JumpTo::create(0.5f, at(to), 60.0f, 1); };
  run(held, {jump(), Hide::create(), delay(0.25f), Show::create(), delay(1.25f), Hide::create(), delay(0.25f),
             Show::create(), moveTo(0.5f, home), Hide::create()});
  run(squeezing, {jump(), Show::create(), delay(0.25f), Hide::create(), delay(1.25f), Show::create(), delay(0.25f),
                  Hide::create(), moveTo(0.5f, home)});
  run(drop, {delay(0.5f), Show::create(), delay(0.25f), Hide::create(), delay(1.25f), Show::create(), delay(0.25f),
             Hide::create(), moveTo(0.5f, {2000, 2000})});
  repeatSound(&RepairScene::Cream_Sound, {.delay = 0.5f, .interval = 2.0f, .repeat = 1});
}
