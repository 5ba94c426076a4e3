#include "platform/shell/ContextMenu.h"

#include <QtGlobal>

#include <sys/stat.h>

#include <array>
#include <cstring>
#include <ctime>

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QMimeData>
#include <QMimeDatabase>
#include <QUrl>

#include "platform/Dialogs.h"
#include "platform/WideText.h"
#include "platform/ComObject.h"
#include "platform/shell/DataObject.h"
#include "platform/shell/ItemData.h"
#include "platform/shell/Locations.h"
#include "platform/shell/OpenWith.h"
#include "platform/shell/PopupMenu.h"
#include "platform/shell/FileInfo.h"
#include "platform/shell/fileops/ShellFileOperation.h"

namespace quarda::platform {
namespace {

struct CommandInfo {
    ShellCommand command;
    const char* verb;
    const char* text;
};
constexpr std::array kCommands = {
    CommandInfo{ShellCommand::Open, "open", QT_TRANSLATE_NOOP("Ui", "&Open")},
    CommandInfo{ShellCommand::OpenWith, "openwith", QT_TRANSLATE_NOOP("Ui", "Open &With...")},
    CommandInfo{ShellCommand::Cut, "cut", QT_TRANSLATE_NOOP("Ui", "Cu&t")},
    CommandInfo{ShellCommand::Copy, "copy", QT_TRANSLATE_NOOP("Ui", "&Copy")},
    CommandInfo{ShellCommand::Paste, "paste", QT_TRANSLATE_NOOP("Ui", "&Paste")},
    CommandInfo{ShellCommand::Rename, "rename", QT_TRANSLATE_NOOP("Ui", "Rena&me")},
    CommandInfo{ShellCommand::Delete, "delete", QT_TRANSLATE_NOOP("Ui", "&Delete")},
    CommandInfo{ShellCommand::Properties, "properties", QT_TRANSLATE_NOOP("Ui", "P&roperties")},
};

bool sameVerb(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto low = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (low(a[i]) != low(b[i])) return false;
    }
    return true;
}

struct Target {
    std::string relative;  // the item's list inside the folder
    std::string path;  // empty for a virtual item
    std::string parsingName;
    std::uint32_t attributes = 0;
};

class ContextMenu final : public ComObject<IContextMenu, IID_IContextMenu> {
public:
    ContextMenu(com::ComPtr<IShellFolder> folder, std::string folderList, std::vector<std::string> itemLists)
            : folder_(std::move(folder)), folderList_(std::move(folderList))
    {
        for (auto& relative : itemLists) {
            Target t;
            t.relative = std::move(relative);
            const auto* pidl = reinterpret_cast<ConstPidl>(t.relative.data());
            items::OwnedPidl full(items::join(reinterpret_cast<ConstPidl>(folderList_.data()), pidl));
            SHGetPathFromIDList(full.get(), &t.path);
            StrRet name;
            if (com::succeeded(folder_->GetDisplayNameOf(pidl, SHGDN_FORPARSING, &name)))
                t.parsingName = strRetText(name, pidl);
            t.attributes = SFGAO_FOLDER | SFGAO_FILESYSTEM | SFGAO_CANRENAME | SFGAO_CANDELETE | SFGAO_CANCOPY;
            ConstPidl one = pidl;
            if (com::failed(folder_->GetAttributesOf(1, &one, &t.attributes))) t.attributes = 0;
            targets_.push_back(std::move(t));
        }
    }

    HResult QueryContextMenu(PopupMenu* menu, std::uint32_t index, std::uint32_t first, std::uint32_t last,
                             std::uint32_t flags) override
    {
        if (!menu) return com::E_INVALIDARG;
        first_ = first;
        std::uint32_t used = 0;
        std::uint32_t position = index;
        for (const auto& c : kCommands) {
            const auto offset = static_cast<std::uint32_t>(c.command);
            if (first + offset > last) break;
            if ((flags & CMF_DEFAULTONLY) && c.command != ShellCommand::Open) break;
            if (c.command == ShellCommand::Cut || c.command == ShellCommand::Rename ||
                c.command == ShellCommand::Properties)
                menu->insert(position++, MenuEntry{0, {}, false, true, true});
            menu->insert(position++,
                         MenuEntry{first + offset, c.text, c.command == ShellCommand::Open, enabled(c.command), false});
            used = offset + 1;
        }
        return static_cast<HResult>(used);
    }

    HResult InvokeCommand(const CmInvokeCommandInfo* info) override
    {
        if (!info) return com::E_INVALIDARG;
        std::optional<ShellCommand> command;
        if (isVerbIdentifier(info->lpVerb)) {
            // The platform passes the offset from the first identifier.
            if (info->lpVerb < kCommands.size()) command = static_cast<ShellCommand>(info->lpVerb);
        } else {
            const char* verb = reinterpret_cast<const char*>(info->lpVerb);
            for (const auto& c : kCommands)
                if (sameVerb(verb, c.verb)) command = c.command;
        }
        if (!command) return com::E_INVALIDARG;
        if (!enabled(*command)) return com::E_FAIL;
        return run(*command, info->hwnd);
    }

    HResult GetCommandString(std::uintptr_t command, std::uint32_t, std::uint32_t*, char* name,
                             std::uint32_t size) override
    {
        if (command >= kCommands.size() || !name || size == 0) return com::E_INVALIDARG;
        std::strncpy(name, kCommands[command].verb, size - 1);
        name[size - 1] = 0;
        return com::S_OK;
    }

private:
    std::vector<std::string> paths() const
    {
        std::vector<std::string> out;
        for (const auto& t : targets_)
            if (!t.path.empty()) out.push_back(t.path);
        return out;
    }
    bool allHave(std::uint32_t bits) const
    {
        for (const auto& t : targets_)
            if ((t.attributes & bits) != bits) return false;
        return !targets_.empty();
    }
    bool oneFolder() const { return targets_.size() == 1 && allHave(SFGAO_FOLDER | SFGAO_FILESYSTEM); }

    static std::vector<std::string> clipboardFiles(bool* cut)
    {
        *cut = false;
        if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return {};
        const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
        if (!mime || !mime->hasFormat(QStringLiteral("text/uri-list"))) return {};
        const QByteArray special = mime->data(QStringLiteral("x-special/gnome-copied-files"));
        *cut = special.startsWith("cut");
        const QByteArray raw = mime->data(QStringLiteral("text/uri-list"));
        return pathsOfUriList(std::string_view(raw.constData(), static_cast<std::size_t>(raw.size())));
    }

    bool enabled(ShellCommand command) const
    {
        switch (command) {
        case ShellCommand::Open: return !targets_.empty();
        case ShellCommand::OpenWith: return targets_.size() == 1 && allHave(SFGAO_FILESYSTEM) && !allHave(SFGAO_FOLDER);
        case ShellCommand::Cut: return allHave(SFGAO_FILESYSTEM | SFGAO_CANDELETE);
        case ShellCommand::Copy: return allHave(SFGAO_FILESYSTEM | SFGAO_CANCOPY);
        case ShellCommand::Paste: {
            bool cut = false;
            return oneFolder() && !clipboardFiles(&cut).empty();
        }
        case ShellCommand::Rename: return targets_.size() == 1 && allHave(SFGAO_CANRENAME);
        case ShellCommand::Delete: return allHave(SFGAO_FILESYSTEM | SFGAO_CANDELETE);
        case ShellCommand::Properties: return !targets_.empty();
        }
        return false;
    }

    HResult fileOperation(WindowHandle owner, std::uint32_t kind, std::vector<std::string> sources, std::string target)
    {
        FileOperationRequest request;
        request.owner = owner;
        request.kind = static_cast<FileOperationKind>(kind);
        request.sources = std::move(sources);
        request.target = std::move(target);
        request.flags = FOF_ALLOWUNDO;
        const FileOperationResult result = runFileOperation(request);
        return result.code == 0 && !result.aborted ? com::S_OK : com::E_FAIL;
    }

    HResult putOnClipboard(bool cut)
    {
        if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return com::E_FAIL;
        const auto list = paths();
        auto data = makeFileDataObject(list);
        QMimeData* mime = toMimeData(data.get());
        QByteArray special = cut ? "cut" : "copy";
        for (const auto& p : list) special += "\n" + QByteArray::fromStdString(uriListOf({p})).trimmed();
        mime->setData(QStringLiteral("x-special/gnome-copied-files"), special);
        QGuiApplication::clipboard()->setMimeData(mime);
        return com::S_OK;
    }

    HResult run(ShellCommand command, WindowHandle owner)
    {
        switch (command) {
        case ShellCommand::Open: {
            bool all = true;
            for (const auto& t : targets_) {
                const QUrl url = t.path.empty() ? QUrl(QString::fromStdString(t.parsingName))
                                                : QUrl::fromLocalFile(QString::fromStdString(t.path));
                all = QDesktopServices::openUrl(url) && all;
            }
            return all ? com::S_OK : com::E_FAIL;
        }
        case ShellCommand::OpenWith: {
            const std::string path = targets_.front().path;
            const QMimeType mime = QMimeDatabase().mimeTypeForFile(QString::fromStdString(path));
            const auto apps = applicationsFor(mime.name().toStdString());
            std::vector<std::string> names;
            for (const auto& a : apps) names.push_back(a.name);
            if (names.empty()) return com::E_FAIL;
            const auto chosen = dialogs().chooseApplication(owner, names);
            if (!chosen || *chosen >= apps.size()) return com::S_FALSE;
            return launchApplication(apps[*chosen], {path}) ? com::S_OK : com::E_FAIL;
        }
        case ShellCommand::Cut: return putOnClipboard(true);
        case ShellCommand::Copy: return putOnClipboard(false);
        case ShellCommand::Paste: {
            bool cut = false;
            auto sources = clipboardFiles(&cut);
            const HResult hr = fileOperation(owner, cut ? 1u : 2u, std::move(sources), targets_.front().path);
            if (cut && com::succeeded(hr)) QGuiApplication::clipboard()->clear();
            return hr;
        }
        case ShellCommand::Rename: {
            const Target& t = targets_.front();
            const auto pidl = reinterpret_cast<ConstPidl>(t.relative.data());
            StrRet current;
            std::string oldName;
            if (com::succeeded(folder_->GetDisplayNameOf(pidl, SHGDN_INFOLDER | SHGDN_FOREDITING, &current)))
                oldName = strRetText(current, pidl);
            const auto name = dialogs().askNewName(owner, oldName);
            if (!name) return com::S_FALSE;
            return folder_->SetNameOf(owner, pidl, toWide(*name).c_str(), SHGDN_NORMAL, nullptr);
        }
        case ShellCommand::Delete: return fileOperation(owner, 3, paths(), {});
        case ShellCommand::Properties:
            showMessage(MessageKind::Information, Buttons::Ok, propertiesText(), "Properties");
            return com::S_OK;
        }
        return com::E_FAIL;
    }

    std::string propertiesText() const
    {
        std::string text;
        for (const auto& t : targets_) {
            if (!text.empty()) text += "\r\n\r\n";
            const std::string where = t.path.empty() ? t.parsingName : t.path;
            items::OwnedPidl full(items::join(reinterpret_cast<ConstPidl>(folderList_.data()),
                                              reinterpret_cast<ConstPidl>(t.relative.data())));
            ShFileInfo info;
            SHGetFileInfo(reinterpret_cast<const char*>(full.get()), 0, &info, sizeof info,
                          SHGFI_PIDL | SHGFI_DISPLAYNAME | SHGFI_TYPENAME);
            text += std::string("Name: ") + info.szDisplayName + "\r\nType: " + info.szTypeName +
                    "\r\nLocation: " + where;
            struct stat st {};
            if (!t.path.empty() && stat(t.path.c_str(), &st) == 0) {
                if (!S_ISDIR(st.st_mode)) text += "\r\nSize: " + std::to_string(st.st_size) + " bytes";
                char when[64] = {};
                std::tm local{};
                localtime_r(&st.st_mtime, &local);
                std::strftime(when, sizeof when, "%Y-%m-%d %H:%M:%S", &local);
                text += std::string("\r\nModified: ") + when;
                char mode[11] = "----------";
                const char* bits = "rwxrwxrwx";
                for (int i = 0; i < 9; ++i)
                    if (st.st_mode & (0400 >> i)) mode[i + 1] = bits[i];
                if (S_ISDIR(st.st_mode)) mode[0] = 'd';
                text += std::string("\r\nPermissions: ") + mode;
            }
        }
        return text;
    }

    com::ComPtr<IShellFolder> folder_;
    std::string folderList_;
    std::vector<Target> targets_;
    std::uint32_t first_ = 0;
};

}  // namespace

com::ComPtr<IContextMenu> makeContextMenu(com::ComPtr<IShellFolder> folder, std::string folderList,
                                          std::vector<std::string> itemLists)
{
    return owned<IContextMenu>(new ContextMenu(std::move(folder), std::move(folderList), std::move(itemLists)));
}

}  // namespace quarda::platform
