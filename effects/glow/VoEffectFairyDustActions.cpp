// The fairy dust's panel and curve tools: the links of its pairs, the refresh with its guard, and the
// ids it answers and applies. Every panel edit goes to the working record and, while there are curves,
// to the selected curve's record.
#include <array>

#include "core/actions/VoActionHandler.h"
#include "core/actions/VoActionIDActionData.h"
#include "core/actions/VoActionStreamable.h"
#include "document/layers/VoLayerActionData.h"
#include "document/paths/VoBezierActionData.h"
#include "effects/atmosphere/VoAtmosphereEffect.h"
#include "effects/glow/VoEffectFairyDust.h"
#include "effects/shared/RequestRender.h"
#include "render/color/VoColorPosListActionData.h"

namespace {

constexpr VoID kPixD = VoEffectFairyDust::kPanelType;
constexpr VoID kDekl = VoEffectFairyDust::kCurveType;

struct Pair {
    VoID type;
    int32_t id;
};

constexpr std::array<Pair, 57> MakePairs() {
    std::array<Pair, 57> pairs{};
    size_t n = 0;
    for (int32_t id : {100, 109, 102, 130, 131, 132, 113})
        pairs[n++] = {kDekl, id};
    for (int32_t id = 1; id <= 17; ++id)
        pairs[n++] = {kPixD, id};
    for (int32_t id = 30; id <= 46; ++id)
        pairs[n++] = {kPixD, id};
    for (int32_t id : {60, 61, 63, 64, 1300, 1117, 1118, 20, 1002, 2002, 25, 26, 28, 29, 80, 81})
        pairs[n++] = {kPixD, id};
    return pairs;
}

// The direct links, in the order they are built, removed and refreshed.
constexpr std::array<Pair, 57> kPairs = MakePairs();
// Recorded through the effect base.
constexpr std::array<int32_t, 3> kControlLinks{5053, 5050, 5051};

VoMemberTemplate<float>* FloatMember(VoDustData& r, int32_t id) {
    switch (id) {
        case 1:
            return &r.Brush1Size1;
        case 3:
            return &r.Fade1;
        case 4:
            return &r.StartFade1;
        case 5:
            return &r.MaxItems1;
        case 6:
            return &r.SizeVariation1;
        case 7:
            return &r.OpacityVarition1;
        case 8:
            return &r.ColorVariation1;
        case 9:
            return &r.StartDensity1;
        case 10:
            return &r.Softness1;
        case 20:
            return &r.Seed;
        case 30:
            return &r.Brush2Size;
        case 32:
            return &r.Fade2;
        case 33:
            return &r.StartFade2;
        case 34:
            return &r.MaxItems2;
        case 35:
            return &r.Size2;
        case 36:
            return &r.Opacity2;
        case 37:
            return &r.ColorVariation2;
        case 38:
            return &r.StartDensity2;
        case 39:
            return &r.Softness;
        case 63:
            return &r.GlowSize;
        case 64:
            return &r.GlowSoftness;
        default:
            return nullptr;
    }
}

// The colour a colour id (11, 40, 60) or an opacity id (2, 31, 61) edits.
VoStreamingRgba64* ColourMember(VoDustData& r, int32_t id) {
    switch (id) {
        case 2:
        case 11:
            return &r.Color1;
        case 31:
        case 40:
            return &r.Color2;
        case 60:
        case 61:
            return &r.GlowColor;
        default:
            return nullptr;
    }
}

VoSmartPtr<VoActionData> Choice(int32_t id) {
    return VoSmartPtr<VoActionData>(new VoActionIDActionData(kPixD, id));
}

}  // namespace

// ---- links

void VoEffectFairyDust::BuildControls(VoStreamable* source, VoEffectLayer* owner) {
    VoEffectLayer::BuildControls(source, owner);
    VoShading::BuildControls(source, owner);
    for (const Pair& pair : kPairs) {
        VoSmartPtr<VoAction> link(new VoPassAction(this, pair.type, pair.id));
        VoActionHandler::Get().AddRecipient(link, LinkOwner(), pair.type, pair.id);
    }
    for (int32_t id : kControlLinks)
        AddControlLink(kPixD, id);
}

void VoEffectFairyDust::DisconnectControls() {
    VoEffectLayer::DisconnectControls();
    VoShading::DisconnectControls(this);
    for (const Pair& pair : kPairs)
        VoActionHandler::Get().RemoveRecipient(LinkOwner(), pair.type, pair.id);
}

void VoEffectFairyDust::RefreshControls() {
    VoEffectLayer::RefreshControls();
    VoShading::RefreshControls();
    if (RefreshGuard) return;
    RefreshGuard = true;
    for (const Pair& pair : kPairs)
        VoActionHandler::Get().Refresh(nullptr, pair.type, pair.id);
    RefreshGuard = false;
}

// ---- actions

void VoEffectFairyDust::RequestDustRender() {
    RequestRender(*this);
}

bool VoEffectFairyDust::ReceiveAction(VoID type, int32_t id, VoActionData* data) {
    bool rerender = false;
    const bool handled = ReceiveCurveTool(id, data, rerender) || ReceivePanel(id, data, rerender);
    if (!handled) return VoShading::ReceiveAction(type, id, data);
    if (rerender) RequestDustRender();
    return true;
}

bool VoEffectFairyDust::ReceivePanel(int32_t id, VoActionData* data, bool& rerender) {
    VoDustData* selected = Curves.Get().empty() ? nullptr : SelectedRecord();
    const bool update = !data || data->GetUpdate();
    if (VoMemberTemplate<float>* member = FloatMember(Working, id)) {
        auto* value = dynamic_cast<VoFloatActionData*>(data);
        if (!value) return false;
        member->Set(value->GetValue());
        if (selected) FloatMember(*selected, id)->Set(value->GetValue());
        rerender = update;
        return true;
    }
    if (id == 2 || id == 31 || id == 61) {
        auto* value = dynamic_cast<VoFloatActionData*>(data);
        if (!value) return false;
        VoStreamingRgba64* colour = ColourMember(Working, id);
        PxRgba64 c = colour->Get();
        c.a = VoAtmosphereEffect::AlphaFromPercentCent(value->GetValue());
        colour->Set(c);
        if (selected) {
            if (id == 61) {
                selected->GlowColor = Working.GlowColor;
            } else {
                PxRgba64 theirs = ColourMember(*selected, id)->Get();
                theirs.a = c.a;
                ColourMember(*selected, id)->Set(theirs);
            }
        }
        rerender = update;
        return true;
    }
    if (id == 11 || id == 40 || id == 60) {
        auto* value = dynamic_cast<VoColorActionData*>(data);
        if (!value) return false;
        VoStreamingRgba64* colour = ColourMember(Working, id);
        PxRgba64 c = value->GetColor();
        c.a = colour->Get().a;
        colour->Set(c);
        if (selected) *ColourMember(*selected, id) = *colour;
        rerender = update;
        return true;
    }
    if ((id >= 13 && id <= 18) || (id >= 42 && id <= 47)) {
        const bool first = id <= 18;
        const VoID shape = static_cast<VoID>(id == 18 || id == 47 ? 5 : id - (first ? 13 : 42));
        (first ? Working.Shape : Working.Shape2).Set(shape);
        if (selected) (first ? selected->Shape : selected->Shape2).Set(shape);
        rerender = update;
        return true;
    }
    if (id == 28 || id == 29 || id == 80 || id == 81) {
        const bool first = id < 80;
        (first ? Working.ColorStyle1 : Working.ColorStyle2).Set(static_cast<VoID>(id));
        if (selected) (first ? selected->ColorStyle1 : selected->ColorStyle2).Set(static_cast<VoID>(id));
        rerender = update;
        return true;
    }
    if (id == 1002 || id == 2002) {
        auto* value = dynamic_cast<VoColorPosListActionData*>(data);
        if (!value) return false;
        VoColorPosList& list = id == 1002 ? Working.Colors1.Get() : Working.Colors2.Get();
        list = value->GetColorPosList();
        if (!Curves.Get().empty()) {
            if (selected) (id == 1002 ? selected->Colors1.Get() : selected->Colors2.Get()) = list;
            rerender = update;
        }
        return true;
    }
    if (id == kMaskOutside || id == kMaskInside) {
        MaskArea.Set(static_cast<VoID>(id));
        rerender = true;
        return true;
    }
    if (id == 5050 || id == 5051) {
        ShapeMenu.Set(static_cast<VoID>(id));
        return true;
    }
    return false;
}

bool VoEffectFairyDust::ReceiveCurveTool(int32_t id, VoActionData* data, bool& rerender) {
    VoBezierCurveList& curves = Curves.Get();
    switch (id) {
        case 102:
            if (auto* colour = dynamic_cast<VoColorActionData*>(data)) Working.Color.Set(colour->GetColor());
            if (!curves.empty())
                if (VoDustData* selected = SelectedRecord()) *selected = Working;
            rerender = !data || data->GetUpdate();
            return true;
        case 130:
            rerender = !data || data->GetUpdate();
            return true;
        case 131:
            if (dynamic_cast<VoInt32ActionData*>(data) && !curves.empty()) {
                if (VoDustData* selected = SelectedRecord()) Working = *selected;
                RefreshControls();
            }
            return true;
        case 132:
            if (dynamic_cast<VoInt32ActionData*>(data) && !curves.empty()) {
                VoSmartPtr<VoDustData> record(new VoDustData());
                *record = Working;
                curves[static_cast<size_t>(curves.GetSelectedIndex())].SetAuxData(record);
            }
            return true;
        default:
            return false;
    }
}

VoSmartPtr<VoActionData> VoEffectFairyDust::MakeActionData(void* requester, VoID type, int32_t id) {
    if (VoMemberTemplate<float>* member = FloatMember(Working, id))
        return VoSmartPtr<VoActionData>(new VoFloatActionData(member->Get()));
    switch (id) {
        case 2:
        case 31:
        case 61:
            return VoSmartPtr<VoActionData>(new VoFloatActionData(
                VoAtmosphereEffect::PercentFromAlpha(ColourMember(Working, id)->Get().a)));
        case 11:
        case 40:
        case 60:
            return VoSmartPtr<VoActionData>(new VoColorActionData(ColourMember(Working, id)->Get()));
        case 12:
            return Choice(13 + static_cast<int32_t>(Working.Shape.Get()));
        case 41:
            return Choice(42 + static_cast<int32_t>(Working.Shape2.Get()));
        case 25:
            return Choice(static_cast<int32_t>(Working.ColorStyle1.Get()));
        case 26:
            return Choice(static_cast<int32_t>(Working.ColorStyle2.Get()));
        case 1300:
            return Choice(static_cast<int32_t>(MaskArea.Get()));
        case 5053:
            return Choice(static_cast<int32_t>(ShapeMenu.Get()));
        case 1002:
            return VoSmartPtr<VoActionData>(new VoColorPosListActionData(Working.Colors1.Get()));
        case 2002:
            return VoSmartPtr<VoActionData>(new VoColorPosListActionData(Working.Colors2.Get()));
        case 100:
            return VoSmartPtr<VoActionData>(new VoBezierActionData(&Curves.Get()));
        case 102:
            return VoSmartPtr<VoActionData>(new VoColorActionData(Working.Color.Get()));
        case 113:
            return VoSmartPtr<VoActionData>(new VoLayerActionData(this));
        default:
            return VoShading::MakeActionData(requester, type, id);
    }
}
