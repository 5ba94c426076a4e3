#include "app/AboutWindow.h"
#include "platform/UiText.h"

#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include "app/DialogParts.h"
#include "app/ReadableColour.h"
#include "app/Contact.h"
#include "app/NotificationIcon.h"
#include "controls/UrlLabel.h"
#include "platform/desktop/Fonts.h"

#ifndef QUARDA_VERSION
#define QUARDA_VERSION "2.0.0"
#endif

namespace {

// The circle that rounds off the end of the black band.
class Circle : public QFrame {
public:
    using QFrame::QFrame;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        p.drawEllipse(rect());
    }
};

// The window's own colour where it reads on the window's background (the system's light
// palette), else the palette's colour for that kind of text (a dark theme).
QColor readable(const QColor& own, const QWidget& window, QPalette::ColorRole role)
{
    return quarda::readableOn(own, window.palette().color(QPalette::Window), window.palette().color(role));
}

QLabel* label(QWidget* parent, const char* name, const QString& text, QRect where)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setGeometry(where);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return l;
}

TUrlLabel* link(QWidget* parent, const char* name, const QString& caption, const QString& url, QRect where)
{
    auto* l = new TUrlLabel(parent);
    l->setObjectName(name);
    l->setText(caption);
    l->setURL(url);
    l->setGeometry(where);
    return l;
}

}  // namespace

QString quarda::versionLine()
{
    return Ui::tr("Version %1, released %2").arg(QStringLiteral(QUARDA_VERSION), QStringLiteral("2026"));
}

TAboutfrm::TAboutfrm(QWidget* owner) : QDialog(owner, quarda::dialogparts::kSystemMenuDialog)
{
    setObjectName("Aboutfrm");
    setWindowTitle(Ui::tr("About this Program"));
    setFixedSize(338, 240);
    setAutoFillBackground(true);
    const QFont font = quarda::dialogparts::tahoma(11);
    setFont(font);

    Panel1 = new QFrame(this);
    Panel1->setObjectName("Panel1");
    Panel1->setGeometry(0, 0, 312, 32);
    Panel1->setAutoFillBackground(true);
    QPalette black = Panel1->palette();
    black.setColor(QPalette::Window, Qt::black);
    black.setColor(QPalette::WindowText, Qt::white);
    Panel1->setPalette(black);
    Image1 = quarda::dialogparts::image(Panel1, "Image1", quarda::programIcon(), {0, 0, 32, 32});
    Label1 = new QLabel(Ui::tr("Pelora.Quarda by Lumenforge"), Panel1);
    Label1->setObjectName("Label1");
    Label1->setGeometry(36, 5, 276, 23);
    QFont heading = font;
    heading.setPixelSize(19);
    heading = quarda::platform::desktop::boldFont(heading);
    // Faces wider than Tahoma (Wine's bold is) would run under the circle: step down to fit.
    const int room = 299 - 36;
    while (heading.pixelSize() > 12 && QFontMetrics(heading).horizontalAdvance(Label1->text()) > room)
        heading.setPixelSize(heading.pixelSize() - 1);
    Label1->setFont(heading);
    Shape1 = new Circle(this);
    Shape1->setObjectName("Shape1");
    Shape1->setGeometry(299, 0, 39, 33);

    Label2 = label(this, "Label2", quarda::versionLine(), {8, 42, 322, 14});
    QPalette grey = Label2->palette();
    grey.setColor(QPalette::WindowText, readable(QColor(128, 128, 128), *this, QPalette::PlaceholderText));
    Label2->setPalette(grey);
    Label3 = label(this, "Label3",
                   Ui::tr("Pelora.Quarda is your answer to Internet security troubles.  Simply encrypt "
                          "your files and stop worrying! No longer do you need to worry if somebody is "
                          "snooping in your files or e-mail."),
                   {8, 64, 322, 56});
    // The window's text colour: black on the system's light palette, light on a dark one.
    Label3->setWordWrap(true);

    const QString web = QString::fromLatin1(quarda::contact::kWebAddress);
    const QString support = QString::fromLatin1(quarda::contact::kSupportMail);
    const QString ideas = QString::fromLatin1(quarda::contact::kSuggestionsMail);
    Label4 = label(this, "Label4", Ui::tr("web site:"), {8, 130, 90, 14});
    UrlLabel1 = link(this, "UrlLabel1", web, web, {100, 130, 230, 14});
    Label5 = label(this, "Label5", Ui::tr("support e-mail:"), {8, 150, 90, 14});
    UrlLabel2 = link(this, "UrlLabel2", support, "mailto:" + support, {100, 150, 230, 14});
    Label6 = label(this, "Label6", Ui::tr("suggestions:"), {8, 170, 90, 14});
    UrlLabel3 = link(this, "UrlLabel3", ideas, "mailto:" + ideas, {100, 170, 230, 14});
    for (TUrlLabel* l : {UrlLabel1, UrlLabel2, UrlLabel3}) {
        QFont f = font;
        f.setUnderline(true);
        l->setFont(f);
        l->setFontColor(readable(l->fontColor(), *this, QPalette::Link));
    }

    SpeedButton1 = new QPushButton(Ui::tr("&OK"), this);
    SpeedButton1->setObjectName("SpeedButton1");
    SpeedButton1->setFlat(true);
    SpeedButton1->setGeometry(255, 205, 75, 25);
    SpeedButton1->setDefault(true);
    QObject::connect(SpeedButton1, &QPushButton::clicked, this, &TAboutfrm::SpeedButton1Click);
}

void TAboutfrm::SpeedButton1Click() { accept(); }
