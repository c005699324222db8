// The host bridge on a phone: static methods of the host's Java classes, called through JNI.
//
// Every call is made on the thread that calls in, with that thread's JNIEnv; the game makes
// them on the frame loop's thread. Nothing the host does can leave an exception pending or
// bring the game down: a failed lookup is cleared and answers "not found", and an exception
// thrown by a host method is cleared and counts as an empty answer.
#pragma once

#include <jni.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/host.h"

namespace toyshop_jni {

class JniHost final : public engine::HostBridge {
 public:
  // `activity` is the host's activity object (may be null); the host keeps a global reference
  // to it and to its class loader, which finds the host's classes on threads that have no
  // Java frames of the app on their stack.
  JniHost(JavaVM* vm, JNIEnv* env, jobject activity);
  ~JniHost() override;
  JniHost(const JniHost&) = delete;
  JniHost& operator=(const JniHost&) = delete;

  void* environment() override { return env(); }
  void* activity() override { return activity_; }
  std::optional<engine::HostMethod> findStaticMethod(const std::string& className, const std::string& name,
                                                     const std::string& signature) override;
  void callStaticVoid(const engine::HostMethod& m, const std::vector<int>& args) override;
  std::string callStaticString(const engine::HostMethod& m, const std::vector<int>& args) override;

  // The host string as UTF-8; null is the empty text. Lone surrogates become U+FFFD.
  static std::string toUtf8(JNIEnv* env, jstring s);

 private:
  JNIEnv* env();  // the calling thread's, attaching it when it is not yet known to the VM
  jclass findClass(JNIEnv* env, const std::string& className);  // local ref or null
  jclass classOf(JNIEnv* env, const engine::HostMethod& m);     // a cached global ref or null
  // The arguments as JNI values, or nullopt when they do not fit the signature (we only ever
  // pass ints, so any other parameter type is refused rather than guessed at).
  static std::optional<std::vector<jvalue>> arguments(const std::string& signature, const std::vector<int>& args);

  JavaVM* vm_;
  jobject activity_ = nullptr;     // global ref
  jobject classLoader_ = nullptr;  // global ref
  jmethodID loadClass_ = nullptr;
  // Global refs of the classes whose methods were found: they keep the method ids valid.
  std::map<std::string, jclass> classes_;
};

}  // namespace toyshop_jni
