// A 50 MB download from a server on 127.0.0.1 in this process, as the update run makes it (into a new
// file, capped, with its progress callback), alone and with the SHA-256 check that accepts an archive,
// beside the curl command-line tool fetching the same address to a null output and to the same file.
// The file goes to the data folder the benchmark is given (ORVELLE_BENCH_DIR, /dev/shm by default).
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "app/update/VoHTTPUpdater.h"
#include "tests/app/LoopbackServer.h"

extern char** environ;

namespace {

constexpr size_t kBytes = 50u << 20;

update_test::LoopbackServer& Server() {
    static update_test::LoopbackServer* server = [] {
        auto* s = new update_test::LoopbackServer;
        std::string body(kBytes, '\0');
        for (size_t i = 0; i < body.size(); ++i)
            body[i] = char((i * 2654435761u) >> 13);
        s->Put("Big.zip", body);
        return s;
    }();
    return *server;
}

std::string Url() {
    return "http://" + Server().Address() + "Big.zip";
}

std::string Target() {
    const char* folder = std::getenv("ORVELLE_BENCH_DIR");
    return std::string(folder ? folder : "/dev/shm") + "/orvelle-bench-download-" +
           std::to_string(::getpid());
}

void Download(benchmark::State& state, bool digest) {
    const std::string url = Url(), path = Target();
    double steps = 0;
    for (auto _ : state) {
        const bool ok = FetchUpdateFile(url, path, kBytes + 1024, [&](double bytes) {
            steps += bytes > 0;
            return true;
        });
        if (!ok) state.SkipWithError("download failed");
        if (digest) benchmark::DoNotOptimize(FileSha256Hex(path));
    }
    ::unlink(path.c_str());
    benchmark::DoNotOptimize(steps);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kBytes));
}

void BM_UpdateDownload(benchmark::State& state) {
    Download(state, false);
}
void BM_UpdateDownloadAndDigest(benchmark::State& state) {
    Download(state, true);
}

// The tool into the null device, and into a file where the update run puts its own.
void CurlTool(benchmark::State& state, const std::string& output) {
    const std::string url = Url();
    for (auto _ : state) {
        const char* argv[] = {"curl", "-s", "-f", "-o", output.c_str(), url.c_str(), nullptr};
        pid_t pid = 0;
        if (posix_spawnp(&pid, "curl", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) {
            state.SkipWithError("curl did not start");
            break;
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError("curl failed");
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kBytes));
    if (output != "/dev/null") ::unlink(output.c_str());
}

void BM_CurlToolToNull(benchmark::State& state) {
    CurlTool(state, "/dev/null");
}
void BM_CurlToolToFile(benchmark::State& state) {
    CurlTool(state, Target());
}

}  // namespace

BENCHMARK(BM_UpdateDownload)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(8);
BENCHMARK(BM_UpdateDownloadAndDigest)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(8);
BENCHMARK(BM_CurlToolToNull)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(8);
BENCHMARK(BM_CurlToolToFile)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(8);

BENCHMARK_MAIN();
