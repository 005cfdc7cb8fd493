// Opening an address with the desktop's handler for it (a browser for web addresses, the file viewer for
// file addresses), in the shape of Win32's shell call.
#pragma once

#include <string>
#include <vector>

#include "os/OsTypes.h"

namespace os {

// Results of ShellExecuteA at or below 32 are failures.
inline constexpr intptr_t SE_ERR_FNF = 2;
inline constexpr intptr_t SE_ERR_NOASSOC = 31;

// Only the verb "open" is known. The address goes to the desktop opener (xdg-open) as one argument,
// never through a shell; the child is reaped in the background. An empty address or one beginning with
// '-' is refused (SE_ERR_FNF). A file address naming a drive ("file:///C:/x/a b.html") is turned into the
// native path first, with spaces, '%' and control characters percent-encoded. The result is above 32
// when the opener could be started.
HINSTANCE ShellExecuteA(HWND owner, const char* verb, const char* file, const char* parameters,
                        const char* directory, int show);

// The address as it is handed to the opener; empty when it is refused.
std::string ShellOpenAddress(const std::string& address);

}  // namespace os

// Test support (tests/support/os/, linked into the test programs alone).
namespace os::testing {

// While on, ShellExecuteA records the opener's address instead of starting anything and succeeds.
void RecordShellOpens(bool on);
const std::vector<std::string>& ShellOpens();
void ClearShellOpens();
// The program started in place of xdg-open (empty: xdg-open again), so tests can spawn for real.
void SetShellOpener(const std::string& program);

}  // namespace os::testing
