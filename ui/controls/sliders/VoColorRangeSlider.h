// The gradient editor: a multi-thumb track whose thumbs are colour stops. Whenever the stops change it
// gathers the visible stops, sorts them by position and sends them as one list under
// ("SendRangeActionType", "SendRangeActionID"); lists received on that pair rebuild its middle stops, and
// a point payload on any other pair (the gradient strip's double-click) adds a stop there. The end stops
// are the thumbs 'MINP' and 'MAXP' of its interface file; its stops find it by its PaneID 'SLID'.
#pragma once

#include "core/actions/VoActionStreamable.h"
#include "core/actions/VoTypedAction.h"
#include "render/color/VoColorPosList.h"
#include "ui/controls/sliders/VoMultiThumbSlider.h"

class VoColorThumb;

class VoColorRangeSlider : public VoMultiThumbSlider {
public:
    VO_CLASS_NAME("VoColorRangeSlider")

    static constexpr VoID kSliderID = FourCC("SLID");
    static constexpr VoID kMinID = FourCC("MINP");
    static constexpr VoID kMaxID = FourCC("MAXP");

    VoColorRangeSlider() = default;

    // The control's reading, then the pair's current list (when anyone answers) builds the middle stops.
    void ReadFrom(VoStream& stream) override;
    VoView* Clone() override;
    bool ApplyActionData(VoID type, int32_t id, VoActionData* data) override;
    // The multi-thumb rule, then the list goes out (Update true).
    void RemoveThumb(VoMultiThumb* thumb) override;
    // A black stop whose left edge is 18 pixels left of the point; the list goes out (Update true).
    VoMultiThumb* AddThumb(const CP_Point& p) override;

    // Detaches every child but 'MINP' and 'MAXP'.
    virtual void RemoveMiddleThumbs();
    // A stop at the percentage, its left edge (width - 18) x percentage / 100.
    virtual VoColorThumb* AddColorThumb(int32_t percentage, const PxRgba64& colour, bool send);
    // Gathers the visible stops but `removed` (which is detached), redraws, sorts, and sends when asked.
    virtual void SendRange(VoColorThumb* removed, bool update, bool send);

    // The stops as the last SendRange gathered and sorted them.
    const VoColorPosList& GetRange() const { return range_; }
    VoID GetSendRangeType() const { return sendType_.Get(); }
    int32_t GetSendRangeID() const { return static_cast<int32_t>(sendId_.Get()); }
    bool IsTransparentPicker() const { return transparentPicker_.Get(); }
    void SetTransparentPicker(bool on) { transparentPicker_ = on; }

private:
    // The first stop colours 'MINP', the last 'MAXP', those between become middle stops.
    void ApplyList(const VoColorPosList& list);
    VoSmartPtr<VoColorThumb> ReadStop() const;

    VoIDMember sendType_{this, "SendRangeActionType", 0};
    VoIDMember sendId_{this, "SendRangeActionID", 0};
    VoMemberTemplate<bool> transparentPicker_{this, "TransparentPicker", false};
    VoColorPosList range_;
};

// A colour stop. Moveable stops drag as multi-thumbs and send the list at every step once the pointer
// has left the press point; an Alt-press or a right-button release removes them; a double-click opens the
// colour palette on a pair of the stop's own, whose confirmed colour recolours the stop and sends the list.
class VoColorThumb : public VoMultiThumb {
public:
    VO_CLASS_NAME("VoColorThumb")

    VoColorThumb() = default;
    // Takes back the palette's registration.
    ~VoColorThumb() override;

    VoView* Clone() override;
    void OnMouseDoubleClick(const CP_Point& p) override;
    void OnMouseDown(const CP_Point& p) override;
    void OnMouseUp(const CP_Point& p) override;
    void OnMouseDrag(const CP_Point& p) override;
    void OnRightMouseUp(const CP_Point& p) override;
    // Keys whose name holds "Alt" set and clear the Alt flag and are taken.
    bool OnKeyDown(uint16_t code, const VoString& name) override;
    bool OnKeyUp(uint16_t code, const VoString& name) override;

    virtual PxRgba64 GetColor() const { return colour_.Get(); }
    // Stores the colour; no redraw.
    virtual void SetColor(const PxRgba64& colour) { colour_ = colour; }
    // Stores the colour and has the slider send the list (Update true).
    virtual void SetColorAndSend(const PxRgba64& colour);
    virtual void SetMoveable(bool moveable) { moveable_ = moveable; }

    bool IsMoveable() const { return moveable_.Get(); }
    bool GetTrans() const { return trans_.Get(); }
    int32_t GetPickerID() const { return pickerId_; }
    bool IsAltFlagSet() const { return alt_; }

private:
    VoColorRangeSlider* Slider() const;

    VoStreamingRgba64 colour_{this, "Color", PxRgba64(0, 0, 0, 65535)};
    VoMemberTemplate<bool> moveable_{this, "Moveable", true};
    VoMemberTemplate<bool> trans_{this, "Trans", false};
    int32_t pickerId_ = 0;
    bool alt_ = false;
    CP_Point pressPoint_{};
};

// A colour payload becomes the target stop's colour; nothing is sent or redrawn.
class VoSetColorAction : public VoTypedAction<VoColorActionData, VoActionStreamable> {
public:
    VO_CLASS_NAME("VoSetColorAction")
    void Take(void* sender, VoColorActionData& payload) override;
    VoActionStreamable* Clone() const override { return new VoSetColorAction(*this); }
};

// Any payload: the target slider sends its list (Update true).
class VoColorRangeSliderAction : public VoActionStreamable {
public:
    VO_CLASS_NAME("VoColorRangeSliderAction")
    void Execute(void* sender, VoID type, int32_t id, VoActionData* data) override;
    VoActionStreamable* Clone() const override { return new VoColorRangeSliderAction(*this); }
};
