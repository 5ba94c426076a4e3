#include "app/op.h"

#include <QLabel>
#include <QVBoxLayout>

TProcessfrm* Processfrm = nullptr;

TProcessfrm::TProcessfrm(QWidget* owner) : QDialog(owner)
{
    setObjectName("Processfrm");
    lblAction = new QLabel(this);
    lblAction->setObjectName("lblAction");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblAction);
}

void runWithProgress(const QString& action, const std::function<void()>& operation)
{
    operation();
}
