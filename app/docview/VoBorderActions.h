// The document border: interface-file actions that switch the hidden, line and bevel flags and set the
// line colour (switching a flag on redraws, off waits for the next redraw), and the border view that
// announces its border number when it is read.
#pragma once

#include "app/docview/VoDocumentViewActions.h"
#include "core/actions/VoActionData.h"
#include "core/actions/VoTypedAction.h"
#include "ui/views/VoView.h"

VO_TYPED_ACTION(VoSetDocBorderAction, VoBoolActionData, VoActionStreamable)
VO_TYPED_ACTION(VoSetDocLineBorderAction, VoBoolActionData, VoActionStreamable)
VO_TYPED_ACTION(VoSetDocBevBorderAction, VoBoolActionData, VoActionStreamable)
// Redraws only while the line border shows.
VO_TYPED_ACTION(VoSetDocLineColorAction, VoColorActionData, VoActionStreamable)

// A border view and its border number.
class VoSetBorderActionData : public VoActionData {
public:
    VoSetBorderActionData(VoView* view = nullptr, int32_t value = 0) { Set(view, value); }
    virtual void Set(VoView* view, int32_t value) {
        view_ = view;
        value_ = value;
    }
    virtual VoSmartPtr<VoView> GetView() const { return view_; }
    virtual int16_t GetValue() const { return static_cast<int16_t>(value_); }

private:
    VoSmartPtr<VoView> view_;
    int32_t value_ = 0;
};

class VoBorderView : public VoView {
public:
    VO_CLASS_NAME("VoBorderView")
    // Nothing is written, so a written border view cannot be read back (as the files never hold one).
    void WriteTo(VoStream&) override {}
    // The view, then a 16-bit border number; then sends it on the view's own pair.
    void ReadFrom(VoStream& stream) override;
    VoView* Clone() override;
    int16_t GetBorderValue() const { return borderValue_; }

private:
    int16_t borderValue_ = 0;
};
