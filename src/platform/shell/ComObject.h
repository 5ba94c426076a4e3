#pragma once
// The reference counting every shell object shares: created with a count of 0, freed when the
// count returns to 0. An object answers for its interface and for IUnknown; a derived interface
// may be listed with its base so both identifiers reach the same object.
#include <atomic>
#include <cstdint>

#include "platform/Com.h"

namespace quarda::platform {

template <class Interface, const com::Guid&... Iids>
class ComObject : public Interface {
public:
    com::HResult QueryInterface(const com::Guid& iid, void** object) override
    {
        if (!object) return com::E_POINTER;
        if (iid == com::IID_IUnknown || ((iid == Iids) || ...)) {
            *object = static_cast<Interface*>(this);
            this->AddRef();
            return com::S_OK;
        }
        *object = nullptr;
        return com::E_NOINTERFACE;
    }
    std::uint32_t AddRef() override { return ++count_; }
    std::uint32_t Release() override
    {
        const std::uint32_t left = --count_;
        if (left == 0) delete this;
        return left;
    }
    std::uint32_t referenceCount() const { return count_; }

protected:
    ComObject() = default;
    virtual ~ComObject() = default;

private:
    std::atomic<std::uint32_t> count_{0};
};

// Takes the first reference of a freshly made object.
template <class Interface, class Object>
com::ComPtr<Interface> owned(Object* object)
{
    object->AddRef();
    return com::ComPtr<Interface>::adopt(object);
}

// Hands a reference out through an out-parameter.
template <class Interface>
com::HResult handOut(const com::ComPtr<Interface>& object, void** out)
{
    if (!out) return com::E_POINTER;
    *out = nullptr;
    if (!object) return com::E_FAIL;
    object->AddRef();
    *out = object.get();
    return com::S_OK;
}

}  // namespace quarda::platform
