// The base of every effect and of the layer kinds that carry a parameter panel. Beside the layer it
// keeps the document size its shapes were made for ("Resolution") and whether and how they follow a
// change of it, the codes and names menus show, and the protocol with its panel: the panel's interface
// file, the control links through which the panel's actions reach the effect, and an action posted once
// after the panel is shown.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "core/actions/VoActionTarget.h"
#include "core/actions/VoMessage.h"
#include "core/actions/VoPanelLinkTarget.h"
#include "core/geometry/VoDPoint2d.h"
#include "core/geometry/VoScalingMode.h"
#include "core/streaming/VoParser.h"
#include "document/layers/VoLayer.h"

class VoEffectLayer : public VoLayer, public VoPassActionRecipient, public VoPanelLinkTarget {
public:
    VO_CLASS_NAME("VoEffectLayer")

    static constexpr VoID kDefaultKindCode = FourCC("Efft");
    static constexpr VoID kDefaultGroupCode = FourCC("ColG");
    using ControlLink = std::pair<VoID, int32_t>;

    VoEffectLayer();
    // Unregisters the recorded control links, so no pass action is left pointing at the effect, also
    // when its panel never came back and nobody disconnected it.
    ~VoEffectLayer() override;

    void ReadFrom(VoStream& stream) override;
    VoLayer* Clone() const override;
    void SetDirty(bool dirty, bool wholeBounds) override;
    void RenderImage(VoRenderRequest& request) override;
    // An effect's light may spread past what changed below it, and its settings move it anywhere.
    bool ChangesAnywhere() const override { return true; }
    void ClearImages() override;
    void ReleaseOutput() override;
    PxRgbaBytes& GetPixelColor(PxRgbaBytes& out, const VoPoint& documentPoint) const override;

    // The pass-action side hands over to the effect's own handling below.
    bool ReceivePassedAction(VoID type, int32_t id, VoActionData* data) override;
    void GetPassedActionData(VoSmartPtr<VoActionData>& out, void* requester, VoID type, int32_t id) override;
    // A panel control's action: true for the ids the effect knows. The base knows none.
    virtual bool ReceiveAction(VoID type, int32_t id, VoActionData* data);
    // The value the control of (type, id) shows, or null. The base answers none.
    virtual VoSmartPtr<VoActionData> MakeActionData(void* requester, VoID type, int32_t id);

    // Reads the panel interface file named by 'EPAT' and the panel file name anew; out is the panel, or
    // null when the preference is missing or the file gives no accepted root. Announces the panel skin
    // id, when set, whenever 'EPAT' is there.
    virtual void LoadPanelSkin(VoSmartPtr<VoStreamable>& out);
    // Connects the panel's actions; documentView is the document view the panel works for.
    virtual void BuildControls(VoStreamable* documentView, VoEffectLayer* layer);
    // Unregisters every recorded link; the list keeps its entries.
    virtual void DisconnectControls();
    // Refreshes every recorded link, so each control reads the effect's value.
    virtual void RefreshControls();
    virtual void PanelShown() {}
    // Posts the activation action once, at the next idle pass after the next tick; nothing when its
    // type is 0.
    virtual void ScheduleRerender();
    // Registers a pass action for (type, id) with this effect as owner and records the pair; duplicates
    // are registered and recorded again.
    virtual void AddControlLink(VoID type, int32_t id);
    void AddControlLink(const VoMessage& message) { AddControlLink(message.type, message.id); }
    // Rescales the effect's shapes from GetResolution (still the old size) to the new size.
    virtual void ApplyResolutionChange(const VoDPoint2d& newSize);
    virtual void SetResolution(const VoDPoint2d& size) { resolution_.Set(size); }
    virtual VoDPoint2d& GetResolution(VoDPoint2d& out) const {
        out = resolution_.Get();
        return out;
    }
    virtual bool IsRescaleOn() const { return rescale_.Get(); }
    virtual VoID& GetKindCode(VoID& out) const {
        out = kindCode_;
        return out;
    }
    virtual VoID& GetGroupCode(VoID& out) const {
        out = groupCode_;
        return out;
    }
    // Looked up in the string table on first request; an empty text is tried again next time.
    virtual VoString GetDisplayName();
    virtual VoString GetGroupName();
    virtual const VoString& PanelFileNameRef() const { return panelFileName_; }
    virtual VoID& GetPanelSkinID(VoID& out) const {
        out = panelSkinID_;
        return out;
    }

    // The rule wherever an effect meets a picture of another size (reading, presets, stored effect
    // lists): with "Rescale" on, the shapes follow when the size differs, then "Resolution" takes it.
    void FollowDocumentSize(const VoDPoint2d& documentSize);
    // While one lives on this thread, effects read follow no active document: a document being read
    // has its own size, known only after its layers, and makes its effects follow that.
    class DocumentReadScope {
    public:
        DocumentReadScope();
        ~DocumentReadScope();
        DocumentReadScope(const DocumentReadScope&) = delete;
        DocumentReadScope& operator=(const DocumentReadScope&) = delete;
    };
    // Every effect below the layer follows the size.
    static void FollowDocumentSizeBelow(VoLayer& layer, const VoDPoint2d& documentSize);
    // Copies the effect-layer part (the layer part included) of another effect; every effect's Clone
    // uses it for its base.
    VoEffectLayer& Assign(const VoEffectLayer& other);

    VoScalingMode GetScalingMode() const { return scalingMode_.Get(); }
    void SetScalingMode(VoScalingMode mode) { scalingMode_.Set(mode); }
    void SetRescale(bool on) { rescale_.Set(on); }
    const std::vector<ControlLink>& ControlLinks() const { return controlLinks_; }
    ControlLink GetActivationAction() const { return activationAction_; }
    // The owner under which the effect's pass actions are registered, and the sender its own actions
    // name, so it never receives them back.
    void* LinkOwner() const override { return const_cast<VoEffectLayer*>(this); }
    // Its link tables' rows reach the effect and its own members.
    VoPassActionRecipient* LinkRecipient() override { return this; }
    VoSleekStreaming* LinkRecord() override { return this; }
    // Dirty over the whole bounds; a final edit then sends docview_msg::kRenderAgain and
    // edit_msg::kRecordStep, both without payload and with the effect as sender.
    void LinkChanged(bool final) override;

    // The check a panel file's root must pass; the view toolkit installs "is a view". Until then (and
    // with a null check) any root is taken.
    static void SetPanelCheck(VoParser::ObjectCheck check);

protected:
    void SetKindCode(VoID code) { kindCode_ = code; }
    void SetGroupCode(VoID code) { groupCode_ = code; }
    void SetPanelFileName(const VoString& name) { panelFileName_ = name; }
    void SetPanelSkinID(VoID id) { panelSkinID_ = id; }
    void SetActivationAction(VoID type, int32_t id) { activationAction_ = {type, id}; }
    void SetActivationAction(const VoMessage& pair) { SetActivationAction(pair.type, pair.id); }

    VoStreamingArrayTemplate<VoDPoint2d> resolution_{this, "Resolution", VoDPoint2d(640.0, 480.0)};
    VoMemberTemplate<bool> rescale_{this, "Rescale", true};
    VoStreamingEnumTemplate<VoScalingMode> scalingMode_{this, "ScalingMode", kScaleStretch};

private:
    std::vector<ControlLink> controlLinks_;
    VoSmartPtr<VoStreamable> panelView_;
    VoID kindCode_ = kDefaultKindCode;
    VoID groupCode_ = kDefaultGroupCode;
    VoString displayName_;
    VoString groupName_;
    VoString panelFileName_;
    VoID panelSkinID_ = 0;
    ControlLink activationAction_{0, 0};
};
