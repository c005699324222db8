// The two small interfaces between a repair scene and the exit popup over it. The frame sits
// below the popup's screen and the popup below the scenes, so neither names the other: the
// frame asks the opener set here to open a popup over its layer, and the popup asks the scene
// below it, as a PausedScene, for what it owes before it goes.
#pragma once

#include "engine/node.h"

// Opens the exit popup over a repair scene's layer.
class ExitPopupOpener {
 public:
  // Lays a new popup over `scene` (its child, drawn at `globalZ`), pausing the game under it;
  // when no popup can be made, nothing is added and nothing stays paused.
  virtual void openOver(engine::Layer& scene, float globalZ) = 0;

 protected:
  ~ExitPopupOpener() = default;
};

// What the exit popup asks of the scene it lies over.
class PausedScene {
 public:
  // Pays at once, silently, every coin award still waiting on the scene's timers, for a scene
  // about to be replaced (the popup's yes). The number of awards paid.
  virtual int payPendingAwards() = 0;

 protected:
  ~PausedScene() = default;
};

// The opener the root sets once at launch; null until then, and a scene then opens nothing.
void setExitPopupOpener(ExitPopupOpener* opener);
ExitPopupOpener* exitPopupOpener();
