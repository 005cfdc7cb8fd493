#include "render/blur/BoxBlur.h"

#include <algorithm>
#include <vector>

#include "image/core/VoImage.h"
#include "render/numeric/VoTruncate.h"
#include "core/progress/RenderProgress.h"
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

// The window sum over (2r + 1)^2 replicated pixels, as the integer quotient by the count. Rows are
// emitted in order; the abort check runs before each of the H + 2r rows the running sums take in and
// before each output row.
template <int C, class WriteRow>
void BlurChannels(const VoChannelBuffer& src, int32_t r, WriteRow writeRow) {
    const int32_t w = src.width;
    const int32_t h = src.height;
    const double count =
        static_cast<double>(2 * static_cast<int64_t>(r) + 1) * (2 * static_cast<int64_t>(r) + 1);
    std::vector<uint64_t> column(static_cast<size_t>(w) * C, 0);
    std::vector<uint8_t> out(static_cast<size_t>(w) * C);

    WindowAtZero(r, h, [&](int32_t y, uint64_t times) {
        const uint8_t* row = src.Row(y);
        for (size_t i = 0; i < column.size(); ++i)
            column[i] += row[i] * times;
    });

    for (int64_t fed = -static_cast<int64_t>(r); fed < static_cast<int64_t>(h) + r; ++fed) {
        CheckRenderAbort();
        int64_t o = fed - r;
        if (o < 0) continue;
        CheckRenderAbort();
        if (o > 0) {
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
                const uint64_t* off = &column[static_cast<size_t>(Clamp(x - static_cast<int64_t>(r), w)) * C];
                for (int c = 0; c < C; ++c)
                    sum[c] = sum[c] + in[c] - off[c];
            }
        }
        writeRow(static_cast<int32_t>(o), out.data());
    }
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
