#include "render/flare/FlareRamp.h"

#include <utility>
#include <vector>

#include "core/numeric/VoTruncate.h"
#include "render/blur/BoxBlur.h"

void BuildFlareRampColours(VoColorPosList& colours, FlareRampColours& out) {
    colours.BuildRamp(256, 1.0f);
    for (int i = 0; i < 256; ++i) {
        const PxRgba64 c = static_cast<size_t>(i) < colours.Ramp.size() ? colours.Ramp[i] : PxRgba64();
        out.entry[i] = PxRgbaBytes(static_cast<uint8_t>(c.r >> 8), static_cast<uint8_t>(c.g >> 8),
                                   static_cast<uint8_t>(c.b >> 8), 255);
    }
}

void BlurFlareWorkImage(VoTypedImageAlphaByte& image, VoRect& area, float radius) {
    if (area.IsEmpty()) return;
    // A box blur reaches at most its radius (and a pixel more) in each axis; beyond that the work image
    // is 0 and stays 0, and at a cut edge a replicated 0 is what the whole image holds there too.
    const int32_t reach = FlareBlurReach(radius);
    VoRect grown(area.left - reach, area.top - reach, area.right + reach, area.bottom + reach);
    grown.IntersectWith(VoRect(0, 0, image.GetWidth() - 1, image.GetHeight() - 1));
    area = grown;
    // A radius below 1 leaves the image as it is: no copies, only the blur's step and check.
    if (TruncToInt32(radius) <= 0) {
        ProgressStep();
        CheckRenderAbort();
        return;
    }
    if (grown.left == 0 && grown.top == 0 && grown.right == image.GetWidth() - 1 &&
        grown.bottom == image.GetHeight() - 1) {
        BoxBlurGray8(&image, radius);
        return;
    }
    const int32_t w = grown.right - grown.left + 1, h = grown.bottom - grown.top + 1;
    VoTypedImageAlphaByte part(w, h);
    part.CopyRectFrom(&image, grown, VoPoint(0, 0));
    BoxBlurGray8(&part, radius);
    image.CopyRectFrom(&part, VoRect(0, 0, w - 1, h - 1), VoPoint(grown.left, grown.top));
}

int32_t FlareBlurReach(float radius) {
    return std::clamp(TruncToInt32(radius), 0, 1 << 20) + 2;
}

void BlurFlareWork(FlareWork& work, float radius) {
    if (work.written.IsEmpty()) return;
    const VoPoint o = work.window.TopLeft();
    VoRect local(work.written.left - o.x, work.written.top - o.y, work.written.right - o.x,
                 work.written.bottom - o.y);
    BlurFlareWorkImage(work.image, local, radius);
    work.written = VoRect(local.left + o.x, local.top + o.y, local.right + o.x, local.bottom + o.y);
}

void LayFlareParts(FlarePart* const* parts, size_t count) {
    // Row y0 .. y1 - 1 of the rows of r, where the two meet.
    auto within = [](const VoRect& r, int32_t y0, int32_t y1, auto&& run) {
        if (r.IsEmpty()) return;
        const int32_t a = std::max(y0, r.top), b = std::min(y1, r.bottom + 1);
        if (a < b) run(a, b);
    };
    VoRect drawn = VoRect::kEmpty;
    std::vector<std::pair<FlarePart*, int32_t>> blurs;
    for (size_t i = 0; i < count; ++i) {
        drawn.Union(parts[i]->DrawArea());
        for (int32_t k = 0; k < parts[i]->Blurs(); ++k)
            blurs.emplace_back(parts[i], k);
    }
    if (!drawn.IsEmpty())
        ParallelBands(drawn.top, drawn.bottom + 1, kFlareRowBand, [&](int32_t y0, int32_t y1) {
            for (int32_t y = y0; y < y1; ++y)
                CheckRenderAbort();
            for (size_t i = 0; i < count; ++i)
                within(parts[i]->DrawArea(), y0, y1, [&](int32_t a, int32_t b) { parts[i]->Draw(a, b); });
        });
    ParallelBands(0, static_cast<int32_t>(blurs.size()), 1, [&](int32_t k0, int32_t k1) {
        for (int32_t k = k0; k < k1; ++k)
            blurs[static_cast<size_t>(k)].first->Blur(blurs[static_cast<size_t>(k)].second);
    });
    VoRect laid = VoRect::kEmpty;
    for (size_t i = 0; i < count; ++i) {
        parts[i]->Finish();
        laid.Union(parts[i]->LayArea());
    }
    if (laid.IsEmpty()) return;
    ParallelBands(laid.top, laid.bottom + 1, kFlareRowBand, [&](int32_t y0, int32_t y1) {
        for (int32_t y = y0; y < y1; ++y) {
            CheckRenderAbort();
            for (size_t i = 0; i < count; ++i) {
                const VoRect& r = parts[i]->LayArea();
                if (!r.IsEmpty() && y >= r.top && y <= r.bottom) parts[i]->Lay(y);
            }
        }
    });
}
