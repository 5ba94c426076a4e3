#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextLayout>
#include <QTest>

#include <gtest/gtest.h>

#include "AppTestSupport.h"
#include "app/Contact.h"
#include "app/ExportNoticeDialog.h"
#include "core/Settings.h"
#include "platform/ScriptedDialogs.h"
#include "platform/desktop/Fonts.h"

namespace quarda::test {
namespace {

class WarningTest : public TemporaryHomeTest {
protected:
    platform::ScriptedDialogs dialogs;
    platform::ScopedDialogs installed{dialogs};
};

TEST_F(WarningTest, AcknowledgingWritesOnlyTheNoticeShown)
{
    struct Case {
        bool notice128;
        const char* warned128;
        const char* warned25;
    };
    const Case cases[] = {{false, "<absent>", "1"}, {true, "1", "<absent>"}};
    for (const Case& c : cases) {
        TemporaryFolder config;
        ScopedEnvironment home("XDG_CONFIG_HOME", config.path().string());
        Twarningfrm notice;
        notice.showNotice128(c.notice128);
        notice.showNotice25(!c.notice128);
        notice.show();
        EXPECT_EQ(notice.warning128bit->isVisible(), c.notice128);
        EXPECT_EQ(notice.warning25bit->isVisible(), !c.notice128);
        clickChild(&notice, "BitBtn1");
        EXPECT_FALSE(notice.isVisible());
        EXPECT_EQ(currentUserValue(kSettingsKey, "128Warned"), c.warned128);
        EXPECT_EQ(currentUserValue(kSettingsKey, "25Warned"), c.warned25);
    }
}

TEST_F(WarningTest, EnterAndExitLeaveTheProgramAtOnce)
{
    const auto run = [](bool byEnter) {
        Twarningfrm notice;
        notice.showNotice25(true);
        notice.show();
        notice.activateWindow();
        if (!QTest::qWaitForWindowActive(&notice)) std::exit(9);
        if (byEnter) QTest::keyClick(&notice, Qt::Key_Return);
        else notice.BitBtn2->click();
        std::exit(5);  // still here: the button did not end the program
    };
    EXPECT_EXIT(run(true), ::testing::ExitedWithCode(0), "^$");
    EXPECT_EXIT(run(false), ::testing::ExitedWithCode(0), "^$");
    EXPECT_EQ(currentUserValue(kSettingsKey, "25Warned"), "<absent>");
}

TEST_F(WarningTest, EscapeAndCloseDoNotDismissIt)
{
    Twarningfrm notice;
    notice.showNotice25(true);
    notice.show();
    QTest::keyClick(&notice, Qt::Key_Escape);
    EXPECT_TRUE(notice.isVisible());
    notice.close();
    EXPECT_TRUE(notice.isVisible());
}

TEST_F(WarningTest, CaptionColoursButtonsAndTheNoticeText)
{
    Twarningfrm notice;
    EXPECT_EQ(notice.windowTitle(), "Security Warning");
    EXPECT_EQ(notice.size(), QSize(427, 263));
    EXPECT_FALSE(notice.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(notice.windowFlags() & Qt::WindowSystemMenuHint);
    EXPECT_EQ(notice.Label1->text(), "WARNING");
    EXPECT_EQ(notice.Label1->height(), 41);
    EXPECT_EQ(notice.Label1->palette().color(QPalette::Window), QColor(255, 0, 0));
    EXPECT_EQ(notice.Label1->palette().color(QPalette::WindowText), QColor(255, 255, 255));
    EXPECT_EQ(notice.Label1->font().pixelSize(), 35);
    EXPECT_EQ(notice.warning128bit->size(), QSize(409, 171));
    EXPECT_EQ(notice.warning25bit->geometry(), notice.warning128bit->geometry());
    EXPECT_TRUE(notice.warning128bit->isReadOnly());
    EXPECT_TRUE(notice.BitBtn2->isDefault());
    EXPECT_EQ(notice.BitBtn2->text(), "&Exit");
    EXPECT_EQ(notice.BitBtn1->text(), "I am not in Violation");
    EXPECT_EQ(notice.Label2->text(), "This message will not appear again.");

    const QStringList lines128 = notice.warning128bit->toPlainText().split('\n');
    ASSERT_EQ(lines128.size(), 12);
    EXPECT_EQ(lines128[0], "Because of export restrictions placed on encryption technology by the National ");
    EXPECT_EQ(lines128[3], "");
    EXPECT_EQ(lines128[8], QString("please visit ") + contact::kWebAddress);
    EXPECT_EQ(lines128[11], "you are in violation of international law.");
    const QStringList lines25 = notice.warning25bit->toPlainText().split('\n');
    ASSERT_EQ(lines25.size(), 8);
    EXPECT_EQ(lines25[0], "=== 25bit Encryption Export Notice ====");
    EXPECT_EQ(lines25[4], "If you are located in one of the following countries you must exit now or you are in ");
    EXPECT_EQ(lines25[7], "Cuba, North Korea, Iran, Iraq, Libya, Sudan and Syria");
}

// Each line on a row of its own and the whole notice readable without scrolling, with the
// fonts of this machine and with the Tahoma the program adds when it finds one.
TEST_F(WarningTest, EveryLineStandsOnOneRowAndTheNoticeNeedsNoScrolling)
{
    const auto check = [](const char* fonts) {
        for (const bool notice128 : {true, false}) {
            Twarningfrm notice;
            notice.showNotice128(notice128);
            notice.showNotice25(!notice128);
            notice.show();
            QPlainTextEdit* text = notice128 ? notice.warning128bit : notice.warning25bit;
            const QFontMetrics metrics(text->font());
            const int room = text->viewport()->width() - 2 * int(text->document()->documentMargin());
            const QStringList lines = text->toPlainText().split('\n');
            for (int i = 0; i < lines.size(); ++i) {
                EXPECT_LE(metrics.horizontalAdvance(lines[i].trimmed()), room)
                    << fonts << ": " << lines[i].toStdString();
                const QTextBlock block = text->document()->findBlockByNumber(i);
                text->document()->documentLayout()->blockBoundingRect(block);  // lays it out
                EXPECT_EQ(block.layout()->lineCount(), 1) << fonts << ": " << lines[i].toStdString();
            }
            EXPECT_EQ(text->verticalScrollBar()->maximum(), 0) << fonts << ": " << notice128;
            EXPECT_EQ(text->horizontalScrollBar()->maximum(), 0) << fonts << ": " << notice128;
            EXPECT_GE(text->font().pixelSize(), 9) << fonts << ": too small to read";
        }
    };
    check("this machine's fonts");
    std::vector<int> added;
    for (const std::string& file : platform::desktop::tahomaFontFiles())
        added.push_back(platform::desktop::addApplicationFont(file));
    if (added.empty()) return;
    check("with Tahoma");
    for (const int id : added) platform::desktop::removeApplicationFont(id);
}

}  // namespace
}  // namespace quarda::test
