#include "app/EncryptFileDialog.h"
#include "platform/UiText.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "app/DialogParts.h"
#include "app/EncryptionChoice.h"
#include "app/PasswordText.h"
#include "app/ProgressWindow.h"
#include "core/EngineBinding.h"
#include "core/ErrorReport.h"
#include "core/FileOperations.h"

TEncryptExpressfrm::TEncryptExpressfrm(QWidget* owner)
        : TSingleFileDialog(
              owner, "EncryptExpressfrm", QT_TRANSLATE_NOOP("Ui", "Encrypt File"),
              QT_TRANSLATE_NOOP("Ui", "Encrypt file with Pelora.Quarda"),
              QT_TRANSLATE_NOOP(
                  "Ui", "You are about to encrypt a file with Pelora.Quarda.  Please enter the file password and "
                        "click OK."))
{
    edtPassword = quarda::passwordEdit(this, "edtPassword");
    Label4 = quarda::dialogparts::label(this, "Label4", Ui::tr("Verify:"));
    edtverify = quarda::passwordEdit(this, "edtverify");
    Label6 = quarda::dialogparts::label(this, "Label6", Ui::tr("Encryption:"));
    QHBoxLayout* choice = quarda::makeEncryptionChoice(this, enc128bit, enc25bit);

    // Each field named by its label, for a screen reader.
    Label5->setBuddy(edtPassword);
    Label4->setBuddy(edtverify);
    auto* form = new QFormLayout;
    form->addRow(Label5, edtPassword);
    form->addRow(Label4, edtverify);
    form->addRow(Label6, choice);
    finishFrame(form, 258, 277);

    quarda::loadEncryptionChoice(enc128bit, enc25bit);
    edtPassword->setFocus();
}

void TEncryptExpressfrm::SpeedButton1Click()
{
    quarda::EncryptionMode = quarda::chosenEncryptionMode(enc25bit);
    const PasswordText password(edtPassword);
    const PasswordText verify(edtverify);
    const std::string path = lblFileName->text().toStdString();
    quarda::runReportingErrors([&] {
        quarda::runWithProgress(Ui::tr("Encrypting file"), [&](const quarda::OperationContext& context) {
            quarda::imEncryptFile(context, path, password.str(), verify.str());
        });
    });
    // One attempt only, whatever its outcome: the program ends with this dialog.
    accept();
}
