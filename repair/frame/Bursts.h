// Bursts and hint aimers outside the two keyed tables. A step-burst row (BurstCase, in
// RepairScene.h) may name another particle file ("View_End.plist") and leave out the particle
// sound; a per-item burst (`Bolt1_ETC`, `Wire1_ETC`, `Jigsaw1_Particle` and their kin) is one
// ItemBurst row run by RepairScene::BurstAt<row> or itemBurst; a one-shot hint aimer is one
// HintCase row run by RepairScene::AimHint<row> with the same hand as `GenRightPointer_Method`.
#pragma once

#include <optional>

#include "repair/frame/Units.h"

class RepairScene;

namespace repair {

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
