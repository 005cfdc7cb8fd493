#include "render/blur/BoxBlur.h"

#include <algorithm>
#include <vector>

#include "core/parallel/VoParallel.h"
#include "core/progress/RenderProgress.h"
#include "image/core/VoImage.h"
#include "render/numeric/VoTruncate.h"
#include "render/raster/VoChannelBuffer.h"

namespace {

// Beyond this the window dwarfs any image; the limit keeps the window sums exact in a double.
constexpr int32_t kMaxBoxRadius = 1 << 20;

int32_t BoxRadius(float radius) {
    return std::clamp(TruncToInt32(radius), 0, kMaxBoxRadius);
}

int32_t Clamp(int64_t i, int32_t n) {
    return static_cast<int32_t>(i < 0 ? 0 : (i >= n ? n - 1 : i));
}

// Sum of f(clamp(i)) for i in [-r, r], where f(0) and f(n - 1) stand in beyond the ends; f adds the
// values of index i (times a count) into the sums.
template <class AddIndex>
void WindowAtZero(int32_t r, int32_t n, AddIndex add) {
    add(0, static_cast<uint64_t>(r) + 1);
    int32_t inside = std::min(r, n - 1);
    for (int32_t i = 1; i <= inside; ++i)
        add(i, 1);
    if (r > inside) add(n - 1, static_cast<uint64_t>(r - inside));
}

// The window sum over (2r + 1)^2 replicated pixels, as the integer quotient by the count, in bands of
// rows on all cores: each band starts its column sums at its first row, and the sums are exact integers,
// so the bytes do not depend on the bands. The abort check runs twice before each output row, and 2r
// times before the first (where the running sums once took in the rows above the picture).
template <int C, class WriteRow>
void BlurChannels(const VoChannelBuffer& src, int32_t r, WriteRow writeRow) {
    const int32_t w = src.width;
    const int32_t h = src.height;
    const double count =
        static_cast<double>(2 * static_cast<int64_t>(r) + 1) * (2 * static_cast<int64_t>(r) + 1);
    // A band takes in 2r + 1 rows before its first output row: bands no shorter keep that under half.
    const int32_t bandRows =
        static_cast<int32_t>(std::max<int64_t>(ParallelBandRows(h, w), 2 * static_cast<int64_t>(r) + 1));
    ParallelBands(0, h, bandRows, [&](int32_t y0, int32_t y1) {
        std::vector<uint64_t> column(static_cast<size_t>(w) * C, 0);
        std::vector<uint8_t> out(static_cast<size_t>(w) * C);
        if (y0 == 0)
            for (int64_t i = 0; i < 2 * static_cast<int64_t>(r); ++i)
                CheckRenderAbort();
        // Rows y0 - r .. y0 + r, clamped to the picture.
        auto add = [&](int32_t y, uint64_t times) {
            const uint8_t* row = src.Row(y);
            for (size_t i = 0; i < column.size(); ++i)
                column[i] += row[i] * times;
        };
        const int64_t first = static_cast<int64_t>(y0) - r, last = static_cast<int64_t>(y0) + r;
        if (first < 0) add(0, static_cast<uint64_t>(-first));
        for (int64_t y = std::max<int64_t>(first, 0); y <= std::min<int64_t>(last, h - 1); ++y)
            add(static_cast<int32_t>(y), 1);
        if (last > h - 1) add(h - 1, static_cast<uint64_t>(last - (h - 1)));

        for (int64_t o = y0; o < y1; ++o) {
            CheckRenderAbort();
            CheckRenderAbort();
            if (o > y0) {
                const uint8_t* entering = src.Row(Clamp(o + r, h));
                const uint8_t* leaving = src.Row(Clamp(o - r - 1, h));
                for (size_t i = 0; i < column.size(); ++i)
                    column[i] = column[i] + entering[i] - leaving[i];
            }
            uint64_t sum[C] = {};
            WindowAtZero(r, w, [&](int32_t x, uint64_t times) {
                for (int c = 0; c < C; ++c)
                    sum[c] += column[static_cast<size_t>(x) * C + c] * times;
            });
            for (int32_t x = 0; x < w; ++x) {
                for (int c = 0; c < C; ++c) {
                    out[static_cast<size_t>(x) * C + c] =
                        static_cast<uint8_t>(static_cast<double>(sum[c]) / count);
                }
                if (x + 1 < w) {
                    const uint64_t* in =
                        &column[static_cast<size_t>(Clamp(x + 1 + static_cast<int64_t>(r), w)) * C];
                    const uint64_t* off =
                        &column[static_cast<size_t>(Clamp(x - static_cast<int64_t>(r), w)) * C];
                    for (int c = 0; c < C; ++c)
                        sum[c] = sum[c] + in[c] - off[c];
                }
            }
            writeRow(static_cast<int32_t>(o), out.data());
        }
    });
}

VoRect WholeImage(const VoImage& image) {
    return VoRect(0, 0, image.GetWidth() - 1, image.GetHeight() - 1);
}

}  // namespace

void BoxBlurRgba8(const VoImage* src, VoImage* dst, float radius) {
    int32_t r = BoxRadius(radius);
    if (r == 0) {
        if (src != dst) dst->CopyFrom(src);
        return;
    }
    if (src->GetWidth() <= 0 || src->GetHeight() <= 0) return;
    VoChannelBuffer buffer;
    ReadRgbaChannels(*src, WholeImage(*src), buffer);
    BlurChannels<4>(buffer, r, [&](int32_t y, const uint8_t* row) { WriteRgbaRow(*dst, buffer, row, 0, y); });
}

void BoxBlurGray8(VoImage* mask, float radius) {
    ProgressStep();
    CheckRenderAbort();
    int32_t r = BoxRadius(radius);
    if (r == 0 || mask->GetWidth() <= 0 || mask->GetHeight() <= 0) return;
    VoChannelBuffer buffer;
    ReadByteChannel(*mask, WholeImage(*mask), buffer);
    BlurChannels<1>(buffer, r,
                    [&](int32_t y, const uint8_t* row) { WriteByteRow(*mask, buffer, row, 0, y); });
}

void SoftenImageRgba8(VoImage* image, float radius) {
    if (radius == 0.0f) return;
    ProgressStep();
    BoxBlurRgba8(image, image, radius * 0.5f);
    BoxBlurRgba8(image, image, radius * 0.35f);
}

void SoftenImageGray8(VoImage* mask, float radius) {
    ProgressStep();
    BoxBlurGray8(mask, radius * 0.5f);
    BoxBlurGray8(mask, radius * 0.4f);
}
