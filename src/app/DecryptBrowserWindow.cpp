#include "app/DecryptBrowserWindow.h"
#include "platform/UiText.h"

#include <optional>

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "app/DialogParts.h"
#include "app/EngineQuestionDialog.h"
#include "app/PasswordText.h"
#include "app/WeakEngineWarning.h"
#include "app/ProgressWindow.h"
#include "core/EngineBinding.h"
#include "core/ErrorReport.h"
#include "core/FileOperations.h"

TQuardaDecryptfrm::TQuardaDecryptfrm(QWidget* owner)
        // "Pelor.Quarda": the caption as this window has always had it, unlike every other.
        : TBrowserWindow(owner, "QuardaDecryptfrm", QT_TRANSLATE_NOOP("Ui", "Decrypt a file with Pelor.Quarda"),
                         QT_TRANSLATE_NOOP("Ui", "Decrypt File"), QT_TRANSLATE_NOOP("Ui", "&Decrypt"), 340, 67)
{
    Label1 = quarda::dialogparts::label(Panel1, "Label1", Ui::tr("Decryption &Password:"));
    edtPassword = quarda::passwordEdit(Panel1, "edtPassword");
    Label1->setBuddy(edtPassword);
    chkDeleteEnc = new QCheckBox(Ui::tr("Delete Encrypted version"), Panel1);
    chkDeleteEnc->setObjectName("chkDeleteEnc");
    CheckBox1 = new QCheckBox(Ui::tr("Check Password before Decryption"), Panel1);
    CheckBox1->setObjectName("CheckBox1");
    CheckBox1->setVisible(false);

    QGridLayout* grid = panelGrid();
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(edtPassword, 0, 1);
    grid->addWidget(chkDeleteEnc, 1, 1);
    setPanelTabOrder({edtPassword, chkDeleteEnc});
}

void TQuardaDecryptfrm::BitBtn1Click()
{
    std::optional<int> found;
    const bool detected = quarda::runReportingErrors([&] {
        quarda::runWithProgress(Ui::tr("Decrypting file"), [&](const quarda::OperationContext& context) {
            found = quarda::detectFileEngine(context, firstSelectedPath());
        });
    });
    if (!detected) return;  // the engine error is reported; the window stays
    const bool recognised = found.has_value();
    if (recognised) {
        quarda::EncryptionMode = *found;
    } else {
        // The progress window stays on top of everything, so it is away while the user answers.
        const int mode = quarda::askFileEngine(this);
        if (mode == 0) return;  // not encrypted, or no answer: nothing to do
        quarda::EncryptionMode = mode;
        // Once the user has named the engine, the window closes whatever the decryption gives.
        accept();
    }
    const PasswordText password(edtPassword);
    const quarda::RemoveMode removeMode = chkDeleteEnc->isChecked() ? quarda::RemoveMode::DeleteEncrypted
                                                                    : quarda::RemoveMode::KeepEncrypted;
    bool decrypted = false;
    std::string path;
    quarda::runReportingErrors([&] {
        quarda::runWithProgress(Ui::tr("Decrypting file"), [&](const quarda::OperationContext& context) {
            path = firstSelectedPath();
            decrypted = quarda::imDecryptFile(context, path, password.str(), removeMode, CheckBox1->isChecked());
        });
    });
    if (!decrypted) return;
    accept();
    // A type the user named is no surprise; one the engines found under a misleading name is.
    if (recognised) quarda::warnOfWeakEngineUnderStrongName(path, quarda::EncryptionMode);
}
