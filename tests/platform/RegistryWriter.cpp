// Writes "<prefix>0" .. "<prefix>N-1" as settings, each its own write; used by the test of two
// processes writing at once.
#include <cstdlib>
#include <iostream>
#include <string>

#include "platform/RegistryStore.h"

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: registry_writer PREFIX COUNT\n";
        return 2;
    }
    const std::string prefix = argv[1];
    const int count = std::atoi(argv[2]);
    try {
        for (int i = 0; i < count; ++i) {
            quarda::platform::RegistryStore store("Software\\Lumenforge\\Quarda");
            store.writeInteger("Concurrency", prefix + std::to_string(i), i);
        }
    } catch (const std::exception& e) {
        std::cerr << e.what() << '\n';
        return 1;
    }
    return 0;
}
