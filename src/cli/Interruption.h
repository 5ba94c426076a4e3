#pragma once
// Ctrl+C in quarda: outside an operation it ends the tool at once, as it always did; during one
// it asks the operation to stop at its next safe point (the engine's next report, or the answer
// to a question), so the file is left whole and the tool ends with code 130.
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

bool interrupted();

}  // namespace quarda::cli
