#include "core/parallel/VoParallel.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "core/progress/RenderProgress.h"

namespace {

constexpr int32_t kMaxBands = 256;
constexpr int64_t kMinBandPixels = 16384;
constexpr int32_t kMaxThreads = 256;

// How long a thread that ran out of bands keeps looking for the next loop before it sleeps. A render is
// a run of loops with short serial stretches between them (at most some 300 us in the effects measured);
// a sleeping thread takes some 50-200 us to wake, more than many of those loops take.
constexpr auto kAwake = std::chrono::microseconds(1000);
// How long a loop's caller waits for the bands still running elsewhere before it sleeps, and how often
// it then looks for a cancel.
constexpr auto kJoinSpin = std::chrono::microseconds(100);
constexpr auto kJoinLook = std::chrono::milliseconds(1);

int32_t DefaultThreads() {
    if (const char* text = std::getenv("ORVELLE_THREADS")) {
        char* stop = nullptr;
        const long n = std::strtol(text, &stop, 10);
        if (stop != text && *stop == '\0' && n > 0)
            return static_cast<int32_t>(std::min<long>(n, kMaxThreads));
    }
    // The cores this process may run on (a `taskset` narrows them), not all the machine has.
    cpu_set_t cores;
    if (sched_getaffinity(0, sizeof(cores), &cores) == 0)
        return std::clamp(CPU_COUNT(&cores), 1, kMaxThreads);
    return std::clamp(static_cast<int32_t>(std::thread::hardware_concurrency()), 1, kMaxThreads);
}

void Pause() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#elif defined(__aarch64__)
    asm volatile("yield");
#endif
}

// A few hundred nanoseconds of waiting that leaves the core to any other thread that wants it.
void Relax() {
    for (int i = 0; i < 16; ++i)
        Pause();
    std::this_thread::yield();
}

// One loop: its bands, handed out one at a time to its caller and to the threads that join it.
struct Loop {
    parallel_detail::BandFunction call = nullptr;
    void* body = nullptr;
    int32_t begin = 0, end = 0, bandRows = 1;
    int64_t bands = 0;
    std::atomic<int64_t> next{0};
    // Threads other than the caller between joining the loop and leaving it.
    std::atomic<int32_t> users{0};
    std::atomic<bool> stop{false};
    // Set when the loop fails while it is the outermost one; read through `root` by the loops started
    // inside its bands, whichever thread runs them.
    std::atomic<bool> cancelled{false};
    const std::atomic<bool>* root = &cancelled;
    // The caller's cancel scopes, which the other threads take on for its bands.
    int32_t scopes = 0;
    std::atomic<int64_t> forwarded{0};
    std::mutex errorLock;
    std::exception_ptr error;
    Loop* nextOpen = nullptr;

    bool Open() const {
        return !stop.load(std::memory_order_relaxed) && next.load(std::memory_order_relaxed) < bands;
    }

    void Run(int64_t band) {
        const int64_t y0 = begin + band * bandRows;
        call(body, static_cast<int32_t>(y0), static_cast<int32_t>(std::min<int64_t>(y0 + bandRows, end)));
    }

    // The first exception is kept for the caller; bands not yet begun are skipped, and the bands still
    // running elsewhere end at their next check.
    void Fail(std::exception_ptr thrown) {
        std::lock_guard<std::mutex> hold(errorLock);
        if (!error) error = std::move(thrown);
        stop.store(true, std::memory_order_relaxed);
        if (root == &cancelled) cancelled.store(true, std::memory_order_relaxed);
    }

    // The next band to run, or -1 when none is left, the loop has failed, or the loop it was started in
    // was cancelled (then it fails too).
    int64_t NextBand() {
        if (stop.load(std::memory_order_relaxed)) return -1;
        if (root->load(std::memory_order_relaxed)) {
            Fail(std::make_exception_ptr(VoAbort()));
            return -1;
        }
        const int64_t band = next.fetch_add(1, std::memory_order_relaxed);
        return band < bands ? band : -1;
    }

    // Runs `band`, then the next ones until none is left or one has failed; before(), before each.
    template <class Before>
    void RunBands(int64_t band, Before before) {
        try {
            for (; band >= 0; band = NextBand()) {
                before();
                Run(band);
            }
        } catch (...) {
            Fail(std::current_exception());
        }
    }
};

// A thread running bands for a loop's caller: its steps counted for the caller, its checks the caller's
// (the caller's cancel scopes, and the loop's cancel). Restored when the bands end, also by an exception.
class RunningFor {
public:
    explicit RunningFor(Loop* loop)
        : steps_(render_abort::tForwardedSteps),
          scopes_(render_abort::tScopes),
          cancelled_(render_abort::tCancelled) {
        render_abort::tForwardedSteps = &loop->forwarded;
        render_abort::tScopes = loop->scopes;
        render_abort::tCancelled = loop->root;
    }
    ~RunningFor() {
        render_abort::tForwardedSteps = steps_;
        render_abort::tScopes = scopes_;
        render_abort::tCancelled = cancelled_;
    }
    RunningFor(const RunningFor&) = delete;
    RunningFor& operator=(const RunningFor&) = delete;

private:
    std::atomic<int64_t>* steps_;
    int32_t scopes_;
    const std::atomic<bool>* cancelled_;
};

// Guards a few instructions: a thread that finds it taken spins rather than sleeps, since a sleeping
// thread would take longer to wake than the holder takes to let go.
class SpinLock {
public:
    void lock() {
        while (held_.exchange(true, std::memory_order_acquire))
            while (held_.load(std::memory_order_relaxed))
                Pause();
    }
    void unlock() { held_.store(false, std::memory_order_release); }

private:
    std::atomic<bool> held_{false};
};

// The threads besides the callers. Loops being run are listed while they have bands to hand out; a
// thread out of work takes bands of any listed loop, so a loop started inside a band is shared out too.
// A caller runs only its own loop's bands, and waits only for bands already begun, so no wait can close
// a circle.
class Pool {
public:
    void Start(int32_t workers) {
        stopping_ = false;
        for (int32_t i = 0; i < workers; ++i)
            threads_.emplace_back([this] { Work(); });
    }

    void Stop() {
        {
            std::lock_guard<std::mutex> hold(lock_);
            stopping_ = true;
            published_.fetch_add(1, std::memory_order_release);
        }
        wake_.notify_all();
        for (std::thread& t : threads_)
            t.join();
        threads_.clear();
    }

    void Publish(Loop* loop) {
        {
            std::lock_guard<SpinLock> hold(list_);
            loop->nextOpen = open_;
            open_ = loop;
        }
        // A thread going to sleep counts itself before it looks at the count published, and this looks
        // at the sleepers after counting: one of the two sees the other.
        published_.fetch_add(1, std::memory_order_seq_cst);
        Rouse();
    }

    // Wakes the sleeping threads for loops soon to come: they find none yet and keep looking as a
    // thread out of work does.
    void Wake() {
        if (sleepers_.load(std::memory_order_seq_cst) == 0) return;
        published_.fetch_add(1, std::memory_order_seq_cst);
        Rouse();
    }

    // Takes the loop off the list, then waits for the other threads still in it. A caller that looks for
    // a cancel itself, inside a render's cancel scope, keeps looking while it waits: a band elsewhere may
    // run long (a loop of its own, say), and a cancel then ends it at its next check.
    void Withdraw(Loop* loop) {
        {
            std::lock_guard<SpinLock> hold(list_);
            for (Loop** at = &open_; *at; at = &(*at)->nextOpen)
                if (*at == loop) {
                    *at = loop->nextOpen;
                    break;
                }
        }
        auto left = [&] { return loop->users.load(std::memory_order_acquire) == 0; };
        const auto until = std::chrono::steady_clock::now() + kJoinSpin;
        while (!left()) {
            if (std::chrono::steady_clock::now() >= until) break;
            Relax();
        }
        if (left()) return;
        bool look = !render_abort::tForwardedSteps && render_abort::tScopes > 0;
        std::unique_lock<std::mutex> hold(lock_);
        while (!left_.wait_for(hold, kJoinLook, left)) {
            if (!look || loop->stop.load(std::memory_order_relaxed)) continue;
            hold.unlock();
            try {
                CheckRenderAbort();
            } catch (...) {
                loop->Fail(std::current_exception());
                look = false;
            }
            hold.lock();
        }
    }

private:
    // Wakes one sleeping thread, which wakes two more, and so on: a wake costs the waking thread some
    // microseconds a thread (far more on a virtual machine), which would all fall on a loop's caller.
    // Called once the count published is raised: a thread going to sleep either sees the news or is
    // counted here.
    void Rouse() {
        if (sleepers_.load(std::memory_order_seq_cst) == 0) return;
        std::lock_guard<std::mutex> hold(lock_);
        wake_.notify_one();
    }

    Loop* Take() {
        std::lock_guard<SpinLock> hold(list_);
        for (Loop* loop = open_; loop; loop = loop->nextOpen)
            if (loop->Open()) {
                loop->users.fetch_add(1, std::memory_order_relaxed);
                return loop;
            }
        return nullptr;
    }

    void Leave(Loop* loop) {
        // The loop may be gone as soon as the count reaches 0: only the pool is touched after.
        if (loop->users.fetch_sub(1, std::memory_order_acq_rel) == 1) {
            std::lock_guard<std::mutex> hold(lock_);
            left_.notify_all();
        }
    }

    void Work() {
        for (;;) {
            // Read before looking, so a loop listed after the look still counts as news.
            const uint32_t seen = published_.load(std::memory_order_acquire);
            if (Loop* loop = Take()) {
                {
                    RunningFor running(loop);
                    loop->RunBands(loop->NextBand(), [] {});
                }
                Leave(loop);
                continue;
            }
            const auto until = std::chrono::steady_clock::now() + kAwake;
            bool news = false;
            for (int32_t round = 0; !news; ++round) {
                news = published_.load(std::memory_order_acquire) != seen;
                if (!news && round % 8 == 7 && std::chrono::steady_clock::now() >= until) break;
                if (!news) Relax();
            }
            std::unique_lock<std::mutex> hold(lock_);
            if (stopping_) return;
            if (news) continue;
            sleepers_.fetch_add(1, std::memory_order_seq_cst);
            wake_.wait(hold, [&] { return published_.load(std::memory_order_seq_cst) != seen; });
            sleepers_.fetch_sub(1, std::memory_order_relaxed);
            if (stopping_) return;
            hold.unlock();
            // Passed on: two more wake, each of which wakes two. A wake spent on a thread that has
            // nothing new to see leaves one asleep until the next loop, no more.
            for (int32_t i = 0; i < 2 && sleepers_.load(std::memory_order_relaxed) > 0; ++i)
                wake_.notify_one();
        }
    }

    SpinLock list_;
    // Sleeping and waking: the count of loops published, the sleepers, stopping.
    std::mutex lock_;
    std::condition_variable wake_;
    std::condition_variable left_;
    Loop* open_ = nullptr;
    std::atomic<uint32_t> published_{0};
    std::atomic<int32_t> sleepers_{0};
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

struct Threads {
    std::mutex lock;
    int32_t count = 0;
    // Kept for the life of the process: its threads sleep on it until the process ends.
    Pool* pool = nullptr;
};

Threads& TheThreads() {
    static Threads* threads = new Threads;
    return *threads;
}

// The pool for `count` threads (the caller one of them), started on first use; null when the loops run on
// the calling thread only.
Pool* ThePool(int32_t* count) {
    Threads& t = TheThreads();
    std::lock_guard<std::mutex> hold(t.lock);
    if (t.count == 0) t.count = DefaultThreads();
    *count = t.count;
    if (t.count <= 1) return nullptr;
    if (!t.pool) {
        t.pool = new Pool;
        t.pool->Start(t.count - 1);
    }
    return t.pool;
}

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

void ParallelWake() {
    int32_t count = 0;
    if (Pool* pool = ThePool(&count)) pool->Wake();
}

int32_t ParallelThreads() {
    int32_t count = 0;
    ThePool(&count);
    return count;
}

void SetParallelThreads(int32_t threads) {
    Threads& t = TheThreads();
    std::lock_guard<std::mutex> hold(t.lock);
    const int32_t count = threads > 0 ? std::min(threads, kMaxThreads) : DefaultThreads();
    if (count == t.count) return;
    t.count = count;
    if (t.pool) {
        t.pool->Stop();
        delete t.pool;
        t.pool = nullptr;
    }
}

namespace parallel_detail {

void RunBands(int32_t begin, int32_t end, int32_t bandRows, BandFunction call, void* body) {
    if (end <= begin) return;
    Loop loop;
    loop.call = call;
    loop.body = body;
    loop.begin = begin;
    loop.end = end;
    loop.bandRows = std::max(bandRows, 1);
    loop.bands = (static_cast<int64_t>(end) - begin + loop.bandRows - 1) / loop.bandRows;
    if (render_abort::tCancelled) loop.root = render_abort::tCancelled;
    loop.scopes = render_abort::tScopes;

    int32_t threads = 1;
    Pool* pool = ThePool(&threads);
    if (!pool || loop.bands == 1) {
        for (int64_t band = 0; band < loop.bands; ++band)
            loop.Run(band);
        return;
    }

    auto report = [&] {
        for (int64_t n = loop.forwarded.exchange(0); n > 0; --n)
            ProgressStep();
    };
    // The caller takes the first band before the others can, so it checks for a cancel in every loop.
    const int64_t first = loop.NextBand();
    pool->Publish(&loop);
    loop.RunBands(first, report);
    pool->Withdraw(&loop);
    report();
    if (loop.error) std::rethrow_exception(loop.error);
}

}  // namespace parallel_detail
