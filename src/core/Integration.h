#pragma once
// Integration with the desktop: the file association, the install path, the Tahoma font.
namespace quarda {

void RegisterFileType();
void AssociateExtension(const char* extension);
void StoreInstallPath();

extern bool TahomaLoaded;
void LoadTahomaFont();
void UnloadTahomaFont();

}  // namespace quarda
