// Actions in a skinned window's "Actions" list that show its long form (a true boolean) or its short
// form (false): the window takes the expanded or collapsed height (width, for the width action) and
// the matching skins. The sizes and the expanded skins follow the member block in the stream.
#pragma once

#include "core/actions/VoActionStreamable.h"
#include "core/actions/VoTypedAction.h"
#include "ui/skins/VoSkinTiles.h"

class VoWin;

class VoOptionExpansionAction : public VoTypedAction<VoBoolActionData, VoActionStreamable> {
public:
    VO_CLASS_NAME("VoOptionExpansionAction")

    void WriteTo(VoStream& stream) override;
    void ReadFrom(VoStream& stream) override;
    // Nothing without a boolean payload or without a skinned window as target.
    void Take(void* sender, VoBoolActionData& payload) override;
    VoActionStreamable* Clone() const override { return new VoOptionExpansionAction(*this); }

    uint32_t GetCollapsedSize() const { return collapsed_; }
    uint32_t GetExpandedSize() const { return expanded_; }
    void SetSizes(uint32_t collapsed, uint32_t expanded) {
        collapsed_ = collapsed;
        expanded_ = expanded;
    }
    const VoSkinTiles& GetExpandedInactiveSkin() const { return expandedInactive_; }
    const VoSkinTiles& GetExpandedActiveSkin() const { return expandedActive_; }
    void SetExpandedSkins(const VoSkinTiles& inactive, const VoSkinTiles& active) {
        expandedInactive_ = inactive;
        expandedActive_ = active;
    }

protected:
    // The window's size along the action's axis replaced by `size`.
    virtual void Resize(VoWin& window, uint32_t size);

private:
    void Expand(VoWin& window);
    void Collapse(VoWin& window);

    uint32_t collapsed_ = 0;
    uint32_t expanded_ = 0;
    VoSkinTiles expandedInactive_;
    VoSkinTiles expandedActive_;
    // The window's skins when it last expanded, once it has.
    bool saved_ = false;
    VoSkinTiles savedInactive_;
    VoSkinTiles savedActive_;
};

// The same along the width; the height never changes.
class VoOptionExpansionWidthAction : public VoOptionExpansionAction {
public:
    VO_CLASS_NAME("VoOptionExpansionWidthAction")
    VoActionStreamable* Clone() const override { return new VoOptionExpansionWidthAction(*this); }

protected:
    void Resize(VoWin& window, uint32_t size) override;
};
