#pragma once
// The clipboard in its plain-text form. The operations use this interface, so they need no
// widgets; the program uses the Qt form below.
#include <string>
#include <string_view>

class QMimeData;
class QString;

namespace quarda::platform {

class Clipboard {
public:
    virtual ~Clipboard() = default;
    // True when the clipboard offers text (possibly empty); false for a picture or nothing.
    virtual bool hasText() const = 0;
    // The text as UTF-8; empty when there is none.
    virtual std::string text() const = 0;
    // Replaces everything on the clipboard, every format, by this text.
    virtual void setText(std::string_view text) = 0;
    // The same for plain text shown to the user: it is taken off the clipboard again after a
    // while, unless the clipboard changed meanwhile.
    virtual void setShortLivedText(std::string_view text) = 0;
};

// A new data object holding only text; secret text is marked as such for clipboard managers.
QMimeData* textData(const QString& text, bool secret);

// The desktop clipboard through Qt. Needs a QGuiApplication.
class QtClipboard : public Clipboard {
public:
    bool hasText() const override;
    std::string text() const override;
    void setText(std::string_view text) override;
    void setShortLivedText(std::string_view text) override;
};

}  // namespace quarda::platform
