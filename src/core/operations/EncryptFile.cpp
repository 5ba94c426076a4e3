#include <optional>

#include "core/EngineBinding.h"
#include "core/FileOperations.h"
#include "core/Messages.h"
#include "core/operations/OperationSteps.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"

namespace quarda {

namespace {

using platform::Answer;
using platform::Buttons;
using platform::MessageKind;
using platform::showMessage;

// The earlier encrypted version the user agreed to replace. It is moved aside rather than
// deleted, so that it comes back when the new encrypted file cannot be made; it is deleted once
// the new one is in place. Where it cannot be moved it is deleted, as the replacement asks.
class EarlierVersion {
public:
    explicit EarlierVersion(const std::string& target) : target_(target)
    {
        const std::string aside = operations::freeNameBeside(target, "replaced");
        if (platform::moveFile(target, aside))
            aside_ = aside;
        else
            platform::deleteFile(target);
    }
    ~EarlierVersion()
    {
        if (!aside_.empty() && !platform::fileExists(target_)) platform::moveFile(aside_, target_);
    }
    EarlierVersion(const EarlierVersion&) = delete;
    EarlierVersion& operator=(const EarlierVersion&) = delete;

    void replaced()
    {
        if (!aside_.empty()) platform::deleteFile(aside_);
        aside_.clear();
    }

private:
    std::string target_;
    std::string aside_;
};

// Gives the plain file its own name back when the engine fails; the engine writes in place
// atomically, so the content under the encrypted name is still the plain content then.
class RenameBack {
public:
    RenameBack(const std::string& from, const std::string& to) : from_(from), to_(to) {}
    ~RenameBack()
    {
        if (armed_) platform::moveFile(from_, to_);
    }
    RenameBack(const RenameBack&) = delete;
    RenameBack& operator=(const RenameBack&) = delete;
    void encrypted() { armed_ = false; }

private:
    std::string from_;
    std::string to_;
    bool armed_ = true;
};

}  // namespace

namespace operations {

bool encryptFileAs(const std::string& path, const std::string& password, const std::string& verify,
                   const std::string& target)
{
    if (password != verify) {
        showMessage(MessageKind::Error, Buttons::Ok, messages::kPasswordsDiffer);
        return false;
    }
    if (password.empty()) {
        showMessage(MessageKind::Error, Buttons::Ok, messages::kNoEncryptPassword);
        return false;
    }
    if (!platform::fileExists(path)) {
        showMessage(MessageKind::Error, Buttons::Ok, messages::kCannotEncrypt);
        return false;
    }

    ModeEngine engine(EncryptionMode);
    if (engine.isEncryptedFile(path) &&
        showMessage(MessageKind::Confirmation, Buttons::YesNoCancel, messages::kAlreadyEncrypted) !=
            Answer::Yes)
        return false;

    std::optional<EarlierVersion> earlier;
    if (platform::fileExists(target)) {
        if (showMessage(MessageKind::Warning, Buttons::YesNoCancel,
                        messages::kEncryptedVersionExists) != Answer::Yes)
            return false;
        earlier.emplace(target);
    }

    // A move that reports failure counts too: the target may be the earlier version that could
    // not be removed, which must not be encrypted a second time.
    const bool moved = platform::moveFile(path, target);
    if (!moved || !platform::fileExists(target)) {
        showMessage(MessageKind::Error, Buttons::Ok, messages::kRenameFailed);
        return false;
    }

    RenameBack renameBack(target, path);
    engine.encryptFile(target, password);
    renameBack.encrypted();
    if (earlier) earlier->replaced();
    return true;
}

}  // namespace operations

bool imEncryptFile(const std::string& path, const std::string& password, const std::string& verify)
{
    return operations::encryptFileAs(path, password, verify,
                                     path + operations::extensionFor(EncryptionMode));
}

}  // namespace quarda
