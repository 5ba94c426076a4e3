// Where the keyboard is in a browser window, as a person sees it on a desktop: the window opens
// with the focus in the tree and its current item framed, and Tab carries the frame on to the
// list's current row. The frame is read off the screen.
#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QThread>

#include "DesktopDriver.h"
#include "app/EncryptBrowserWindow.h"
#include "shell/FolderList.h"
#include "shell/NameSpaceTree.h"
#include "support/TestEnvironment.h"

namespace quarda::test {
namespace {

void pumpFor(int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < milliseconds) {
        QCoreApplication::processEvents();
        QThread::msleep(10);
    }
}

// The share of the pixels along the top and bottom edges of rect (in view's viewport) that are
// drawn in colour, on the screen.
double edgeShare(QAbstractItemView& view, const QRect& rect, const QColor& colour)
{
    const QRect onScreen(view.viewport()->mapToGlobal(rect.topLeft()), rect.size());
    const QImage seen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    int hits = 0, all = 0;
    for (const int y : {onScreen.top(), onScreen.bottom()}) {
        for (int x = onScreen.left() + 2; x < onScreen.right() - 2; ++x) {
            const QColor c = seen.pixelColor(x, y);
            ++all;
            if (std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
                    std::abs(c.blue() - colour.blue()) <
                60)
                ++hits;
        }
    }
    return all ? double(hits) / all : 0.0;
}

class FocusOnDesktopTest : public TemporaryHomeTest {};

TEST_F(FocusOnDesktopTest, TheFocusedItemIsFramedFromTheStart)
{
    TQuardaEncryptfrm window;
    window.show();
    const unsigned long id = waitForWindow("Encrypt a file with Pelora.Quarda");
    ASSERT_NE(id, 0u);
    activate(id);
    QElapsedTimer clock;
    clock.start();
    while (!window.isActiveWindow() && clock.elapsed() < 5000) pumpFor(50);
    pumpFor(300);

    shell::TNameSpaceEnumerator& tree = *window.NameSpaceEnumerator1;
    ASSERT_EQ(QApplication::focusWidget(), &tree) << "the window opens with the keyboard in the tree";
    ASSERT_TRUE(tree.currentIndex().isValid());
    const QColor onSelection = tree.palette().color(QPalette::Active, QPalette::HighlightedText);
    keepScreenshot(QGuiApplication::primaryScreen()->grabWindow(0).toImage(), "focus-browser-window-opened");
    EXPECT_GT(edgeShare(tree, tree.visualRect(tree.currentIndex()), onSelection), 0.25)
        << "no frame marks the tree's current item";

    // Tab: the keyboard goes to the list, and the frame with it.
    pressKeys({"Tab"});
    QAbstractItemView& list = *window.FolderEnumerator1->View();
    clock.restart();
    while (QApplication::focusWidget() != &list && clock.elapsed() < 5000) pumpFor(50);
    pumpFor(300);
    ASSERT_EQ(QApplication::focusWidget(), &list);
    ASSERT_TRUE(list.currentIndex().isValid());
    const QModelIndex current = list.currentIndex();
    const bool selected = list.selectionModel()->isSelected(current);
    const QColor frame = list.palette().color(QPalette::Active, selected ? QPalette::HighlightedText : QPalette::Text);
    keepScreenshot(QGuiApplication::primaryScreen()->grabWindow(0).toImage(), "focus-browser-window-tab");
    EXPECT_GT(edgeShare(list, list.visualRect(current), frame), 0.25) << "no frame marks the list's current row";
    EXPECT_LT(edgeShare(tree, tree.visualRect(tree.currentIndex()), onSelection), 0.1)
        << "the tree still shows the frame";
}

}  // namespace
}  // namespace quarda::test
