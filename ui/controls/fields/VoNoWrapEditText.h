// The one-line text entry of panels and dialogs: a plain view holding a working text, a selection given
// by two character indexes (the end is the caret) and a blinking caret, drawing its characters one at a
// time without wrapping or scrolling. It pulls its text from its pairs, sends the text after every key
// it takes and the selection after every caret change, and joins its window's focus chain.
#pragma once

#include <array>
#include <cstdint>

#include "core/streaming/members/VoMemberTemplates.h"
#include "platform/CP_Point.h"
#include "ui/canvas/VoTextStyle.h"
#include "ui/controls/VoCtrl.h"
#include "ui/views/VoView.h"

class VOCanvas;

class VoNoWrapEditText : public VoView {
public:
    VO_CLASS_NAME("VoNoWrapEditText")

    // The interval of the caret's blinking, in ticks of 1/60 s.
    static constexpr int32_t kCaretTicks = 25;

    VoNoWrapEditText() = default;
    ~VoNoWrapEditText() override = default;

    // Older streams add six positional groups after the view's block. Reading ends, in every version,
    // with the linked text replacing "Text" when one is answered.
    void WriteTo(VoStream& stream) override;
    void ReadFrom(VoStream& stream) override;
    VoView* Clone() override;
    // The tree's detach, then out of the window's focus chain.
    void OnDetached() override;
    void OnAttached() override;
    void AttachToParent(VoView* parent, bool unused = false) override;
    void DrawContent(const VoRect& rect) override;
    void OnMouseDown(const CP_Point& p) override;
    void OnMouseUp(const CP_Point& p) override;
    void OnMouseDrag(const CP_Point& p) override;
    // Selects everything and blinks the caret every 25 ticks.
    void OnGetFocus() override;
    void OnLoseFocus() override;
    bool OnKeyDown(uint16_t code, const VoString& name) override;
    void OnIdle(uint32_t& tick) override;

    // Replaces the selection by the string, caret after it; neither draws nor sends.
    virtual void InsertText(const VoString& s);
    // Erases [start, end) of the working text (held to it).
    virtual void DeleteRange(int32_t start, int32_t end);
    virtual void SetText(const VoString& s);
    // As SetText, the caret then back where it was (held to the new length); a selection gives 0.
    virtual void SetTextKeepCaret(const VoString& s);
    virtual VoString GetText() const { return text_; }
    // The whole text selected (Ctrl+A, and a dialog's field as the dialog comes up): typing replaces it.
    void SelectAll();
    // Printable 8-bit, below the typing limit, not in "NotAllowed".
    virtual bool IsCharAllowed(uint16_t code);
    // A string answered for the field's own pair, else "".
    virtual VoString RequestText();
    virtual int32_t GetSelectionStart() const { return start_; }
    virtual int32_t GetSelectionEnd() const { return end_; }
    virtual void SetTextStyle(const VoTextStyle& style);
    virtual void SetTag(int32_t tag);
    virtual void SetAntiAliasOn(bool on);
    virtual void SetAntiAlias(float amount);
    // No drawing, no notice.
    virtual void Clear();
    // The working text to the TextChanged pair, even when its type is 0.
    virtual void SendTextChanged();
    virtual void SendTextOrDefault();
    virtual void SetMaxChars(int32_t n) { maxChars_ = n; }
    virtual int32_t GetMaxChars() const { return maxChars_.Get(); }
    virtual void SetNotAllowed(const VoString& s) { notAllowed_ = s; }
    virtual VoString GetNotAllowed() const { return notAllowed_.Get(); }
    virtual void SetTextChangedAction(VoID type, int32_t id);
    virtual void Paste();
    virtual void Copy();
    virtual int32_t GetLineHeight();
    // As RequestText, for the TextChanged pair.
    virtual VoString RequestLinkedText();

    // The caret, then the content; both drawn when asked.
    void Update(bool draw);
    void Repaint(bool draw);
    void UpdateCaret(bool draw);
    void HideCaret(bool draw);
    void ToggleCaret();
    // Geometry in the field's coordinates.
    int32_t TextWidth();
    int32_t TextOriginX();
    CP_Point CaretPointAt(int32_t index);
    int32_t IndexAtPoint(int32_t h);

    VoTextStyle GetTextStyle() const;
    // The "Text" member (the initial text), not the working text.
    const VoString& GetTextMember() const { return textMember_.Get(); }
    void SetTextMember(const VoString& s) { textMember_ = s; }
    CP_Point GetCaretPoint() const { return caretPoint_; }
    int16_t GetCaretHeight() const { return caretHeight_; }
    bool IsCaretShown() const { return caretShown_; }
    bool IsAntiAliasOn() const { return antiAliasOn_; }
    float GetAntiAlias() const { return antiAlias_.Get(); }
    int32_t GetTag() const { return tag_; }
    uint8_t GetJustify() const { return static_cast<uint8_t>(justify_.Get()); }
    VoPoint GetTextInset() const { return inset_.Get(); }
    PxRgba64 GetHighlightColor() const { return highlight_.Get(); }
    bool GetAddToTargetChain() const { return addToChain_.Get(); }
    VoID GetSelectionActionType() const { return selectionType_.Get(); }
    int32_t GetSelectionActionID() const { return selectionId_.Get(); }
    VoID GetTextChangedActionType() const { return changedType_.Get(); }
    int32_t GetTextChangedActionID() const { return changedId_.Get(); }

protected:
    void CopyFieldPart(const VoNoWrapEditText& source);
    // Selection and caret without drawing (subclasses that rebuild the text).
    void SetSelectionIndexes(int32_t start, int32_t end) {
        start_ = start;
        end_ = end;
    }
    // The working text itself, for subclasses that edit it in place.
    VoString& WorkingText() { return text_; }
    // The string of a string payload answered for the pair when both parts are set, else "".
    static VoString RequestString(VoID type, int32_t id);

private:
    void SendSelection();
    // CharWidth + "Tracking" of one character, measured once per style.
    int32_t Advance(VOCanvas& canvas, unsigned char c);
    int32_t AdvanceSum(VOCanvas& canvas, int32_t count);
    void ForgetMeasures() { widthsKnown_.fill(false); }
    void LegacyWrite(VoStream& stream);
    void LegacyRead(VoStream& stream);

    VoMemberTemplate<bool> addToChain_{this, "AddToTargetChain", true};
    VoMemberTemplate<VoString> textMember_{this, "Text", VoString()};
    VoInt32Member maxChars_{this, "MaxChars", -1};
    VoMemberTemplate<float> antiAlias_{this, "AntiAlias", 0.0f};
    VoMemberTemplate<VoString> font_{this, "Font", VoString("Arial")};
    VoInt32Member face_{this, "Face", 0};
    VoMemberTemplate<float> textSize_{this, "TextSize", 8.0f};
    VoInt32Member tracking_{this, "Tracking", 0};
    VoStreamingRgba64 textColor_{this, "TextColor", PxRgba64(0, 0, 0, 65535)};
    VoStreamingEnumTemplate<VoTextOrientation> orient_{this, "Orient", kVoTextHorizontal};
    VoStreamingArrayTemplate<VoPoint> inset_{this, "TextInset", VoPoint(0, 0)};
    VoStreamingRgba64 highlight_{this, "HighlightColor", PxRgba64(0, 65535, 65535, 32767)};
    VoStreamingEnumTemplate<VoTextJustification> justify_{this, "Justify", kVoJustifyLeft};
    VoIDMember selectionType_{this, "SelectionActionType", 0};
    VoInt32Member selectionId_{this, "SelectionActionID", 0};
    VoIDMember changedType_{this, "TextChangedActionType", 0};
    VoInt32Member changedId_{this, "TextChangedActionID", 0};
    VoMemberTemplate<VoString> notAllowed_{this, "NotAllowed", VoString()};
    // The text style's scales, not streamed.
    float hScale_ = 1.0f;
    float vScale_ = 1.0f;
    float thirdScale_ = 1.0f;

    VoString text_;
    int32_t start_ = 0;
    int32_t end_ = 0;
    CP_Point caretPoint_{1, 13};
    int16_t caretHeight_ = 12;
    bool caretShown_ = false;
    bool antiAliasOn_ = true;
    bool attachedOnce_ = false;
    bool inFocusChain_ = false;
    int32_t tag_ = 0;

    std::array<int32_t, 256> widths_{};
    std::array<bool, 256> widthsKnown_{};
};
