#include "repair/Giraffe_View.h"

namespace {

// The frame around this toy; its repair steps come with the scene itself.
const repair::RepairSceneValues kValues{
    .shelfLevel = 4,
    .repairState = 7,
    .openEvent = "Mendora_Giraffe_Open",
    .finishEvent = "Mendora_Giraffe_Finish",
    .background = "Giraffe_repair_bg.png",
    .levelButton = {596.399048, 961.802673},
    .firstStep = 101,
    .toolComeDelay = 0.01f,
    .firstHintDelay = 1.0f,
    .praiseSlot2 = "fantastic123.mp3",
};

}  // namespace

engine::Scene* Giraffe_View::createScene() { return makeScene<Giraffe_View>(); }

bool Giraffe_View::init() {
  if (!beginScene(kValues)) return false;
  buildCoinBox();
  finishSceneStart();
  return true;
}
