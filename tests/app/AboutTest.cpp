#include <vector>

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include "AppTestSupport.h"
#include "app/AboutWindow.h"
#include "app/Contact.h"
#include "app/ReadableColour.h"
#include "controls/UrlLabel.h"

namespace quarda::test {
namespace {

TEST(AboutTest, ShowsNameVersionAndLinks)
{
    TAboutfrm about;
    EXPECT_EQ(about.windowTitle(), "About this Program");
    EXPECT_EQ(about.size(), QSize(338, 240));
    EXPECT_EQ(about.Panel1->size(), QSize(312, 32));
    EXPECT_EQ(about.Panel1->palette().color(QPalette::Window), QColor(0, 0, 0));
    EXPECT_EQ(about.Label1->text(), "Pelora.Quarda by Lumenforge");
    // Bold 19 pixels where the face fits before the circle; a wider face steps down until it does.
    const QFont heading = about.Label1->font();
    EXPECT_TRUE(heading.bold());
    EXPECT_LE(heading.pixelSize(), 19);
    QFont intended = heading;
    intended.setPixelSize(19);
    const int room = about.Shape1->x() - about.Label1->x();
    if (QFontMetrics(intended).horizontalAdvance(about.Label1->text()) <= room) {
        EXPECT_EQ(heading.pixelSize(), 19);
    }
    EXPECT_LE(QFontMetrics(heading).horizontalAdvance(about.Label1->text()), room);
    EXPECT_EQ(about.Shape1->size(), QSize(39, 33));
    EXPECT_TRUE(about.Label2->text().contains(QUARDA_TEST_VERSION));
    EXPECT_TRUE(about.Label3->text().startsWith("Pelora.Quarda is your answer to Internet security troubles.  Simply"));
    struct Link {
        TUrlLabel* label;
        const char* heading;
        QLabel* headingLabel;
        QString caption, url;
    };
    const QString web = contact::kWebAddress, support = contact::kSupportMail, ideas = contact::kSuggestionsMail;
    const Link links[] = {{about.UrlLabel1, "web site:", about.Label4, web, web},
                          {about.UrlLabel2, "support e-mail:", about.Label5, support, "mailto:" + support},
                          {about.UrlLabel3, "suggestions:", about.Label6, ideas, "mailto:" + ideas}};
    for (const Link& l : links) {
        EXPECT_EQ(l.headingLabel->text(), l.heading);
        EXPECT_EQ(l.label->text(), l.caption);
        EXPECT_EQ(l.label->URL(), l.url);
        EXPECT_EQ(l.label->fontColor(), QColor(0, 0, 255));
        EXPECT_TRUE(l.label->font().underline());
        EXPECT_EQ(l.label->font().pixelSize(), 11);
    }
    about.show();
    about.SpeedButton1->click();
    EXPECT_FALSE(about.isVisible());
    EXPECT_TRUE(about.SpeedButton1->isFlat());
}

}  // namespace
}  // namespace quarda::test

namespace quarda::test {
namespace {

// A desktop's dark theme while the object lives.
class DarkTheme {
public:
    DarkTheme() : before_(QApplication::palette())
    {
        QPalette dark;
        dark.setColor(QPalette::Window, QColor(53, 53, 53));
        dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
        dark.setColor(QPalette::PlaceholderText, QColor(160, 160, 160));
        dark.setColor(QPalette::Link, QColor(110, 170, 255));
        QApplication::setPalette(dark);
    }
    ~DarkTheme() { QApplication::setPalette(before_); }
    DarkTheme(const DarkTheme&) = delete;
    DarkTheme& operator=(const DarkTheme&) = delete;

private:
    QPalette before_;
};

// Every text of the window against the window's background.
std::vector<std::pair<QString, double>> contrasts(const TAboutfrm& about)
{
    const QColor background = about.palette().color(QPalette::Window);
    std::vector<std::pair<QString, double>> found;
    for (QLabel* label : about.findChildren<QLabel*>()) {
        if (label->parentWidget() != &about || label->text().isEmpty()) continue;
        found.emplace_back(label->objectName(), contrast(label->palette().color(QPalette::WindowText), background));
    }
    return found;
}

TEST(AboutTest, EveryTextReadsInADarkTheme)
{
    const DarkTheme dark;
    TAboutfrm about;
    for (const auto& [name, ratio] : contrasts(about)) EXPECT_GE(ratio, 3.0) << name.toStdString();
}

TEST(AboutTest, TheSystemsLightPaletteKeepsTheWindowsOwnColours)
{
    TAboutfrm about;
    EXPECT_EQ(about.Label2->palette().color(QPalette::WindowText), QColor(128, 128, 128));
    EXPECT_EQ(about.UrlLabel1->fontColor(), QColor(0, 0, 255));
    for (const auto& [name, ratio] : contrasts(about)) EXPECT_GE(ratio, 3.0) << name.toStdString();
}

}  // namespace
}  // namespace quarda::test
