#pragma once
// The mark of the item that has the keyboard: a dotted frame in the colour of the text it is
// drawn over, so it shows on a selected item as on any other. The views draw it whenever they
// have the focus, from their first showing on, not only once a key has moved the focus (the
// style's own frame waits for that, and on a selection it hardly shows).
class QAbstractItemView;
class QModelIndex;
class QPainter;
class QRect;

namespace quarda::shell {

// Draws the frame on rect when index is view's current item and view has the focus.
void drawFocusFrame(QPainter& painter, const QAbstractItemView& view, const QModelIndex& index, const QRect& rect);

}  // namespace quarda::shell
