#pragma once
// A folder list over a real temporary tree in a temporary home, shown in report view with
// every column, and the helpers its tests share.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QPoint>
#include <QString>

#include "platform/ScriptedDialogs.h"
#include "shell/FolderList.h"
#include "support/ShellSupport.h"
#include "support/TestEnvironment.h"

namespace quarda::test {

class FolderListTest : public TemporaryHomeTest {
public:
    static std::vector<std::string> captions(const shell::TFolderEnumerator& list);
    static std::vector<std::string> headers(const shell::TFolderEnumerator& list);
    static int rowOf(const shell::TFolderEnumerator& list, const std::string& caption);
    static void select(shell::TFolderEnumerator& list, const std::vector<std::string>& captions);
    static std::vector<std::string> selected(const shell::TFolderEnumerator& list);
    // The centre of an item in its view's viewport.
    static QPoint centreOf(const shell::TFolderEnumerator& list, int row);

protected:
    FolderListTest();
    ~FolderListTest() override;

    // The tree's own folder, and a path inside it.
    const std::string& root() const { return root_; }
    std::string at(const std::string& name) const { return root_ + "/" + name; }

    // A list shown in report view (not yet on screen) that shows folder.
    std::unique_ptr<shell::TFolderEnumerator> makeList(const std::string& folder, bool allColumns = false);
    platform::ScriptedDialogs dialogs_;

private:
    std::string root_;
    std::unique_ptr<platform::ScopedDialogs> scopedDialogs_;
};

// makeFolder, pumpUntil and pumpFor: support/ShellSupport.h.
void makeFile(const std::string& path, std::size_t size = 1);

}  // namespace quarda::test
