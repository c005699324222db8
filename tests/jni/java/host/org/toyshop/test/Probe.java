package org.toyshop.test;

/** Test-only natives that look inside the running game (libtoyshop_jni_probe.so). */
public final class Probe {
  private Probe() {}

  /** Registers the probe as the reward listener; call on the frame loop's thread. */
  public static native void installListener();
  /** "Lt1 Fx0 ...": kind, t on the frame thread (x elsewhere), LockManage at that moment. */
  public static native String takeNotices();
  public static native boolean lockManage();
  public static native String runningScene();
  public static native int bannerHeight();
  /** A fresh layer's vertical scale after the banner squeeze (-1 if its anchor is wrong). */
  public static native float squeezeFreshLayer();
}
