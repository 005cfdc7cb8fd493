// The styled text editor: 8-bit text in which every character carries its own text style, wrapped into
// lines at the view's width, drawn character by character, with a caret, a selection, keyboard and mouse
// editing, and notices of its selection, current style and text. Message boxes and tool tips show their
// texts in one (as a message it is read-only and never takes the focus); panels drive it through its
// operations and through `VoSetTextAction`.
#pragma once

#include <climits>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <unordered_map>
#include <vector>

#include "core/streaming/VoStreamingMember.h"
#include "core/streaming/members/VoMemberTemplates.h"
#include "platform/CP_Point.h"
#include "ui/actions/VoEditTextPort.h"
#include "ui/canvas/VOCanvas.h"
#include "ui/dialogs/VoMessageText.h"
#include "ui/text/StyleClass.h"
#include "ui/text/VoLineHeight.h"
#include "ui/views/VoTextView.h"

class VoEditText : public VoTextView, public VoMessageText, public VoEditTextPort {
public:
    VO_CLASS_NAME("VoEditText")

    // Positions, lengths and indices are 16-bit: the text holds at most this many characters.
    static constexpr uint32_t kMaxLength = StyleClass::kMaxIndices;
    // The caret blinks every this many ticks of 1/60 second while focused.
    static constexpr int32_t kBlinkTicks = 30;

    VoEditText();
    ~VoEditText() override = default;

    void WriteTo(VoStream& stream) override;
    void ReadFrom(VoStream& stream) override;
    VoView* Clone() override;
    void OnAttached() override;
    void AttachToParent(VoView* parent, bool unused = false) override;
    void DrawContent(const VoRect& area) override;
    void ParentResized(const CP_Rect& oldBounds, const CP_Rect& newBounds, bool redraw) override;
    void UpdateCursor(const CP_Point& p) override;
    void OnMouseDown(const CP_Point& p) override;
    void OnMouseDoubleClick(const CP_Point& p) override;
    void OnMouseUp(const CP_Point& p) override;
    void OnMouseDrag(const CP_Point& p) override;
    void OnGetFocus() override;
    void OnLoseFocus() override;
    bool OnKeyDown(uint16_t code, const VoString& name) override;
    void OnIdle(uint32_t& tick) override;

    // --- as a message's text: from then on read-only and never focused; "\n" (and "\r\n") end lines
    // as hard returns do, and the height follows the lines, one line at least.
    void ClearMessage() override;
    void SetMessageText(const VoString& text, bool redraw) override;
    bool IsMessageText() const { return messageText_; }

    // --- the editor's own operations
    virtual void CopyFrom(const VoEditText& other);
    // Replaces the selection, else inserts at the caret, in the current style; no layout, no redraw.
    // Truncated to what the length limit leaves.
    virtual void InsertText(const VoString& s);
    virtual void DeleteRange(uint32_t from, uint32_t to);
    void SetText(const VoString& s, bool redraw) override;
    VoString GetText() const override { return text_; }
    CP_Size MeasureLine(const VoString& text, const VoTextStyle& style) override;
    virtual bool AcceptsChar(uint16_t code) const;
    virtual int32_t GetSelectionStart() const { return selStart_; }
    virtual int32_t GetSelectionEnd() const { return selEnd_; }
    virtual void SetSelection(int32_t start, int32_t end, bool redraw);
    virtual void Reformat(uint32_t unused = 0);
    // Style setters: the selected characters take the changed field (laid out and redrawn when there is a
    // selection), then the current style does, for what is typed next.
    virtual void SetTextSize(uint32_t points);
    virtual void SetFont(const VoString& family);
    virtual void SetFace(int32_t bits);
    virtual void SetTextColor(PxRgba64 color);
    virtual void SetBaselineShift(int32_t shift);
    virtual void SetHorizontalScale(float scale);
    virtual void SetVerticalScale(float scale);
    virtual void SetLeading(int32_t leading);
    virtual void SetTracking(int32_t tracking);
    virtual void GetCurrentStyle(VoTextStyle& out) const { out = CurrentStyle(); }
    virtual void SetCurrentStyle(const VoTextStyle& style);
    virtual void SetAntiAliasOn(bool on);
    virtual void SetAntiAlias(float amount);
    virtual void SetJustify(uint8_t justify);
    virtual uint8_t GetJustify() const { return static_cast<uint8_t>(justify_.Get()); }
    void Clear() override;
    virtual void SetOrigin(const VoPoint& origin) { origin_ = origin; }
    virtual VoPoint GetOrigin() const { return origin_; }
    virtual void SetMaxChars(int32_t n) { maxChars_ = n; }
    virtual int32_t GetMaxChars() const { return maxChars_.Get(); }
    // Clipboard hooks for Ctrl+V and Ctrl+C: empty here, for derived editors.
    virtual void Paste() {}
    virtual void Copy() {}
    virtual void SetSelectionStart(int32_t start) { selStart_ = start; }
    virtual void SetSelectionEnd(int32_t end) { selEnd_ = end; }
    // A finished layout and its styles handed over by another object.
    virtual void SetLineStarts(const std::vector<uint32_t>& starts) { lineStarts_ = starts; }
    virtual void SetLineRecords(const std::vector<VoLineHeight>& records) { lineRecords_ = records; }
    virtual void SetLineWidths(const std::vector<int32_t>& widths) { lineWidths_ = widths; }
    virtual void SetStyleTable(const StyleClass& table);
    virtual std::vector<uint32_t>& LineStarts() { return lineStarts_; }
    virtual std::vector<VoLineHeight>& LineRecords() { return lineRecords_; }
    virtual std::vector<int32_t>& LineWidths() { return lineWidths_; }
    // Open to change: which measures serve which table style is found again.
    virtual StyleClass& StyleTable() {
        glyphsOfStyle_.clear();
        return table_;
    }
    virtual VoString RequestLinkedText();
    virtual void WordBounds(uint32_t position, uint32_t& start, uint32_t& end) const;

    // --- layout and geometry
    // An edit at the caret that changed no line redraws only the lines around the caret.
    void Relayout(bool full, bool redraw, bool caretEdit = false);
    bool Reflow(uint32_t start, bool full, uint32_t& firstLine, uint32_t& lastLine);
    uint32_t LineOfPosition(uint32_t position) const;
    int32_t LineHeightAt(uint32_t position);
    CP_Point CaretPoint(uint32_t position);
    uint32_t HitTest(const CP_Point& point);
    // Horizontal start of line k by "Justify".
    int32_t LineOffset(uint32_t line) const;
    void RedrawLines(uint32_t first, uint32_t last);
    // Lines first..last (inclusive) only, as they stand.
    void RedrawLineBand(uint32_t first, uint32_t last);

    // --- caret
    void UpdateCaret(bool sendStyle);
    void BlinkCaret();
    void HideCaret();
    void DrawSelection();
    // The two columns of the caret into the offscreen image.
    void DrawCaretBar();

    // The style new characters take, composed from the streamed members and the unstreamed fields.
    VoTextStyle CurrentStyle() const;
    CP_Point GetCaretPoint() const { return caretPoint_; }
    uint16_t GetCaretHeight() const { return caretHeight_; }
    bool IsCaretShown() const { return caretShown_; }
    const VoString& GetStreamedText() const { return streamedText_.Get(); }
    void SetStreamedText(const VoString& s) { streamedText_ = s; }
    float GetAntiAlias() const { return aalias_.Get(); }
    bool IsAntiAliasOn() const { return antiAliasOn_; }
    PxRgba64 GetHighlightColor() const { return highlight_.Get(); }
    void SetHighlightColor(const PxRgba64& c) { highlight_ = c; }
    void SetNotices(VoID selectionType, VoID selectionId, VoID styleType, VoID styleId, VoID changeType,
                    VoID changeId);
    // Measuring without the per-style caches (the floor the benchmarks compare with); tests and benches.
    void SetMeasureCaching(bool on) { caching_ = on; }

private:
    // What one set of glyphs measures: styles that differ only in colour, tracking, baseline shift or
    // leading share it.
    struct Measures {
        VoTextStyle style;  // the first style measured with it
        VoFontMetrics metrics;
        bool metricsKnown = false;
        static constexpr int32_t kUnknown = INT32_MIN;
        int32_t widths[256];
        Measures() {
            for (int32_t& w : widths)
                w = kUnknown;
        }
    };

    // Width and metrics of characters in a table style, measured once per set of glyphs while caching.
    Measures& MeasuresOf(uint32_t styleIndex);
    int32_t CharAdvance(VOCanvas& canvas, uint32_t styleIndex, unsigned char c);
    const VoFontMetrics& StyleMetrics(VOCanvas& canvas, uint32_t styleIndex);
    VoFontMetrics CurrentMetrics();
    // CharWidth + tracking of the character at a position (0 for a hard return).
    int32_t Advance(VOCanvas& canvas, uint32_t position);
    template <class Change>
    void ApplyStyleChange(Change change);
    void SendSelectionNotice();
    void SendStyleNotice();
    void SendChangeNotice();
    // The current style becomes the one of the character before the caret (the first one at 0).
    void TakeStyleBeforeCaret();
    void SetCurrentFromStyle(const VoTextStyle& style);
    int32_t SumStacks(uint32_t lines) const;
    // The lines' stacked heights and the last line's drop: the height the fitting bindings give.
    int32_t TextHeight() const;
    void LegacyWrite(VoStream& stream);
    void LegacyRead(VoStream& stream);

    VoString text_;
    VoMemberTemplate<VoString> streamedText_{this, "StreamedText", VoString()};
    VoInt32Member maxChars_{this, "MaxChars", -1};
    bool attachedOnce_ = false;
    std::vector<uint32_t> lineStarts_{0};
    std::vector<VoLineHeight> lineRecords_;
    std::vector<int32_t> lineWidths_;
    StyleClass table_;
    CP_Point caretPoint_{1, 13};
    uint16_t caretHeight_ = 12;
    bool caretShown_ = false;
    VoMemberTemplate<float> aalias_{this, "AAlias", 0.0f};
    bool antiAliasOn_ = true;
    int32_t selStart_ = 0;
    int32_t selEnd_ = 0;
    VoInt32Member justify_{this, "Justify", 0};
    // The current style: its streamed fields as members of the editor, the others plain.
    VoMemberTemplate<VoString> font_{this, "Font", VoString("Arial")};
    VoInt32Member face_{this, "Face", 0};
    VoMemberTemplate<float> textSize_{this, "TextSize", 9.0f};
    VoInt32Member tracking_{this, "Tracking", 0};
    VoStreamingRgba64 textColor_{this, "TextColor", PxRgba64(65535, 65535, 65535, 65535)};
    VoStreamingEnumTemplate<VoTextOrientation> orient_{this, "Orient", kVoTextHorizontal};
    int32_t leading_ = 0;
    int32_t baselineShift_ = 0;
    float hScale_ = 1.0f;
    float vScale_ = 1.0f;
    float spareScale_ = 1.0f;
    VoInt32Member insetH_{this, "InsetH", 0};
    VoInt32Member insetV_{this, "InsetV", 0};
    VoStreamingRgba64 highlight_{this, "HighlightColor", PxRgba64(65535, 0, 65535, 65535)};
    VoPoint origin_{0, 0};
    VoIDMember selectionType_{this, "SelectionAction", 0};
    VoIDMember selectionId_{this, "SelectionID", 0};
    VoIDMember styleType_{this, "StyleType", 0};
    VoIDMember styleId_{this, "StyleID", 0};
    VoIDMember changeType_{this, "ChangeType", 0};
    VoIDMember changeId_{this, "ChangeID", 0};

    bool caching_ = true;
    bool messageText_ = false;
    bool linesChanged_ = true;  // whether the last reflow changed a line start or record
    // One per set of glyphs met, while caching, kept for the editor's life (a deque: entries stay put).
    std::deque<Measures> measures_;
    std::unordered_multimap<size_t, int32_t> measuresByGlyphs_;
    std::vector<int32_t> glyphsOfStyle_;  // per table style, its entry of measures_ (-1: not yet looked up)
};
