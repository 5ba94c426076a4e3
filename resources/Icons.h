#pragma once
// The program's pictures, compiled into quarda_resources under ":/icons/".
#include <QIcon>
#include <QString>

namespace quarda::resources {

// ":/icons/<name>.svg" for app, encrypt, decrypt, clip-encrypt, clip-decrypt, check, convert,
// exit, hide and application-x-quarda-encrypted.
QString iconPath(const char* name);
// The picture as an icon; an empty icon for a name we do not have.
QIcon icon(const char* name);

}  // namespace quarda::resources
