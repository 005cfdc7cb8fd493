// The name field of a palette row: shows "keyword:name", sends an action of the interface file's choice
// on a double click, and, with the rollover preview on, shows the row's layer picture beside it once
// the pointer has rested on it for more than 100 ticks.
#pragma once

#include "core/actions/VoActionStreamable.h"
#include "core/actions/VoTypedAction.h"
#include "core/streaming/members/VoMemberTemplates.h"
#include "ui/controls/VoCtrl.h"

class VoLayerViewItem;

class VoLayerNameTextCtrl : public VoCtrl {
public:
    VO_CLASS_NAME("VoLayerNameTextCtrl")

    VoLayerNameTextCtrl();
    // The control's reading; then the rollover preview follows the preference 'SHRP' (off without it).
    void ReadFrom(VoStream& stream) override;
    VoView* Clone() override;
    void OnMouseDoubleClick(const CP_Point& p) override;
    void OnMouseEnter(const CP_Point& p) override;
    void OnMouseLeave(const CP_Point& p) override;
    void OnToolTipIdle(uint32_t tick) override;
    void ShowToolTipStage(uint8_t level) override { ShowToolTip(level); }
    virtual void ShowToolTip(uint8_t level);

    virtual void SetOwnerItem(VoLayerViewItem* row) { owner_ = row; }
    virtual void SetShowRollover(bool on) { rollover_ = on; }
    virtual bool GetShowRollover() const { return rollover_; }

    VoLayerViewItem* GetOwnerItem() const { return owner_; }
    VoID GetDoubleClickType() const { return doubleClickType_.Get(); }
    int32_t GetDoubleClickID() const { return doubleClickId_.Get(); }

    // Ticks of rest before the preview shows.
    static constexpr uint32_t kPreviewDelay = 100;

private:
    VoLayerViewItem* owner_ = nullptr;  // the row holds the field through its content
    bool rollover_ = false;
    VoIDMember doubleClickType_{this, "DoubleClickType", 0};
    VoInt32Member doubleClickId_{this, "DoubleClickID", 0};
    bool restart_ = false;
    uint32_t startTick_ = 0;
    uint32_t lastIdleTick_ = 0;
};

// Switches its target field's rollover preview with a boolean payload.
class VoSetShowRolloverAction : public VoTypedAction<VoBoolActionData, VoActionStreamable> {
public:
    VO_CLASS_NAME("VoSetShowRolloverAction")
    void Take(void* sender, VoBoolActionData& payload) override;
    VoActionStreamable* Clone() const override { return new VoSetShowRolloverAction(*this); }
};
