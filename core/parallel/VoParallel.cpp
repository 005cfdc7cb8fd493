#include "core/parallel/VoParallel.h"

#include <tbb/blocked_range.h>
#include <tbb/global_control.h>
#include <tbb/info.h>
#include <tbb/parallel_for.h>
#include <tbb/task_arena.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>

#include "core/progress/RenderProgress.h"

namespace {

constexpr int32_t kMaxBands = 256;
constexpr int64_t kMinBandPixels = 16384;
constexpr int32_t kMaxThreads = 256;

int32_t DefaultThreads() {
    if (const char* text = std::getenv("ORVELLE_THREADS")) {
        char* stop = nullptr;
        const long n = std::strtol(text, &stop, 10);
        if (stop != text && *stop == '\0' && n > 0)
            return static_cast<int32_t>(std::min<long>(n, kMaxThreads));
    }
    return std::clamp(tbb::info::default_concurrency(), 1, kMaxThreads);
}

struct Threads {
    std::mutex lock;
    int32_t count = 0;
    // Kept for the life of the process: torn down at exit, they would race TBB's own teardown.
    tbb::task_arena* arena = nullptr;
    tbb::global_control* control = nullptr;
};

Threads& TheThreads() {
    static Threads* threads = new Threads;
    return *threads;
}

// The arena of `count` threads, made on first use; null when the loops run on the calling thread only.
tbb::task_arena* Arena(int32_t* count) {
    Threads& t = TheThreads();
    std::lock_guard<std::mutex> hold(t.lock);
    if (t.count == 0) t.count = DefaultThreads();
    *count = t.count;
    if (t.count <= 1) return nullptr;
    if (!t.arena) {
        // More threads than cores (a test at 7 on a smaller machine) needs the scheduler's limit raised.
        if (t.count > tbb::info::default_concurrency() && !t.control)
            t.control = new tbb::global_control(tbb::global_control::max_allowed_parallelism, kMaxThreads);
        t.arena = new tbb::task_arena(t.count);
    }
    return t.arena;
}

// Restores the thread's step counter when a band ends, also by an exception.
class ForwardSteps {
public:
    explicit ForwardSteps(std::atomic<int64_t>* to) : saved_(render_abort::tForwardedSteps) {
        render_abort::tForwardedSteps = to;
    }
    ~ForwardSteps() { render_abort::tForwardedSteps = saved_; }
    ForwardSteps(const ForwardSteps&) = delete;
    ForwardSteps& operator=(const ForwardSteps&) = delete;

private:
    std::atomic<int64_t>* saved_;
};

}  // namespace

int32_t ParallelBandRows(int32_t rows, int32_t width) {
    if (rows <= 0) return 1;
    const int64_t byCount = (static_cast<int64_t>(rows) + kMaxBands - 1) / kMaxBands;
    const int64_t bySize = (kMinBandPixels + std::max(width, 1) - 1) / std::max(width, 1);
    return static_cast<int32_t>(std::clamp<int64_t>(std::max(byCount, bySize), 1, rows));
}

void ParallelZeroBytes(void* bytes, uint64_t size) {
    constexpr uint64_t kPiece = 16384;
    auto* p = static_cast<uint8_t*>(bytes);
    const auto pieces = static_cast<int32_t>((size + kPiece - 1) / kPiece);
    ParallelRows(0, pieces, static_cast<int32_t>(kPiece / 4), [&](int32_t y0, int32_t y1) {
        const uint64_t from = uint64_t(y0) * kPiece;
        std::memset(p + from, 0, static_cast<size_t>(std::min<uint64_t>(size, uint64_t(y1) * kPiece) - from));
    });
}

int32_t ParallelThreads() {
    int32_t count = 0;
    Arena(&count);
    return count;
}

void SetParallelThreads(int32_t threads) {
    Threads& t = TheThreads();
    std::lock_guard<std::mutex> hold(t.lock);
    const int32_t count = threads > 0 ? std::min(threads, kMaxThreads) : DefaultThreads();
    if (count == t.count) return;
    t.count = count;
    delete t.arena;
    t.arena = nullptr;
}

namespace parallel_detail {

void RunBands(int32_t begin, int32_t end, int32_t bandRows, BandFunction call, void* body) {
    if (end <= begin) return;
    bandRows = std::max(bandRows, 1);
    const int64_t rows = static_cast<int64_t>(end) - begin;
    const int64_t bands = (rows + bandRows - 1) / bandRows;
    auto run = [&](int64_t band) {
        const int64_t y0 = begin + band * bandRows;
        call(body, static_cast<int32_t>(y0), static_cast<int32_t>(std::min<int64_t>(y0 + bandRows, end)));
    };

    int32_t threads = 1;
    tbb::task_arena* arena = Arena(&threads);
    if (!arena || bands == 1) {
        for (int64_t band = 0; band < bands; ++band)
            run(band);
        return;
    }

    const std::thread::id caller = std::this_thread::get_id();
    std::atomic<int64_t> forwarded{0};
    auto report = [&] {
        for (int64_t n = forwarded.exchange(0); n > 0; --n)
            ProgressStep();
    };
    try {
        arena->execute([&] {
            tbb::parallel_for(
                tbb::blocked_range<int64_t>(0, bands, 1),
                [&](const tbb::blocked_range<int64_t>& range) {
                    for (int64_t band = range.begin(); band != range.end(); ++band) {
                        if (std::this_thread::get_id() == caller) {
                            report();
                            run(band);
                        } else {
                            ForwardSteps forward(&forwarded);
                            run(band);
                        }
                    }
                },
                tbb::simple_partitioner());
        });
    } catch (...) {
        report();
        throw;
    }
    report();
}

}  // namespace parallel_detail
