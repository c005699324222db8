#include "repair/frame/Bursts.h"

#include "repair/frame/RepairScene.h"

using namespace repair;

void RepairScene::itemBurst(const repair::ItemBurst& b) {
  makeBurst(b.plist, b.at, b.scale, b.z, b.particleSound, b.scaleXY);
  playEffect(b.extraSound);
  if (b.praiseDelay >= 0.0f) scheduleOnce(&RepairScene::rendomsound, b.praiseDelay);
}

// Two awards due together on this timer are one call: the steps that rely on it say so.
void RepairScene::scheduleCoinAwardKeyed(float delaySeconds) { scheduleOnce(&RepairScene::CoinPlus_Method, delaySeconds); }
