#include "engine/engine.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "engine/actions.h"

namespace engine {

namespace {

// Atomic because notices are posted from the host's threads through Director::getInstance().
std::atomic<Engine*> gCurrent{nullptr};

// Held while a host thread hands a notice over and while an engine opens or closes its door, so
// that a notice either reaches a live engine's queue or is dropped, never a half-torn-down one.
std::mutex gHandOverMutex;
Engine* gAcceptingNotices = nullptr;

// --- the silent defaults for backends a runner leaves out --------------------------------------

class SilentAudio final : public AudioBackend {
 public:
  void musicPlay(const std::string&, bool) override {}
  void musicPause() override {}
  void musicResume() override {}
  void musicStop() override {}
  void musicVolume(float) override {}
  void effectPlay(unsigned, const std::string&, bool, float, float, float) override {}
  void effectPause(unsigned) override {}
  void effectResume(unsigned) override {}
  void effectStop(unsigned) override {}
  void effectsPauseAll() override {}
  void effectsResumeAll() override {}
  void effectsStopAll() override {}
  void effectPreload(const std::string&) override {}
  void effectsVolume(float) override {}
  bool effectFinished(unsigned) override { return false; }  // no durations: ids stay until stopped
};

// A host with no Java side: every lookup fails, so the game skips every host call.
class AbsentHost final : public HostBridge {
 public:
  void* environment() override { return nullptr; }
  void* activity() override { return nullptr; }
  std::optional<HostMethod> findStaticMethod(const std::string&, const std::string&,
                                             const std::string&) override {
    return std::nullopt;
  }
  void callStaticVoid(const HostMethod&, const std::vector<int>&) override {}
  std::string callStaticString(const HostMethod&, const std::vector<int>&) override { return {}; }
};

class SilentAnalytics final : public Analytics {
 public:
  void logEvent(const std::string&) override {}
};

class SilentLog final : public HostLog {
 public:
  void write(LogPriority, const std::string&, const std::string&) override {}
};

class SilentMessageBox final : public MessageBoxService {
 public:
  void show(const std::string&, const std::string&) override {}
};

template <class T, class Default>
std::unique_ptr<T> orDefault(std::unique_ptr<T> given) {
  if (given) return given;
  return std::make_unique<Default>();
}

Engine& live(const char* what) {
  if (!gCurrent) {
    std::fprintf(stderr, "engine: %s called while no engine is running\n", what);
    std::abort();
  }
  return *gCurrent.load();
}

}  // namespace

Engine::Engine(EngineConfig config) : trace_(config.trace), random_(config.seed) {
  if (gCurrent) {
    // Two engines would share the game's process-wide state and the director singleton.
    std::fprintf(stderr, "engine: a second Engine was created while one is still running\n");
    std::abort();
  }
  gCurrent = this;

  view_ = std::make_unique<View>(config.framePixels);
  scheduler_ = std::make_unique<Scheduler>();
  actions_ = std::make_unique<ActionManager>();
  events_ = std::make_unique<EventDispatcher>();
  director_.reset(new Director(view_.get(), scheduler_.get(), actions_.get(), events_.get()));

  audio_ = std::make_unique<Audio>(orDefault<AudioBackend, SilentAudio>(std::move(config.audio)));
  store_ = std::make_unique<KeyValueStore>(config.storeFile);
  store_->setTrace(config.trace);
  host_ = orDefault<HostBridge, AbsentHost>(std::move(config.host));
  analytics_ = orDefault<Analytics, SilentAnalytics>(std::move(config.analytics));
  log_ = orDefault<HostLog, SilentLog>(std::move(config.log));
  messageBox_ = orDefault<MessageBoxService, SilentMessageBox>(std::move(config.messageBox));
  textures_ = std::make_unique<TextureCache>(config.assetRoot);
  particles_ = std::make_unique<ParticleWorld>(config.assetRoot, config.seed);
  std::lock_guard<std::mutex> lock(gHandOverMutex);
  gAcceptingNotices = this;
}

Engine::~Engine() {
  {
    std::lock_guard<std::mutex> lock(gHandOverMutex);
    gAcceptingNotices = nullptr;
  }
  // The scene graph goes first, while every service it may call on is still here; nodes freed
  // later (members below) find no current engine and leave the services alone.
  director_->shutdown();
  pool_.drain();
  gCurrent = nullptr;
}

Engine* Engine::current() { return gCurrent; }

bool postToFrameLoop(std::function<void()> notice) {
  std::lock_guard<std::mutex> lock(gHandOverMutex);
  if (gAcceptingNotices == nullptr) return false;
  gAcceptingNotices->director().post(std::move(notice));
  return true;
}

// --- what the game calls ----------------------------------------------------------------------

Audio& audio() { return live("audio()").audio(); }
KeyValueStore* store() { return &live("store()").store(); }
HostBridge& host() { return live("host()").host(); }
Analytics& analytics() { return live("analytics()").analytics(); }
std::uint32_t random32() { return live("random32()").random().next32(); }

void hostLog(LogPriority priority, const std::string& tag, const std::string& text) {
  live("hostLog()").log().write(priority, tag, text);
}

void messageBox(const std::string& message, const std::string& title) {
  live("messageBox()").messageBox().show(message, title);
}

}  // namespace engine
