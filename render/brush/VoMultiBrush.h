// A brush that hands out several tip images in turn, one per dab, each turned into an 8-bit tip of the
// brush's diameter with a contrast boost below Softness 0.5 and optionally rotated, so that a stroke is
// made of varied splashes. Its cursor and outline still show the plain disc of the brush.
#pragma once

#include <cstdint>
#include <vector>

#include "render/brush/VoBrush.h"

class VoMultiBrush : public VoBrush {
public:
    VO_CLASS_NAME("VoMultiBrush")

    VoMultiBrush() = default;
    VoMultiBrush(const VoMultiBrush& other);
    VoMultiBrush& operator=(const VoMultiBrush& other);

    // Shares the images; continues the source's tip counter.
    VoBrush* Clone() const override;
    // Builds the plain tip when dirty, and the tip of the selected image.
    void BuildTip() override;
    // The next tip (the counter advances on every call), resized and turned by the angle.
    const VoSmartPtr<VoImage>& GetScaledTip(float scale, float angle) override;
    // The tip of entry index modulo the count, resized by the scale and, when made anew, turned by
    // pi - angle. A kept copy is returned whatever angle is asked.
    virtual const VoSmartPtr<VoImage>& GetTipForDab(float scale, float angle, uint32_t index);

    // Stores the image at the index (null entries fill the gap); takes effect when the index is next
    // selected.
    void SetTip(VoImage* image, uint32_t index);
    size_t GetTipCount() const { return tipImages_.size(); }
    // The image stored at the index; null for an empty entry or past the end.
    VoImage* GetTipImage(size_t index) const {
        return index < tipImages_.size() ? tipImages_[index].Get() : nullptr;
    }
    int32_t GetCurrentIndex() const { return currentIndex_; }
    uint32_t GetDabCounter() const { return dabCounter_; }
    // Where the next stroke starts in the tip sequence (effects number their protect strokes).
    void SetDabCounter(uint32_t counter) { dabCounter_ = counter; }
    VoImage* GetBuiltTip() const { return builtTip_.Get(); }

private:
    void FillFromSource();

    std::vector<VoSmartPtr<VoImage>> tipImages_;
    int32_t currentIndex_ = -1;
    uint32_t dabCounter_ = 0;
    VoSmartPtr<VoImage> sourceImage_;
    VoSmartPtr<VoImage> builtTip_;
};
