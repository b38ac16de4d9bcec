// A private folder for one fuzzing process, in memory where the system has such a place, so
// that writing a file on every run costs little.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace fuzz {

inline const std::filesystem::path& scratchDir() {
  // Never destroyed, so the exit handler still finds it.
  static const auto* dir = new std::filesystem::path([] {
    const std::filesystem::path base = std::filesystem::is_directory("/dev/shm")
                                           ? "/dev/shm"
                                           : std::filesystem::temp_directory_path();
    std::string pattern = (base / "vesperine-fuzz-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    // A run ends through exit(); one that crashed leaves the folder with its last input.
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(scratchDir(), ignored);
    });
    return std::filesystem::path(pattern);
  }());
  return *dir;
}

}  // namespace fuzz
