#include "platform/ProgramEnd.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <vector>

namespace quarda::platform {

namespace {
// Finalisation is process-wide by nature: what must run however the program ends.
std::vector<std::function<void()>>& finalizers()
{
    static std::vector<std::function<void()>> list;
    return list;
}
}  // namespace

void addFinalizer(std::function<void()> finalizer) { finalizers().push_back(std::move(finalizer)); }

void runFinalizers()
{
    auto& list = finalizers();
    while (!list.empty()) {
        auto f = std::move(list.back());
        list.pop_back();
        try {
            f();
        } catch (...) {
            // a failing clean-up must not stop the others
        }
    }
}

void terminateProgram(int exitCode)
{
    runFinalizers();
    std::cout.flush();
    std::cerr.flush();
    std::exit(exitCode);
}

}  // namespace quarda::platform
