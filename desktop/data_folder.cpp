#include "data_folder.h"

#include <SDL.h>
#include <stdlib.h>  // mkdtemp, unsetenv

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

std::string perUserDataFolder() {
  // SDL takes a set XDG_DATA_HOME as it is, so an empty one would put the progress at
  // "/vesperine/..."; XDG treats an empty value as unset.
  const char* xdgDataHome = std::getenv("XDG_DATA_HOME");
  if (xdgDataHome && *xdgDataHome == '\0') unsetenv("XDG_DATA_HOME");
  char* pref = SDL_GetPrefPath("vesperine", "makeover");
  std::string dir = pref ? pref : ".";
  SDL_free(pref);
  return dir;
}

TemporaryDataFolder::TemporaryDataFolder() {
  const char* tmp = std::getenv("TMPDIR");
  const std::string base = tmp && *tmp ? tmp : "/tmp";
  std::string pattern = base + "/vesperine-data-XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  if (mkdtemp(name.data())) {
    path_ = name.data();
  } else {
    error_ = "cannot make a temporary data folder in " + base + ": " + std::strerror(errno);
  }
}

TemporaryDataFolder::~TemporaryDataFolder() {
  if (path_.empty()) return;
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}
