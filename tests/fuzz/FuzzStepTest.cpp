// The fuzz step of the suite: every reader kind over the seeds the program's own files and writers give,
// then a few thousand seeded mutants of them. A fault is a crash, a sanitizer report, a hang (the test's
// time limit) or an exception the program's callers would not catch; a refused mutant is no fault.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <exception>
#include <string>

#include "fuzz/VoFuzzTargets.h"

namespace {

constexpr uint32_t kRunSeed = 95;
// Per kind; spread over the seeds of the kind.
constexpr uint64_t kMutantsPerKind = 2000;

class FuzzStep : public ::testing::TestWithParam<const char*> {};

TEST_P(FuzzStep, SeedsReadAndMutantsAreReadOrRefused) {
    const vo_fuzz::Target* target = vo_fuzz::FindTarget(GetParam());
    ASSERT_TRUE(target);
    const std::vector<vo_fuzz::Bytes> seeds = target->seeds();
    ASSERT_FALSE(seeds.empty());
    // The program's own files are read whole.
    for (size_t s = 0; s < seeds.size(); ++s)
        EXPECT_TRUE(target->read(seeds[s])) << target->kind << " seed " << s;
    const auto start = std::chrono::steady_clock::now();
    uint64_t refused = 0;
    for (uint64_t n = 0; n < kMutantsPerKind; ++n) {
        const vo_fuzz::Bytes& seed = seeds[n % seeds.size()];
        const vo_fuzz::Bytes mutant = vo_fuzz::Mutant(seed, kRunSeed, n, target->text);
        try {
            if (!target->read(mutant)) ++refused;
        } catch (const std::exception& e) {
            ADD_FAILURE() << target->kind << " mutant " << n << " (seed " << n % seeds.size() << ", run seed "
                          << kRunSeed << "): " << e.what();
        } catch (...) {
            ADD_FAILURE() << target->kind << " mutant " << n << ": an unknown exception escaped";
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%s: %zu seeds, %llu mutants, %llu refused, %.1f s\n", target->kind, seeds.size(),
                static_cast<unsigned long long>(kMutantsPerKind), static_cast<unsigned long long>(refused),
                seconds);
}

INSTANTIATE_TEST_SUITE_P(EveryKind, FuzzStep, ::testing::ValuesIn(vo_fuzz::KindNames()),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             return name;
                         });

}  // namespace
