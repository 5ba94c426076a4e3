#include "platform/QtDialogs.h"

#include "platform/ScriptedDialogs.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>
#include <QString>

namespace quarda::platform {

namespace {

QMessageBox::Icon iconOf(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Information: return QMessageBox::Information;
    case MessageKind::Warning: return QMessageBox::Warning;
    case MessageKind::Error: return QMessageBox::Critical;
    case MessageKind::Confirmation: return QMessageBox::Question;
    case MessageKind::Plain: return QMessageBox::NoIcon;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons buttonsOf(Buttons b)
{
    switch (b) {
    case Buttons::Ok: return QMessageBox::Ok;
    case Buttons::Cancel: return QMessageBox::Cancel;
    case Buttons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case Buttons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case Buttons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case Buttons::Abort: return QMessageBox::Abort;
    }
    return QMessageBox::Ok;
}

// Room in a title bar beside the caption: the window manager's icon and buttons.
constexpr int kTitleBarRoom = 120;

// A box as narrow as a short text would cut its caption down to a few letters ("Pe…a").
void makeRoomForCaption(QMessageBox& box)
{
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (grid == nullptr) return;
    QFont titleFont = box.font();
    titleFont.setBold(true);
    const int width = QFontMetrics(titleFont).horizontalAdvance(box.windowTitle()) + kTitleBarRoom;
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

}  // namespace

Answer QtDialogs::show(const Message& message)
{
    QString text = QString::fromUtf8(message.text);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const std::string caption = message.caption.empty() ? defaultCaption(message.kind) : message.caption;
    QMessageBox box(iconOf(message.kind), QString::fromUtf8(caption), text, buttonsOf(message.buttons),
                    QApplication::activeWindow());
    box.setObjectName(QStringLiteral("MessageBox"));
    box.setTextFormat(Qt::PlainText);
    makeRoomForCaption(box);
    if (message.buttons == Buttons::YesNoCancel || message.buttons == Buttons::OkCancel ||
        message.buttons == Buttons::Cancel)
        box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Ok: return Answer::Ok;
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    case QMessageBox::Abort: return Answer::Abort;
    case QMessageBox::Cancel: return Answer::Cancel;
    default: return closedAnswer(message.buttons);
    }
}

}  // namespace quarda::platform
