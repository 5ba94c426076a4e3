#pragma once
// The process-wide shell allocator: every item identifier list and every wide display name the
// namespace hands out is a block from it, and is freed through it by its receiver.
#include <cstddef>

#include "platform/shell/ShellInterfaces.h"

namespace quarda::platform {

// The allocator with one new reference for the caller; E_FAIL when it cannot be had.
HResult SHGetMalloc(IMalloc** allocator);

// The allocator itself, for the namespace's own allocations (no reference is taken).
IMalloc& shellAllocator();

// Blocks given out and not yet freed, for tests that look for leaks.
std::size_t liveShellBlocks();

#ifdef QUARDA_TEST_HOOKS
// Makes SHGetMalloc refuse, so the start-up failure path can be exercised.
void refuseShellAllocatorForTests(bool refuse);
#endif

// OLE start and end; counted, like the platform's: S_FALSE when it was already started.
HResult OleInitialize(void* reserved);
void OleUninitialize();

}  // namespace quarda::platform
