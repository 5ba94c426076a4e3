#include "shell/DropSource.h"

namespace quarda::shell {

using namespace quarda::platform;

HResult TzoDropSource::QueryContinueDrag(bool escapePressed, std::uint32_t keyState)
{
    if (escapePressed) return DRAGDROP_S_CANCEL;
    if (keyState & (MK_LBUTTON | MK_RBUTTON)) return com::S_OK;
    return DRAGDROP_S_DROP;
}

HResult TzoDropSource::GiveFeedback(std::uint32_t) { return DRAGDROP_S_USEDEFAULTCURSORS; }

}  // namespace quarda::shell
