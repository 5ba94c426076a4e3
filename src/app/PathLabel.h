#pragma once
// A label of fixed size that shows a path: broken into rows only after its separators (a name
// wider than a row is shortened in its middle, never cut) and, when it still needs more rows
// than the label has, shortened by folders taken out of the middle, so the start and the file
// name stay. text() is the whole path, and so is the tooltip.
#include <QLabel>
#include <QStringList>

class PathLabel : public QLabel {
public:
    explicit PathLabel(QWidget* parent = nullptr);

    void setText(const QString& path);
    // The rows as drawn.
    QStringList shownLines() const;

    // The rows of path in width pixels of metrics, at most maxLines of them.
    static QStringList pathLines(const QString& path, const QFontMetrics& metrics, int width, int maxLines);

protected:
    void paintEvent(QPaintEvent* event) override;
};
