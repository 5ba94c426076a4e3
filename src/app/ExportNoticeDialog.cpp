#include "app/ExportNoticeDialog.h"
#include "platform/UiText.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStringList>

#include "app/Contact.h"
#include "app/DialogParts.h"
#include "core/ErrorReport.h"
#include "platform/ProgramEnd.h"
#include "core/Settings.h"
#include "platform/desktop/Fonts.h"

namespace {

// The face and size for a notice: the largest of the faces this program finds that shows every
// line on a row of its own and all of them without scrolling, in the room of the box.
QFont noticeFont(const QStringList& lines, const QSize& room)
{
    const auto fits = [&](const QFont& font) {
        const QFontMetrics metrics(font);
        if (metrics.lineSpacing() * lines.size() > room.height()) return false;
        for (const QString& line : lines) {
            // A blank at the end of a line hangs past the edge and wraps nothing.
            if (metrics.horizontalAdvance(line.trimmed()) > room.width()) return false;
        }
        return true;
    };
    static const char* const kFaces[] = {"Tahoma", "Liberation Sans Narrow", "DejaVu Sans Condensed"};
    QFont font;
    for (const int pixels : {11, 10, 9}) {
        for (const char* face : kFaces) {
            font = QFont(QString::fromLatin1(face));
            font.setPixelSize(pixels);
            if (fits(font)) return font;
        }
    }
    return font;
}

QPlainTextEdit* notice(QWidget* parent, const char* name, const QString& text)
{
    auto* edit = new QPlainTextEdit(text, parent);
    edit->setObjectName(name);
    // Named by the heading above it, as a person reading the window takes it.
    edit->setAccessibleName("WARNING");
    edit->setReadOnly(true);
    edit->setGeometry(9, 48, 409, 171);
    const int margin = int(edit->document()->documentMargin());
    const QSize room = edit->contentsRect().size() - QSize(2 * margin, 2 * margin);
    edit->setFont(noticeFont(text.split('\n'), room));
    // Should a face this program does not know be drawn wider after all, a line continues on
    // the next row rather than out of sight.
    edit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit->setVisible(false);
    return edit;
}

}  // namespace

QString Twarningfrm::notice128Text()
{
    return QStringList{
        Ui::tr("Because of export restrictions placed on encryption technology by the National "),
        Ui::tr("Security Agency (NSA), this version of Pelora.Quarda can NOT be used outside of "),
        Ui::tr("North America."),
        "",
        Ui::tr("Either this version of Pelora.Quarda contains 128bit encryption technology or you have "),
        Ui::tr("not uninstalled the 128bit version of Quarda correctly."),
        "",
        Ui::tr("To obtain a 25bit version of Quarda, which CAN be used outside of North America, "),
        Ui::tr("please visit ") + QString::fromLatin1(quarda::contact::kWebAddress),
        "",
        Ui::tr("If you are running this program outside of North America - you must exit NOW or else "),
        Ui::tr("you are in violation of international law."),
    }
        .join('\n');
}

QString Twarningfrm::notice25Text()
{
    return QStringList{
        Ui::tr("=== 25bit Encryption Export Notice ===="),
        "",
        Ui::tr("This version of Pelora.Quarda has 25bit encryption technology installed."),
        "",
        Ui::tr("If you are located in one of the following countries you must exit now or you are in "),
        Ui::tr("violation of International law:"),
        "",
        Ui::tr("Cuba, North Korea, Iran, Iraq, Libya, Sudan and Syria"),
    }
        .join('\n');
}

// No title-bar buttons: the notice is left by one of its two buttons only.
Twarningfrm::Twarningfrm(QWidget* owner) : QDialog(owner, quarda::dialogparts::kNoButtonsDialog)
{
    setObjectName("warningfrm");
    setWindowTitle(Ui::tr("Security Warning"));
    setFixedSize(427, 263);
    // The look of the program's other dialogs.
    QFont font("Tahoma");
    font.setPixelSize(11);
    setFont(font);

    Label1 = new QLabel(Ui::tr("WARNING"), this);
    Label1->setObjectName("Label1");
    Label1->setGeometry(0, 0, 427, 41);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setAutoFillBackground(true);
    QPalette band = Label1->palette();
    band.setColor(QPalette::Window, QColor(255, 0, 0));
    band.setColor(QPalette::WindowText, QColor(255, 255, 255));
    Label1->setPalette(band);
    QFont big("Arial");
    big.setPixelSize(35);
    big = quarda::platform::desktop::boldFont(big);
    Label1->setFont(big);

    warning128bit = notice(this, "warning128bit", notice128Text());
    warning25bit = notice(this, "warning25bit", notice25Text());

    Label2 = new QLabel(Ui::tr("This message will not appear again."), this);
    Label2->setObjectName("Label2");
    Label2->setGeometry(9, 232, 190, 20);
    BitBtn1 = new QPushButton(Ui::tr("I am not in Violation"), this);
    BitBtn1->setObjectName("BitBtn1");
    BitBtn1->setGeometry(204, 228, 130, 27);
    BitBtn2 = new QPushButton(Ui::tr("&Exit"), this);
    BitBtn2->setObjectName("BitBtn2");
    BitBtn2->setGeometry(342, 228, 76, 27);
    BitBtn2->setDefault(true);
    BitBtn2->setFocus();

    QObject::connect(BitBtn1, &QPushButton::clicked, this, &Twarningfrm::BitBtn1Click);
    QObject::connect(BitBtn2, &QPushButton::clicked, this, &Twarningfrm::BitBtn2Click);

    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void Twarningfrm::showNotice128(bool show) { warning128bit->setVisible(show); }
void Twarningfrm::showNotice25(bool show) { warning25bit->setVisible(show); }
bool Twarningfrm::notice128Shown() const { return warning128bit->isVisibleTo(this); }
bool Twarningfrm::notice25Shown() const { return warning25bit->isVisibleTo(this); }

void Twarningfrm::BitBtn1Click()
{
    const bool written = quarda::runReportingErrors([this] {
        if (notice128Shown()) quarda::WriteSetting(quarda::settings::kWarned128, true);
        else if (notice25Shown()) quarda::WriteSetting(quarda::settings::kWarned25, true);
    });
    if (written) accept();
}

void Twarningfrm::BitBtn2Click() { quarda::platform::terminateProgram(0); }

// Escape and the window manager's close would leave the notice unanswered.
void Twarningfrm::reject() {}

void Twarningfrm::closeEvent(QCloseEvent* event) { event->ignore(); }
