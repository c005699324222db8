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
  /** Every process-wide value a screen sets, "name=value" separated by spaces. */
  public static native String processState();
  /** Sets every one of those values away from what a new process has. */
  public static native void setEveryProcessValue();
  /** Puts the tiger's repair scene up at once; call on the frame loop's thread. */
  public static native void openRepairScene();
  /** How many exit popups lie over the running repair scene. */
  public static native int exitPopups();
  /** The repair scene's level button in view pixels, x and y. */
  public static native float[] levelButtonAt();
  /** Starts recording what touches reach the running scene; call on the frame loop's thread. */
  public static native void recordTouches();
  /** "b1 e1 b2 c2 ... moves=N maxDown=N": begins, ends, cancels in order, since the last call. */
  public static native String takeTouches();
  /** This process's resident size in kB (VmRSS), -1 when unknown. */
  public static native long residentKb();
  /** Opens a store on the file, as another run would hold it; true when it holds it. */
  public static native boolean holdStore(String path);
  public static native void releaseStore();
}
