// Runs one file operation of an engine component in a process of its own, so the tests can
// limit it (a file size limit standing in for a full disk) or kill it midway.
// engine_child COMPONENT 128|25 encrypt|decrypt PATH PASSWORD [FSIZE-LIMIT]
#include <dlfcn.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "interfaces/Quarda25ActiveDLL_TLB.h"
#include "interfaces/QuardaActiveDLL_TLB.h"
#include "platform/ComRuntime.h"
#include "platform/WideText.h"

using namespace quarda;

int main(int argc, char** argv)
{
    if (argc < 6) {
        std::fprintf(stderr, "usage: engine_child COMPONENT 128|25 encrypt|decrypt PATH PASSWORD [LIMIT]\n");
        return 64;
    }
    const std::string bits = argv[2], op = argv[3];
    if (argc > 6 && std::atoll(argv[6]) > 0) {
        signal(SIGXFSZ, SIG_IGN);  // a write past the limit then fails with EFBIG
        const rlim_t limit = static_cast<rlim_t>(std::atoll(argv[6]));
        const rlimit rl{limit, limit};
        if (setrlimit(RLIMIT_FSIZE, &rl) != 0) return 65;
    }
    void* module = dlopen(argv[1], RTLD_NOW);
    if (!module) return 67;
    auto create = reinterpret_cast<com::CreateInstanceFunction>(dlsym(module, com::kCreateInstanceSymbol));
    const std::u16string path = toWide(argv[4]);
    const SecretWide password = secretWide(argv[5]);
    com::HResult hr;
    com::IUnknown* object = nullptr;
    if (bits == "25") {
        engine25::IQuarda25DllVer* e = nullptr;
        if (com::failed(create(&engine25::CLSID_CoQuarda25DllVer, &engine25::IID_IQuarda25DllVer,
                               reinterpret_cast<void**>(&e))))
            return 68;
        hr = op == "encrypt" ? e->EncryptFile(path, password) : e->DecryptFile(path, password);
        object = e;
    } else {
        engine128::IQuarda128DllVer* e = nullptr;
        if (com::failed(create(&engine128::CLSID_CoQuarda128DllVer, &engine128::IID_IQuarda128DllVer,
                               reinterpret_cast<void**>(&e))))
            return 68;
        hr = op == "encrypt" ? e->EncryptFile(path, password) : e->DecryptFile(path, password);
        object = e;
    }
    if (com::succeeded(hr)) return 0;
    com::IErrorInfo* info = nullptr;
    if (com::succeeded(object->QueryInterface(com::IID_IErrorInfo, reinterpret_cast<void**>(&info)))) {
        std::u16string text;
        info->GetDescription(&text);
        std::printf("%s", fromWide(text).c_str());
        info->Release();
    }
    object->Release();
    return 1;
}
