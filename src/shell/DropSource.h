#pragma once
// The drop source a shell control hands to the drag loop when an item is dragged out of it.
#include "platform/ComObject.h"
#include "platform/shell/ShellInterfaces.h"

namespace quarda::shell {

class TzoDropSource final : public platform::ComObject<platform::IDropSource, platform::IID_IDropSource> {
public:
    TzoDropSource() = default;

    // Escape cancels; while the left or right button is held the drag goes on; else it drops.
    platform::HResult QueryContinueDrag(bool escapePressed, std::uint32_t keyState) override;
    platform::HResult GiveFeedback(std::uint32_t effect) override;
};

}  // namespace quarda::shell
