#include <filesystem>

#include <QFontMetrics>
#include <QImage>
#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QLabel>
#include <QLocale>
#include <QTest>
#include <QTextBrowser>

#include <gtest/gtest.h>

#include "AppTestSupport.h"
#include "app/ClipboardPasswordDialog.h"
#include "app/MainWindow.h"
#include "controls/HyperLabel.h"
#include "controls/NetGradient.h"
#include "core/EngineBinding.h"
#include "platform/Registry.h"
#include "platform/RegistryStore.h"
#include "platform/ScriptedDialogs.h"
#include "platform/Files.h"
#include "core/Settings.h"

namespace quarda::test {
namespace {

using platform::ScopedDialogs;
using platform::ScriptedDialogs;

class MainWindowTest : public TemporaryHomeTest {
protected:
    ScriptedDialogs dialogs;
    ScopedDialogs installed{dialogs};
    QStringList arguments{"pelora-quarda"};
};

// What a click on a control of the main window brings up: the object name of the modal window
// that comes (with the prompt, for the clipboard's password question), "help" for the help
// viewer, "open: <title>" for the file chooser, or "" for nothing at all.
std::string openedByClick(TQuardaMain& main, ScriptedDialogs& dialogs, const char* control)
{
    auto* target = main.findChild<THyperLabel*>(control);
    if (!target) return std::string("no control ") + control;
    std::string opened;
    ModalWatcher watcher([&](QWidget* w) {
        opened = w->objectName().toStdString();
        if (auto* prompt = w->findChild<QLabel*>("Prompt")) opened += ": " + prompt->text().toStdString();
        w->close();
    });
    dialogs.clear();
    dialogs.answerOpenFile(std::nullopt);
    QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
    settle();
    if (!dialogs.openTitles().empty()) {
        opened = "open:";
        for (const std::string& title : dialogs.openTitles()) opened += " " + title;
    }
    dialogs.clear();
    if (QWidget* viewer = main.findChild<QWidget*>("HelpViewer"); viewer && viewer->isVisible()) {
        opened = "help";
        viewer->close();
    }
    return opened;
}

TEST_F(MainWindowTest, EveryLinkAndIconOpensWhatItNames)
{
    EngineFolder engines(true, true);
    platform::RegistryStore(kSettingsKey).writeString("", "25Warned", "1");
    platform::RegistryStore(kSettingsKey).writeString("", "128Warned", "1");
    QApplication::clipboard()->setText("words to encrypt");
    const std::string encryptPrompt = std::string("Passwordfrm: ") + kEncryptClipboardPrompt;
    const std::string decryptPrompt = std::string("Passwordfrm: ") + kDecryptClipboardPrompt;
    struct Case {
        const char* control;
        std::string opens;
    };
    const Case cases[] = {
        {"HyperLabel2", "Optionsfrm"},
        {"Helpbtn", "help"},
        {"aboutbtn", "Aboutfrm"},
        {"Encryptbtn", "QuardaEncryptfrm"},
        {"Image1", "QuardaEncryptfrm"},
        {"Decryptbtn", "QuardaDecryptfrm"},
        {"Image2", "QuardaDecryptfrm"},
        {"clipCrypt", encryptPrompt},
        {"Image7", encryptPrompt},
        {"decryptClip", decryptPrompt},
        {"Image8", decryptPrompt},
        {"HyperLabel1", "open: Select file to check"},
        {"Image4", ""},  // the check icon has no handler of its own
        {"HyperLabel3", "Exportfrm"},
        {"Image3", "QuardaDecryptfrm"},  // the convert icon runs the decrypt command
        {"Hidebtn", "QuardaHiddenfrm"},
        {"Image5", "QuardaHiddenfrm"},
    };
    TQuardaMain main(arguments);
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    for (const Case& c : cases) {
        EXPECT_EQ(openedByClick(main, dialogs, c.control), c.opens) << c.control;
        EXPECT_TRUE(dialogs.shown().empty()) << c.control << ": " << dialogs.texts().front();
        dialogs.clear();
        main.showNormal();
        settle();
    }
}

// Closing the main window ends the program's event loop for good, so each click runs in a child.
TEST_F(MainWindowTest, TheExitLinkAndItsIconCloseTheMainWindow)
{
    EngineFolder engines(false, false);
    for (const char* control : {"Exitbtn", "Image6"}) {
        EXPECT_EXIT(
            {
                TQuardaMain main(arguments);
                main.show();
                ModalWatcher anyOther([](QWidget* w) { w->close(); });  // a wrong wiring ends too
                auto* target = main.findChild<THyperLabel*>(control);
                QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
                std::exit(main.isVisible() ? 1 : 0);
            },
            ::testing::ExitedWithCode(0), "")
            << control;
    }
}

// What a person sees go wrong when the fonts of this system are wider than the window assumes.
TEST_F(MainWindowTest, LettersStayInsideTheFocusFrameAndTheBannerNameEndsLeftOfTheDate)
{
    EngineFolder engines(false, false);
    TQuardaMain main(arguments);
    for (QLabel* label : main.findChildren<QLabel*>()) {
        // THyperLabel has no meta-object of its own, so findChildren cannot pick it out.
        auto* link = dynamic_cast<THyperLabel*>(label);
        if (!link || link->Caption().isEmpty()) continue;  // other labels, the icons
        // The focus frame runs along the outermost pixels: no letter may touch them.
        const QImage drawn = link->grab().toImage();
        const QColor background = drawn.pixelColor(0, 0);
        for (int x = 0; x < drawn.width(); ++x) {
            for (int y = 0; y < drawn.height(); ++y) {
                const bool edge = x == 0 || y == 0 || x == drawn.width() - 1 || y == drawn.height() - 1;
                if (edge && drawn.pixelColor(x, y) != background) {
                    ADD_FAILURE() << link->objectName().toStdString() << ": a letter touches the focus frame at " << x
                                  << "," << y;
                    x = drawn.width();
                    break;
                }
            }
        }
    }
    // 48 pixels in Tahoma; a wider face stands in smaller, so "Quarda" ends left of the date.
    const QFont banner = main.NetGradient2->Font();
    EXPECT_LE(banner.pixelSize(), 48);
    EXPECT_GE(banner.pixelSize(), 24);
    EXPECT_LE(main.NetGradient2->TextLeft() + QFontMetrics(banner).horizontalAdvance("Quarda"),
              main.findChild<QWidget*>("Panel2")->x());
}

TEST_F(MainWindowTest, SizeIsLockedAndThereIsNoMaximiseButton)
{
    EngineFolder engines(false, false);
    TQuardaMain main(arguments);
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    const QSize client(TQuardaMain::kClientWidth, TQuardaMain::kClientHeight);
    EXPECT_EQ(main.size(), client);
    EXPECT_EQ(main.minimumSize(), client);
    EXPECT_EQ(main.maximumSize(), client);
    main.resize(800, 600);
    EXPECT_EQ(main.size(), client) << "the border cannot resize it";
    EXPECT_FALSE(main.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(main.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(main.windowFlags() & Qt::WindowSystemMenuHint);
}

TEST_F(MainWindowTest, DateIsTheStartDateInTheUsersLanguage)
{
    EngineFolder engines(false, false);
    const char* english[] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
    const char* german[] = {"Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag", "Sonntag"};
    const char* months[] = {"January", "February", "March",     "April",   "May",      "June",
                            "July",    "August",   "September", "October", "November", "December"};
    const QDate today = QDate::currentDate();
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    {
        TQuardaMain main(arguments);
        EXPECT_EQ(main.lblDate->text(), QString("%1, %2 %3, %4")
                                            .arg(english[today.dayOfWeek() - 1], months[today.month() - 1])
                                            .arg(today.day())
                                            .arg(today.year()));
    }
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    {
        TQuardaMain main(arguments);
        EXPECT_TRUE(main.lblDate->text().startsWith(QString(german[today.dayOfWeek() - 1]) + ", "))
            << main.lblDate->text().toStdString();
    }
    QLocale::setDefault(before);
    EXPECT_EQ(longDateText(QDate(2026, 12, 7)).isEmpty(), false);
}

// Row 61 lies below the caption and the date panel: the bands show there untouched.
TEST_F(MainWindowTest, BannerFadesFromRedToWhiteInSixtyFourBands)
{
    EngineFolder engines(false, false);
    struct Band {
        int first, end, greenBlue;
    };
    const Band bands[] = {{0, 8, 0},       {8, 16, 4},      {16, 24, 8},     {24, 32, 12},   {32, 40, 16},
                          {250, 259, 125}, {259, 267, 130}, {501, 509, 251}, {509, 517, 255}};
    TQuardaMain main(arguments);
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    const QImage image = main.grab().toImage();
    for (const Band& b : bands)
        for (int x = b.first; x < b.end; ++x)
            ASSERT_EQ(image.pixel(x, 61), qRgb(255, b.greenBlue, b.greenBlue)) << "column " << x;
}

TEST_F(MainWindowTest, FadeOffPaintsOneRedBand)
{
    EngineFolder engines(false, false);
    platform::RegistryStore(kSettingsKey).writeString("", "UseFade", "0");
    TQuardaMain main(arguments);
    EXPECT_EQ(main.NetGradient2->NumberOfColors(), 1);
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    const QImage image = main.grab().toImage();
    for (int x = 0; x < 517; ++x) ASSERT_EQ(image.pixel(x, 61), qRgb(255, 0, 0)) << x;
}

TEST_F(MainWindowTest, ShowStepSetsTheModeFromTheEnginesPresent)
{
    struct Case {
        bool with128, with25;
        int mode;
    };
    // The 25-bit-only case first: an association once written stays.
    const Case cases[] = {{false, true, 25}, {true, true, 128}, {true, false, 128}};
    for (const Case& c : cases) {
        EngineFolder engines(c.with128, c.with25);
        // Acknowledged notices keep the start quiet.
        platform::RegistryStore(kSettingsKey).writeString("", "25Warned", "1");
        platform::RegistryStore(kSettingsKey).writeString("", "128Warned", "1");
        EncryptionMode = 0;
        TQuardaMain main(arguments);
        EXPECT_EQ(EncryptionMode, 0) << "not before the window is shown";
        main.show();
        EXPECT_EQ(EncryptionMode, c.mode);
        main.hide();
        main.show();
        platform::Registry registry;
        EXPECT_TRUE(registry.keyExists(platform::RootKey::ClassesRoot, ".Quarda25"));
        EXPECT_EQ(registry.keyExists(platform::RootKey::ClassesRoot, ".Quarda128"), c.with128);
    }
}

TEST_F(MainWindowTest, TabVisitsEveryLinkOnceAndEnterOpensIt)
{
    EngineFolder engines(false, false);
    TQuardaMain main(arguments);
    main.show();
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));

    // Top to bottom, the left column before the right; the icons beside the links are no stops.
    const QStringList expected{"HyperLabel2", "Helpbtn",     "aboutbtn",    "Encryptbtn", "Decryptbtn", "clipCrypt",
                               "decryptClip", "HyperLabel1", "HyperLabel3", "Exitbtn",    "Hidebtn"};
    main.HyperLabel2->setFocus(Qt::TabFocusReason);
    QStringList visited;
    for (int i = 0; i < expected.size(); ++i) {
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        visited << QApplication::focusWidget()->objectName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    EXPECT_EQ(visited, expected);
    EXPECT_EQ(QApplication::focusWidget(), main.HyperLabel2) << "and round again";

    // Enter on the focused link runs its handler: here the options dialog comes up.
    std::string opened;
    ModalWatcher watcher([&](QWidget* w) {
        opened = w->objectName().toStdString();
        w->close();
    });
    QTest::keyClick(main.HyperLabel2, Qt::Key_Return);
    EXPECT_EQ(opened, "Optionsfrm");
}

TEST_F(MainWindowTest, HelpFindsTheDocumentWhereTheBuildOrAnInstallationKeepsIt)
{
    // Beside the program when one lies there; else <prefix>/share/pelora-quarda, where the
    // build tree and an installation put it (this test program sits one folder below the top).
    const std::filesystem::path program(platform::programPath());
    const std::filesystem::path beside = program.parent_path() / "quarda.hlp";
    const std::filesystem::path shared = program.parent_path().parent_path() / "share" / "pelora-quarda" / "quarda.hlp";
    ASSERT_TRUE(platform::fileExists(shared.string())) << "the build copies the document there";
    const QString path = helpFilePath();
    EXPECT_FALSE(path.contains("//"));
    EXPECT_EQ(path.toStdString(), platform::fileExists(beside.string()) ? beside.string() : shared.string());

    EngineFolder engines(false, false);
    TQuardaMain main(arguments);
    main.show();
    dialogs.clear();
    main.Helpbtn->click();
    EXPECT_TRUE(dialogs.shown().empty()) << "no missing-document message";
    auto* viewer = main.findChild<QWidget*>("HelpViewer");
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isVisible());
    auto* contents = viewer->findChild<QTextBrowser*>("HelpContents");
    ASSERT_NE(contents, nullptr);
    EXPECT_FALSE(contents->toPlainText().isEmpty());
    EXPECT_EQ(qApp->property("helpFile").toString(), path);
}

}  // namespace
}  // namespace quarda::test
