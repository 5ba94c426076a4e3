#include "app/ClipboardPasswordDialog.h"
#include "platform/UiText.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/DialogParts.h"
#include "app/EncryptionChoice.h"
#include "app/PasswordText.h"

TPasswordfrm::TPasswordfrm(QWidget* owner) : QDialog(owner, quarda::dialogparts::kSystemMenuDialog)
{
    setObjectName("Passwordfrm");
    setWindowTitle(Ui::tr("Enter Password"));
    setFont(quarda::dialogparts::tahoma(11));

    Image1 = quarda::dialogparts::icon(this, "Image1", QStyle::SP_MessageBoxQuestion);
    Label1 = quarda::dialogparts::title(this, "Label1", Ui::tr("Password Required"));
    Bevel1 = quarda::dialogparts::line(this, "Bevel1");
    Prompt = quarda::dialogparts::wrapped(this, "Prompt", Ui::tr(kEncryptClipboardPrompt));
    Label3 = quarda::dialogparts::label(this, "Label3", Ui::tr("Password:"));
    edtPassword = quarda::passwordEdit(this, "edtPassword");
    Label3->setBuddy(edtPassword);
    Label6 = quarda::dialogparts::label(this, "Label6", Ui::tr("Encryption:"));
    QHBoxLayout* choice = quarda::makeEncryptionChoice(this, enc128bit, enc25bit);
    BitBtn1 = quarda::dialogparts::button(this, "BitBtn1", Ui::tr("OK"));
    BitBtn1->setDefault(true);
    BitBtn2 = quarda::dialogparts::button(this, "BitBtn2", Ui::tr("Cancel"));
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);

    auto* form = new QFormLayout;
    form->addRow(Label3, edtPassword);
    form->addRow(Label6, choice);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(quarda::dialogparts::header(Image1, Label1));
    layout->addWidget(Bevel1);
    layout->addWidget(Prompt);
    layout->addLayout(form);
    layout->addStretch(1);
    layout->addLayout(quarda::dialogparts::buttonRow({BitBtn1, BitBtn2}));
    quarda::dialogparts::fixSize(this, 313, 194);

    quarda::loadEncryptionChoice(enc128bit, enc25bit);
    edtPassword->setFocus();
}
