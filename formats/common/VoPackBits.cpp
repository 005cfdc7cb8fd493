/*
 * Expands and builds PackBits packets: a header byte, then literal bytes or one byte to repeat.
 * The encoder gathers bytes in a 128-byte buffer and sends it out as a literal or a run when the
 * kind changes, the buffer fills or the input ends.
 */
#include "formats/common/VoPackBits.h"

#include <algorithm>
#include <cstring>

size_t VoDecodePackBits(std::span<uint8_t> out, std::span<const uint8_t> in, size_t* consumed) {
    size_t o = 0, i = 0;
    while (i < in.size() && o < out.size()) {
        const int h = static_cast<int8_t>(in[i++]);
        if (h >= 0) {
            // n is what the packet takes from the input and put is what fits in out; i moves by n,
            // so a literal cut by the end of out is still consumed whole.
            const size_t n = std::min<size_t>(static_cast<size_t>(h) + 1, in.size() - i);
            const size_t put = std::min(n, out.size() - o);
            std::memcpy(out.data() + o, in.data() + i, put);
            o += put;
            i += n;
        } else if (h != -128) {
            if (i >= in.size()) break;
            // A header of 254 reads as -2 and repeats the next byte 1 + 2 = 3 times.
            const size_t put = std::min<size_t>(static_cast<size_t>(1 - h), out.size() - o);
            std::memset(out.data() + o, in[i++], put);
            o += put;
        }
    }
    if (consumed) *consumed = i;
    return o;
}

namespace {

void EmitLiteral(const uint8_t* bytes, size_t m, std::vector<uint8_t>& out) {
    out.push_back(static_cast<uint8_t>(m - 1));
    out.insert(out.end(), bytes, bytes + m);
}

void EmitRun(uint8_t b, size_t m, std::vector<uint8_t>& out) {
    out.push_back(static_cast<uint8_t>(257 - m));
    out.push_back(b);
}

}  // namespace

size_t VoEncodePackBits(const uint8_t* in, size_t count, std::vector<uint8_t>& out) {
    const size_t start = out.size();
    if (count == 0) return 0;
    uint8_t pending[128];
    size_t n = 1;
    bool run = false;
    pending[0] = in[0];
    auto emit = [&] {
        if (run) {
            EmitRun(pending[0], n, out);
        } else {
            EmitLiteral(pending, n, out);
        }
        n = 0;
    };
    // The loop below starts at the second byte and would never send a single one.
    if (count == 1) emit();
    for (size_t i = 1; i < count; ++i) {
        const uint8_t b = in[i];
        if (n == 0) {
            pending[n++] = b;
            run = false;
        } else if (b == in[i - 1]) {
            // The third equal byte turns the literal into a run. For A B B B, the pending A goes
            // out as a literal, the three B stay as the run, and the output is 00 A FE B.
            if (!run && n >= 2 && pending[n - 1] == b && pending[n - 2] == b) {
                if (n > 2) EmitLiteral(pending, n - 2, out);
                pending[0] = pending[1] = pending[2] = b;
                n = 3;
                run = true;
            } else {
                pending[n++] = b;
            }
        } else if (run) {
            emit();
            pending[n++] = b;
            run = false;
        } else {
            pending[n++] = b;
        }
        // Sending at 128 keeps the header in range and the next write inside pending; the second
        // test sends what is left at the last byte.
        if (n == 128 || (i + 1 == count && n > 0)) emit();
    }
    return out.size() - start;
}
