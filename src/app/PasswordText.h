#pragma once
// Password entry fields: always masked, and read into a buffer that wipes itself.
#include <string_view>

#include "platform/SecureMemory.h"

class QLineEdit;
class QWidget;

namespace quarda {

// A line edit that masks its text.
QLineEdit* passwordEdit(QWidget* parent, const char* name);

}  // namespace quarda

// The edit's text as UTF-8, wiped when this object goes away.
class PasswordText {
public:
    explicit PasswordText(const QLineEdit* edit);
    std::string_view str() const { return secret_.view(); }

private:
    quarda::SecretString secret_;
};
