// The single-file decryption dialog tells which engine opened a file where its name misleads:
// real files, the real engines, message boxes from a script.
#include <filesystem>
#include <ostream>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "AppTestSupport.h"
#include "app/DecryptFileDialog.h"
#include "core/EngineBinding.h"
#include "core/FileOperations.h"
#include "platform/Dialogs.h"

namespace quarda::test {
namespace {

namespace fs = std::filesystem;

constexpr char kContent[] = "the quarterly figures\n";

struct NameCase {
    const char* what;
    int mode;  // the engine that encrypts the file
    const char* extension;  // the name it is given
    bool warned;
};

std::ostream& operator<<(std::ostream& os, const NameCase& c) { return os << c.what; }

class DecryptFileDialogTest : public TemporaryHomeTest, public ::testing::WithParamInterface<NameCase> {
protected:
    void SetUp() override
    {
        if (!Is128BitEngineInstalled() || !Is25BitEngineInstalled())
            GTEST_SKIP() << "the engines of this build are not built";
    }

    // Opens the dialog on source, types the password and presses OK, as a person does.
    void decryptInDialog(const std::string& source)
    {
        TDecryptExpressfrm dialog(nullptr);
        dialog.lblFileName->setText(QString::fromStdString(source));
        dialogs_.window = &dialog;
        ModalWatcher watcher([&](QWidget* modal) {
            if (modal != &dialog) return;
            dialog.Edit1->setText("secret");
            dialog.SpeedButton1->click();
        });
        dialog.exec();
        dialogs_.window = nullptr;
    }

    ScopedEnvironment fastKdf_{"QUARDA_TEST_FAST_KDF", "1"};
    WatchingDialogs dialogs_;
    platform::ScopedDialogs scoped_{dialogs_};
};

TEST_P(DecryptFileDialogTest, WarnsOnlyOfA25BitFileUnderA128BitName)
{
    const NameCase c = GetParam();
    const std::string plain = file("letter.txt");
    const std::string source = plain + c.extension;
    fs::rename(makeEncryptedFile(plain, kContent, "secret", c.mode), source);
    decryptInDialog(source);

    EXPECT_EQ(readFile(plain), kContent);
    if (c.warned) {
        EXPECT_EQ(dialogs_.texts(),
                  std::vector<std::string>{"The file letter.txt.Quarda128 was decrypted with the 25-bit engine.\r\n\r\n"
                                           "Its name says 128-bit, but it never had 128-bit protection: the key of a "
                                           "25-bit file can be found from the file alone."});
        ASSERT_FALSE(dialogs_.shown().empty());
        EXPECT_EQ(dialogs_.shown().front().kind, platform::MessageKind::Warning);
        EXPECT_EQ(dialogs_.windowVisible, std::vector<bool>{false}) << "closed on its success first";
    } else {
        EXPECT_TRUE(dialogs_.texts().empty());
    }
}

TEST_F(DecryptFileDialogTest, AnEarlierPlainFileMovedToTheTrashIsToldOnce)
{
    const std::string plain = file("letter.txt");
    const std::string source = makeEncryptedFile(plain, kContent, "secret", 128);
    writeFile(plain, "the earlier letter");
    decryptInDialog(source);

    EXPECT_EQ(readFile(plain), kContent);
    ASSERT_EQ(dialogs_.notices().size(), 1u);
    EXPECT_NE(dialogs_.notices()[0].find("\"letter.txt\""), std::string::npos) << dialogs_.notices()[0];
    EXPECT_NE(dialogs_.notices()[0].find("Trash"), std::string::npos) << dialogs_.notices()[0];
    EXPECT_TRUE(dialogs_.texts().empty());
}

INSTANTIATE_TEST_SUITE_P(Names, DecryptFileDialogTest,
                         ::testing::Values(NameCase{"Weak25UnderA128BitName", 25, kExtension128, true},
                                           NameCase{"Weak25UnderItsOwnName", 25, kExtension25, false},
                                           NameCase{"Strong128UnderItsOwnName", 128, kExtension128, false},
                                           NameCase{"Strong128UnderA25BitName", 128, kExtension25, false}),
                         [](const ::testing::TestParamInfo<NameCase>& row) { return row.param.what; });

}  // namespace
}  // namespace quarda::test
