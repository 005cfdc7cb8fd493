// One entry point per kind of file the program reads from outside: each takes the bytes of one file and
// reads them through the reader the program itself uses for that kind, as the program calls it. A damaged
// file may be refused (the readers' own exception, or no object); anything else that escapes, and every
// crash, hang or sanitizer report, is a fault.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vo_fuzz {

using Bytes = std::vector<uint8_t>;

struct Target {
    const char* kind;  // "pictures", "documents", ... (scripts/fuzz.sh --kinds lists them)
    // Reads one file; true when the reader delivered an object, false when it refused the file.
    std::function<bool(const Bytes&)> read;
    // Files of the kind as the program ships or writes them: the seeds of the mutants.
    std::function<std::vector<Bytes>()> seeds;
    // Text kinds also get the mutants that text readers fear (nesting, long tokens, extreme numbers).
    bool text;
};

// Every kind; the program's classes and readers are registered on first use.
const std::vector<Target>& Targets();
// The kinds' names, in the order of Targets().
std::vector<const char*> KindNames();
const Target* FindTarget(const std::string& kind);

// The n-th mutant of a seed for a run of the given seed number: the same numbers give the same bytes, so
// any mutant a campaign reports can be made again from its numbers alone.
Bytes Mutant(const Bytes& seed, uint32_t runSeed, uint64_t n, bool text);

}  // namespace vo_fuzz
