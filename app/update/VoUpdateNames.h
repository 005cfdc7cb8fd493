// What an update carries from the server to the installer and must read the same on both sides: the
// names of files and where they go, the work list that pairs them, the files no update may replace,
// version numbers and the capped reading of the files that carry them. The program and the installer are
// built from this one source, so the installer checks every path again by the rule the program checked it by.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// A character that no accepted name holds: below 32 (CR and LF among them, NUL too) or DEL.
bool IsControlCharacter(char c);
bool HasControlCharacter(const std::string& text);

// A relative path of plain components ('\' or '/' between them): no drive, no leading separator, no
// "." or ".." and no empty component, no control character. Gives it with '/' between the components.
bool SafeRelativePath(const std::string& path, std::string& out);

// Whether a path relative to the program's folder ('/' between its components, as SafeRelativePath
// gives it) names a file that no update replaces: the program, its installer, the key that checks a
// release, the update server's certificate, the preferences and the record of the installed release.
// Letter case is ignored, so a folder that ignores it is guarded too.
bool IsGuardedFile(const std::string& relative);

// Where the program keeps the signed manifest of the release it installed, relative to its folder.
inline constexpr const char* kInstalledReleaseFile = "Orvelle/UpdateRelease.sha256";
inline constexpr const char* kInstalledReleaseSignature = "Orvelle/UpdateRelease.sha256.sig";

// The work list "AutoUpdate.iqs": per queued file two lines, the unpacked file and its destination,
// each ended by a carriage return alone. No path in it holds a control character, so each line is one
// path whole. Appending refuses (false, nothing added) a path that is empty or holds one.
bool AppendWorkListPair(std::string& list, const std::string& unpacked, const std::string& destination);
using VoWorkList = std::vector<std::pair<std::string, std::string>>;
// The pairs of a work list; false, and no pair, when it is not whole pairs of lines each ended by a
// carriage return, or a line is empty or holds another control character or is longer than maxLine.
bool ParseWorkList(const std::string& text, VoWorkList& pairs, size_t maxLine = 4096);

// A version as its dotted numbers: "Version 1.31", "v1.31" and "1.31" are all {1, 31}. The number is
// read where the text's first digit stands; empty when there is none or a part is out of range.
using VoVersion = std::vector<uint32_t>;
VoVersion ParseVersion(const std::string& text);
// Negative, zero or positive as a is older than, the same as or newer than b, component by component
// (1.9 < 1.10 < 1.40 < 2.1 < 2.10); a missing component counts as 0, so 1.4 and 1.4.0 are one version.
int CompareVersions(const VoVersion& a, const VoVersion& b);

// A regular file (no final link followed, no waiting on a FIFO) of at most cap bytes, read whole; false
// otherwise.
bool ReadFileCapped(const std::string& path, std::string& out, uint64_t cap);
