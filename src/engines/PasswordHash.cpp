#include "engines/PasswordHash.h"

#include <sys/mman.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <string>
#include <thread>

#include <argon2.h>

#include "engines/CipherError.h"

namespace quarda::cipher {

namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;

std::atomic<std::uint64_t> derivations{0};

// The one area of this process. The library's allocation callbacks take no argument of ours,
// so they reach it through here; the lock lets one derivation at a time use it.
class DerivationArea {
public:
    static DerivationArea& instance()
    {
        static DerivationArea area;
        return area;
    }

    std::mutex& turn() { return turn_; }

    // Only under turn().
    std::uint8_t* take(std::size_t size)
    {
        if (size > mapped_ && !grow(size)) return nullptr;
        return base_;
    }
    // The library wiped the memory before it gives it back; the pages go back to the kernel too.
    void giveBack() { ::madvise(base_, mapped_, MADV_DONTNEED); }

private:
    DerivationArea() = default;
    ~DerivationArea()
    {
        if (base_) ::munmap(base_, mapped_);
    }

    bool grow(std::size_t size)
    {
        const std::size_t rounded = (size + kHugePage - 1) / kHugePage * kHugePage;
        if (base_) ::munmap(base_, mapped_);
        base_ = nullptr;
        mapped_ = 0;
        // Reserved huge pages first; without them, an area on huge-page boundaries that the
        // kernel backs with transparent huge pages as it can.
        void* p = ::mmap(nullptr, rounded, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_HUGETLB, -1, 0);
        if (p == MAP_FAILED) {
            void* wide = ::mmap(nullptr, rounded + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1,
                                0);
            if (wide == MAP_FAILED) return false;
            auto* start = static_cast<std::uint8_t*>(wide);
            auto* aligned = reinterpret_cast<std::uint8_t*>((reinterpret_cast<std::uintptr_t>(start) + kHugePage - 1) /
                                                            kHugePage * kHugePage);
            if (aligned > start) ::munmap(start, static_cast<std::size_t>(aligned - start));
            const std::size_t tail = static_cast<std::size_t>(start + rounded + kHugePage - (aligned + rounded));
            if (tail > 0) ::munmap(aligned + rounded, tail);
            p = aligned;
            ::madvise(p, rounded, MADV_HUGEPAGE);
        }
        ::madvise(p, rounded, MADV_DONTDUMP);
        ::madvise(p, rounded, MADV_WIPEONFORK);
        base_ = static_cast<std::uint8_t*>(p);
        mapped_ = rounded;
        return true;
    }

    std::mutex turn_;
    std::uint8_t* base_ = nullptr;
    std::size_t mapped_ = 0;
};

int takeArea(std::uint8_t** memory, std::size_t size)
{
    *memory = DerivationArea::instance().take(size);
    return *memory ? 0 : -1;
}

void giveBackArea(std::uint8_t*, std::size_t) { DerivationArea::instance().giveBack(); }

std::uint32_t threadsFor(std::uint32_t lanes)
{
    const std::uint32_t cores = std::max(1u, std::thread::hardware_concurrency());
    return std::clamp(std::min(lanes, cores), 1u, lanes);
}

[[noreturn]] void noMemory(const Argon2Cost& cost)
{
    throw CipherError(Failure::OutOfMemory, "Not enough memory to derive the key from the password (" +
                                                std::to_string(cost.memoryKiB / 1024) + " MiB are needed)");
}

}  // namespace

void argon2id(std::span<std::uint8_t> out, std::string_view password, std::span<const std::uint8_t> salt,
              const Argon2Cost& cost)
{
    ++derivations;
    // One lane too goes through here, not through libsodium's faster code for it (about a tenth
    // faster on our area): libsodium takes its memory where it likes, kept in core dumps.
    argon2_context context{};
    context.out = out.data();
    context.outlen = static_cast<std::uint32_t>(out.size());
    // The library only reads the password: the flag that would have it wipe it stays off.
    context.pwd = reinterpret_cast<std::uint8_t*>(const_cast<char*>(password.data()));
    context.pwdlen = static_cast<std::uint32_t>(password.size());
    context.salt = const_cast<std::uint8_t*>(salt.data());
    context.saltlen = static_cast<std::uint32_t>(salt.size());
    context.t_cost = cost.passes;
    context.m_cost = cost.memoryKiB;
    context.lanes = cost.lanes;
    context.threads = threadsFor(cost.lanes);
    context.version = ARGON2_VERSION_13;
    context.allocate_cbk = takeArea;
    context.free_cbk = giveBackArea;
    context.flags = ARGON2_DEFAULT_FLAGS;

    DerivationArea& area = DerivationArea::instance();
    int result;
    {
        const std::lock_guard turn(area.turn());
        result = argon2_ctx(&context, Argon2_id);
    }
    if (result == ARGON2_OK) return;
    if (result == ARGON2_MEMORY_ALLOCATION_ERROR || result == ARGON2_THREAD_FAIL) noMemory(cost);
    throw CipherError(Failure::OutOfMemory,
                      std::string("The key cannot be derived from the password: ") + argon2_error_message(result));
}

std::uint64_t argon2Derivations() { return derivations; }

}  // namespace quarda::cipher
