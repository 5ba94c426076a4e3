#pragma once
// The questions a file operation asks the person: replace an existing item, merge into an
// existing folder, confirm a delete, and whether to go on after an error. Asked through the
// installed service so that tests can answer from a script.
#include <string>

class QWidget;

namespace quarda::platform {

enum class FileQuestionKind { Replace, MergeFolder, Delete, Error };
enum class FileAnswer { Yes, YesToAll, No, Cancel, Ok };

struct FileQuestion {
    FileQuestionKind kind = FileQuestionKind::Replace;
    std::string caption;
    std::string text;  // "\r\n" are line breaks
    std::string path;  // the item concerned (the existing one for Replace and MergeFolder)
    bool offerAll = false;  // Replace, MergeFolder: "Yes to All" is offered
    bool offerCancel = false;  // Error: more items follow, so the person may stop
    QWidget* owner = nullptr;
};

class FileOperationQuestions {
public:
    virtual ~FileOperationQuestions() = default;
    // Replace, MergeFolder: Yes, YesToAll, No or Cancel. Delete: Yes or No. Error: Ok or Cancel.
    virtual FileAnswer ask(const FileQuestion& question) = 0;
};

// The installed service. Without one: Qt message boxes when a widget application runs, else the
// message box service of Dialogs.h (which has no "Yes to All").
FileOperationQuestions& fileOperationQuestions();

class ScopedFileOperationQuestions {
public:
    explicit ScopedFileOperationQuestions(FileOperationQuestions& service);
    ~ScopedFileOperationQuestions();
    ScopedFileOperationQuestions(const ScopedFileOperationQuestions&) = delete;
    ScopedFileOperationQuestions& operator=(const ScopedFileOperationQuestions&) = delete;

private:
    FileOperationQuestions* previous_;
};

// Asks through the message box service: Replace and MergeFolder as Yes/No/Cancel, Delete as
// Yes/No, Error as OK or OK/Cancel.
class DialogFileOperationQuestions : public FileOperationQuestions {
public:
    FileAnswer ask(const FileQuestion& question) override;
};

// Qt message boxes with the shell's buttons, "Yes to All" included.
class QtFileOperationQuestions : public FileOperationQuestions {
public:
    FileAnswer ask(const FileQuestion& question) override;
};

}  // namespace quarda::platform
