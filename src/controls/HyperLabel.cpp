#include "controls/HyperLabel.h"

#include "controls/LinkAccessibility.h"

#include <QKeySequence>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QShortcut>

THyperLabel::THyperLabel(QWidget* parent) : QLabel(parent)
{
    quarda::controls::installLinkAccessibility();
    setObjectName("HyperLabel");
    setCursor(Qt::PointingHandCursor);
    // Tab only: a click acts without moving the focus, as a label's click always did.
    setFocusPolicy(Qt::TabFocus);
    setTextFormat(Qt::RichText);
    setFontColor(colorLeave_);
}

void THyperLabel::setColorLeave(const QColor& value)
{
    colorLeave_ = value;
    setFontColor(value);
}

void THyperLabel::setCaption(const QString& value)
{
    caption_ = value;
    setText(acceleratorMarkup(value));
    delete accelerator_;
    accelerator_ = nullptr;
    const QKeySequence key = QKeySequence::mnemonic(value);
    if (!key.isEmpty()) {
        accelerator_ = new QShortcut(key, this);
        accelerator_->setContext(Qt::WindowShortcut);
        QObject::connect(accelerator_, &QShortcut::activated, this, &THyperLabel::click);
    }
}

QColor THyperLabel::fontColor() const { return palette().color(QPalette::WindowText); }

void THyperLabel::setFontColor(const QColor& color)
{
    QPalette p = palette();
    p.setColor(QPalette::WindowText, color);
    setPalette(p);
}

void THyperLabel::click()
{
    if (OnClick) OnClick();
}

void THyperLabel::enterEvent(QEnterEvent* event)
{
    setFontColor(colorEnter_);
    QLabel::enterEvent(event);
}

void THyperLabel::leaveEvent(QEvent* event)
{
    setFontColor(colorLeave_);
    QLabel::leaveEvent(event);
}

void THyperLabel::mousePressEvent(QMouseEvent* event)
{
    pressed_ = event->button() == Qt::LeftButton;
    QLabel::mousePressEvent(event);
}

void THyperLabel::mouseReleaseEvent(QMouseEvent* event)
{
    const bool clicked = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    QLabel::mouseReleaseEvent(event);
    if (clicked) click();
}

void THyperLabel::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (event->modifiers() & ~Qt::KeypadModifier) break;
        event->accept();
        click();
        return;
    default: break;
    }
    QLabel::keyPressEvent(event);
}

void THyperLabel::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    if (!hasFocus()) return;
    // The dotted frame of a focused control, in the text's own colour so it shows on any panel.
    QPainter painter(this);
    QPen pen(fontColor());
    pen.setStyle(Qt::DotLine);
    painter.setPen(pen);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void THyperLabel::focusInEvent(QFocusEvent* event)
{
    QLabel::focusInEvent(event);
    update();
}

void THyperLabel::focusOutEvent(QFocusEvent* event)
{
    QLabel::focusOutEvent(event);
    update();
}

QString acceleratorMarkup(const QString& caption)
{
    QString out;
    bool marked = false;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        QChar c = caption[i];
        if (c == '&' && i + 1 < caption.size()) {
            const QChar next = caption[++i];
            if (next == '&' || marked) {
                out += next == '&' ? QStringLiteral("&amp;") : QString(next).toHtmlEscaped();
            } else {
                marked = true;
                out += QStringLiteral("<u>") + QString(next).toHtmlEscaped() + QStringLiteral("</u>");
            }
            continue;
        }
        out += QString(c).toHtmlEscaped();
    }
    return out;
}
