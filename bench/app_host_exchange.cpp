// The exchange file of host mode with a 6000 x 4000 RGBA picture and a one-byte mask (about 120 MB):
// its write and read through the program's codec beside a plain write and read of the same number of
// bytes, on the data folder the benchmark is given (tmpfs by default). One thread and all threads.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/shell/VoHostExchange.h"
#include "core/init/ModuleInit.h"
#include "core/parallel/VoParallel.h"
#include "image/core/VoTypedImage.h"

namespace {

// Measures what the host exchange codec costs on top of plain file traffic. One benchmark encodes
// the shared pictures, writes the bytes, reads them back into a new buffer and decodes them; the
// other makes the same system calls on a constant buffer of about that size. The difference
// between their times is roughly the work of the codec. Both take the thread count as their
// argument and set it back to 0 at the end, as the setting outlasts the call.
constexpr int32_t kW = 6000, kH = 4000;

struct Pictures {
    VoImagePtr picture, mask;
    Pictures() {
        auto* rgba = new VoTypedImageRgbaBytes(kW, kH);
        picture = VoImagePtr(rgba);
        auto* alpha = new VoTypedImageAlphaByte(kW, kH);
        mask = VoImagePtr(alpha);
        for (int32_t y = 0; y < kH; ++y) {
            auto* row = reinterpret_cast<PxRgbaBytes*>(rgba->Row(y));
            // The casts keep the low eight bits, so the values repeat every 256 pixels: x = 300, y
            // = 100 gives 44, 100, 144 and 255.
            for (int32_t x = 0; x < kW; ++x)
                row[x] = PxRgbaBytes(uint8_t(x), uint8_t(y), uint8_t(x + y), 255);
            std::fill(alpha->Row(y), alpha->Row(y) + kW, uint8_t(y));
        }
    }
};
const Pictures& Shared() {
    // Built on the first call, which comes before the timed loop, then reused by later runs.
    static Pictures pictures;
    return pictures;
}

std::string Folder() {
    const char* dir = std::getenv("ORVELLE_BENCH_DIR");
    return std::string(dir ? dir : "/dev/shm") + "/";
}

void Threads(const benchmark::State& state) {
    SetParallelThreads(int32_t(state.range(0)));
}

void BM_HostExchangeWriteRead(benchmark::State& state) {
    Threads(state);
    const Pictures& p = Shared();
    const std::string path = Folder() + "orvelle_bench_Img.h";
    size_t bytes = 0;
    for (auto _ : state) {
        std::vector<uint8_t> file = EncodeHostImageFile("Bench", nullptr, 0, p.mask.Get(), p.picture.Get());
        const int out = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        benchmark::DoNotOptimize(::write(out, file.data(), file.size()));
        ::close(out);
        bytes = file.size();
        std::vector<uint8_t> back(bytes);
        const int in = ::open(path.c_str(), O_RDONLY);
        benchmark::DoNotOptimize(::read(in, back.data(), back.size()));
        ::close(in);
        // Declared inside the loop, so releasing the decoded fields is timed as well.
        VoHostImageFields fields;
        DecodeHostImageFile(back.data(), back.size(), true, fields);
        benchmark::DoNotOptimize(fields.picture.Get());
    }
    ::unlink(path.c_str());
    state.counters["MB"] = double(bytes) / 1e6;
    SetParallelThreads(0);
}

void BM_RawWriteRead(benchmark::State& state) {
    // Nothing in this loop uses the program's threads; the argument just gives rows that pair with
    // the codec's.
    Threads(state);
    const std::string path = Folder() + "orvelle_bench_raw";
    // Four bytes a pixel for the picture and one for the mask: 6000 x 4000 x 5 = 120,000,000.
    const size_t bytes = size_t(kW) * kH * 5;
    std::vector<uint8_t> data(bytes, 7);
    for (auto _ : state) {
        const int out = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        benchmark::DoNotOptimize(::write(out, data.data(), data.size()));
        ::close(out);
        // Allocated and zeroed in each iteration, as in the codec's loop, so both times carry that
        // cost.
        std::vector<uint8_t> back(bytes);
        const int in = ::open(path.c_str(), O_RDONLY);
        benchmark::DoNotOptimize(::read(in, back.data(), back.size()));
        ::close(in);
        benchmark::DoNotOptimize(back.data());
    }
    ::unlink(path.c_str());
    state.counters["MB"] = double(bytes) / 1e6;
    SetParallelThreads(0);
}

// Wall time is reported because CPU time by default covers the main thread and would miss work
// done on others.
BENCHMARK(BM_HostExchangeWriteRead)
    ->ArgName("threads")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_RawWriteRead)->ArgName("threads")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

// Written out in place of BENCHMARK_MAIN so that the modules are set up once, before any benchmark
// runs.
int main(int argc, char** argv) {
    ModuleInit::RunAll();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
