#include "app/ClipboardCommands.h"

#include <memory>
#include <string>
#include <utility>

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

#include "app/EncryptionChoice.h"
#include "app/PasswordText.h"
#include "app/ClipboardPasswordDialog.h"
#include "platform/UiText.h"
#include "app/DecryptedTextWindow.h"
#include "core/EngineBinding.h"
#include "core/ErrorReport.h"
#include "core/Messages.h"
#include "core/clipboard/ClipboardOperations.h"
#include "platform/Dialogs.h"
#include "platform/SecureMemory.h"
#include "platform/clipboard/Clipboard.h"

namespace {

using quarda::platform::Buttons;
using quarda::platform::MessageKind;

bool clipboardHasText(const quarda::platform::Clipboard& clipboard)
{
    return clipboard.hasText() && !clipboard.text().empty();
}

// Asks for the password and the engine; sets EncryptionMode from the choice. Nothing when the
// user cancels.
std::unique_ptr<PasswordText> askPassword(QWidget* owner, const char* prompt)
{
    TPasswordfrm form(owner);
    form.Prompt->setText(Ui::tr(prompt));
    if (form.exec() != QDialog::Accepted) return nullptr;
    auto password = std::make_unique<PasswordText>(form.edtPassword);
    form.edtPassword->clear();
    quarda::EncryptionMode = quarda::chosenEncryptionMode(form.enc25bit);
    return password;
}

}  // namespace

void quarda::clipCryptClick(QWidget* owner)
{
    quarda::platform::QtClipboard clipboard;
    if (!clipboardHasText(clipboard)) {
        quarda::platform::showMessage(MessageKind::Error, Buttons::Ok, quarda::messages::kNoEncryptableText);
        return;
    }
    const auto password = askPassword(owner, kEncryptClipboardPrompt);
    if (!password) return;
    // Read again: the clipboard may have changed while the prompt was open.
    quarda::SecretString text(clipboard.text());
    quarda::runReportingErrors([&] {
        if (!quarda::imEncryptClipboard(quarda::processContext(), clipboard, std::move(text), password->str()))
            quarda::platform::showMessage(MessageKind::Plain, Buttons::Ok, quarda::messages::kEncryptionFailed);
    });
}

void quarda::decryptClipClick(QWidget* owner)
{
    quarda::platform::QtClipboard clipboard;
    if (!clipboardHasText(clipboard)) {
        quarda::platform::showMessage(MessageKind::Error, Buttons::Ok, quarda::messages::kNoDecryptableText);
        return;
    }
    const auto password = askPassword(owner, kDecryptClipboardPrompt);
    if (!password) return;
    quarda::SecretString text(clipboard.text());
    quarda::SecretString plain;
    if (!quarda::runReportingErrors(
            [&] { plain = quarda::imDecryptClipboard(quarda::processContext(), std::move(text), password->str()); }))
        return;
    TfrmSecureMessage viewer(clipboard, owner);
    viewer.RichEdit1->clear();
    viewer.RichEdit1->setPlainText(QString::fromUtf8(plain.data(), static_cast<qsizetype>(plain.size())));
    viewer.exec();
}
