#include "app/HideNoticeDialog.h"
#include "platform/UiText.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSystemTrayIcon>

#include "core/ErrorReport.h"
#include "core/Settings.h"
#include "app/DialogParts.h"
#include "app/NotificationIcon.h"
#include "platform/desktop/Fonts.h"

namespace {

QLabel* label(QWidget* parent, const char* name, const QString& text, QRect where, bool wrap)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setGeometry(where);
    l->setWordWrap(wrap);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return l;
}

// A picture of a task-bar corner: the clock and, left of it, the program's icon.
QPixmap notificationAreaPicture()
{
    QPixmap picture(122, 28);
    picture.fill(QColor(192, 192, 192));
    QPainter p(&picture);
    p.setPen(QColor(128, 128, 128));
    p.drawLine(0, 0, 121, 0);
    p.drawRect(2, 3, 117, 22);
    p.drawPixmap(8, 6, quarda::programIcon().pixmap(16, 16));
    QFont f("Tahoma");
    f.setPixelSize(11);
    p.setFont(f);
    p.setPen(Qt::black);
    p.drawText(QRect(60, 3, 56, 22), Qt::AlignCenter, QStringLiteral("12:00"));
    return picture;
}

}  // namespace

TQuardaHiddenfrm::TQuardaHiddenfrm(QWidget* owner) : QDialog(owner, quarda::dialogparts::kSystemMenuDialog)
{
    setObjectName("QuardaHiddenfrm");
    setWindowTitle(Ui::tr("About to Hide Pelora.Quarda"));
    setFixedSize(292, 291);
    const QFont font = quarda::dialogparts::tahoma(11);
    setFont(font);

    Image1 = quarda::dialogparts::image(this, "Image1", quarda::programIcon(), {8, 8, 32, 32});
    Label1 = label(this, "Label1", Ui::tr("Pelora.Quarda is about to be hidden."), {48, 16, 236, 16}, false);
    QFont heading = font;
    heading.setPixelSize(12);
    heading = quarda::platform::desktop::boldFont(heading);
    Label1->setFont(heading);
    Bevel1 = quarda::dialogparts::line(this, "Bevel1", {8, 44, 276, 2});
    Label2 = label(this, "Label2",
                   Ui::tr("Because Quarda is the sort of program you could need at any time, it is more "
                          "intelligent to merly hide it from view than to shut it down completely."),
                   {8, 54, 276, 42}, true);
    Label3 = label(this, "Label3",
                   Ui::tr("When you need to access Quarda later on, just double click its icon in the "
                          "system tray (next to the clock)"),
                   {8, 104, 276, 42}, true);
    Label4 = label(this, "Label4", Ui::tr("Double-click for Pelora.Quarda"), {8, 160, 276, 14}, false);
    Image2 = new QLabel(this);
    Image2->setObjectName("Image2");
    Image2->setGeometry(8, 200, 122, 28);
    Image2->setPixmap(notificationAreaPicture());
    // A white line from under the hint down to the icon in the picture.
    Shape1 = new QFrame(this);
    Shape1->setObjectName("Shape1");
    Shape1->setGeometry(23, 176, 1, 30);
    Shape1->setAutoFillBackground(true);
    QPalette white = Shape1->palette();
    white.setColor(QPalette::Window, Qt::white);
    Shape1->setPalette(white);
    Shape1->raise();
    dontshow = new QCheckBox(Ui::tr("&Never show this."), this);
    dontshow->setObjectName("dontshow");
    dontshow->setGeometry(8, 258, 150, 20);
    BitBtn1 = new QPushButton(Ui::tr("&OK"), this);
    BitBtn1->setObjectName("BitBtn1");
    BitBtn1->setGeometry(209, 254, 75, 27);
    BitBtn1->setDefault(true);
    QObject::connect(BitBtn1, &QPushButton::clicked, this, &TQuardaHiddenfrm::BitBtn1Click);

    // Without a notification area the program is minimised instead (see HidebtnClick); the
    // notice says so rather than point at an icon that will not be there, and ends under its
    // text rather than keep the room of the picture.
    if (!QSystemTrayIcon::isSystemTrayAvailable()) {
        Label3->setText(Ui::tr(kNoTrayText));
        for (QWidget* trayPicture :
             {static_cast<QWidget*>(Label4), static_cast<QWidget*>(Shape1), static_cast<QWidget*>(Image2)})
            trayPicture->hide();
        Label3->setFixedHeight(Label3->heightForWidth(Label3->width()));
        const int below = Label3->geometry().bottom() + 16;
        dontshow->move(dontshow->x(), below + 4);
        BitBtn1->move(BitBtn1->x(), below);
        setFixedSize(width(), BitBtn1->geometry().bottom() + 11);
    }
}

const char TQuardaHiddenfrm::kNoTrayText[] =
    QT_TRANSLATE_NOOP("Ui", "This desktop has no system tray, so Quarda will be minimized instead. When you need it "
                            "later on, bring its window back as you would any other minimized window.");

void TQuardaHiddenfrm::BitBtn1Click()
{
    if (dontshow->isChecked()) quarda::runReportingErrors([] { quarda::WriteNoReminder(); });
    accept();
}
