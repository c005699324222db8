package org.toyshop.app;

import org.toyshop.test.Host;

/** The main activity: the game's frame-loop natives and the activity's own host calls. */
public final class ToyshopActivity {
  private static final String NAME = "ToyshopActivity";

  public static void AppOpenMethod() { Host.call(NAME, "AppOpenMethod"); }
  public static void showVideoSponsorAdsMethod() { Host.call(NAME, "showVideoSponsorAdsMethod"); }

  /** Launches the game on a surface of width x height device pixels; false if it cannot. */
  public native boolean nativeSurfaceReady(int width, int height, String assetRoot, String storeFile);
  public native void nativeFrame();
  public native void nativeTouchBegan(int id, float x, float y);
  public native void nativeTouchMoved(int id, float x, float y);
  public native void nativeTouchEnded(int id, float x, float y);
  public native void nativeKeyReleased(int code);
  public native void nativePause();
  public native void nativeResume();
  public native void nativeDestroy();
}
