// The registry of whole plays, one row per repair scene that has one, in shelf order. A scene
// joins by its header here and one row below.
#include <algorithm>

#include "plays/Camera_Repairing.h"
#include "plays/Car_Repairing.h"
#include "plays/Casio_View.h"
#include "plays/Cycle_Repair.h"
#include "plays/Doll_Repair.h"
#include "plays/Giraffe_View.h"
#include "plays/Laptop_Repair.h"
#include "plays/Mobile_View.h"
#include "plays/Teddy_View.h"
#include "plays/Telephone_View.h"
#include "plays/Tiger_View.h"
#include "plays/play.h"

namespace plays {

namespace {

constexpr PlayRow kPlays[] = {
    {1, &tiger::play},
    {2, &cycle::play},
    {3, &camera::play},
    {4, &giraffe::play},
    {5, &teddy::play},
    {6, &laptop::play},
    {7, &telephone::play},
    {8, &car::play},
    {9, &doll::play},
    {10, &casio::play},
    {11, &mobile::play},
};

}  // namespace

std::span<const PlayRow> registeredPlays() { return kPlays; }

const PlayRow* playOfLevel(int level) {
  const auto row = std::find_if(std::begin(kPlays), std::end(kPlays), [level](const PlayRow& r) { return r.level == level; });
  return row == std::end(kPlays) ? nullptr : row;
}

}  // namespace plays
