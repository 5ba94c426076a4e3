#pragma once
// Running the desktop's own tools and the helper program from a test.
#include <filesystem>
#include <string>
#include <vector>

namespace quarda::test {

struct ProcessResult {
    int exitCode = -1;  // -1: did not start or did not end normally
    std::string output;  // standard output
    std::string errors;  // standard error
};

// Runs the program with the arguments in the current environment and waits for it.
ProcessResult runProcess(const std::string& program, const std::vector<std::string>& arguments);

// True when the program is on PATH.
bool haveProgram(const std::string& program);

// A copy of the helper program at the path (folders made), executable.
void placeHelper(const std::filesystem::path& target);

// Waits (up to a generous bound) for a file to have contents; true when it has.
bool waitForContents(const std::filesystem::path& file);

// The output without its trailing line break.
std::string firstLine(const std::string& output);

}  // namespace quarda::test
