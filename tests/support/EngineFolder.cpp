#include "support/EngineFolder.h"

#include <filesystem>

#include "interfaces/Quarda25ActiveDLL_TLB.h"
#include "interfaces/QuardaActiveDLL_TLB.h"

namespace quarda::test {

namespace {

namespace fs = std::filesystem;

// Links every file of the build's engine folder that shares the component's stem.
void placeEngine(const fs::path& folder, const fs::path& component, bool registered)
{
    const std::string stem = component.stem().string() + ".";
    bool placed = false;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(engineDirectory(), ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(stem, 0) != 0) continue;
        if (!registered && name != component.string()) continue;
        fs::create_symlink(entry.path(), folder / name);
        placed = true;
    }
    if (!placed) writeFile((folder / component).string(), "");
}

}  // namespace

EngineFolder::EngineFolder(bool with128, bool with25, Registered registered)
        : text_(folder_.path().string()), variable_("QUARDA_SYSTEM_DIR", text_)
{
    const bool classes = registered == Registered::Yes;
    if (with128) placeEngine(folder_.path(), engine128::kComponentFileName, classes);
    if (with25) placeEngine(folder_.path(), engine25::kComponentFileName, classes);
}

}  // namespace quarda::test
