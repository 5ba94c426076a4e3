#include "app/ProgressAnimation.h"

#include <cmath>
#include <numbers>

#include <QPainter>

ProgressAnimation::ProgressAnimation(QWidget* parent) : QWidget(parent)
{
    setFixedSize(48, 45);
    timer_.setInterval(80);
    connect(&timer_, &QTimer::timeout, this, [this] {
        frame_ = (frame_ + 1) % kFrames;
        update();
    });
}

void ProgressAnimation::start() { timer_.start(); }

void ProgressAnimation::stop()
{
    timer_.stop();
    frame_ = kStopFrame;
    update();
}

void ProgressAnimation::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPalette& pal = palette();

    // The computer: a screen on a stand.
    const QRectF screen(6, 8, 30, 22);
    p.setPen(QPen(pal.color(QPalette::WindowText), 1.5));
    p.setBrush(pal.color(QPalette::Base));
    p.drawRoundedRect(screen, 2, 2);
    p.setBrush(QColor(40, 90, 160));
    p.drawRect(screen.adjusted(3, 3, -3, -3));
    p.setBrush(pal.color(QPalette::Mid));
    p.drawRect(QRectF(17, 30, 8, 4));
    p.drawRect(QRectF(11, 34, 20, 3));

    // The glass circles over the screen, one turn per cycle of frames.
    const double angle = 2.0 * std::numbers::pi * frame_ / kFrames;
    const QPointF centre(24 + 9 * std::cos(angle), 18 + 7 * std::sin(angle));
    p.setPen(QPen(QColor(120, 80, 30), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(centre + QPointF(5, 5), centre + QPointF(11, 11));
    p.setPen(QPen(pal.color(QPalette::WindowText), 1.5));
    p.setBrush(QColor(220, 235, 255, 170));
    p.drawEllipse(centre, 6.5, 6.5);
}
