#pragma once
// A working file of ours beside the user's files for as long as an operation needs it: a second
// name of the file the operation works on, which the engine may replace by its new version
// (never write into) and which then takes the result's name. Recorded in the working-file
// journal while it lives, so that the next operation removes what a kill left; removed when it
// goes, unless it took the result's name.
#include <string>
#include <string_view>

#include "platform/WorkingJournal.h"

namespace quarda::platform {

class WorkingFile {
public:
    WorkingFile() = default;
    ~WorkingFile() { remove(); }
    WorkingFile(const WorkingFile&) = delete;
    WorkingFile& operator=(const WorkingFile&) = delete;

    // Gives the regular file at path a second name beside near (of kind, WorkingNames.h): a hard
    // link where the file system has them, so no data is copied, else a copy. Answers 0 or the
    // errno of the step that failed.
    int secondNameOf(const std::string& path, const std::string& near, std::string_view kind);

    bool made() const { return !path_.empty(); }
    const std::string& path() const { return path_; }
    // Whether it is a copy rather than a second name of the same file.
    bool isCopy() const { return copied_; }

    // Its name now holds another file (an engine's new version): the record follows.
    void followReplacement();
    // Renames it to target (NewFile::Naming: replacing what is there, or only where nothing is);
    // from then on the file is the user's. 0 or errno.
    int takeName(const std::string& target, bool replacing);
    // Removes it now.
    void remove();

private:
    std::string path_;
    WorkingRecord record_;
    bool copied_ = false;
};

// A folder of ours beside the user's files that only its user may enter, for a working file that
// must have a name while no one else may read it (a decrypted copy on its way to being encrypted
// again). Recorded while it lives; removed with all it holds when it goes.
class WorkingFolder {
public:
    WorkingFolder() = default;
    ~WorkingFolder() { remove(); }
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

    // Makes it beside near. Answers 0 or errno.
    int make(const std::string& near, std::string_view kind);
    const std::string& path() const { return path_; }
    void remove();

private:
    std::string path_;
    WorkingRecord record_;
};

}  // namespace quarda::platform
