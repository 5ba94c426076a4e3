#pragma once
// Ctrl+C in quarda: outside an operation, and while an operation asks a question (before it has
// changed anything), it ends the tool at once, as it always did; while an operation works on a
// file it asks it to stop at the engine's next report, so the file is left whole and the tool
// ends with code 130.
namespace quarda::cli {

// Catches SIGINT for its lifetime.
class InterruptHandling {
public:
    InterruptHandling();
    ~InterruptHandling();
    InterruptHandling(const InterruptHandling&) = delete;
    InterruptHandling& operator=(const InterruptHandling&) = delete;
};

// Marks an operation in progress for its lifetime.
class OperationInProgress {
public:
    OperationInProgress();
    ~OperationInProgress();
    OperationInProgress(const OperationInProgress&) = delete;
    OperationInProgress& operator=(const OperationInProgress&) = delete;
};

// A question is on the terminal for its lifetime.
class QuestionAsked {
public:
    QuestionAsked();
    ~QuestionAsked();
    QuestionAsked(const QuestionAsked&) = delete;
    QuestionAsked& operator=(const QuestionAsked&) = delete;
};

bool interrupted();

}  // namespace quarda::cli
