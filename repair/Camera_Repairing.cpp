#include "repair/Camera_Repairing.h"

namespace {

// The frame around this toy; its repair steps come with the scene itself.
const repair::RepairSceneValues kValues{
    .shelfLevel = 3,
    .repairState = 6,
    .openEvent = "Mendora_CameraRepair_Open",
    .finishEvent = "Mendora_CameraRepair_Finish",
    .background = "camera_repair_bg.png",
    .levelButton = {596.399048, 961.802673},
    .toolComeDelay = 0.1f,
    .firstHintDelay = 1.0f,
    .praiseSlot2 = "fantastic123.mp3",
    .coinZ = {0, 15.0f},
};

}  // namespace

engine::Scene* Camera_Repairing::createScene() { return makeScene<Camera_Repairing>(); }

bool Camera_Repairing::init() {
  if (!beginScene(kValues)) return false;
  buildCoinBox();
  finishSceneStart();
  return true;
}
