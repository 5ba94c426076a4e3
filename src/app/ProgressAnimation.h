#pragma once
// The progress window's animation: a magnifying glass sweeping over a computer, drawn by hand.
// It advances only while the event loop runs, so it stands still (at its stop frame) while an
// engine blocks the thread; that is why it has a stop frame that still reads as "searching".
#include <QTimer>
#include <QWidget>

class ProgressAnimation : public QWidget {
public:
    explicit ProgressAnimation(QWidget* parent = nullptr);

    void start();
    void stop();
    bool isRunning() const { return timer_.isActive(); }
    int frame() const { return frame_; }

    static constexpr int kFrames = 16;
    static constexpr int kStopFrame = 8;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QTimer timer_;
    int frame_ = kStopFrame;
};
