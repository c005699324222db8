// What the host's Java side calls: the library's load hook, the main activity's frame-loop
// natives and the rewarded-video class's three notices.
//
// The activity drives everything from one thread of its own, the frame loop's: it reports the
// surface, then calls nativeFrame once per frame and passes input between frames. The reward
// notices may come from any thread; they only post to the hand-over queue.
#include <jni.h>

#include <cstdio>
#include <memory>
#include <string>

#include "bridge/Brightlane.h"
#include "engine/director.h"
#include "engine/engine.h"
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
// False when there is nothing to launch (no application object, or a run already going).
extern "C" JNIEXPORT jboolean JNICALL TOYSHOP_JNI_ACTIVITY(nativeSurfaceReady)(JNIEnv* env, jobject activity,
                                                                                jint width, jint height,
                                                                                jstring assetRoot,
                                                                                jstring storeFile) {
  if (runningEngine() || !engine::Application::getInstance()) return JNI_FALSE;
  engine::EngineConfig config;
  config.framePixels = {static_cast<float>(width), static_cast<float>(height)};
  config.assetRoot = text(env, assetRoot);
  config.storeFile = text(env, storeFile);
  config.host = std::make_unique<toyshop_jni::JniHost>(gVm, env, activity);
  config.log = std::make_unique<StderrLog>();
  // No audio device and no analytics SDK on this host: the engine's silent defaults stand in.
  runningEngine() = std::make_unique<engine::Engine>(std::move(config));

  engine::Application* application = engine::Application::getInstance();
  application->initGLContextAttrs();
  application->applicationDidFinishLaunching();
  runningEngine()->director().applyPendingScene();
  return JNI_TRUE;
}

extern "C" JNIEXPORT void JNICALL TOYSHOP_JNI_ACTIVITY(nativeFrame)(JNIEnv*, jobject) {
  if (auto& e = runningEngine()) e->director().mainLoop();
}

extern "C" JNIEXPORT void JNICALL TOYSHOP_JNI_ACTIVITY(nativeTouchBegan)(JNIEnv*, jobject, jint id, jfloat x,
                                                                          jfloat y) {
  if (auto& e = runningEngine()) e->events().touchBegan(id, {x, y});
}

extern "C" JNIEXPORT void JNICALL TOYSHOP_JNI_ACTIVITY(nativeTouchMoved)(JNIEnv*, jobject, jint id, jfloat x,
                                                                          jfloat y) {
  if (auto& e = runningEngine()) e->events().touchMoved(id, {x, y});
}

extern "C" JNIEXPORT void JNICALL TOYSHOP_JNI_ACTIVITY(nativeTouchEnded)(JNIEnv*, jobject, jint id, jfloat x,
                                                                          jfloat y) {
  if (auto& e = runningEngine()) e->events().touchEnded(id, {x, y});
}

// Key codes are the engine's (engine::KeyCode): the host maps its own codes before calling.
extern "C" JNIEXPORT void JNICALL TOYSHOP_JNI_ACTIVITY(nativeKeyReleased)(JNIEnv*, jobject, jint code) {
  if (auto& e = runningEngine()) e->events().keyReleased(static_cast<engine::KeyCode>(code));
}

extern "C" JNIEXPORT void JNICALL TOYSHOP_JNI_ACTIVITY(nativePause)(JNIEnv*, jobject) {
  if (engine::Application* a = app()) a->applicationDidEnterBackground();
}

extern "C" JNIEXPORT void JNICALL TOYSHOP_JNI_ACTIVITY(nativeResume)(JNIEnv*, jobject) {
  if (engine::Application* a = app()) a->applicationWillEnterForeground();
}

// The activity is finishing: the run ends here, on the frame loop's thread, while the VM can
// still take the bridge's references back. The application object stays for the process.
extern "C" JNIEXPORT void JNICALL TOYSHOP_JNI_ACTIVITY(nativeDestroy)(JNIEnv*, jobject) {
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
