// The ad service on the host side: banners, interstitials, rewarded videos, the icon ad and the
// more-games page. Every call goes through the host bridge; a host method that cannot be found
// is skipped, and a query then answers as "not loaded" (or a banner height of 0).
#pragma once

#include <string>

#include "common/BrightlaneRewardListener.h"

class Brightlane {
 public:
  // Where the rectangle banner goes, as the ad service numbers its places; the game only
  // ever asks for the one place it was laid out for.
  enum rectangleBannerPostion : int {
    kRectangleBannerDefault = 1,
  };

  // Loaded only when the ad service answers exactly "YES".
  static bool isIconADLoaded();
  static bool isInterstitalADLoaded();
  // Banner height in device pixels; 0 when the answer holds no number.
  static int getBannerHeight();

  static void showBannerAdsTop();
  static void hideBannerAds();
  static void showRectangleBanner(rectangleBannerPostion position);
  static void hideRectangleBanner();
  static void showInterstitialAds();
  static void showRewardAds();
  static void showMoreApps();
  // A design rectangle of w x h centred on (x, y), handed over in window pixels.
  static void showIconAd(float x, float y, float w, float h);
  static void hideIconAd();

  // At most one listener hears the rewarded-video notices; setting replaces the old one.
  static void setBrightlaneRewardListener(BrightlaneRewardListener* listener);
  static void removeBrightlaneRewardListener();

  // What the calls above work out without a host, kept apart so it can be checked alone.
  static bool answerMeansLoaded(const std::string& answer);
  static int parseBannerHeight(const std::string& answer);
  struct PixelRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
  };
  // Window pixels, origin top left, of a design rectangle centred on (x, y), for a window of
  // windowW x windowH device pixels with the 768 x 1024 design space stretched over it.
  static PixelRect iconRect(float x, float y, float w, float h, float windowW, float windowH);
};

// The rewarded-video notices. The host may call them on any of its threads: each hands its
// notice to the frame loop and returns; on the frame loop's thread the notice reaches the
// listener registered at that moment. The loaded notice also sets LockManage, listener or not.
void BrightlaneOnRewardADLoaded();
void BrightlaneOnRewardAdFailedToLoad();
void BrightlaneOnUserEarnedReward();
