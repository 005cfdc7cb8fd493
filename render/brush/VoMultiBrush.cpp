/*
 * Gives a stroke varied dabs by stepping through a list of images. GetScaledTip takes the next
 * counter value and GetTipForDab turns it into a list entry, has BuildTip make that image's tip at
 * the brush's diameter, then resizes and turns a clone of it. The base class's plain disc stays in
 * tip_, apart from builtTip_, which holds the selected image's version. scaledTip_ caches the last
 * result, so consecutive dabs of one entry and size share it.
 */
#include "render/brush/VoMultiBrush.h"

#include <algorithm>
#include <cmath>

#include "core/geometry/VoNumeric.h"
#include "render/imagetransform/RotateScaleImage.h"
#include "core/numeric/VoTruncate.h"

namespace {
constexpr double kPi = 3.14159265358979;
constexpr float kAngleTolerance = 1e-5f;
}  // namespace

VoMultiBrush::VoMultiBrush(const VoMultiBrush& other) : VoBrush(other) {
    *this = other;
}

VoMultiBrush& VoMultiBrush::operator=(const VoMultiBrush& other) {
    if (this == &other) return *this;
    VoBrush::operator=(other);
    tipImages_ = other.tipImages_;
    currentIndex_ = other.currentIndex_;
    dabCounter_ = other.dabCounter_;
    sourceImage_ = other.sourceImage_;
    builtTip_ = other.builtTip_;
    return *this;
}

VoBrush* VoMultiBrush::Clone() const {
    return new VoMultiBrush(*this);
}

void VoMultiBrush::SetTip(VoImage* image, uint32_t index) {
    while (tipImages_.size() <= index)
        tipImages_.emplace_back();
    tipImages_[index] = image;
}

void VoMultiBrush::FillFromSource() {
    const VoImage& source = *sourceImage_;
    VoImage& tip = *builtTip_;
    const int32_t w = tip.GetWidth();
    const int32_t h = tip.GetHeight();
    // Maps the tip's last column to the source's last column; a tip one pixel wide would otherwise
    // divide by zero.
    const float sx = static_cast<float>(source.GetWidth() - 1) / static_cast<float>(NonZeroOrOne(w - 1));
    const float sy = static_cast<float>(source.GetHeight() - 1) / static_cast<float>(NonZeroOrOne(h - 1));
    // Below softness 0.5 contrast is stretched around grey 127: softness 0.25 gives k = 1.5, so
    // 200 becomes 236 and 20 falls below zero and is clamped to 0.
    const float k = softness_ < 0.5f ? (0.5f - softness_) * 2.0f + 1.0f : 1.0f;
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            PxAlphaByte s;
            source.SampleBilinearByte(&s, static_cast<float>(x) * sx, static_cast<float>(y) * sy);
            const int32_t v =
                std::clamp(TruncToInt32((static_cast<float>(s.value) - 127.0f) * k + 127.0f), 0, 255);
            PxAlphaByte out(TruncToByte(static_cast<float>(v) * opacity_));
            tip.SetPixelByte(&out, x, y);
        }
}

void VoMultiBrush::BuildTip() {
    if (!tipDirty_ && builtTip_ && tip_) return;
    VoBrush::BuildTip();
    int32_t w, h;
    TipSize(sourceImage_.Get(), w, h);
    PrepareTipImage(builtTip_, w, h, 0);
    // An empty entry, or a brush without images, has no source and falls back to the soft disc.
    if (sourceImage_)
        FillFromSource();
    else
        FillSoftDisc(*builtTip_, nullptr);
    tipDirty_ = false;
}

const VoSmartPtr<VoImage>& VoMultiBrush::GetScaledTip(float scale, float angle) {
    const uint32_t index = dabCounter_++;
    return GetTipForDab(scale, angle, index);
}

const VoSmartPtr<VoImage>& VoMultiBrush::GetTipForDab(float scale, float angle, uint32_t index) {
    if (!tipImages_.empty()) {
        // Wraps around the list: with 3 images, index 7 selects entry 1.
        const uint32_t i = index % static_cast<uint32_t>(tipImages_.size());
        if (static_cast<int32_t>(i) != currentIndex_) {
            sourceImage_ = tipImages_[i];
            builtTip_ = nullptr;
            // The cache test below compares sizes only, so a kept copy of the previous image could
            // be returned for this one.
            scaledTip_ = nullptr;
            tipDirty_ = true;
            BuildTip();
            currentIndex_ = static_cast<int32_t>(i);
        }
    }
    if (!builtTip_) {
        tipDirty_ = true;
        BuildTip();
    }
    int32_t sw = 0, sh = 0;
    if (!ScaledTipSides(*builtTip_, scale, sw, sh)) {
        scaledTip_ = nullptr;
        return scaledTip_;
    }
    if (scaledTip_ && scaledTip_->GetWidth() == sw && scaledTip_->GetHeight() == sh) return scaledTip_;
    // Works on a clone because builtTip_ must keep its full size for later dabs at other scales.
    scaledTip_ = VoSmartPtr<VoImage>(builtTip_->Clone(true));
    scaledTip_->Resize(sw, sh, true, 2, nullptr);
    if (!(std::fabs(angle) <= kAngleTolerance)) {
        VoImage& copy = *scaledTip_;
        RotateScaleImage(copy, copy, static_cast<float>(copy.GetWidth()) / 2.0f,
                         static_cast<float>(copy.GetHeight()) / 2.0f, 1.0f,
                         static_cast<float>(kPi - static_cast<double>(angle)));
    }
    return scaledTip_;
}
