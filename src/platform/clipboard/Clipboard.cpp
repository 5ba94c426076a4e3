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
    QMimeData* data = textData(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())), true);
    QGuiApplication::clipboard()->setMimeData(data);
    ClipboardGuard::instance().expireLater(data);
}

QMimeData* textData(const QString& text, bool secret)
{
    auto* data = new QMimeData;
    // The mark password managers set: clipboard managers that know it keep no copy in their
    // history. It comes first: one that keeps only the first type it is offered (Weston's own
    // keeps that when the owner lets go) then keeps the mark, not the text.
    if (secret) data->setData(QStringLiteral("x-kde-passwordManagerHint"), QByteArrayLiteral("secret"));
    data->setText(text);
    return data;
}

}  // namespace quarda::platform
