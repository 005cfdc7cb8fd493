// The actions with which interface files let other parts of the program act on a view: set its skin,
// invalidate or redraw it, remove its children, add a child. Each acts on its target view.
#pragma once

#include "core/actions/VoActionStreamable.h"
#include "core/actions/VoTypedAction.h"
#include "document/layers/VoSkinActionData.h"
#include "ui/skins/VoStreamingSkinTiles.h"
#include "ui/views/VoView.h"

// The payload that carries one view (for VoAddViewAction).
class VoViewActionData : public VoActionData {
public:
    explicit VoViewActionData(const VoSmartPtr<VoView>& view = nullptr) : view_(view) {}
    virtual VoSmartPtr<VoView> GetView() const { return view_; }

private:
    VoSmartPtr<VoView> view_;
};

// A view action whose target is a view; Act runs only when there is one.
class VoTargetViewAction : public VoActionStreamable {
public:
    void Execute(void* sender, VoID type, int32_t id, VoActionData* data) override;

protected:
    virtual void Act(VoView& target, VoActionData* data) = 0;
};

// A view action of one payload kind: Act gets it typed, when there is a target view; a payload of
// another kind, or none, is reported once.
template <class Payload>
class VoTypedTargetViewAction : public VoTypedAction<Payload> {
protected:
    void Take(void*, Payload& payload) final {
        if (auto* view = dynamic_cast<VoView*>(this->GetTarget())) Act(*view, payload);
    }
    virtual void Act(VoView& target, Payload& payload) = 0;
};

#define VO_TARGET_VIEW_ACTION(Class)                                            \
    class Class : public VoTargetViewAction {                                   \
    public:                                                                     \
        VO_CLASS_NAME(#Class)                                                   \
        VoActionStreamable* Clone() const override { return new Class(*this); } \
                                                                                \
    protected:                                                                  \
        void Act(VoView& target, VoActionData* data) override;                  \
    };

// The target's InvalidateAll.
VO_TARGET_VIEW_ACTION(VoInvalViewAction)
// The target's Refresh with invalidation.
VO_TARGET_VIEW_ACTION(VoRedrawViewAction)
// The target's RemoveAllSubViews.
VO_TARGET_VIEW_ACTION(VoRemoveSubViewsViewAction)

#undef VO_TARGET_VIEW_ACTION

#define VO_TYPED_TARGET_VIEW_ACTION(Class, Payload)                             \
    class Class : public VoTypedTargetViewAction<Payload> {                     \
    public:                                                                     \
        VO_CLASS_NAME(#Class)                                                   \
        VoActionStreamable* Clone() const override { return new Class(*this); } \
                                                                                \
    protected:                                                                  \
        void Act(VoView& target, Payload& payload) override;                    \
    };

// A skin payload's tiles become the target's skin, then it is redrawn.
VO_TYPED_TARGET_VIEW_ACTION(VoSetSkinAction, VoSkinActionData)
// A view payload's view is appended to the target's children without redrawing.
VO_TYPED_TARGET_VIEW_ACTION(VoAddViewAction, VoViewActionData)

#undef VO_TYPED_TARGET_VIEW_ACTION

// Its own "Tiles" become the target's skin, then the target is redrawn. "IDSize" is kept and streamed.
class VoSetSkinWithSkinAction : public VoTargetViewAction {
public:
    VO_CLASS_NAME("VoSetSkinWithSkinAction")
    VoActionStreamable* Clone() const override { return new VoSetSkinWithSkinAction(*this); }
    VoSkinTiles& Tiles() { return tiles_.Get(); }
    int32_t GetIDSize() const { return idSize_.Get(); }

protected:
    void Act(VoView& target, VoActionData* data) override;

private:
    VoStreamingSkinTiles tiles_{this, "Tiles"};
    VoInt32Member idSize_{this, "IDSize", 0};
};
