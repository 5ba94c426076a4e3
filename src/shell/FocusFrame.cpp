#include "shell/FocusFrame.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QPainter>

namespace quarda::shell {

void drawFocusFrame(QPainter& painter, const QAbstractItemView& view, const QModelIndex& index, const QRect& rect)
{
    const QModelIndex current = view.currentIndex();
    if (!view.hasFocus() || !current.isValid() || current.row() != index.row() || current.parent() != index.parent())
        return;
    const bool selected = view.selectionModel() && view.selectionModel()->isSelected(current);
    const QPalette& palette = view.palette();
    painter.save();
    QPen pen(palette.color(QPalette::Active, selected ? QPalette::HighlightedText : QPalette::Text));
    pen.setStyle(Qt::DotLine);
    pen.setWidth(1);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
    painter.restore();
}

}  // namespace quarda::shell
