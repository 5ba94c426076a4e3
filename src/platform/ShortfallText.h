#pragma once
// What a new file lacks of its original's metadata, told to a person in the user's language.
#include <string>

#include "platform/FileMetadata.h"

namespace quarda::platform {

// "the access control list and the extended attributes user.a, user.b".
std::string describeShortfall(const MetadataShortfall& missing);

// Why it is missing: "its file system did not take it" ("them" for more than one thing).
std::string shortfallReason(const MetadataShortfall& missing);

}  // namespace quarda::platform
