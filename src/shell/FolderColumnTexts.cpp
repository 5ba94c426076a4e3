#include "shell/FolderColumnTexts.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>

#include "platform/shell/FileFind.h"

namespace quarda::shell {

QString SizeText(std::int64_t size)
{
    const std::int64_t kb = size <= 0 ? 0 : size < 1024 ? 1 : size / 1024;
    return QString::number(kb) + QStringLiteral("KB");
}

QString AttributesText(std::uint32_t bits)
{
    using namespace platform;
    QString text = QStringLiteral(".....");
    if (bits & FILE_ATTRIBUTE_HIDDEN) text[0] = u'H';
    if (bits & FILE_ATTRIBUTE_SYSTEM) text[1] = u'S';
    if (bits & FILE_ATTRIBUTE_READONLY) text[2] = u'R';
    if (bits & FILE_ATTRIBUTE_ARCHIVE) text[3] = u'A';
    if (bits & FILE_ATTRIBUTE_DIRECTORY) text[4] = u'D';
    return text;
}

QString ExtensionText(const QString& name)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? QString() : name.mid(dot);
}

QString ModifiedText(std::int64_t secondsSinceEpoch)
{
    const QLocale locale = QLocale::system();
    // The short time of some locales carries seconds; they are left out here.
    static const QRegularExpression seconds(QStringLiteral("[:.]ss?"));
    QString timeFormat = locale.timeFormat(QLocale::ShortFormat);
    timeFormat.remove(seconds);
    const QDateTime when = QDateTime::fromSecsSinceEpoch(secondsSinceEpoch).toLocalTime();
    return locale.toString(when.date(), QLocale::ShortFormat) + u' ' + locale.toString(when.time(), timeFormat);
}

QString VirtualTypeText(const QString& caption)
{
    if (caption.compare(QLatin1String("Recycled"), Qt::CaseInsensitive) == 0 ||
        caption.compare(QLatin1String("Trash"), Qt::CaseInsensitive) == 0)
        return QCoreApplication::translate("Ui", "Recycle Bin");
    return QCoreApplication::translate("Ui", "System Folder");
}

}  // namespace quarda::shell
