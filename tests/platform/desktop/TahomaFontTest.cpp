// The Tahoma font added for the run and removed at its end.
#include <filesystem>
#include <string>

#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QStringList>

#include <gtest/gtest.h>

#include "core/Integration.h"
#include "platform/desktop/Fonts.h"
#include "support/TestEnvironment.h"

namespace quarda {
namespace {

namespace fs = std::filesystem;

bool tahomaAvailable() { return QFontDatabase::families().contains(QStringLiteral("Tahoma")); }

class TahomaFontTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        UnloadTahomaFont();
        TahomaLoaded = false;
    }
};

TEST_F(TahomaFontTest, TheMachinesTahomaIsAddedForTheRunAndRemovedAtItsEnd)
{
    const auto files = platform::desktop::tahomaFontFiles();
    if (files.empty()) GTEST_SKIP() << "no Tahoma on this machine (fonts-wine provides one)";
    const bool systemHasIt = tahomaAvailable();

    LoadTahomaFont();
    ASSERT_TRUE(TahomaLoaded);
    EXPECT_TRUE(tahomaAvailable());
    QFont bold(QStringLiteral("Tahoma"));
    bold.setBold(true);
    EXPECT_EQ(QFontInfo(bold).family(), QStringLiteral("Tahoma"));

    LoadTahomaFont();  // a second call adds nothing more
    UnloadTahomaFont();
    EXPECT_FALSE(TahomaLoaded);
    EXPECT_EQ(tahomaAvailable(), systemHasIt);
    UnloadTahomaFont();  // nothing left to remove
    EXPECT_FALSE(TahomaLoaded);
}

// Pixels a sample of the font darkens by more than half.
int darkPixels(const QFont& font)
{
    QImage image(300, 50, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRect(0, 0, 300, 50), Qt::AlignCenter, "Processing file");
    painter.end();
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) dark += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
    return dark;
}

TEST_F(TahomaFontTest, BoldLooksBoldAlsoWhereTheBoldFaceIsNoHeavier)
{
    if (platform::desktop::tahomaFontFiles().empty())
        GTEST_SKIP() << "no Tahoma on this machine (fonts-wine provides one)";
    LoadTahomaFont();
    ASSERT_TRUE(TahomaLoaded);
    for (const char* family : {"Tahoma", "DejaVu Sans"}) {
        QFont regular(QString::fromLatin1(family));
        regular.setPixelSize(20);
        const QFont bold = platform::desktop::boldFont(regular);
        EXPECT_TRUE(bold.bold()) << family;
        EXPECT_GT(darkPixels(bold) * 100, darkPixels(regular) * 125) << family << " does not look bold";
    }
}

struct FolderCase {
    const char* name;
    const char* regularFile;  // copied from the machine's Tahoma under this name, or nullptr
    const char* junkFile;  // a file of that name that is no font, or nullptr
    bool loaded;
};

// $QUARDA_FONTS_DIR stands for the fonts folder: missing faces, a damaged file, names in
// another letter case.
TEST_F(TahomaFontTest, TheFontsFolderDecidesWhetherTahomaCanBeHad)
{
    const auto machine = platform::desktop::tahomaFontFiles();
    const FolderCase cases[] = {
        {"empty folder", nullptr, nullptr, false},
        {"a file that is no font", nullptr, "tahoma.ttf", false},
        {"upper-case name", "TAHOMA.TTF", nullptr, true},
        {"other fonts only", nullptr, "arial.ttf", false},
    };
    for (const auto& c : cases) {
        if (c.regularFile && machine.empty()) continue;
        test::TemporaryFolder folder;
        if (c.regularFile) fs::copy_file(machine.front(), folder.path() / c.regularFile);
        if (c.junkFile) test::writeFile(folder.file(c.junkFile), "no font here");
        test::ScopedEnvironment fonts("QUARDA_FONTS_DIR", folder.path().string());
        TahomaLoaded = false;
        LoadTahomaFont();
        EXPECT_EQ(TahomaLoaded, c.loaded) << c.name;
        UnloadTahomaFont();
        EXPECT_FALSE(TahomaLoaded) << c.name;
    }
}

}  // namespace
}  // namespace quarda
