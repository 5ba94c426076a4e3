#include "platform/clipboard/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "platform/clipboard/ClipboardGuard.h"

namespace quarda::platform {

bool QtClipboard::hasText() const
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data != nullptr && data->hasText();
}

std::string QtClipboard::text() const
{
    if (!hasText()) return {};
    return QGuiApplication::clipboard()->text().toStdString();
}

void QtClipboard::setText(std::string_view text)
{
    // A fresh data object holds only the text, so any other format the owner offered is gone.
    QGuiApplication::clipboard()->setMimeData(
        textData(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())), false));
}

void QtClipboard::setShortLivedText(std::string_view text)
{
    QGuiApplication::clipboard()->setMimeData(
        textData(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())), true));
    ClipboardGuard::instance().expireLater();
}

QMimeData* textData(const QString& text, bool secret)
{
    auto* data = new QMimeData;
    data->setText(text);
    // The mark password managers set: clipboard managers that know it keep no copy in their
    // history.
    if (secret) data->setData(QStringLiteral("x-kde-passwordManagerHint"), QByteArrayLiteral("secret"));
    return data;
}

}  // namespace quarda::platform
