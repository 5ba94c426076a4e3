#pragma once
// A link label: a click opens its URL (or, without one, its caption) through the desktop; it
// lights up while the left button is held on it and offers "Copy" for its caption.
#include <functional>

#include <QColor>
#include <QLabel>
#include <QString>

class QMenu;

class TUrlLabel : public QLabel {
public:
    explicit TUrlLabel(QWidget* parent = nullptr);
    ~TUrlLabel() override;

    const QString& URL() const { return url_; }
    void setURL(const QString& value) { url_ = value; }
    QColor ActiveColor() const { return activeColor_; }
    void setActiveColor(const QColor& value) { activeColor_ = value; }

    QColor fontColor() const;
    void setFontColor(const QColor& color);

    std::function<void()> OnClick;
    // The click: the click event, then the link is opened.
    void click();
    // What a click opens: URL when it holds more than blanks, else the caption; empty when
    // neither does.
    QString target() const;
    // The "Copy" item: the caption goes on the clipboard.
    void copyCaption();
    QMenu* popupMenu() const { return menu_; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QString url_;
    QColor activeColor_{128, 0, 128};
    QColor savedColor_;
    QMenu* menu_;
    bool pressed_ = false;
};
