#include "platform/TerminalDialogs.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "platform/Dialogs.h"
#include "platform/UiText.h"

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

// A choice as the terminal offers it: the word, its short form in brackets.
struct Choice {
    Answer answer;
    const char* word;
};
constexpr Choice kYes{Answer::Yes, QT_TRANSLATE_NOOP("Ui", "[y]es")};
constexpr Choice kNo{Answer::No, QT_TRANSLATE_NOOP("Ui", "[n]o")};
constexpr Choice kCancel{Answer::Cancel, QT_TRANSLATE_NOOP("Ui", "[c]ancel")};
constexpr Choice kOk{Answer::Ok, QT_TRANSLATE_NOOP("Ui", "[o]k")};

std::vector<Choice> choicesOf(Buttons b)
{
    switch (b) {
    case Buttons::YesNo: return {kYes, kNo};
    case Buttons::YesNoCancel: return {kYes, kNo, kCancel};
    case Buttons::OkCancel: return {kOk, kCancel};
    default: return {};
    }
}

// Whether typed is the choice's word or its short form ("[j]a": "ja" or "j").
bool isChoice(const QString& typed, const QString& word)
{
    const qsizetype open = word.indexOf(u'['), close = word.indexOf(u']');
    if (open >= 0 && close > open && typed == word.mid(open + 1, close - open - 1).toLower()) return true;
    return typed == QString(word).remove(u'[').remove(u']').toLower();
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
    // The fixed texts are marked for translation word for word; a text made of parts was made of
    // translated ones.
    const std::string text = terminalSafe(plainLines(prefix_ + translated(message.text)));
    std::cerr << text << std::endl;
    if (!isQuestion(message.buttons)) return closedAnswer(message.buttons);

    if (preset_) {
        Answer a = *preset_;
        if (message.buttons == Buttons::OkCancel) a = (a == Answer::Yes) ? Answer::Ok : Answer::Cancel;
        return a;
    }
    // A stream of each way: one that both reads and writes a terminal, which cannot seek, fails
    // at the first prompt after an answer, so a slip would count as the closed answer.
    std::ifstream answers("/dev/tty");
    std::ofstream prompts("/dev/tty");
    if (!answers || !prompts) return closedAnswer(message.buttons);
    for (;;) {
        prompts << terminalChoices(message.buttons) << std::flush;
        std::string line;
        if (!std::getline(answers, line)) return closedAnswer(message.buttons);
        if (auto a = terminalAnswer(line, message.buttons)) return *a;
    }
}

std::string terminalChoices(Buttons buttons)
{
    std::string shown;
    for (const Choice& choice : choicesOf(buttons))
        shown += (shown.empty() ? " " : "/") + Ui::tr(choice.word).toStdString();
    return shown.empty() ? shown : shown + ": ";
}

// A whole word ("y", "Yes", " no ") in the user's language or in English; anything else is asked
// again, so that a slip of the keyboard neither cancels nor answers.
std::optional<Answer> terminalAnswer(const std::string& line, Buttons buttons)
{
    const QString typed = QString::fromUtf8(line).remove(u' ').remove(u'\t').remove(u'\r').toLower();
    for (const Choice& choice : choicesOf(buttons))
        if (isChoice(typed, Ui::tr(choice.word)) || isChoice(typed, QString::fromLatin1(choice.word)))
            return choice.answer;
    return std::nullopt;
}

}  // namespace quarda::platform
