#include <QAction>
#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QMenu>
#include <QObject>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include "controls/UrlLabel.h"

// Stands in for the browser and the mail program: records what the desktop was asked to open.
class OpenedUrls : public QObject {
    Q_OBJECT
public:
    OpenedUrls()
    {
        for (const char* scheme : {"http", "https", "mailto", "file"})
            QDesktopServices::setUrlHandler(scheme, this, "open");
    }
    ~OpenedUrls() override
    {
        for (const char* scheme : {"http", "https", "mailto", "file"}) QDesktopServices::unsetUrlHandler(scheme);
    }
    QList<QUrl> urls;

public slots:
    void open(const QUrl& url) { urls.push_back(url); }
};

namespace {

TEST(UrlLabelTest, StartsBlueUnderlinedWithAHand)
{
    TUrlLabel label;
    EXPECT_EQ(label.fontColor(), QColor(0, 0, 255));
    EXPECT_TRUE(label.font().underline());
    EXPECT_EQ(label.cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(label.ActiveColor(), QColor(128, 0, 128));
    ASSERT_EQ(label.popupMenu()->actions().size(), 1);
    EXPECT_EQ(label.popupMenu()->actions().front()->text(), "Copy");
}

TEST(UrlLabelTest, ClickOpensTheUrlOrElseTheCaption)
{
    struct Case {
        const char* url;
        const char* caption;
        const char* opened;
    };
    const Case cases[] = {
        {"", "https://www.lumenforge.example/", "https://www.lumenforge.example/"},
        {"mailto:support@lumenforge.example", "support@lumenforge.example", "mailto:support@lumenforge.example"},
        {"   ", "https://a.example/", "https://a.example/"},
        {"   ", "", nullptr},
        {"", "   ", nullptr},
    };
    for (const Case& c : cases) {
        OpenedUrls opened;
        TUrlLabel label;
        label.setURL(c.url);
        label.setText(c.caption);
        label.resize(200, 20);
        int clicks = 0;
        label.OnClick = [&] { ++clicks; };
        QTest::mouseClick(&label, Qt::LeftButton, {}, QPoint(3, 3));
        EXPECT_EQ(clicks, 1) << "the click event comes first, whatever is opened";
        if (c.opened) {
            ASSERT_EQ(opened.urls.size(), 1) << c.caption;
            EXPECT_EQ(opened.urls.front(), QUrl(c.opened));
        } else {
            EXPECT_TRUE(opened.urls.isEmpty()) << "url '" << c.url << "' caption '" << c.caption << "'";
        }
    }
}

TEST(UrlLabelTest, HeldButtonLightsUpAndReleaseRestoresTheColourBefore)
{
    OpenedUrls opened;
    TUrlLabel label;
    label.setText("x");
    label.resize(50, 20);
    label.setFontColor(QColor(0, 128, 0));
    QTest::mousePress(&label, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(label.fontColor(), QColor(128, 0, 128));
    QTest::mouseRelease(&label, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(label.fontColor(), QColor(0, 128, 0));
    QTest::mousePress(&label, Qt::RightButton, {}, QPoint(3, 3));
    EXPECT_EQ(label.fontColor(), QColor(0, 128, 0)) << "the right button does not light it";
}

TEST(UrlLabelTest, CopyPutsTheCaptionNotTheUrlOnTheClipboard)
{
    TUrlLabel label;
    label.setText("support@lumenforge.example");
    label.setURL("mailto:support@lumenforge.example");
    QGuiApplication::clipboard()->setText("before");
    label.popupMenu()->actions().front()->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "support@lumenforge.example");
}

}  // namespace

#include "UrlLabelTest.moc"
