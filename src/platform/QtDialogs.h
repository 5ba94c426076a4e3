#pragma once
// The dialogs service of the program: modal Qt message boxes, the shell's question boxes (with
// "Yes to All"), input dialogs for a new name and an application, and the file-open dialog.
#include <QString>

#include "platform/Dialogs.h"

namespace quarda::platform {

class QtDialogs : public Dialogs {
public:
    Answer show(const Message& message) override;
    // An information box with the application's title.
    void notice(const std::string& text) override;
    FileAnswer askFile(const FileQuestion& question) override;
    std::optional<std::string> askNewName(QWidget* owner, const std::string& current) override;
    std::optional<std::size_t> chooseApplication(QWidget* owner, const std::vector<std::string>& names) override;
    std::optional<std::string> chooseExistingFile(QWidget* owner, const std::string& title,
                                                  const std::string& filter) override;
};

// The Qt filter text for a "Name|patterns|..." filter; Qt's own "Name (patterns);;..." form is
// returned as it is.
QString qtFileFilter(const QString& filter);

}  // namespace quarda::platform
