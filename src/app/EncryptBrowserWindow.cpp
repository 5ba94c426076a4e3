#include "app/EncryptBrowserWindow.h"
#include "platform/UiText.h"

#include <QGridLayout>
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

TQuardaEncryptfrm::TQuardaEncryptfrm(QWidget* owner)
        : TBrowserWindow(owner, "QuardaEncryptfrm", QT_TRANSLATE_NOOP("Ui", "Encrypt a file with Pelora.Quarda"),
                         QT_TRANSLATE_NOOP("Ui", "Encrypt File"), QT_TRANSLATE_NOOP("Ui", "&Encrypt"), 357, 86)
{
    Label1 = quarda::dialogparts::label(Panel1, "Label1", Ui::tr("Encryption &Password:"));
    edtPassword = quarda::passwordEdit(Panel1, "edtPassword");
    Label1->setBuddy(edtPassword);
    Label2 = quarda::dialogparts::label(Panel1, "Label2", Ui::tr("&Verify Password:"));
    edtVerify = quarda::passwordEdit(Panel1, "edtVerify");
    Label2->setBuddy(edtVerify);
    Label6 = quarda::dialogparts::label(Panel1, "Label6", Ui::tr("Encryption Mode:"));
    QHBoxLayout* choice = quarda::makeEncryptionChoice(Panel1, enc128bit, enc25bit);
    // "25 bit" first, as this window lays them out.
    choice->removeWidget(enc25bit);
    choice->insertWidget(0, enc25bit);
    choice->addStretch(1);

    QGridLayout* grid = panelGrid();
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(edtPassword, 0, 1);
    grid->addWidget(Label2, 1, 0);
    grid->addWidget(edtVerify, 1, 1);
    grid->addWidget(Label6, 2, 0);
    grid->addLayout(choice, 2, 1);
    setPanelTabOrder({edtPassword, edtVerify, enc25bit, enc128bit});
}

void TQuardaEncryptfrm::FormShow()
{
    quarda::loadEncryptionChoice(enc128bit, enc25bit);
    TBrowserWindow::FormShow();
}

void TQuardaEncryptfrm::BitBtn1Click()
{
    const PasswordText password(edtPassword);
    const PasswordText verify(edtVerify);
    bool encrypted = false;
    quarda::runReportingErrors([&] {
        quarda::EncryptionMode = quarda::chosenEncryptionMode(enc25bit);
        quarda::runWithProgress(Ui::tr("Encrypting file"), [&](const quarda::OperationContext& context) {
            encrypted = quarda::imEncryptFile(context, firstSelectedPath(), password.str(), verify.str());
        });
    });
    // A refusal or an engine error keeps the entries for another try.
    if (encrypted) accept();
}
