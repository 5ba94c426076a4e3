// Pictures of every window for a person to look at: written only when QUARDA_SCREENSHOT_DIR
// names a folder.
#include <cstdlib>

#include <QDir>
#include <QEnterEvent>
#include <QTest>

#include <gtest/gtest.h>

#include "AppTestSupport.h"
#include "app/AboutWindow.h"
#include "app/DecryptBrowserWindow.h"
#include "app/EncryptBrowserWindow.h"
#include "app/MainWindow.h"
#include "app/HideNoticeDialog.h"
#include "app/OptionsDialog.h"
#include "app/ExportNoticeDialog.h"
#include "controls/HyperLabel.h"
#include "platform/ScriptedDialogs.h"
#include "core/Settings.h"

namespace quarda::test {
namespace {

class ScreenshotTest : public TemporaryHomeTest {
protected:
    platform::ScriptedDialogs dialogs;
    platform::ScopedDialogs installed{dialogs};
};

void save(QWidget& w, const QString& folder, const char* name)
{
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_TRUE(w.grab().save(QDir(folder).filePath(QString(name) + ".png")));
}

TEST_F(ScreenshotTest, EveryWindow)
{
    const char* folder = std::getenv("QUARDA_SCREENSHOT_DIR");
    if (!folder || !*folder) GTEST_SKIP() << "QUARDA_SCREENSHOT_DIR not set";
    EngineFolder engines(true, true);
    WriteSetting("25Warned", true);
    WriteSetting("128Warned", true);
    TQuardaMain main(QStringList{"pelora-quarda"});
    save(main, folder, "main");
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QCoreApplication::sendEvent(main.Encryptbtn, &enter);
    QCoreApplication::sendEvent(main.HyperLabel2, &enter);
    save(main, folder, "main-hover");
    TOptionsfrm options;
    save(options, folder, "options");
    Twarningfrm notice128;
    notice128.showNotice128(true);
    save(notice128, folder, "warning128");
    Twarningfrm notice25;
    notice25.showNotice25(true);
    save(notice25, folder, "warning25");
    TAboutfrm about;
    save(about, folder, "about");
    TQuardaHiddenfrm hidden;
    save(hidden, folder, "hidden");
    TQuardaEncryptfrm encrypt;
    save(encrypt, folder, "encrypt-browser");
    TQuardaDecryptfrm decrypt;
    save(decrypt, folder, "decrypt-browser");
}

}  // namespace
}  // namespace quarda::test
