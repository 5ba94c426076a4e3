#pragma once
// A control at work on a long step (reading a folder, renaming an item): while the guard lives
// the control shows the wait cursor and, when asked, does not paint, however the step ends (an
// early return, an exception). The control's cursor and painting are put back as they were, so
// guards nest.
#include <QCursor>

class QWidget;

namespace quarda::shell {

class BusyControl {
public:
    enum Painting { KeepPainting, HoldPainting };

    explicit BusyControl(QWidget& control, Painting painting = KeepPainting);
    ~BusyControl();
    BusyControl(const BusyControl&) = delete;
    BusyControl& operator=(const BusyControl&) = delete;

private:
    QWidget& control_;
    bool hadCursor_;
    QCursor cursor_;
    bool painted_;
};

}  // namespace quarda::shell
