#pragma once
// What an engine object may offer beside its engine interface: text encrypted and decrypted as
// UTF-8 where it stands, on the caller's secret pages, so a long text costs neither the UTF-16
// copies of EncryptText and DecryptText nor a second buffer of its size. A caller asks for it
// with QueryInterface(IID_IQuardaTextInPlace); an engine without it answers E_NOINTERFACE, and
// the engine interface's slots stay as they are.
#include "platform/Com.h"
#include "platform/SecureMemory.h"

namespace quarda::text {

// Offered by the engine object. Slots 0..2 are IUnknown.
struct IQuardaTextInPlace : com::IUnknown {
    // The plain text in *text becomes its armored cipher text: what EncryptText answers, in
    // UTF-8. Its pages grow as they need to, without a copy of the plain text.
    virtual com::HResult EncryptTextInPlace(SecretString* text, const SecretWide& password) = 0;  // 3
    // The armored text in *text becomes its plain text: what DecryptText answers, in UTF-8.
    // A refusal before the text is changed (not this engine's text, damaged armor, a wrong
    // password, too long) leaves *text as it was; damage found in the message after that leaves
    // it empty. Either way the call fails as DecryptText would, with the same description.
    virtual com::HResult DecryptTextInPlace(SecretString* text, const SecretWide& password) = 0;  // 4

protected:
    ~IQuardaTextInPlace() = default;
};

inline constexpr com::Guid IID_IQuardaTextInPlace = com::guid("{5E187C38-104B-4244-BA6B-3D86AA7B79E9}");

}  // namespace quarda::text
