#pragma once
// Keeping secrets: passwords, keys and plain text are wiped before their memory is given back,
// and the buffers that hold them inside the engines live on pages of their own that are locked
// against swap (as far as the lock limit allows) and left out of core dumps.
#include <string.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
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

// Overwrites the bytes of stack below the caller, where the frames of calls that have returned
// keep what their locals held (a library's block buffer of plain text, say).
[[gnu::noinline]] inline void wipeStackBelow()
{
    volatile unsigned char frames[64 * 1024];
    secureWipe(const_cast<unsigned char*>(frames), sizeof frames);
}

inline std::size_t pageSize() { return static_cast<std::size_t>(::sysconf(_SC_PAGESIZE)); }

// The whole pages that hold size bytes (one at least).
inline std::size_t mappedSize(std::size_t size)
{
    return (size == 0 ? 1 : (size + pageSize() - 1) / pageSize()) * pageSize();
}

// Maps size bytes (whole pages) for a secret: out of dumps, zeros in a forked child, locked
// against swap where the limit allows (locked says whether it did).
inline void* mapSecretPages(std::size_t size, bool& locked)
{
    void* p = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) throw std::bad_alloc();
    ::madvise(p, size, MADV_DONTDUMP);
    ::madvise(p, size, MADV_WIPEONFORK);  // a child process sees zeros here, not the secret
    locked = ::mlock(p, size) == 0;
    return p;
}

inline void unmapSecretPages(void* p, std::size_t size, bool locked) noexcept
{
    secureWipe(p, size);
    if (locked) ::munlock(p, size);
    ::munmap(p, size);
}

// Whole pages of their own for one secret, so that locking and unlocking them touches nothing
// else. A lock refused at the limit leaves them unlocked, not the work stopped: the secret is
// then only kept out of dumps and out of the processes this one forks.
class SecretPages {
public:
    SecretPages() = default;
    explicit SecretPages(std::size_t size) : size_(size), mapped_(mappedSize(size))
    {
        bytes_ = static_cast<std::uint8_t*>(mapSecretPages(mapped_, locked_));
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
        if (bytes_) unmapSecretPages(bytes_, mapped_, locked_);
    }

    std::uint8_t* data() { return bytes_; }
    const std::uint8_t* data() const { return bytes_; }
    std::size_t size() const { return size_; }
    bool locked() const { return locked_; }

    // Makes them hold size bytes, the first ones kept. The kernel moves the pages themselves
    // (mremap), so the secret is never copied and no copy of it is left where they were; pages
    // given up are wiped first. Where the kernel refuses (a locked mapping beyond the lock
    // limit), the bytes go to new pages and the old ones are wiped.
    void resize(std::size_t size)
    {
        const std::size_t mapped = mappedSize(size);
        if (!bytes_ || mapped == mapped_) {
            if (!bytes_) *this = SecretPages(size);
            size_ = size;
            return;
        }
        if (mapped < mapped_) secureWipe(bytes_ + mapped, mapped_ - mapped);
        void* moved = ::mremap(bytes_, mapped_, mapped, MREMAP_MAYMOVE);
        if (moved == MAP_FAILED) {
            if (mapped < mapped_) {  // keeps the larger mapping, its tail already wiped
                size_ = size;
                return;
            }
            SecretPages larger(size);
            ::memcpy(larger.bytes_, bytes_, mapped_);
            swap(larger);
            return;
        }
        bytes_ = static_cast<std::uint8_t*>(moved);
        mapped_ = mapped;
        size_ = size;
        // A mapping keeps its advice and its lock as it moves and grows; said again for the
        // whole of it all the same, so no page of it is ever without them.
        ::madvise(bytes_, mapped_, MADV_DONTDUMP);
        ::madvise(bytes_, mapped_, MADV_WIPEONFORK);
        if (!locked_) locked_ = ::mlock(bytes_, mapped_) == 0;
    }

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

// Text of any length on secret pages. Its pages grow and shrink where they are or move whole
// (SecretPages::resize), so no copy of it stays behind; it changes only through these calls and
// its own bytes, never through a string of the standard library, whose buffers are ordinary heap.
class SecretString {
public:
    SecretString() = default;
    explicit SecretString(std::string_view text) { append(text); }
    SecretString(SecretString&& other) noexcept { swap(other); }
    SecretString& operator=(SecretString&& other) noexcept
    {
        swap(other);
        return *this;
    }
    SecretString(const SecretString&) = delete;
    SecretString& operator=(const SecretString&) = delete;

    std::string_view view() const { return {data(), size_}; }
    const char* data() const { return reinterpret_cast<const char*>(pages_.data()); }
    char* data() { return reinterpret_cast<char*>(pages_.data()); }
    std::size_t size() const { return size_; }
    std::size_t capacity() const { return pages_.size(); }
    bool empty() const { return size_ == 0; }
    bool locked() const { return pages_.locked(); }

    void reserve(std::size_t capacity)
    {
        if (capacity > pages_.size()) pages_.resize(mappedSize(capacity));
    }
    // A longer text keeps its bytes and has what its pages held after them (zeros, or what was
    // wiped); a shorter one wipes what it drops.
    void resize(std::size_t size)
    {
        reserve(size);
        if (size < size_) secureWipe(pages_.data() + size, size_ - size);
        size_ = size;
    }
    // Gives back the pages beyond the text.
    void shrinkToFit()
    {
        if (pages_.data() && mappedSize(size_) < pages_.size()) pages_.resize(mappedSize(size_));
    }
    void append(std::string_view text)
    {
        if (text.empty()) return;
        std::memcpy(room(text.size()), text.data(), text.size());
        size_ += text.size();
    }
    void push_back(char c) { append(std::string_view(&c, 1)); }
    void pop_back()
    {
        if (size_ == 0) return;
        pages_.data()[--size_] = 0;
    }
    void clear()
    {
        if (pages_.data()) secureWipe(pages_.data(), size_);
        size_ = 0;
    }

    // Space for at least n more bytes right after the text, to read into; commit(k) then makes
    // the first k of them part of the text.
    char* room(std::size_t n)
    {
        // Growing costs no copy, but what is reserved is locked, so resident: a quarter more at
        // a time, not double.
        if (n > pages_.size() - size_) reserve(std::max(pages_.size() + pages_.size() / 4, size_ + n));
        return reinterpret_cast<char*>(pages_.data()) + size_;
    }
    void commit(std::size_t n) { size_ += std::min(n, pages_.size() - size_); }

private:
    void swap(SecretString& other) noexcept
    {
        std::swap(pages_, other.pages_);
        std::swap(size_, other.size_);
    }

    SecretPages pages_;
    std::size_t size_ = 0;
};

// An allocator whose every block is secret pages of its own, wiped as it is given back: the
// strings that carry a password or a text across the engine interface keep it there.
template <class T>
struct SecretAllocator {
    using value_type = T;
    SecretAllocator() = default;
    template <class U>
    SecretAllocator(const SecretAllocator<U>&) noexcept
    {}
    T* allocate(std::size_t n)
    {
        bool locked = false;
        return static_cast<T*>(mapSecretPages(mappedSize(n * sizeof(T)), locked));
    }
    void deallocate(T* p, std::size_t n) noexcept
    {
        // Unlocking pages that were never locked does no harm.
        unmapSecretPages(p, mappedSize(n * sizeof(T)), true);
    }
    friend bool operator==(const SecretAllocator&, const SecretAllocator&) { return true; }
};

// UTF-16 text on secret pages. Made through secretWide, it never holds its text inside the
// string object itself (where a short string would otherwise sit, on ordinary memory).
using SecretWide = std::basic_string<char16_t, std::char_traits<char16_t>, SecretAllocator<char16_t>>;

inline constexpr std::size_t kSecretWideMinimum = 16;

}  // namespace quarda
