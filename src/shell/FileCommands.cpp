#include "shell/FileCommands.h"

#include "platform/WideText.h"
#include "platform/shell/fileops/ShellFileOperation.h"
#include "platform/shell/fileops/ShellLink.h"

namespace quarda::shell {

std::vector<char> MakeDoubleNullList(const std::vector<std::string>& strings)
{
    std::size_t size = 1;
    for (const auto& s : strings) size += s.size() + 1;
    std::vector<char> block(size, '\0');
    std::size_t at = 0;
    for (const auto& s : strings) {
        s.copy(block.data() + at, s.size());
        at += s.size() + 1;
    }
    return block;
}

bool ShellFileOperation(QWidget* ownerWindow, unsigned operation, const std::vector<std::string>& files,
                        const std::string& targetFolder)
{
    if (operation != FO_MOVE && operation != FO_COPY && operation != FO_DELETE) return false;
    const std::vector<char> sources = MakeDoubleNullList(files);
    platform::ShellFileOpRecord record;
    record.owner = ownerWindow;
    record.operation = operation;
    record.from = sources.data();
    record.to = targetFolder.c_str();
    record.flags = platform::FOF_ALLOWUNDO;
    record.progressTitle = "";
    platform::shellFileOperation(record);
    return true;
}

com::HResult CreateShortcut(const std::string& targetPath, const std::string& linkFileName,
                            const std::string& description)
{
    com::ComPtr<platform::IShellLinkA> link;
    const com::HResult created = platform::createShellObject(platform::CLSID_ShellLink, platform::IID_IShellLinkA,
                                                             link.put());
    if (com::failed(created)) return created;
    link->SetPath(targetPath.c_str());
    link->SetDescription(description.c_str());
    com::ComPtr<platform::IPersistFile> file;
    if (com::failed(link->QueryInterface(platform::IID_IPersistFile, file.put()))) return com::S_OK;
    if (linkFileName.empty()) return com::S_OK;
    return file->Save(toWide(linkFileName).c_str(), true);
}

}  // namespace quarda::shell
