#include "resources/Icons.h"

#include <QFile>

namespace quarda::resources {

QString iconPath(const char* name)
{
    return QStringLiteral(":/icons/") + QString::fromLatin1(name) + QStringLiteral(".svg");
}

QIcon icon(const char* name)
{
    const QString path = iconPath(name);
    return QFile::exists(path) ? QIcon(path) : QIcon();
}

}  // namespace quarda::resources
