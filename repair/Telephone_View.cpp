#include "repair/Telephone_View.h"

namespace {

// The frame around this toy; its repair steps come with the scene itself.
const repair::RepairSceneValues kValues{
    .shelfLevel = 7,
    .repairState = 5,
    .openEvent = "Mendora_Telephone_Open",
    .finishEvent = "Mendora_Telephone_Finish",
    .background = "telephone_bg.png",
    .levelButton = {596.399048, 961.802673},
    .toolComeDelay = 0.1f,
    .firstHintDelay = 1.0f,
    .praiseSlot2 = "fantastic123.mp3",
    .coinZ = {0, 15.0f},
};

}  // namespace

engine::Scene* Telephone_View::createScene() { return makeScene<Telephone_View>(); }

bool Telephone_View::init() {
  if (!beginScene(kValues)) return false;
  buildCoinBox();
  finishSceneStart();
  return true;
}
