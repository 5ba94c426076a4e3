#pragma once
// The 25-bit cipher engine: its class, its interface in slot order, its component file.
#include <string>

#include "interfaces/EngineClasses.h"
#include "platform/Com.h"
#include "platform/SecureMemory.h"

namespace quarda::engine25 {

inline constexpr com::Guid CLSID_CoQuarda25DllVer = com::guid(QUARDA_ENGINE25_CLSID);
inline constexpr com::Guid IID_IQuarda25DllVer = com::guid("{256D7774-F671-4BA2-9109-B6AE2B0D40BD}");
inline constexpr char kComponentFileName[] = QUARDA_ENGINE25_FILE;

// Slots 0..6 are IUnknown and IDispatch. Strings are UTF-16 (see WideText.h for file names);
// passwords and plain texts travel on secret pages.
// Differs from the 128-bit interface only in slot 12, which answers a plain 16-bit boolean.
struct IQuarda25DllVer : com::IDispatch {
    virtual com::HResult EncryptFile(const std::u16string& path, const SecretWide& password) = 0;  // 7
    virtual com::HResult DecryptFile(const std::u16string& path, const SecretWide& password) = 0;  // 8
    virtual com::HResult GetEngineName(std::u16string* name) = 0;  // 9
    virtual com::HResult GetFormatVersion(std::int32_t* version) = 0;  // 10
    virtual com::HResult IsEncryptedFile(const std::u16string& path, com::VariantBool* result) = 0;  // 11
    virtual com::HResult RecognizesFile(const std::u16string& path, com::VariantBool* result) = 0;  // 12
    virtual com::HResult CheckPassword(const std::u16string& path, const SecretWide& password,
                                       com::VariantBool* result) = 0;  // 13
    virtual com::HResult EncryptText(const SecretWide& text, const SecretWide& password,
                                     std::u16string* cipherText) = 0;  // 14
    virtual com::HResult DecryptText(const std::u16string& text, const SecretWide& password,
                                     SecretWide* plainText) = 0;  // 15

protected:
    ~IQuarda25DllVer() = default;
};

}  // namespace quarda::engine25
