// A layer that shows the offscreen image of a text view.
#pragma once

#include "document/layers/VoLayer.h"
#include "platform/CP_Rect.h"

// What a type layer needs of its text view (the view toolkit's edit-text view provides it; the
// document model sits below the toolkit and knows the view only through this).
class VoTypeLayerView : public CP_M_ReferenceCounted {
public:
    ~VoTypeLayerView() override = default;
    virtual VoImage* GetOffscreenImage() = 0;
    virtual VoRect GetLocalBounds() = 0;
    // Redraws the rectangle of the view into its offscreen image.
    virtual void UpdateRect(const CP_Rect& rect, int32_t flags) = 0;
    // The document location of the text.
    virtual VoPoint GetTextLocation() = 0;
};

class VoTypeLayer : public VoLayer {
public:
    VO_CLASS_NAME("VoTypeLayer")

    VoTypeLayer();
    ~VoTypeLayer() override;

    // Shares the text view.
    VoLayer* Clone() const override;
    void RenderImage(VoRenderRequest& request) override;
    void ClearImages() override {}
    VoImage* GetDisplayImage() const override;
    PxRgbaBytes& GetPixelColor(PxRgbaBytes& out, const VoPoint& documentPoint) const override;

    virtual void SetTextView(VoTypeLayerView* view);
    virtual VoTypeLayerView* GetTextView() const { return view_.Get(); }
    // Moves the layer to the text's location and redraws the whole view into its offscreen image.
    void SyncWithView();

private:
    VoSmartPtr<VoTypeLayerView> view_;
};
