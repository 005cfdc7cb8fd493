// The compact brush panel of the painting tools: click areas for size, feather and pressure (the brush
// opacity) that open a pop-up slider whose thumb is already being dragged, closed again on release, with
// a cursor window showing and the pointer hidden meanwhile; an embedded brush preview; 24 presets. The
// sliders speak to the active brush tool on the brush_msg pairs and follow the brush it sends back.
#pragma once

#include "core/actions/VoActionStreamable.h"
#include "core/streaming/members/VoMemberTemplates.h"
#include "ui/messages/UiMessages.h"
#include "ui/views/VoView.h"

class VoBrushPreview;
class VoCtrlSlider;
class VoPopupWin;

class VoBrushSizeCtrl : public VoView {
public:
    VO_CLASS_NAME("VoBrushSizeCtrl")

    VoBrushSizeCtrl();
    ~VoBrushSizeCtrl() override;

    // Below 1.0 the seven geometry members follow the view as 22 named integers.
    void WriteTo(VoStream& stream) override;
    // Reads the control, then loads the three pop-ups, the cursor window and the preview.
    void ReadFrom(VoStream& stream) override;
    // Shares the pop-ups, the preview and the cursor window with this control.
    VoView* Clone() override;
    // Centres the cursor window in the window view, or on the application window when the window view
    // is the smaller (a tool bar).
    void OnAttached() override;
    // With "ShowTicks", a preview showing a tip and an offscreen image, publishes the three values.
    void DrawContent(const VoRect& rect) override;
    // Opens the pop-up of the first area holding the point (size, then pressure, then feather).
    void OnMouseDown(const CP_Point& p) override;
    // brush_msg::kBrush: the sliders follow the brush and the thumbs are armed; ids 1 to 24 of any type
    // apply that preset. Redraws when handled.
    bool ApplyActionData(VoID type, int32_t id, VoActionData* data) override;

    // brush_msg::kShownOpacity, kShownSize and kShownFeather with the values, the control as sender.
    virtual void SendBrushValues();
    // Each pop-up at the control's root top-left plus its offset.
    virtual void PlacePopups();
    // The first visible slider pop-up and then the cursor window; nothing when none is open.
    virtual void ClosePopups();
    // Shown over the application window, its thumb dragging, the pointer hidden.
    virtual void OpenPopup(VoPopupWin* popup);
    // Hidden and off the application window, its thumb let go, the pointer shown again.
    virtual void ClosePopup(VoPopupWin* popup);
    // Size on brush_msg::kDiameter, feather on kSoftness, opacity on kOpacity, from no sender.
    void ApplyPreset(float size, float feather, float opacity);

    VoPopupWin* GetOpacityPopup() const { return opacityPopup_.Get(); }
    VoPopupWin* GetSizePopup() const { return sizePopup_.Get(); }
    VoPopupWin* GetFeatherPopup() const { return featherPopup_.Get(); }
    VoBrushPreview* GetPreview() const { return preview_.Get(); }
    VoPopupWin* GetCursorWindow() const { return cursorWindow_.Get(); }
    // The 'SLID' slider of a pop-up, or null.
    static VoCtrlSlider* SliderOf(VoPopupWin* popup);

    VoPoint GetSizeOffset() const { return sizeOffset_.Get(); }
    VoPoint GetFeatherOffset() const { return featherOffset_.Get(); }
    VoPoint GetPressureOffset() const { return pressureOffset_.Get(); }
    VoRect GetPressureRect() const { return pressureRect_.Get(); }
    VoRect GetSizeRect() const { return sizeRect_.Get(); }
    VoRect GetFeatherRect() const { return featherRect_.Get(); }
    VoRect GetBrushPrevRect() const { return brushPrevRect_.Get(); }
    bool GetCanShowBrushes() const { return canShowBrushes_.Get(); }
    bool GetShowTicks() const { return showTicks_.Get(); }

private:
    void RegisterOwnActions();
    void LoadSubViews();

    VoSmartPtr<VoPopupWin> opacityPopup_;
    VoSmartPtr<VoPopupWin> sizePopup_;
    VoSmartPtr<VoPopupWin> featherPopup_;
    VoSmartPtr<VoBrushPreview> preview_;
    VoSmartPtr<VoPopupWin> cursorWindow_;

    VoStreamingArrayTemplate<VoPoint> sizeOffset_{this, "SizeOffset", VoPoint(0, 0)};
    VoStreamingArrayTemplate<VoPoint> featherOffset_{this, "FeatherOffset", VoPoint(0, 0)};
    VoStreamingArrayTemplate<VoPoint> pressureOffset_{this, "PressureOffset", VoPoint(0, 0)};
    VoStreamingArrayTemplate<VoRect> pressureRect_{this, "PressureRect", VoRect(0, 0, 0, 0)};
    VoStreamingArrayTemplate<VoRect> sizeRect_{this, "SizeRect", VoRect(0, 0, 0, 0)};
    VoStreamingArrayTemplate<VoRect> featherRect_{this, "FeatherRect", VoRect(0, 0, 0, 0)};
    VoStreamingArrayTemplate<VoRect> brushPrevRect_{this, "BrushPrevRect", VoRect(0, 0, 0, 0)};
    VoMemberTemplate<bool> canShowBrushes_{this, "CanShowBrushes", true};
    VoMemberTemplate<bool> showTicks_{this, "ShowTicks", true};
};

// On brush_msg::kClosePopups, sent by a released pop-up thumb: the target control closes its pop-ups.
class VoBrushSizeAction : public VoActionStreamable {
public:
    VO_CLASS_NAME("VoBrushSizeAction")
    VoActionStreamable* Clone() const override { return new VoBrushSizeAction(*this); }
    void Execute(void* sender, VoID type, int32_t id, VoActionData* data) override;
};
