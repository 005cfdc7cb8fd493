// The desktop ending the program (SIGTERM). The request is noted; the program's own modal loops end as
// cancelled, a dialog another process shows for it (the chooser, the display's own message box) is
// stopped, every message box asked from then on answers at once as the answer that lets the program go
// on to its end, and the event loop quits without asking anything more. A second SIGTERM ends the process
// at once.
#pragma once

#include <sys/types.h>

#include <atomic>
#include <thread>
#include <vector>

namespace os {

// Installs the handler, before the display starts (which would install its own). Once per process.
void WatchTermination();
// What the handler does: notes that the program is to end.
void RequestTermination();
bool TerminationRequested();
// Forgets a request, as if none had come (the next run of a loop in the same process starts afresh).
void ForgetTerminationRequest();

// While one lives, a dialog of another process is ended with the program: when termination is requested,
// every process this one started since the scope began is killed, so the wait for it returns.
class ForeignDialogScope {
public:
    ForeignDialogScope();
    ~ForeignDialogScope();
    ForeignDialogScope(const ForeignDialogScope&) = delete;
    ForeignDialogScope& operator=(const ForeignDialogScope&) = delete;

private:
    void Watch();
    std::vector<pid_t> before_;
    std::atomic<bool> done_{false};
    std::thread watcher_;
};

// This process's children now.
std::vector<pid_t> ChildProcesses();

// Test support (tests/support/os/, linked into the test programs alone).
namespace testing {
// Forgets a request, for the next test.
void ClearTermination();
}  // namespace testing

}  // namespace os
