#pragma once
// A banner: a horizontal gradient of vertical colour bands with a one-line caption over it.
#include <functional>

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

enum class TFillDirection { fdLeftToRight, fdRightToLeft };

class TNetGradient : public QWidget {
public:
    explicit TNetGradient(QWidget* parent = nullptr);

    bool AutoSize() const { return autoSize_; }
    void setAutoSize(bool value);
    QColor BeginColor() const { return beginColor_; }
    void setBeginColor(const QColor& value);
    QColor EndColor() const { return endColor_; }
    void setEndColor(const QColor& value);
    TFillDirection FillDirection() const { return fillDirection_; }
    void setFillDirection(TFillDirection value);
    // 1 to 255; values outside are brought into that range.
    int NumberOfColors() const { return numberOfColors_; }
    void setNumberOfColors(int value);
    const QFont& Font() const { return font_; }
    void setFont(const QFont& value);
    QColor FontColor() const { return fontColor_; }
    void setFontColor(const QColor& value);
    const QString& Caption() const { return caption_; }
    void setCaption(const QString& value);
    int TextTop() const { return textTop_; }
    void setTextTop(int value);
    int TextLeft() const { return textLeft_; }
    void setTextLeft(int value);

    std::function<void()> OnClick;
    std::function<void()> OnDblClick;

    // Band i of n over width w: its first column and the column after its last.
    static int bandStart(int i, int width, int n);
    // The colour of band i of n from c1 to c2.
    static QColor bandColor(int i, int n, const QColor& c1, const QColor& c2);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    bool autoSize_ = false;
    QColor beginColor_{128, 128, 128};
    QColor endColor_;
    TFillDirection fillDirection_ = TFillDirection::fdLeftToRight;
    int numberOfColors_ = 255;
    QFont font_;
    QColor fontColor_;
    QString caption_ = QStringLiteral("TNetGradient");
    int textTop_ = 5;
    int textLeft_ = 12;
    bool pressed_ = false;
};
