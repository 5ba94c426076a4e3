#include <optional>

#include "core/EngineBinding.h"
#include "core/FileOperations.h"
#include "core/Messages.h"
#include "core/operations/OperationSteps.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"

namespace quarda {

namespace {

using platform::Buttons;
using platform::MessageKind;
using platform::showMessage;

// Puts the encrypted file back under its name when its decryption under the working name fails.
class MoveBack {
public:
    MoveBack(const std::string& from, const std::string& to) : from_(from), to_(to) {}
    ~MoveBack()
    {
        if (armed_) platform::moveFile(from_, to_);
    }
    MoveBack(const MoveBack&) = delete;
    MoveBack& operator=(const MoveBack&) = delete;
    void decrypted() { armed_ = false; }

private:
    std::string from_;
    std::string to_;
    bool armed_ = true;
};

// Decrypts path to plain through a working file beside them: the engine runs on the working
// file, and only a successful decryption replaces an earlier plain file and (remove mode 1)
// consumes the encrypted one. A failure leaves both as they were.
void decryptToPlainName(ModeEngine& engine, const std::string& path, const std::string& plain,
                        std::uint8_t removeMode, const std::string& password)
{
    const char* fatalText =
        removeMode == kKeepEncrypted ? messages::kFatalDecryptCopy : messages::kFatalDecryptRename;
    // A folder under the plain name can never be replaced by the plain file.
    if (platform::folderExists(plain)) operations::fatal(fatalText);

    const std::string work = operations::freeNameBeside(plain, "decrypt");
    operations::WorkingFile workingFile(work);
    std::optional<MoveBack> moveBack;
    if (removeMode == kKeepEncrypted) {
        // The engine replaces the working name by a new file and never writes into the old
        // one, so a second name of the encrypted file serves as its copy without copying.
        if (!platform::linkOrCopyFile(path, work)) operations::fatal(fatalText);
    } else {
        if (!platform::moveFile(path, work)) operations::fatal(fatalText);
        workingFile.release();  // it is the encrypted file itself until decrypted
        moveBack.emplace(work, path);
    }

    operations::onWorkingFile(work, path, [&] { engine.decryptFile(work, password); });
    if (moveBack) moveBack->decrypted();

    if (!operations::replaceFile(work, plain)) {
        // The decrypted content stays under the working name; the program ends rather than
        // go on without its plain file.
        workingFile.release();
        operations::fatal(fatalText);
    }
    workingFile.release();
}

}  // namespace

bool imDecryptFile(const std::string& path, const std::string& password, std::uint8_t removeMode,
                   bool checkPassword)
{
    if (password.empty()) {
        showMessage(MessageKind::Error, Buttons::Ok, messages::kNoDecryptPassword);
        return false;
    }
    if (!platform::fileExists(path)) {
        showMessage(MessageKind::Error, Buttons::Ok, messages::kCannotDecrypt);
        return false;
    }

    ModeEngine engine(EncryptionMode);
    if (checkPassword && !engine.checkPassword(path, password)) {
        showMessage(MessageKind::Confirmation, Buttons::Ok, messages::kWrongPassword);
        return false;
    }

    const std::size_t extension = operations::encryptedExtensionLength(path);
    if (extension == 0) {
        // No encrypted-file extension: decrypted in place under its own name.
        engine.decryptFile(path, password);
        return true;
    }
    const std::string plain = path.substr(0, path.size() - extension);
    if (removeMode != kKeepEncrypted && removeMode != kDeleteEncrypted) {
        // No caller passes another value; it neither copies nor moves.
        engine.decryptFile(plain, password);
        return true;
    }
    decryptToPlainName(engine, path, plain, removeMode, password);
    return true;
}

std::string imRemoveQuardaExtension(const std::string& name, std::uint8_t removeMode)
{
    const std::size_t extension = operations::encryptedExtensionLength(name);
    if (extension == 0) return name;
    const std::string plain = name.substr(0, name.size() - extension);

    if (removeMode == kKeepEncrypted) {
        // The copy replaces an earlier plain file only once it is complete.
        if (!platform::copyFile(name, plain, false)) operations::fatal(messages::kFatalDecryptCopy);
        return plain;
    }
    if (removeMode != kDeleteEncrypted) return plain;  // no caller passes another value
    if (!operations::replaceFile(name, plain)) operations::fatal(messages::kFatalDecryptRename);
    return plain;
}

}  // namespace quarda
