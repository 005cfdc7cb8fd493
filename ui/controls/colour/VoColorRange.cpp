/*
 * The strip keeps its own list of stops, which VoColorRangeAction can replace through
 * SetColorStops, and each replacement redraws it. DrawContent first works out one colour per
 * column and then writes the same columns into each row, since the blend changes only across the
 * width. A double click does not touch the stops; it is only reported to the configured pair.
 */
#include "ui/controls/colour/VoColorRange.h"

#include <algorithm>
#include <vector>

#include "core/actions/VoActionHandler.h"
#include "core/parallel/VoParallel.h"
#include "core/registry/ClassRegistry.h"
#include "image/core/VoTypedImage.h"
#include "render/color/VoColorPosListActionData.h"

VO_REGISTER_CLASS(VoColorRange)
VO_REGISTER_CLASS(VoColorRangeAction)

namespace {
// Whole percent, truncated; far-off positions are held where the arithmetic stays defined.
int32_t WholePercent(float pos) {
    // The negated test also catches NaN, which fails every comparison, and holds it at the lower
    // limit. Converting NaN or a value too large for the integer would be undefined. 49.9 gives
    // 49.
    return static_cast<int32_t>(!(pos > -1.0e6f) ? -1.0e6f : pos > 1.0e6f ? 1.0e6f : pos);
}
}  // namespace

VoView* VoColorRange::Clone() {
    auto* copy = new VoColorRange();
    copy->CopyViewPart(*this);
    copy->stops_ = stops_;
    copy->sendType_ = sendType_.Get();
    copy->sendId_ = sendId_.Get();
    return copy;
}

void VoColorRange::UpdateOffscreen() {
    if (!(GetDrawType() & kVoDrawOffscreen)) {
        VoView::UpdateOffscreen();
        return;
    }
    const int32_t w = std::max<int32_t>(0, GetSize().x), h = std::max<int32_t>(0, GetSize().y);
    const VoImage* now = GetOffscreen();
    // The image is kept while its size and pixel type still fit, and replaced otherwise.
    if (now && now->GetWidth() == w && now->GetHeight() == h && dynamic_cast<const VoTypedImageRgba64*>(now))
        return;
    SetOffscreen(VoSmartPtr<VoImage>(new VoTypedImageRgba64(w, h)));
}

void VoColorRange::SetColorStops(const VoColorPosList& list) {
    if (&list != &stops_) stops_ = list;
    Redraw();
}

void VoColorRange::DrawContent(const VoRect& rect) {
    VoView::DrawContent(rect);
    VoImage* target = GetOffscreen();
    // A blend needs two stops; with fewer, only the skin shows.
    if (!target || stops_.size() < 2) return;
    const VoRect local = GetLocalBounds();
    const int32_t span = local.right - local.left;
    // The colour of every column a pair reaches; later pairs overwrite shared columns.
    const int32_t width = target->GetWidth();
    std::vector<PxRgba64> columns(static_cast<size_t>(std::max(width, 0)));
    std::vector<bool> drawn(columns.size(), false);
    for (size_t k = 1; k < stops_.size(); ++k) {
        const PxRgba64 a = stops_[k - 1].GetColor(), b = stops_[k].GetColor();
        const int32_t pa = WholePercent(stops_[k - 1].GetPos()), pb = WholePercent(stops_[k].GetPos());
        // The product is made in 64 bits, because a held position of 1000000 times a span of 3000
        // passes the 32-bit range. With a span of 200 from 0, 25 percent falls on column 50.
        const auto xa = static_cast<int32_t>(int64_t(pa) * span / 100 + local.left);
        const auto xb = static_cast<int32_t>(int64_t(pb) * span / 100 + local.left);
        // Drawing starts at column 0 when the first stop lies further left, but t is still
        // measured from xa, so the blend is cut off, not squeezed. A pair whose second stop lies
        // left of the first draws nothing.
        for (int32_t x = std::max(xa, 0); x <= xb && x < width; ++x) {
            // Two stops on one column: 0 / 0 has no value, the column takes the later stop's colour.
            const float t = xb == xa ? 1.0f : static_cast<float>(x - xa) / static_cast<float>(xb - xa);
            PxRgba64 c = a;
            c.Lerp(b, t);
            columns[static_cast<size_t>(x)] = c;
            drawn[static_cast<size_t>(x)] = true;
        }
    }
    const int32_t top = std::max(local.top, 0), bottom = std::min(local.bottom, target->GetHeight() - 1);
    // The column tables are only read from here on, so rows can be written in parallel. Columns
    // that no pair reached keep the skin.
    ParallelRows(top, bottom + 1, width, [&](int32_t y0, int32_t y1) {
        for (int32_t y = y0; y < y1; ++y)
            for (int32_t x = 0; x < width; ++x)
                if (drawn[static_cast<size_t>(x)])
                    target->SetPixelRgba64(&columns[static_cast<size_t>(x)], x, y);
    });
}

void VoColorRange::OnMouseDoubleClick(const CP_Point& p) {
    VoView::OnMouseDoubleClick(p);
    // A type of 0 turns the report off.
    if (sendType_.Get() == 0) return;
    VoSmartPtr<VoActionData> data(new VoPointActionData(LocalToRoot(VoPoint(p.h, p.v))));
    data->SetUpdate(true);
    VoActionHandler::Get().SendAction(VoFilePair(sendType_.Get(), static_cast<int32_t>(sendId_.Get())),
                                      data.Get());
}

void VoColorRangeAction::SetTarget(VoActionTarget* target) {
    VoActionStreamable::SetTarget(target);
    // A target of another class leaves range_ null, and Take then does nothing.
    range_ = dynamic_cast<VoColorRange*>(target);
}

void VoColorRangeAction::Take(void*, VoColorPosListActionData& stops) {
    if (!range_) return;
    const VoColorPosList copy = stops.GetColorPosList();
    range_->SetColorStops(copy);
}
