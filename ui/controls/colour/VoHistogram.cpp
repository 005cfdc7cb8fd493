/*
 * Keeps a list of bar heights and draws it. The list is replaced whole, either by the answer to
 * the request made on attaching or by a payload that arrives later, and drawing reads whatever it
 * then holds.
 */
#include "ui/controls/colour/VoHistogram.h"
#include "core/actions/TakePayload.h"

#include <algorithm>

#include "core/actions/VoActionHandler.h"
#include "core/registry/ClassRegistry.h"
#include "image/core/VoTypedImage.h"

VO_REGISTER_CLASS(VoHistogram)

namespace {
constexpr PxRgba64 kBarBlack{0, 0, 0, 0xffff};
constexpr VoResampleMode kAreaAverage = 7;
}  // namespace

VoView* VoHistogram::Clone() {
    auto* copy = new VoHistogram();
    copy->CopyViewPart(*this);
    copy->values_ = values_;
    return copy;
}

void VoHistogram::OnAttached() {
    // With action type 0 nothing is requested and the values stay as they are.
    if (GetActionType() == 0) return;
    VoSmartPtr<VoActionData> answer = VoActionHandler::Get().RequestData(VoFilePair(*this));
    if (auto* h = dynamic_cast<VoHistogramActionData*>(answer.Get()))
        values_ = h->GetValues();
    else
        values_.assign(kBins, 0.0f);
}

bool VoHistogram::ApplyActionData(VoID type, int32_t id, VoActionData* data) {
    TakePayload<VoHistogramActionData>(type, id, data, [this](VoHistogramActionData& h) {
        values_ = h.GetValues();
        Redraw();
    });
    return false;
}

void VoHistogram::DrawContent(const VoRect&) {
    VoImage* target = GetOffscreen();
    const int32_t h = static_cast<int32_t>(GetHeight() * 2.0);
    // A view without height has no bar image to draw.
    if (!target || h <= 0 || GetWidth() <= 0) return;
    VoSmartPtr<VoImage> bars(new VoTypedImage<PxRgbaBytes>(257, h));
    bars->Clear();
    bars->FillRect(VoRect(0, 0, 256, h - 1), kBarBlack, false, false, nullptr);
    for (int32_t i = 0; i < kBins; ++i) {
        // The list may be shorter than kBins: missing bins count as 0, and surplus values are
        // never read. The clamp keeps each line's end inside the image's height.
        float v = i < static_cast<int32_t>(values_.size()) ? values_[static_cast<size_t>(i)] : 0.0f;
        v = std::clamp(v, 0.0f, 1.0f);
        // Rows grow downwards, so a fuller bin gets a smaller y. In a view 50 high, h is 100 and a
        // value of 0.25 ends its line at row 75.
        const auto y = static_cast<int32_t>(static_cast<float>(h) - static_cast<float>(h) * v);
        bars->DrawLine(VoPoint(i + 1, h), VoPoint(i, y), kBarBlack, 0, false, nullptr, 0);
    }
    target->StretchRectFrom(bars.Get(), VoRect(0, 0, 256, h - 1),
                            VoRect(0, 1, GetWidth() - 1, GetHeight() - 1), kAreaAverage);
}
