package org.toyshop.ads;

import org.toyshop.test.Host;

/** The ad service's bridge, as the game calls it: every method records its call. */
public final class AdBridge {
  private static final String NAME = "AdBridge";

  private AdBridge() {}

  public static String isIconLoaded() { return Host.query(NAME, "isIconLoaded"); }
  public static String isLoadinterstitialAd() { return Host.query(NAME, "isLoadinterstitialAd"); }
  public static String bannerHeight() { return Host.query(NAME, "bannerHeight"); }
  public static void bannerAdTop() { Host.call(NAME, "bannerAdTop"); }
  public static void hideBanner() { Host.call(NAME, "hideBanner"); }
  public static void showRectangleBanner(int position) { Host.call(NAME, "showRectangleBanner", position); }
  public static void rectangleBannerHide() { Host.call(NAME, "rectangleBannerHide"); }
  public static void interstitialAd() { Host.call(NAME, "interstitialAd"); }
  public static void RewardVideoAD() { Host.call(NAME, "RewardVideoAD"); }
  public static void moreApps() { Host.call(NAME, "moreApps"); }
  public static void showIconAd(int left, int top, int width, int height) {
    Host.call(NAME, "showIconAd", left, top, width, height);
  }
}
