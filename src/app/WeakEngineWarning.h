#pragma once
// After a window's decryption: a file under a 128-bit name that the 25-bit engine opened never
// had 128-bit protection, and its owner is told so rather than left to trust the name.
#include <string>

namespace quarda {

// Shows the warning when path has a 128-bit name and mode, the engine that opened it, is 25.
void warnOfWeakEngineUnderStrongName(const std::string& path, int mode);

}  // namespace quarda
