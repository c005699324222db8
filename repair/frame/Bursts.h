// Bursts: the step-burst table's rows (BurstCase, run by `Etc_Method` by the step counter or a
// test of the scene, as hint rows are), and the bursts outside it. A step-burst row may name
// another particle file ("View_End.plist") and leave out the particle sound; a per-item burst
// (`Bolt1_ETC`, `Wire1_ETC`, `Jigsaw1_Particle` and their kin) is one ItemBurst row run by
// RepairScene::BurstAt<row> or itemBurst. The burst made last is the scene's `burst`
// (RepairScene::makeBurst).
#pragma once

#include <optional>

#include "repair/frame/Units.h"

class RepairScene;

namespace repair {

// One row of a scene's step-burst table (`Etc_Method`). Matching as for hint rows.
struct BurstCase {
  int step = 0;
  bool burst = false;  // a burst from `plist` at `at`, with "particles_sound.mp3" unless particleSound is false
  Pt at = {};
  double scale = 1.0;
  ZOrder z{5000, 0.0f};
  const char* extraSound = nullptr;  // played right after the burst and its particle sound
  bool praise = true;                // the praise voice 0.25 s later
  float toolBack = kNone;            // `ToolBack_Sound` after this delay
  float toolCome = kNone;            // `ToolCome_Sound` after this delay
  bool (*when)(const RepairScene&) = nullptr;
  const char* plist = "Gen_Par.plist";  // the burst's particle file
  bool particleSound = true;            // "particles_sound.mp3" with the burst
};

// Row makers for a scene's step-burst table: a "Gen_Par.plist" burst at a point, or the praise
// voice alone, each with the tool sounds after their delays (kNone: none).
constexpr BurstCase stepBurst(int step, Pt at, double scale, float toolBack = kNone, float toolCome = kNone,
                              ZOrder z = {5000, 0.0f}) {
  return {.step = step, .burst = true, .at = at, .scale = scale, .z = z, .toolBack = toolBack, .toolCome = toolCome};
}
constexpr BurstCase stepPraise(int step, float toolBack = kNone, float toolCome = kNone) {
  return {.step = step, .toolBack = toolBack, .toolCome = toolCome};
}

// One per-item burst.
struct ItemBurst {
  Pt at = {};
  double scale = 0.5;
  ZOrder z{5000, 0.0f};
  const char* plist = "Gen_Par.plist";
  bool particleSound = true;   // "particles_sound.mp3"
  float praiseDelay = 0.25f;   // `rendomsound`; kNone: no praise
  const char* extraSound = nullptr;  // played after the particle sound
  std::optional<Pt> scaleXY = {};    // per-axis design scales (each times its own factor); `scale` when empty
};

// A per-item burst from its row: the particles at its point with its scale and order, the
// particle sound where the row has it, the praise voice after its delay (kNone: none).
void itemBurst(RepairScene& scene, const ItemBurst& b);

}  // namespace repair
