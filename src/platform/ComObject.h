#pragma once
// The reference counting every object of ours shares, the shell's and the engines' alike:
// created with a count of 0, freed when the count returns to 0, QueryInterface answered from
// the object's own table of interfaces.
#include <atomic>
#include <cstdint>

#include "platform/Com.h"

namespace quarda::platform {

// An object implementing the interfaces given; it says in interfaceFor which pointer answers an
// interface identifier.
template <class... Interfaces>
class ComObjectBase : public Interfaces... {
public:
    com::HResult QueryInterface(const com::Guid& iid, void** object) override
    {
        if (!object) return com::E_POINTER;
        *object = interfaceFor(iid);
        if (!*object) return com::E_NOINTERFACE;
        AddRef();
        return com::S_OK;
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
    ComObjectBase() = default;
    virtual ~ComObjectBase() = default;
    // The interface pointer for iid, or nullptr when the object has no such interface.
    virtual void* interfaceFor(const com::Guid& iid) = 0;

private:
    std::atomic<std::uint32_t> count_{0};
};

// The common case: one interface, answered for IUnknown and for each identifier listed (a derived
// interface may be listed with its base so both identifiers reach the same object).
template <class Interface, const com::Guid&... Iids>
class ComObject : public ComObjectBase<Interface> {
protected:
    void* interfaceFor(const com::Guid& iid) override
    {
        if (iid == com::IID_IUnknown || ((iid == Iids) || ...)) return static_cast<Interface*>(this);
        return nullptr;
    }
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

// Makes an object and hands out its iid interface; the object goes when that fails. A failed
// allocation throws, as new does.
template <class Object>
com::HResult createObject(const com::Guid& iid, void** object)
{
    if (!object) return com::E_POINTER;
    *object = nullptr;
    auto* created = new Object;
    created->AddRef();
    const com::HResult hr = created->QueryInterface(iid, object);
    created->Release();
    return hr;
}

}  // namespace quarda::platform
