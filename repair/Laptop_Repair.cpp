#include "repair/Laptop_Repair.h"

namespace {

// The frame around this toy; its repair steps come with the scene itself.
const repair::RepairSceneValues kValues{
    .shelfLevel = 6,
    .repairState = 4,
    .openEvent = "Mendora_LaptopRepair_Open",
    .finishEvent = "Mendora_LaptopRepair_Finish",
    .background = "cycle_repair_bg.png",
    .levelButton = {596.399048, 961.802673},
    .firstHintDelay = 1.0f,
    .praiseSlot2 = "fantastic123.mp3",
};

}  // namespace

engine::Scene* Laptop_Repair::createScene() { return makeScene<Laptop_Repair>(); }

bool Laptop_Repair::init() {
  if (!beginScene(kValues)) return false;
  buildCoinBox();
  finishSceneStart();
  return true;
}
