#include "platform/shell/OpenWith.h"

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

#include <QProcess>
#include <QStringList>

#include "platform/XdgDirs.h"
#include "platform/shell/Locations.h"

namespace quarda::platform {
namespace {

std::vector<std::string> applicationFolders()
{
    std::vector<std::string> folders{startMenuFolder()};
    for (const auto& dir : xdg::dataDirs()) folders.push_back(childPath(dir.string(), "applications"));
    return folders;
}

std::optional<DesktopApplication> readDesktopFile(const std::string& folder, const std::string& id)
{
    std::ifstream in(childPath(folder, id));
    if (!in) return std::nullopt;
    DesktopApplication app{id, {}, {}};
    bool inEntry = false;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.front() == '[') {
            inEntry = line == "[Desktop Entry]";
            continue;
        }
        if (!inEntry) continue;
        if (line.rfind("Name=", 0) == 0 && app.name.empty()) app.name = line.substr(5);
        else if (line.rfind("Exec=", 0) == 0) app.exec = line.substr(5);
        else if (line == "NoDisplay=true" || line == "Hidden=true") return std::nullopt;
    }
    if (app.exec.empty()) return std::nullopt;
    if (app.name.empty()) app.name = id;
    return app;
}

}  // namespace

std::vector<DesktopApplication> applicationsFor(const std::string& mimeType)
{
    std::vector<DesktopApplication> apps;
    std::set<std::string> seen;
    const auto folders = applicationFolders();
    for (const auto& folder : folders) {
        std::ifstream cache(childPath(folder, "mimeinfo.cache"));
        for (std::string line; std::getline(cache, line);) {
            if (line.rfind(mimeType + "=", 0) != 0) continue;
            std::istringstream ids(line.substr(mimeType.size() + 1));
            for (std::string id; std::getline(ids, id, ';');) {
                if (id.empty() || !seen.insert(id).second) continue;
                // The first folder holding the desktop file wins, as in the menus.
                for (const auto& holder : folders)
                    if (auto app = readDesktopFile(holder, id)) {
                        apps.push_back(std::move(*app));
                        break;
                    }
            }
        }
    }
    return apps;
}

std::vector<std::string> commandLineFor(const std::string& exec, const std::vector<std::string>& paths)
{
    std::vector<std::string> words;
    std::string word;
    bool quoted = false, any = false;
    for (std::size_t i = 0; i < exec.size(); ++i) {
        const char c = exec[i];
        if (quoted && c == '\\' && i + 1 < exec.size()) {
            word += exec[++i];
        } else if (c == '"') {
            quoted = !quoted;
            any = true;
        } else if (c == ' ' && !quoted) {
            if (any || !word.empty()) words.push_back(word);
            word.clear();
            any = false;
        } else {
            word += c;
        }
    }
    if (any || !word.empty()) words.push_back(word);
    std::vector<std::string> out;
    bool placed = false;
    for (const auto& w : words) {
        if (w == "%f" || w == "%u") {
            if (!paths.empty()) out.push_back(paths.front());
            placed = true;
        } else if (w == "%F" || w == "%U") {
            out.insert(out.end(), paths.begin(), paths.end());
            placed = true;
        } else if (w.size() == 2 && w[0] == '%') {
            continue;  // %i, %c, %k and the deprecated codes carry nothing we have
        } else {
            std::string plain;
            for (std::size_t i = 0; i < w.size(); ++i) {
                if (w[i] == '%' && i + 1 < w.size()) {
                    if (w[i + 1] == '%') plain += '%';
                    ++i;
                } else {
                    plain += w[i];
                }
            }
            out.push_back(plain);
        }
    }
    if (!placed) out.insert(out.end(), paths.begin(), paths.end());
    return out;
}

bool launchApplication(const DesktopApplication& app, const std::vector<std::string>& paths)
{
    auto line = commandLineFor(app.exec, paths);
    if (line.empty()) return false;
    QStringList arguments;
    for (std::size_t i = 1; i < line.size(); ++i) arguments << QString::fromStdString(line[i]);
    return QProcess::startDetached(QString::fromStdString(line.front()), arguments);
}

}  // namespace quarda::platform
