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
    if (!hasText())
        return {};
    return QGuiApplication::clipboard()->text().toStdString();
}

void QtClipboard::setText(std::string_view text)
{
    // A fresh data object holds only the text, so any other format the owner offered is gone.
    auto* data = new QMimeData;
    data->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    QGuiApplication::clipboard()->setMimeData(data);
}

void QtClipboard::setShortLivedText(std::string_view text)
{
    setText(text);
    ClipboardGuard::instance().expireLater();
}

}  // namespace quarda::platform
