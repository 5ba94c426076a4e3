#include "app/PathLabel.h"

#include <QFontMetrics>
#include <QPainter>

namespace {

constexpr QChar kEllipsis(0x2026);

// Rows broken after a separator where possible, inside a name only where the name alone is wider
// than a row.
QStringList wrapAtSeparators(const QString& text, const QFontMetrics& metrics, int width)
{
    QStringList pieces;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == '/') {
            pieces << text.mid(start, i + 1 - start);
            start = i + 1;
        }
    }
    if (start < text.size()) pieces << text.mid(start);

    QStringList lines;
    QString line;
    for (const QString& piece : pieces) {
        if (metrics.horizontalAdvance(line + piece) <= width) {
            line += piece;
            continue;
        }
        if (!line.isEmpty()) lines << line;
        line.clear();
        for (const QChar c : piece) {
            if (!line.isEmpty() && metrics.horizontalAdvance(line + c) > width) {
                lines << line;
                line.clear();
            }
            line += c;
        }
    }
    if (!line.isEmpty()) lines << line;
    return lines;
}

}  // namespace

PathLabel::PathLabel(QWidget* parent) : QLabel(parent)
{
    // As wide as the dialog leaves it, however long the path.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

void PathLabel::setText(const QString& path)
{
    QLabel::setText(path);
    setToolTip(path);
}

QStringList PathLabel::pathLines(const QString& path, const QFontMetrics& metrics, int width, int maxLines)
{
    QStringList lines = wrapAtSeparators(path, metrics, width);
    // Fewer and fewer characters of the middle until the rest fits; the end, with the file
    // name, keeps twice as many as the start.
    for (qsizetype kept = path.size() - 1; lines.size() > maxLines && kept > 0; --kept) {
        const qsizetype head = kept / 3;
        lines = wrapAtSeparators(path.left(head) + kEllipsis + path.right(kept - head), metrics, width);
    }
    return lines.mid(0, maxLines);
}

QStringList PathLabel::shownLines() const
{
    const QFontMetrics metrics(font());
    const int rows = std::max(1, contentsRect().height() / metrics.lineSpacing());
    return pathLines(text(), metrics, contentsRect().width(), rows);
}

void PathLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    const QFontMetrics metrics(font());
    QPoint at = contentsRect().topLeft() + QPoint(0, metrics.ascent());
    for (const QString& line : shownLines()) {
        painter.drawText(at, line);
        at.ry() += metrics.lineSpacing();
    }
}
