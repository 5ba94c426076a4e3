#include "app/SingleFileDialog.h"
#include "platform/UiText.h"

#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/DialogParts.h"
#include "app/PathLabel.h"

TSingleFileDialog::TSingleFileDialog(QWidget* owner, const char* objectName, const char* caption, const char* title,
                                     const char* introduction)
        : QDialog(owner, quarda::dialogparts::kSystemMenuDialog)
{
    setObjectName(objectName);
    setWindowTitle(Ui::tr(caption));
    setFont(quarda::dialogparts::tahoma(11));

    Image1 = quarda::dialogparts::icon(this, "Image1", QStyle::SP_DriveHDIcon);
    Label1 = quarda::dialogparts::title(this, "Label1", Ui::tr(title));
    Bevel1 = quarda::dialogparts::line(this, "Bevel1");
    Label2 = quarda::dialogparts::wrapped(this, "Label2", Ui::tr(introduction));
    Bevel2 = quarda::dialogparts::line(this, "Bevel2");
    Label3 = quarda::dialogparts::label(this, "Label3", Ui::tr("File:"));
    lblFileName = new PathLabel(this);
    lblFileName->setObjectName("lblFileName");
    lblFileName->setFixedHeight(42);
    Label5 = quarda::dialogparts::label(this, "Label5", Ui::tr("Password:"));
}

void TSingleFileDialog::finishFrame(QFormLayout* rows, int width, int height)
{
    SpeedButton1 = quarda::dialogparts::flatButton(this, "SpeedButton1", Ui::tr("&OK"));
    SpeedButton2 = quarda::dialogparts::flatButton(this, "SpeedButton2", Ui::tr("&Cancel"));
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(SpeedButton2, &QPushButton::clicked, this, &TSingleFileDialog::SpeedButton2Click);

    rows->insertRow(0, Label3, lblFileName);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(quarda::dialogparts::header(Image1, Label1));
    layout->addWidget(Bevel1);
    layout->addWidget(Label2);
    layout->addWidget(Bevel2);
    layout->addLayout(rows);
    layout->addStretch(1);
    layout->addLayout(quarda::dialogparts::buttonRow({SpeedButton1, SpeedButton2}));
    quarda::dialogparts::fixSize(this, width, height);
}

void TSingleFileDialog::keyPressEvent(QKeyEvent* event)
{
    // Flat buttons: no default and no cancel button, so Enter in a field and Escape do nothing
    // and the work starts only on a button. A focused button takes Enter and Space itself.
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter: event->accept(); return;
    default: QDialog::keyPressEvent(event);
    }
}

void TSingleFileDialog::SpeedButton2Click() { reject(); }
