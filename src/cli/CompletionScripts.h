#pragma once
// The completion scripts of bash, zsh and fish, made from the command reference: the commands,
// each command's own options, the values of --mode, and the files each command takes.
#include <string>

namespace quarda::cli {

std::string bashCompletion();
std::string zshCompletion();
std::string fishCompletion();

}  // namespace quarda::cli
