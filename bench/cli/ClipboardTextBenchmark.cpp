// The clipboard operations on a long text, as the windows run them, for the text series to
// measure: standard input holds the password's line, then the text, which is handed over on
// secret pages as the windows hand over the clipboard's text. What the operation puts on the
// clipboard, or the plain text it gives back, goes to standard output. A clipboard that keeps
// only the text's length stands in for the desktop's, which a benchmark machine may lack.
//   bench_clipboard_text encrypt|decrypt
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "core/EngineBinding.h"
#include "core/clipboard/ClipboardOperations.h"
#include "platform/Dialogs.h"
#include "platform/SecureMemory.h"

namespace {

class WrittenClipboard final : public quarda::platform::Clipboard {
public:
    bool hasText() const override { return true; }
    std::string text() const override { return {}; }
    void setText(std::string_view text) override { write(text); }
    void setShortLivedText(std::string_view text) override { write(text); }

    static bool write(std::string_view text)
    {
        while (!text.empty()) {
            const ssize_t n = ::write(STDOUT_FILENO, text.data(), text.size());
            if (n <= 0) return false;
            text.remove_prefix(static_cast<std::size_t>(n));
        }
        return true;
    }
};

bool readAll(quarda::SecretString& text)
{
    for (;;) {
        const ssize_t n = ::read(STDIN_FILENO, text.room(1 << 16), 1 << 16);
        if (n < 0) return false;
        if (n == 0) break;
        text.commit(static_cast<std::size_t>(n));
    }
    text.shrinkToFit();
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    const bool encrypt = argc == 2 && std::strcmp(argv[1], "encrypt") == 0;
    if (argc != 2 || (!encrypt && std::strcmp(argv[1], "decrypt") != 0)) {
        std::fprintf(stderr, "usage: bench_clipboard_text encrypt|decrypt < password line and text\n");
        return 2;
    }
    quarda::SecretString input;
    if (!readAll(input)) return 1;
    const std::size_t lineEnd = input.view().find('\n');
    if (lineEnd == std::string_view::npos) return 1;
    const quarda::SecretString password(input.view().substr(0, lineEnd));
    // The text moves to pages of its own, as the windows hold it, and the input's go.
    quarda::SecretString text(input.view().substr(lineEnd + 1));
    input = quarda::SecretString();
    const quarda::OperationContext context{128, quarda::processEngines(), quarda::platform::dialogs()};
    try {
        WrittenClipboard clipboard;
        if (encrypt) return quarda::imEncryptClipboard(context, clipboard, std::move(text), password.view()) ? 0 : 1;
        const quarda::SecretString plain = quarda::imDecryptClipboard(context, std::move(text), password.view());
        return WrittenClipboard::write(plain.view()) ? 0 : 1;
    } catch (const quarda::EngineError& e) {
        std::fprintf(stderr, "bench_clipboard_text: %s\n", e.what());
        return 1;
    }
}
