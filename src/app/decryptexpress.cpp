#include "app/decryptexpress.h"

#include <QLabel>

TDecryptExpressfrm::TDecryptExpressfrm(QWidget* owner) : QDialog(owner)
{
    setObjectName("DecryptExpressfrm");
    lblFileName = new QLabel(this);
    lblFileName->setObjectName("lblFileName");
}

void TDecryptExpressfrm::btnDecryptClick() {}
