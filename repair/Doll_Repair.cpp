#include "repair/Doll_Repair.h"

namespace {

// The frame around this toy; its repair steps come with the scene itself.
const repair::RepairSceneValues kValues{
    .shelfLevel = 9,
    .repairState = 3,
    .openEvent = "Mendora_DollRepair_Open",
    .finishEvent = "Mendora_DollRepair_Finish",
    .background = "doll_reapair_bg.png",
    .levelButton = {596.399048, 961.802673},
    .toolComeDelay = 0.1f,
    .firstHintDelay = 1.0f,
    .praiseSlot2 = "fantastic123.mp3",
};

}  // namespace

engine::Scene* Doll_Repair::createScene() { return makeScene<Doll_Repair>(); }

bool Doll_Repair::init() {
  if (!beginScene(kValues)) return false;
  buildCoinBox();
  finishSceneStart();
  return true;
}
