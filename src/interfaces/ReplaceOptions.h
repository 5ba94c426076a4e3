#pragma once
// What an engine object may offer beside its engine interface: how its EncryptFile and
// DecryptFile calls replace the file they are given, for a caller that hands them a working
// file of its own, or under which name they make their result instead. A caller asks for it with QueryInterface(IID_IQuardaReplaceOptions); an
// engine without it replaces the file as before (its pages kept unless it has no other name,
// its folder flushed), and the engine interface's slots stay as they are.
#include <cstdint>
#include <string>

#include "platform/Com.h"

namespace quarda::replace {

enum : std::uint32_t {
    // The file's other name goes once the call is done: the pages read are dropped behind the
    // reading, as for a file with no other name, instead of kept for a reader to come.
    kOriginalGoes = 1u << 0,
    // The caller renames the result and flushes the folder itself, once for many files.
    kCallerFlushesFolder = 1u << 1,
    // The path is a working file the caller records in the working-file journal: the new
    // version's record is handed over to it rather than dropped. Made for this call and read
    // once, its pages are dropped behind the reading too, even where its original stays.
    kCallersWorkingFile = 1u << 2,
    // The caller puts the new version's contents on disk itself, with those of other files, before
    // it gives it a name the user looks at (only with kCallersWorkingFile).
    kCallerFlushesFile = 1u << 3,
    // With a result name: the new file takes that name even where something is there already
    // (the caller asked the user).
    kResultReplaces = 1u << 4,
};

// Offered by the engine object. Slots 0..2 are IUnknown.
struct IQuardaReplaceOptions : com::IUnknown {
    // The options of the EncryptFile and DecryptFile calls that follow on this object; 0 is how
    // an engine replaces a file by itself.
    virtual com::HResult SetReplaceOptions(std::uint32_t options) = 0;  // 3
    // For the next EncryptFile or DecryptFile call on this object only: the file given (which
    // may be a descriptor's path, /proc/self/fd/N, of a file without a name) is only read, and
    // the new version is made as a new file under path instead of taking its place; it fails
    // when something is under path, unless the options say kResultReplaces. Empty: as before.
    virtual com::HResult SetResultName(const std::u16string& path) = 0;  // 4

protected:
    ~IQuardaReplaceOptions() = default;
};

inline constexpr com::Guid IID_IQuardaReplaceOptions = com::guid("{D3A0F5E2-6B1C-4F7E-8A29-5C4E7B90D1A6}");

}  // namespace quarda::replace
