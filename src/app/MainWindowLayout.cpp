// The main window's controls: where they sit, what they say, how they look.
#include <QFontMetrics>
#include <QFrame>
#include <QIcon>
#include <QLabel>

#include "app/MainWindow.h"
#include "platform/UiText.h"
#include "controls/HyperLabel.h"
#include "controls/NetGradient.h"
#include "platform/desktop/Fonts.h"

namespace {

const QColor kBlack(0, 0, 0);
const QColor kWhite(255, 255, 255);
const QColor kBlue(0, 0, 255);

QFont pixelFont(const char* family, int pixels, bool bold)
{
    QFont f(QString::fromLatin1(family));
    f.setPixelSize(pixels);
    return bold ? quarda::platform::desktop::boldFont(f) : f;
}

// The caption "Quarda" in Tahoma bold 48, smaller where another face would run it under the
// date panel at right.
QFont bannerFont(int left, int right)
{
    QFont font = pixelFont("Tahoma", 48, true);
    while (font.pixelSize() > 24 && left + QFontMetrics(font).horizontalAdvance("Quarda") > right - 4)
        font.setPixelSize(font.pixelSize() - 1);
    return font;
}

QFrame* blackPanel(QWidget* parent, const char* name, QRect where)
{
    auto* panel = new QFrame(parent);
    panel->setObjectName(name);
    panel->setGeometry(where);
    panel->setAutoFillBackground(true);
    QPalette p = panel->palette();
    p.setColor(QPalette::Window, kBlack);
    p.setColor(QPalette::WindowText, kWhite);
    panel->setPalette(p);
    return panel;
}

THyperLabel* link(QWidget* parent, const char* name, const QString& caption, QPoint at, const QFont& font,
                  const QColor& rest)
{
    auto* l = new THyperLabel(parent);
    l->setObjectName(name);
    l->setFont(font);
    l->setCaption(caption);
    l->setColorLeave(rest);
    l->setColorEnter(kBlue);
    // Room for the focus frame around the letters rather than through them.
    l->setContentsMargins(2, 1, 2, 1);
    l->move(at);
    l->adjustSize();
    return l;
}

THyperLabel* image(QWidget* parent, const char* name, const char* icon, QPoint at, int size)
{
    auto* l = new THyperLabel(parent);
    l->setObjectName(name);
    l->setGeometry(at.x(), at.y(), size, size);
    l->setPixmap(QIcon(QStringLiteral(":/icons/") + QString::fromLatin1(icon)).pixmap(size, size));
    // The link beside it does the same and is the one Tab stops at.
    l->setFocusPolicy(Qt::NoFocus);
    return l;
}

}  // namespace

void TQuardaMain::buildControls()
{
    NetGradient2 = new TNetGradient(this);
    NetGradient2->setObjectName("NetGradient2");
    NetGradient2->setGeometry(0, 0, kClientWidth, 62);
    NetGradient2->setBeginColor(QColor(255, 0, 0));
    NetGradient2->setEndColor(kWhite);
    NetGradient2->setNumberOfColors(64);
    NetGradient2->setCaption(Ui::tr("Quarda"));
    NetGradient2->setFont(bannerFont(5, 177));
    NetGradient2->setFontColor(kWhite);
    NetGradient2->setTextLeft(5);
    NetGradient2->setTextTop(0);

    // Lies over the banner's right part; the date fills it inside a 5-pixel border.
    Panel2 = blackPanel(this, "Panel2", {177, 0, 339, 30});
    lblDate = new QLabel(Panel2);
    lblDate->setObjectName("lblDate");
    lblDate->setGeometry(5, 5, 329, 20);
    lblDate->setFont(pixelFont("Arial", 16, true));
    lblDate->setAlignment(Qt::AlignCenter);

    Panel3 = blackPanel(this, "Panel3", {0, 62, kClientWidth, 21});
    const QFont bar = pixelFont("Tahoma", 11, true);
    HyperLabel2 = link(Panel3, "HyperLabel2", Ui::tr("Options"), {13, 4}, bar, kWhite);
    Helpbtn = link(Panel3, "Helpbtn", Ui::tr("Help"), {95, 4}, bar, kWhite);
    aboutbtn = link(Panel3, "aboutbtn", Ui::tr("About"), {164, 4}, bar, kWhite);

    const QFont command = pixelFont("Arial", 21, false);
    Image1 = image(this, "Image1", "encrypt.svg", {26, 104}, 32);
    Encryptbtn = link(this, "Encryptbtn", Ui::tr("Encrypt a File"), {71, 108}, command, kBlack);
    Image2 = image(this, "Image2", "decrypt.svg", {26, 149}, 32);
    Decryptbtn = link(this, "Decryptbtn", Ui::tr("Decrypt a File"), {71, 153}, command, kBlack);
    Image7 = image(this, "Image7", "clip-encrypt.svg", {26, 195}, 32);
    clipCrypt = link(this, "clipCrypt", Ui::tr("Encrypt Clipboard"), {71, 199}, command, kBlack);
    Image8 = image(this, "Image8", "clip-decrypt.svg", {26, 240}, 32);
    decryptClip = link(this, "decryptClip", Ui::tr("Decrypt Clipboard"), {71, 244}, command, kBlack);
    Image4 = image(this, "Image4", "check.svg", {282, 104}, 32);
    HyperLabel1 = link(this, "HyperLabel1", Ui::tr("Check file state"), {327, 108}, command, kBlack);
    Image3 = image(this, "Image3", "convert.svg", {283, 149}, 32);
    HyperLabel3 = link(this, "HyperLabel3", Ui::tr("Convert Encryption"), {327, 154}, command, kBlack);

    const QFont small = pixelFont("Arial", 13, true);
    Image6 = image(this, "Image6", "exit.svg", {365, 237}, 16);
    Exitbtn = link(this, "Exitbtn", Ui::tr("E&xit Pelora.Quarda"), {389, 237}, small, kBlack);
    Image5 = image(this, "Image5", "hide.svg", {365, 263}, 16);
    Hidebtn = link(this, "Hidebtn", Ui::tr("&Hide Pelora.Quarda"), {389, 263}, small, kBlack);

    // The wiring is the program's as people know it, odd parts included: the convert icon
    // (Image3) runs Decrypt a File, the handler named Image3Click belongs to the hide icon
    // (Image5), and the check icon (Image4) has no handler at all. MainWindowTest clicks them.
    Encryptbtn->OnClick = [this] { EncryptbtnClick(); };
    Image1->OnClick = [this] { Image1Click(); };
    Decryptbtn->OnClick = [this] { DecryptbtnClick(); };
    Image2->OnClick = [this] { Image2Click(); };
    Image3->OnClick = [this] { Image2Click(); };
    clipCrypt->OnClick = [this] { clipCryptClick(); };
    Image7->OnClick = [this] { Image7Click(); };
    decryptClip->OnClick = [this] { decryptClipClick(); };
    Image8->OnClick = [this] { Image8Click(); };
    HyperLabel1->OnClick = [this] { HyperLabel1Click(); };
    HyperLabel3->OnClick = [this] { HyperLabel3Click(); };
    HyperLabel2->OnClick = [this] { HyperLabel2Click(); };
    Helpbtn->OnClick = [this] { HelpbtnClick(); };
    aboutbtn->OnClick = [this] { aboutbtnClick(); };
    Exitbtn->OnClick = [this] { ExitbtnClick(); };
    Image6->OnClick = [this] { Image6Click(); };
    Hidebtn->OnClick = [this] { HidebtnClick(); };
    Image5->OnClick = [this] { Image3Click(); };
}
