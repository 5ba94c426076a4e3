#include "app/encryptexpress.h"

#include <QLabel>

TEncryptExpressfrm::TEncryptExpressfrm(QWidget* owner) : QDialog(owner)
{
    setObjectName("EncryptExpressfrm");
    lblFileName = new QLabel(this);
    lblFileName->setObjectName("lblFileName");
}

void TEncryptExpressfrm::btnEncryptClick() {}
