#pragma once
// One password derivation for a batch of files. While a batch is open in this component, the
// file calls under its password share their derivations: new files are all written under one
// derivation (one derivation salt, derived once) and each gets a random file salt of its own,
// from which its keys come; files read are derived once per derivation salt and cost. Calls
// under another password derive as they always do. An attacker's cost per guess is unchanged:
// every guess still takes one full Argon2id, and testing it against one file of a batch or
// against all of them costs the same one derivation, as the files share their password anyway.
//
// The batch is the component's, not an object's: the program makes a new engine object for
// every operation. Its keys live on locked pages and are wiped when it ends.
#include <array>
#include <cstdint>
#include <string_view>

#include "engines/FileFormat.h"
#include "engines/KeySchedule.h"

namespace quarda::cipher {

// Opens the batch for password, ending any batch open before.
void beginKeyBatch(std::string_view password);
// Ends the open batch, if any, and wipes its keys.
void endKeyBatch();

// The password key of a salt and cost: the batch's when the password is its (derived on first
// use), derived now otherwise.
void passwordKeyFor(EngineKind engine, KeyForm form, const KdfParams& kdf,
                    const std::array<std::uint8_t, kSaltSize>& salt, std::string_view password, PasswordKey& key);

// The derivation a new file is written under: the batch's one when the password is its, a new
// one otherwise. Sets salt to its derivation salt.
void writingPasswordKey(EngineKind engine, const KdfParams& kdf, std::string_view password,
                        std::array<std::uint8_t, kSaltSize>& salt, PasswordKey& key);

}  // namespace quarda::cipher
