#include "platform/shell/Allocator.h"

#include <atomic>
#include <cstdlib>
#include <cstring>

namespace quarda::platform {
namespace {

// Each block carries its size in front so GetSize and Realloc need no table.
constexpr std::size_t kHeader = alignof(std::max_align_t);

class ShellMalloc final : public IMalloc {
public:
    HResult QueryInterface(const Guid& iid, void** object) override
    {
        if (!object) return com::E_POINTER;
        if (iid == com::IID_IUnknown || iid == IID_IMalloc) {
            *object = static_cast<IMalloc*>(this);
            return com::S_OK;
        }
        *object = nullptr;
        return com::E_NOINTERFACE;
    }
    // The one allocator lives as long as the process and is never freed, so it is not a
    // ComObject: references are counted for form's sake only.
    std::uint32_t AddRef() override { return ++refs_; }
    std::uint32_t Release() override { return refs_ > 1 ? --refs_ : 1; }

    void* Alloc(std::size_t size) override
    {
        auto* raw = static_cast<unsigned char*>(std::malloc(kHeader + size));
        if (!raw) return nullptr;
        std::memcpy(raw, &size, sizeof size);
        ++live_;
        return raw + kHeader;
    }
    void* Realloc(void* block, std::size_t size) override
    {
        if (!block) return Alloc(size);
        if (size == 0) {
            Free(block);
            return nullptr;
        }
        auto* raw = static_cast<unsigned char*>(block) - kHeader;
        auto* grown = static_cast<unsigned char*>(std::realloc(raw, kHeader + size));
        if (!grown) return nullptr;
        std::memcpy(grown, &size, sizeof size);
        return grown + kHeader;
    }
    void Free(void* block) override
    {
        if (!block) return;
        --live_;
        std::free(static_cast<unsigned char*>(block) - kHeader);
    }
    std::size_t GetSize(void* block) override
    {
        if (!block) return static_cast<std::size_t>(-1);
        std::size_t size = 0;
        std::memcpy(&size, static_cast<unsigned char*>(block) - kHeader, sizeof size);
        return size;
    }
    int DidAlloc(void*) override { return -1; }  // cannot tell without a table
    void HeapMinimize() override {}

    std::size_t live() const { return live_; }

private:
    std::atomic<std::uint32_t> refs_{1};
    std::atomic<std::size_t> live_{0};
};

ShellMalloc& theAllocator()
{
    static ShellMalloc* allocator = new ShellMalloc;  // never destroyed: blocks outlive statics
    return *allocator;
}

std::atomic<bool> refused{false};
std::atomic<int> oleStarts{0};

}  // namespace

HResult SHGetMalloc(IMalloc** allocator)
{
    if (!allocator) return com::E_INVALIDARG;
    *allocator = nullptr;
    if (refused) return com::E_FAIL;
    theAllocator().AddRef();
    *allocator = &theAllocator();
    return com::S_OK;
}

IMalloc& shellAllocator() { return theAllocator(); }

std::size_t liveShellBlocks() { return theAllocator().live(); }

HResult OleInitialize(void*) { return oleStarts++ == 0 ? com::S_OK : com::S_FALSE; }

void OleUninitialize()
{
    if (oleStarts > 0) --oleStarts;
}

#ifdef QUARDA_TEST_HOOKS
void refuseShellAllocatorForTests(bool refuse) { refused = refuse; }
#endif

}  // namespace quarda::platform
