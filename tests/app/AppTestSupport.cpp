#include "AppTestSupport.h"

#include <filesystem>

#include <QApplication>

#include "app/ProgramBody.h"
#include "app/ProgressWindow.h"
#include "core/EngineBinding.h"
#include "core/FileOperations.h"
#include "platform/Registry.h"

namespace quarda::test {

namespace {

// The application object of the test main, named and set up as the program's own.
class ProgramApplication : public ::testing::Environment {
public:
    void SetUp() override { initialiseApplication(*qApp); }
};

[[maybe_unused]] auto* const kProgramApplication = ::testing::AddGlobalTestEnvironment(new ProgramApplication);

}  // namespace

std::string currentUserValue(const std::string& key, const std::string& name)
{
    platform::Registry registry;
    const auto value = registry.readValue(platform::RootKey::CurrentUser, key, name);
    return value ? value->data : "<absent>";
}

std::string makeEncryptedFile(const std::string& plainPath, const std::string& content, const std::string& password,
                              int mode)
{
    writeFile(plainPath, content);
    ModeEngine(mode).encryptFile(plainPath, password);
    const std::string encrypted = plainPath + (mode == 25 ? kExtension25 : kExtension128);
    std::filesystem::rename(plainPath, encrypted);
    return encrypted;
}

std::string decryptedContent(const std::string& path, const std::string& password, int mode)
{
    TemporaryFolder scratch;
    const std::string copy = scratch.file("copy");
    std::filesystem::copy_file(path, copy);
    ModeEngine(mode).decryptFile(copy, password);
    return readFile(copy);
}

void OperationWindowsTest::SetUp()
{
    if (!Is128BitEngineInstalled() || !Is25BitEngineInstalled())
        GTEST_SKIP() << "the engines of this build are not built";
    if (Processfrm == nullptr) Processfrm = new TProcessfrm;
    EncryptionMode = 128;
}

void OperationWindowsTest::TearDown()
{
    settle();
    EXPECT_FALSE(Processfrm != nullptr && Processfrm->isVisible()) << "progress window left open";
}

}  // namespace quarda::test
