package org.vesperine.makeover;

import java.util.ArrayList;
import java.util.List;

/**
 * A host activity for the bridge test: the static methods the game calls, recording each call.
 * "moreGames" is left out on purpose, so the game meets a method that does not exist.
 */
public final class AppActivity {
  private static final List<String> calls = new ArrayList<>();
  static volatile float scale = 1.0f;
  static volatile boolean scaleThrows = false;
  static volatile boolean rewardedThrows = false;

  private AppActivity() {}

  static synchronized void record(String name) {
    calls.add(name);
  }

  static synchronized List<String> takeCalls() {
    List<String> out = new ArrayList<>(calls);
    calls.clear();
    return out;
  }

  public static void keybackNativeAdDialog() {
    record("keybackNativeAdDialog");
  }

  public static void extiDialog() {
    record("extiDialog");
  }

  public static float getScaleLevel() {
    record("getScaleLevel");
    if (scaleThrows) throw new IllegalStateException("no layout yet");
    return scale;
  }

  public static void showFullAd() {
    record("showFullAd");
  }

  public static void displayVideoAds() {
    record("displayVideoAds");
  }

  public static void shareApp() {
    record("shareApp");
  }

  public static void rateUs() {
    record("rateUs");
  }

  public static void isDataConnection() {
    record("isDataConnection");
  }

  public static void callRewardedVideo() {
    record("callRewardedVideo");
    if (rewardedThrows) throw new IllegalStateException("no video loaded");
  }

  public static void AppLovin_FullAd() {
    record("AppLovin_FullAd");
  }

  // Bound by the game library when it is loaded.
  public static native void KeybackCalled();

  public static native void callCppMethod();

  public static native void TimerStart();

  public static native void LevelScreenCalled();

  public static native void NextLevelCalled();
}
