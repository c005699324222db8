#include "repair/frame/Bursts.h"

#include "repair/frame/RepairScene.h"

namespace repair {

void itemBurst(RepairScene& scene, const ItemBurst& b) {
  scene.makeBurst(b.plist, b.at, b.scale, b.z, b.particleSound, b.scaleXY);
  playEffect(b.extraSound);
  if (b.praiseDelay >= 0.0f) scene.scheduleOnce(&RepairScene::rendomsound, b.praiseDelay);
}

}  // namespace repair

// Two awards due together on this timer are one call: the steps that rely on it say so.
void RepairScene::scheduleCoinAwardKeyed(float delaySeconds) { scheduleOnce(&RepairScene::CoinPlus_Method, delaySeconds); }
