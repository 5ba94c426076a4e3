#include "controls/NetGradient.h"

#include <algorithm>

#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QPixmap>

#include "controls/MulDiv.h"

using quarda::controls::mulDiv;

TNetGradient::TNetGradient(QWidget* parent)
        : QWidget(parent), endColor_(palette().color(QPalette::Button)),
          fontColor_(palette().color(QPalette::WindowText))
{
    setObjectName("NetGradient");
    font_ = QWidget::font();
    font_.setBold(true);
    resize(400, 25);
}

void TNetGradient::setAutoSize(bool value)
{
    autoSize_ = value;
    update();
}

void TNetGradient::setBeginColor(const QColor& value)
{
    if (beginColor_ == value) return;
    beginColor_ = value;
    repaint();
}

void TNetGradient::setEndColor(const QColor& value)
{
    if (endColor_ == value) return;
    endColor_ = value;
    repaint();
}

void TNetGradient::setFillDirection(TFillDirection value)
{
    if (fillDirection_ == value) return;
    fillDirection_ = value;
    repaint();
}

void TNetGradient::setNumberOfColors(int value)
{
    numberOfColors_ = std::clamp(value, 1, 255);
    update();
}

void TNetGradient::setFont(const QFont& value)
{
    if (font_ == value) return;
    font_ = value;
    repaint();
}

void TNetGradient::setFontColor(const QColor& value)
{
    if (fontColor_ == value) return;
    fontColor_ = value;
    repaint();
}

void TNetGradient::setCaption(const QString& value)
{
    caption_ = value;
    repaint();
}

void TNetGradient::setTextTop(int value)
{
    textTop_ = value;
    repaint();
}

void TNetGradient::setTextLeft(int value)
{
    textLeft_ = value;
    repaint();
}

int TNetGradient::bandStart(int i, int width, int n) { return mulDiv(i, width, n); }

QColor TNetGradient::bandColor(int i, int n, const QColor& c1, const QColor& c2)
{
    if (n == 1) return QColor(c1.red(), c1.green(), c1.blue());
    const auto channel = [&](int from, int to) { return from + mulDiv(i, to - from, n - 1); };
    return QColor(channel(c1.red(), c2.red()), channel(c1.green(), c2.green()), channel(c1.blue(), c2.blue()));
}

void TNetGradient::paintEvent(QPaintEvent*)
{
    const int w = width();
    const int h = height();
    if (w <= 0 || h <= 0) return;
    QColor c1 = beginColor_;
    QColor c2 = endColor_;
    if (fillDirection_ == TFillDirection::fdRightToLeft) std::swap(c1, c2);

    // The whole gradient is drawn off screen and copied in one operation, as a fresh bitmap
    // each time; nothing is kept between paints.
    QPixmap bitmap(w, h);
    {
        QPainter bands(&bitmap);
        const int n = numberOfColors_;
        for (int i = 0; i < n; ++i) {
            const int left = bandStart(i, w, n);
            const int right = bandStart(i + 1, w, n);
            if (right > left) bands.fillRect(left, 0, right - left, h, bandColor(i, n, c1, c2));
        }
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, bitmap);
    painter.setFont(font_);
    painter.setPen(fontColor_);
    // The caption's top edge sits at TextTop, so the text is placed by its ascent.
    const QFontMetrics metrics(font_);
    painter.drawText(textLeft_, textTop_ + metrics.ascent(), caption_);
}

void TNetGradient::mousePressEvent(QMouseEvent* event)
{
    pressed_ = event->button() == Qt::LeftButton;
    QWidget::mousePressEvent(event);
}

void TNetGradient::mouseReleaseEvent(QMouseEvent* event)
{
    const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    QWidget::mouseReleaseEvent(event);
    if (click && OnClick) OnClick();
}

void TNetGradient::mouseDoubleClickEvent(QMouseEvent* event)
{
    QWidget::mouseDoubleClickEvent(event);
    if (OnDblClick) OnDblClick();
}
