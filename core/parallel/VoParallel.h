// The program's one parallel loop: the rows of a picture cut into bands, the bands run on all cores
// (a pool of threads of its own). Every loop over a whole picture goes through it.
//
// A body is called as body(y0, y1) for the rows y0 <= y < y1 of one band. It writes only the rows of its
// band (it may read anything no other band writes) and computes every pixel from the same inputs whatever
// the band, so the output is the same bytes at any thread count. The bands depend only on the row range
// and the band height, never on the thread count, so a body that keeps state within its band (a running
// sum started at the band's first row, a scratch row) also gives the same bytes at any thread count.
//
// Progress and abort: a body calls CheckRenderAbort and ProgressStep as serial code does. On the calling
// thread they act as always; on the other threads a check does nothing and a step is counted, and the
// calling thread reports the counted steps between its bands and before the loop returns. So the steps
// keep their count as the caller sees them, and the platform's queue is looked at only by the calling
// thread, which keeps running bands (and checking) until none is left. A VoAbort, or any exception, from
// a body ends the loop: bands not yet begun are skipped, and the exception reaches the caller only once
// every band already running has finished, so no worker is left running.
//
// A loop started inside a body runs in the same way, reporting through the outer loop.
#pragma once

#include <cstdint>
#include <memory>
#include <type_traits>

namespace parallel_detail {
using BandFunction = void (*)(void* body, int32_t y0, int32_t y1);
void RunBands(int32_t begin, int32_t end, int32_t bandRows, BandFunction call, void* body);
}  // namespace parallel_detail

// Runs body(y0, y1) over [begin, end) in bands of bandRows rows (the last one may be shorter).
template <class Body>
void ParallelBands(int32_t begin, int32_t end, int32_t bandRows, Body&& body) {
    using Stored = std::remove_reference_t<Body>;
    parallel_detail::RunBands(
        begin, end, bandRows, [](void* b, int32_t y0, int32_t y1) { (*static_cast<Stored*>(b))(y0, y1); },
        const_cast<void*>(static_cast<const void*>(std::addressof(body))));
}

// The band height for `rows` rows of `width` pixels: some 256 bands at most, and bands of at least
// some 16K pixels, so that a small picture runs as one band on the calling thread.
int32_t ParallelBandRows(int32_t rows, int32_t width);

// Runs body(y0, y1) over the rows [begin, end) of a picture `width` pixels wide.
template <class Body>
void ParallelRows(int32_t begin, int32_t end, int32_t width, Body&& body) {
    ParallelBands(begin, end, ParallelBandRows(end - begin, width), static_cast<Body&&>(body));
}

// body(y) for each row of [begin, end) of a picture `width` pixels wide: as ParallelRows, or in order
// on the calling thread when inOrder (work that reads what earlier rows wrote).
template <class Body>
void ParallelEachRow(int32_t begin, int32_t end, int32_t width, bool inOrder, Body&& body) {
    if (inOrder) {
        for (int32_t y = begin; y < end; ++y)
            body(y);
        return;
    }
    ParallelRows(begin, end, width, [&](int32_t y0, int32_t y1) {
        for (int32_t y = y0; y < y1; ++y)
            body(y);
    });
}

// Sets size bytes from bytes on to 0 on all cores, in pieces of 16 KB (rows of 4096 four-byte pixels, so
// the bands follow the loop's sizes for pictures): a block handed out again for a picture or a buffer
// that must start at 0.
void ParallelZeroBytes(void* bytes, uint64_t size);

// Wakes the loops' threads that sleep (they sleep after a millisecond without work) for loops soon to
// come. A render calls it before its serial set-up: a thread takes longer to wake than many of a short
// render's loops take, and the set-up then hides it. Without sleeping threads it costs a load.
void ParallelWake();

// The threads a loop uses: the positive number in the environment variable ORVELLE_THREADS, else every
// core.
int32_t ParallelThreads();
// Sets the threads for the loops to come (0: back to the default above). Not while a loop runs; for
// benchmarks and tests that compare thread counts.
void SetParallelThreads(int32_t threads);
