#include "app/exportfile.h"

TExportfrm::TExportfrm(QWidget* owner) : QDialog(owner)
{
    setObjectName("Exportfrm");
}
