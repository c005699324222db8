// The banner squeeze of a repair scene's layer, and the game's one background music, which the
// squeeze starts again whenever it finds it stopped.
#pragma once

#include "engine/node.h"

inline constexpr const char* kBackgroundMusic = "BGM_game3_brisk.mp3";

// Restarts the music when it is not playing and, once the ad service reports a banner height,
// shrinks the layer from the top by that height. `bannerHeight` asks the ad service (the
// bridge's Brightlane::getBannerHeight, which sits above this layer); it is asked only while the
// layer is not yet squeezed. A repair scene calls this at its start and every second after.
void GetBannerHeight(engine::Node* layer, int (*bannerHeight)());
