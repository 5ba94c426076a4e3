#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include "platform/QtDialogs.h"
#include "platform/TerminalDialogs.h"

using namespace quarda::platform;

namespace {

// Answers the next Qt message box by pressing the button with the given role, or Escape.
void pressWhenShown(QMessageBox::StandardButton button, QString* seenText = nullptr, QString* seenTitle = nullptr)
{
    QTimer::singleShot(0, [=] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        if (seenText) *seenText = box->text();
        if (seenTitle) *seenTitle = box->windowTitle();
        if (button == QMessageBox::NoButton) box->reject();  // closed with Escape or the title bar
        else box->button(button)->click();
    });
}

TEST(QtDialogs, ShowsTheTextWithLineBreaksAndReturnsTheButtonPressed)
{
    QtDialogs dialogs;
    QString text, title;
    pressWhenShown(QMessageBox::No, &text, &title);
    const Answer a = dialogs.show({MessageKind::Warning, Buttons::YesNoCancel,
                                   "An encrypted version of this file already exists\r\n\r\nReplace?", ""});
    EXPECT_EQ(a, Answer::No);
    EXPECT_EQ(text, "An encrypted version of this file already exists\n\nReplace?");
    EXPECT_EQ(title, "Warning");

    pressWhenShown(QMessageBox::Abort, nullptr, &title);
    EXPECT_EQ(dialogs.show({MessageKind::Error, Buttons::Abort, "Fatal", "Pelora.Quarda"}), Answer::Abort);
    EXPECT_EQ(title, "Pelora.Quarda");
}

TEST(QtDialogs, ClosingABoxCountsAsCancel)
{
    QtDialogs dialogs;
    pressWhenShown(QMessageBox::NoButton);
    EXPECT_EQ(dialogs.show({MessageKind::Confirmation, Buttons::YesNoCancel, "Again?", ""}), Answer::Cancel);
}

TEST(QtDialogs, ASingleCancelButtonAndRoomForTheCaption)
{
    QtDialogs dialogs;
    QStringList buttons;
    int width = 0, captionWidth = 0;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        for (QAbstractButton* b : box->buttons()) buttons << b->text();
        QFont bold = box->font();
        bold.setBold(true);
        captionWidth = QFontMetrics(bold).horizontalAdvance(box->windowTitle());
        width = box->width();
        box->reject();
    });
    EXPECT_EQ(dialogs.show({MessageKind::Error, Buttons::Cancel, "Both disabled.", ""}), Answer::Cancel);
    EXPECT_EQ(buttons, QStringList{"Cancel"});

    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        QFont bold = box->font();
        bold.setBold(true);
        captionWidth = QFontMetrics(bold).horizontalAdvance(box->windowTitle());
        width = box->width();
        box->accept();
    });
    // The shortest text of all, under the application title.
    dialogs.show({MessageKind::Plain, Buttons::Ok, "Encryption Failed.", ""});
    EXPECT_GE(width, captionWidth + 100) << "the title bar cannot show the caption";
}

TEST(QtDialogs, ANoticeIsAnInformationBoxUnderTheProgramsTitle)
{
    QtDialogs dialogs;
    QString text, title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        text = box->text();
        title = box->windowTitle();
        icon = box->icon();
        box->button(QMessageBox::Ok)->click();
    });
    dialogs.notice("The earlier \"a.txt\" was moved to the Trash.\r\n\r\nIt lacks its ACL");
    EXPECT_EQ(text, "The earlier \"a.txt\" was moved to the Trash.\n\nIt lacks its ACL.");
    EXPECT_EQ(title, "Pelora.Quarda");
    EXPECT_EQ(icon, QMessageBox::Information);
}

TEST(TerminalDialogs, PresetAnswersQuestionsAndOkBoxesNeedNoAnswer)
{
    EXPECT_EQ(TerminalDialogs(Answer::Yes).show({MessageKind::Warning, Buttons::YesNoCancel, "Replace?", ""}),
              Answer::Yes);
    EXPECT_EQ(TerminalDialogs(Answer::No).show({MessageKind::Confirmation, Buttons::YesNoCancel, "Again?", ""}),
              Answer::No);
    EXPECT_EQ(TerminalDialogs().show({MessageKind::Error, Buttons::Ok, "Refused", ""}), Answer::Ok);
}

// A question's choices, and the typed words that answer it: the whole word or its letter, in any
// case, blanks around it; anything else is no answer and is asked again.
TEST(TerminalDialogs, OffersItsChoicesAndTakesTheirWords)
{
    EXPECT_EQ(terminalChoices(Buttons::YesNo), " [y]es/[n]o: ");
    EXPECT_EQ(terminalChoices(Buttons::YesNoCancel), " [y]es/[n]o/[c]ancel: ");
    EXPECT_EQ(terminalChoices(Buttons::OkCancel), " [o]k/[c]ancel: ");
    struct Typed {
        const char* line;
        Buttons buttons;
        std::optional<Answer> answer;
    };
    const Typed cases[] = {
        {"y", Buttons::YesNo, Answer::Yes},
        {" Yes \r", Buttons::YesNo, Answer::Yes},
        {"NO", Buttons::YesNoCancel, Answer::No},
        {"c", Buttons::YesNoCancel, Answer::Cancel},
        {"cancel", Buttons::OkCancel, Answer::Cancel},
        {"o", Buttons::OkCancel, Answer::Ok},
        {"c", Buttons::YesNo, std::nullopt},
        {"maybe", Buttons::YesNo, std::nullopt},
        {"", Buttons::YesNoCancel, std::nullopt},
        {"yes no", Buttons::YesNo, std::nullopt},
    };
    for (const Typed& c : cases) EXPECT_EQ(terminalAnswer(c.line, c.buttons), c.answer) << '"' << c.line << '"';
}

TEST(TerminalDialogs, ControlCharactersOfANameNeverReachTheTerminal)
{
    EXPECT_EQ(terminalSafe("a\x1b[2Jb\x07"
                           "c\x7f"),
              "a?[2Jb?c?");
    EXPECT_EQ(terminalSafe("line\nnext\ttab"), "line\nnext\ttab");
    EXPECT_EQ(terminalSafe("line\nnext", false), "line?next");
    EXPECT_EQ(terminalSafe("Grüße"), "Grüße");
    ::testing::internal::CaptureStderr();
    TerminalDialogs().show({MessageKind::Error, Buttons::Ok,
                            "An error occured while exporting \x1b]0;x\x07"
                            ".txt",
                            ""});
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "An error occured while exporting ?]0;x?.txt\n");
}

TEST(TerminalDialogs, WithoutATerminalAQuestionIsAnsweredAsClosed)
{
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        setsid();  // no controlling terminal from here on
        const Answer a = TerminalDialogs().show({MessageKind::Warning, Buttons::YesNoCancel, "Replace?", ""});
        _exit(a == Answer::Cancel ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace

namespace {

TEST(QtDialogs, AFileQuestionOffersYesToAllAndClosingIsTheSafeAnswer)
{
    QtDialogs dialogs;
    FileQuestion replace;
    replace.kind = FileQuestionKind::Replace;
    replace.text = "Replace \"a.txt\"?";
    replace.offerAll = true;
    QStringList buttons;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        for (QAbstractButton* b : box->buttons()) buttons << b->text();
        box->button(QMessageBox::YesToAll)->click();
    });
    EXPECT_EQ(dialogs.askFile(replace), FileAnswer::YesToAll);
    EXPECT_EQ(buttons.size(), 4);

    FileQuestion remove;
    remove.kind = FileQuestionKind::Delete;
    pressWhenShown(QMessageBox::NoButton);
    EXPECT_EQ(dialogs.askFile(remove), FileAnswer::No);
}

// The terminal (and any service without forms of its own) asks a file question as a message box.
TEST(Dialogs, AFileQuestionIsAskedAsAMessageBoxWhereThereIsNoFormForIt)
{
    struct Case {
        FileQuestionKind kind;
        bool offerCancel;
        Answer given;
        Buttons buttons;
        FileAnswer expected;
    };
    const Case cases[] = {
        {FileQuestionKind::Replace, false, Answer::Yes, Buttons::YesNoCancel, FileAnswer::Yes},
        {FileQuestionKind::MergeFolder, false, Answer::Cancel, Buttons::YesNoCancel, FileAnswer::Cancel},
        {FileQuestionKind::Delete, false, Answer::No, Buttons::YesNo, FileAnswer::No},
        {FileQuestionKind::Error, false, Answer::Ok, Buttons::Ok, FileAnswer::Ok},
        {FileQuestionKind::Error, true, Answer::Cancel, Buttons::OkCancel, FileAnswer::Cancel},
    };
    for (const Case& c : cases) {
        struct OneAnswer : Dialogs {
            Answer given{};
            Message asked;
            Answer show(const Message& message) override
            {
                asked = message;
                return given;
            }
        } service;
        service.given = c.given;
        FileQuestion q;
        q.kind = c.kind;
        q.caption = "Caption";
        q.offerCancel = c.offerCancel;
        EXPECT_EQ(service.askFile(q), c.expected) << static_cast<int>(c.kind);
        EXPECT_EQ(service.asked.buttons, c.buttons);
        EXPECT_EQ(service.asked.caption, "Caption");
        EXPECT_FALSE(service.askNewName(nullptr, "a.txt"));
        EXPECT_FALSE(service.chooseExistingFile(nullptr, "Open", "All files|*.*"));
    }
}

}  // namespace
