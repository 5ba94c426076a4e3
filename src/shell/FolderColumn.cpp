#include "shell/FolderColumn.h"

#include <QtGlobal>

#include <cctype>
#include <optional>
#include <vector>

namespace quarda::shell {
namespace {

// The defaults the list starts with; the header shows the captions translated.
const std::array<TColumnRec, kColumnNames> kDefaults = {{
    {QT_TRANSLATE_NOOP("Ui", "Name"), taLeftJustify, 200, true},
    {QT_TRANSLATE_NOOP("Ui", "Extension"), taLeftJustify, 50, false},
    {QT_TRANSLATE_NOOP("Ui", "Size"), taRightJustify, 50, true},
    {QT_TRANSLATE_NOOP("Ui", "Attributes"), taLeftJustify, 50, false},
    {QT_TRANSLATE_NOOP("Ui", "Type"), taLeftJustify, 100, true},
    {QT_TRANSLATE_NOOP("Ui", "Modified"), taLeftJustify, 200, true},
}};

std::string quoted(const std::string& text)
{
    std::string out = "'";
    for (char c : text) {
        out += c;
        if (c == '\'') out += '\'';
    }
    return out + "'";
}

// The values of a stored list: texts, whole numbers and the two flags, in order.
struct Token {
    enum Kind { Text, Number, Flag } kind;
    std::string text;
    long long number = 0;
    bool flag = false;
};

std::optional<std::vector<Token>> tokens(const std::string& s)
{
    std::vector<Token> out;
    std::size_t i = 0;
    auto skip = [&] {
        while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    };
    skip();
    if (i >= s.size() || s[i] != '(') return std::nullopt;
    ++i;
    for (;;) {
        skip();
        if (i >= s.size()) return std::nullopt;
        const char c = s[i];
        if (c == ')') {
            ++i;
            skip();
            if (i != s.size()) return std::nullopt;
            return out;
        }
        if (c == '\'') {
            std::string text;
            ++i;
            for (;;) {
                if (i >= s.size()) return std::nullopt;
                if (s[i] == '\'') {
                    if (i + 1 < s.size() && s[i + 1] == '\'') {
                        text += '\'';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                text += s[i++];
            }
            out.push_back({Token::Text, text});
        } else if (c == '-' || std::isdigit(static_cast<unsigned char>(c))) {
            std::size_t end = i + 1;
            while (end < s.size() && std::isdigit(static_cast<unsigned char>(s[end]))) ++end;
            const std::string digits = s.substr(i, end - i);
            if (digits == "-" || digits.size() > 11) return std::nullopt;
            out.push_back({Token::Number, {}, std::stoll(digits)});
            i = end;
        } else if (std::isalpha(static_cast<unsigned char>(c))) {
            std::size_t end = i;
            while (end < s.size() && std::isalpha(static_cast<unsigned char>(s[end]))) ++end;
            std::string word = s.substr(i, end - i);
            for (char& w : word) w = static_cast<char>(std::tolower(static_cast<unsigned char>(w)));
            if (word != "true" && word != "false") return std::nullopt;
            out.push_back({Token::Flag, {}, 0, word == "true"});
            i = end;
        } else {
            return std::nullopt;
        }
    }
}

}  // namespace

TFolderColumn::TFolderColumn(std::function<void()> onChange) : columns_(kDefaults), onChange_(std::move(onChange)) {}

void TFolderColumn::changed()
{
    if (onChange_) onChange_();
}

void TFolderColumn::SetCaption(TColumnName column, const std::string& caption)
{
    if (columns_[column].Caption == caption) return;
    columns_[column].Caption = caption;
    changed();
}

void TFolderColumn::SetAlignment(TColumnName column, int alignment)
{
    if (columns_[column].Alignment == alignment) return;
    columns_[column].Alignment = alignment;
    changed();
}

void TFolderColumn::SetWidth(TColumnName column, std::int32_t width)
{
    if (columns_[column].Width == width) return;
    columns_[column].Width = width;
    changed();
}

void TFolderColumn::SetVisible(TColumnName column, bool visible)
{
    if (column == cnName || columns_[column].Visible == visible) return;
    columns_[column].Visible = visible;
    changed_ = true;
    changed();
}

std::string TFolderColumn::WriteFolderColumn() const
{
    std::string out = "(";
    for (int c = 0; c < kColumnNames; ++c) {
        const TColumnRec& r = columns_[static_cast<std::size_t>(c)];
        if (c) out += ' ';
        out += quoted(r.Caption) + ' ' + std::to_string(r.Alignment) + ' ' + std::to_string(r.Width) + ' ' +
               (r.Visible ? "True" : "False");
    }
    return out + ")";
}

bool TFolderColumn::ReadFolderColumn(const std::string& text)
{
    const auto read = tokens(text);
    if (!read || read->size() != 4 * kColumnNames) return false;
    std::array<TColumnRec, kColumnNames> next;
    for (int c = 0; c < kColumnNames; ++c) {
        const Token* t = &(*read)[static_cast<std::size_t>(4 * c)];
        if (t[0].kind != Token::Text || t[1].kind != Token::Number || t[2].kind != Token::Number ||
            t[3].kind != Token::Flag)
            return false;
        if (t[1].number < taLeftJustify || t[1].number > taCenter) return false;
        if (t[2].number < INT32_MIN || t[2].number > INT32_MAX) return false;
        next[static_cast<std::size_t>(c)] = {t[0].text, static_cast<int>(t[1].number),
                                             static_cast<std::int32_t>(t[2].number), t[3].flag};
    }
    next[cnName].Visible = true;
    next[cnName].Alignment = taLeftJustify;
    columns_ = next;
    changed_ = true;
    changed();
    return true;
}

}  // namespace quarda::shell
