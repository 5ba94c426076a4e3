// The engines as objects: the interfaces they answer, reference counting, what they say of
// themselves, and the class registration they ship.
#include <gtest/gtest.h>

#include "EngineTest.h"
#include "interfaces/EngineProgress.h"
#include "platform/ComRuntime.h"
#include "platform/WideText.h"

using namespace quarda;
using namespace quarda::test;
using cipher::EngineKind;

namespace {

struct Identity {
    EngineKind kind;
    com::Guid clsid;
    com::Guid iid;
    com::Guid otherIid;
    const char* file;
    const char* registration;
};

Identity identityOf(EngineKind kind)
{
    if (kind == EngineKind::Bits25)
        return {kind,
                engine25::CLSID_CoQuarda25DllVer,
                engine25::IID_IQuarda25DllVer,
                engine128::IID_IQuarda128DllVer,
                engine25::kComponentFileName,
                "Quarda25ActiveDll.classes"};
    return {kind,
            engine128::CLSID_CoQuarda128DllVer,
            engine128::IID_IQuarda128DllVer,
            engine25::IID_IQuarda25DllVer,
            engine128::kComponentFileName,
            "QuardaActiveDll.classes"};
}

using ObjectTest = EachEngine;

TEST_P(ObjectTest, AnswersItsInterfacesAndCountsReferences)
{
    const Identity id = identityOf(kind());
    const std::string component = LoadedEngine::componentPath(kind());
    com::IUnknown* unknown = nullptr;
    ASSERT_EQ(createFromComponent(component, id.clsid, com::IID_IUnknown, reinterpret_cast<void**>(&unknown)),
              com::S_OK);
    for (const com::Guid& iid :
         {com::IID_IUnknown, com::IID_IDispatch, id.iid, com::IID_IErrorInfo, progress::IID_IQuardaProgress}) {
        void* p = nullptr;
        EXPECT_EQ(unknown->QueryInterface(iid, &p), com::S_OK) << iid.toString();
        ASSERT_NE(p, nullptr);
        static_cast<com::IUnknown*>(p)->Release();
    }
    void* p = reinterpret_cast<void*>(1);
    EXPECT_EQ(unknown->QueryInterface(id.otherIid, &p), com::E_NOINTERFACE);
    EXPECT_EQ(p, nullptr);
    EXPECT_EQ(unknown->QueryInterface(com::IID_IUnknown, nullptr), com::E_POINTER);
    EXPECT_EQ(unknown->AddRef(), 2u);
    EXPECT_EQ(unknown->Release(), 1u);
    EXPECT_EQ(unknown->Release(), 0u);  // gone
}

TEST_P(ObjectTest, RefusesAnotherClassAndBadArguments)
{
    const Identity id = identityOf(kind());
    const Identity other = identityOf(cipher::otherEngine(kind()));
    void* p = reinterpret_cast<void*>(1);
    EXPECT_EQ(createFromComponent(LoadedEngine::componentPath(kind()), other.clsid, com::IID_IUnknown, &p),
              com::CLASS_E_CLASSNOTAVAILABLE);
    EXPECT_EQ(p, nullptr);
    EXPECT_EQ(createFromComponent(LoadedEngine::componentPath(kind()), id.clsid, com::IID_IUnknown, nullptr),
              com::E_POINTER);
}

TEST_P(ObjectTest, LateBindingIsNotOfferedButNameAndVersionAre)
{
    auto* dispatch = static_cast<com::IDispatch*>(engine().object());
    std::uint32_t count = 0;
    EXPECT_EQ(dispatch->GetTypeInfoCount(&count), com::E_NOTIMPL);
    EXPECT_EQ(dispatch->GetTypeInfo(0, 0, nullptr), com::E_NOTIMPL);
    EXPECT_EQ(dispatch->GetIDsOfNames(com::IID_IUnknown, nullptr, 0, 0, nullptr), com::E_NOTIMPL);
    EXPECT_EQ(dispatch->Invoke(0, com::IID_IUnknown, 0, 0, nullptr, nullptr, nullptr, nullptr), com::E_NOTIMPL);

    std::u16string name;
    std::int32_t version = 0;
    if (kind() == EngineKind::Bits25) {
        auto* e = static_cast<engine25::IQuarda25DllVer*>(engine().object());
        ASSERT_EQ(e->GetEngineName(&name), com::S_OK);
        ASSERT_EQ(e->GetFormatVersion(&version), com::S_OK);
        EXPECT_EQ(name, u"Pelora.Quarda 25-bit engine");
    } else {
        auto* e = static_cast<engine128::IQuarda128DllVer*>(engine().object());
        ASSERT_EQ(e->GetEngineName(&name), com::S_OK);
        ASSERT_EQ(e->GetFormatVersion(&version), com::S_OK);
        EXPECT_EQ(name, u"Pelora.Quarda 128-bit engine");
    }
    EXPECT_EQ(version, cipher::kFormatVersion);
}

TEST_P(ObjectTest, ShipsARegistrationTheRuntimeFinds)
{
    const Identity id = identityOf(kind());
    const std::string registration = readFile(engineDirectory() + "/" + id.registration);
    EXPECT_EQ(registration, id.clsid.toString() + " " + id.file + "\n");

    // Created by class id alone, as the program creates it.
    ScopedEnvironment home("XDG_CONFIG_HOME", folder());
    ScopedEnvironment system("QUARDA_SYSTEM_DIR", engineDirectory());
    com::ComPtr<com::IUnknown> object;
    std::string why;
    ASSERT_EQ(com::createInstance(id.clsid, id.iid, object.put(), &why), com::S_OK) << why;
}

TEST_P(ObjectTest, KeepsTheDescriptionOfItsLastFailure)
{
    bool answer = true;
    const Outcome missing = engine().isEncryptedFile(file("nowhere"), answer);
    EXPECT_FALSE(missing.ok());
    EXPECT_NE(missing.description.find("No such file or directory"), std::string::npos) << missing.description;
    EXPECT_NE(missing.description.find("nowhere"), std::string::npos);
    // A success leaves the last failure's description as it was.
    writeFile(file("plain"), "hello");
    ASSERT_TRUE(engine().isEncryptedFile(file("plain"), answer).ok());
    com::ComPtr<com::IErrorInfo> info;
    ASSERT_EQ(engine().object()->QueryInterface(com::IID_IErrorInfo, info.put()), com::S_OK);
    std::u16string text;
    info->GetDescription(&text);
    EXPECT_EQ(fromWide(text), missing.description);
}

QUARDA_FOR_EACH_ENGINE(ObjectTest);

}  // namespace
