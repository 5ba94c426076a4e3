#pragma once
// The conversion dialog: a ".Quarda128" file re-encrypted by the 256-bit engine.
#include <QDialog>

class TExportfrm : public QDialog {
public:
    explicit TExportfrm(QWidget* owner = nullptr);
};
