#pragma once
// The drop target of a shell control's window: accepts data objects with a file list, proposes
// an effect from the keys held, remembers the folder the files come from, and hands every step
// to the owner's handlers, which decide through Effect.
#include <functional>
#include <string>
#include <vector>

#include "platform/ComObject.h"
#include "platform/shell/ShellInterfaces.h"

namespace quarda::shell {

class TzoDropTarget final : public platform::ComObject<platform::IDropTarget, platform::IID_IDropTarget> {
public:
    using DragEvent = std::function<void(TzoDropTarget* sender, std::uint32_t keyState, platform::Point point,
                                         std::uint32_t& effect)>;
    using LeaveEvent = std::function<void(TzoDropTarget* sender)>;

    TzoDropTarget() = default;

    // Move by default, copy with Ctrl, link with Ctrl+Shift; Shift alone keeps move.
    static std::uint32_t EffectFromKeys(std::uint32_t keyState);

    // Appends the held data object's file names; false when no data object is held.
    bool GetFiles(std::vector<std::string>& strings);

    platform::HResult DragEnter(platform::IDataObject* data, std::uint32_t keyState, platform::Point point,
                                std::uint32_t* effect) override;
    platform::HResult DragOver(std::uint32_t keyState, platform::Point point, std::uint32_t* effect) override;
    platform::HResult DragLeave() override;
    platform::HResult Drop(platform::IDataObject* data, std::uint32_t keyState, platform::Point point,
                           std::uint32_t* effect) override;

    com::ComPtr<platform::IDataObject> DataObject;
    std::uint32_t Effect = platform::DROPEFFECT_COPY;
    std::string SourceFolder;
    platform::WindowHandle OwnerWindow = nullptr;
    DragEvent OnDragEnter;
    DragEvent OnDragOver;
    LeaveEvent OnDragLeave;
    DragEvent OnDrop;
};

}  // namespace quarda::shell
