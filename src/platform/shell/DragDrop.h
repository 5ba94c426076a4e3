#pragma once
// OLE drag and drop over Qt's: a registered window's drag events reach its drop target with
// the platform's key state, screen point and effect; a drag out runs a QDrag carrying the
// data object's file list as text/uri-list.
#include <Qt>

#include "platform/shell/ShellInterfaces.h"

namespace quarda::platform {

// Registration holds a reference to the target until it is revoked or the window goes.
HResult RegisterDragDrop(WindowHandle window, IDropTarget* target);
HResult RevokeDragDrop(WindowHandle window);
// An external lock holds one reference per lock; unlocking drops it.
HResult CoLockObjectExternal(com::IUnknown* object, bool lock, bool lastUnlockReleases);
// Runs the drag loop; *effect is the effect the drop target reported (DROPEFFECT_NONE when it
// was cancelled). Answers DRAGDROP_S_DROP or DRAGDROP_S_CANCEL.
HResult DoDragDrop(IDataObject* data, IDropSource* source, std::uint32_t allowed, std::uint32_t* effect);

// The platform's key state from Qt's modifiers and buttons, and effects from Qt's actions.
std::uint32_t keyStateOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons);
std::uint32_t effectsOf(Qt::DropActions actions);
Qt::DropAction actionOf(std::uint32_t effect);

}  // namespace quarda::platform
