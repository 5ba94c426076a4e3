#include "app/PasswordText.h"

#include <QByteArray>
#include <QLineEdit>

QLineEdit* quarda::passwordEdit(QWidget* parent, const char* name)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setEchoMode(QLineEdit::Password);
    return edit;
}

PasswordText::PasswordText(const QLineEdit* edit)
{
    QByteArray bytes = edit->text().toUtf8();
    secret_.append(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    quarda::secureWipe(bytes.data(), static_cast<std::size_t>(bytes.size()));
}
