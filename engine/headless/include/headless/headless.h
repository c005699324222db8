// Everything a headless run needs: the recording backends and one call that installs them.
#pragma once

#include "engine/engine.h"
#include "headless/in_process_host.h"
#include "headless/recorders.h"
#include "headless/recording_audio.h"

namespace headless {

// Non-owning views of the backends that makeConfig put into a config; they live as long as
// the Engine made from it.
struct Recorders {
  RecordingAudio* audio = nullptr;
  InProcessHost* host = nullptr;
  RecordingAnalytics* analytics = nullptr;
  RecordingLog* log = nullptr;
  RecordingMessageBox* messageBox = nullptr;
};

// Fills `config` with a recording backend for every service (replacing any already there),
// all writing to `trace`, and makes `trace` the config's own sink for the director and store.
// The other settings (window, store file, seed, assets) are left to the caller.
Recorders makeConfig(const engine::TraceSink& trace, engine::EngineConfig& config);

}  // namespace headless
