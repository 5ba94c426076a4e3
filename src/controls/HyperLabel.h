#pragma once
// A text label that changes colour while the pointer is over it and acts on a click. A letter
// after '&' in the caption is its keyboard accelerator (Alt and the letter click it). Tab reaches
// it too, and Enter or Space then clicks it, so a person without a mouse can use every link.
#include <functional>

#include <QColor>
#include <QLabel>

class QShortcut;

class THyperLabel : public QLabel {
public:
    explicit THyperLabel(QWidget* parent = nullptr);

    QColor ColorLeave() const { return colorLeave_; }
    void setColorLeave(const QColor& value);
    QColor ColorEnter() const { return colorEnter_; }
    void setColorEnter(const QColor& value) { colorEnter_ = value; }

    // The caption with its '&' marker; the label shows it with the accelerator underlined.
    const QString& Caption() const { return caption_; }
    void setCaption(const QString& value);

    // The colour the text is drawn in now.
    QColor fontColor() const;

    std::function<void()> OnClick;
    // What a click does: the click event, if one is assigned.
    void click();

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void setFontColor(const QColor& color);

    QColor colorLeave_{0, 0, 0};
    QColor colorEnter_{0, 0, 0};
    QString caption_;
    QShortcut* accelerator_ = nullptr;
    bool pressed_ = false;
};

// The caption as rich text: '&&' shows one '&', the letter after a single '&' is underlined.
QString acceleratorMarkup(const QString& caption);
