#include "app/DecryptFileDialog.h"
#include "platform/UiText.h"

#include <optional>

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

#include "app/DialogParts.h"
#include "app/PasswordText.h"
#include "app/EngineQuestionDialog.h"
#include "app/OperationNotices.h"
#include "app/WeakEngineWarning.h"
#include "core/EngineBinding.h"
#include "core/ErrorReport.h"
#include "core/FileOperations.h"

TDecryptExpressfrm::TDecryptExpressfrm(QWidget* owner)
        : TSingleFileDialog(
              owner, "DecryptExpressfrm", QT_TRANSLATE_NOOP("Ui", "Decrypt File"),
              QT_TRANSLATE_NOOP("Ui", "Decrypt file with Pelora.Quarda"),
              QT_TRANSLATE_NOOP(
                  "Ui", "You are about to decrypt a Pelora.Quarda encrypted file. Please enter the file password "
                        "and click OK."))
{
    Edit1 = quarda::passwordEdit(this, "Edit1");
    // Named by its label, for a screen reader.
    Label5->setBuddy(Edit1);
    chkDeleteEnc = new QCheckBox(Ui::tr("Delete Encrypted version"), this);
    chkDeleteEnc->setObjectName("chkDeleteEnc");
    CheckBox1 = new QCheckBox(Ui::tr("Check Password before Decryption"), this);
    CheckBox1->setObjectName("CheckBox1");
    CheckBox1->setVisible(false);

    auto* form = new QFormLayout;
    form->addRow(Label5, Edit1);
    form->addRow(QString(), chkDeleteEnc);
    finishFrame(form, 290, 271);
    Edit1->setFocus();
}

void TDecryptExpressfrm::SpeedButton1Click()
{
    const std::string path = lblFileName->text().toStdString();
    std::optional<int> found;
    if (!quarda::runReportingErrors([&] { found = quarda::detectFileEngine(quarda::processContext(), path); })) {
        accept();
        return;
    }
    const bool recognised = found.has_value();
    if (recognised) {
        quarda::EncryptionMode = *found;
    } else {
        const int mode = quarda::askFileEngine(this);
        if (mode == 0) return;  // not encrypted, or no answer: the dialog stays for another try
        quarda::EncryptionMode = mode;
    }
    const PasswordText password(Edit1);
    const quarda::RemoveMode removeMode = chkDeleteEnc->isChecked() ? quarda::RemoveMode::DeleteEncrypted
                                                                    : quarda::RemoveMode::KeepEncrypted;
    bool decrypted = false;
    quarda::runReportingErrors([&] {
        runTellingNotices([&](const quarda::OperationContext& context) {
            decrypted = quarda::imDecryptFile(context, path, password.str(), removeMode, CheckBox1->isChecked());
        });
    });
    // One attempt, whatever its outcome: the program ends with this dialog.
    accept();
    // A type the user named is no surprise; one the engines found under a misleading name is.
    if (decrypted && recognised) quarda::warnOfWeakEngineUnderStrongName(path, quarda::EncryptionMode);
}
