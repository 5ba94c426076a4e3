#pragma once
// Runs the quarda program as a user would: arguments, standard input, no controlling terminal
// (or, for the password entry, a pseudo-terminal of its own).
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace quarda::test {

struct CliResult {
    int exitCode = -1;
    std::string out, err;
    long peakMemoryKiB = 0;  // the most memory the program held at once
};

// Runs in folder, without a controlling terminal; descriptor 3 reads descriptor3 when given.
CliResult runQuarda(const std::vector<std::string>& args, const std::string& input, const std::string& folder,
                    const std::optional<std::string>& descriptor3 = std::nullopt);

// Runs in folder as runQuarda does, with the test build stopping itself at point: change runs
// while it is stopped, then it goes on. exitCode is -1 when it never reached the point.
CliResult runQuardaChangingAt(const std::vector<std::string>& args, const std::string& input, const std::string& folder,
                              const char* point, const std::function<void()>& change);

// Runs on a pseudo-terminal; whenever the output so far ends with a prompt of the script, the
// answer is typed. Returns everything the terminal showed.
// When pressCtrlC is given it is asked a few dozen times a second; once it answers true, Ctrl+C
// is typed on the terminal.
CliResult runQuardaOnTerminal(const std::vector<std::string>& args,
                              const std::vector<std::pair<std::string, std::string>>& script, const std::string& folder,
                              const std::function<bool(const std::string& shown)>& pressCtrlC = {});

}  // namespace quarda::test
