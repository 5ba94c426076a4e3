#include "app/EngineQuestionDialog.h"
#include "platform/UiText.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "app/DialogParts.h"

TResolveAmbigfrm::TResolveAmbigfrm(QWidget* owner) : QDialog(owner, quarda::dialogparts::kSystemMenuDialog)
{
    setObjectName("ResolveAmbigfrm");
    setWindowTitle(Ui::tr("Ambigious file"));
    setFont(QFont("MS Sans Serif", 8));

    Image1 = quarda::dialogparts::icon(this, "Image1", QStyle::SP_MessageBoxQuestion);
    Label1 = quarda::dialogparts::title(this, "Label1", Ui::tr("Resolve file Ambigunuity"));
    Bevel1 = quarda::dialogparts::line(this, "Bevel1");
    Label2 = quarda::dialogparts::wrapped(
        this, "Label2",
        Ui::tr("The file you have selected is not recognised by Quarda.  This can mean one of two "
               "things - either the file is not encrypted or was encrypted by a Quarda version earlier "
               "than 2.0"));
    Label3 = quarda::dialogparts::wrapped(
        this, "Label3",
        Ui::tr("Although this version of Quarda can still decrypt version 1.0 files, it is not possible "
               "to detect whether the file was encrypted by Quarda-128 or Quarda-25."));
    Label4 = quarda::dialogparts::wrapped(
        this, "Label4", Ui::tr("Please select the type of encryption used on this file from the list below."));
    Label5 = quarda::dialogparts::label(this, "Label5", Ui::tr("&Encryption Type:"));
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName("ComboBox1");
    ComboBox1->addItems({Ui::tr("File not encrypted"), Ui::tr("File encrypted with Quarda 128-bit"),
                         Ui::tr("File encrypted with Quarda 25-bit")});
    Label5->setBuddy(ComboBox1);
    BitBtn1 = quarda::dialogparts::button(this, "BitBtn1", Ui::tr("OK"));
    BitBtn1->setDefault(true);
    BitBtn2 = quarda::dialogparts::button(this, "BitBtn2", Ui::tr("&Cancel"));
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(quarda::dialogparts::header(Image1, Label1));
    layout->addWidget(Bevel1);
    layout->addWidget(Label2);
    layout->addWidget(Label3);
    layout->addWidget(Label4);
    layout->addWidget(Label5);
    layout->addWidget(ComboBox1);
    layout->addStretch(1);
    layout->addLayout(quarda::dialogparts::buttonRow({BitBtn1, BitBtn2}));
    quarda::dialogparts::fixSize(this, 303, 284);
}

void TResolveAmbigfrm::showEvent(QShowEvent* event)
{
    ComboBox1->setCurrentIndex(NotEncrypted);
    QDialog::showEvent(event);
}

int quarda::askFileEngine(QWidget* owner)
{
    TResolveAmbigfrm choice(owner);
    if (choice.exec() != QDialog::Accepted) return 0;
    switch (choice.ComboBox1->currentIndex()) {
    case TResolveAmbigfrm::Encrypted128: return 128;
    case TResolveAmbigfrm::Encrypted25: return 25;
    default: return 0;
    }
}
