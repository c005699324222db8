/*
 * Holds the opener and the scene table that are registered at launch, and looks both up for
 * callers that cannot name the classes behind them.
 */
#include "common/exit_popup.h"
#include "common/repair_scenes.h"

namespace {

ExitPopupOpener* gOpener = nullptr;
std::span<const SceneMaker> gRepairScenes;

}  // namespace

void setExitPopupOpener(ExitPopupOpener* opener) { gOpener = opener; }
ExitPopupOpener* exitPopupOpener() { return gOpener; }

void setRepairScenes(std::span<const SceneMaker> byCustomer) { gRepairScenes = byCustomer; }

engine::Scene* makeRepairScene(int customer) {
  // With a table of 5 entries, customer 4 is the last one served and 5 gives null.
  if (customer < 0 || static_cast<std::size_t>(customer) >= gRepairScenes.size()) return nullptr;
  const SceneMaker make = gRepairScenes[static_cast<std::size_t>(customer)];
  return make ? make() : nullptr;
}
