#pragma once
// One test vector file: "field: value" lines, a blank line, then the bytes given to the engine
// (vectors/README.md lists the fields and the outcome classes).
#include <string>
#include <vector>

#include "engines/FileFormat.h"

namespace quarda::test {

struct VectorFile {
    std::string expect;  // the outcome class
    cipher::EngineKind kind = cipher::EngineKind::Bits128;
    std::string form;  // file, headerless or text
    std::vector<std::string> passwords;
    std::string plainSha256;  // for success
    std::string comment;
    std::string body;
};

std::string formatVector(const VectorFile& vector);
// An empty expect when the text is no vector.
VectorFile parseVector(const std::string& text);

std::string sha256Hex(const std::string& bytes);

}  // namespace quarda::test
