// Test hook for file-system tests: a fresh temporary folder, removed with everything in it at the end.
#pragma once

#include <cstdint>
#include <string>

namespace os::testing {

// Makes GetLogicalDrives report this mask (a machine with other drives); a negative value restores the
// real answer.
void OverrideLogicalDrives(int64_t mask);
// The drive seam: the forced mask, or -1.
int64_t LogicalDrivesOverride();

// The number of a process that has just ended (a child that was waited for): a writer killed mid-write.
long EndedProcessId();

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // "/tmp/orvelle-XXXXXX" and its internal form "C:\tmp\orvelle-XXXXXX" (no trailing separator).
    const std::string& Native() const { return native_; }
    const std::string& Internal() const { return internal_; }
    std::string Native(const std::string& relative) const { return native_ + "/" + relative; }
    std::string Internal(const std::string& relative) const { return internal_ + "\\" + relative; }

    // Writes a native file (relative path with '/'), making its folders.
    void WriteFile(const std::string& relative, const std::string& bytes) const;
    // The bytes of a native file; empty when it is missing.
    std::string ReadFile(const std::string& relative) const;
    bool Exists(const std::string& relative) const;
    void MakeFolder(const std::string& relative) const;

private:
    std::string native_;
    std::string internal_;
};

}  // namespace os::testing
