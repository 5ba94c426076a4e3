#include "platform/ComRuntime.h"

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/Files.h"
#include "platform/Registry.h"

namespace quarda::com {

std::string resultMessage(HResult hr)
{
    switch (hr) {
    case S_OK: return "The operation completed successfully";
    case E_NOTIMPL: return "Not implemented";
    case E_NOINTERFACE: return "Interface not supported";
    case E_POINTER: return "Invalid pointer";
    case E_ABORT: return "Operation aborted";
    case E_FAIL: return "Unspecified error";
    case E_OUTOFMEMORY: return "Not enough memory";
    case E_INVALIDARG: return "The parameter is incorrect";
    case CLASS_E_CLASSNOTAVAILABLE: return "ClassFactory cannot supply requested class";
    case REGDB_E_CLASSNOTREG: return "Class not registered";
    case CO_E_DLLNOTFOUND: return "The component's shared object could not be found";
    case CO_E_ERRORINDLL: return "The component's shared object could not be loaded";
    default: break;
    }
    std::ostringstream s;
    s << "Error 0x" << std::hex << std::uppercase << static_cast<std::uint32_t>(hr);
    return s.str();
}

std::string systemDirectory()
{
    if (const char* dir = std::getenv("QUARDA_SYSTEM_DIR"); dir && *dir) return dir;
    const std::filesystem::path program = platform::programPath();
    return (program.parent_path() / QUARDA_ENGINES_FROM_PROGRAMS).lexically_normal().string();
}

namespace {

std::string serverFromRegistrationFiles(const Guid& clsid)
{
    const std::filesystem::path dir = systemDirectory();
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        const auto name = entry.path().filename().string();
        if (name.size() <= sizeof kRegistrationSuffix - 1 ||
            name.compare(name.size() - (sizeof kRegistrationSuffix - 1), std::string::npos, kRegistrationSuffix) != 0)
            continue;
        std::ifstream in(entry.path());
        std::string line;
        while (std::getline(in, line)) {
            std::istringstream fields(line);
            std::string id, server;
            if (!(fields >> id >> server) || id.front() == '#') continue;
            const auto parsed = Guid::parse(id);
            if (!parsed || !(*parsed == clsid)) continue;
            const std::filesystem::path p(server);
            return p.is_absolute() ? p.string() : (dir / p).string();
        }
    }
    return {};
}

}  // namespace

std::string registeredServer(const Guid& clsid)
{
    platform::Registry registry;
    const auto value = registry.readValue(platform::RootKey::ClassesRoot,
                                          "CLSID\\" + clsid.toString() + "\\InprocServer32", "");
    if (value && value->type == platform::ValueType::String && !value->data.empty()) return value->data;
    return serverFromRegistrationFiles(clsid);
}

HResult createInstance(const Guid& clsid, const Guid& iid, void** object, std::string* why)
{
    if (!object) return E_POINTER;
    *object = nullptr;
    auto fail = [&](HResult hr, std::string text) {
        if (why) *why = std::move(text);
        return hr;
    };
    const std::string server = registeredServer(clsid);
    if (server.empty()) return fail(REGDB_E_CLASSNOTREG, resultMessage(REGDB_E_CLASSNOTREG));
    if (!platform::fileExists(server)) return fail(CO_E_DLLNOTFOUND, resultMessage(CO_E_DLLNOTFOUND) + ": " + server);

    // Loaded components stay loaded: objects of theirs may live to the end of the program.
    void* module = ::dlopen(server.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        const char* err = ::dlerror();
        return fail(CO_E_ERRORINDLL, resultMessage(CO_E_ERRORINDLL) + ": " + (err ? err : server));
    }
    auto create = reinterpret_cast<CreateInstanceFunction>(::dlsym(module, kCreateInstanceSymbol));
    if (!create)
        return fail(CO_E_ERRORINDLL,
                    resultMessage(CO_E_ERRORINDLL) + ": " + server + " has no " + kCreateInstanceSymbol);
    const HResult hr = create(&clsid, &iid, object);
    if (failed(hr)) {
        *object = nullptr;
        return fail(hr, resultMessage(hr));
    }
    return hr;
}

}  // namespace quarda::com
