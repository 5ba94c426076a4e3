#pragma once
// Object creation by class identifier. A class is registered either per user in the registry
// (HKEY_CLASSES_ROOT\CLSID\{...}\InprocServer32, default value = path of the shared object) or by
// a registration file that an installed component ships beside itself in the system directory:
// "<name>.classes", one line per class: "{CLSID} <shared object>", the path relative to that
// folder. The per-user registration wins. A component exports QuardaCreateInstance.
#include <stdexcept>
#include <string>

#include "platform/Com.h"

namespace quarda::com {

// Signature of the function every component exports under kCreateInstanceSymbol.
using CreateInstanceFunction = HResult (*)(const Guid* clsid, const Guid* iid, void** object);
inline constexpr char kCreateInstanceSymbol[] = "QuardaCreateInstance";
inline constexpr char kRegistrationSuffix[] = ".classes";

// Raised when a registered object cannot be made.
class ComError : public std::runtime_error {
public:
    ComError(HResult code, const std::string& message) : std::runtime_error(message), code_(code) {}
    HResult code() const { return code_; }

private:
    HResult code_;
};

// Text for a result code, as the platform would word it ("Class not registered", ...).
std::string resultMessage(HResult hr);

// The folder the engine components are installed in: $QUARDA_SYSTEM_DIR when set, else
// <libdir>/pelora-quarda of the installation the running program belongs to.
std::string systemDirectory();

// The shared object registered for a class, or empty when none is.
std::string registeredServer(const Guid& clsid);

// Makes an object of the class and asks it for iid; returns the result code. On failure a
// description of why is stored in *why when given.
HResult createInstance(const Guid& clsid, const Guid& iid, void** object, std::string* why = nullptr);

}  // namespace quarda::com
