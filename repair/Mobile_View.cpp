#include "repair/Mobile_View.h"

namespace {

// The frame around this toy; its repair steps come with the scene itself.
const repair::RepairSceneValues kValues{
    .shelfLevel = 11,
    .repairState = 10,
    .openEvent = "Mendora_Mobile_Open",
    .finishEvent = "Mendora_Mobile_Finish",
    .background = "mobile_repair_bg.png",
    .levelButton = {596.399048, 961.802673},
    .toolComeDelay = 1.0f,
    .firstHintDelay = 2.0f,
    .praiseSlot2 = "awesome123.mp3",
};

}  // namespace

engine::Scene* Mobile_View::createScene() { return makeScene<Mobile_View>(); }

bool Mobile_View::init() {
  if (!beginScene(kValues)) return false;
  buildCoinBox();
  finishSceneStart();
  return true;
}
