// Harness scripts played the way a person would, with their screenshots kept in the build tree.
#pragma once

#include <string>

#include "engine/host_channel.h"
#include "engine/script.h"

// Runs tests/scripts/`script` on the open platform, its screenshots going to `shot_dir`
// (made if missing).
eng::ScriptResult runHarnessScript(const std::string& script, const eng::ScriptHostHooks& hooks,
                                   const std::string& shot_dir);

// The host's answers to the script's back-key dialog and layout-scale commands, as a device
// would give them: the confirmation arrives on a thread of its own.
eng::ScriptHostHooks deviceHooks(eng::ScriptHost* host);
