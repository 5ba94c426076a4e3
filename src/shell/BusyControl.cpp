#include "shell/BusyControl.h"

#include <QWidget>

namespace quarda::shell {

BusyControl::BusyControl(QWidget& control, Painting painting)
        : control_(control), hadCursor_(control.testAttribute(Qt::WA_SetCursor)), cursor_(control.cursor()),
          painted_(control.updatesEnabled())
{
    control_.setCursor(Qt::WaitCursor);
    if (painting == HoldPainting) control_.setUpdatesEnabled(false);
}

BusyControl::~BusyControl()
{
    if (control_.updatesEnabled() != painted_) control_.setUpdatesEnabled(painted_);
    if (hadCursor_) control_.setCursor(cursor_);
    else control_.unsetCursor();
}

}  // namespace quarda::shell
