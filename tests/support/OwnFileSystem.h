#pragma once
// A small file system of a test's own, mounted over a folder where this process and the
// programs it starts see it, and nobody else: the first one moves the process into a mount
// namespace of its own (so it must come before any thread is started, as each test runs in a
// process of its own), and whatever ends the process, nothing stays mounted. Needs root, as the
// suites run; elsewhere mounted() is false and the test skips.
#include <string>

namespace quarda::test {

class OwnFileSystem {
public:
    enum class Kind {
        // Holds extended attributes of the user namespace and access control lists: tmpfs where
        // the kernel gives it both, else a loop-mounted ext4 image.
        Attributes,
        // Holds no extended attributes at all (ramfs).
        NoAttributes,
    };

    // Mounts over folder, which is made when missing.
    OwnFileSystem(Kind kind, std::string folder);
    ~OwnFileSystem();
    OwnFileSystem(const OwnFileSystem&) = delete;
    OwnFileSystem& operator=(const OwnFileSystem&) = delete;

    bool mounted() const { return mounted_; }
    // Why it could not be mounted, for the skip message.
    const std::string& whyNot() const { return whyNot_; }

private:
    bool mountTmpfs();
    bool mountExt4Image();

    std::string folder_;
    std::string image_;
    bool mounted_ = false;
    std::string whyNot_;
};

}  // namespace quarda::test
