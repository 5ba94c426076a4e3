#include "platform/TerminalDialogs.h"

#include <cctype>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

#include "platform/Dialogs.h"

namespace quarda::platform {

namespace {

std::string plainLines(std::string text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        out += text[i];
    }
    return out;
}

bool isQuestion(Buttons b) { return b == Buttons::YesNo || b == Buttons::YesNoCancel || b == Buttons::OkCancel; }

// The answer a whole word gives ("y", "Yes", " no "); anything else is asked again, so that a
// slip of the keyboard neither cancels nor answers.
std::optional<Answer> parseAnswer(const std::string& line, Buttons b)
{
    std::string word;
    for (const char c : line)
        if (c != ' ' && c != '\t' && c != '\r') word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const auto is = [&](const char* shortForm, const char* longForm) { return word == shortForm || word == longForm; };
    switch (b) {
    case Buttons::YesNo:
    case Buttons::YesNoCancel:
        if (is("y", "yes")) return Answer::Yes;
        if (is("n", "no")) return Answer::No;
        if (is("c", "cancel") && b == Buttons::YesNoCancel) return Answer::Cancel;
        return std::nullopt;
    case Buttons::OkCancel:
        if (is("o", "ok")) return Answer::Ok;
        if (is("c", "cancel")) return Answer::Cancel;
        return std::nullopt;
    default: return std::nullopt;
    }
}

const char* choices(Buttons b)
{
    switch (b) {
    case Buttons::YesNo: return " [y]es/[n]o: ";
    case Buttons::YesNoCancel: return " [y]es/[n]o/[c]ancel: ";
    case Buttons::OkCancel: return " [o]k/[c]ancel: ";
    default: return "";
    }
}

}  // namespace

std::string terminalSafe(std::string_view text, bool keepLineBreaks)
{
    std::string out(text);
    for (char& c : out) {
        const auto b = static_cast<unsigned char>(c);
        if ((b < 0x20 && !(keepLineBreaks && (c == '\n' || c == '\t'))) || b == 0x7F) c = '?';
    }
    return out;
}

void TerminalDialogs::notice(const std::string& text)
{
    std::cerr << "quarda: " << terminalSafe(plainLines(text)) << std::endl;
}

Answer TerminalDialogs::show(const Message& message)
{
    const std::string text = terminalSafe(plainLines(message.text));
    std::cerr << text << std::endl;
    if (!isQuestion(message.buttons)) return closedAnswer(message.buttons);

    if (preset_) {
        Answer a = *preset_;
        if (message.buttons == Buttons::OkCancel) a = (a == Answer::Yes) ? Answer::Ok : Answer::Cancel;
        return a;
    }
    std::fstream tty("/dev/tty", std::ios::in | std::ios::out);
    if (!tty) return closedAnswer(message.buttons);
    for (;;) {
        tty << choices(message.buttons) << std::flush;
        std::string line;
        if (!std::getline(tty, line)) return closedAnswer(message.buttons);
        if (auto a = parseAnswer(line, message.buttons)) return *a;
    }
}

}  // namespace quarda::platform
