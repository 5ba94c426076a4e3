#pragma once
// The message box service of the program: modal Qt message boxes.
#include "platform/Dialogs.h"

class QWidget;

namespace quarda::platform {

class QtDialogs : public Dialogs {
public:
    Answer show(const Message& message) override;
};

}  // namespace quarda::platform
