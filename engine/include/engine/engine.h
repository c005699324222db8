// The engine context: owns every engine service for one run of the game. The runner (the
// simulator, the desktop window, the phone's host) makes one Engine, installs its backends,
// and drives frames and input through it. Game code reaches the services through the free
// functions below, which always address the current Engine.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/audio.h"
#include "engine/director.h"
#include "engine/host.h"
#include "engine/input.h"
#include "engine/particles.h"
#include "engine/platform.h"
#include "engine/ref.h"
#include "engine/scheduler.h"
#include "engine/sprite.h"
#include "engine/store.h"

namespace engine {

struct EngineConfig {
  Size framePixels{1080, 1920};
  std::filesystem::path assetRoot = "Resources";
  std::filesystem::path storeFile;  // empty: in memory only
  std::uint32_t seed = 1;
  // Backends; a null one is replaced by a silent default.
  std::unique_ptr<AudioBackend> audio;
  std::unique_ptr<HostBridge> host;
  std::unique_ptr<Analytics> analytics;
  std::unique_ptr<HostLog> log;
  std::unique_ptr<MessageBoxService> messageBox;
  // Where engine services write their trace lines (director, store); may be empty.
  TraceSink trace;
};

class Engine {
 public:
  explicit Engine(EngineConfig config);
  ~Engine();  // drops the running scene, drains the release pool, tears down services
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The one live engine; null outside a run.
  static Engine* current();

  Director& director() { return *director_; }
  View& view() { return *view_; }
  Scheduler& scheduler() { return *scheduler_; }
  ActionManager& actions() { return *actions_; }
  EventDispatcher& events() { return *events_; }
  Audio& audio() { return *audio_; }
  KeyValueStore& store() { return *store_; }
  HostBridge& host() { return *host_; }
  Analytics& analytics() { return *analytics_; }
  HostLog& log() { return *log_; }
  MessageBoxService& messageBox() { return *messageBox_; }
  Random& random() { return random_; }
  TextureCache& textures() { return *textures_; }
  ParticleWorld& particles() { return *particles_; }
  ReleasePool& releasePool() { return pool_; }
  void trace(const std::string& line) const { if (trace_) trace_(line); }

 private:
  TraceSink trace_;
  ReleasePool pool_;  // drained last but one: before the services it may still reference
  std::unique_ptr<View> view_;
  std::unique_ptr<Scheduler> scheduler_;
  std::unique_ptr<ActionManager> actions_;
  std::unique_ptr<EventDispatcher> events_;
  std::unique_ptr<Director> director_;
  std::unique_ptr<Audio> audio_;
  std::unique_ptr<KeyValueStore> store_;
  std::unique_ptr<HostBridge> host_;
  std::unique_ptr<Analytics> analytics_;
  std::unique_ptr<HostLog> log_;
  std::unique_ptr<MessageBoxService> messageBox_;
  std::unique_ptr<TextureCache> textures_;
  std::unique_ptr<ParticleWorld> particles_;  // its systems' own random streams come from the seed
  Random random_;
};

// --- what the game calls ----------------------------------------------------------------
Audio& audio();
KeyValueStore* store();  // the one shared instance (the game keeps handles to it)
HostBridge& host();
Analytics& analytics();
std::uint32_t random32();
void hostLog(LogPriority priority, const std::string& tag, const std::string& text);
void messageBox(const std::string& message, const std::string& title);
// Thread-safe: hands a notice to the running engine's frame loop (it runs at the start of the
// next frame). False, and the notice dropped, when no engine is running or one is shutting down.
bool postToFrameLoop(std::function<void()> notice);

// The engine's native start-up hook. The game defines it; the runner calls it once, before the
// window exists, and the game creates its application object there.
void engine_app_init();

}  // namespace engine
