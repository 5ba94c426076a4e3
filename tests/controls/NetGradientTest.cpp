#include <QImage>

#include <gtest/gtest.h>

#include "controls/MulDiv.h"
#include "controls/NetGradient.h"

namespace {

using quarda::controls::mulDiv;

QImage paint(TNetGradient& banner)
{
    banner.setCaption(QString());
    return banner.grab().toImage();
}

QRgb rgb(int r, int g, int b) { return qRgb(r, g, b); }

TEST(MulDivTest, RoundsToNearestWithHalvesAwayFromZero)
{
    struct Case {
        int a, b, c, expected;
    };
    const Case cases[] = {
        {1, 255, 63, 4}, {31, 255, 63, 125}, {32, 255, 63, 130}, {32, 517, 64, 259}, {31, 517, 64, 250},
        {7, 2, 4, 4},    {-1, 3, 2, -2},     {5, -3, 2, -8},     {-5, -3, 2, 8},     {65536, 65536, 65536, 65536},
        {1, 1, 0, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(mulDiv(c.a, c.b, c.c), c.expected) << c.a << "*" << c.b << "/" << c.c;
}

// The main window's banner: 517 wide, 64 bands from red to white. Each row is a band with its
// columns and its green and blue (red stays 255).
TEST(NetGradientTest, MainBannerFadesInSixtyFourBandsOfEightOrNinePixels)
{
    struct Band {
        int index, first, end, greenBlue;
    };
    const Band bands[] = {
        {0, 0, 8, 0},        {1, 8, 16, 4},       {2, 16, 24, 8},      {3, 24, 32, 12},     {4, 32, 40, 16},
        {31, 250, 259, 125}, {32, 259, 267, 130}, {62, 501, 509, 251}, {63, 509, 517, 255},
    };
    TNetGradient banner;
    banner.resize(517, 62);
    banner.setBeginColor(QColor(255, 0, 0));
    banner.setEndColor(QColor(255, 255, 255));
    banner.setNumberOfColors(64);
    const QImage image = paint(banner);
    ASSERT_EQ(image.width(), 517);
    for (const Band& band : bands) {
        for (int x = band.first; x < band.end; ++x)
            for (int y : {0, 30, 61})
                ASSERT_EQ(image.pixel(x, y), rgb(255, band.greenBlue, band.greenBlue))
                    << "band " << band.index << " column " << x << " row " << y;
        if (band.first > 0) {
            EXPECT_NE(image.pixel(band.first - 1, 0), image.pixel(band.first, 0))
                << "band " << band.index << " starts at " << band.first;
        }
    }
}

TEST(NetGradientTest, FillCases)
{
    struct Case {
        const char* what;
        int width, n;
        QColor begin, end;
        TFillDirection direction;
        QRgb first, last;
    };
    const QColor red(255, 0, 0), white(255, 255, 255), teal(0, 128, 128);
    const Case cases[] = {
        {"one band is the begin colour alone", 517, 1, red, white, TFillDirection::fdLeftToRight, rgb(255, 0, 0),
         rgb(255, 0, 0)},
        {"right to left swaps the colours", 517, 64, red, white, TFillDirection::fdRightToLeft, rgb(255, 255, 255),
         rgb(255, 0, 0)},
        {"equal colours fill evenly", 300, 255, teal, teal, TFillDirection::fdLeftToRight, rgb(0, 128, 128),
         rgb(0, 128, 128)},
        // 64 bands over 10 columns: bands 0 to 2 are empty, so the first column is band 3;
        // the last column is band 60, bands 61 to 63 are empty.
        {"narrower than the band count skips colours", 10, 64, red, white, TFillDirection::fdLeftToRight,
         rgb(255, 12, 12), rgb(255, 243, 243)},
    };
    for (const Case& c : cases) {
        TNetGradient banner;
        banner.resize(c.width, 20);
        banner.setBeginColor(c.begin);
        banner.setEndColor(c.end);
        banner.setNumberOfColors(c.n);
        banner.setFillDirection(c.direction);
        const QImage image = paint(banner);
        ASSERT_EQ(image.width(), c.width) << c.what;
        EXPECT_EQ(image.pixel(0, 10), c.first) << c.what;
        EXPECT_EQ(image.pixel(c.width - 1, 10), c.last) << c.what;
        if (c.n == 1 || c.begin == c.end) {
            for (int x = 0; x < c.width; ++x) ASSERT_EQ(image.pixel(x, 19), c.first) << c.what;
        }
    }
}

TEST(NetGradientTest, CaptionIsWrittenOverTheGradientWithoutBackground)
{
    TNetGradient banner;
    banner.resize(200, 40);
    banner.setBeginColor(QColor(0, 0, 255));
    banner.setEndColor(QColor(0, 0, 255));
    QFont f = banner.Font();
    f.setPixelSize(30);
    banner.setFont(f);
    banner.setFontColor(QColor(255, 255, 255));
    banner.setCaption("MMMM");
    banner.setTextLeft(5);
    banner.setTextTop(0);
    const QImage image = banner.grab().toImage();
    int white = 0, blue = 0;
    for (int x = 0; x < 200; ++x)
        for (int y = 0; y < 40; ++y) {
            if (image.pixel(x, y) == qRgb(255, 255, 255)) ++white;
            if (image.pixel(x, y) == qRgb(0, 0, 255)) ++blue;
        }
    EXPECT_GT(white, 50);  // the letters
    EXPECT_GT(blue, 4000);  // the gradient around and between them
    // Nothing left of the caption's left edge.
    for (int y = 0; y < 40; ++y) EXPECT_EQ(image.pixel(2, y), qRgb(0, 0, 255));
}

TEST(NetGradientTest, NewInstanceStartsFromItsDefaults)
{
    TNetGradient banner;
    EXPECT_FALSE(banner.AutoSize());
    EXPECT_EQ(banner.BeginColor(), QColor(128, 128, 128));
    EXPECT_EQ(banner.FillDirection(), TFillDirection::fdLeftToRight);
    EXPECT_EQ(banner.NumberOfColors(), 255);
    EXPECT_TRUE(banner.Font().bold());
    EXPECT_EQ(banner.Caption(), "TNetGradient");
    EXPECT_EQ(banner.TextTop(), 5);
    EXPECT_EQ(banner.TextLeft(), 12);
    EXPECT_EQ(banner.size(), QSize(400, 25));
}

}  // namespace
