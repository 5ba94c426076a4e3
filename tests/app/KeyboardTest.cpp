// Enter and Space in every dialog: Enter presses the focused button when a button has the focus
// and the default button otherwise (the single-file dialogs have none); Space presses the focused
// button.
#include <functional>
#include <map>
#include <memory>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "AppTestSupport.h"
#include "app/AboutWindow.h"
#include "app/ClipboardPasswordDialog.h"
#include "app/ConvertDialog.h"
#include "app/DecryptFileDialog.h"
#include "app/DecryptedTextWindow.h"
#include "app/EncryptFileDialog.h"
#include "app/EngineQuestionDialog.h"
#include "app/ExportNoticeDialog.h"
#include "app/HideNoticeDialog.h"
#include "app/OptionsDialog.h"
#include "platform/clipboard/Clipboard.h"
#include "support/CaseName.h"

namespace quarda::test {
namespace {

struct DialogKeys {
    const char* name;
    std::function<std::unique_ptr<QDialog>()> make;
    const char* editor;  // a text field of the dialog, or nullptr
    const char* pressedThere;  // the button Enter presses from that field
};

// Test names and failure messages show the dialog, not the bytes of the case.
void PrintTo(const DialogKeys& keys, std::ostream* out) { *out << keys.name; }

platform::QtClipboard clipboard;

const DialogKeys kDialogs[] = {
    {"ExportNotice",
     [] {
         auto d = std::make_unique<Twarningfrm>();
         d->showNotice25(true);
         return d;
     },
     nullptr, nullptr},
    {"Options", [] { return std::make_unique<TOptionsfrm>(); }, nullptr, nullptr},
    {"About", [] { return std::make_unique<TAboutfrm>(); }, nullptr, nullptr},
    {"HideNotice", [] { return std::make_unique<TQuardaHiddenfrm>(); }, nullptr, nullptr},
    {"EngineQuestion", [] { return std::make_unique<TResolveAmbigfrm>(); }, nullptr, nullptr},
    // Flat buttons only: Enter in a field presses none of them.
    {"EncryptFile", [] { return std::make_unique<TEncryptExpressfrm>(); }, "edtPassword", nullptr},
    {"DecryptFile", [] { return std::make_unique<TDecryptExpressfrm>(); }, "Edit1", nullptr},
    {"ClipboardPassword", [] { return std::make_unique<TPasswordfrm>(); }, "edtPassword", "BitBtn1"},
    {"DecryptedText", [] { return std::make_unique<TfrmSecureMessage>(clipboard); }, nullptr, nullptr},
    {"Convert", [] { return std::make_unique<TExportfrm>(); }, "Edit1", nullptr},
};

class KeyboardTest : public TemporaryHomeTest, public ::testing::WithParamInterface<DialogKeys> {
protected:
    // Every button's presses are counted instead of running its handler.
    void watch(QDialog& dialog)
    {
        for (QPushButton* b : dialog.findChildren<QPushButton*>()) {
            if (!b->isVisibleTo(&dialog) || !b->isEnabled()) continue;
            QObject::disconnect(b, &QAbstractButton::clicked, nullptr, nullptr);
            QObject::connect(b, &QAbstractButton::clicked, [this, b] { ++presses[b->objectName()]; });
            buttons.push_back(b);
        }
        dialog.show();
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    }

    std::vector<QPushButton*> buttons;
    std::map<QString, int> presses;
};

TEST_P(KeyboardTest, EnterAndSpacePressTheFocusedButton)
{
    EngineFolder engines{true, true};
    const std::unique_ptr<QDialog> dialog = GetParam().make();
    watch(*dialog);
    ASSERT_FALSE(buttons.empty());
    for (QPushButton* b : buttons) {
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
            presses.clear();
            b->setFocus(Qt::TabFocusReason);
            ASSERT_TRUE(b->hasFocus()) << b->objectName().toStdString();
            QTest::keyClick(QApplication::focusWidget(), key);
            EXPECT_EQ(presses, (std::map<QString, int>{{b->objectName(), 1}}))
                << b->objectName().toStdString() << " had the focus, key " << key;
        }
    }
    if (GetParam().editor == nullptr) return;
    auto* editor = dialog->findChild<QLineEdit*>(GetParam().editor);
    ASSERT_NE(editor, nullptr);
    presses.clear();
    editor->setFocus(Qt::TabFocusReason);
    QTest::keyClick(editor, Qt::Key_Return);
    if (GetParam().pressedThere == nullptr) {
        EXPECT_TRUE(presses.empty()) << "no default button, or a disabled one";
    } else {
        EXPECT_EQ(presses, (std::map<QString, int>{{GetParam().pressedThere, 1}}));
    }
}

INSTANTIATE_TEST_SUITE_P(EveryDialog, KeyboardTest, ::testing::ValuesIn(kDialogs),
                         quarda::test::DescribedBy<&DialogKeys::name>());

}  // namespace
}  // namespace quarda::test
