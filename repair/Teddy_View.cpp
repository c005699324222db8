#include "repair/Teddy_View.h"

namespace {

// The frame around this toy; its repair steps come with the scene itself.
const repair::RepairSceneValues kValues{
    .shelfLevel = 5,
    .repairState = 1,
    .openEvent = "Mendora_Teddy_Open",
    .finishEvent = "Mendora_Teddy_Finish",
    .background = "Teddy_repair_bg.png",
    .levelButton = {596.399048, 961.802673},
    .toolComeDelay = 0.1f,
    .firstHintDelay = 1.0f,
    .praiseSlot2 = "perfect123.mp3",
};

}  // namespace

engine::Scene* Teddy_View::createScene() { return makeScene<Teddy_View>(); }

bool Teddy_View::init() {
  if (!beginScene(kValues)) return false;
  buildCoinBox();
  finishSceneStart();
  return true;
}
