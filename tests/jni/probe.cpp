// Test-only natives of org.toyshop.test.Probe: a look inside the running game from the Java
// driver. Linked against libtoyshop_jni.so, so it sees the very globals the game uses.
#include <jni.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "bridge/Brightlane.h"
#include "common/banner_squeeze.h"
#include "common/globals.h"
#include "engine/director.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/node.h"
#include "engine/store.h"
#include "repair/Tiger_View.h"
#include "screens/Exit_PopUp_Ad_View.h"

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

std::string joined(const int* values, std::size_t n) {
  std::string s;
  for (std::size_t i = 0; i < n; ++i) s += (i ? "," : "") + std::to_string(values[i]);
  return s;
}

template <class T>
std::string handles(T* const* values, std::size_t n) {
  return std::to_string(std::count_if(values, values + n, [](T* p) { return p != nullptr; })) + " set";
}

engine::Node* runningLayer() {
  engine::Director* d = engine::Director::getInstance();
  engine::Scene* scene = d ? d->getRunningScene() : nullptr;
  return scene && !scene->getChildren().empty() ? scene->getChildren().front() : nullptr;
}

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
  GetBannerHeight(layer, &Brightlane::getBannerHeight);
  const engine::Vec2 anchor = layer->getAnchorPoint();
  if (anchor.x != 0.5f || anchor.y != 0.0f) return -1.0f;
  return layer->getScaleY();
}

// Every process-wide value a screen sets, on one line by name (the store handles and the reward
// listener as how many are set).
extern "C" JNIEXPORT jstring JNICALL Java_org_toyshop_test_Probe_processState(JNIEnv* env, jclass) {
  std::string line = "open_check=" + std::to_string(open_check);
  line += " Customerview_Var=" + joined(Customerview_Var, std::size(Customerview_Var));
  line += " LevelNumInLvlScr=" + joined(LevelNumInLvlScr, std::size(LevelNumInLvlScr));
  line += " RuntimeAddCoinValue=" + std::to_string(RuntimeAddCoinValue);
  line += " ExitpopupLevel=" + std::to_string(ExitpopupLevel);
  line += " StoreiconadX=" + std::to_string(StoreiconadX);
  line += " StoreiconadY=" + std::to_string(StoreiconadY);
  line += std::string(" LockManage=") + (LockManage ? "1" : "0");
  line += " ToyClean_Var=" + joined(ToyClean_Var, std::size(ToyClean_Var));
  line += " UserDCoinManage=" + handles(&UserDCoinManage, 1);
  line += " OpenLevelInLevel=" + handles(OpenLevelInLevel, std::size(OpenLevelInLevel));
  line += " ResolutionSize=" + std::to_string(ResolutionSize.width) + "," + std::to_string(ResolutionSize.height);
  line += " Device_Resosultion_Height=" + std::to_string(Device_Resosultion_Height);
  line += " brightlaneRewardListener=" + handles(&brightlaneRewardListener, 1);
  return env->NewStringUTF(line.c_str());
}

// What screens leave behind: every one of those values set away from what a new process has.
extern "C" JNIEXPORT void JNICALL Java_org_toyshop_test_Probe_setEveryProcessValue(JNIEnv*, jclass) {
  open_check = 1;
  std::fill(std::begin(Customerview_Var), std::end(Customerview_Var), 1);
  std::fill(std::begin(LevelNumInLvlScr), std::end(LevelNumInLvlScr), 1);
  RuntimeAddCoinValue = 340;
  ExitpopupLevel = 8;
  StoreiconadX = 100;
  StoreiconadY = 811;
  LockManage = true;
  std::fill(std::begin(ToyClean_Var), std::end(ToyClean_Var), 2);
  UserDCoinManage = engine::store();
  std::fill(std::begin(OpenLevelInLevel), std::end(OpenLevelInLevel), engine::store());
  ResolutionSize = {640, 480};
  Device_Resosultion_Height = 480;
  brightlaneRewardListener = &gListener;
}

namespace {

// What reaches the running scene's touch listeners, as the topmost of them hears it: each
// touch's begin, end and cancel in order, moves only counted.
class TouchRecorder {
 public:
  void install() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    engine::Node* ear = engine::Node::create();
    ear->setGlobalZOrder(1e9f);  // over everything, so it hears every touch first
    scene->addChild(ear);
    engine::TouchListener l;
    l.onBegan = [this](engine::Touch& t) {
      note('b', t.id);
      down_.push_back(t.id);
      maxDown_ = std::max(maxDown_, down_.size());
      return true;
    };
    l.onMoved = [this](engine::Touch&) { ++moves_; };
    l.onEnded = [this](engine::Touch& t) { lift('e', t.id); };
    l.onCancelled = [this](engine::Touch& t) { lift('c', t.id); };
    engine::Engine::current()->events().addTouchListener(ear, std::move(l));
  }
  // "b1 e1 b2 c2 ...", then " moves=N maxDown=N"; what was recorded goes.
  std::string take() {
    std::string out = record_ + " moves=" + std::to_string(moves_) + " maxDown=" + std::to_string(maxDown_);
    record_.clear();
    moves_ = 0;
    maxDown_ = down_.size();
    return out;
  }

 private:
  void note(char what, int id) { record_ += (record_.empty() ? "" : " ") + std::string(1, what) + std::to_string(id); }
  void lift(char what, int id) {
    note(what, id);
    std::erase(down_, id);
  }
  std::string record_;
  std::vector<int> down_;
  std::size_t maxDown_ = 0;
  std::uint64_t moves_ = 0;
};

// Never destroyed: the process's exit runs on a thread of the JVM's own, while the frame thread
// that wrote them may still be on its way out.
TouchRecorder& touches() {
  static auto* recorder = new TouchRecorder();
  return *recorder;
}

// A store open on a file for a while, as another run would hold it.
std::unique_ptr<engine::KeyValueStore>& heldStore() {
  static auto* held = new std::unique_ptr<engine::KeyValueStore>();
  return *held;
}

}  // namespace

// On the frame loop's thread, between frames.
extern "C" JNIEXPORT void JNICALL Java_org_toyshop_test_Probe_recordTouches(JNIEnv*, jclass) { touches().install(); }

extern "C" JNIEXPORT jstring JNICALL Java_org_toyshop_test_Probe_takeTouches(JNIEnv* env, jclass) {
  return env->NewStringUTF(touches().take().c_str());
}

// The resident size of this process in kB, from /proc/self/status; -1 when it cannot be read.
extern "C" JNIEXPORT jlong JNICALL Java_org_toyshop_test_Probe_residentKb(JNIEnv*, jclass) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmRSS:", 0) == 0) return std::atoll(line.c_str() + 6);
  }
  return -1;
}

// True when the probe now holds the store at `path`.
extern "C" JNIEXPORT jboolean JNICALL Java_org_toyshop_test_Probe_holdStore(JNIEnv* env, jclass, jstring path) {
  const char* chars = env->GetStringUTFChars(path, nullptr);
  heldStore() = std::make_unique<engine::KeyValueStore>(chars);
  env->ReleaseStringUTFChars(path, chars);
  return heldStore()->inUseElsewhere() ? JNI_FALSE : JNI_TRUE;
}

extern "C" JNIEXPORT void JNICALL Java_org_toyshop_test_Probe_releaseStore(JNIEnv*, jclass) { heldStore().reset(); }

// Puts the tiger's repair scene up at once; on the frame loop's thread, between frames.
extern "C" JNIEXPORT void JNICALL Java_org_toyshop_test_Probe_openRepairScene(JNIEnv*, jclass) {
  engine::Director::getInstance()->replaceScene(Tiger_View::createScene());
}

// How many exit popups lie over the running repair scene.
extern "C" JNIEXPORT jint JNICALL Java_org_toyshop_test_Probe_exitPopups(JNIEnv*, jclass) {
  engine::Node* layer = runningLayer();
  if (!layer) return 0;
  const auto& children = layer->getChildren();
  return static_cast<jint>(std::count_if(children.begin(), children.end(), [](engine::Node* n) {
    return dynamic_cast<Exit_PopUp_Ad_View*>(n) != nullptr;
  }));
}

// The running repair scene's level button in view pixels (origin top left), or (-1, -1).
extern "C" JNIEXPORT jfloatArray JNICALL Java_org_toyshop_test_Probe_levelButtonAt(JNIEnv* env, jclass) {
  engine::Vec2 at{-1, -1};
  if (const auto* repair = dynamic_cast<RepairScene*>(runningLayer()); repair && repair->levelButton) {
    const engine::Node* button = repair->levelButton;
    const engine::Vec2 world = button->getParent()->convertToWorldSpace(button->getPosition());
    at = engine::Director::getInstance()->getView()->sceneToView(world);
  }
  jfloatArray out = env->NewFloatArray(2);
  const jfloat xy[2] = {at.x, at.y};
  if (out) env->SetFloatArrayRegion(out, 0, 2, xy);
  return out;
}
