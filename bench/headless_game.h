// The whole game started as the desktop program starts it, on the headless platform, for the
// benchmarks that play it.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/game_application.h"
#include "engine/audio.h"
#include "engine/host_channel.h"
#include "engine/image_cache.h"
#include "engine/log.h"
#include "engine/platform.h"
#include "engine/store.h"

namespace bench {

// Quiet log, the placeholder assets, a scripted host, a fresh store at `store` (removed first),
// `first` as the first scene. "" once the platform is open, else why it did not open.
inline std::string startHeadlessGame(std::function<eng::Scene*()> first,
                                     const std::filesystem::path& store) {
  eng::setLogQuiet(true);
  eng::ImageCache::get().setSearchPath(GAME_ASSET_DIR);
  eng::Audio::get().setSearchPath(GAME_ASSET_DIR);
  eng::HostChannel::set(std::make_unique<eng::ScriptHost>());
  std::filesystem::remove(store);
  eng::Store::get().open(store.string());
  app_start_hook(nullptr);
  GameApplication::firstScene = std::move(first);
  eng::PlatformOptions options = GameApplication::platformOptions();
  options.headless = true;
  return eng::Platform::get().open(options);
}

}  // namespace bench
