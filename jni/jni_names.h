// The JNI symbol names of our exported natives. The JVM binds a native method to the symbol
// "Java_" + the class path with '/' as '_' + "_" + the method name, so these prefixes must
// follow the class paths in bridge/host_classes.h; the checks below fail the build when one
// of them moves without the other.
#pragma once

#include <string_view>

#include "bridge/host_classes.h"

// One token per class, so that the function names are built from the same text that the
// checks read.
#define TOYSHOP_JNI_ACTIVITY_PREFIX Java_org_toyshop_app_ToyshopActivity_
#define TOYSHOP_JNI_REWARDED_PREFIX Java_org_toyshop_ads_RewardedVideo_

#define TOYSHOP_JNI_CAT2(a, b) a##b
#define TOYSHOP_JNI_CAT(a, b) TOYSHOP_JNI_CAT2(a, b)
#define TOYSHOP_JNI_STR2(a) #a
#define TOYSHOP_JNI_STR(a) TOYSHOP_JNI_STR2(a)

// The exported name of native `method` of the main activity / the rewarded-video class.
#define TOYSHOP_JNI_ACTIVITY(method) TOYSHOP_JNI_CAT(TOYSHOP_JNI_ACTIVITY_PREFIX, method)
#define TOYSHOP_JNI_REWARDED(method) TOYSHOP_JNI_CAT(TOYSHOP_JNI_REWARDED_PREFIX, method)

namespace jni_names {

inline constexpr std::string_view kActivityPrefix = TOYSHOP_JNI_STR(TOYSHOP_JNI_ACTIVITY_PREFIX);
inline constexpr std::string_view kRewardedPrefix = TOYSHOP_JNI_STR(TOYSHOP_JNI_REWARDED_PREFIX);

constexpr bool isAsciiAlnum(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// True when `prefix` is the JNI symbol prefix of the class at `classPath`. Only the escapes
// our names can need are handled: '/' becomes '_' and '_' becomes "_1"; any other character
// outside [A-Za-z0-9] makes the answer false rather than a silently wrong name.
constexpr bool isPrefixFor(std::string_view prefix, std::string_view classPath) {
  constexpr std::string_view head = "Java_";
  if (prefix.substr(0, head.size()) != head) return false;
  std::size_t at = head.size();
  auto take = [&](std::string_view piece) {
    if (prefix.substr(at, piece.size()) != piece) return false;
    at += piece.size();
    return true;
  };
  for (char c : classPath) {
    const char one[1] = {c};
    if (c == '/') {
      if (!take("_")) return false;
    } else if (c == '_') {
      if (!take("_1")) return false;
    } else if (isAsciiAlnum(c)) {
      if (!take(std::string_view(one, 1))) return false;
    } else {
      return false;
    }
  }
  return take("_") && at == prefix.size();
}

// Method names are used as they are, so they may hold only letters and digits.
constexpr bool isPlainMethodName(std::string_view name) {
  if (name.empty()) return false;
  for (char c : name) {
    if (!isAsciiAlnum(c)) return false;
  }
  return true;
}

static_assert(isPrefixFor(kActivityPrefix, host_classes::kMainActivity),
              "the activity's native names do not follow host_classes::kMainActivity");
static_assert(isPrefixFor(kRewardedPrefix, host_classes::kRewardedVideo),
              "the reward notices' names do not follow host_classes::kRewardedVideo");
// The checker itself must refuse near misses, or the two checks above prove nothing.
static_assert(!isPrefixFor("Java_org_toyshop_app_ToyshopActivity", "org/toyshop/app/ToyshopActivity"));
static_assert(!isPrefixFor("Java_org_toyshop_app_Toyshop_Activity_", "org/toyshop/app/Toyshop_Activity"));
static_assert(isPrefixFor("Java_org_toyshop_app_Toyshop_1Activity_", "org/toyshop/app/Toyshop_Activity"));
static_assert(!isPrefixFor("Java_org_toyshop_ads_RewardedVideo_", "org/toyshop/app/RewardedVideo"));

}  // namespace jni_names
