/*
 * Looks up and calls static Java methods through JNI, and converts Java strings to UTF-8. The
 * constructor pins the activity and its class loader; findStaticMethod resolves a class and
 * method, caches the class by name and returns a HostMethod carrying the method id. The two call
 * methods fetch the class from that cache, so a HostMethod works only on a JniHost that has
 * already found a method of that class. No lock guards the cache, so lookups and calls must not
 * overlap across threads.
 */
#include "jni_host.h"

#include <cstdio>

namespace toyshop_jni {

namespace {

// A host exception is the host's business; the game only needs to go on as if the call had
// answered nothing.
bool clearPending(JNIEnv* env) {
  // Most JNI functions must not be called while an exception is pending, so this runs after a call
  // that may throw and before the next ordinary one.
  if (!env->ExceptionCheck()) return false;
  env->ExceptionClear();
  return true;
}

// The class path in the dotted form ClassLoader.loadClass wants.
std::string dotted(std::string path) {
  for (char& c : path) {
    if (c == '/') c = '.';
  }
  return path;
}

void appendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    // U+20AC takes this branch: its top four bits give E2, the middle six 82 and the low six AC.
    // Surrogates are dealt with in toUtf8 before they get here.
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace

JniHost::JniHost(JavaVM* vm, JNIEnv* env, jobject activity) : vm_(vm) {
  if (!env || !activity) return;
  // The activity passed in is a local reference, good only for the current native call, while this
  // object outlives it.
  activity_ = env->NewGlobalRef(activity);
  // activity.getClass().getClassLoader(), kept for lookups from threads without app frames.
  jclass activityClass = env->GetObjectClass(activity);
  jclass classClass = env->FindClass("java/lang/Class");
  jclass loaderClass = env->FindClass("java/lang/ClassLoader");
  if (activityClass && classClass && loaderClass) {
    jmethodID getLoader = env->GetMethodID(classClass, "getClassLoader", "()Ljava/lang/ClassLoader;");
    loadClass_ = env->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
    if (getLoader && loadClass_) {
      jobject loader = env->CallObjectMethod(activityClass, getLoader);
      // The exception check comes first, since a result is meaningless after a throw. A null
      // loader leaves classLoader_ null, and findClass then has only FindClass to go on.
      if (!clearPending(env) && loader) classLoader_ = env->NewGlobalRef(loader);
      if (loader) env->DeleteLocalRef(loader);
    }
  }
  clearPending(env);
  for (jobject local : {static_cast<jobject>(activityClass), static_cast<jobject>(classClass),
                        static_cast<jobject>(loaderClass)}) {
    if (local) env->DeleteLocalRef(local);
  }
}

JniHost::~JniHost() {
  JNIEnv* e = env();
  if (!e) return;  // the VM is gone: its references went with it
  for (auto& [name, cls] : classes_) e->DeleteGlobalRef(cls);
  if (classLoader_) e->DeleteGlobalRef(classLoader_);
  if (activity_) e->DeleteGlobalRef(activity_);
}

JNIEnv* JniHost::env() {
  if (!vm_) return nullptr;
  void* e = nullptr;
  // GetEnv only reports on the thread. JNI_EDETACHED is the one failure that attaching can cure;
  // on any other the callers get null and do nothing.
  const jint got = vm_->GetEnv(&e, JNI_VERSION_1_6);
  if (got == JNI_OK) return static_cast<JNIEnv*>(e);
  if (got == JNI_EDETACHED && vm_->AttachCurrentThread(&e, nullptr) == JNI_OK) {
    return static_cast<JNIEnv*>(e);
  }
  return nullptr;
}

jclass JniHost::findClass(JNIEnv* env, const std::string& className) {
  jclass cls = env->FindClass(className.c_str());
  if (cls) return cls;
  // A failed FindClass leaves an exception pending, which has to go before the class loader is
  // tried.
  clearPending(env);
  if (!classLoader_ || !loadClass_) return nullptr;
  jstring name = env->NewStringUTF(dotted(className).c_str());
  if (!name) {
    clearPending(env);
    return nullptr;
  }
  jobject found = env->CallObjectMethod(classLoader_, loadClass_, name);
  env->DeleteLocalRef(name);
  if (clearPending(env)) {
    if (found) env->DeleteLocalRef(found);
    return nullptr;
  }
  return static_cast<jclass>(found);
}

std::optional<engine::HostMethod> JniHost::findStaticMethod(const std::string& className, const std::string& name,
                                                            const std::string& signature) {
  JNIEnv* e = env();
  if (!e) return std::nullopt;
  jclass cls = findClass(e, className);
  if (!cls) return std::nullopt;
  jmethodID method = e->GetStaticMethodID(cls, name.c_str(), signature.c_str());
  if (clearPending(e) || !method) {
    e->DeleteLocalRef(cls);
    return std::nullopt;
  }
  // A second method of the same class reuses the reference already held, so repeated lookups add
  // no global references.
  if (classes_.find(className) == classes_.end()) {
    jclass global = static_cast<jclass>(e->NewGlobalRef(cls));
    if (global) classes_.emplace(className, global);
  }
  e->DeleteLocalRef(cls);
  // NewGlobalRef can fail and leave no entry. The method is then reported as not found, because a
  // later call would have no class to run it on.
  if (classes_.find(className) == classes_.end()) return std::nullopt;
  return engine::HostMethod{className, name, signature, method};
}

jclass JniHost::classOf(JNIEnv*, const engine::HostMethod& m) {
  auto it = classes_.find(m.className);
  return it == classes_.end() ? nullptr : it->second;
}

// "(II)V" with two ints gives the parameters "II" and two values. "()V" accepts only an empty
// list, "(I)V" with two ints fails on the count, and "([I)V" with two ints passes the count but is
// refused at '['. The return type is not looked at.
std::optional<std::vector<jvalue>> JniHost::arguments(const std::string& signature, const std::vector<int>& args) {
  if (signature.empty() || signature[0] != '(') return std::nullopt;
  const std::size_t close = signature.find(')');
  if (close == std::string::npos) return std::nullopt;
  const std::string params = signature.substr(1, close - 1);
  if (params.size() != args.size()) return std::nullopt;
  std::vector<jvalue> values(args.size());
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (params[i] != 'I') return std::nullopt;
    values[i].i = static_cast<jint>(args[i]);
  }
  return values;
}

void JniHost::callStaticVoid(const engine::HostMethod& m, const std::vector<int>& args) {
  JNIEnv* e = env();
  if (!e) return;
  jclass cls = classOf(e, m);
  auto values = arguments(m.signature, args);
  if (!cls || !m.handle || !values) {
    std::fprintf(stderr, "toyshop_jni: %s.%s %s cannot take these arguments; skipped\n", m.className.c_str(),
                 m.name.c_str(), m.signature.c_str());
    return;
  }
  // The A form takes its arguments as an array, so their number can vary at run time.
  e->CallStaticVoidMethodA(cls, static_cast<jmethodID>(const_cast<void*>(m.handle)), values->data());
  clearPending(e);
}

// The signature must name a method that returns java.lang.String: the result is cast to jstring
// unchecked. An empty answer can mean no environment, refused arguments, an exception, a null
// result or a string that is really empty.
std::string JniHost::callStaticString(const engine::HostMethod& m, const std::vector<int>& args) {
  JNIEnv* e = env();
  if (!e) return {};
  jclass cls = classOf(e, m);
  auto values = arguments(m.signature, args);
  if (!cls || !m.handle || !values) {
    std::fprintf(stderr, "toyshop_jni: %s.%s %s cannot take these arguments; skipped\n", m.className.c_str(),
                 m.name.c_str(), m.signature.c_str());
    return {};
  }
  jobject result = e->CallStaticObjectMethodA(cls, static_cast<jmethodID>(const_cast<void*>(m.handle)),
                                              values->data());
  // Checked before toUtf8, which makes JNI calls of its own.
  if (clearPending(e)) {
    if (result) e->DeleteLocalRef(result);
    return {};
  }
  std::string text = toUtf8(e, static_cast<jstring>(result));
  if (result) e->DeleteLocalRef(result);
  return text;
}

std::string JniHost::toUtf8(JNIEnv* env, jstring s) {
  if (!s) return {};
  const jsize length = env->GetStringLength(s);
  // Reading UTF-16 units gives standard UTF-8. GetStringUTFChars would give JNI's modified form,
  // with six bytes for an emoji and two for NUL. The units need not end in a NUL, so the loop goes
  // by length.
  const jchar* chars = env->GetStringChars(s, nullptr);
  if (!chars) {
    clearPending(env);
    return {};
  }
  std::string out;
  out.reserve(static_cast<std::size_t>(length));
  for (jsize i = 0; i < length; ++i) {
    const char32_t unit = chars[i];
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < length && chars[i + 1] >= 0xDC00 && chars[i + 1] <= 0xDFFF) {
      // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600. The extra increment then skips
      // the low half, which would otherwise come out as a lone surrogate.
      appendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (chars[i + 1] - 0xDC00));
      ++i;
    } else if (unit >= 0xD800 && unit <= 0xDFFF) {
      appendUtf8(out, 0xFFFD);
    } else {
      appendUtf8(out, unit);
    }
  }
  env->ReleaseStringChars(s, chars);
  return out;
}

}  // namespace toyshop_jni
