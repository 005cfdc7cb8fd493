// An item of a drop-down list: its text, the keyboard shortcut its action has in the key bindings in a
// column on the right, a highlight while the pointer is over it; a release over it sends ('MENU', 3),
// then its own pair with (text, "AuxString").
#pragma once

#include "ui/controls/VoCtrl.h"

class VoMenuView;

class VoMenuItem : public VoCtrl {
public:
    VO_CLASS_NAME("VoMenuItem")

    // As a control; below version 1.0 the enabled and disabled colours follow as eight fractions.
    void WriteTo(VoStream& stream) override;
    void ReadFrom(VoStream& stream) override;
    VoView* Clone() override;
    using VoCtrl::CopyFrom;
    // Every view, control and menu-item field of another item; the clones of all item classes use it.
    virtual void CopyFrom(const VoMenuItem& source);
    // The control's drawing in black, or in "TextHighlightColor" while hovered, then the shortcut.
    void DrawContent(const VoRect& rect) override;
    void OnMouseDown(const CP_Point&) override {}
    void OnMouseUp(const CP_Point& p) override;
    void OnMouseEnter(const CP_Point& p) override;
    void OnMouseLeave(const CP_Point& p) override;

    virtual bool OwnsMenuView(VoView*) const { return false; }
    // "Key2+Key3+Key" of the last 'KEYB' binding of the item's pair; unchanged without one.
    virtual void UpdateShortcut();
    virtual bool HasShortcut() const { return hasShortcut_; }
    virtual VoString GetShortcutText() const { return shortcut_; }
    virtual void SetShortcutOffset(const CP_Point& p) { shortcutOffset_ = VoPoint(p.h, p.v); }
    virtual void SetCachedTextColor(PxRgba64 c) { cachedTextColor_ = c; }
    virtual void SetEnabledColor(PxRgba64 c) { enabledColor_ = c; }
    virtual void SetDisabledColor(PxRgba64 c) { disabledColor_ = c; }
    virtual PxRgba64 GetCachedTextColor() const { return cachedTextColor_.Get(); }
    virtual PxRgba64 GetEnabledColor() const { return enabledColor_.Get(); }
    virtual PxRgba64 GetDisabledColor() const { return disabledColor_.Get(); }
    virtual VoString& GetSavedText() { return savedText_; }
    virtual void SetSavedText(const VoString& text) { savedText_ = text; }

    VoPoint GetShortcutOffset() const { return shortcutOffset_.Get(); }
    const VoString& GetAuxString() const { return auxString_.Get(); }
    void SetAuxString(const VoString& text) { auxString_ = text; }

protected:
    void CopyItemPart(const VoMenuItem& source);
    // The list holding the item (PaneID 'mMVW'), or null.
    VoMenuView* FindList() const;

private:
    VoString shortcut_;
    bool hasShortcut_ = false;
    VoStreamingArrayTemplate<VoPoint> shortcutOffset_{this, "ShortcutOffset", VoPoint(4, 3)};
    VoStreamingRgba64 cachedTextColor_{this, "CachedTextColor", PxRgba64(0, 0, 0, 65535)};
    VoStreamingRgba64 enabledColor_{this, "EnabledColor", PxRgba64(5242, 5570, 18153, 65535)};
    VoStreamingRgba64 disabledColor_{this, "DisabledColor", PxRgba64(20971, 20971, 20971, 65535)};
    VoMemberTemplate<VoString> auxString_{this, "AuxString", VoString()};
    VoStreamingRgba64 textHighlightColor_{this, "TextHighlightColor", PxRgba64(65535, 65535, 65535, 65535)};
    VoString savedText_;
};
