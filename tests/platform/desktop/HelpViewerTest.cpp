// The help viewer on our help document, and where the document is looked for.
#include <filesystem>
#include <memory>
#include <string>

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTextBrowser>
#include <QWidget>

#include <gtest/gtest.h>

#include "support/Processes.h"
#include "platform/ScriptedDialogs.h"
#include "platform/desktop/HelpViewer.h"
#include "support/TestEnvironment.h"

namespace quarda::platform {
namespace {

namespace fs = std::filesystem;

QWidget* viewerOf(QWidget& owner)
{
    return owner.findChild<QWidget*>(QStringLiteral("HelpViewer"), Qt::FindDirectChildrenOnly);
}

TEST(HelpViewerTest, AMissingDocumentGetsAClearMessageAndNoWindow)
{
    ScriptedDialogs dialogs;
    ScopedDialogs installed(dialogs);
    QWidget owner;
    const std::string missing = "/nonexistent folder/quarda.hlp";
    showHelpContents(&owner, missing);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].kind, MessageKind::Error);
    EXPECT_EQ(dialogs.shown()[0].text, helpMissingText(missing));
    EXPECT_NE(dialogs.shown()[0].text.find(missing), std::string::npos);
    EXPECT_EQ(viewerOf(owner), nullptr);

    // A folder of that name is no document either.
    test::TemporaryFolder folder;
    fs::create_directory(folder.path() / "quarda.hlp");
    showHelpContents(&owner, folder.file("quarda.hlp"));
    EXPECT_EQ(dialogs.shown().size(), 2u);
    EXPECT_EQ(viewerOf(owner), nullptr);
}

TEST(HelpViewerTest, OurDocumentIsShownInOneReusedWindow)
{
    ScriptedDialogs dialogs;
    ScopedDialogs installed(dialogs);
    QWidget owner;
    showHelpContents(&owner, QUARDA_HELP_DOCUMENT);
    showHelpContents(&owner, QUARDA_HELP_DOCUMENT);
    EXPECT_TRUE(dialogs.shown().empty());

    const auto viewers = owner.findChildren<QWidget*>(QStringLiteral("HelpViewer"));
    ASSERT_EQ(viewers.size(), 1);
    EXPECT_TRUE(viewers[0]->isVisible());
    auto* browser = viewers[0]->findChild<QTextBrowser*>(QStringLiteral("HelpContents"));
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(browser->documentTitle(), QStringLiteral("Pelora.Quarda Help"));
    const QString text = browser->toPlainText();
    for (const char* topic : {"Encrypting a file", "Decrypting a file", "The clipboard", "Converting a 128-bit file",
                              "Checking a file", "Options", "Hiding the program", "The command-line tool"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(topic))) << topic;
}

TEST(HelpViewerTest, OpensOverItsOwnerAndClosesOnEscapeAndCtrlW)
{
    ScriptedDialogs dialogs;
    ScopedDialogs installed(dialogs);
    QWidget owner;
    owner.setGeometry(40, 60, 525, 330);
    owner.show();
    for (const QKeySequence& keys : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
        showHelpContents(&owner, QUARDA_HELP_DOCUMENT);
        QPointer<QWidget> viewer = owner.findChild<QWidget*>(QStringLiteral("HelpViewer"));
        ASSERT_TRUE(viewer);
        ASSERT_TRUE(QTest::qWaitForWindowActive(viewer));
        const QPoint offset = viewer->frameGeometry().center() - owner.frameGeometry().center();
        EXPECT_LE(offset.manhattanLength(), 4) << "not centred on its owner";
        QTest::keySequence(viewer->focusWidget() ? viewer->focusWidget() : viewer.data(), keys);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(viewer) << keys.toString().toStdString() << " left the help open";
    }
}

TEST(HelpViewerTest, TheBuildPlacesTheDocumentWhereTheProgramLooksForIt)
{
    EXPECT_TRUE(fs::is_regular_file(QUARDA_BUILD_HELP_DOCUMENT));
}

struct PlaceCase {
    const char* name;
    bool beside;
    bool shared;
    const char* expected;  // "beside" or "shared"
};

TEST(HelpViewerTest, TheProgramFolderComesFirstThenTheSharedFolder)
{
    const PlaceCase cases[] = {
        {"beside only", true, false, "beside"},
        {"shared only", false, true, "shared"},
        {"both", true, true, "beside"},
        {"neither", false, false, "beside"},
    };
    for (const auto& c : cases) {
        test::TemporaryFolder prefix;
        const fs::path program = prefix.path() / "bin" / "pelora-quarda";
        test::placeHelper(program);
        const fs::path beside = prefix.path() / "bin" / "quarda.hlp";
        const fs::path shared = prefix.path() / QUARDA_SHARE_SUBDIR / "quarda.hlp";
        fs::create_directories(shared.parent_path());
        if (c.beside) test::writeFile(beside.string(), "<html></html>");
        if (c.shared) test::writeFile(shared.string(), "<html></html>");
        const auto run = test::runProcess(program.string(), {"help-path"});
        ASSERT_EQ(run.exitCode, 0) << run.errors;
        const fs::path expected = std::string(c.expected) == "beside" ? beside : shared;
        EXPECT_EQ(test::firstLine(run.output), expected.string()) << c.name;
    }
}

}  // namespace
}  // namespace quarda::platform
