#pragma once
// Copy, move and delete of files and folders as the shell does them: with its own confirmations,
// a progress window for long work, its errors shown to the user, and delete-with-undo going to
// the freedesktop Trash. The interface the shell layer and the context menus call.
#include <cstdint>
#include <string>
#include <vector>

class QWidget;

namespace quarda::platform {

enum class FileOperationKind : std::uint32_t { Move = 1, Copy = 2, Delete = 3, Rename = 4 };

inline constexpr std::uint32_t FOF_SILENT = 0x4;  // no progress window
inline constexpr std::uint32_t FOF_NOCONFIRMATION = 0x10;  // answer "yes to all"
inline constexpr std::uint32_t FOF_ALLOWUNDO = 0x40;  // delete goes to the Trash
inline constexpr std::uint32_t FOF_NOERRORUI = 0x400;  // errors only in the result

struct FileOperationRequest {
    QWidget* owner = nullptr;  // parent of the confirmations, progress and error windows
    FileOperationKind kind = FileOperationKind::Copy;
    std::vector<std::string> sources;  // full paths of files or folders
    std::string target;  // destination folder (move, copy) or new name (rename)
    std::uint32_t flags = 0;
    std::string progressTitle;
};

struct FileOperationResult {
    int code = 0;  // 0 when everything was done
    bool aborted = false;  // the user cancelled or answered no
    std::vector<std::string> errors;  // one text per item that failed
};

FileOperationResult runFileOperation(const FileOperationRequest& request);

// The record form of the same call: the sources as one block of zero-ended texts closed by one
// more zero, the target as one text. Returns the result code and sets anyOperationsAborted.
struct ShellFileOpRecord {
    QWidget* owner = nullptr;
    std::uint32_t operation = 0;  // a FileOperationKind value
    const char* from = nullptr;
    const char* to = nullptr;
    std::uint32_t flags = 0;
    bool anyOperationsAborted = false;
    const char* progressTitle = nullptr;
};

int shellFileOperation(ShellFileOpRecord& record);

}  // namespace quarda::platform
