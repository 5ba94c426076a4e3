#include "platform/Translations.h"

#include <filesystem>

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "platform/Files.h"

namespace quarda::platform {
namespace {

// Installs one translation, owned by the application; false when none is there for the locale.
bool install(QCoreApplication& app, const QString& name, const QString& folder)
{
    auto* translator = new QTranslator(&app);
    if (!translator->load(QLocale(), name, QStringLiteral("_"), folder)) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}

}  // namespace

std::string translationsFolder()
{
    const std::filesystem::path programFolder = std::filesystem::path(programPath()).parent_path();
    return (programFolder / QUARDA_SHARE_FROM_PROGRAMS / "translations").lexically_normal().string();
}

void loadTranslations(QCoreApplication& app)
{
    if (!install(app, QStringLiteral("pelora-quarda"), QString::fromStdString(translationsFolder()))) return;
    // Qt's standard dialogs (the file picker, a message box's buttons) in the same language.
    install(app, QStringLiteral("qtbase"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

}  // namespace quarda::platform
