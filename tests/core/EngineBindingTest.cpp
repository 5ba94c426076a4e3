#include <dlfcn.h>

#include <gtest/gtest.h>

#include "core/EngineBinding.h"
#include "core/ProgressObserver.h"
#include "platform/Registry.h"
#include "platform/ScriptedDialogs.h"
#include "support/TestEnvironment.h"

using namespace quarda;
using quarda::test::ScopedEnvironment;
using quarda::test::TemporaryFolder;

namespace {

// A system directory of its own for each test, holding what the test puts there.
class EngineBindingTest : public quarda::test::TemporaryHomeTest {
protected:
    EngineBindingTest() : systemDir_("QUARDA_SYSTEM_DIR", system_.path().string()) {}
    ~EngineBindingTest() override
    {
        Engine128.reset();
        Engine25.reset();
    }

    std::string installTestEngine(bool registered)
    {
        const std::string target = system_.file(engine128::kComponentFileName);
        std::filesystem::copy_file(QUARDA_TEST_ENGINE_FILE, target);
        if (registered)
            quarda::test::writeFile(system_.file("QuardaActiveDll.classes"),
                                    engine128::CLSID_CoQuarda128DllVer.toString() + " " +
                                        engine128::kComponentFileName + "\n");
        return target;
    }

    template <class F>
    F symbol(const std::string& module, const char* name)
    {
        void* handle = dlopen(module.c_str(), RTLD_NOW | RTLD_NOLOAD);
        return handle ? reinterpret_cast<F>(dlsym(handle, name)) : nullptr;
    }

    TemporaryFolder system_;
    ScopedEnvironment systemDir_;
};

std::string creationError(int mode)
{
    try {
        ModeEngine engine(mode);
    } catch (const EngineError& e) {
        return e.what();
    }
    return "created";
}

TEST_F(EngineBindingTest, AbsentEngineIsNotInstalledAndCannotBeCreated)
{
    EXPECT_FALSE(Is128BitEngineInstalled());
    EXPECT_FALSE(Is25BitEngineInstalled());
    EXPECT_EQ(creationError(128), "Class not registered");
    EXPECT_EQ(creationError(25), "Class not registered");
}

TEST_F(EngineBindingTest, PresentButUnregisteredRaisesOnCreation)
{
    installTestEngine(false);
    EXPECT_TRUE(Is128BitEngineInstalled());
    EXPECT_FALSE(Is25BitEngineInstalled());
    EXPECT_EQ(creationError(128), "Class not registered");
}

TEST_F(EngineBindingTest, ComponentThatFailsToLoadRaisesOnCreation)
{
    quarda::test::writeFile(system_.file(engine128::kComponentFileName), "not a shared object");
    quarda::test::writeFile(system_.file("QuardaActiveDll.classes"),
                            engine128::CLSID_CoQuarda128DllVer.toString() + " QuardaActiveDll.dll\n");
    const std::string error = creationError(128);
    EXPECT_EQ(error.rfind("The component's shared object could not be loaded", 0), 0u) << error;
}

TEST_F(EngineBindingTest, PerUserRegistrationIsHonoured)
{
    // Registered only in the registry, with the shared object elsewhere.
    TemporaryFolder elsewhere;
    const std::string module = elsewhere.file("engine.so");
    std::filesystem::copy_file(QUARDA_TEST_ENGINE_FILE, module);
    platform::Registry reg;
    const std::string key = "CLSID\\" + engine128::CLSID_CoQuarda128DllVer.toString() + "\\InprocServer32";
    reg.createKey(platform::RootKey::ClassesRoot, key);
    reg.writeValue(platform::RootKey::ClassesRoot, key, "", {platform::ValueType::String, module});
    EXPECT_EQ(creationError(128), "created");
}

TEST_F(EngineBindingTest, FailingCallCarriesTheEnginesDescription)
{
    installTestEngine(true);
    ModeEngine engine(128);
    try {
        engine.encryptFile("/tmp/will-fail", "pw");
        FAIL() << "no error";
    } catch (const EngineError& e) {
        EXPECT_STREQ(e.what(), "The test engine refused: fail");
        EXPECT_EQ(e.code(), com::E_FAIL);
    }
    EXPECT_TRUE(engine.recognizesFile("/x/encrypted"));
    EXPECT_FALSE(engine.isEncryptedFile("/x/plain"));
    EXPECT_TRUE(engine.checkPassword("/x", "right"));
    EXPECT_EQ(engine.decryptText(engine.encryptText(SecretString("Grüße"), "pw"), "pw").view(), "Grüße");
}

TEST_F(EngineBindingTest, EachOperationReplacesTheStoredObjectAndDropsItsExtraReference)
{
    const std::string module = installTestEngine(true);
    {
        ModeEngine first(128);
        first.isEncryptedFile("/x");
    }
    auto live = symbol<int (*)()>(module, "QuardaTestEngineLiveObjects");
    auto refs = symbol<int (*)()>(module, "QuardaTestEngineLastReferences");
    ASSERT_TRUE(live && refs);
    EXPECT_EQ(live(), 1);  // kept in Engine128 only
    EXPECT_EQ(refs(), 1);
    for (int i = 0; i < 3; ++i) {
        ModeEngine next(128);
        EXPECT_EQ(live(), 1);  // the previous object was released when the new one was stored
        EXPECT_EQ(refs(), 2);  // stored reference and the operation's extra one
        EXPECT_THROW(next.decryptFile("/x/fail", "pw"), EngineError);
    }
    EXPECT_EQ(live(), 1);
    EXPECT_EQ(refs(), 1);
    Engine128.reset();
    EXPECT_EQ(live(), 0);
}

TEST_F(EngineBindingTest, AnOperationKeepsItsObjectInTheSetOfItsContext)
{
    const std::string module = installTestEngine(true);
    platform::ScriptedDialogs asker;
    com::ComPtr<engine128::IQuarda128DllVer> kept128;
    com::ComPtr<engine25::IQuarda25DllVer> kept25;
    const OperationContext context{128, EngineSet{&kept128, &kept25}, asker};
    {
        ModeEngine engine(context);
        EXPECT_FALSE(engine.isEncryptedFile("/x/plain"));
    }
    auto live = symbol<int (*)()>(module, "QuardaTestEngineLiveObjects");
    ASSERT_TRUE(live);
    EXPECT_TRUE(kept128);
    EXPECT_FALSE(Engine128) << "the program's reference is not the context's";
    EXPECT_EQ(live(), 1);
    kept128.reset();
    EXPECT_EQ(live(), 0);
}

}  // namespace

namespace {

class CountingObserver final : public ProgressObserver {
public:
    bool advance(std::uint64_t, std::uint64_t) override
    {
        ++calls;
        return true;
    }
    int calls = 0;
};

TEST_F(EngineBindingTest, AnEngineWithoutTheProgressInterfaceStillWorksUnderAnObserver)
{
    installTestEngine(true);
    CountingObserver observer;
    platform::ScriptedDialogs asker;
    OperationContext context{128, processEngines(), asker};
    context.progress = &observer;
    ModeEngine engine(context);
    EXPECT_NO_THROW(engine.encryptFile("plain.txt", "pw"));
    EXPECT_NO_THROW(engine.decryptFile("plain.txt", "pw"));
    EXPECT_EQ(observer.calls, 0);
}

}  // namespace
