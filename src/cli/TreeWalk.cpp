#include "cli/TreeWalk.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/UiText.h"
#include "platform/WorkingNames.h"

namespace quarda::cli {

namespace fs = std::filesystem;

namespace {

// Whether an entry is a file to work on; when not, why it is passed over (empty for a folder,
// which is walked into, not passed over).
bool isWorkable(const fs::path& path, fs::file_status status, const SkipReport& skipped)
{
    if (fs::is_symlink(status)) {
        skipped(path.string(), Ui::tr("a symbolic link, not followed").toStdString());
        return false;
    }
    if (fs::is_directory(status)) return false;
    if (!fs::is_regular_file(status)) {
        skipped(path.string(), Ui::tr("not a regular file").toStdString());
        return false;
    }
    if (platform::looksLikeWorkingName(path.filename().string())) {
        skipped(path.string(), Ui::tr("a working file of a quarda at work").toStdString());
        return false;
    }
    return true;
}

// Adds the workable files of folder and of the folders in it, in name order.
void walkFolder(const fs::path& folder, std::vector<std::string>& files, const SkipReport& skipped)
{
    std::error_code error;
    std::vector<fs::directory_entry> entries;
    for (fs::directory_iterator it(folder, error); !error && it != fs::directory_iterator(); it.increment(error))
        entries.push_back(*it);
    if (error) {
        skipped(folder.string(), platform::filled(Ui::tr("a folder that could not be read (%1)"), {error.message()}));
        return;
    }
    std::sort(entries.begin(), entries.end(),
              [](const fs::directory_entry& a, const fs::directory_entry& b) { return a.path() < b.path(); });
    for (const fs::directory_entry& entry : entries) {
        std::error_code statusError;
        const fs::file_status status = entry.symlink_status(statusError);
        if (statusError) skipped(entry.path().string(), statusError.message());
        else if (fs::is_directory(status)) walkFolder(entry.path(), files, skipped);
        else if (isWorkable(entry.path(), status, skipped)) files.push_back(entry.path().string());
    }
}

}  // namespace

std::vector<std::string> regularFilesUnder(const std::vector<std::string>& operands, const SkipReport& skipped)
{
    std::vector<std::string> files;
    for (const std::string& operand : operands) {
        std::error_code error;
        const fs::file_status status = fs::symlink_status(operand, error);
        // A file given by name is the operation's to check and refuse, as without -r; a link to a
        // folder is not walked into, since what it reaches lies outside the tree.
        if (!error && fs::is_directory(status)) walkFolder(operand, files, skipped);
        else if (!error && fs::is_symlink(status) && fs::is_directory(fs::status(operand, error)))
            skipped(operand, Ui::tr("a symbolic link to a folder, not followed").toStdString());
        else files.push_back(operand);
    }
    return files;
}

}  // namespace quarda::cli
