#pragma once
// The terminal message boxes, noting whether a fatal message (the Abort box) was shown so that
// the tool can end with its own exit code for it. While a file is worked on, every message about
// it begins "quarda: FILE: ", so that with several files each refusal says which one it is about.
#include <optional>
#include <string>

#include "platform/TerminalDialogs.h"

namespace quarda::cli {

class CliDialogs : public platform::Dialogs {
public:
    explicit CliDialogs(std::optional<platform::Answer> preset) : terminal_(preset), preset_(preset) {}
    platform::Answer show(const platform::Message& message) override;
    void notice(const std::string& text) override { terminal_.notice(text); }
    bool fatalShown() const { return fatalShown_; }
    std::optional<platform::Answer> preset() const { return preset_; }

    // The file the messages that follow are about; empty for none.
    void setSubject(const std::string& file) { terminal_.setPrefix(file.empty() ? file : "quarda: " + file + ": "); }

private:
    platform::TerminalDialogs terminal_;
    std::optional<platform::Answer> preset_;
    bool fatalShown_ = false;
};

// Makes file the subject of the messages for its lifetime.
class MessageSubject {
public:
    MessageSubject(CliDialogs& dialogs, const std::string& file) : dialogs_(dialogs) { dialogs_.setSubject(file); }
    ~MessageSubject() { dialogs_.setSubject({}); }
    MessageSubject(const MessageSubject&) = delete;
    MessageSubject& operator=(const MessageSubject&) = delete;

private:
    CliDialogs& dialogs_;
};

}  // namespace quarda::cli
