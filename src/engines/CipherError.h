#pragma once
// What went wrong, in words a person can act on. The engines turn the kind into a result code
// and the text into their error description.
#include <stdexcept>
#include <string>

namespace quarda::cipher {

enum class Failure {
    WrongPasswordOrDamaged,  // the header check failed: the key is wrong or the header was changed
    Damaged,  // the password is right but the payload does not verify
    NotThisEngine,  // not a file (or text) of this engine at all
    OtherEngine,  // made by the other engine
    Unreadable,
    Unwritable,
    NoSpace,
    OutOfMemory,
    TooLarge,  // more than the engine takes in this form
};

class CipherError : public std::runtime_error {
public:
    CipherError(Failure failure, const std::string& message) : std::runtime_error(message), failure_(failure) {}
    Failure failure() const { return failure_; }

private:
    Failure failure_;
};

// The text with its first letter in upper case, for messages that start with their subject.
inline std::string sentence(std::string text)
{
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 'a' + 'A');
    return text;
}

}  // namespace quarda::cipher
