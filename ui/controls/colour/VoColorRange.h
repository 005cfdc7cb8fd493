// A horizontal strip showing the linear blends between the colour stops of a list (positions in percent
// of its width). Its companion action feeds it new stops; a double click is reported with its point in
// root-view coordinates.
#pragma once

#include "core/actions/VoActionStreamable.h"
#include "core/actions/VoTypedAction.h"
#include "render/color/VoColorPosList.h"
#include "render/color/VoColorPosListActionData.h"
#include "ui/views/VoView.h"

class VoColorRange : public VoView {
public:
    VO_CLASS_NAME("VoColorRange")

    VoColorRange() = default;
    ~VoColorRange() override = default;

    VoView* Clone() override;
    // A 16-bit offscreen image, so the blends keep the stops' full colours.
    void UpdateOffscreen() override;
    // The skin, then each pair of consecutive stops blended over its columns, in list order.
    void DrawContent(const VoRect& rect) override;
    void OnMouseDoubleClick(const CP_Point& p) override;

    // Copies the stops and their ramp colours (none when the list is the strip's own), then redraws.
    virtual void SetColorStops(const VoColorPosList& list);

    const VoColorPosList& GetColorStops() const { return stops_; }
    VoID GetSendDClickActionType() const { return sendType_.Get(); }
    VoID GetSendDClickActionID() const { return sendId_.Get(); }

private:
    VoIDMember sendType_{this, "SendDClickActionType", 0};
    VoIDMember sendId_{this, "SendDClickActionID", 0};
    VoColorPosList stops_;
};

// Interface-file action: a colour-stop payload sent to its pair becomes its colour range's stops.
class VoColorRangeAction : public VoTypedAction<VoColorPosListActionData, VoActionStreamable> {
public:
    VO_CLASS_NAME("VoColorRangeAction")

    void SetTarget(VoActionTarget* target) override;
    void Take(void* sender, VoColorPosListActionData& payload) override;
    VoActionStreamable* Clone() const override { return new VoColorRangeAction(*this); }

private:
    VoColorRange* range_ = nullptr;
};
