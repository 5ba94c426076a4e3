#include "core/Integration.h"

#include <string>
#include <vector>

#include "core/Settings.h"
#include "platform/Files.h"
#include "platform/Registry.h"
#include "platform/desktop/DesktopAssociation.h"
#include "platform/desktop/Fonts.h"

namespace quarda {

bool TahomaLoaded = false;

namespace {

constexpr char kFileTypeKey[] = "QuardaFile";

// The ids of the font files added while TahomaLoaded is true; process-wide like the flag.
std::vector<int>& loadedFontIds()
{
    static std::vector<int> ids;
    return ids;
}

// Opens (creating) the key and writes its default value, the value with the empty name.
void writeDefaultValue(platform::Registry& registry, const std::string& keyPath, const std::string& value)
{
    registry.createKey(platform::RootKey::ClassesRoot, keyPath);
    registry.writeValue(platform::RootKey::ClassesRoot, keyPath, "",
                        platform::RegistryValue{platform::ValueType::String, value});
}

bool isTahoma(const std::string& family) { return platform::upperCase(family) == "TAHOMA"; }

}  // namespace

void RegisterFileType()
{
    const std::string program = platform::programPath();
    platform::Registry registry;
    writeDefaultValue(registry, kFileTypeKey, "Quarda Encrypted File");
    writeDefaultValue(registry, std::string(kFileTypeKey) + "\\DefaultIcon", "\"" + program + "\",0");
    writeDefaultValue(registry, std::string(kFileTypeKey) + "\\shell\\open\\command",
                      "\"" + program + "\" /DECRYPT \"%1\"");
    // The registry keys tell what the association is; the desktop learns it from its own files.
    platform::desktop::registerDesktopFileType(program);
}

void AssociateExtension(const char* extension)
{
    platform::Registry registry;
    writeDefaultValue(registry, extension, kFileTypeKey);
    platform::desktop::associateDesktopExtension(platform::programPath(), extension);
}

void StoreInstallPath() { WriteQuardaPath(platform::programPath()); }

void LoadTahomaFont()
{
    if (TahomaLoaded) return;  // already added; adding twice would need removing twice
    const std::vector<std::string> files = platform::desktop::tahomaFontFiles();
    if (files.empty()) return;  // nothing to add: the flag keeps its value

    bool haveTahoma = false;
    std::vector<int> ids;
    for (const std::string& file : files) {
        std::string family;
        const int id = platform::desktop::addApplicationFont(file, &family);
        if (id < 0) continue;
        ids.push_back(id);
        haveTahoma = haveTahoma || isTahoma(family);
    }
    if (!haveTahoma) {
        for (const int id : ids) platform::desktop::removeApplicationFont(id);
        TahomaLoaded = false;
        return;
    }
    loadedFontIds() = std::move(ids);
    TahomaLoaded = true;
}

void UnloadTahomaFont()
{
    if (!TahomaLoaded) return;
    for (const int id : loadedFontIds()) platform::desktop::removeApplicationFont(id);
    loadedFontIds().clear();
    // Cleared so that a second call does not remove what is no longer there.
    TahomaLoaded = false;
}

}  // namespace quarda
