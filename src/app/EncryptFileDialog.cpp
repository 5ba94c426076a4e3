#include "app/EncryptFileDialog.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/DialogParts.h"
#include "app/PathLabel.h"
#include "app/EncryptionChoice.h"
#include "app/PasswordText.h"
#include "app/ProgressWindow.h"
#include "core/EngineBinding.h"
#include "core/ErrorReport.h"
#include "core/FileOperations.h"

TEncryptExpressfrm::TEncryptExpressfrm(QWidget* owner)
    : QDialog(owner, dialogparts::kSystemMenuDialog)
{
    setObjectName("EncryptExpressfrm");
    setWindowTitle("Encrypt File");
    setFont(dialogparts::tahoma(11));

    Image1 = dialogparts::icon(this, "Image1", QStyle::SP_DriveHDIcon);
    Label1 = dialogparts::title(this, "Label1", "Encrypt file with Pelora.Quarda");
    Bevel1 = dialogparts::line(this, "Bevel1");
    Label2 = dialogparts::wrapped(this, "Label2",
        "You are about to encrypt a file with Pelora.Quarda.  Please enter the file password and "
        "click OK.");
    Bevel2 = dialogparts::line(this, "Bevel2");
    Label3 = dialogparts::label(this, "Label3", "File:");
    lblFileName = new PathLabel(this);
    lblFileName->setObjectName("lblFileName");
    lblFileName->setFixedHeight(42);
    Label5 = dialogparts::label(this, "Label5", "Password:");
    edtPassword = passwordEdit(this, "edtPassword");
    Label4 = dialogparts::label(this, "Label4", "Verify:");
    edtverify = passwordEdit(this, "edtverify");
    Label6 = dialogparts::label(this, "Label6", "Encryption:");
    QHBoxLayout* choice = makeEncryptionChoice(this, enc128bit, enc25bit);
    SpeedButton1 = dialogparts::flatButton(this, "SpeedButton1", "&OK");
    SpeedButton2 = dialogparts::flatButton(this, "SpeedButton2", "&Cancel");
    connect(SpeedButton1, &QPushButton::clicked, this, &TEncryptExpressfrm::SpeedButton1Click);
    connect(SpeedButton2, &QPushButton::clicked, this, &TEncryptExpressfrm::SpeedButton2Click);

    auto* form = new QFormLayout;
    form->addRow(Label3, lblFileName);
    form->addRow(Label5, edtPassword);
    form->addRow(Label4, edtverify);
    form->addRow(Label6, choice);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(dialogparts::header(Image1, Label1));
    layout->addWidget(Bevel1);
    layout->addWidget(Label2);
    layout->addWidget(Bevel2);
    layout->addLayout(form);
    layout->addStretch(1);
    layout->addLayout(dialogparts::buttonRow({SpeedButton1, SpeedButton2}));
    dialogparts::fixSize(this, 258, 277);

    loadEncryptionChoice(enc128bit, enc25bit);
    edtPassword->setFocus();
}

void TEncryptExpressfrm::keyPressEvent(QKeyEvent* event)
{
    // The buttons are flat and so never the default: the keys press them here instead, so the
    // dialog works from the keyboard alone.
    if (!dialogparts::pressForKey(event, SpeedButton1, SpeedButton2))
        QDialog::keyPressEvent(event);
}

void TEncryptExpressfrm::SpeedButton1Click()
{
    quarda::EncryptionMode = chosenEncryptionMode(enc25bit);
    const PasswordText password(edtPassword);
    const PasswordText verify(edtverify);
    const std::string path = lblFileName->text().toStdString();
    quarda::runReportingErrors([&] {
        runWithProgress("Encrypting file", [&] {
            quarda::imEncryptFile(path, password.str(), verify.str());
        });
    });
    // One attempt only, whatever its outcome: the program ends with this dialog.
    accept();
}

void TEncryptExpressfrm::SpeedButton2Click()
{
    reject();
}
