// A long fuzz campaign by hand (scripts/fuzz.sh): orvelle_fuzz_run <kind> <run seed> <mutants> [first];
// orvelle_fuzz_run --kinds prints the kinds, one a line.
// Prints each mutant's numbers before reading it, so the last line before a crash names the mutant;
// "orvelle_fuzz_run <kind> <run seed> 1 <n>" reads that one mutant again, and FUZZ_WRITE=<file> keeps
// its bytes.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <string>

#include "fuzz/VoFuzzTargets.h"

int main(int argc, char** argv) {
    if (argc == 2 && std::string(argv[1]) == "--kinds") {
        for (const vo_fuzz::Target& t : vo_fuzz::Targets())
            std::printf("%s\n", t.kind);
        return 0;
    }
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s <kind> <run seed> <mutants> [first]\nkinds:", argv[0]);
        for (const vo_fuzz::Target& t : vo_fuzz::Targets())
            std::fprintf(stderr, " %s", t.kind);
        std::fprintf(stderr, "\n");
        return 2;
    }
    const vo_fuzz::Target* target = vo_fuzz::FindTarget(argv[1]);
    if (!target) {
        std::fprintf(stderr, "no kind %s\n", argv[1]);
        return 2;
    }
    const auto runSeed = static_cast<uint32_t>(std::strtoul(argv[2], nullptr, 10));
    const unsigned long long count = std::strtoull(argv[3], nullptr, 10);
    const unsigned long long first = argc > 4 ? std::strtoull(argv[4], nullptr, 10) : 0;
    const std::vector<vo_fuzz::Bytes> seeds = target->seeds();
    if (seeds.empty()) {
        std::fprintf(stderr, "no seeds for %s\n", target->kind);
        return 2;
    }
    unsigned long long refused = 0, faults = 0;
    for (unsigned long long n = first; n < first + count; ++n) {
        const vo_fuzz::Bytes mutant = vo_fuzz::Mutant(seeds[n % seeds.size()], runSeed, n, target->text);
        if (const char* keep = std::getenv("FUZZ_WRITE"))
            std::ofstream(keep, std::ios::binary)
                .write(reinterpret_cast<const char*>(mutant.data()),
                       static_cast<std::streamsize>(mutant.size()));
        std::fprintf(stderr, "%s %u %llu\n", target->kind, runSeed, n);
        try {
            if (!target->read(mutant)) ++refused;
        } catch (const std::exception& e) {
            ++faults;
            std::printf("FAULT %s %u %llu: %s\n", target->kind, runSeed, n, e.what());
        } catch (...) {
            ++faults;
            std::printf("FAULT %s %u %llu: unknown exception\n", target->kind, runSeed, n);
        }
    }
    std::printf("%s: %llu mutants from %llu, %llu refused, %llu faults\n", target->kind, count, first,
                refused, faults);
    return faults ? 1 : 0;
}
