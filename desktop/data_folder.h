// Where the desktop program keeps the saved progress: the player's own folder, or, for a
// headless run, a throwaway one, so a script never reads or rewrites the player's progress.
#pragma once

#include <string>

// The per-user data folder as SDL finds it (created when missing; "." when there is none). An
// empty XDG_DATA_HOME counts as unset, so the folder comes from HOME rather than the root.
std::string perUserDataFolder();

// A fresh folder under TMPDIR (or /tmp), removed with everything in it when this goes.
class TemporaryDataFolder {
 public:
  TemporaryDataFolder();
  ~TemporaryDataFolder();
  TemporaryDataFolder(const TemporaryDataFolder&) = delete;
  TemporaryDataFolder& operator=(const TemporaryDataFolder&) = delete;

  // Empty when the folder could not be made; `error` then says why.
  const std::string& path() const { return path_; }
  const std::string& error() const { return error_; }

 private:
  std::string path_;
  std::string error_;
};
