#pragma once
// The one fake of the dialogs service, for tests: every question answered from a script of its
// kind and recorded. A script that has run out answers as if the window were closed (Cancel,
// or the safe answer of a file question, or nothing picked).
#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Dialogs.h"

namespace quarda::platform {

class ScriptedDialogs : public Dialogs {
public:
    // Message boxes.
    void answer(Answer next) { answers_.push_back(next); }
    Answer show(const Message& message) override;
    void notice(const std::string& text) override { notices_.push_back(text); }
    const std::vector<Message>& shown() const { return shown_; }
    std::vector<std::string> texts() const;
    const std::vector<std::string>& notices() const { return notices_; }

    // The file operations' questions; hook, when set, sees each while it is asked (as a person
    // would see the windows behind it).
    void answer(FileAnswer next) { fileAnswers_.push_back(next); }
    void onFileQuestion(std::function<void(const FileQuestion&)> hook) { fileHook_ = std::move(hook); }
    FileAnswer askFile(const FileQuestion& question) override;
    const std::vector<FileQuestion>& fileQuestions() const { return fileQuestions_; }

    // A new name (nothing: cancelled), and the application picked by its index.
    void answerNewName(std::optional<std::string> next) { newNames_.push_back(std::move(next)); }
    std::optional<std::string> askNewName(QWidget* owner, const std::string& current) override;
    const std::vector<std::string>& namesAskedFor() const { return namesAskedFor_; }
    void answerApplication(std::optional<std::size_t> next) { applications_.push_back(next); }
    std::optional<std::size_t> chooseApplication(QWidget* owner, const std::vector<std::string>& names) override;

    // The file an open dialog picks (nothing: cancelled), and the titles of those asked so far.
    void answerOpenFile(std::optional<std::string> next) { openFiles_.push_back(std::move(next)); }
    std::optional<std::string> chooseExistingFile(QWidget* owner, const std::string& title,
                                                  const std::string& filter) override;
    const std::vector<std::string>& openTitles() const { return openTitles_; }

    // Every script and record emptied.
    void clear();

private:
    std::deque<Answer> answers_;
    std::vector<Message> shown_;
    std::vector<std::string> notices_;
    std::deque<FileAnswer> fileAnswers_;
    std::vector<FileQuestion> fileQuestions_;
    std::function<void(const FileQuestion&)> fileHook_;
    std::deque<std::optional<std::string>> newNames_;
    std::vector<std::string> namesAskedFor_;
    std::deque<std::optional<std::size_t>> applications_;
    std::deque<std::optional<std::string>> openFiles_;
    std::vector<std::string> openTitles_;
};

}  // namespace quarda::platform
