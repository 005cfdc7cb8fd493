#include "formats/tiff/VoTiffLzw.h"

#include <array>
#include <memory>

namespace {

constexpr int kClear = 256;
constexpr int kEnd = 257;
constexpr int kFirstFree = 258;
constexpr int kMaxCodes = 4096;

// The decoder's table: every code is a prefix code plus one byte, so no string pool can overflow.
struct DecodeTable {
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

int DecodeWidth(int next) {
    return next < 511 ? 9 : next < 1023 ? 10 : next < 2047 ? 11 : 12;
}
int EncodeWidth(int next) {
    return next <= 511 ? 9 : next <= 1023 ? 10 : next <= 2047 ? 11 : 12;
}

}  // namespace

int64_t VoDecodeTiffLzw(std::span<const uint8_t> in, std::span<uint8_t> out, size_t* written) {
    size_t o = 0;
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
        if (o >= out.size()) return -1;
        if (code == kClear) {
            next = kFirstFree;
            code = bits.Next(DecodeWidth(next));
            if (code < 0) return -1;
            if (code == kEnd) break;
            if (code >= kFirstFree || code == kClear) return -1;
            if (!put(code)) return -1;
            old = code;
            continue;
        }
        if (code < next && (code < 256 || code >= kFirstFree)) {
            if (!put(code)) return -1;
            if (old >= 0 && !add(old, table->first[code])) return -1;
        } else if (code == next && old >= 0) {
            if (!add(old, table->first[old]) || !put(code)) return -1;
        } else {
            return -1;
        }
        old = code;
    }
    return static_cast<int64_t>(o);
}

constexpr int kHashSize = 5003;

struct HashSlot {
    int32_t prefix = 0;
    int32_t code = 0;  // 0: empty
    uint8_t byte = 0;
};

class BitOutput {
public:
    explicit BitOutput(std::vector<uint8_t>& out) : out_(out) {}
    void Put(int code, int width) {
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

size_t VoEncodeTiffLzw(const uint8_t* in, size_t count, std::vector<uint8_t>& out) {
    const size_t start = out.size();
    std::vector<HashSlot> slots(kHashSize);
    BitOutput bits(out);
    int next = kFirstFree;
    auto reset = [&] {
        next = kFirstFree;
        std::fill(slots.begin(), slots.end(), HashSlot{});
    };
    bits.Put(kClear, EncodeWidth(next));
    if (count == 0) {
        bits.Put(kEnd, EncodeWidth(next));
        bits.Finish();
        return out.size() - start;
    }
    int prefix = in[0];
    for (size_t i = 1; i < count; ++i) {
        const uint8_t c = in[i];
        int h = ((c << 5) ^ prefix) % kHashSize;
        int step = 1;
        int probes = 0;
        // Quadratic probing reaches only half of the slots, so the search is bounded; a full
        // neighbourhood is treated like a full table.
        while (slots[h].code != 0 && !(slots[h].prefix == prefix && slots[h].byte == c) &&
               probes < kHashSize) {
            h = (h + step) % kHashSize;
            step += 2;
            ++probes;
        }
        if (slots[h].code != 0 && slots[h].prefix == prefix && slots[h].byte == c) {
            prefix = slots[h].code;
            continue;
        }
        bits.Put(prefix, EncodeWidth(next));
        if (slots[h].code == 0 && next < kMaxCodes) {
            slots[h] = HashSlot{prefix, next, c};
            ++next;
            if (next >= 4095) {
                bits.Put(kClear, EncodeWidth(next));
                reset();
            }
        } else {
            bits.Put(kClear, EncodeWidth(next + 1 < kMaxCodes ? next + 1 : next));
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
