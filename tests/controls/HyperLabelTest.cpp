#include <QEnterEvent>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include "controls/HyperLabel.h"

namespace {

void enter(QWidget* w)
{
    QEnterEvent event(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QCoreApplication::sendEvent(w, &event);
}

void leave(QWidget* w)
{
    QEvent event(QEvent::Leave);
    QCoreApplication::sendEvent(w, &event);
}

TEST(HyperLabelTest, ColourFollowsThePointer)
{
    QWidget window;
    THyperLabel label(&window);
    EXPECT_EQ(label.fontColor(), QColor(0, 0, 0));
    EXPECT_EQ(label.cursor().shape(), Qt::PointingHandCursor);
    label.setColorLeave(QColor(255, 255, 255));
    EXPECT_EQ(label.fontColor(), QColor(255, 255, 255)) << "setting the rest colour applies it";
    label.setColorEnter(QColor(0, 0, 255));
    EXPECT_EQ(label.fontColor(), QColor(255, 255, 255)) << "the hover colour waits for the pointer";
    enter(&label);
    EXPECT_EQ(label.fontColor(), QColor(0, 0, 255));
    leave(&label);
    EXPECT_EQ(label.fontColor(), QColor(255, 255, 255));
}

TEST(HyperLabelTest, DrawsInTheColourInForce)
{
    QWidget window;
    window.resize(200, 40);
    THyperLabel label(&window);
    QFont f = label.font();
    f.setPixelSize(20);
    label.setFont(f);
    label.setCaption("WWWW");
    label.adjustSize();
    label.setColorLeave(QColor(255, 0, 0));
    label.setColorEnter(QColor(0, 0, 255));
    const auto count = [&](QRgb colour) {
        const QImage image = label.grab().toImage();
        int n = 0;
        for (int x = 0; x < image.width(); ++x)
            for (int y = 0; y < image.height(); ++y) n += image.pixel(x, y) == colour;
        return n;
    };
    EXPECT_GT(count(qRgb(255, 0, 0)), 10);
    enter(&label);
    EXPECT_GT(count(qRgb(0, 0, 255)), 10);
    EXPECT_EQ(count(qRgb(255, 0, 0)), 0);
}

TEST(HyperLabelTest, ClickAndAcceleratorRunTheHandler)
{
    QWidget window;
    window.resize(300, 60);
    THyperLabel label(&window);
    label.setCaption("E&xit Pelora.Quarda");
    label.adjustSize();
    int clicks = 0;
    label.OnClick = [&] { ++clicks; };
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    QTest::mouseClick(&label, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(clicks, 1);
    QTest::mouseClick(&label, Qt::RightButton, {}, QPoint(3, 3));
    EXPECT_EQ(clicks, 1) << "only the left button clicks";
    QTest::keyClick(&window, Qt::Key_X, Qt::AltModifier);
    EXPECT_EQ(clicks, 2) << "Alt+X is the accelerator";
    EXPECT_EQ(label.Caption(), "E&xit Pelora.Quarda");
    EXPECT_EQ(label.text(), "E<u>x</u>it Pelora.Quarda");
}

TEST(HyperLabelTest, TabReachesItAndEnterOrSpaceClicksIt)
{
    QWidget window;
    window.resize(300, 80);
    THyperLabel first(&window);
    first.setCaption("Options");
    first.adjustSize();
    THyperLabel second(&window);
    second.setCaption("Help");
    second.move(0, 40);
    second.adjustSize();
    int clicks = 0;
    second.OnClick = [&] { ++clicks; };
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    first.setFocus(Qt::TabFocusReason);
    QTest::keyClick(&window, Qt::Key_Tab);
    ASSERT_TRUE(second.hasFocus()) << "Tab steps from link to link";

    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int clicks;
    };
    const Case cases[] = {
        {Qt::Key_Return, {}, 1}, {Qt::Key_Enter, Qt::KeypadModifier, 1},   {Qt::Key_Space, {}, 1},
        {Qt::Key_A, {}, 0},      {Qt::Key_Return, Qt::ControlModifier, 0},
    };
    for (const Case& c : cases) {
        clicks = 0;
        QTest::keyClick(&second, c.key, c.modifiers);
        EXPECT_EQ(clicks, c.clicks) << c.key << " " << c.modifiers;
    }

    // A click acts without taking the focus from where the keyboard left it.
    first.setFocus(Qt::TabFocusReason);
    QTest::mouseClick(&second, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_TRUE(first.hasFocus());
}

TEST(HyperLabelTest, FocusedLinkIsFramedInItsTextColour)
{
    QWidget window;
    window.resize(200, 60);
    THyperLabel label(&window);
    QFont f = label.font();
    f.setPixelSize(20);
    label.setFont(f);
    label.setCaption("Options");
    label.adjustSize();
    label.setColorLeave(QColor(255, 0, 0));
    label.setColorEnter(QColor(255, 0, 0));  // wherever the pointer happens to be
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    const auto edgePixels = [&] {
        const QImage image = label.grab().toImage();
        int n = 0;
        for (int x = 0; x < image.width(); ++x) n += image.pixel(x, 0) == qRgb(255, 0, 0);
        return n;
    };
    label.clearFocus();
    EXPECT_EQ(edgePixels(), 0);
    label.setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(label.hasFocus());
    EXPECT_GT(edgePixels(), label.width() / 4) << "a dotted line along the top";
}

TEST(HyperLabelTest, AcceleratorMarkup)
{
    const std::pair<QString, QString> cases[] = {
        {"Options", "Options"},
        {"&Hide Pelora.Quarda", "<u>H</u>ide Pelora.Quarda"},
        {"Fish && Chips", "Fish &amp; Chips"},
        {"a<b", "a&lt;b"},
        {"trailing&", "trailing&amp;"},
    };
    for (const auto& [caption, markup] : cases) EXPECT_EQ(acceleratorMarkup(caption), markup);
}

}  // namespace
