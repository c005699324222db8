package org.toyshop.ads;

import org.toyshop.test.Host;

/**
 * An older ad service's bridge: no interstitial query and no banner height at all, and the
 * icon methods with other signatures than the game looks for.
 */
public final class AdBridge {
  private static final String NAME = "AdBridge";

  private AdBridge() {}

  public static int isIconLoaded() {
    Host.call(NAME, "isIconLoaded");
    return 1;
  }
  public static void showIconAd(int left, int top, int width, float height) {
    Host.call(NAME, "showIconAd", left, top, width, (int) height);
  }
  public static void bannerAdTop() { Host.call(NAME, "bannerAdTop"); }
  public static void hideBanner() { Host.call(NAME, "hideBanner"); }
  public static void showRectangleBanner(int position) { Host.call(NAME, "showRectangleBanner", position); }
  public static void rectangleBannerHide() { Host.call(NAME, "rectangleBannerHide"); }
  public static void interstitialAd() { Host.call(NAME, "interstitialAd"); }
  public static void RewardVideoAD() { Host.call(NAME, "RewardVideoAD"); }
  public static void moreApps() { Host.call(NAME, "moreApps"); }
}
