// Test-only natives of org.toyshop.test.Probe: a look inside the running game from the Java
// driver. Linked against libtoyshop_jni.so, so it sees the very globals the game uses.
#include <jni.h>

#include <mutex>
#include <string>
#include <thread>

#include "app/Game_App.h"
#include "app/globals.h"
#include "bridge/Brightlane.h"
#include "engine/director.h"
#include "engine/node.h"

namespace {

// Hears the reward notices and writes down, for each, its kind, whether it ran on the frame
// loop's thread and what LockManage read at that moment.
class ProbeListener final : public BrightlaneRewardListener {
 public:
  void onRewardAdLoaded() override { note('L'); }
  void onRewardAdFailedToLoad() override { note('F'); }
  void onUserEarnedReward() override { note('E'); }

  void setFrameThread(std::thread::id id) {
    std::lock_guard lock(mutex_);
    frameThread_ = id;
  }
  std::string take() {
    std::lock_guard lock(mutex_);
    std::string out;
    out.swap(record_);
    return out;
  }

 private:
  void note(char kind) {
    std::lock_guard lock(mutex_);
    if (!record_.empty()) record_ += ' ';
    record_ += kind;
    record_ += std::this_thread::get_id() == frameThread_ ? 't' : 'x';
    record_ += LockManage ? '1' : '0';
  }
  std::mutex mutex_;
  std::thread::id frameThread_;
  std::string record_;
};

ProbeListener gListener;

}  // namespace

// Without its own load hook the VM would find the game library's through our dependency on
// it, and run the game's start-up a second time.
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM*, void*) { return JNI_VERSION_1_6; }

// Called on the frame loop's thread between frames.
extern "C" JNIEXPORT void JNICALL Java_org_toyshop_test_Probe_installListener(JNIEnv*, jclass) {
  gListener.setFrameThread(std::this_thread::get_id());
  Brightlane::setBrightlaneRewardListener(&gListener);
}

// "Kt1 Fx0 ...": kind (L, F, E), t on the frame thread or x elsewhere, LockManage 1 or 0.
extern "C" JNIEXPORT jstring JNICALL Java_org_toyshop_test_Probe_takeNotices(JNIEnv* env, jclass) {
  return env->NewStringUTF(gListener.take().c_str());
}

extern "C" JNIEXPORT jboolean JNICALL Java_org_toyshop_test_Probe_lockManage(JNIEnv*, jclass) {
  return LockManage ? JNI_TRUE : JNI_FALSE;
}

extern "C" JNIEXPORT jstring JNICALL Java_org_toyshop_test_Probe_runningScene(JNIEnv* env, jclass) {
  engine::Director* d = engine::Director::getInstance();
  engine::Scene* scene = d ? d->getRunningScene() : nullptr;
  std::string name = "-";
  if (scene && !scene->getChildren().empty()) name = engine::shortClassName(*scene->getChildren().front());
  return env->NewStringUTF(name.c_str());
}

extern "C" JNIEXPORT jint JNICALL Java_org_toyshop_test_Probe_bannerHeight(JNIEnv*, jclass) {
  return Brightlane::getBannerHeight();
}

// The banner squeeze of a fresh layer: its vertical scale afterwards, or -1 when its anchor
// did not move to the bottom edge.
extern "C" JNIEXPORT jfloat JNICALL Java_org_toyshop_test_Probe_squeezeFreshLayer(JNIEnv*, jclass) {
  engine::Layer* layer = engine::Layer::create();
  Game_App::GetBannerHeight(layer);
  const engine::Vec2 anchor = layer->getAnchorPoint();
  if (anchor.x != 0.5f || anchor.y != 0.0f) return -1.0f;
  return layer->getScaleY();
}
