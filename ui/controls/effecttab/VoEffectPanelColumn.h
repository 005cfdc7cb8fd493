// The main window's column that holds the effect panel area: hidden while no effect's panel is up. When a
// panel comes, the area takes the panel's size inside its scroller, which starts again at the top, and the
// column shows; the views beside it on its left (the document view and its ruler) give up the room it
// takes, and get it back when the column hides. Where it stands is the window's interface file's: it keeps
// the layers palette and the picture in sight.
#pragma once

#include <vector>

#include "core/actions/VoAction.h"
#include "core/streaming/VoStreamingMember.h"
#include "ui/views/VoView.h"

class VoEffectPanelColumn;
class VoEffectTabView;
class VoScrollerView;

class VoEffectPanelColumnAction : public VoAction {
public:
    VO_CLASS_NAME("VoEffectPanelColumnAction")
    explicit VoEffectPanelColumnAction(VoEffectPanelColumn* column) : column_(column) {}
    // ('EFFC', 3): fits and shows; ('LAYA', 1) naming no effect layer: hides.
    void Execute(void* sender, VoID type, int32_t id, VoActionData* data) override;

private:
    VoEffectPanelColumn* column_;  // the owner, not counted
};

class VoEffectPanelColumn : public VoView {
public:
    VO_CLASS_NAME("VoEffectPanelColumn")

    VoEffectPanelColumn();
    ~VoEffectPanelColumn() override;
    VoView* Clone() override;

    // The first effect panel area among the column's views, or null.
    VoEffectTabView* FindTab() const;
    // The scroller the area stands in, or null.
    VoScrollerView* FindScroller() const;
    // With a panel: the area takes its size, its scroller goes back to the top, and the column shows
    // beside the views it narrows. Without one the column hides and they widen again.
    void FitToPanel();
    void Close();
    // The room kept between the column and the views it narrows.
    int32_t GetGap() const { return gap_.Get(); }

private:
    struct Narrowed {
        VoSmartPtr<VoView> view;
        int32_t by;
    };
    void Narrow();
    void Widen();

    VoSmartPtr<VoEffectPanelColumnAction> action_;
    VoInt32Member gap_{this, "Gap", 8};
    std::vector<Narrowed> narrowed_;
};
