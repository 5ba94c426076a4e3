#pragma once
// The result codes the engines answer a failure with; the description says the rest.
#include "engines/CipherError.h"
#include "platform/Com.h"

namespace quarda::cipher {

inline constexpr com::HResult kWrongPasswordOrDamaged = static_cast<com::HResult>(0x80044001u);
inline constexpr com::HResult kDamaged = static_cast<com::HResult>(0x80044002u);
inline constexpr com::HResult kNotThisEngine = static_cast<com::HResult>(0x80044003u);
inline constexpr com::HResult kOtherEngine = static_cast<com::HResult>(0x80044004u);
inline constexpr com::HResult kUnreadable = static_cast<com::HResult>(0x80044005u);
inline constexpr com::HResult kUnwritable = static_cast<com::HResult>(0x80044006u);
inline constexpr com::HResult kTooLarge = static_cast<com::HResult>(0x80044007u);
inline constexpr com::HResult kDiskFull = com::E_DISK_FULL;

constexpr com::HResult resultOf(Failure failure)
{
    switch (failure) {
    case Failure::WrongPasswordOrDamaged: return kWrongPasswordOrDamaged;
    case Failure::Damaged: return kDamaged;
    case Failure::NotThisEngine: return kNotThisEngine;
    case Failure::OtherEngine: return kOtherEngine;
    case Failure::Unreadable: return kUnreadable;
    case Failure::Unwritable: return kUnwritable;
    case Failure::NoSpace: return kDiskFull;
    case Failure::OutOfMemory: return com::E_OUTOFMEMORY;
    case Failure::TooLarge: return kTooLarge;
    }
    return com::E_FAIL;
}

}  // namespace quarda::cipher
