// Pictures of every operation window for a person to look at; written only when
// QUARDA_SCREENSHOT_DIR names a folder.
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>

#include "app/EngineQuestionDialog.h"
#include "app/DecryptFileDialog.h"
#include "app/EncryptFileDialog.h"
#include "app/ConvertDialog.h"
#include "app/ClipboardPasswordDialog.h"
#include "app/ProgressWindow.h"
#include "app/DecryptedTextWindow.h"
#include "platform/clipboard/Clipboard.h"
#include "WindowDriver.h"

namespace quarda::test {
namespace {

using ScreenshotTest = OperationWindowsTest;

TEST_F(ScreenshotTest, EveryWindow)
{
    const QString folder = qEnvironmentVariable("QUARDA_SCREENSHOT_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "QUARDA_SCREENSHOT_DIR is not set";
    QDir().mkpath(folder);
    auto save = [&](QWidget& w, const char* name) {
        w.show();
        settle();
        EXPECT_TRUE(w.grab().save(folder + "/" + name + ".png")) << name;
        w.hide();
    };
    Processfrm->lblAction->setText("Encrypting file");
    Processfrm->lblDone->setText("37%");
    save(*Processfrm, "Processfrm");
    Processfrm->lblDone->clear();
    TResolveAmbigfrm ambig;
    save(ambig, "ResolveAmbigfrm");
    TEncryptExpressfrm encrypt;
    encrypt.lblFileName->setText(QString::fromStdString(file("documents/report 2024.doc")));
    save(encrypt, "EncryptExpressfrm");
    TDecryptExpressfrm decrypt;
    decrypt.lblFileName->setText(QString::fromStdString(file("report 2024.doc.Quarda128")));
    save(decrypt, "DecryptExpressfrm");
    TPasswordfrm password;
    save(password, "Passwordfrm");
    platform::QtClipboard clipboard;
    TfrmSecureMessage viewer(clipboard);
    viewer.RichEdit1->setPlainText("Meet at the north gate at nine.\nBring the second key.");
    save(viewer, "frmSecureMessage");
    TExportfrm exporter;
    save(exporter, "Exportfrm");
}

}  // namespace
}  // namespace quarda::test
