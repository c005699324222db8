// What the host's Java side calls: the library's load hook, the main activity's frame-loop
// natives and the rewarded-video class's three notices.
//
// The activity reports the surface, calls nativeFrame once per frame and ends the run on one
// thread, which becomes the frame loop's. Input and the reward notices may come from any
// thread (on a phone touches come on the UI thread while frames run on the render thread):
// they only post to a queue, and the frame thread carries them out, in the order they came,
// at the start of its next frame. What waits stays bounded at any rate of input, and so do the
// touches left down (input_queue.h).
#include <jni.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "bridge/Brightlane.h"
#include "common/globals.h"
#include "engine/director.h"
#include "engine/engine.h"
#include "input_queue.h"
#include "jni_host.h"
#include "jni_names.h"

namespace {

JavaVM* gVm = nullptr;

// The phone's log: standard error, which the host's own logging collects.
class StderrLog final : public engine::HostLog {
 public:
  void write(engine::LogPriority priority, const std::string& tag, const std::string& text) override {
    std::fprintf(stderr, "%s %s: %s\n", engine::logPriorityName(priority), tag.c_str(), text.c_str());
  }
};

// The running engine. Deliberately never destroyed at process exit: by then the VM may be
// gone, and the engine's teardown would still reach into it through the host bridge. The host
// ends a run explicitly with nativeDestroy.
std::unique_ptr<engine::Engine>& runningEngine() {
  static auto* engine = new std::unique_ptr<engine::Engine>();
  return *engine;
}

std::string text(JNIEnv* env, jstring s) { return toyshop_jni::JniHost::toUtf8(env, s); }

engine::Application* app() { return runningEngine() ? engine::Application::getInstance() : nullptr; }

using toyshop_jni::Input;

// Never destroyed, like the engine: a host thread may still post while the process exits.
toyshop_jni::InputQueue& inputs() {
  static auto* queue = new toyshop_jni::InputQueue();
  return *queue;
}

// On the frame thread, for the run going on.
toyshop_jni::TouchesDown& touchesDown() {
  static auto* down = new toyshop_jni::TouchesDown();
  return *down;
}

// On the frame thread.
void deliver(engine::Engine& e, const Input& input) {
  switch (input.kind) {
    case Input::Kind::TouchBegan: e.events().touchBegan(input.id, input.at); break;
    case Input::Kind::TouchMoved: e.events().touchMoved(input.id, input.at); break;
    case Input::Kind::TouchEnded: e.events().touchEnded(input.id, input.at); break;
    case Input::Kind::TouchCancelled: e.events().touchCancelled(input.id, input.at); break;
    // Key codes are the engine's (engine::KeyCode): the host maps its own codes before calling.
    case Input::Kind::KeyReleased: e.events().keyReleased(static_cast<engine::KeyCode>(input.id)); break;
    case Input::Kind::Pause:
      if (engine::Application* a = app()) a->applicationDidEnterBackground();
      break;
    case Input::Kind::Resume:
      if (engine::Application* a = app()) a->applicationWillEnterForeground();
      break;
  }
}

// Why a launch with these values cannot go ahead, or empty.
std::string launchProblem(jint width, jint height, const std::string& assetRoot, const std::string& storeFile) {
  if (width <= 0 || height <= 0) {
    return "a surface of " + std::to_string(width) + " x " + std::to_string(height) + " pixels";
  }
  // The file system would read a path only up to its first NUL: a different file.
  if (assetRoot.find('\0') != std::string::npos) return "an asset folder whose name holds a NUL character";
  if (storeFile.find('\0') != std::string::npos) return "a store file whose name holds a NUL character";
  return {};
}

}  // namespace

// The library is loaded before any window exists, so the start-up hook runs under a start-up
// engine that carries nothing but the host log it writes to; the real engine comes with the
// surface, once the device size is known.
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
  gVm = vm;
  void* env = nullptr;
  if (vm->GetEnv(&env, JNI_VERSION_1_6) != JNI_OK) return JNI_ERR;
  {
    engine::EngineConfig config;
    config.log = std::make_unique<StderrLog>();
    engine::Engine startup(std::move(config));
    engine::engine_app_init();
  }
  return JNI_VERSION_1_6;
}

// The surface exists: make the engine for a window of width x height device pixels, with the
// art under assetRoot and the saved values in storeFile (empty: kept in memory), and launch.
// False when there is nothing to launch (no application object, or a run already going) and,
// with an error on standard error, for a size that is not positive, a path with a NUL in it or
// a store file that another run (in this process or another) holds.
// A launch after an earlier run in this process starts from what a new process has, but for
// what the game keeps for the rest of the process (resetForNewLaunch).
extern "C" JNIEXPORT jboolean JNICALL TOYSHOP_JNI_ACTIVITY(nativeSurfaceReady)(JNIEnv* env, jobject activity,
                                                                                jint width, jint height,
                                                                                jstring assetRoot,
                                                                                jstring storeFile) {
  if (runningEngine() || !engine::Application::getInstance()) return JNI_FALSE;
  const std::string root = text(env, assetRoot);
  const std::string store = text(env, storeFile);
  if (const std::string problem = launchProblem(width, height, root, store); !problem.empty()) {
    std::fprintf(stderr, "toyshop_jni: not launching on %s\n", problem.c_str());
    return JNI_FALSE;
  }
  resetForNewLaunch();
  engine::EngineConfig config;
  config.framePixels = {static_cast<float>(width), static_cast<float>(height)};
  config.assetRoot = root;
  config.storeFile = store;
  config.host = std::make_unique<toyshop_jni::JniHost>(gVm, env, activity);
  config.log = std::make_unique<StderrLog>();
  // No audio device and no analytics SDK on this host: the engine's silent defaults stand in.
  runningEngine() = std::make_unique<engine::Engine>(std::move(config));
  if (runningEngine()->store().inUseElsewhere()) {
    // Another run plays on this store: a second would show a child a balance that the other is
    // about to change. The store has said which lock is held.
    runningEngine().reset();
    std::fprintf(stderr, "toyshop_jni: not launching on a store file in use elsewhere: %s\n", store.c_str());
    return JNI_FALSE;
  }

  engine::Application* application = engine::Application::getInstance();
  application->initGLContextAttrs();
  application->applicationDidFinishLaunching();
  runningEngine()->director().applyPendingScene();
  inputs().open();
  return JNI_TRUE;
}

extern "C" JNIEXPORT void JNICALL TOYSHOP_JNI_ACTIVITY(nativeFrame)(JNIEnv*, jobject) {
  auto& e = runningEngine();
  if (!e) return;
  const toyshop_jni::InputQueue::Taken taken = inputs().take();
  if (taken.droppedMoves + taken.droppedOthers > 0) {
    std::string line = "dropped " + std::to_string(taken.droppedMoves) + " touch moves";
    if (taken.droppedOthers > 0) line += " and " + std::to_string(taken.droppedOthers) + " other inputs";
    line += " that came before this frame: at most " + std::to_string(toyshop_jni::InputQueue::kCapacity) +
            " inputs wait for a frame";
    e->log().write(engine::LogPriority::Warn, "toyshop_jni", line);
  }
  std::size_t cancelled = 0;
  for (const Input& input : taken.inputs) {
    if (const std::optional<Input> cancel = touchesDown().admit(input)) {
      deliver(*e, *cancel);
      ++cancelled;
    }
    deliver(*e, input);
  }
  if (cancelled > 0) {
    e->log().write(engine::LogPriority::Warn, "toyshop_jni",
                   "cancelled " + std::to_string(cancelled) + " touches in this frame: at most " +
                       std::to_string(toyshop_jni::TouchesDown::kMaxDown) +
                       " stay down at once, and each one that begins beyond them ends the one down longest");
  }
  e->director().mainLoop();
}

extern "C" JNIEXPORT void JNICALL TOYSHOP_JNI_ACTIVITY(nativeTouchBegan)(JNIEnv*, jobject, jint id, jfloat x,
                                                                          jfloat y) {
  inputs().post({Input::Kind::TouchBegan, id, {x, y}});
}

extern "C" JNIEXPORT void JNICALL TOYSHOP_JNI_ACTIVITY(nativeTouchMoved)(JNIEnv*, jobject, jint id, jfloat x,
                                                                          jfloat y) {
  inputs().post({Input::Kind::TouchMoved, id, {x, y}});
}

extern "C" JNIEXPORT void JNICALL TOYSHOP_JNI_ACTIVITY(nativeTouchEnded)(JNIEnv*, jobject, jint id, jfloat x,
                                                                          jfloat y) {
  inputs().post({Input::Kind::TouchEnded, id, {x, y}});
}

extern "C" JNIEXPORT void JNICALL TOYSHOP_JNI_ACTIVITY(nativeKeyReleased)(JNIEnv*, jobject, jint code) {
  inputs().post({Input::Kind::KeyReleased, code, {}});
}

extern "C" JNIEXPORT void JNICALL TOYSHOP_JNI_ACTIVITY(nativePause)(JNIEnv*, jobject) {
  inputs().post({Input::Kind::Pause, 0, {}});
}

extern "C" JNIEXPORT void JNICALL TOYSHOP_JNI_ACTIVITY(nativeResume)(JNIEnv*, jobject) {
  inputs().post({Input::Kind::Resume, 0, {}});
}

// The activity is finishing: the run ends here, on the frame loop's thread, while the VM can
// still take the bridge's references back. The application object stays for the process.
extern "C" JNIEXPORT void JNICALL TOYSHOP_JNI_ACTIVITY(nativeDestroy)(JNIEnv*, jobject) {
  inputs().close();
  touchesDown().clear();
  runningEngine().reset();
  brightlaneRewardListener = nullptr;
}

extern "C" JNIEXPORT void JNICALL TOYSHOP_JNI_REWARDED(BrightlaneOnRewardADLoaded)(JNIEnv*, jobject) {
  BrightlaneOnRewardADLoaded();
}

extern "C" JNIEXPORT void JNICALL TOYSHOP_JNI_REWARDED(BrightlaneOnRewardAdFailedToLoad)(JNIEnv*, jobject) {
  BrightlaneOnRewardAdFailedToLoad();
}

extern "C" JNIEXPORT void JNICALL TOYSHOP_JNI_REWARDED(BrightlaneOnUserEarnedReward)(JNIEnv*, jobject) {
  BrightlaneOnUserEarnedReward();
}

static_assert(jni_names::isPlainMethodName("BrightlaneOnRewardADLoaded") &&
              jni_names::isPlainMethodName("BrightlaneOnRewardAdFailedToLoad") &&
              jni_names::isPlainMethodName("BrightlaneOnUserEarnedReward"));
