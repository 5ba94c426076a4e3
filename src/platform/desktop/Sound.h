#pragma once
// System sounds through the desktop's sound theme (libcanberra), in place of the platform's
// named-sound call.
#include <string>

namespace quarda::platform {

// Plays the named system sound ("SystemStart", "SystemExit", ...; the name of a sound file works
// too). async returns at once, else the call waits until the sound has finished. An empty name
// stops whatever this program is playing. Where no theme, sound or sound device is available,
// nothing is played and nothing is reported.
void playSystemSound(const std::string& name, bool async);

}  // namespace quarda::platform
