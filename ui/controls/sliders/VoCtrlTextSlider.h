// A compound control: a text part on the left and a slider part on the right, both its children,
// found after reading by PaneID ('TSTX' the text control, 'TSSL' the slider). It forwards its
// operations to them; with a part missing those operations do nothing.
#pragma once

#include "ui/controls/sliders/VoCtrlSlider.h"

class VoCtrlTextSlider : public VoCtrl {
public:
    VO_CLASS_NAME("VoCtrlTextSlider")

    static constexpr VoID kTextPartID = FourCC("TSTX");
    static constexpr VoID kSliderPartID = FourCC("TSSL");

    VoCtrlTextSlider();

    void ReadFrom(VoStream& stream) override;
    // Shares both parts with the source.
    VoView* Clone() override;
    // A copy to the text part without redraw; the compound's own text stays.
    void SetText(const VoString& text, bool redraw) override;

    virtual void JustifyTextLeft();
    virtual void SetHorizontal();
    virtual void SetVertical();
    // Stores and places with redraw.
    virtual void SetValue(int32_t value);
    virtual void MoveThumbTo(int32_t position);
    virtual void SetRange(float min, float max);
    // The text part spans x 0 to split, the slider from split to the right edge; nothing is redrawn.
    virtual void Layout(int32_t split);
    virtual float GetMin() const { return slider_ ? slider_->GetMin() : 0.0f; }
    virtual float GetMax() const { return slider_ ? slider_->GetMax() : 0.0f; }
    // The slider's value truncated toward zero; 0 without a slider part.
    virtual int32_t GetValue() const;

    VoCtrl* GetTextPart() const { return text_.Get(); }
    VoCtrlSlider* GetSliderPart() const { return slider_.Get(); }
    void SetParts(VoCtrl* text, VoCtrlSlider* slider);

private:
    VoSmartPtr<VoCtrl> text_;
    VoSmartPtr<VoCtrlSlider> slider_;
};
