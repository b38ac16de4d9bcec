// The game's only calls into the host activity: each operation calls one static method of
// AppActivityClassName, looked up by name and signature on every call. A missing method skips
// the call; a method that threw counts as not called.
#pragma once

class AdmobHelper {
 public:
  AdmobHelper() = delete;

  static void keybackNativeAdDialog();  // "keybackNativeAdDialog": host's back-key dialog
  static void exitDialog();             // "extiDialog": host's exit dialog
  // "getScaleLevel" ()F: stores a finite answer > 0 in scale_view and logs it; anything else
  // leaves scale_view as it is, so the screens ask again next frame.
  static void getScale_View();
  static void showAdFullScreen();  // "showFullAd"
  static void showVideo();         // "displayVideoAds"
  static void shareApp();          // "shareApp"
  static void rateUs();            // "rateUs"
  static void moreGames();         // "moreGames"
  static void isDataConnection();  // "isDataConnection"
  static void hint_rewarded();     // "callRewardedVideo": the reward comes via callCppMethod
  static void AppLovin_FullAd();   // "AppLovin_FullAd": interstitial
};
