#include "bridge/Brightlane.h"

#include <cmath>
#include <limits>

#include "bridge/host_calls.h"
#include "bridge/host_classes.h"
#include "common/globals.h"
#include "engine/director.h"
#include "engine/engine.h"


namespace {

constexpr const char* kStringResult = "()Ljava/lang/String;";
constexpr const char* kNoResult = "()V";

void adCall(const char* method) { host_calls::callVoid(host_classes::kAdBridge, method, kNoResult); }

std::string adQuery(const char* method) {
  return host_calls::callString(host_classes::kAdBridge, method, kStringResult);
}

// Toward zero, held inside the int range (a window of any size stays a defined conversion).
int truncToInt(float v) {
  if (std::isnan(v)) return 0;
  if (v >= 2147483648.0f) return std::numeric_limits<int>::max();
  if (v <= -2147483648.0f) return std::numeric_limits<int>::min();
  return static_cast<int>(v);
}

bool isStreamSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Notices arrive on host threads; everything they touch belongs to the frame loop's thread.
// With no engine running, or one shutting down, there is no frame loop to hear it: dropped.
void handOver(void (*notice)()) { engine::postToFrameLoop(notice); }

}  // namespace

bool Brightlane::answerMeansLoaded(const std::string& answer) { return answer == "YES"; }

// Read the way a text stream reads one int: leading white space, an optional sign, then digits
// up to the first other character; no digits gives 0, too many gives the nearest limit.
int Brightlane::parseBannerHeight(const std::string& answer) {
  std::size_t i = 0;
  while (i < answer.size() && isStreamSpace(answer[i])) ++i;
  bool negative = false;
  if (i < answer.size() && (answer[i] == '+' || answer[i] == '-')) {
    negative = answer[i] == '-';
    ++i;
  }
  const std::size_t firstDigit = i;
  long long value = 0;  // magnitude, saturated just past the int range
  constexpr long long kCap = static_cast<long long>(std::numeric_limits<int>::max()) + 1;
  while (i < answer.size() && answer[i] >= '0' && answer[i] <= '9') {
    if (value <= kCap) value = value * 10 + (answer[i] - '0');
    ++i;
  }
  if (i == firstDigit) return 0;
  if (negative) {
    return value >= kCap ? std::numeric_limits<int>::min() : static_cast<int>(-value);
  }
  return value >= kCap ? std::numeric_limits<int>::max() : static_cast<int>(value);
}

Brightlane::PixelRect Brightlane::iconRect(float x, float y, float w, float h, float windowW,
                                           float windowH) {
  const float fx = windowW / 768.0f;
  const float fy = windowH / 1024.0f;
  const float left = windowW / 2.0f + (x - w / 2.0f - 384.0f) * fx;
  const float top = windowH / 2.0f - (y + h / 2.0f - 512.0f) * fy;
  return {truncToInt(left), truncToInt(top), truncToInt(w * fx), truncToInt(h * fy)};
}

bool Brightlane::isIconADLoaded() { return answerMeansLoaded(adQuery("isIconLoaded")); }

bool Brightlane::isInterstitalADLoaded() {
  return answerMeansLoaded(adQuery("isLoadinterstitialAd"));
}

int Brightlane::getBannerHeight() { return parseBannerHeight(adQuery("bannerHeight")); }

void Brightlane::showBannerAdsTop() { adCall("bannerAdTop"); }
void Brightlane::hideBannerAds() { adCall("hideBanner"); }

void Brightlane::showRectangleBanner(rectangleBannerPostion position) {
  host_calls::callVoid(host_classes::kAdBridge, "showRectangleBanner", "(I)V",
                       {static_cast<int>(position)});
}

void Brightlane::hideRectangleBanner() { adCall("rectangleBannerHide"); }
void Brightlane::showInterstitialAds() { adCall("interstitialAd"); }
void Brightlane::showRewardAds() { adCall("RewardVideoAD"); }
void Brightlane::showMoreApps() { adCall("moreApps"); }

void Brightlane::showIconAd(float x, float y, float w, float h) {
  const engine::Size window = engine::Director::getInstance()->getFrameSize();
  const PixelRect r = iconRect(x, y, w, h, window.width, window.height);
  host_calls::callVoid(host_classes::kAdBridge, "showIconAd", "(IIII)V",
                       {r.left, r.top, r.width, r.height});
}

// An empty rectangle at the design origin: nothing left on the screen to draw.
void Brightlane::hideIconAd() {
  const engine::Size window = engine::Director::getInstance()->getFrameSize();
  host_calls::callVoid(host_classes::kAdBridge, "showIconAd", "(IIII)V",
                       {0, truncToInt(window.height), 0, 0});
}

void Brightlane::setBrightlaneRewardListener(BrightlaneRewardListener* listener) {
  brightlaneRewardListener = listener;
}

void Brightlane::removeBrightlaneRewardListener() { brightlaneRewardListener = nullptr; }

void BrightlaneOnRewardADLoaded() {
  handOver([] {
    LockManage = true;
    if (brightlaneRewardListener) brightlaneRewardListener->onRewardAdLoaded();
  });
}

void BrightlaneOnRewardAdFailedToLoad() {
  handOver([] {
    if (brightlaneRewardListener) brightlaneRewardListener->onRewardAdFailedToLoad();
  });
}

void BrightlaneOnUserEarnedReward() {
  handOver([] {
    if (brightlaneRewardListener) brightlaneRewardListener->onUserEarnedReward();
  });
}
