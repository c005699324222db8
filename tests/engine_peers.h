// What the tests read of engine classes that no public call shows.
#pragma once

#include "engine/progress_bar.h"

namespace engine {

struct ProgressBarPeer {
  // The stores that changed the bar's value: a store of the value it holds already is none.
  static unsigned storeCount(const ProgressBar& bar) { return bar.stores_; }
};

}  // namespace engine
