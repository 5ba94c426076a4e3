#include "shell/DropTarget.h"

#include "shell/OleGlobals.h"

namespace quarda::shell {

using namespace quarda::platform;

std::uint32_t TzoDropTarget::EffectFromKeys(std::uint32_t keyState)
{
    if ((keyState & MK_CONTROL) && (keyState & MK_SHIFT)) return DROPEFFECT_LINK;
    if (keyState & MK_CONTROL) return DROPEFFECT_COPY;
    return DROPEFFECT_MOVE;
}

bool TzoDropTarget::GetFiles(std::vector<std::string>& strings)
{
    if (!DataObject) return false;
    GetDroppedFiles(DataObject.get(), strings);  // no list leaves strings as they were
    return true;
}

HResult TzoDropTarget::DragEnter(IDataObject* data, std::uint32_t keyState, Point point, std::uint32_t* effect)
{
    std::uint32_t scratch = DROPEFFECT_NONE;
    std::uint32_t& result = effect ? *effect : scratch;
    result = DROPEFFECT_NONE;
    FormatEtc format;
    InitFormatEtc(format, CF_HDROP, TYMED_HGLOBAL);
    DataObject.reset();
    if (data) data->QueryInterface(IID_IDataObject, DataObject.put());
    GetDroppedFolder(DataObject.get(), SourceFolder);
    if (DataObject && DataObject->QueryGetData(&format) == com::S_OK) {
        Effect = EffectFromKeys(keyState);
        if (OnDragEnter) OnDragEnter(this, keyState, point, result);
        result = Effect;
    }
    return com::S_OK;
}

HResult TzoDropTarget::DragOver(std::uint32_t keyState, Point point, std::uint32_t* effect)
{
    std::uint32_t scratch = DROPEFFECT_NONE;
    std::uint32_t& result = effect ? *effect : scratch;
    if (!DataObject) {
        result = DROPEFFECT_NONE;
        return com::S_OK;
    }
    Effect = EffectFromKeys(keyState);
    if (OnDragOver) OnDragOver(this, keyState, point, result);
    result = Effect;
    return com::S_OK;
}

HResult TzoDropTarget::DragLeave()
{
    DataObject.reset();
    if (OnDragLeave) OnDragLeave(this);
    return com::S_OK;
}

HResult TzoDropTarget::Drop(IDataObject*, std::uint32_t keyState, Point point, std::uint32_t* effect)
{
    std::uint32_t scratch = DROPEFFECT_NONE;
    std::uint32_t& result = effect ? *effect : scratch;
    // The names come from the data object held since DragEnter, read by the handler's GetFiles.
    if (OnDrop) OnDrop(this, keyState, point, result);
    result = Effect;
    DataObject.reset();
    return com::S_OK;
}

}  // namespace quarda::shell
