#pragma once
// Ending the program at once, with its finalisation: what the fatal messages need.
#include <functional>

namespace quarda::platform {

// Runs at program end, last registered first; also on terminateProgram.
void addFinalizer(std::function<void()> finalizer);
// Runs the registered finalizers now (at most once) — for a normal return from main.
void runFinalizers();
// Runs the finalizers, flushes the standard streams and ends the process with the code.
[[noreturn]] void terminateProgram(int exitCode = 0);

}  // namespace quarda::platform
