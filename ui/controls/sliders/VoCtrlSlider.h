// The slider: a control whose skin is the track and whose 'THUM' child is the knob. It keeps the value
// with its range and its (possibly narrower) limits, places the thumb for the value, sends each drag
// step of its pair with Update false and the release with Update true, and follows values that others
// send on the same pair.
#pragma once

#include <vector>

#include "core/streaming/members/VoMemberTemplates.h"
#include "ui/controls/VoCtrl.h"

class VoThumb;

// The travel axis, streamed as its letter.
enum VoSliderOrientation : uint8_t { kVoSliderHorizontal = 'H', kVoSliderVertical = 'V' };

class VoCtrlSlider : public VoCtrl {
public:
    VO_CLASS_NAME("VoCtrlSlider")

    static constexpr VoID kThumbID = FourCC("THUM");

    VoCtrlSlider();
    using VoCtrl::VoCtrl;
    ~VoCtrlSlider() override;

    // Reading finds the thumb, centres it across the track, clamps "Val" without placing the thumb and
    // registers the slider's set action for its pair.
    void WriteTo(VoStream& stream) override;
    void ReadFrom(VoStream& stream) override;
    VoView* Clone() override;
    // Shows the value its pair's holder answers (or its own), thumb placed.
    void OnAttached() override;
    void SetSizeFromRect(const CP_Rect& rect, bool redraw, bool childRedraw) override;
    void SetSize(const CP_Size& size, bool redraw, bool childRedraw) override;
    // A press on the track: the thumb jumps and takes the drag over.
    void OnMouseDown(const CP_Point& p) override;
    void SetAction(VoID type, int32_t id) override;
    // Range 0..1 and a new 12 x 12 thumb at (0, 2), centred and shown.
    void ResetText() override;

    virtual void SetHorizontal();
    virtual void SetVertical();
    // Stores the value clamped to the limits; unless place is 0, places the thumb for the unclamped
    // value clamped to the range.
    virtual void SetValue(float value, float place, bool redraw);
    virtual void MoveThumbTo(int32_t position, bool redraw);
    virtual void SetRange(float min, float max);
    virtual float GetMin() const { return min_.Get(); }
    virtual float GetMax() const { return max_.Get(); }
    virtual float GetLimitMin() const { return limitMin_.Get(); }
    virtual float GetLimitMax() const { return limitMax_.Get(); }
    // Limits both 0 stand for the range itself.
    virtual void SetRangeAndLimits(float min, float max, float limitMin, float limitMax);
    virtual float GetValue() const { return val_.Get(); }
    virtual void CenterThumb();
    virtual uint8_t GetOrientation() const { return static_cast<uint8_t>(orientation_.Get()); }
    virtual void SetVertStart(int32_t start) { vertStart_ = start; }
    virtual int32_t GetVertStart() const { return vertStart_.Get(); }
    // A hook for derived sliders, run on each drag step before the value is stored.
    virtual void AdjustDragValue(float* /*value*/) {}
    virtual void OnThumbPressed(int32_t /*unused*/) {}
    // Left ('H') or top ('V') of the thumb in slider coordinates; 1 for another orientation.
    virtual int32_t GetThumbPosition() const;

    VoThumb* GetThumb() const { return thumb_.Get(); }
    const std::vector<int32_t>& GetSnapMarks() const { return snapMarks_.Get(); }
    int32_t GetSnapDistance() const { return snapDistance_.Get(); }
    int32_t GetCenterOffset() const { return centerOffset_.Get(); }

    // The slider's own sends of its pair, with the slider as sender.
    void SendValue(float value, bool update);
    // The whole slider, after the thumb moved.
    void InvalidateTrack();

protected:
    void CopySliderPart(const VoCtrlSlider& source);

private:
    void RegisterSetAction();

    VoSmartPtr<VoThumb> thumb_;
    // Carried for interface files; nothing reads them.
    VoStreamingVectorTemplate<std::vector<int32_t>> snapMarks_{this, "SnapMarks"};
    VoInt32Member snapDistance_{this, "SnapDistance", 20};
    VoStreamingEnumTemplate<VoSliderOrientation> orientation_{this, "Orientation", kVoSliderHorizontal};
    VoMemberTemplate<float> min_{this, "Min", 0.0f};
    VoMemberTemplate<float> max_{this, "Max", 100.0f};
    VoMemberTemplate<float> val_{this, "Val", 0.0f};
    VoMemberTemplate<float> limitMin_{this, "LMn", 0.0f};
    VoMemberTemplate<float> limitMax_{this, "LMx", 100.0f};
    // 0: "Min" at the bottom of a vertical slider; anything else: at the top.
    VoInt32Member vertStart_{this, "VertStart", 0};
    VoInt32Member centerOffset_{this, "CenterOffset", 0};
};

// Clamps with the lower bound tested first, so an inverted interval gives its lower end below it and
// its upper end everywhere else.
inline float VoSliderClamp(float x, float low, float high) {
    if (x < low) return low;
    if (x > high) return high;
    return x;
}
