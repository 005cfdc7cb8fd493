// The one pop-up window of tool tips: it sizes itself and its text view to a short or a long tip,
// wraps long ones at 370 pixels, shows layer previews fitted into 150 x 150, and is driven by the
// ('TTIP', 1..4) posts through `VoToolTipAction`.
#pragma once

#include "core/actions/VoActionData.h"
#include "core/actions/VoActionStreamable.h"
#include "platform/CP_Point.h"
#include "ui/canvas/VoTextStyle.h"
#include "ui/windows/VoWin.h"

class VoTextView;

class VoToolTipWin : public VoWin {
public:
    VO_CLASS_NAME("VoToolTipWin")

    // The wrap width of long tips and the side of the preview window.
    static constexpr int32_t kWrapWidth = 370;
    static constexpr int16_t kPreviewSide = 180;

    VoToolTipWin() = default;
    ~VoToolTipWin() override = default;

    // Hides the window first; below 1.0 the legacy fields follow the window part.
    void WriteTo(VoStream& stream) override;
    void ReadFrom(VoStream& stream) override;
    VoView* Clone() override;
    // The window's drawing, then the preview image fitted, centred and offset by 16 pixels.
    void DrawContent(const VoRect& rect) override;

    virtual void SetToolTipText(const VoString& text, int32_t kind);
    virtual VoTextStyle GetTextStyle() const;
    virtual void ShowPreviewImage(const VoSmartPtr<VoImage>& image);
    virtual void HidePreviewImage();

    bool IsPreviewShown() const { return preview_; }
    int32_t GetPrimaryInset() const { return primaryInset_.Get(); }
    void SetPrimaryInset(int32_t inset) { primaryInset_ = inset; }
    const CP_Rect& GetLegacyInsets() const { return legacyInsets_; }

protected:
    // The size of the text in the window's style, measured on the text view's image.
    virtual CP_Size MeasureTip(const VoString& text, VoTextView& view);

private:
    VoInt32Member insetTop_{this, "InsetTop", 0};
    VoInt32Member insetLeft_{this, "InsetLeft", 0};
    VoInt32Member insetRight_{this, "InsetRight", 0};
    VoInt32Member insetBottom_{this, "InsetBottom", 0};
    VoInt32Member primaryInset_{this, "PrimaryInset", 0};
    VoInt32Member secondaryMaxWidth_{this, "SecondaryMaxWidth", 0};
    VoMemberTemplate<VoString> font_{this, "Font", VoString("Arial")};
    VoInt32Member face_{this, "Face", 0};
    VoMemberTemplate<float> textSize_{this, "TextSize", 9.0f};
    VoInt32Member tracking_{this, "Tracking", 0};
    VoStreamingRgba64 textColor_{this, "TextColor", PxRgba64(65535, 65535, 65535, 65535)};
    VoStreamingEnumTemplate<VoTextOrientation> orient_{this, "Orient", kVoTextHorizontal};
    VoMemberTemplate<float> antiAlias_{this, "AntiAilias", 0.0f};

    CP_Rect legacyInsets_{};
    bool preview_ = false;
    VoSmartPtr<VoImage> previewImage_;
};

// The window's action on ('TTIP', 1) to ('TTIP', 4): text tips, hiding, previews.
class VoToolTipAction : public VoActionStreamable {
public:
    VO_CLASS_NAME("VoToolTipAction")
    void Execute(void* sender, VoID type, int32_t id, VoActionData* data) override;
    VoActionStreamable* Clone() const override { return new VoToolTipAction(*this); }
};

// Switches its view between enabled and disabled.
class VoToolTipOnOffAction : public VoActionStreamable {
public:
    VO_CLASS_NAME("VoToolTipOnOffAction")
    void Execute(void* sender, VoID type, int32_t id, VoActionData* data) override;
    VoActionStreamable* Clone() const override { return new VoToolTipOnOffAction(*this); }
};

// The payload of ('TTIP', 3): where the preview goes and the picture it shows.
class VoShowPreviewActionData : public VoActionData {
public:
    VoShowPreviewActionData(const CP_Point& anchor, const VoSmartPtr<VoImage>& image)
        : anchor_(anchor), image_(image) {}
    virtual const CP_Point& GetAnchor() const { return anchor_; }
    virtual void SetImage(const VoSmartPtr<VoImage>& image) { image_ = image; }
    virtual VoSmartPtr<VoImage> GetImage() const { return image_; }

private:
    CP_Point anchor_;
    VoSmartPtr<VoImage> image_;
};

// Reads ".\Styles\Controls\ToolTipWin.iqu" once, at start-up: the window opens as it is read, so it is
// hidden at once and stays out of the pop-ups until a tip comes. Null when the file cannot be read.
VoSmartPtr<VoToolTipWin> LoadToolTipWindow();
