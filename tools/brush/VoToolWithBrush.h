// The base of the tools that paint with a soft brush: it owns the brush, keeps its diameter, softness
// and opacity in step with the brush panel through the 'ABSH' pairs, remembers the settings in a
// preference, shows the brush as a cursor made from the tip at the view's zoom (and, for a tip larger
// than any cursor, as an outline drawn over the document by XOR), and changes size and opacity by the
// "[" and "]" keys. The stroke tools derive from it and add the painting.
#pragma once

#include "core/actions/VoFilePair.h"
#include "core/geometry/VoPointLists.h"
#include "core/streaming/members/VoMemberTemplates.h"
#include "platform/VoSmartPtr.h"
#include "render/brush/VoBrush.h"
#include "tools/VoTool.h"
#include "ui/messages/UiMessages.h"

class VoToolWithBrush : public VoTool {
public:
    VO_CLASS_NAME("VoToolWithBrush")

    // The brush panel's pairs: opacity, diameter and softness (received and answered), the tip and the
    // brush (sent and answered), and the selection announcements.
    static constexpr VoID kBrushType = brush_msg::kType;
    static constexpr int32_t kOpacityID = brush_msg::kOpacity.id;
    static constexpr int32_t kDiameterID = brush_msg::kDiameter.id;
    static constexpr int32_t kSoftnessID = brush_msg::kSoftness.id;
    static constexpr int32_t kTipImageID = brush_msg::kTip.id;
    static constexpr int32_t kTipAnswerID = brush_msg::kTipAnswer.id;
    static constexpr int32_t kBrushAnswerID = brush_msg::kBrushAnswer.id;
    static constexpr int32_t kBrushSentID = brush_msg::kBrush.id;
    static constexpr int32_t kSelectedID = brush_msg::kToolSelected.id;
    static constexpr int32_t kDeselectedID = brush_msg::kToolDeselected.id;
    // ShrinkBrush keeps the diameter within these; GrowBrush has no bound.
    static constexpr float kMinDiameter = 1.0f;
    static constexpr float kMaxDiameter = 2048.0f;
    static constexpr float kOpacityStep = 0.05f;
    // The outline area's margin around both outline positions.
    static constexpr int32_t kOverlayMargin = 20;

    VoToolWithBrush();
    ~VoToolWithBrush() override;

    VoView* Clone() override;
    // Copies every member, both pointer positions, the drawn outline and the inside flag, and shares the
    // source's brush.
    void CopyFrom(const VoTool& source) override;
    using VoTool::CopyFrom;

    // Below version 1.0 "PrefID" follows the tool's fields as a code.
    void WriteTo(VoStream& stream) override;
    // Then gives the brush the preference's settings (or the four float members when "PrefID" is 0),
    // builds its tip and makes the unscaled tip the "Cursor" image.
    void ReadFrom(VoStream& stream) override;

    bool ApplyActionData(VoID type, int32_t id, VoActionData* data) override;
    VoSmartPtr<VoActionData> MakeActionData(void* requester, VoID type, int32_t id) override;
    // Selected: registered for the panel's pairs and the brush-data pair, announced and published.
    // Deselected: the brush saved into "PrefID", the registrations removed, announced.
    void SetSelected(bool selected, bool redraw) override;

    // Pointer tracking for the outline; each ends with the base version.
    void MouseMove(const CP_Point& where, VoDocumentView* view) override;
    void MouseDrag(const CP_Point& where, VoDocumentView* view) override;
    void MouseEnter(const CP_Point& where, VoDocumentView* view) override;
    void MouseLeave(const CP_Point& where, VoDocumentView* view) override;
    // The brush's cursor at the view's zoom; the tool's "Cursor" is never applied.
    void AdjustCursor(const CP_Point& where, VoDocumentView* view) override;
    // "[" and "]" shrink and grow by one pixel, with Control lower and raise the opacity by 0.05.
    bool KeyDown(uint16_t code, const char* name, VoDocumentView* view) override;
    // The old and the new outline positions plus the margin; false while the tip fits a cursor.
    bool GetOverlayRect(VoDocumentView* view, VoRect& area) override;
    // Takes the outline drawn last off (when eraseFirst) and draws it around the pointer.
    void DrawOverlay(VoDocumentView* view, VoRect& clip, bool eraseFirst) override;

    virtual void ReservedBrushHook() {}
    virtual VoSmartPtr<VoBrush> GetBrush() { return brush_; }
    // Rebuilds the tip; while selected sends the tip (1934) and the brush (1938), and with sendBrushData
    // the brush on the brush-data pair.
    virtual void PublishBrush(bool sendBrushData);
    // The pair the tool's interface file gives for handing its brush on.
    VoFilePair BrushDataPair() const;
    // The panel's opacity and softness (percent) or diameter; then published.
    void SetBrushValue(int32_t id, float value);
    // Diameter - step, truncated, within 1..2048; then published.
    virtual void ShrinkBrush(int32_t step);
    // Diameter + step, unbounded; then published.
    virtual void GrowBrush(int32_t step);

    // Accessors.
    VoID GetPrefID() const { return prefId_.Get(); }
    void SetPrefID(VoID id) { prefId_ = id; }
    void SetBrushDataPair(VoID type, VoID id) {
        brushDataType_ = type;
        brushDataId_ = id;
    }
    VoID GetBrushDataType() const { return brushDataType_.Get(); }
    VoID GetBrushDataID() const { return brushDataId_.Get(); }
    const VoPoint& GetPointerPosition() const { return pointer_; }
    const VoPoint& GetPreviousPointerPosition() const { return previousPointer_; }
    const VoPointLists& GetDrawnOutline() const { return drawnOutline_; }
    bool IsPointerInside() const { return pointerInside_; }

protected:
    // Puts another brush (a multi-tip one) in place of the tool's; null is refused.
    void ReplaceBrush(VoBrush* brush) {
        if (brush) brush_ = brush;
    }
    // The three steps the keys and the pointer handlers use.
    void RefreshCursor(VoDocumentView* view);
    void RefreshOverlay(VoDocumentView* view);
    // Takes the drawn outline off once the tip fits the cursor again.
    void CheckOutline(VoDocumentView* view);
    bool TipExceedsCursor(VoDocumentView* view);

private:
    void RegisterBrushActions();
    void UnregisterBrushActions();
    bool IsBrushDataPair(VoID type, int32_t id) const;
    void SendOutline(const VoPointLists& outline, const VoRect& clip);
    void ChangeOpacity(float delta);

    VoIDMember prefId_{this, "PrefID", 0};
    VoIDMember brushDataType_{this, "BrushDataActionType", 0};
    VoIDMember brushDataId_{this, "BrushDataActionID", 0};
    VoMemberTemplate<float> brushDiameter_{this, "BrushDiameter", 20.0f};
    VoMemberTemplate<float> brushSoftness_{this, "BrushSoftness", 1.0f};
    VoMemberTemplate<float> brushOpacity_{this, "BrushOpacity", 1.0f};
    VoMemberTemplate<float> brushSpacing_{this, "BrushSpacing", 0.25f};

    VoSmartPtr<VoBrush> brush_;
    VoPoint pointer_{0, 0};
    VoPoint previousPointer_{0, 0};
    VoPointLists drawnOutline_;
    bool pointerInside_ = true;
    bool registered_ = false;
    bool brushDataRegistered_ = false;
};
