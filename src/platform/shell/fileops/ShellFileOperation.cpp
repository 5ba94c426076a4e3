#include "platform/shell/fileops/ShellFileOperation.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

#include <dirent.h>
#include <fcntl.h>

#include "platform/Dialogs.h"
#include "platform/FileDescriptor.h"
#include "platform/FileMetadata.h"
#include "platform/ShortfallText.h"
#include "platform/UiText.h"
#include "platform/WorkingJournal.h"
#include "platform/shell/fileops/FileTree.h"
#include "platform/shell/fileops/FileOperationProgress.h"
#include "platform/shell/fileops/Trash.h"

namespace quarda::platform {
namespace ft = filetree;
namespace {

std::vector<std::string> childrenOf(const std::string& folder, int& error)
{
    std::vector<std::string> names;
    DIR* dir = opendir(folder.c_str());
    if (!dir) {
        error = errno;
        return names;
    }
    while (const dirent* e = readdir(dir)) {
        const std::string n = e->d_name;
        if (n != "." && n != "..") names.push_back(n);
    }
    closedir(dir);
    error = 0;
    return names;
}

bool sameEntry(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// The texts are whole sentences for each kind of operation, so that a translation can say each
// as its language has it; the names go in as %1, %2.

QString failureText(FileOperationKind kind)
{
    switch (kind) {
    case FileOperationKind::Move: return Ui::tr("Cannot move \"%1\": %2.");
    case FileOperationKind::Copy: return Ui::tr("Cannot copy \"%1\": %2.");
    case FileOperationKind::Delete: return Ui::tr("Cannot delete \"%1\": %2.");
    case FileOperationKind::Rename: return Ui::tr("Cannot rename \"%1\": %2.");
    }
    return Ui::tr("Cannot process \"%1\": %2.");
}

QString errorCaption(FileOperationKind kind)
{
    switch (kind) {
    case FileOperationKind::Move: return Ui::tr("Error Moving File or Folder");
    case FileOperationKind::Copy: return Ui::tr("Error Copying File or Folder");
    case FileOperationKind::Delete: return Ui::tr("Error Deleting File or Folder");
    case FileOperationKind::Rename: return Ui::tr("Error Renaming File or Folder");
    }
    return Ui::tr("Error");
}

std::string defaultTitle(FileOperationKind kind)
{
    switch (kind) {
    case FileOperationKind::Move: return Ui::tr("Moving...").toStdString();
    case FileOperationKind::Copy: return Ui::tr("Copying...").toStdString();
    case FileOperationKind::Delete: return Ui::tr("Deleting...").toStdString();
    case FileOperationKind::Rename: return Ui::tr("Renaming...").toStdString();
    }
    return {};
}

// One run of an operation: the answers given so far and what went wrong.
class Run {
public:
    explicit Run(const FileOperationRequest& request)
            : req_(request), ask_(dialogs()), yesToAll_(request.flags & FOF_NOCONFIRMATION)
    {}

    FileOperationResult go();

private:
    bool errorsShown() const { return !(req_.flags & FOF_NOERRORUI); }
    // Every question goes through here: the progress window is away while it is up.
    FileAnswer ask(const FileQuestion& question)
    {
        const FileOperationProgress::Pause waiting(*progress_);
        return ask_.askFile(question);
    }
    // With toTrash, the text speaks of moving to the Trash.
    void fail(const std::string& path, const std::string& reason, int code, bool toTrash = false);
    void fail(const std::string& path, int code) { fail(path, std::strerror(code), code); }
    // Replace or MergeFolder: true to go ahead; false to skip (No) or when the run stops.
    bool confirm(FileQuestionKind kind, const std::string& existing);
    bool advance(std::uint64_t units) { return keepGoing(progress_->advance(units)); }
    bool keepGoing(bool ok)
    {
        if (!ok) stop_ = true;
        return !stop_;
    }
    void transfer(const std::string& src, std::string dst, bool move);
    void transferFolder(const std::string& src, const struct stat& st, const std::string& dst, bool move);
    void transferFile(const std::string& src, const std::string& dst, bool move);
    void copyOrMove(bool move);
    void remove();
    void rename();
    // What the copy at path lacks of its original's metadata, gathered for one notice at the end.
    void noteMissing(const std::string& path, const MetadataShortfall& missing);
    void tellMissing();

    const FileOperationRequest& req_;
    Dialogs& ask_;
    std::unique_ptr<FileOperationProgress> progress_;
    bool yesToAll_ = false;
    bool stop_ = false;
    bool lastItem_ = false;
    int depth_ = 0;
    FileOperationResult result_;
    MetadataShortfall missing_;
    std::string firstMissing_;
    std::size_t missingCount_ = 0;
};

// A move keeps the owner, as a rename would; a copy belongs to whoever made it.
FileMetadata::Owner ownerFor(bool move) { return move ? FileMetadata::Owner::Keep : FileMetadata::Owner::Leave; }

void Run::noteMissing(const std::string& path, const MetadataShortfall& missing)
{
    if (missing.empty()) return;
    if (missingCount_++ == 0) firstMissing_ = ft::nameOf(path);
    missing_.permissions = missing_.permissions || missing.permissions;
    missing_.accessControlList = missing_.accessControlList || missing.accessControlList;
    for (const auto& name : missing.attributes)
        if (std::find(missing_.attributes.begin(), missing_.attributes.end(), name) == missing_.attributes.end())
            missing_.attributes.push_back(name);
}

// Once for the whole run: the copies are whole, only what their file system does not take is
// missing.
void Run::tellMissing()
{
    if (missingCount_ == 0 || !errorsShown()) return;
    const bool moved = req_.kind == FileOperationKind::Move;
    const std::string target = ft::nameOf(ft::stripTrailingSlashes(req_.target));
    std::string text;
    if (missingCount_ == 1) {
        text = filled(moved ? Ui::tr("\"%1\" moved to \"%2\" lacks %3 of the original")
                            : Ui::tr("\"%1\" copied to \"%2\" lacks %3 of the original"),
                      {firstMissing_, target, describeShortfall(missing_)});
    } else {
        const std::string others = missingCount_ == 2
                                       ? Ui::tr("1 other item").toStdString()
                                       : filled(Ui::tr("%1 other items"), {std::to_string(missingCount_ - 1)});
        text = filled(moved ? Ui::tr("\"%1\" and %2 moved to \"%3\" lack %4 of the originals")
                            : Ui::tr("\"%1\" and %2 copied to \"%3\" lack %4 of the originals"),
                      {firstMissing_, others, target, describeShortfall(missing_)});
    }
    text += ": " + shortfallReason(missing_);
    const FileOperationProgress::Pause waiting(*progress_);
    ask_.notice(text);
}

void Run::fail(const std::string& path, const std::string& reason, int code, bool toTrash)
{
    const std::string text = filled(toTrash ? Ui::tr("Cannot move \"%1\" to the Trash: %2.") : failureText(req_.kind),
                                    {ft::nameOf(ft::stripTrailingSlashes(path)), reason});
    result_.errors.push_back(text);
    if (result_.code == 0) result_.code = code ? code : EIO;
    if (!errorsShown()) return;
    FileQuestion q;
    q.kind = FileQuestionKind::Error;
    q.caption = errorCaption(req_.kind).toStdString();
    q.text = text;
    q.path = path;
    q.owner = req_.owner;
    q.offerCancel = !lastItem_ || depth_ > 0;
    if (ask(q) == FileAnswer::Cancel) {
        stop_ = true;
        result_.aborted = true;
    }
}

bool Run::confirm(FileQuestionKind kind, const std::string& existing)
{
    if (yesToAll_) return true;
    FileQuestion q;
    q.kind = kind;
    q.path = existing;
    q.owner = req_.owner;
    q.offerAll = true;
    const std::string name = ft::nameOf(existing);
    if (kind == FileQuestionKind::MergeFolder) {
        q.caption = Ui::tr("Confirm Folder Replace").toStdString();
        q.text = filled(req_.kind == FileOperationKind::Move
                            ? Ui::tr("This folder already contains a folder named \"%1\".\r\n\r\nFiles of the same "
                                     "name inside it will be asked about one by one. Do you want to move the folder "
                                     "into it anyway?")
                            : Ui::tr("This folder already contains a folder named \"%1\".\r\n\r\nFiles of the same "
                                     "name inside it will be asked about one by one. Do you want to copy the folder "
                                     "into it anyway?"),
                        {name});
    } else {
        q.caption = Ui::tr("Confirm File Replace").toStdString();
        q.text = filled(Ui::tr("This folder already contains a file named \"%1\".\r\n\r\nDo you want to replace "
                               "the existing file?"),
                        {name});
    }
    switch (ask(q)) {
    case FileAnswer::YesToAll: yesToAll_ = true; return true;
    case FileAnswer::Yes: return true;
    case FileAnswer::No: result_.aborted = true; return false;
    default:
        result_.aborted = true;
        stop_ = true;
        return false;
    }
}

void Run::transfer(const std::string& src, std::string dst, bool move)
{
    if (stop_) return;
    struct stat st {};
    if (lstat(src.c_str(), &st) != 0) return fail(src, errno);
    progress_->setItem(filled(move ? Ui::tr("Moving %1") : Ui::tr("Copying %1"), {ft::nameOf(src)}));
    struct stat existing {};
    if (lstat(dst.c_str(), &existing) == 0) {
        if (sameEntry(st, existing)) {
            if (move) return;  // already where it should go
            dst = ft::join(ft::parentOf(dst), ft::copyName(ft::parentOf(dst), ft::nameOf(dst)));
        } else if (S_ISDIR(st.st_mode) != S_ISDIR(existing.st_mode)) {
            return fail(src, Ui::tr("a file and a folder of the same name cannot replace each other").toStdString(),
                        EEXIST);
        } else if (S_ISDIR(st.st_mode)) {
            if (!confirm(FileQuestionKind::MergeFolder, dst)) return;
            return transferFolder(src, st, dst, move);
        } else if (!confirm(FileQuestionKind::Replace, dst)) {
            return;
        }
    }
    if (S_ISDIR(st.st_mode)) return transferFolder(src, st, dst, move);
    transferFile(src, dst, move);
}

void Run::transferFolder(const std::string& src, const struct stat& st, const std::string& dst, bool move)
{
    struct stat there {};
    const bool merging = lstat(dst.c_str(), &there) == 0;
    if (move && !merging) {
        const std::uint64_t units = progress_->active() ? ft::measure(src).bytes + ft::measure(src).entries : 0;
        if (::rename(src.c_str(), dst.c_str()) == 0) {
            advance(units);
            return;
        }
        if (errno != EXDEV) return fail(src, errno);
    }
    // Writable while it fills; its own mode once it is complete.
    if (!merging && mkdir(dst.c_str(), 0700) != 0) return fail(src, errno);
    int error = 0;
    const auto names = childrenOf(src, error);
    if (error) return fail(src, error);
    ++depth_;
    for (const auto& n : names) {
        if (stop_) break;
        transfer(ft::join(src, n), ft::join(dst, n), move);
    }
    --depth_;
    if (!merging) {
        const FileDescriptor from(open(src.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        const FileDescriptor to(open(dst.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (from.valid() && to.valid()) {
            const FileMetadata original(from.get());
            original.applyTo(to.get(), ownerFor(move));
            noteMissing(dst, original.missingOn(to.get()));
        }
    }
    if (!keepGoing(progress_->advance(1))) return;
    // A folder that still holds skipped or failed items stays, so nothing is lost.
    if (move && !stop_ && rmdir(src.c_str()) != 0 && errno != ENOTEMPTY && errno != EEXIST) fail(src, errno);
}

void Run::transferFile(const std::string& src, const std::string& dst, bool move)
{
    if (move) {
        struct stat st {};
        const std::uint64_t units = lstat(src.c_str(), &st) == 0 ? static_cast<std::uint64_t>(st.st_size) + 1 : 1;
        if (::rename(src.c_str(), dst.c_str()) == 0) {
            advance(units);
            return;
        }
        if (errno != EXDEV) return fail(src, errno);
    }
    const auto r = ft::copyEntry(
        src, dst, [this](std::uint64_t bytes) { return progress_->advance(bytes); }, ownerFor(move));
    if (r.stopped) {
        stop_ = true;
        result_.aborted = true;
        return;
    }
    if (!r) return fail(src, r.error);
    noteMissing(dst, r.missing);
    // Only a complete copy lets the source go.
    if (move && unlink(src.c_str()) != 0) return fail(src, errno);
    advance(1);
}

void Run::copyOrMove(bool move)
{
    const std::string target = ft::stripTrailingSlashes(req_.target);
    if (target.empty()) return fail(req_.target, Ui::tr("no destination folder was given").toStdString(), EINVAL);
    struct stat st {};
    if (stat(target.c_str(), &st) != 0) {
        // A missing destination folder is made, as the shell does.
        std::string made;
        for (std::size_t pos = 1; pos != std::string::npos;) {
            pos = target.find('/', pos + 1);
            made = target.substr(0, pos);
            if (mkdir(made.c_str(), 0777) != 0 && errno != EEXIST) return fail(target, errno);
        }
    } else if (!S_ISDIR(st.st_mode)) {
        return fail(target, ENOTDIR);
    }
    for (std::size_t i = 0; i < req_.sources.size() && !stop_; ++i) {
        lastItem_ = i + 1 == req_.sources.size();
        const std::string src = ft::stripTrailingSlashes(req_.sources[i]);
        struct stat s {};
        if (lstat(src.c_str(), &s) == 0 && S_ISDIR(s.st_mode) && ft::isSameOrInside(target, src) &&
            ft::parentOf(src) != target) {
            fail(src, Ui::tr("the destination folder is a subfolder of the source folder").toStdString(), EINVAL);
            continue;
        }
        transfer(src, ft::join(target, ft::nameOf(src)), move);
    }
}

void Run::remove()
{
    const bool toTrash = req_.flags & FOF_ALLOWUNDO;
    if (!(req_.flags & FOF_NOCONFIRMATION) && !req_.sources.empty()) {
        FileQuestion q;
        q.kind = FileQuestionKind::Delete;
        q.owner = req_.owner;
        const std::string first = ft::stripTrailingSlashes(req_.sources.front());
        q.path = first;
        if (req_.sources.size() == 1) {
            struct stat st {};
            const bool folder = lstat(first.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
            q.caption = (folder ? Ui::tr("Confirm Folder Delete") : Ui::tr("Confirm File Delete")).toStdString();
            q.text = filled(toTrash ? Ui::tr("Are you sure you want to move \"%1\" to the Trash?")
                                    : Ui::tr("Are you sure you want to permanently delete \"%1\"?"),
                            {ft::nameOf(first)});
        } else {
            q.caption = Ui::tr("Confirm Multiple File Delete").toStdString();
            q.text = filled(toTrash ? Ui::tr("Are you sure you want to move these %1 items to the Trash?")
                                    : Ui::tr("Are you sure you want to permanently delete these %1 items?"),
                            {std::to_string(req_.sources.size())});
        }
        if (ask(q) != FileAnswer::Yes) {
            result_.aborted = true;
            return;
        }
    }
    for (std::size_t i = 0; i < req_.sources.size() && !stop_; ++i) {
        lastItem_ = i + 1 == req_.sources.size();
        const std::string path = ft::stripTrailingSlashes(req_.sources[i]);
        progress_->setItem(filled(Ui::tr("Deleting %1"), {ft::nameOf(path)}));
        if (toTrash) {
            const auto out = moveToTrash(path);
            if (!out.ok) fail(path, out.reason, out.error, true);
        } else if (const auto r = ft::removeTree(path); !r) {
            fail(path, r.error);
        }
        if (!stop_) keepGoing(progress_->advance(1));
    }
}

void Run::rename()
{
    if (req_.sources.size() != 1)
        return fail(req_.target, Ui::tr("exactly one item can be renamed").toStdString(), EINVAL);
    const std::string src = ft::stripTrailingSlashes(req_.sources.front());
    const std::string dst = req_.target.find('/') == std::string::npos ? ft::join(ft::parentOf(src), req_.target)
                                                                       : ft::stripTrailingSlashes(req_.target);
    struct stat st {};
    if (lstat(dst.c_str(), &st) == 0)
        return fail(src, Ui::tr("an item of that name already exists").toStdString(), EEXIST);
    if (::rename(src.c_str(), dst.c_str()) != 0) fail(src, errno);
}

FileOperationResult Run::go()
{
    // What a killed copy or move of ours left behind goes first.
    sweepWorkingFiles();
    lastItem_ = true;
    std::uint64_t units = 0;
    const bool silent = req_.flags & FOF_SILENT;
    if (!silent && req_.kind != FileOperationKind::Rename) {
        const bool trash = req_.kind == FileOperationKind::Delete && (req_.flags & FOF_ALLOWUNDO);
        for (const auto& s : req_.sources) {
            if (trash) {
                ++units;
                continue;
            }
            const auto size = ft::measure(ft::stripTrailingSlashes(s));
            units += req_.kind == FileOperationKind::Delete ? size.entries : size.bytes + size.entries;
        }
    }
    const std::string title = req_.progressTitle.empty() ? defaultTitle(req_.kind) : req_.progressTitle;
    progress_ = std::make_unique<FileOperationProgress>(req_.owner, title, units, silent);
    switch (req_.kind) {
    case FileOperationKind::Copy: copyOrMove(false); break;
    case FileOperationKind::Move: copyOrMove(true); break;
    case FileOperationKind::Delete: remove(); break;
    case FileOperationKind::Rename: rename(); break;
    }
    tellMissing();
    if (stop_ && result_.code == 0) result_.code = ECANCELED;
    if (stop_) result_.aborted = true;
    return result_;
}

}  // namespace

FileOperationResult runFileOperation(const FileOperationRequest& request)
{
    Run run(request);
    return run.go();
}

int shellFileOperation(ShellFileOpRecord& record)
{
    FileOperationRequest request;
    request.owner = record.owner;
    if (record.operation < 1 || record.operation > 4) return EINVAL;
    request.kind = static_cast<FileOperationKind>(record.operation);
    for (const char* p = record.from; p && *p; p += std::strlen(p) + 1) request.sources.emplace_back(p);
    request.target = record.to ? record.to : "";
    request.flags = record.flags;
    request.progressTitle = record.progressTitle ? record.progressTitle : "";
    const auto result = runFileOperation(request);
    record.anyOperationsAborted = result.aborted;
    return result.code;
}

}  // namespace quarda::platform
