/*
 * Packs and unpacks LZW strips, with both sides building the same string table from the codes
 * alone. The encoder follows known strings through a table of children and emits a code when a
 * string stops matching; the decoder stores each string as a link to a shorter one and writes it
 * out backwards. The decoder learns an entry one code later than the encoder creates it, and the
 * two width functions differ by one to make up for that. Any change to when an entry is added or a
 * width is taken must be made on both sides.
 */
#include "formats/tiff/VoTiffLzw.h"

#include <algorithm>
#include <array>
#include <memory>

namespace {

constexpr int kClear = 256;
constexpr int kEnd = 257;
constexpr int kFirstFree = 258;
constexpr int kMaxCodes = 4096;

// The decoder's table: every code is a prefix code plus one byte, so no string pool can overflow.
struct DecodeTable {
    // -1 marks a single byte and ends the walk in put; first and length spare that walk when
    // adding an entry or checking for room.
    std::array<int16_t, kMaxCodes> prefix;
    std::array<uint8_t, kMaxCodes> suffix;
    std::array<uint8_t, kMaxCodes> first;
    std::array<uint16_t, kMaxCodes> length;
};

class BitInput {
public:
    explicit BitInput(std::span<const uint8_t> in) : in_(in) {}
    // The next code of width bits, or -1 when the data ends first.
    int Next(int width) {
        while (bits_ < width) {
            if (pos_ >= in_.size()) return -1;
            // Used-up bits stay above the valid ones until they shift out; the mask below removes
            // them. At most 19 valid bits are held, so 32 are enough.
            acc_ = (acc_ << 8) | in_[pos_++];
            bits_ += 8;
        }
        bits_ -= width;
        return static_cast<int>((acc_ >> bits_) & ((1u << width) - 1));
    }

private:
    std::span<const uint8_t> in_;
    size_t pos_ = 0;
    uint32_t acc_ = 0;
    int bits_ = 0;
};

int64_t DecodeStrip(std::span<const uint8_t> in, std::span<uint8_t> out, size_t& o);

// The code after the 254th since a clear is the first of 10 bits: next is 511 here and already 512
// in the encoder, so each function switches at that same code.
int DecodeWidth(int next) {
    return next < 511 ? 9 : next < 1023 ? 10 : next < 2047 ? 11 : 12;
}
int EncodeWidth(int next) {
    return next <= 511 ? 9 : next <= 1023 ? 10 : next <= 2047 ? 11 : 12;
}

}  // namespace

int64_t VoDecodeTiffLzw(std::span<const uint8_t> in, std::span<uint8_t> out, size_t* written) {
    size_t o = 0;
    // o is passed by reference so that the count of bytes written survives a result of -1.
    const int64_t result = DecodeStrip(in, out, o);
    if (written) *written = o;
    return result;
}

namespace {

int64_t DecodeStrip(std::span<const uint8_t> in, std::span<uint8_t> out, size_t& o) {
    auto table = std::make_unique<DecodeTable>();
    for (int c = 0; c < 256; ++c) {
        table->prefix[c] = -1;
        table->suffix[c] = table->first[c] = static_cast<uint8_t>(c);
        table->length[c] = 1;
    }
    BitInput bits(in);
    int next = kFirstFree;
    int old = -1;

    // Checks the room first, so a string is written whole or not at all, then fills it from its
    // last byte to its first.
    auto put = [&](int code) {
        const size_t len = table->length[code];
        if (len > out.size() - o) return false;
        size_t p = o + len;
        for (int c = code; c >= 0; c = table->prefix[c])
            out[--p] = table->suffix[c];
        o += len;
        return true;
    };
    auto add = [&](int prefix, uint8_t byte) {
        if (next >= kMaxCodes) return false;
        table->prefix[next] = static_cast<int16_t>(prefix);
        table->suffix[next] = byte;
        table->first[next] = table->first[prefix];
        table->length[next] = static_cast<uint16_t>(table->length[prefix] + 1);
        ++next;
        return true;
    };

    for (;;) {
        int code = bits.Next(DecodeWidth(next));
        if (code < 0) return -1;
        if (code == kEnd) break;
        // Tested after the end code, so a strip that fills out exactly still succeeds; any other
        // code at that point fails, even a clear.
        if (o >= out.size()) return -1;
        if (code == kClear) {
            next = kFirstFree;
            code = bits.Next(DecodeWidth(next));
            if (code < 0) return -1;
            if (code == kEnd) break;
            // Straight after a clear only single bytes exist. The code adds no entry, as there is
            // no previous string to extend.
            if (code >= kFirstFree || code == kClear) return -1;
            if (!put(code)) return -1;
            old = code;
            continue;
        }
        if (code < next && (code < 256 || code >= kFirstFree)) {
            if (!put(code)) return -1;
            // old is -1 only for the first code of data that doesn't open with a clear.
            if (old >= 0 && !add(old, table->first[code])) return -1;
        } else if (code == next && old >= 0) {
            // The code names the entry about to be made, so it is added before it is written.
            // "AAA" is coded as 65, 258: on reading 258, the entry becomes "A" plus its own first
            // byte, "AA".
            if (!add(old, table->first[old]) || !put(code)) return -1;
        } else {
            return -1;
        }
        old = code;
    }
    return static_cast<int64_t>(o);
}

class BitOutput {
public:
    explicit BitOutput(std::vector<uint8_t>& out) : out_(out) {}
    void Put(int code, int width) {
        // Fewer than 8 bits wait between calls, so adding 12 more fits the accumulator.
        acc_ = (acc_ << width) | static_cast<uint32_t>(code);
        bits_ += width;
        while (bits_ >= 8) {
            bits_ -= 8;
            out_.push_back(static_cast<uint8_t>(acc_ >> bits_));
        }
    }
    // The last partial byte is always stored, even when it holds no bits.
    void Finish() { out_.push_back(static_cast<uint8_t>(bits_ ? acc_ << (8 - bits_) : 0)); }

private:
    std::vector<uint8_t>& out_;
    uint32_t acc_ = 0;
    int bits_ = 0;
};

}  // namespace

size_t VoTiffLzwEncoder::Encode(const uint8_t* in, size_t count, std::vector<uint8_t>& out) {
    // About a million entries (4 MiB), allocated on the first strip only.
    if (children_.empty()) children_.assign(size_t{kMaxCodes} << 8, 0);
    const size_t start = out.size();
    BitOutput bits(out);
    int next = kFirstFree;
    // A new generation empties the table without touching it.
    auto reset = [&] {
        next = kFirstFree;
        // Generations start at 1, so zeroed entries never look current. Once the number would
        // outgrow its 20 bits, the table is really cleared and counting restarts.
        if (++generation_ >= kGenerations) {
            std::fill(children_.begin(), children_.end(), 0);
            generation_ = 1;
        }
    };
    reset();
    bits.Put(kClear, EncodeWidth(next));
    if (count == 0) {
        bits.Put(kEnd, EncodeWidth(next));
        bits.Finish();
        return out.size() - start;
    }
    int prefix = in[0];
    for (size_t i = 1; i < count; ++i) {
        const uint8_t c = in[i];
        uint32_t& child = children_[(static_cast<size_t>(prefix) << 8) | c];
        // An entry from an older generation counts as absent and is overwritten below.
        if ((child >> kCodeBits) == generation_) {
            prefix = static_cast<int>(child & (kMaxCodes - 1));
            continue;
        }
        // The width is taken before next grows, in step with the decoder's count at this code.
        bits.Put(prefix, EncodeWidth(next));
        child = (generation_ << kCodeBits) | static_cast<uint32_t>(next);
        ++next;
        // Codes stop one short of the 12-bit limit, as TIFF writers do.
        if (next >= kMaxCodes - 1) {
            bits.Put(kClear, EncodeWidth(next));
            reset();
        }
        prefix = c;
    }
    bits.Put(prefix, EncodeWidth(next));
    // The decoder adds one entry for the last code before it reads the end code: width from there.
    if (next < kMaxCodes) ++next;
    bits.Put(kEnd, EncodeWidth(next));
    bits.Put(kEnd, EncodeWidth(next));
    bits.Finish();
    return out.size() - start;
}

// Allocates the full table on each call; for many strips, one kept VoTiffLzwEncoder avoids that.
size_t VoEncodeTiffLzw(const uint8_t* in, size_t count, std::vector<uint8_t>& out) {
    VoTiffLzwEncoder encoder;
    return encoder.Encode(in, count, out);
}
