#include "app/PathLabel.h"

#include <algorithm>
#include <vector>

#include <QFontMetrics>
#include <QPainter>

namespace {

constexpr QChar kEllipsis(0x2026);

// The path in pieces that each end just after a separator; the last holds the file name.
QStringList piecesOf(const QString& path)
{
    QStringList pieces;
    qsizetype start = 0;
    for (qsizetype i = 0; i < path.size(); ++i) {
        if (path[i] == '/') {
            pieces << path.mid(start, i + 1 - start);
            start = i + 1;
        }
    }
    if (start < path.size()) pieces << path.mid(start);
    return pieces;
}

// Rows of whole pieces, broken only after a separator; a piece wider than a row on its own gets
// a row of its own, shortened in its middle, so that no name is ever cut into two rows.
QStringList rowsOf(const QStringList& pieces, const QFontMetrics& metrics, int width)
{
    QStringList rows;
    QString row;
    for (const QString& piece : pieces) {
        if (metrics.horizontalAdvance(row + piece) <= width) {
            row += piece;
            continue;
        }
        if (!row.isEmpty()) rows << row;
        row = metrics.horizontalAdvance(piece) <= width ? piece : metrics.elidedText(piece, Qt::ElideMiddle, width);
    }
    if (!row.isEmpty()) rows << row;
    return rows;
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
    const QStringList pieces = piecesOf(path);
    QStringList rows = rowsOf(pieces, metrics, width);
    // Folders taken out of the middle one at a time, a single "…/" standing for them all, until
    // the rest fits: the start and the file name stay.
    std::vector<bool> kept(static_cast<std::size_t>(pieces.size()), true);
    while (rows.size() > maxLines) {
        std::vector<qsizetype> middle;
        for (qsizetype i = 1; i + 1 < pieces.size(); ++i)
            if (kept[static_cast<std::size_t>(i)]) middle.push_back(i);
        if (middle.empty()) break;
        kept[static_cast<std::size_t>(middle[middle.size() / 2])] = false;
        QStringList shortened;
        for (qsizetype i = 0; i < pieces.size(); ++i) {
            if (kept[static_cast<std::size_t>(i)]) shortened << pieces[i];
            else if (kept[static_cast<std::size_t>(i - 1)]) shortened << QString(kEllipsis) + '/';
        }
        rows = rowsOf(shortened, metrics, width);
    }
    if (rows.size() > maxLines) {
        // Still more than there is room for (a very narrow label): the last row that fits holds
        // the rest, shortened in its middle.
        const qsizetype last = std::max(1, maxLines) - 1;
        const QString rest = rows.mid(last).join(QString());
        rows = rows.mid(0, last);
        rows << metrics.elidedText(rest, Qt::ElideMiddle, width);
    }
    return rows;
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
