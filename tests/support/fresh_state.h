// The state a freshly started game process would find: default globals, an empty store file and
// a scriptable host in place of the device's.
#pragma once

#include <string>

#include "engine/host_channel.h"

// Every game global back to its start-up value.
void resetGameState();

// Opens an empty store file `name`.store in the test temp dir; returns its path.
std::string openFreshStore(const std::string& name);

// Installs a new scriptable host as the host channel; the channel owns it.
eng::ScriptHost* installScriptHost();
