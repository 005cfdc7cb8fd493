/*
 * Recolours the pixels of a view's offscreen image inside a rectangle, in place. Draw first turns
 * the four tint and lift pairs into lookup tables, then clips the rectangle and maps rows in
 * parallel bands. Because the result is written back over the source, drawing twice without
 * repainting the view applies the tint twice.
 */
#include "ui/views/adorners/VoTintAdorner.h"

#include <algorithm>
#include <typeinfo>

#include "core/parallel/VoParallel.h"
#include "core/registry/ClassRegistry.h"
#include "core/streaming/VoStream.h"
#include "image/core/VoTypedImage.h"
#include "ui/views/VoView.h"

VO_REGISTER_CLASS(VoTintAdorner)
VO_REGISTER_CLASS(VoSelectiveTintAdorner)

namespace {
constexpr const char* kTintNames[4] = {"RedTint", "GreenTint", "BlueTint", "AlphaTint"};
constexpr const char* kLiftNames[4] = {"RedLift", "GreenLift", "BlueLift", "AlphaLift"};
}  // namespace

void VoTintAdorner::WriteTo(VoStream& stream) {
    VoAdorner::WriteTo(stream);
    for (int c = 0; c < 4; ++c)
        stream.WriteFloat(tint_[c], kTintNames[c]);
    // All four lifts follow all four tints, not pair by pair; ReadFrom relies on that order alone.
    for (int c = 0; c < 4; ++c)
        stream.WriteFloat(lift_[c], kLiftNames[c]);
}

void VoTintAdorner::ReadFrom(VoStream& stream) {
    VoAdorner::ReadFrom(stream);
    for (float& t : tint_)
        t = stream.ReadFloat();
    for (float& l : lift_)
        l = stream.ReadFloat();
}

std::array<uint8_t, 256> VoTintAdorner::BuildTable(float tint, float lift) {
    std::array<uint8_t, 256> table{};
    for (int i = 0; i < 256; ++i) {
        // Tint 0 and lift 0 leave every value as it is. With tint -0.5 and lift 0.1, entry 100 is
        // 25.5 + 50 = 75.5, stored as 75.
        const double v = double(lift) * 255.0 + i * (double(tint) + 1.0);
        // NaN and far-off values never reach the integer conversion.
        table[i] = !(v > 0.0) ? 0 : v >= 255.0 ? 255 : static_cast<uint8_t>(v);
    }
    return table;
}

void VoTintAdorner::Draw(VoView* view, const VoRect& rect) {
    VoImage* image = view ? view->GetOffscreen() : nullptr;
    if (!image) return;
    // The tables are rebuilt on each draw, so the setters need no update step. They must be
    // complete before the bands start, which then only read them.
    for (int c = 0; c < 4; ++c)
        tables_[c] = BuildTable(tint_[c], lift_[c]);
    // Right and bottom are exclusive limits here: a rectangle with right = 9 is mapped up to
    // column 8, and the image's width itself is a valid limit.
    const int32_t x0 = std::max(rect.left, 0), x1 = std::min(rect.right, image->GetWidth());
    const int32_t y0 = std::max(rect.top, 0), y1 = std::min(rect.bottom, image->GetHeight());
    if (x0 >= x1 || y0 >= y1) return;
    const auto& r = tables_[0];
    const auto& g = tables_[1];
    const auto& b = tables_[2];
    const auto& a = tables_[3];
    // The offscreen kind is mapped in place, bytes blue, green, red, alpha; other kinds pixel by pixel.
    using Bgra = VoTypedImage<PxRgbaBytes>;
    // An exact type match, not a cast that accepts subclasses: an image class derived from this
    // one takes the slower path through its own pixel accessors.
    if (typeid(*image) == typeid(Bgra)) {
        Bgra& typed = static_cast<Bgra&>(*image);
        ParallelRows(y0, y1, x1 - x0, [&](int32_t ya, int32_t yb) {
            for (int32_t y = ya; y < yb; ++y) {
                uint8_t* p = typed.Row(y) + int64_t(x0) * 4;
                for (int32_t x = x0; x < x1; ++x, p += 4) {
                    p[0] = b[p[0]];
                    p[1] = g[p[1]];
                    p[2] = r[p[2]];
                    p[3] = a[p[3]];
                }
            }
        });
        return;
    }
    ParallelRows(y0, y1, x1 - x0, [&](int32_t ya, int32_t yb) {
        for (int32_t y = ya; y < yb; ++y)
            for (int32_t x = x0; x < x1; ++x) {
                PxRgbaBytes px;
                image->GetPixelRgbaBytes(&px, x, y);
                // Channels are addressed by name here, so the byte order of the image does not
                // matter.
                px = PxRgbaBytes(r[px.r], g[px.g], b[px.b], a[px.a]);
                image->SetPixelRgbaBytes(&px, x, y);
            }
    });
}
