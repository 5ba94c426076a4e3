#pragma once
// Wiping secrets: passwords and keys are cleared before their memory is given back.
#include <string.h>

#include <string>

namespace quarda {

inline void secureWipe(void* data, std::size_t size) { explicit_bzero(data, size); }

template <class CharT>
inline void secureWipe(std::basic_string<CharT>& text)
{
    secureWipe(text.data(), text.capacity() * sizeof(CharT));
    text.clear();
}

// A string that wipes itself when it goes away. Not copyable, so no stray copy is left.
template <class CharT>
class BasicSecretString {
public:
    BasicSecretString() = default;
    explicit BasicSecretString(std::basic_string_view<CharT> text) : text_(text) {}
    BasicSecretString(const BasicSecretString&) = delete;
    BasicSecretString& operator=(const BasicSecretString&) = delete;
    ~BasicSecretString() { secureWipe(text_); }

    const std::basic_string<CharT>& str() const { return text_; }
    std::basic_string<CharT>& str() { return text_; }

private:
    std::basic_string<CharT> text_;
};

using SecretString = BasicSecretString<char>;
using SecretWideString = BasicSecretString<char16_t>;

}  // namespace quarda
