/*
 * Turns file system and script problems into message strings, where an empty one means the check
 * passed; a script that cannot be read is returned before its lines are checked.
 */
#include "startup_checks.h"

#include <filesystem>

#include "engine/script.h"

std::string assetsFolderError(const std::string& dir) {
  const std::string cannot = "cannot read the assets folder '" + dir + "'";
  std::error_code error;
  if (!std::filesystem::exists(dir, error)) return cannot + ": no such folder";
  if (!std::filesystem::is_directory(dir, error)) return cannot + ": it is not a folder";
  // Opening the listing tests access itself, and the error_code overload reports a refusal without
  // throwing.
  std::filesystem::directory_iterator listing(dir, error);
  if (error) return cannot + ": " + error.message();
  return {};
}

ScriptFile loadScript(const std::string& file) {
  ScriptFile script;
  if (!eng::readScriptFile(file, script.text, script.error)) return script;
  // Every host line the desktop's stand-in host answers may be used.
  eng::ScriptHostHooks hooks;
  hooks.backConfirm = [] {};
  hooks.reward = [] {};
  hooks.scale = [](std::optional<float>) {};
  script.error = eng::checkScript(script.text, hooks);
  return script;
}
