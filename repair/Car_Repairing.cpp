#include "repair/Car_Repairing.h"

namespace {

// The frame around this toy; its repair steps come with the scene itself.
const repair::RepairSceneValues kValues{
    .shelfLevel = 8,
    .repairState = 8,
    .openEvent = "Mendora_CarRepair_Open",
    .finishEvent = "Mendora_CarRepair_Finish",
    .background = "mobile_repair_bg.png",
    .levelButton = {596.399048, 961.802673},
    .popupZLevelButton = 100.0f,
    .firstStep = 3,
    .toolComeDelay = 0.1f,
    .firstHintDelay = 1.0f,
    .praiseSlot2 = "fantastic123.mp3",
    .coinZ = {0, 15.0f},
};

}  // namespace

engine::Scene* Car_Repairing::createScene() { return makeScene<Car_Repairing>(); }

bool Car_Repairing::init() {
  if (!beginScene(kValues)) return false;
  buildCoinBox();
  finishSceneStart();
  return true;
}
