package org.toyshop.test;

import java.io.File;
import java.io.IOException;
import java.nio.file.Files;
import java.util.ArrayList;
import java.util.List;
import java.util.Random;
import java.util.concurrent.CountDownLatch;
import java.util.concurrent.atomic.AtomicBoolean;
import org.toyshop.ads.RewardedVideo;
import org.toyshop.app.ToyshopActivity;

/**
 * Drives the game library on this JVM the way the phone's activity does and checks what the
 * host classes were asked. One scenario per run: {@code Driver SCENARIO}; exit status 0 when
 * every check held. System properties: toyshop.lib and toyshop.probe (absolute paths of the
 * game library and the test probe), toyshop.assets (the art folder).
 */
public final class Driver {
  private static final int WIDTH = 1080;
  private static final int HEIGHT = 1920;
  private static final String APP_OPEN = "ToyshopActivity.AppOpenMethod";
  private static final String SPONSOR = "ToyshopActivity.showVideoSponsorAdsMethod";
  private static final String HIDE_ICON = "AdBridge.showIconAd 0 1920 0 0";
  // The loading bar fills at 62.6 s with no interstitial, 8.55 s with "YES" at the first poll.
  private static final int SLOW_LOAD_FRAMES = 3756;
  private static final int FAST_LOAD_FRAMES = 513;
  private static final int SLOW_LOAD_POLLS = 59;
  // The title screen's sponsor-video button, centred at design (650, 100), in view pixels.
  private static final float SPONSOR_X = 650f * WIDTH / 768f;
  private static final float SPONSOR_Y = HEIGHT - 100f * HEIGHT / 1024f;
  private static final int BACK_KEY = 6;
  // A host flooding the game while its frames come slowly: how long, how slowly, and how much
  // the process may grow meanwhile. What waits is bounded, so the process grew by 3 MB here
  // (16 MB under ThreadSanitizer, on a busy machine); with the moves held whole between two
  // frames it grew by 1.4 GB.
  private static final long FLOOD_NANOS = 8_000_000_000L;
  private static final long FLOOD_FRAME_MILLIS = 2000;
  private static final long FLOOD_GROWTH_KB = 128 * 1024;
  private static final int MAX_TOUCHES_DOWN = 32;

  private static final ToyshopActivity activity = new ToyshopActivity();
  private static final String frameThread = Thread.currentThread().getName();
  private static int frame;
  private static int failures;

  private Driver() {}

  public static void main(String[] args) {
    System.load(System.getProperty("toyshop.lib"));
    System.load(System.getProperty("toyshop.probe"));
    String scenario = args.length > 0 ? args[0] : "";
    try {
      switch (scenario) {
        case "launch" -> launch();
        case "fastLoad" -> fastLoad();
        case "pause" -> pause();
        case "icon" -> icon();
        case "banner" -> banner();
        case "input" -> input();
        case "lacking" -> lacking();
        case "throwing" -> throwing();
        case "notices" -> notices();
        case "threads" -> threads();
        case "relaunch" -> relaunch();
        case "refused" -> refused();
        case "flood" -> flood();
        default -> fail("unknown scenario '" + scenario + "'");
      }
      check(Host.threads().stream().allMatch(frameThread::equals), "every host call on the frame thread");
    } catch (Throwable t) {
      t.printStackTrace();
      fail("scenario threw " + t);
    }
    System.out.println(scenario + ": " + (failures == 0 ? "passed" : failures + " check(s) failed"));
    // On success main returns: the launcher then joins this thread before the process exits,
    // so the game's exit-time teardown visibly follows the last frame (System.exit would run
    // it on another thread while this one still waits inside the call).
    if (failures != 0) System.exit(1);
  }

  // --- the scenarios ----------------------------------------------------------------------

  static void launch() {
    start();
    checkEq(SLOW_LOAD_FRAMES, runUntil(APP_OPEN, 5000), "frame of the app-open notice");
    frames(2);
    checkEq("Main_Screen2", Probe.runningScene(), "scene after the loading bar");
    frames(300);
    checkEq(1, count(APP_OPEN), "app-open notices");
    checkEq(SLOW_LOAD_POLLS, count("AdBridge.isLoadinterstitialAd"), "interstitial polls");
    checkEq(1, count("AdBridge.isIconLoaded"), "icon queries");
    checkEq(1, countPrefix("AdBridge.showIconAd"), "icon requests");
    checkEq(1, count(HIDE_ICON), "icon hidden when not loaded");
  }

  static void fastLoad() {
    Host.answer("isLoadinterstitialAd", "YES");
    start();
    checkEq(FAST_LOAD_FRAMES, runUntil(APP_OPEN, 5000), "frame of the app-open notice");
    frames(600);
    checkEq(1, count(APP_OPEN), "app-open notices");
  }

  // While in the background no frame does anything: the load finishes that much later.
  static void pause() {
    start();
    frames(100);
    int before = Host.calls().size();
    activity.nativePause();
    frames(600);
    checkEq(before, Host.calls().size(), "host calls while in the background");
    activity.nativeResume();
    checkEq(SLOW_LOAD_FRAMES + 600, runUntil(APP_OPEN, 6000), "frame of the app-open notice");
  }

  record IconCase(String answer, String expected) {}

  static void icon() {
    IconCase[] cases = {
      new IconCase("YES", "AdBridge.showIconAd 70 1618 140 187"),
      new IconCase("yes", HIDE_ICON),
      new IconCase("YES ", HIDE_ICON),
      new IconCase("", HIDE_ICON),
      new IconCase(null, HIDE_ICON),
    };
    for (IconCase c : cases) {
      Host.reset();
      Host.answer("isLoadinterstitialAd", "YES");
      Host.answer("isIconLoaded", c.answer());
      start();
      String what = "icon answer " + quoted(c.answer());
      checkEq(FAST_LOAD_FRAMES, runUntil(APP_OPEN, 5000), what + ": app-open frame");
      frames(10);
      checkEq(1, countPrefix("AdBridge.showIconAd"), what + ": icon requests");
      checkEq(1, count(c.expected()), what + ": " + c.expected());
      activity.nativeDestroy();
    }
  }

  // The layer scale is 1 - height / 1920 on this window; a height the window cannot hold
  // leaves the layer alone.
  record BannerCase(String answer, int height, float scale) {}

  static void banner() {
    Host.answer("isLoadinterstitialAd", "YES");
    start();
    runUntil(APP_OPEN, 5000);
    BannerCase[] cases = {
      new BannerCase("150", 150, 0.921875f),
      new BannerCase("abc", 0, 1.0f),
      new BannerCase("", 0, 1.0f),
      new BannerCase(null, 0, 1.0f),
      new BannerCase("  120", 120, 0.9375f),
      new BannerCase("90.5", 90, 0.953125f),
      new BannerCase("-", 0, 1.0f),
      new BannerCase("999999999999", Integer.MAX_VALUE, 1.0f),
      new BannerCase("\u0661\u0662", 0, 1.0f),  // digits, but not decimal ASCII ones
    };
    for (BannerCase c : cases) {
      Host.answer("bannerHeight", c.answer());
      String what = "banner answer " + quoted(c.answer());
      checkEq(c.height(), Probe.bannerHeight(), what + ": height");
      checkEq(c.scale(), Probe.squeezeFreshLayer(), what + ": layer scale");
      frames(1);
    }
    Host.throwFrom("bannerHeight");
    Host.answer("bannerHeight", "150");
    checkEq(0, Probe.bannerHeight(), "a throwing banner height");
    checkEq(1.0f, Probe.squeezeFreshLayer(), "no squeeze from a throwing banner height");
    frames(60);
  }

  static void input() {
    Host.answer("isLoadinterstitialAd", "YES");
    start();
    runUntil(APP_OPEN, 5000);
    frames(120);
    tapSponsor();
    checkEq(1, count(SPONSOR), "sponsor video after a tap on its button");
    activity.nativeTouchBegan(3, 10f, 10f);
    activity.nativeTouchMoved(3, 20f, 20f);
    activity.nativeTouchEnded(3, 20f, 20f);
    frames(2);
    checkEq(1, count(SPONSOR), "sponsor video after a tap elsewhere");
  }

  // An older ad bridge: the calls it lacks are skipped, the game goes on and answers taps.
  static void lacking() {
    start();
    checkEq(SLOW_LOAD_FRAMES, runUntil(APP_OPEN, 5000), "frame of the app-open notice");
    frames(120);
    checkEq("Main_Screen2", Probe.runningScene(), "scene after the loading bar");
    checkEq(0, countPrefix("AdBridge.isLoadinterstitialAd"), "interstitial polls");
    checkEq(0, countPrefix("AdBridge.isIconLoaded"), "icon queries of the wrong signature");
    checkEq(0, countPrefix("AdBridge.showIconAd"), "icon requests of the wrong signature");
    checkEq(0, Probe.bannerHeight(), "banner height without the method");
    checkEq(1.0f, Probe.squeezeFreshLayer(), "no squeeze without the method");
    tapSponsor();
    checkEq(1, count(SPONSOR), "sponsor video after a tap on its button");
  }

  // Host methods that throw count as empty answers and leave no exception behind.
  static void throwing() {
    for (String m : new String[] {"isLoadinterstitialAd", "isIconLoaded", "showIconAd", "AppOpenMethod",
                                  "showVideoSponsorAdsMethod"}) {
      Host.throwFrom(m);
    }
    Host.answer("isLoadinterstitialAd", "YES");
    Host.answer("isIconLoaded", "YES");
    start();
    checkEq(SLOW_LOAD_FRAMES, runUntil(APP_OPEN, 5000), "frame of the app-open notice");
    frames(120);
    checkEq("Main_Screen2", Probe.runningScene(), "scene after the loading bar");
    checkEq(SLOW_LOAD_POLLS, count("AdBridge.isLoadinterstitialAd"), "interstitial polls");
    checkEq(1, count(HIDE_ICON), "icon hidden after a throwing query");
    tapSponsor();
    tapSponsor();
    checkEq(2, count(SPONSOR), "sponsor video after two taps");
    frames(60);
    checkEq(1, count(APP_OPEN), "app-open notices");
  }

  static void notices() {
    Host.answer("isLoadinterstitialAd", "YES");
    start();
    runUntil(APP_OPEN, 5000);
    Probe.installListener();

    // Before any loaded notice: LockManage stays false.
    List<Character> sent = new ArrayList<>();
    sendFromThreads(8, 50, (t, i) -> (t + i) % 2 == 0 ? 'F' : 'E', null, sent);
    List<String> got = received();
    checkEq(400, got.size(), "notices before any loaded one");
    check(got.stream().allMatch(r -> r.charAt(1) == 't'), "all on the frame thread (first wave)");
    check(got.stream().allMatch(r -> r.charAt(2) == '0'), "LockManage false before a loaded notice");
    checkEq(countOf(sent, 'F'), countKind(got, 'F'), "failed-to-load notices");
    checkEq(countOf(sent, 'E'), countKind(got, 'E'), "earned notices");
    check(!Probe.lockManage(), "LockManage after the first wave");

    // Sent one at a time in a known order (many threads taking turns): they arrive in it.
    List<Character> order = new ArrayList<>();
    Random seeds = new Random(7);
    long seed = seeds.nextLong();
    sendFromThreads(8, 40, (t, i) -> pick(seed, t, i), order, order);
    got = received();
    StringBuilder expected = new StringBuilder();
    StringBuilder arrived = new StringBuilder();
    for (char c : order) expected.append(c);
    for (String r : got) arrived.append(r.charAt(0));
    checkEq(expected.toString(), arrived.toString(), "arrival order of serialised notices");
    int firstLoaded = arrived.indexOf("L");
    check(firstLoaded >= 0, "the ordered wave holds a loaded notice");
    for (int i = 0; i < got.size(); ++i) {
      char lock = got.get(i).charAt(2);
      check(lock == (i < firstLoaded ? '0' : '1'), "LockManage at notice " + i + " (" + got.get(i) + ")");
    }
    check(got.stream().allMatch(r -> r.charAt(1) == 't'), "all on the frame thread (second wave)");
    check(Probe.lockManage(), "LockManage after a loaded notice");

    // A free-for-all: every notice arrives, on the frame thread.
    sent.clear();
    sendFromThreads(16, 200, (t, i) -> pick(seed + 1, t, i), null, sent);
    got = received();
    checkEq(3200, got.size(), "notices of the free-for-all");
    for (char k : new char[] {'L', 'F', 'E'}) {
      checkEq(countOf(sent, k), countKind(got, k), "notices of kind " + k);
    }
    check(got.stream().allMatch(r -> r.substring(1).equals("t1")), "all on the frame thread, LockManage set");
  }

  // Input as the platform sends it: touches and keys on the UI thread while frames run on this
  // one, then background and foreground from there too. Each is carried out on the frame
  // thread, in the order sent, and none is lost: every tap on the sponsor-video button asks
  // for the video once.
  static void threads() {
    Host.answer("isLoadinterstitialAd", "YES");
    start();
    runUntil(APP_OPEN, 5000);
    frames(120);
    final int taps = 300;
    AtomicBoolean done = new AtomicBoolean();
    Thread ui = new Thread(() -> {
      for (int i = 0; i < taps; ++i) {
        activity.nativeTouchBegan(0, SPONSOR_X, SPONSOR_Y);
        activity.nativeTouchMoved(0, SPONSOR_X + 3, SPONSOR_Y + 3);
        activity.nativeTouchEnded(0, SPONSOR_X + 3, SPONSOR_Y + 3);
        activity.nativeKeyReleased(BACK_KEY);  // the title screen has no key listener
        if (i % 16 == 0) Thread.yield();
      }
      done.set(true);
    }, "ui");
    ui.start();
    while (!done.get()) frames(1);
    join(ui);
    frames(2);
    checkEq(taps, count(SPONSOR), "sponsor videos, one a tap sent from the UI thread");

    onUiThread(activity::nativePause);
    frames(1);
    int before = Host.calls().size();
    frames(600);
    checkEq(before, Host.calls().size(), "host calls in the background");
    onUiThread(activity::nativeResume);
    frames(1);
    onUiThread(() -> {
      activity.nativeTouchBegan(1, SPONSOR_X, SPONSOR_Y);
      activity.nativeTouchEnded(1, SPONSOR_X, SPONSOR_Y);
    });
    frames(2);
    checkEq(taps + 1, count(SPONSOR), "sponsor videos after coming back");
  }

  // The activity made again in the same process while an exit popup was open: the new launch
  // starts from what a new process has, but for the two values the game keeps for the rest of
  // the process (a video reported loaded, the toys repaired), and the back key and the level
  // button open the popup again.
  static void relaunch() {
    Host.answer("isLoadinterstitialAd", "YES");
    start();
    String fresh = Probe.processState();
    toRepairScene();
    activity.nativeKeyReleased(BACK_KEY);
    frames(2);
    checkEq(1, Probe.exitPopups(), "exit popup over the first launch's scene");
    Probe.setEveryProcessValue();
    String left = Probe.processState();
    activity.nativeDestroy();

    start();
    checkEq(keeping(fresh, left, "LockManage", "ToyClean_Var"), Probe.processState(), "state of a new launch");
    toRepairScene();
    float[] level = Probe.levelButtonAt();
    activity.nativeTouchBegan(0, level[0], level[1]);
    activity.nativeTouchEnded(0, level[0], level[1]);
    frames(2);
    checkEq(1, Probe.exitPopups(), "exit popup from the level button after a new launch");
    Probe.setEveryProcessValue();
    activity.nativeDestroy();

    start();
    toRepairScene();
    activity.nativeKeyReleased(BACK_KEY);
    frames(2);
    checkEq(1, Probe.exitPopups(), "exit popup from the back key after a new launch");
  }

  // A surface of no size or a path that a NUL would cut short: no launch, nothing asked of the
  // host, nothing made on disk; a good launch afterwards works.
  static void refused() throws IOException {
    Host.answer("isLoadinterstitialAd", "YES");
    String assets = System.getProperty("toyshop.assets");
    File dir = Files.createTempDirectory("toyshop-refused").toFile();
    String store = new File(dir, "store").getPath();
    record Launch(int width, int height, String assets, String store) {}
    Launch[] launches = {
      new Launch(0, 0, assets, ""),
      new Launch(WIDTH, 0, assets, ""),
      new Launch(0, HEIGHT, assets, ""),
      new Launch(-WIDTH, HEIGHT, assets, ""),
      new Launch(WIDTH, -HEIGHT, assets, ""),
      new Launch(WIDTH, HEIGHT, assets, store + "\0.txt"),
      new Launch(WIDTH, HEIGHT, assets + "\0/more", ""),
    };
    for (Launch l : launches) {
      String what = l.width() + " x " + l.height() + ", " + l.assets() + ", " + l.store();
      check(!activity.nativeSurfaceReady(l.width(), l.height(), l.assets(), l.store()), "refused: " + what);
      frames(10);
      checkEq("-", Probe.runningScene(), "no scene after " + what);
    }
    // A store that another run holds: refused as well, as the simulator and the window refuse it.
    File heldDir = Files.createTempDirectory("toyshop-held").toFile();
    String held = new File(heldDir, "store.txt").getPath();
    check(Probe.holdStore(held), "the probe holds " + held);
    check(!activity.nativeSurfaceReady(WIDTH, HEIGHT, assets, held), "refused: a store in use");
    frames(10);
    checkEq("-", Probe.runningScene(), "no scene after a launch on a store in use");
    Probe.releaseStore();
    for (File f : heldDir.listFiles()) f.delete();
    heldDir.delete();
    checkEq(0, Host.calls().size(), "host calls after the refused launches");
    String[] made = dir.list();
    checkEq(0, made == null ? -1 : made.length, "files made beside the store");
    check(dir.delete(), "the scratch folder is left empty");
    start();
    checkEq(FAST_LOAD_FRAMES, runUntil(APP_OPEN, 5000), "frame of the app-open notice");
  }

  // Two host threads post touches as fast as they can, each its own touch: a begin, moves for
  // 20 ms, an end, over and over, while a frame comes only every 2 s. The moves of each touch
  // wait as one, so the process stays the size it was; every begin and end reaches the game, in
  // the order each thread sent them, and the moves of each touch between them as one a frame.
  static void flood() throws InterruptedException {
    Host.answer("isLoadinterstitialAd", "YES");
    start();
    runUntil(APP_OPEN, 5000);
    frames(120);
    Probe.recordTouches();
    frames(1);
    long before = Probe.residentKb();
    check(before > 0, "the resident size can be read");
    AtomicBoolean stop = new AtomicBoolean();
    int[] cycles = new int[3];
    List<Thread> hosts = new ArrayList<>();
    for (int t = 1; t <= 2; ++t) {
      final int id = t;
      Thread host = new Thread(() -> {
        final float x = 10f * id;
        while (!stop.get()) {
          activity.nativeTouchBegan(id, x, 10f);
          long until = System.nanoTime() + 20_000_000L;
          for (int n = 0; System.nanoTime() < until; ++n) {
            for (int i = 0; i < 100; ++i) activity.nativeTouchMoved(id, x + (n + i) % 50, 12f);
          }
          activity.nativeTouchEnded(id, x, 12f);
          ++cycles[id];
        }
      }, "host-" + id);
      hosts.add(host);
      host.start();
    }
    long peak = before;
    int paced = 0;
    for (long end = System.nanoTime() + FLOOD_NANOS; System.nanoTime() < end; ++paced) {
      Thread.sleep(FLOOD_FRAME_MILLIS);
      peak = Math.max(peak, Probe.residentKb());
      frames(1);
      peak = Math.max(peak, Probe.residentKb());
    }
    stop.set(true);
    for (Thread host : hosts) join(host);
    frames(2);
    peak = Math.max(peak, Probe.residentKb());
    check(paced >= 3, "frames while flooded: " + paced);
    check(peak - before < FLOOD_GROWTH_KB, "resident size grew from " + before + " kB to " + peak + " kB");
    String seen = Probe.takeTouches();
    long moves = 0;
    for (int id = 1; id <= 2; ++id) {
      check(cycles[id] >= 50, "touches sent by host " + id + ": " + cycles[id]);
      StringBuilder expected = new StringBuilder();
      for (int c = 0; c < cycles[id]; ++c) expected.append(" b").append(id).append(" e").append(id);
      checkEq(expected.toString().trim(), ofTouch(seen, id), "begins and ends of touch " + id);
      moves += cycles[id];
    }
    // A frame that comes while a touch is down splits its moves in two.
    long movesSeen = Long.parseLong(value(seen, "moves").substring("moves=".length()));
    check(movesSeen >= moves && movesSeen <= moves + 2L * (paced + 3),
          "moves seen: " + movesSeen + " for " + moves + " touches over " + paced + " frames");

    // No frame at all while 3,000 touches begin, move two million times and end: at most 4,096
    // inputs wait, the oldest moves going first, then the oldest begins; of the touches that
    // begin, at most 32 stay down, the one down longest cancelled for each beyond, so every touch
    // the game saw begin it sees end or cancelled, once.
    onUiThread(() -> {
      for (int id = 1000; id < 4000; ++id) activity.nativeTouchBegan(id, 5f, 5f);
      for (int n = 0; n < 2_000_000; ++n) activity.nativeTouchMoved(1000 + n % 3000, 6f, 6f);
      for (int id = 1000; id < 4000; ++id) activity.nativeTouchEnded(id, 6f, 6f);
    });
    frames(1);
    seen = Probe.takeTouches();
    int begun = countWords(seen, 'b');
    int cancelled = countWords(seen, 'c');
    int ended = countWords(seen, 'e');
    check(begun > 0 && begun <= 4096, "touches begun after the flood: " + begun);
    checkEq(MAX_TOUCHES_DOWN, ended, "touches still down to end");
    checkEq(begun - MAX_TOUCHES_DOWN, cancelled, "touches cancelled for those beyond " + MAX_TOUCHES_DOWN);
    checkEq("maxDown=" + MAX_TOUCHES_DOWN, value(seen, "maxDown"), "touches down at once");
  }

  // The words of `record` ("b1 e1 b2 ...") that belong to touch `id`.
  static String ofTouch(String record, int id) {
    StringBuilder out = new StringBuilder();
    for (String w : record.split(" ")) {
      if (w.length() > 1 && "bec".indexOf(w.charAt(0)) >= 0 && w.substring(1).equals(Integer.toString(id))) {
        out.append(out.length() == 0 ? "" : " ").append(w);
      }
    }
    return out.toString();
  }

  static int countWords(String record, char kind) {
    int n = 0;
    for (String w : record.split(" ")) {
      if (w.length() > 1 && w.charAt(0) == kind && Character.isDigit(w.charAt(1))) ++n;
    }
    return n;
  }

  // --- helpers ----------------------------------------------------------------------------

  // From a new launch to the tiger's repair scene, its first frames run.
  static void toRepairScene() {
    runUntil(APP_OPEN, 5000);
    frames(2);
    Probe.openRepairScene();
    frames(2);
  }

  // The state line `base` with the values of `names` taken from `from`.
  static String keeping(String base, String from, String... names) {
    String out = base;
    for (String name : names) {
      out = out.replaceAll("\\b" + name + "=\\S*", value(from, name));
    }
    return out;
  }

  static String value(String line, String name) {
    for (String word : line.split(" ")) {
      if (word.startsWith(name + "=")) return word;
    }
    return name + "=?";
  }

  static void onUiThread(Runnable r) {
    Thread t = new Thread(r, "ui");
    t.start();
    join(t);
  }

  static void join(Thread t) {
    try {
      t.join();
    } catch (InterruptedException e) {
      fail("interrupted");
    }
  }

  interface KindOf {
    char of(int thread, int index);
  }

  static char pick(long seed, int thread, int index) {
    long x = seed ^ (thread * 1_000_003L) ^ (index * 7_919L);
    x ^= x >>> 33;
    x *= 0xff51afd7ed558ccdL;
    x ^= x >>> 33;
    return "LFE".charAt((int) Math.floorMod(x, 3L));
  }

  // Starts `threads` senders together; each sends `each` notices. With `lock` non-null a
  // sender holds it while it notes the kind and sends, so the notes give the sending order.
  // Frames keep running on this thread until every sender is done, and a few after.
  static void sendFromThreads(int threads, int each, KindOf kinds, Object lock, List<Character> notes) {
    CountDownLatch go = new CountDownLatch(1);
    List<Thread> senders = new ArrayList<>();
    List<Character> unordered = new ArrayList<>();
    for (int t = 0; t < threads; ++t) {
      final int sender = t;
      Thread th = new Thread(() -> {
        RewardedVideo video = new RewardedVideo();
        try {
          go.await();
        } catch (InterruptedException e) {
          return;
        }
        for (int i = 0; i < each; ++i) {
          char k = kinds.of(sender, i);
          if (lock != null) {
            synchronized (lock) {
              notes.add(k);
              send(video, k);
            }
          } else {
            send(video, k);
            synchronized (unordered) {
              unordered.add(k);
            }
          }
        }
      }, "sender-" + t);
      senders.add(th);
      th.start();
    }
    go.countDown();
    while (senders.stream().anyMatch(Thread::isAlive)) frames(1);
    for (Thread th : senders) {
      try {
        th.join();
      } catch (InterruptedException e) {
        fail("interrupted");
      }
    }
    frames(3);
    if (lock == null) notes.addAll(unordered);
  }

  static void send(RewardedVideo video, char kind) {
    switch (kind) {
      case 'L' -> video.BrightlaneOnRewardADLoaded();
      case 'F' -> video.BrightlaneOnRewardAdFailedToLoad();
      default -> video.BrightlaneOnUserEarnedReward();
    }
  }

  static List<String> received() {
    String all = Probe.takeNotices();
    List<String> out = new ArrayList<>();
    if (!all.isEmpty()) {
      for (String r : all.split(" ")) out.add(r);
    }
    return out;
  }

  static int countKind(List<String> records, char kind) {
    return (int) records.stream().filter(r -> r.charAt(0) == kind).count();
  }

  static int countOf(List<Character> kinds, char kind) {
    return (int) kinds.stream().filter(k -> k == kind).count();
  }

  static void start() {
    frame = 0;
    check(activity.nativeSurfaceReady(WIDTH, HEIGHT, System.getProperty("toyshop.assets"), ""), "launch");
  }

  static void frames(int n) {
    for (int i = 0; i < n; ++i) {
      activity.nativeFrame();
      ++frame;
    }
  }

  // Steps frames until `call` was made; the number of frames run by then, -1 if never.
  static int runUntil(String call, int limit) {
    while (frame < limit) {
      frames(1);
      if (count(call) > 0) return frame;
    }
    return -1;
  }

  static void tapSponsor() {
    activity.nativeTouchBegan(0, SPONSOR_X, SPONSOR_Y);
    activity.nativeTouchEnded(0, SPONSOR_X, SPONSOR_Y);
    frames(2);
  }

  static int count(String call) {
    return (int) Host.calls().stream().filter(call::equals).count();
  }

  static int countPrefix(String prefix) {
    return (int) Host.calls().stream().filter(c -> c.equals(prefix) || c.startsWith(prefix + " ")).count();
  }

  static String quoted(String s) {
    return s == null ? "null" : "\"" + s + "\"";
  }

  static void check(boolean ok, String what) {
    if (!ok) fail(what);
  }

  static void checkEq(Object expected, Object actual, String what) {
    if (!expected.equals(actual)) fail(what + ": expected " + expected + ", got " + actual);
  }

  static void fail(String what) {
    ++failures;
    System.err.println("FAIL " + what);
  }
}
