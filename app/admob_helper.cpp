#include "admob_helper.h"

#include <cmath>

#include "engine/host_channel.h"
#include "engine/log.h"
#include "game_state.h"

namespace {

// The channel looks the method up afresh on every call and reports a method that threw as a
// call not made.
bool call_void(const char* name) {
  return eng::HostChannel::get()->callStaticVoid(AppActivityClassName, name);
}

bool call_float(const char* name, float& out) {
  const std::optional<float> answer =
      eng::HostChannel::get()->callStaticFloat(AppActivityClassName, name);
  if (!answer) return false;
  out = *answer;
  return true;
}

}  // namespace

void AdmobHelper::keybackNativeAdDialog() {
  call_void("keybackNativeAdDialog");
}

void AdmobHelper::exitDialog() {
  call_void("extiDialog");
}

void AdmobHelper::getScale_View() {
  float answer = 0;
  if (!call_float("getScaleLevel", answer)) return;
  // Zero, negative or non-finite answers would collapse or corrupt every screen's layout; treat
  // them as no answer so the poll asks again next frame.
  if (!std::isfinite(answer) || answer <= 0) return;
  scale_view = answer;
  eng::log("Get Scale Height %f", static_cast<double>(scale_view));
}

void AdmobHelper::showAdFullScreen() {
  call_void("showFullAd");
  eng::log("Android full screen called");
}

void AdmobHelper::showVideo() {
  call_void("displayVideoAds");
  eng::log("showVideo");
}

void AdmobHelper::shareApp() {
  call_void("shareApp");
}

void AdmobHelper::rateUs() {
  call_void("rateUs");
}

void AdmobHelper::moreGames() {
  call_void("moreGames");
}

void AdmobHelper::isDataConnection() {
  call_void("isDataConnection");
}

void AdmobHelper::hint_rewarded() {
  call_void("callRewardedVideo");
  eng::log("Android callRewardedVideo");
}

void AdmobHelper::AppLovin_FullAd() {
  call_void("AppLovin_FullAd");
  eng::log("AppLovin_FullAd CALLED");
}
