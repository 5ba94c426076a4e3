#pragma once
// The shell's file commands for the controls: move, copy and delete through the shell with its
// own windows, the zero-separated source list it reads, and shortcut files.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Com.h"

class QWidget;

namespace quarda::shell {

inline constexpr unsigned FO_MOVE = 1;
inline constexpr unsigned FO_COPY = 2;
inline constexpr unsigned FO_DELETE = 3;

// Runs the operation with the undo flag alone (a delete goes to the Trash). True for the three
// operations whatever the shell then did; false, and nothing done, for any other operation.
bool ShellFileOperation(QWidget* ownerWindow, unsigned operation, const std::vector<std::string>& files,
                        const std::string& targetFolder);

// Each text followed by a zero byte, in order, then one more zero byte. The block owns itself.
std::vector<char> MakeDoubleNullList(const std::vector<std::string>& strings);

// Writes a shortcut file at linkFileName that opens targetPath, with the given description.
// The creation failure code, or the save result, or success.
com::HResult CreateShortcut(const std::string& targetPath, const std::string& linkFileName,
                            const std::string& description);

}  // namespace quarda::shell
