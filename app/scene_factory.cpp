#include "app/scene_factory.h"

#include "common/exit_popup.h"
#include "common/repair_scenes.h"
#include "repair/Camera_Repairing.h"
#include "repair/Car_Repairing.h"
#include "repair/Casio_View.h"
#include "repair/Cycle_Repair.h"
#include "repair/Doll_Repair.h"
#include "repair/Giraffe_View.h"
#include "repair/Laptop_Repair.h"
#include "repair/Mobile_View.h"
#include "repair/Teddy_View.h"
#include "repair/Telephone_View.h"
#include "repair/Tiger_View.h"
#include "screens/Exit_PopUp_Ad_View.h"

namespace {

// By customer number, as the customer scene numbers its customers (index 0 unused).
constexpr SceneMaker kRepairScenes[12] = {
    nullptr,
    &Teddy_View::createScene,
    &Giraffe_View::createScene,
    &Car_Repairing::createScene,
    &Tiger_View::createScene,
    &Camera_Repairing::createScene,
    &Doll_Repair::createScene,
    &Laptop_Repair::createScene,
    &Telephone_View::createScene,
    &Cycle_Repair::createScene,
    &Mobile_View::createScene,
    &Casio_View::createScene,
};

}  // namespace

void linkScenes() {
  setRepairScenes(kRepairScenes);
  setExitPopupOpener(&Exit_PopUp_Ad_View::opener());
}
