#pragma once
// A namespace tree in a window of its own over a temporary home, with the shell's questions and
// message boxes answered from scripts.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <QApplication>
#include <QElapsedTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include "platform/Dialogs.h"
#include "platform/ScriptedDialogs.h"
#include "platform/WideText.h"
#include "platform/shell/Locations.h"
#include "shell/NameSpaceTree.h"
#include "support/TestEnvironment.h"

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QStringList& list, std::ostream* out)
{
    *out << list.join(QStringLiteral(" | ")).toStdString();
}
QT_END_NAMESPACE

namespace quarda::test {

using shell::TNameSpaceEnumerator;
using TTreeNode = TNameSpaceEnumerator::TTreeNode;

class NameSpaceTreeTest : public TemporaryHomeTest {
protected:
    NameSpaceTreeTest() : dialogs_(messages_) {}

    void SetUp() override
    {
        root_ = (home() / "tree").string();
        std::filesystem::create_directories(root_ + "/c/inner");
        std::filesystem::create_directories(root_ + "/b");
        std::filesystem::create_directories(root_ + "/A");
        std::filesystem::create_directories(root_ + "/.hidden");
        writeFile(root_ + "/f.txt", "text");
        window_ = std::make_unique<QWidget>();
        window_->resize(400, 600);
    }
    void TearDown() override { window_.reset(); }

    // A tree rooted at the temporary folder.
    TNameSpaceEnumerator* makeTree(const std::string& root = {})
    {
        auto* tree = new TNameSpaceEnumerator(window_.get());
        tree->resize(380, 580);
        tree->SetRootFolder(root.empty() ? root_ : root);
        tree->SetRootedAt(shell::raFileSystem);
        return tree;
    }

    static TTreeNode* child(TTreeNode* node, const QString& text)
    {
        if (!node) return nullptr;
        for (auto& c : node->children)
            if (c->text == text) return c.get();
        return nullptr;
    }
    static QStringList texts(const TTreeNode* node)
    {
        QStringList out;
        for (auto& c : node->children) out << c->text;
        return out;
    }
    static std::string pathOf(const TTreeNode* node)
    {
        std::string path;
        platform::SHGetPathFromIDList(node->data->AbsolutePidl.get(), &path);
        return path;
    }
    // Lets queued work run until the condition holds, at most a few seconds.
    template <class Condition>
    static bool waitFor(Condition done, int ms = 4000)
    {
        QElapsedTimer clock;
        clock.start();
        while (!done()) {
            if (clock.elapsed() > ms) return false;
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        return true;
    }

    std::string root_;
    platform::ScriptedDialogs messages_;
    platform::ScopedDialogs dialogs_;
    std::unique_ptr<QWidget> window_;
};

}  // namespace quarda::test
