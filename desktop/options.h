// Command line of the desktop program.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct DesktopOptions {
  std::string assets;  // empty: "assets" beside the executable
  // Store folder; empty: the per-user folder, or a temporary one on a headless run.
  std::string data;
  // Any float, even 0, negative or NaN: the game must cope with what a host answers.
  float hostScale = 1.0f;
  int width = 0, height = 0;  // 0: fit the design size to the screen
  bool headless = false;
  std::string script;
  std::string shots;  // where `shot` lines write; empty: beside the script
  std::string trace;
  int frames = 120;      // headless run length without a script
  std::string renderer;  // "opengl" or "opengles2"; empty: as the platform chooses
  bool help = false;
  bool version = false;
};

struct ParsedOptions {
  DesktopOptions options;
  std::string error;  // empty when the command line was understood
};

ParsedOptions parseOptions(const std::vector<std::string>& args);
std::string usageText();
std::string versionText();
