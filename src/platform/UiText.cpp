#include "platform/UiText.h"

#include <vector>

namespace quarda::platform {

std::string translated(const std::string& text)
{
    const QString shown = Ui::tr(text.c_str());
    return shown == QString::fromUtf8(text) ? text : shown.toStdString();
}

std::string filled(const QString& text, std::initializer_list<std::string_view> parts)
{
    const std::string pattern = text.toStdString();
    const std::vector<std::string_view> given(parts);
    std::string out;
    out.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
        if (pattern[i] == '%' && next >= '1' && next <= '9' && static_cast<std::size_t>(next - '1') < given.size()) {
            out += given[static_cast<std::size_t>(next - '1')];
            ++i;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

}  // namespace quarda::platform
