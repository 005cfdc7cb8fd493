// Colour chips: controls that show one colour bound to their action pair. A press opens the colour
// palette on the chip's colour; the palette's confirmed colour, sent on the pair, reaches the chip and
// every other receiver of the pair. Swatches (no-picker chips, history views) send their colour when
// pressed instead.
#pragma once

#include "core/actions/VoAction.h"
#include "core/actions/VoTypedAction.h"
#include "document/layers/VoLayer.h"
#include "ui/controls/VoCtrl.h"

class VoColorChip : public VoCtrl, public VoDirty {
public:
    VO_CLASS_NAME("VoColorChip")

    VoColorChip() = default;
    ~VoColorChip() override;

    // The control's form only: the colour is never streamed.
    void WriteTo(VoStream& stream) override;
    // The control's reading, then the chip's member action on its pair.
    void ReadFrom(VoStream& stream) override;
    VoView* Clone() override;
    // Asks its pair for the colour (no redraw).
    void OnAttached() override;
    // The control's drawing, then the whole chip in its colour, opaque.
    void DrawContent(const VoRect& rect) override;
    void OnMouseDown(const CP_Point& p) override;
    void SetDirty(bool dirty, bool) override { dirty_ = dirty; }

    virtual PxRgba64 GetColor() const { return colour_; }
    // Stores and redraws; sends nothing, leaves the dirty flag.
    virtual void SetColor(const PxRgba64& colour);
    // Listens to the chip's pair (when either code is non-zero) through a member action.
    virtual void RegisterColorMember();
    // A new palette on the chip's colour, sending on the chip's pair.
    virtual void OpenPalette();

    bool IsDirty() const { return dirty_; }
    PxRgba64& ColourField() { return colour_; }

protected:
    void CopyChip(const VoColorChip& source);

private:
    PxRgba64 colour_{0, 0, 0, 65535};
    bool registered_ = false;
    VoID registeredType_ = 0;
    int32_t registeredId_ = 0;
};

// The chip's listener on its pair: a colour from any sender but the chip becomes the chip's colour, marks
// it changed when the payload says Update, and redraws it. Chips' instances answer no data requests.
class VoColorMemberAction : public VoTypedAction<VoColorActionData, VoAction> {
public:
    VO_CLASS_NAME("Set a color member")

    VoColorMemberAction(PxRgba64& target, VoView* view, VoDirty* dirty, bool answersRequests)
        : target_(target), view_(view), dirty_(dirty), answers_(answersRequests) {}
    void Take(void* sender, VoColorActionData& payload) override;
    VoSmartPtr<VoActionData> GetData(void* requester, VoID type, int32_t id) override;

private:
    PxRgba64& target_;
    VoView* view_;
    VoDirty* dirty_;
    bool answers_;
};

// A swatch: a press sends its colour on its pair (Update true) instead of opening the palette.
class VoNoPickerColorChip : public VoColorChip {
public:
    VO_CLASS_NAME("VoNoPickerColorChip")
    VoView* Clone() override;
    void OnMouseDown(const CP_Point& p) override;
};

// A swatch of the colour history: it does not listen to its pair.
class VoColorHistoryView : public VoNoPickerColorChip {
public:
    VO_CLASS_NAME("VoColorHistoryView")
    void ReadFrom(VoStream& stream) override;
    VoView* Clone() override;
};
