#include "platform/ScriptedDialogs.h"

namespace quarda::platform {

namespace {

// The next answer of a script, or fallback when it has run out.
template <class T>
T next(std::deque<T>& script, T fallback)
{
    if (script.empty()) return fallback;
    T front = std::move(script.front());
    script.pop_front();
    return front;
}

}  // namespace

Answer ScriptedDialogs::show(const Message& message)
{
    shown_.push_back(message);
    return next(answers_, closedAnswer(message.buttons));
}

std::vector<std::string> ScriptedDialogs::texts() const
{
    std::vector<std::string> out;
    out.reserve(shown_.size());
    for (const auto& m : shown_) out.push_back(m.text);
    return out;
}

FileAnswer ScriptedDialogs::askFile(const FileQuestion& question)
{
    fileQuestions_.push_back(question);
    if (fileHook_) fileHook_(question);
    return next(fileAnswers_, closedAnswer(question));
}

std::optional<std::string> ScriptedDialogs::askNewName(QWidget*, const std::string& current)
{
    namesAskedFor_.push_back(current);
    return next(newNames_, std::optional<std::string>());
}

std::optional<std::size_t> ScriptedDialogs::chooseApplication(QWidget*, const std::vector<std::string>&)
{
    return next(applications_, std::optional<std::size_t>());
}

std::optional<std::string> ScriptedDialogs::chooseExistingFile(QWidget*, const std::string& title, const std::string&)
{
    openTitles_.push_back(title);
    return next(openFiles_, std::optional<std::string>());
}

void ScriptedDialogs::clear()
{
    answers_.clear();
    shown_.clear();
    notices_.clear();
    fileAnswers_.clear();
    fileQuestions_.clear();
    newNames_.clear();
    namesAskedFor_.clear();
    applications_.clear();
    openFiles_.clear();
    openTitles_.clear();
}

}  // namespace quarda::platform
