#include "platform/Translations.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string_view>

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include "platform/Files.h"

namespace quarda::platform {
namespace {

std::string variable(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

// "de_DE.UTF-8@euro" without its codeset and modifier: "de_DE".
std::string_view languageOf(std::string_view locale) { return locale.substr(0, locale.find_first_of(".@")); }

bool isProgramsOwn(std::string_view language)
{
    return language.empty() || language == "C" || language == "POSIX" || language == "en" ||
           language.starts_with("en_");
}

// The translation file of base for language ("de_AT": base_de_AT.qm, else base_de.qm) in folder.
std::optional<std::string> translationFile(const std::string& folder, const std::string& base,
                                           std::string_view language)
{
    for (std::string_view name = language; !name.empty();) {
        const std::filesystem::path file = std::filesystem::path(folder) / (base + "_" + std::string(name) + ".qm");
        std::error_code error;
        if (std::filesystem::is_regular_file(file, error)) return file.string();
        const std::size_t cut = name.rfind('_');
        name = cut == std::string_view::npos ? std::string_view{} : name.substr(0, cut);
    }
    return std::nullopt;
}

// Installs one translation, owned by the application.
bool install(QCoreApplication& app, const std::string& file)
{
    auto* translator = new QTranslator(&app);
    if (!translator->load(QString::fromStdString(file))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}

}  // namespace

LocaleVariables LocaleVariables::current()
{
    return {variable("LANGUAGE"), variable("LC_ALL"), variable("LC_MESSAGES"), variable("LANG")};
}

std::vector<std::string> messageLanguages(const LocaleVariables& variables)
{
    const std::string& locale = !variables.all.empty()        ? variables.all
                                : !variables.messages.empty() ? variables.messages
                                                              : variables.lang;
    // As the C library has it for its own messages: no locale, or exactly C or POSIX, sets LANGUAGE
    // aside; C.UTF-8 does not.
    if (locale.empty() || locale == "C" || locale == "POSIX") return {};
    const std::string_view own = languageOf(locale);
    std::vector<std::string> languages;
    std::string_view list = variables.language;
    while (!list.empty()) {
        const std::size_t end = list.find(':');
        if (const std::string_view entry = languageOf(list.substr(0, end)); !entry.empty())
            languages.emplace_back(entry);
        list = end == std::string_view::npos ? std::string_view{} : list.substr(end + 1);
    }
    if (languages.empty() && !own.empty() && own != "C" && own != "POSIX") languages.emplace_back(own);
    return languages;
}

std::string translationsFolder()
{
    const std::filesystem::path programFolder = std::filesystem::path(programPath()).parent_path();
    return (programFolder / QUARDA_SHARE_FROM_PROGRAMS / "translations").lexically_normal().string();
}

void loadTranslations(QCoreApplication& app)
{
    const std::string folder = translationsFolder();
    for (const std::string& language : messageLanguages(LocaleVariables::current())) {
        // English is the program's own: a later language in the list is not wanted over it.
        if (isProgramsOwn(language)) return;
        const auto file = translationFile(folder, "pelora-quarda", language);
        if (!file || !install(app, *file)) continue;
        // Qt's standard dialogs (the file picker, a message box's buttons) in the same language.
        const std::string qtFolder = QLibraryInfo::path(QLibraryInfo::TranslationsPath).toStdString();
        if (const auto qt = translationFile(qtFolder, "qtbase", language)) install(app, *qt);
        return;
    }
}

}  // namespace quarda::platform
