#include "app/BrowserPlaceholder.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TBrowserPlaceholder::TBrowserPlaceholder(QWidget* owner, const char* objectName, const char* caption)
    : QDialog(owner)
{
    setObjectName(objectName);
    setWindowTitle(caption);
    auto* layout = new QVBoxLayout(this);
    Label1 = new QLabel("The file browser is not available in this version of Pelora.Quarda.", this);
    Label1->setObjectName("Label1");
    Label1->setWordWrap(true);
    layout->addWidget(Label1);
    BitBtn1 = new QPushButton("&OK", this);
    BitBtn1->setObjectName("BitBtn1");
    BitBtn1->setDefault(true);
    layout->addWidget(BitBtn1, 0, Qt::AlignRight);
    QObject::connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
}
