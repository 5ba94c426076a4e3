#include "platform/QtDialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QInputDialog>
#include <QCoreApplication>
#include <QMessageBox>
#include <QSpacerItem>
#include <QString>
#include <QStringList>

#include "platform/Files.h"
#include "platform/UiText.h"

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
    // The fixed texts and captions are marked for translation word for word; a text made of parts
    // (a file's name in it) was made of translated ones, and an engine's error shows as it is.
    QString text = QCoreApplication::translate("Ui", message.text.c_str());
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const std::string caption = message.caption.empty() ? defaultCaption(message.kind) : message.caption;
    QMessageBox box(iconOf(message.kind), Ui::tr(caption.c_str()), text, buttonsOf(message.buttons),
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

void QtDialogs::notice(const std::string& text)
{
    show(Message{MessageKind::Information, Buttons::Ok, text.empty() || text.back() == '.' ? text : text + ".",
                 kApplicationTitle});
}

FileAnswer QtDialogs::askFile(const FileQuestion& q)
{
    QString text = QCoreApplication::translate("Ui", q.text.c_str());
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QMessageBox box(q.owner);
    box.setObjectName(QStringLiteral("FileOperationQuestion"));
    box.setWindowTitle(QString::fromStdString(q.caption));
    box.setText(text);
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton escape = QMessageBox::Cancel;
    switch (q.kind) {
    case FileQuestionKind::Replace:
    case FileQuestionKind::MergeFolder:
        box.setIcon(QMessageBox::Question);
        buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        if (q.offerAll) buttons |= QMessageBox::YesToAll;
        break;
    case FileQuestionKind::Delete:
        box.setIcon(QMessageBox::Question);
        buttons = QMessageBox::Yes | QMessageBox::No;
        escape = QMessageBox::No;
        break;
    case FileQuestionKind::Error:
        box.setIcon(QMessageBox::Critical);
        buttons = QMessageBox::Ok;
        escape = QMessageBox::Ok;
        if (q.offerCancel) {
            buttons |= QMessageBox::Cancel;
            escape = QMessageBox::Cancel;
        }
        break;
    }
    box.setStandardButtons(buttons);
    box.setEscapeButton(escape);
    box.exec();
    auto* clicked = box.clickedButton();
    switch (clicked ? box.standardButton(clicked) : escape) {
    case QMessageBox::Yes: return FileAnswer::Yes;
    case QMessageBox::YesToAll: return FileAnswer::YesToAll;
    case QMessageBox::No: return FileAnswer::No;
    case QMessageBox::Ok: return FileAnswer::Ok;
    default: return FileAnswer::Cancel;
    }
}

std::optional<std::string> QtDialogs::askNewName(QWidget* owner, const std::string& current)
{
    bool ok = false;
    const QString text = QInputDialog::getText(owner, QStringLiteral("Rename"), QStringLiteral("New name:"),
                                               QLineEdit::Normal, QString::fromStdString(current), &ok);
    if (!ok) return std::nullopt;
    return text.toStdString();
}

std::optional<std::size_t> QtDialogs::chooseApplication(QWidget* owner, const std::vector<std::string>& names)
{
    QStringList list;
    for (const auto& n : names) list << QString::fromStdString(n);
    bool ok = false;
    const QString chosen = QInputDialog::getItem(owner, QStringLiteral("Open With"), QStringLiteral("Open with:"), list,
                                                 0, false, &ok);
    if (!ok) return std::nullopt;
    const auto at = list.indexOf(chosen);
    return at < 0 ? std::nullopt : std::optional<std::size_t>(static_cast<std::size_t>(at));
}

QString qtFileFilter(const QString& filter)
{
    if (!filter.contains('|')) return filter;
    const QStringList parts = filter.split('|');
    QStringList entries;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns = parts[i + 1].split(';', Qt::SkipEmptyParts);
        // On the platform the filters come from, "*.*" matches every name, also one without a
        // dot (README, id_rsa); here it would hide those.
        for (QString& pattern : patterns) {
            if (pattern == QLatin1String("*.*")) pattern = QStringLiteral("*");
        }
        entries << parts[i] + " (" + patterns.join(' ') + ")";
    }
    return entries.join(";;");
}

std::optional<std::string> QtDialogs::chooseExistingFile(QWidget* owner, const std::string& title,
                                                         const std::string& filter)
{
    QFileDialog dialog(owner, QString::fromStdString(title), QString(), qtFileFilter(QString::fromStdString(filter)));
    dialog.setObjectName("OpenDialog1");
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    const std::string path = dialog.selectedFiles().constFirst().toStdString();
    // The dialog checks this too; the file may have gone since.
    if (!fileExists(path)) return std::nullopt;
    return path;
}

}  // namespace quarda::platform
