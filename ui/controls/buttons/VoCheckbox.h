// The two-state control: each release over it flips "Value" and sends (state, "Val"); it shows "On" or
// "Off", "OverOn" while hovered when on (only with an "OverSkin"), and may colour its label while on.
// Boolean payloads on its pairs and the answer to its attach-time request set the state silently.
#pragma once

#include "document/layers/VoLayer.h"
#include "ui/controls/VoCtrl.h"

class VoCheckbox : public VoCtrl, public VoDirty {
public:
    VO_CLASS_NAME("VoCheckbox")
    using VoCtrl::VoCtrl;

    // From 1.0 on only the keyed members; older streams add the state, "On", "Off" and "Val".
    void WriteTo(VoStream& stream) override;
    void ReadFrom(VoStream& stream) override;
    VoView* Clone() override;
    // Skin-drawn boxes: "On" or "Off" over the view's area, whatever the mouse does.
    void DrawSelf(VoImage* target, VoView* owner, const VoRect& area) override;
    void OnAttached() override;
    void DrawContent(const VoRect& rect) override;
    void OnMouseUp(const CP_Point& p) override;
    // True for any boolean payload; a different state is taken and redrawn, nothing is sent.
    bool ApplyActionData(VoID type, int32_t id, VoActionData* data) override;
    // The state, when "OwnsData" is set.
    VoSmartPtr<VoActionData> MakeActionData(void* sender, VoID type, int32_t id) override;
    void SetDirty(bool dirty, bool) override { dirty_ = dirty; }

    virtual bool GetValue() const { return value_.Get(); }
    virtual void SetValue(bool value, bool send, bool redraw);
    virtual void ApplyValue(bool value, bool send, bool redraw);

    int32_t GetVal() const { return val_.Get(); }
    bool IsDirty() const { return dirty_; }
    const VoSkinTiles& OnTiles() const { return on_.Get(); }
    const VoSkinTiles& OffTiles() const { return off_.Get(); }
    const VoSkinTiles& OverOnTiles() const { return overOn_.Get(); }
    const VoSkinTiles& OverOffTiles() const { return overOff_.Get(); }
    bool OwnsData() const { return ownsData_.Get(); }
    PxRgba64 GetActiveTextColor() const { return activeTextColor_.Get(); }
    bool UsesActiveTextColor() const { return useActiveTextColor_.Get(); }

protected:
    // "ActiveTextColor" while on, when enabled, over the hover colour.
    PxRgba64 LabelColour() const override;
    void CopyCheckbox(const VoCheckbox& source);
    // Replaces the "On" (on) or "Off" tiles.
    void SetStateTiles(bool on, const VoSkinTiles& tiles) { (on ? on_ : off_) = tiles; }
    // "On" or "Off", over the whole offscreen image.
    void DrawStateTiles(VoImage* image);
    // The area of the view and the update rectangle in the owner's (or root) coordinates.
    void AreaInOwner(VoView* owner, const VoRect& area, VoRect& frame, VoRect& clip) const;

private:
    VoStreamingSkinTiles on_{this, "On"};
    VoStreamingSkinTiles off_{this, "Off"};
    VoMemberTemplate<bool> value_{this, "Value", false};
    VoInt32Member val_{this, "Val", 0};
    VoMemberTemplate<bool> ownsData_{this, "OwnsData", false};
    VoStreamingRgba64 activeTextColor_{this, "ActiveTextColor", PxRgba64(0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF)};
    VoMemberTemplate<bool> useActiveTextColor_{this, "UseActiveTextColor", false};
    VoStreamingSkinTiles overOn_{this, "OverOn"};
    // Streamed and copied; never drawn.
    VoStreamingSkinTiles overOff_{this, "OverOff"};
};

// Hover and pressed looks come from the control's "OverSkin" and "DownSkin"; "On" and "Off" show only in
// the normal state.
class VoOverCheckbox : public VoCheckbox {
public:
    VO_CLASS_NAME("VoOverCheckbox")
    using VoCheckbox::VoCheckbox;
    VoView* Clone() override;
    void DrawSelf(VoImage* target, VoView* owner, const VoRect& area) override;
    void DrawContent(const VoRect& rect) override;
};

// A click turns it on; on, a click sends (true, "Val") again and it stays on.
class VoCheckboxNoUnselect : public VoCheckbox {
public:
    VO_CLASS_NAME("VoCheckboxNoUnselect")
    using VoCheckbox::VoCheckbox;
    VoView* Clone() override;
    void OnMouseUp(const CP_Point& p) override;
};
