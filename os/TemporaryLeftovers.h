// Temporary files a process names after itself ("<lead><pid>-<n><tail>") while it replaces a file: one
// whose process has ended was left by a run that was killed mid-write, and nothing else will ever remove
// it. A running process's files are its own and are never touched.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace os {

// The process number a name of the form <lead><pid>-<n><tail> carries (the lead is what comes before
// the number), or 0 when the name is not of that form.
long TemporaryOwner(std::string_view name, std::string_view tail, std::string_view* lead = nullptr);

// Whether no process of the number exists now (one of another user still exists).
bool ProcessHasEnded(long pid);

// Removes the regular files of a folder (a native path) named <lead><pid>-<n><tail> whose process has
// ended and whose lead the test accepts. Links and folders of such names stay. Answers how many went.
int RemoveTemporaryLeftovers(const std::string& folder, std::string_view tail,
                             const std::function<bool(std::string_view lead)>& accept);

}  // namespace os
