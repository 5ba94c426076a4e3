#pragma once
// The small object model the engine components are built on: class and interface identifiers,
// result codes, reference-counted interfaces with a fixed slot order, and an owning pointer.
// Components are shared objects that export QuardaCreateInstance (see ComRuntime.h). Header only,
// so that a component needs nothing of the program to be built.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace quarda::com {

using HResult = std::int32_t;

inline constexpr HResult S_OK = 0;
inline constexpr HResult S_FALSE = 1;
inline constexpr HResult E_NOTIMPL = static_cast<HResult>(0x80004001u);
inline constexpr HResult E_NOINTERFACE = static_cast<HResult>(0x80004002u);
inline constexpr HResult E_POINTER = static_cast<HResult>(0x80004003u);
inline constexpr HResult E_ABORT = static_cast<HResult>(0x80004004u);
inline constexpr HResult E_FAIL = static_cast<HResult>(0x80004005u);
inline constexpr HResult E_OUTOFMEMORY = static_cast<HResult>(0x8007000Eu);
inline constexpr HResult E_INVALIDARG = static_cast<HResult>(0x80070057u);
// A full disk, as the platform words it (its ERROR_DISK_FULL as a result).
inline constexpr HResult E_DISK_FULL = static_cast<HResult>(0x80070070u);
inline constexpr HResult CLASS_E_CLASSNOTAVAILABLE = static_cast<HResult>(0x80040111u);
inline constexpr HResult REGDB_E_CLASSNOTREG = static_cast<HResult>(0x80040154u);
inline constexpr HResult CO_E_DLLNOTFOUND = static_cast<HResult>(0x800401F8u);
inline constexpr HResult CO_E_ERRORINDLL = static_cast<HResult>(0x800401F9u);

constexpr bool failed(HResult hr) { return hr < 0; }
constexpr bool succeeded(HResult hr) { return hr >= 0; }

// A 128-bit identifier in its usual text form {xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx}.
struct Guid {
    std::array<std::uint8_t, 16> bytes{};

    friend bool operator==(const Guid&, const Guid&) = default;

    static constexpr std::optional<Guid> parse(std::string_view text);
    std::string toString() const;  // upper-case hex, with braces
};

namespace detail {
constexpr int hexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
// Byte order of the text form: the first three groups are little-endian numbers.
inline constexpr std::array<std::size_t, 16> kGuidTextOrder{3, 2, 1, 0, 5, 4, 7, 6, 8, 9, 10, 11, 12, 13, 14, 15};
}  // namespace detail

constexpr std::optional<Guid> Guid::parse(std::string_view text)
{
    if (text.size() != 38 || text.front() != '{' || text.back() != '}') return std::nullopt;
    text = text.substr(1, 36);
    std::array<std::uint8_t, 16> digits{};
    std::size_t k = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (text[i] != '-') return std::nullopt;
            continue;
        }
        const int hi = detail::hexValue(text[i]);
        const int lo = i + 1 < text.size() ? detail::hexValue(text[i + 1]) : -1;
        if (hi < 0 || lo < 0 || k >= 16) return std::nullopt;
        digits[k++] = static_cast<std::uint8_t>(hi * 16 + lo);
        ++i;
    }
    Guid g;
    for (std::size_t i = 0; i < 16; ++i) g.bytes[detail::kGuidTextOrder[i]] = digits[i];
    return g;
}

inline std::string Guid::toString() const
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string s = "{";
    for (std::size_t i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) s += '-';
        const std::uint8_t b = bytes[detail::kGuidTextOrder[i]];
        s += kHex[b >> 4];
        s += kHex[b & 15];
    }
    return s + "}";
}

// For identifiers written in the source: a malformed literal fails to compile.
consteval Guid guid(std::string_view text)
{
    auto g = Guid::parse(text);
    if (!g) throw "malformed identifier";
    return *g;
}

// A 16-bit automation boolean: 0 is false, any other value (by custom -1) is true.
using VariantBool = std::int16_t;
inline constexpr VariantBool VARIANT_TRUE = -1;
inline constexpr VariantBool VARIANT_FALSE = 0;

// The few variant kinds an engine may hand back; read as a boolean by callers.
struct Variant {
    enum class Type : std::uint16_t { Empty = 0, Int32 = 3, Bool = 11 };
    Type type = Type::Empty;
    std::int32_t intValue = 0;
    VariantBool boolValue = VARIANT_FALSE;

    bool asBool() const
    {
        switch (type) {
        case Type::Bool: return boolValue != 0;
        case Type::Int32: return intValue != 0;
        case Type::Empty: return false;
        }
        return false;
    }
};

// Slots 0..2.
struct IUnknown {
    virtual HResult QueryInterface(const Guid& iid, void** object) = 0;
    virtual std::uint32_t AddRef() = 0;
    virtual std::uint32_t Release() = 0;

protected:
    ~IUnknown() = default;
};

// Slots 3..6. Late binding is not offered by our components; the slots keep the order.
struct IDispatch : IUnknown {
    virtual HResult GetTypeInfoCount(std::uint32_t* count) = 0;
    virtual HResult GetTypeInfo(std::uint32_t index, std::uint32_t locale, void** info) = 0;
    virtual HResult GetIDsOfNames(const Guid& iid, const char16_t** names, std::uint32_t count, std::uint32_t locale,
                                  std::int32_t* ids) = 0;
    virtual HResult Invoke(std::int32_t id, const Guid& iid, std::uint32_t locale, std::uint16_t flags, void* params,
                           Variant* result, void* exception, std::uint32_t* argError) = 0;

protected:
    ~IDispatch() = default;
};

// The description of the last failure of an object, offered through QueryInterface.
struct IErrorInfo : IUnknown {
    virtual HResult GetDescription(std::u16string* description) = 0;

protected:
    ~IErrorInfo() = default;
};

inline constexpr Guid IID_IUnknown = guid("{8196BA5C-BAF6-4318-8FC8-B3874A4AD6AA}");
inline constexpr Guid IID_IDispatch = guid("{7928EA30-3744-44B5-95B2-9AAD4E1D287E}");
inline constexpr Guid IID_IErrorInfo = guid("{63BC5F52-86FE-40F5-980A-5D9313172381}");

// Owns one reference. Copying adds a reference, destruction drops it.
template <class T>
class ComPtr {
public:
    ComPtr() = default;
    ComPtr(std::nullptr_t) {}
    // Takes over a reference the caller already holds.
    static ComPtr adopt(T* raw)
    {
        ComPtr p;
        p.ptr_ = raw;
        return p;
    }
    ComPtr(const ComPtr& other) : ptr_(other.ptr_)
    {
        if (ptr_) ptr_->AddRef();
    }
    ComPtr(ComPtr&& other) noexcept : ptr_(std::exchange(other.ptr_, nullptr)) {}
    ComPtr& operator=(ComPtr other) noexcept
    {
        std::swap(ptr_, other.ptr_);
        return *this;
    }
    ~ComPtr() { reset(); }

    void reset()
    {
        if (auto* p = std::exchange(ptr_, nullptr)) p->Release();
    }
    T* get() const { return ptr_; }
    T* operator->() const { return ptr_; }
    explicit operator bool() const { return ptr_ != nullptr; }

    // For out-parameters: releases what is held and exposes the slot.
    void** put()
    {
        reset();
        return reinterpret_cast<void**>(&ptr_);
    }

private:
    T* ptr_ = nullptr;
};

}  // namespace quarda::com
