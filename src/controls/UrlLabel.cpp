#include "controls/UrlLabel.h"

#include "controls/LinkAccessibility.h"

#include <QAction>
#include <QCoreApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPalette>
#include <QUrl>

TUrlLabel::TUrlLabel(QWidget* parent) : QLabel(parent), menu_(new QMenu(this))
{
    quarda::controls::installLinkAccessibility();
    setObjectName("UrlLabel");
    setTextFormat(Qt::PlainText);
    QFont f = font();
    f.setUnderline(true);
    QLabel::setFont(f);
    setFontColor(QColor(0, 0, 255));
    setCursor(Qt::PointingHandCursor);
    QAction* copy = menu_->addAction(QCoreApplication::translate("Ui", "Copy"));
    copy->setObjectName("Copy");
    QObject::connect(copy, &QAction::triggered, this, &TUrlLabel::copyCaption);
}

TUrlLabel::~TUrlLabel() = default;

QColor TUrlLabel::fontColor() const { return palette().color(QPalette::WindowText); }

void TUrlLabel::setFontColor(const QColor& color)
{
    QPalette p = palette();
    p.setColor(QPalette::WindowText, color);
    setPalette(p);
}

QString TUrlLabel::target() const
{
    const QString chosen = url_.trimmed().isEmpty() ? text() : url_;
    return chosen.trimmed().isEmpty() ? QString() : chosen;
}

void TUrlLabel::click()
{
    if (OnClick) OnClick();
    const QString what = target();
    if (what.isEmpty()) return;
    // Only a web or mail address is handed to the desktop; fromUserInput reads a bare host as
    // a web address. The result is not examined, as a click has nobody to tell.
    QDesktopServices::openUrl(QUrl::fromUserInput(what.trimmed()));
}

void TUrlLabel::copyCaption() { QGuiApplication::clipboard()->setText(text()); }

void TUrlLabel::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        savedColor_ = fontColor();
        setFontColor(activeColor_);
        pressed_ = true;
    }
    QLabel::mousePressEvent(event);
}

void TUrlLabel::mouseReleaseEvent(QMouseEvent* event)
{
    bool clicked = false;
    if (event->button() == Qt::LeftButton && pressed_) {
        setFontColor(savedColor_);
        pressed_ = false;
        clicked = rect().contains(event->position().toPoint());
    }
    QLabel::mouseReleaseEvent(event);
    if (clicked) click();
}

void TUrlLabel::contextMenuEvent(QContextMenuEvent* event) { menu_->popup(event->globalPos()); }
