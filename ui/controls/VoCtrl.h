// The base of the interactive widgets: a view with a normal, hover and pressed state driven by the mouse,
// skins for the hover and pressed states, and a one-line label (text or string-table id, text style,
// justification, inset, margins, hover colour). VoActionCtrl, the push button, sends its pair when the
// button is released over it.
#pragma once

#include "core/streaming/VoStreamingMember.h"
#include "core/streaming/members/VoMemberTemplates.h"
#include "ui/canvas/VoTextStyle.h"
#include "ui/skins/VoStreamingSkinTiles.h"
#include "ui/views/VoView.h"

class VOCanvas;

enum VoCtrlState : uint8_t { kVoCtrlNormal = 0, kVoCtrlHover = 1, kVoCtrlPressed = 2 };
enum VoTextJustification : uint8_t { kVoJustifyLeft = 0, kVoJustifyRight = 1, kVoJustifyCentre = 2 };

class VoCtrl : public VoView {
public:
    VO_CLASS_NAME("VoCtrl")

    VoCtrl();
    VoCtrl(VoView* parent, VoID id, const CP_Rect& frame);
    VoCtrl(VoView* parent, const CP_Rect& frame);
    ~VoCtrl() override = default;

    // Version 1.0 and later: the view's members with the control's; older streams add a positional
    // block. A "TextID" fetches the text from the string table.
    void WriteTo(VoStream& stream) override;
    void ReadFrom(VoStream& stream) override;
    VoView* Clone() override;
    // The view part and every control field of the source.
    virtual void CopyFrom(const VoCtrl& source);

    // Skin-only controls draw the skin chosen for the state straight into the target, with the interface
    // tint for tiles that were not tinted as they loaded.
    void DrawSelf(VoImage* target, VoView* owner, const VoRect& area) override;
    void DrawContent(const VoRect& rect) override;
    void OnMouseDown(const CP_Point& p) override;
    // Reports the release to the parent; hover when no other view holds the window's capture and the
    // point is inside, else normal (also without a window).
    void OnMouseUp(const CP_Point& p) override;
    void OnMouseDrag(const CP_Point& p) override;
    void OnMouseEnter(const CP_Point& p) override;
    void OnMouseLeave(const CP_Point& p) override;

    // Text image released, display flags (true, true, false), text emptied.
    virtual void ResetText();
    // The label laid out by "Justify", "TextInset", "TextEnd" and "LeftTextEnd".
    virtual void DrawText(VOCanvas& canvas, const VoRect& rect);
    virtual void SetText(const VoString& text, bool redraw);
    virtual void SetTextColor(const PxRgba64& colour) { textColor_ = colour; }
    virtual void SetRenderText(bool render) { renderText_ = render; }
    bool GetRenderText() const { return renderText_.Get(); }
    virtual void SetJustify(uint8_t justify) { justify_ = static_cast<VoTextJustification>(justify); }
    virtual void FillOffscreen(const PxRgba64& colour);
    virtual void SetTextInset(const VoPoint& inset) { textInset_ = inset; }
    virtual void SetTextStyle(const VoTextStyle& style);
    virtual void SetTextImage(const VoSmartPtr<VoImage>& image) { textImage_ = image; }
    virtual void SetDisplayFlag1(bool on) { displayFlags_[0] = on; }
    virtual void SetDisplayFlag2(bool on) { displayFlags_[1] = on; }
    virtual void SetDisplayFlag3(bool on) { displayFlags_[2] = on; }
    virtual const VoString& GetText() const { return text_; }
    virtual PxRgba64 GetTextColor() const { return textColor_.Get(); }
    virtual VoTextStyle GetTextStyle() const;
    virtual VoPoint GetTextInset() const { return textInset_.Get(); }
    virtual uint8_t GetJustify() const { return static_cast<uint8_t>(justify_.Get()); }
    virtual VoStreamingSkinTiles GetOverSkin() const { return overSkin_; }
    virtual VoStreamingSkinTiles GetDownSkin() const { return downSkin_; }
    virtual void SetOverSkin(const VoStreamingSkinTiles& skin) { overSkin_ = skin; }
    virtual void SetDownSkin(const VoStreamingSkinTiles& skin) { downSkin_ = skin; }
    virtual void SetCtrlState(uint8_t state) { state_ = state; }
    virtual uint8_t GetCtrlState() const { return state_; }
    // The record's value becomes "TextID"; the text is fetched at the next read.
    virtual void SetTextID(const VoIDMember& id) { textId_ = id.Get(); }
    // "TextID" set to the id, its text taken from the string table at once.
    void SetTextFromTable(VoID id);

    VoID GetTextID() const { return textId_.Get(); }
    float GetAntiAlias() const { return antiAlias_.Get(); }
    VoImage* GetTextImage() const { return textImage_.Get(); }
    bool GetDisplayFlag(int i) const { return i >= 0 && i < 3 && displayFlags_[i]; }
    // The "TextColor" record itself (value and default).
    VoStreamingRgba64& TextColorMember() { return textColor_; }

    // Set around one redraw of the whole interface after a language change: controls with a "TextID"
    // fetch their text again as they draw.
    static void SetRefreshTexts(bool on);

protected:
    // Offscreen controls are rebuilt, skin-only ones invalidated, others left alone.
    void RedrawControl();
    // "OverSkin" while hovered, "DownSkin" while pressed, when they hold tiles; else the view's "Skin".
    VoSkinTiles SkinForState() const;
    // The label colour: "OverTextColor" while hovered when it is enabled, else "TextColor".
    virtual PxRgba64 LabelColour() const;
    // The label into the image (fetched again after a language change), when the control draws one.
    void DrawLabel(VoImage* image, const VoRect& rect);
    bool RendersText() const { return renderText_.Get(); }

private:
    void FetchText();

    uint8_t state_ = kVoCtrlNormal;
    // The text style's streamed part.
    VoMemberTemplate<VoString> font_{this, "Font", VoString("Arial")};
    VoInt32Member face_{this, "Face", 0};
    VoMemberTemplate<float> textSize_{this, "TextSize", 9.0f};
    VoInt32Member tracking_{this, "Tracking", 0};
    VoStreamingRgba64 textColor_{this, "TextColor", PxRgba64(0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF)};
    VoStreamingEnumTemplate<VoTextOrientation> orient_{this, "Orient", kVoTextHorizontal};
    VoStreamingSkinTiles overSkin_{this, "OverSkin"};
    VoStreamingSkinTiles downSkin_{this, "DownSkin"};
    VoIDMember textId_{this, "TextID", 0};
    VoMemberTemplate<bool> renderText_{this, "RenderText", true};
    VoStreamingEnumTemplate<VoTextJustification> justify_{this, "Justify", kVoJustifyLeft};
    VoStreamingArrayTemplate<VoPoint> textInset_{this, "TextInset", VoPoint(0, 0)};
    VoMemberTemplate<float> antiAlias_{this, "AntiAlias", 0.3f};
    VoInt32Member textEnd_{this, "TextEnd", 0};
    VoInt32Member leftTextEnd_{this, "LeftTextEnd", 0};
    VoStreamingRgba64 overTextColor_{this, "OverTextColor", PxRgba64(0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF)};
    VoMemberTemplate<bool> useOverTextColor_{this, "UseOverTextColor", false};
    // The text style's fields that are not streamed.
    int32_t styleWord1_ = 0;
    int32_t styleWord2_ = 0;
    float scales_[3] = {1.0f, 1.0f, 1.0f};

    VoSmartPtr<VoImage> textImage_;
    bool displayFlags_[3] = {true, true, false};
    VoString text_;
};

// The push button: captures the mouse on a press and sends its (ActionType, ActionID) with a 32-bit 0
// when the button is released over it.
class VoActionCtrl : public VoCtrl {
public:
    VO_CLASS_NAME("VoActionCtrl")
    using VoCtrl::VoCtrl;
    VoView* Clone() override;
    void OnMouseDown(const CP_Point& p) override;
    void OnMouseUp(const CP_Point& p) override;
    // What a release over the button sends, for the keyboard.
    void Press();
};
