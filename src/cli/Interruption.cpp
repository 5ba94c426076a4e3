#include "cli/Interruption.h"

#include <signal.h>

namespace quarda::cli {

namespace {

// A signal handler reaches only these.
volatile sig_atomic_t gInterrupted = 0;
volatile sig_atomic_t gOperations = 0;
volatile sig_atomic_t gAsking = 0;
struct sigaction gPrevious {};

extern "C" void onInterrupt(int signal)
{
    if (gOperations == 0 || gAsking != 0) {
        ::signal(signal, SIG_DFL);
        ::raise(signal);
        return;
    }
    gInterrupted = 1;
}

}  // namespace

InterruptHandling::InterruptHandling()
{
    struct sigaction action {};
    action.sa_handler = onInterrupt;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGINT, &action, &gPrevious);
}

InterruptHandling::~InterruptHandling() { ::sigaction(SIGINT, &gPrevious, nullptr); }

OperationInProgress::OperationInProgress() { gOperations = gOperations + 1; }
OperationInProgress::~OperationInProgress() { gOperations = gOperations - 1; }

QuestionAsked::QuestionAsked() { gAsking = 1; }
QuestionAsked::~QuestionAsked() { gAsking = 0; }

bool interrupted() { return gInterrupted != 0; }

}  // namespace quarda::cli
