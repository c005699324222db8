#include "repair/Cycle_Repair.h"

namespace {

// The frame around this toy; its repair steps come with the scene itself.
const repair::RepairSceneValues kValues{
    .shelfLevel = 2,
    .repairState = 9,
    .openEvent = "Mendora_CycleRepair_Open",
    .finishEvent = "Mendora_CycleRepair_Finish",
    .background = "cycle_repair_bg.png",
    .levelButton = {596.399048, 961.802673},
    .toolComeDelay = 1.0f,
    .firstHintDelay = 2.0f,
    .praiseSlot2 = "awesome123.mp3",
};

}  // namespace

engine::Scene* Cycle_Repair::createScene() { return makeScene<Cycle_Repair>(); }

bool Cycle_Repair::init() {
  if (!beginScene(kValues)) return false;
  buildCoinBox();
  finishSceneStart();
  return true;
}
