// Sounds and events: a one-shot effect, a tool's looping sound, an analytics event, and a frame
// sound repeated on a timer with a first delay, an interval and a repeat count (calls are the
// count plus one). The frame's named sounds (`ToolCome_Sound` and the rest) are the scene's
// timed callbacks (RepairScene.h), so that asking for one again while it waits starts it over.
#pragma once

class RepairScene;

namespace repair {

// A one-shot effect at full volume; nothing for a null file.
void playEffect(const char* file);
// A looping effect, paused at once when `paused` (a rubbing tool's, resumed by its rubs); its id.
unsigned startLoop(const char* file, bool paused);
// An analytics event; nothing for a null name.
void logEvent(const char* name);

// A repeating timer's numbers, in seconds.
struct SoundRepeat {
  float delay = 0.0f;     // until the first call
  float interval = 0.0f;  // between calls
  unsigned repeat = 0;    // calls after the first
};

// A frame sound on the scene's repeating timer: first call after r.delay, then every
// r.interval, r.repeat + 1 calls in all. Asked for again while it has calls left, it starts over.
void repeatSound(RepairScene& scene, void (RepairScene::*sound)(float), const SoundRepeat& r);

}  // namespace repair
