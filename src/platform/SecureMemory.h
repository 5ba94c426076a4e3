#pragma once
// Keeping secrets: passwords, keys and plain text are wiped before their memory is given back,
// and the buffers that hold them inside the engines live on pages of their own that are locked
// against swap (as far as the lock limit allows) and left out of core dumps.
#include <string.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace quarda {

inline void secureWipe(void* data, std::size_t size) { explicit_bzero(data, size); }

template <class CharT>
inline void secureWipe(std::basic_string<CharT>& text)
{
    secureWipe(text.data(), text.capacity() * sizeof(CharT));
    text.clear();
}

inline std::size_t pageSize() { return static_cast<std::size_t>(::sysconf(_SC_PAGESIZE)); }

// Whole pages of their own for one secret, so that locking and unlocking them touches nothing
// else. A lock refused at the limit leaves them unlocked, not the work stopped: the secret is
// then only kept out of dumps and out of the processes this one forks.
class SecretPages {
public:
    SecretPages() = default;
    explicit SecretPages(std::size_t size) : size_(size)
    {
        mapped_ = (size == 0 ? 1 : (size + pageSize() - 1) / pageSize()) * pageSize();
        void* p = ::mmap(nullptr, mapped_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED) throw std::bad_alloc();
        bytes_ = static_cast<std::uint8_t*>(p);
        ::madvise(bytes_, mapped_, MADV_DONTDUMP);
        ::madvise(bytes_, mapped_, MADV_WIPEONFORK);  // a child process sees zeros here, not the secret
        locked_ = ::mlock(bytes_, mapped_) == 0;
    }
    SecretPages(SecretPages&& other) noexcept { swap(other); }
    SecretPages& operator=(SecretPages&& other) noexcept
    {
        swap(other);
        return *this;
    }
    SecretPages(const SecretPages&) = delete;
    SecretPages& operator=(const SecretPages&) = delete;
    ~SecretPages()
    {
        if (!bytes_) return;
        secureWipe(bytes_, mapped_);
        if (locked_) ::munlock(bytes_, mapped_);
        ::munmap(bytes_, mapped_);
    }

    std::uint8_t* data() { return bytes_; }
    const std::uint8_t* data() const { return bytes_; }
    std::size_t size() const { return size_; }
    bool locked() const { return locked_; }

private:
    void swap(SecretPages& other) noexcept
    {
        std::swap(bytes_, other.bytes_);
        std::swap(size_, other.size_);
        std::swap(mapped_, other.mapped_);
        std::swap(locked_, other.locked_);
    }

    std::uint8_t* bytes_ = nullptr;
    std::size_t size_ = 0;
    std::size_t mapped_ = 0;
    bool locked_ = false;
};

// Text of a capacity fixed up front, on secret pages: it never moves, so no copy of it is left
// behind by a reallocation.
class SecretText {
public:
    explicit SecretText(std::size_t capacity) : pages_(capacity) {}

    void push_back(char c)
    {
        if (size_ == pages_.size()) throw std::length_error("secret text beyond its capacity");
        pages_.data()[size_++] = static_cast<std::uint8_t>(c);
    }
    void append(const char* data, std::size_t size)
    {
        if (size > pages_.size() - size_) throw std::length_error("secret text beyond its capacity");
        if (size > 0) ::memcpy(pages_.data() + size_, data, size);
        size_ += size;
    }
    std::string_view view() const { return {reinterpret_cast<const char*>(pages_.data()), size_}; }
    std::size_t size() const { return size_; }
    bool locked() const { return pages_.locked(); }

private:
    SecretPages pages_;
    std::size_t size_ = 0;
};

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
