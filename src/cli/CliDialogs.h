#pragma once
// The terminal message boxes, noting whether a fatal message (the Abort box) was shown so that
// the tool can end with its own exit code for it.
#include <optional>

#include "platform/TerminalDialogs.h"

namespace quarda::cli {

class CliDialogs : public platform::Dialogs {
public:
    explicit CliDialogs(std::optional<platform::Answer> preset) : terminal_(preset) {}
    platform::Answer show(const platform::Message& message) override;
    void notice(const std::string& text) override { terminal_.notice(text); }
    bool fatalShown() const { return fatalShown_; }

private:
    platform::TerminalDialogs terminal_;
    bool fatalShown_ = false;
};

}  // namespace quarda::cli
