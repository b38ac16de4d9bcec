package org.vesperine.makeover;

import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;

/**
 * Loads the game library into this JVM and drives the bridge both ways: host calls made by the
 * game, and native entry points called by host threads. Frames are driven from here.
 */
public final class BridgeTest {
  private static int passed = 0;
  private static int failed = 0;

  // Test-only natives of the test build of the game library.
  static native String tick(); // one frame; returns the trace since the last drain
  static native String drainTrace();
  static native void openStore(String file);
  static native boolean storeBool(String key);
  static native void callOperation(String operation);
  static native void callOperationOnNativeThread(String operation);
  static native void callOperationRepeatedly(String operation, int times);
  static native float scaleView();
  static native void resetScaleView();
  static native boolean keyBackClicked();
  static native void setDressReward(int flag, int count);
  static native void postDressCount(int count);

  private BridgeTest() {}

  private static void check(String what, boolean ok, Object detail) {
    if (ok) {
      passed++;
    } else {
      failed++;
      System.out.println("FAILED: " + what + " -- " + detail);
    }
  }

  private static List<String> lines(String trace) {
    List<String> out = new ArrayList<>();
    for (String l : trace.split("\n")) if (!l.isEmpty()) out.add(l);
    return out;
  }

  private static long count(List<String> lines, String line) {
    return lines.stream().filter(line::equals).count();
  }

  private static void runOnThread(Runnable r) throws InterruptedException {
    Thread t = new Thread(r);
    t.start();
    t.join();
  }

  public static void main(String[] args) throws Exception {
    System.load(args[0]);
    Files.deleteIfExists(Path.of(args[1]));
    openStore(args[1]);

    List<String> load = lines(drainTrace());
    check("start hook logs under main", load.contains("log/main\tapp_start_hook"), load);

    callOperation("showAdFullScreen");
    List<String> found = lines(drainTrace());
    check("found method is called", AppActivity.takeCalls().equals(List.of("showFullAd")), found);
    check("found call traced", found.contains("host\tcall showFullAd ()V found"), found);
    check("always line after the call", found.get(found.size() - 1)
        .equals("log/game\tAndroid full screen called"), found);

    callOperation("moreGames");
    List<String> missing = lines(drainTrace());
    check("missing method is skipped", AppActivity.takeCalls().isEmpty(), missing);
    check("missing call traced", missing.contains("host\tcall moreGames ()V missing"), missing);
    check("lookup failure logged", missing.stream().anyMatch(
        l -> l.startsWith("log/game\tJava exception") && l.contains("NoSuchMethodError")), missing);

    // A poll that meets the missing method every frame logs it once, and still skips each call.
    callOperationRepeatedly("moreGames", 50);
    List<String> missingAgain = lines(drainTrace());
    check("repeated lookup failure not logged again",
        missingAgain.stream().noneMatch(l -> l.startsWith("log/game\tJava exception")),
        missingAgain);
    check("every repeated missing call traced",
        count(missingAgain, "host\tcall moreGames ()V missing") == 50, missingAgain);
    check("repeated missing method never called", AppActivity.takeCalls().isEmpty(), "");

    callOperation("exitDialog");
    check("exit dialog under its host spelling",
        AppActivity.takeCalls().equals(List.of("extiDialog")), "");
    drainTrace();

    AppActivity.scale = 0.9f;
    callOperation("getScale_View");
    List<String> scaled = lines(drainTrace());
    check("0.9 stored", scaleView() == 0.9f, scaleView());
    check("0.9 logged", scaled.contains("log/game\tGet Scale Height 0.900000"), scaled);

    resetScaleView();
    AppActivity.scaleThrows = true;
    callOperation("getScale_View");
    List<String> threw = lines(drainTrace());
    check("throwing scale not stored", scaleView() == 1.0f, scaleView());
    check("throwing call traced", threw.contains("host\tcall getScaleLevel ()F threw"), threw);
    check("exception logged", threw.stream().anyMatch(l -> l.contains("IllegalStateException")),
        threw);
    check("no scale line", threw.stream().noneMatch(l -> l.contains("Get Scale Height")), threw);
    callOperationRepeatedly("getScale_View", 3);
    List<String> stillThrowing = lines(drainTrace());
    check("same exception logged once",
        stillThrowing.stream().noneMatch(l -> l.contains("IllegalStateException")), stillThrowing);
    check("every throwing call traced",
        count(stillThrowing, "host\tcall getScaleLevel ()F threw") == 3, stillThrowing);
    check("still not stored", scaleView() == 1.0f, scaleView());
    AppActivity.scaleThrows = false;
    callOperation("getScale_View");
    drainTrace();
    resetScaleView();
    AppActivity.scaleThrows = true;
    callOperation("getScale_View");
    List<String> threwAgain = lines(drainTrace());
    check("a failure after a success is logged again",
        threwAgain.stream().anyMatch(l -> l.contains("IllegalStateException")), threwAgain);
    AppActivity.scaleThrows = false;

    AppActivity.rewardedThrows = true;
    callOperation("hint_rewarded");
    List<String> voidThrew = lines(drainTrace());
    check("always line after a throwing call",
        voidThrew.contains("log/game\tAndroid callRewardedVideo"), voidThrew);
    AppActivity.rewardedThrows = false;

    // A thread made in native code sees the app's classes only through the captured loader.
    resetScaleView();
    callOperationOnNativeThread("getScale_View");
    check("native thread reaches the host", scaleView() == 0.9f, lines(drainTrace()));

    // Every lookup hands back its local reference; -Xcheck:jni reports any that pile up.
    resetScaleView();
    AppActivity.scale = 1.0f;
    callOperationRepeatedly("getScale_View", 2000);
    drainTrace();
    AppActivity.takeCalls();

    runOnThread(AppActivity::KeybackCalled);
    check("KeybackCalled from a host thread", keyBackClicked(), "");
    for (Runnable entry : Arrays.<Runnable>asList(AppActivity::TimerStart,
        AppActivity::LevelScreenCalled, AppActivity::NextLevelCalled)) {
      runOnThread(entry);
    }
    check("empty entry points do nothing", lines(drainTrace()).isEmpty(), "");

    // Two rewards from two host threads, with a change of pending index queued between them.
    setDressReward(1, 2);
    runOnThread(AppActivity::callCppMethod);
    postDressCount(6);
    runOnThread(AppActivity::callCppMethod);
    check("reward waits for the frame loop", lines(drainTrace()).isEmpty(), "");
    List<String> rewards = lines(tick());
    List<String> counts = new ArrayList<>();
    for (String l : rewards) if (l.contains("getfree_dress_var_dress_count")) counts.add(l);
    List<String> expected = new ArrayList<>();
    for (int i = 0; i < 5; i++) expected.add("log/game\tgetfree_dress_var_dress_count2");
    for (int i = 0; i < 5; i++) expected.add("log/game\tgetfree_dress_var_dress_count6");
    check("rewards in arrival order", counts.equals(expected), rewards);
    check("two rewards ran", count(rewards, "log/game\tget_free_item_video callRewardedVideo") == 2,
        rewards);
    check("unlocks stored", storeBool("dress[2]") && storeBool("dress[6]"), "");
    List<String> after = lines(tick());
    check("each reward once", after.stream().noneMatch(l -> l.startsWith("log")), after);

    System.out.println(passed + " passed, " + failed + " failed");
    // A passing run returns, so the JVM ends the way a launcher's join shows every thread
    // checker; only a failure needs the exit code.
    if (failed != 0) System.exit(1);
  }
}
