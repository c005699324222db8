/*
 * Creates the five recording backends on one trace sink and moves them into the config, which then
 * owns them, while the caller keeps plain pointers for inspection.
 */
#include "headless/headless.h"

#include <memory>

namespace headless {

Recorders makeConfig(const engine::TraceSink& trace, engine::EngineConfig& config) {
  auto audio = std::make_unique<RecordingAudio>(trace);
  auto host = std::make_unique<InProcessHost>(trace);
  auto analytics = std::make_unique<RecordingAnalytics>(trace);
  auto log = std::make_unique<RecordingLog>(trace);
  auto messageBox = std::make_unique<RecordingMessageBox>(trace);
  // The pointers must be taken before the moves below, which leave the local owners null.
  const Recorders views{audio.get(), host.get(), analytics.get(), log.get(), messageBox.get()};
  config.audio = std::move(audio);
  config.host = std::move(host);
  config.analytics = std::move(analytics);
  config.log = std::move(log);
  config.messageBox = std::move(messageBox);
  config.trace = trace;
  return views;
}

}  // namespace headless
