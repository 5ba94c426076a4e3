#include "VectorFile.h"

#include <sstream>

#include <sodium.h>

namespace quarda::test {

std::string formatVector(const VectorFile& v)
{
    std::string text = "expect: " + v.expect + "\nengine: " + (v.kind == cipher::EngineKind::Bits25 ? "25" : "128") +
                       "\nform: " + v.form + "\n";
    for (const auto& p : v.passwords) text += "password: " + p + "\n";
    if (!v.plainSha256.empty()) text += "plain-sha256: " + v.plainSha256 + "\n";
    return text + "comment: " + v.comment + "\n\n" + v.body;
}

VectorFile parseVector(const std::string& text)
{
    VectorFile v;
    const std::size_t split = text.find("\n\n");
    if (split == std::string::npos) return v;
    std::istringstream header(text.substr(0, split));
    for (std::string line; std::getline(header, line);) {
        const std::size_t colon = line.find(": ");
        if (colon == std::string::npos) continue;
        const std::string field = line.substr(0, colon), value = line.substr(colon + 2);
        if (field == "expect") v.expect = value;
        if (field == "engine") v.kind = value == "25" ? cipher::EngineKind::Bits25 : cipher::EngineKind::Bits128;
        if (field == "form") v.form = value;
        if (field == "password") v.passwords.push_back(value);
        if (field == "plain-sha256") v.plainSha256 = value;
        if (field == "comment") v.comment = value;
    }
    v.body = text.substr(split + 2);
    return v;
}

std::string sha256Hex(const std::string& bytes)
{
    unsigned char digest[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(digest, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    char hex[2 * sizeof digest + 1];
    sodium_bin2hex(hex, sizeof hex, digest, sizeof digest);
    return hex;
}

}  // namespace quarda::test
