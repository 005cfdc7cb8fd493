// A passive view showing 255 bins as dark bars. It asks for its values under its own ("ActionType",
// "ActionID") when attached and takes every histogram payload sent there; it sends nothing.
#pragma once

#include <vector>

#include "core/actions/VoActionData.h"
#include "ui/views/VoView.h"

// Bin heights as fractions of the view's height (0 empty, 1 full).
class VoHistogramActionData : public VoActionData {
public:
    explicit VoHistogramActionData(std::vector<float> values = {}, bool update = true)
        : VoActionData(update), values_(std::move(values)) {}
    virtual const std::vector<float>& GetValues() const { return values_; }
    virtual void SetValues(const std::vector<float>& values) { values_ = values; }

private:
    std::vector<float> values_;
};

class VoHistogram : public VoView {
public:
    VO_CLASS_NAME("VoHistogram")

    static constexpr int32_t kBins = 255;

    VoHistogram() = default;
    ~VoHistogram() override = default;

    VoView* Clone() override;
    // Fetches the values (255 zeros without an answer); replaces the view's attach handling.
    void OnAttached() override;
    // The bars drawn at twice the height and averaged down below row 0; no skin.
    void DrawContent(const VoRect& rect) override;
    // Takes the payload's values and redraws; false in every case.
    bool ApplyActionData(VoID type, int32_t id, VoActionData* data) override;

    const std::vector<float>& GetValues() const { return values_; }

private:
    std::vector<float> values_;
};
