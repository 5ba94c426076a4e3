#include "shell/OleGlobals.h"

#include "core/Messages.h"
#include "platform/Dialogs.h"
#include "platform/ProgramEnd.h"
#include "platform/shell/Allocator.h"
#include "platform/shell/DataObject.h"

namespace quarda::shell {
namespace {

using namespace quarda::platform;

IMalloc*& moduleAllocator()
{
    static IMalloc* held = nullptr;  // process-wide from start-up to shutdown
    return held;
}

// Reads every name of the medium's drop list; the medium is released afterwards.
std::vector<std::string> namesOf(StgMedium& medium)
{
    std::vector<std::string> names;
    const std::uint32_t count = DragQueryFile(medium.hGlobal, 0xFFFFFFFF, nullptr, 0);
    for (std::uint32_t i = 0; i < count; ++i) {
        // Sized from the name itself: a Linux path may be longer than the shell's 260 bytes.
        std::string name(DragQueryFile(medium.hGlobal, i, nullptr, 0), '\0');
        DragQueryFile(medium.hGlobal, i, name.data(), static_cast<std::uint32_t>(name.size() + 1));
        names.push_back(std::move(name));
    }
    ReleaseStgMedium(&medium);
    return names;
}

bool fetchDropList(IDataObject* dataObject, StgMedium& medium)
{
    if (!dataObject) return false;
    FormatEtc format;
    InitFormatEtc(format, CF_HDROP, TYMED_HGLOBAL);
    return dataObject->GetData(&format, &medium) == com::S_OK;
}

}  // namespace

void InitializeShellControls()
{
    OleInitialize(nullptr);
    IMalloc* allocator = nullptr;
    if (com::failed(SHGetMalloc(&allocator)) || !allocator) {
        showMessage(MessageKind::Plain, Buttons::Ok, messages::kNoShellAllocator);
        terminateProgram(1);
    }
    if (moduleAllocator()) moduleAllocator()->Release();
    moduleAllocator() = allocator;
}

void FinalizeShellControls()
{
    OleUninitialize();
    if (IMalloc* allocator = std::exchange(moduleAllocator(), nullptr)) allocator->Release();
}

IMalloc* ShellMalloc() { return moduleAllocator(); }

void InitFormatEtc(FormatEtc& formatEtc, std::uint16_t clipFormat, std::uint32_t tymed)
{
    formatEtc.cfFormat = clipFormat;
    formatEtc.ptd = nullptr;
    formatEtc.dwAspect = DVASPECT_CONTENT;
    formatEtc.lindex = -1;
    formatEtc.tymed = tymed;
}

bool GetDroppedFiles(IDataObject* dataObject, std::vector<std::string>& strings)
{
    StgMedium medium;
    if (!fetchDropList(dataObject, medium)) return false;
    for (auto& name : namesOf(medium)) strings.push_back(std::move(name));
    return true;
}

void GetDroppedFolder(IDataObject* dataObject, std::string& folder)
{
    folder.clear();
    StgMedium medium;
    if (!fetchDropList(dataObject, medium)) return;
    const auto names = namesOf(medium);
    if (names.empty()) return;
    folder = names.front().substr(0, names.front().find_last_of('/') + 1);
}

}  // namespace quarda::shell
