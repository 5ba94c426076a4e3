#include "app/DecryptFileDialog.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/DialogParts.h"
#include "app/PathLabel.h"
#include "app/PasswordText.h"
#include "app/EngineQuestionDialog.h"
#include "core/EngineBinding.h"
#include "core/ErrorReport.h"
#include "core/FileOperations.h"

TDecryptExpressfrm::TDecryptExpressfrm(QWidget* owner)
    : QDialog(owner, dialogparts::kSystemMenuDialog)
{
    setObjectName("DecryptExpressfrm");
    setWindowTitle("Decrypt File");
    setFont(dialogparts::tahoma(11));

    Image1 = dialogparts::icon(this, "Image1", QStyle::SP_DriveHDIcon);
    Label1 = dialogparts::title(this, "Label1", "Decrypt file with Pelora.Quarda");
    Bevel1 = dialogparts::line(this, "Bevel1");
    Label2 = dialogparts::wrapped(this, "Label2",
        "You are about to decrypt a Pelora.Quarda encrypted file. Please enter the file password "
        "and click OK.");
    Bevel2 = dialogparts::line(this, "Bevel2");
    Label3 = dialogparts::label(this, "Label3", "File:");
    lblFileName = new PathLabel(this);
    lblFileName->setObjectName("lblFileName");
    lblFileName->setFixedHeight(42);
    Label5 = dialogparts::label(this, "Label5", "Password:");
    Edit1 = passwordEdit(this, "Edit1");
    chkDeleteEnc = new QCheckBox("Delete Encrypted version", this);
    chkDeleteEnc->setObjectName("chkDeleteEnc");
    CheckBox1 = new QCheckBox("Check Password before Decryption", this);
    CheckBox1->setObjectName("CheckBox1");
    CheckBox1->setVisible(false);
    SpeedButton1 = dialogparts::flatButton(this, "SpeedButton1", "&OK");
    SpeedButton2 = dialogparts::flatButton(this, "SpeedButton2", "&Cancel");
    connect(SpeedButton1, &QPushButton::clicked, this, &TDecryptExpressfrm::SpeedButton1Click);
    connect(SpeedButton2, &QPushButton::clicked, this, &TDecryptExpressfrm::SpeedButton2Click);

    auto* form = new QFormLayout;
    form->addRow(Label3, lblFileName);
    form->addRow(Label5, Edit1);
    form->addRow(QString(), chkDeleteEnc);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(dialogparts::header(Image1, Label1));
    layout->addWidget(Bevel1);
    layout->addWidget(Label2);
    layout->addWidget(Bevel2);
    layout->addLayout(form);
    layout->addStretch(1);
    layout->addLayout(dialogparts::buttonRow({SpeedButton1, SpeedButton2}));
    dialogparts::fixSize(this, 290, 271);
    Edit1->setFocus();
}

void TDecryptExpressfrm::keyPressEvent(QKeyEvent* event)
{
    // The buttons are flat and so never the default: the keys press them here instead, so the
    // dialog works from the keyboard alone.
    if (!dialogparts::pressForKey(event, SpeedButton1, SpeedButton2))
        QDialog::keyPressEvent(event);
}

void TDecryptExpressfrm::SpeedButton1Click()
{
    const std::string path = lblFileName->text().toStdString();
    bool recognised = false;
    if (!quarda::runReportingErrors([&] { recognised = quarda::detectFileEngine(path); })) {
        accept();
        return;
    }
    if (!recognised) {
        const int mode = askFileEngine(this);
        if (mode == 0)
            return;  // not encrypted, or no answer: the dialog stays for another try
        quarda::EncryptionMode = mode;
    }
    const PasswordText password(Edit1);
    const std::uint8_t removeMode =
        chkDeleteEnc->isChecked() ? quarda::kDeleteEncrypted : quarda::kKeepEncrypted;
    quarda::runReportingErrors([&] {
        quarda::imDecryptFile(path, password.str(), removeMode, CheckBox1->isChecked());
    });
    // One attempt, whatever its outcome: the program ends with this dialog.
    accept();
}

void TDecryptExpressfrm::SpeedButton2Click()
{
    reject();
}
