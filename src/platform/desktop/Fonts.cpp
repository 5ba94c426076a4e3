#include "platform/desktop/Fonts.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include <fontconfig/fontconfig.h>

#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>
#include <QMap>
#include <QPainter>

namespace quarda::platform::desktop {
namespace {

constexpr char kWineFontsFolder[] = "/usr/share/wine/fonts";
constexpr char kRegularFile[] = "tahoma.ttf";
constexpr char kBoldFile[] = "tahomabd.ttf";

std::string lowerCase(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// The regular and bold files of one folder, matched without regard to case.
std::vector<std::string> filesInFolder(const std::filesystem::path& folder)
{
    std::string regular, bold;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (!entry.is_regular_file(ec)) continue;
        const std::string name = lowerCase(entry.path().filename().string());
        if (name == kRegularFile) regular = entry.path().string();
        if (name == kBoldFile) bold = entry.path().string();
    }
    std::vector<std::string> files;
    if (!regular.empty()) files.push_back(regular);
    if (!bold.empty()) files.push_back(bold);
    return files;
}

struct PatternDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
struct ObjectSetDeleter {
    void operator()(FcObjectSet* s) const { FcObjectSetDestroy(s); }
};
struct FontSetDeleter {
    void operator()(FcFontSet* s) const { FcFontSetDestroy(s); }
};

// Listing (unlike matching) never substitutes another family.
std::vector<std::string> fontconfigFiles()
{
    std::vector<std::string> regular, others;
    if (!FcInit()) return {};
    std::unique_ptr<FcPattern, PatternDeleter> pattern(
        FcPatternBuild(nullptr, FC_FAMILY, FcTypeString, "Tahoma", nullptr));
    std::unique_ptr<FcObjectSet, ObjectSetDeleter> objects(FcObjectSetBuild(FC_FILE, FC_WEIGHT, FC_SLANT, nullptr));
    if (!pattern || !objects) return {};
    std::unique_ptr<FcFontSet, FontSetDeleter> fonts(FcFontList(nullptr, pattern.get(), objects.get()));
    if (!fonts) return {};
    for (int i = 0; i < fonts->nfont; ++i) {
        FcChar8* file = nullptr;
        if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) != FcResultMatch) continue;
        int weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
        FcPatternGetInteger(fonts->fonts[i], FC_WEIGHT, 0, &weight);
        FcPatternGetInteger(fonts->fonts[i], FC_SLANT, 0, &slant);
        const bool isRegular = weight <= FC_WEIGHT_MEDIUM && slant == FC_SLANT_ROMAN;
        (isRegular ? regular : others).emplace_back(reinterpret_cast<const char*>(file));
    }
    std::sort(regular.begin(), regular.end());
    std::sort(others.begin(), others.end());
    regular.insert(regular.end(), others.begin(), others.end());
    return regular;
}

// How much ink a sample of the font leaves.
qint64 inkOf(const QFont& font)
{
    QImage image(240, 40, QImage::Format_Grayscale8);
    image.fill(255);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(4, 30, QStringLiteral("Quarda Options Help"));
    painter.end();
    qint64 ink = 0;
    for (int y = 0; y < image.height(); ++y) {
        const uchar* row = image.constScanLine(y);
        for (int x = 0; x < image.width(); ++x) ink += 255 - row[x];
    }
    return ink;
}

// A bold face should leave clearly more ink than the regular one; a tenth more is far below
// what any real bold face gives.
bool boldFaceLooksBold(const QString& family)
{
    QFont regular(family);
    regular.setPixelSize(20);
    QFont bold = regular;
    bold.setBold(true);
    return inkOf(bold) * 10 > inkOf(regular) * 11;
}

}  // namespace

QFont boldFont(QFont font)
{
    font.setBold(true);
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) return font;
    // The answer is a fact about the installed faces; asked once per family.
    static QMap<QString, bool> looksBold;
    const QString family = QFontInfo(font).family();
    auto known = looksBold.find(family);
    if (known == looksBold.end()) known = looksBold.insert(family, boldFaceLooksBold(family));
    if (!*known) {
        // Asked for by its regular style and a bold weight, the font engine emboldens the
        // regular outlines itself.
        QFont regular = font;
        regular.setBold(false);
        font.setStyleName(QFontInfo(regular).styleName());
    }
    return font;
}

std::vector<std::string> tahomaFontFiles()
{
    if (const char* folder = std::getenv("QUARDA_FONTS_DIR"); folder && *folder) return filesInFolder(folder);
    std::vector<std::string> files = fontconfigFiles();
    if (files.empty()) files = filesInFolder(kWineFontsFolder);
    return files;
}

void addFontsFolderToSystemFonts()
{
    const char* configured = std::getenv("QUARDA_FONTS_DIR");
    const std::string folder = configured && *configured ? configured : kWineFontsFolder;
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec) || !FcInit()) return;
    FcConfigAppFontAddDir(nullptr, reinterpret_cast<const FcChar8*>(folder.c_str()));
}

int addApplicationFont(const std::string& file, std::string* familyName)
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return -1;
    const int id = QFontDatabase::addApplicationFont(QString::fromStdString(file));
    if (id >= 0 && familyName) {
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        *familyName = families.isEmpty() ? std::string() : families.front().toStdString();
    }
    return id;
}

void removeApplicationFont(int id)
{
    if (id >= 0 && qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QFontDatabase::removeApplicationFont(id);
}

}  // namespace quarda::platform::desktop
