#include "repair/Casio_View.h"

namespace {

// The frame around this toy; its repair steps come with the scene itself.
const repair::RepairSceneValues kValues{
    .shelfLevel = 10,
    .repairState = 11,
    .openEvent = "Mendora_Casio_Open",
    .finishEvent = "Mendora_Casio_Finish",
    .background = "mobile_repair_bg.png",
    .levelButton = {596.399048, 961.802673},
    .popupZBackKey = 100.0f,
    .toolComeDelay = 0.01f,
    .firstHintDelay = 1.0f,
    .praiseSlot2 = "fantastic123.mp3",
};

}  // namespace

engine::Scene* Casio_View::createScene() { return makeScene<Casio_View>(); }

bool Casio_View::init() {
  if (!beginScene(kValues)) return false;
  buildCoinBox();
  finishSceneStart();
  return true;
}
