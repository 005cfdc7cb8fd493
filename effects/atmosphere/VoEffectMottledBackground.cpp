#include "effects/atmosphere/VoEffectMottledBackground.h"

#include <algorithm>
#include <typeinfo>
#include <vector>

#include "core/actions/TakePayload.h"
#include "core/actions/VoActionHandler.h"
#include "core/actions/VoActionIDActionData.h"
#include "core/numeric/VoTruncate.h"
#include "core/parallel/VoParallel.h"
#include "core/paths/VoPathFunctions.h"
#include "core/progress/RenderProgress.h"
#include "core/registry/ClassRegistry.h"
#include "core/settings/VoGlobals.h"
#include "document/catalog/VoEffectCatalog.h"
#include "effects/atmosphere/AtmosphereNoise.h"
#include "effects/atmosphere/MaskedColours.h"
#include "effects/atmosphere/MottleRows.h"
#include "effects/shared/ChoiceButton.h"
#include "effects/shared/ProgressBands.h"
#include "effects/shared/RenderValues.h"
#include "effects/shared/RequestRender.h"
#include "effects/shared/ResolveResourcePath.h"
#include "image/core/VoTypedImage.h"
#include "image/ops/VoBilinearByteRows.h"
#include "image/utilities/MaskBounds.h"
#include "image/utilities/MaskConversion.h"
#include "image/utilities/ValueCurves.h"
#include "render/blur/BoxBlur.h"
#include "render/mask/RetractMask.h"
#include "render/noise/VoNoiseGenerator.h"

namespace {

using namespace mottle_rows;

constexpr int32_t kAdjustMenuID = mottled::kMottle.id;
constexpr int32_t kProtectionOpacityID = mottled::kProtectionOpacity.id;

// A row of the effect's own that answers a data request too.
constexpr VoPanelLink Answering(int32_t id, VoLinkRender render) {
    return {kD,
            id,
            VoLinkPayload::kCustom,
            nullptr,
            VoLinkMirror::kEffect,
            render,
            VoLinkAnswer::kCustom,
            0,
            kLinkEffectOwn};
}

// The 59 direct links, in the order they are made; 300 to 305 go through the base's control links.
constexpr auto kMottledRows =
    Join(kLayerRows,
         std::array<VoPanelLink, 4>{Float(mottle::kVariation),
                                    atmosphere_rows::Ellipses(ellipse_msg::kFocus, kLinkEllipseFocus),
                                    Own(ellipse_msg::kChange, "Ellipses", kHandledRender),
                                    Own(ellipse_msg::kInert, "Ellipses", kNotHandled)},
         kBackdropRows,
         std::array<VoPanelLink, 3>{Answering(VoEffectMottledBackground::kMottleTypeQueryID, kNotHandled),
                                    Own(mottled::kEllipseKindTint, nullptr, kHandledRender),
                                    Own(mottled::kEllipseKindProtect, nullptr, kHandledRender)},
         kEllipseColourRows,
         std::array<VoPanelLink, 4>{Own(panel_msg::kBrowserLastItem, "LastItem", kNotHandled),
                                    Own(mottle_msg::kPaper2LastItem, "LastItem2", kNotHandled),
                                    Own(mottle_msg::kPaper3LastItem, "LastItem3", kNotHandled),
                                    Own(mottle_msg::kPaperBackLastItem, "LastItemBack", kNotHandled)});
static_assert(kMottledRows.size() == 59);

void RegisterMottledBackgroundPrototype(bool start) {
    if (start)
        AddOfferedPrototype(EffectPrototypes(),
                            VoSmartPtr<VoEffectLayer>(new VoEffectMottledBackground()).Get());
}

const ModuleInit::AddToLate kMottledBackgroundPrototype(&RegisterMottledBackgroundPrototype);

VoMottleData* MottleDataOf(const VoEllipse2d& e) {
    return dynamic_cast<VoMottleData*>(e.GetAuxData());
}

// bytes[i] = max(bytes[i] - cut[i], 0): plain byte lanes, vectorised whatever the optimisation level's
// cost model says.
__attribute__((optimize("vect-cost-model=dynamic"))) void SubtractPaperCuts(uint8_t* __restrict bytes,
                                                                            const uint8_t* __restrict cut,
                                                                            int32_t n) {
    for (int32_t i = 0; i < n; ++i)
        bytes[i] = static_cast<uint8_t>(bytes[i] > cut[i] ? bytes[i] - cut[i] : 0);
}

// The paper picture tiled over the mask's w x h from its top-left corner, as grey levels scaled by the
// strength, taken from the mask: light paper removes coverage. Only the part of the resized paper the
// mask shows is made, and the tile is read in place, never laid out over the mask: on plain masks each
// band makes the resized rows it takes off as it goes, without an image of the part. Two progress steps.
void ApplyPaper(const VoImage& paper, float size, float strength, float s, int32_t w, int32_t h,
                VoImage& mask) {
    VoSmartPtr<VoImage> grey;
    MakeMaskImage(VoSmartPtr<VoImage>(paper.Clone(true)), grey);
    // The part of the paper stretched to tw x th that the mask shows: pw x ph, the tile's repeat.
    int32_t tw = grey->GetWidth(), th = grey->GetHeight();
    if (size != 0.0f) {
        const float f = size < 0.0f ? 1.0f + 0.01f * size : 1.0f + 0.02f * size;
        // Sizes come from documents: a negative factor gives the smallest texture, never a negative size.
        tw = std::max(1, TruncToInt32(std::max(0.0f, grey->GetWidth() * f * s)));
        th = std::max(1, TruncToInt32(std::max(0.0f, grey->GetHeight() * f * s)));
    }
    const bool stretched = tw != grey->GetWidth() || th != grey->GetHeight();
    const int32_t pw = stretched ? std::max(1, std::min(tw, w)) : tw;
    const int32_t ph = stretched ? std::max(1, std::min(th, h)) : th;
    const VoRect paperRect(0, 0, grey->GetWidth() - 1, grey->GetHeight() - 1),
        stretchRect(0, 0, tw - 1, th - 1);
    auto* plain =
        typeid(mask) == typeid(VoTypedImageAlphaByte) ? static_cast<VoTypedImageAlphaByte*>(&mask) : nullptr;
    auto* plainGrey = typeid(*grey) == typeid(VoTypedImageAlphaByte)
                          ? static_cast<const VoTypedImageAlphaByte*>(grey.Get())
                          : nullptr;
    if (stretched && !(plain && plainGrey)) {
        // The top-left part of the paper stretched to tw x th, as a resize of all of it would give.
        VoSmartPtr<VoImage> part(grey->Clone(false, pw, ph));
        part->StretchRectFrom(grey.Get(), paperRect, stretchRect, 2, nullptr);
        grey = part;
    }
    ProgressStep();
    CheckRenderAbort();
    // Each grey level scaled as the value scaling scales a mask's bytes.
    VoTypedImageAlphaByte levels(256, 1);
    for (int32_t v = 0; v < 256; ++v)
        levels.Row(0)[v] = static_cast<uint8_t>(v);
    ScaleImageValues(levels, static_cast<double>(strength) * kDoublePercent, nullptr);
    const uint8_t* scaled = levels.Row(0);
    const int32_t mw = std::min(w, mask.GetWidth()), mh = std::min(h, mask.GetHeight());
    if (plain && plainGrey) {
        VoStretchMap map;
        map.Init(pw, ph, paperRect, stretchRect, nullptr);
        const VoBilinearByteRows resized(*plainGrey, map);
        // Each band turns the tile row it comes to into cuts and takes them off the mask row in runs a tile
        // wide, in vector lanes.
        ParallelRows(0, mh, mw, [&](int32_t y0, int32_t y1) {
            std::vector<uint8_t> cut(static_cast<size_t>(pw));
            VoBilinearByteRows::Across across;
            int32_t held = -1;
            for (int32_t y = y0; y < y1; ++y) {
                CheckRenderAbort();
                const int32_t ty = y % ph;
                if (ty != held) {
                    if (stretched)
                        resized.Row(ty, cut.data(), across);
                    else
                        std::copy_n(plainGrey->Row(ty), pw, cut.data());
                    for (uint8_t& c : cut)
                        c = scaled[c];
                    held = ty;
                }
                uint8_t* row = plain->Row(y);
                for (int32_t x0 = 0; x0 < mw; x0 += pw)
                    SubtractPaperCuts(row + x0, cut.data(), std::min(pw, mw - x0));
            }
        });
        ProgressStep();
        return;
    }
    // The tile repeats every pw x ph, the part's own size where it is smaller than the mask.
    ParallelEachRow(0, mh, mw, false, [&](int32_t y) {
        CheckRenderAbort();
        const int32_t ty = y % ph;
        int32_t tx = 0;
        for (int32_t x = 0; x < mw; ++x, tx = tx + 1 == pw ? 0 : tx + 1) {
            PxAlphaByte t;
            grey->GetPixelByte(&t, tx, ty);
            const uint8_t cut = scaled[t.value];
            PxAlphaByte m;
            mask.GetPixelByte(&m, x, y);
            m.value = static_cast<uint8_t>(m.value > cut ? m.value - cut : 0);
            mask.SetPixelByte(&m, x, y);
        }
    });
    ProgressStep();
}

// The backdrop's layers: blues, unsoftened.
const VoMottleLayerDefaults kMottledLayers{
    {mottled::kColor1Zoom.value, mottled::kColor2Zoom.value, mottled::kColor3Zoom.value},
    {mottled::kColor1.value, mottled::kColor2.value, mottled::kColor3.value},
    {mottled::kSoften1.value, mottled::kSoften2.value, mottle::kSoften3.value},
    {mottled::kCoverage1.value, mottled::kCoverage2.value, mottled::kCoverage3.value},
    ".\\PaperTextures\\"};

// A layer's noise threshold: kMottleClearThreshold at a Coverage of 0 (the noise below it is clear),
// falling by kMottleThresholdPerCoverage a unit to 0 at 100.
constexpr float kMottleClearThreshold = 0.8f;
constexpr float kMottleThresholdPerCoverage = 0.008f;

}  // namespace

// ---- the ellipse data

VO_REGISTER_CLASS(VoMottleData);

void VoMottleData::Clone(VoSmartPtr<VoAuxiliaryData>& out) const {
    out = VoSmartPtr<VoAuxiliaryData>(new VoMottleData(*this));
}

void VoMottleData::CopyFrom(const VoAuxiliaryData& other) {
    if (auto* data = dynamic_cast<const VoMottleData*>(&other)) MottleType.Set(data->MottleType.Get());
}

// ---- the layer

VO_REGISTER_CLASS(VoEffectMottledBackground);

VoEffectMottledBackground::VoEffectMottledBackground()
    : VoAtmosphereEffect(kMottledRows), VoMottleLayers(this, kMottledLayers) {
    SetActivationAction(activation_msg::kMottled);
    SetPanelFileName("MottledBackground.iqu");
    SetKindCode(FourCC("EMot"));
    SetGroupCode(FourCC("GMot"));
    Ellipses.SetAlwaysWrite(true);
}

void VoEffectMottledBackground::ReadFrom(VoStream& stream) {
    VoEffectLayer::ReadFrom(stream);
    for (int i = 0; i < 4; ++i) {
        const VoString& path = PathOf(i).Get();
        if (path.empty()) continue;
        paper_[i] = LoadResourceImage(path);
        if (paper_[i]) texture_slots::SendLabel(*this, kSlots[i], GetFileNameFromPath(path, true));
    }
    SendPanelNotice(Ellipses.Get().empty() ? mottle_msg::kNoEllipses : mottle_msg::kHasEllipses);
    // The current type is not stored: a layer read back (an undo step, a document) shows the kind of the
    // ellipse a selection report would name, without selecting it in what was read.
    const VoEllipseList& list = Ellipses.Get();
    const auto selected =
        std::find_if(list.begin(), list.end(), [](const VoEllipse2d& e) { return e.IsSelected(); });
    if (!list.empty())
        if (VoMottleData* held = MottleDataOf(selected != list.end() ? *selected : list.front()))
            current_.MottleType.Set(held->MottleType.Get());
}

VoLayer* VoEffectMottledBackground::Clone() const {
    auto* copy = new VoEffectMottledBackground();
    copy->AssignFrame(*this);
    for (int i = 0; i < 4; ++i)
        copy->paper_[i] = paper_[i];
    copy->current_.MottleType.Set(current_.MottleType.Get());
    return copy;
}

VoMemberTemplate<VoString>& VoEffectMottledBackground::LastItemOf(int slot) {
    VoMemberTemplate<VoString>* items[4] = {&LastItem, &LastItem2, &LastItem3, &LastItemBack};
    return *items[slot];
}

int32_t VoEffectMottledBackground::CountRenderSteps(VoRenderRequest& request) {
    const int32_t base = VoLayer::CountRenderSteps(request);
    request.EnsureImage();
    return base + 3 * WholeBands(request.image->GetHeight()) + 5;
}

// ---- panel

void VoEffectMottledBackground::BuildControls(VoStreamable* context, VoEffectLayer* layer) {
    VoAtmosphereEffect::BuildControls(context, layer);
    for (int32_t id = kAdjustMenuID; id <= kProtectionOpacityID; ++id)
        AddControlLink(kPanelActionType, id);
}

void VoEffectMottledBackground::RefreshControls() {
    VoEffectLayer::RefreshControls();
    VoShading::RefreshControls();
    SendSlotLabels();
    Links().Refresh();
}

void VoEffectMottledBackground::SendSlotLabels() {
    const VoGlobals* globals = VoGlobals::Get();
    for (int i = 0; i < 4; ++i) {
        const VoTextureSlot& slot = kSlots[i];
        const VoString& path = PathOf(i).Get();
        // The picture decides, not the path: a path that failed to load shows the no-texture text.
        texture_slots::SendLabel(*this, slot,
                                 paper_[i] ? GetFileNameFromPath(path, true)
                                 : globals ? globals->GetString(slot.emptyLabel)
                                           : VoString());
    }
}

bool VoEffectMottledBackground::ReceiveAction(VoID type, int32_t id, VoActionData* data) {
    if (id > kAdjustMenuID && id < kProtectionOpacityID) {
        AdjustMenu.Set(static_cast<VoID>(id));
        return VoShading::ReceiveAction(type, id, data);
    }
    if (id == kProtectionOpacityID) {
        const bool taken = TakeLink(mottled::kProtectionOpacity, data, [&](VoFloatActionData& value) {
            ProtectionOpacity.Set(value.GetValue());
            if (value.GetUpdate()) RequestRender(*this);
        });
        return taken || VoShading::ReceiveAction(type, id, data);
    }
    if (id == kAdjustMenuID) return VoShading::ReceiveAction(type, id, data);
    return VoAtmosphereEffect::ReceiveAction(type, id, data);
}

VoSmartPtr<VoActionData> VoEffectMottledBackground::MakeActionData(void* requester, VoID type, int32_t id) {
    if (id == kAdjustMenuID)
        return VoSmartPtr<VoActionData>(
            new VoActionIDActionData(kPanelActionType, static_cast<int32_t>(AdjustMenu.Get())));
    if (id == kProtectionOpacityID)
        return VoSmartPtr<VoActionData>(new VoFloatActionData(ProtectionOpacity.Get()));
    return VoAtmosphereEffect::MakeActionData(requester, type, id);
}

VoEllipse2d* VoEffectMottledBackground::GiveSelectedMottleData() {
    VoEllipse2d* selected = Ellipses.Get().GetSelected();
    if (selected && !MottleDataOf(*selected)) {
        VoSmartPtr<VoMottleData> data(new VoMottleData());
        data->MottleType.Set(current_.MottleType.Get());
        selected->SetAuxData(data.Get());
    }
    return selected;
}

void VoEffectMottledBackground::EllipsesFocused() {
    if (Ellipses.Get().empty()) {
        SendPanelNotice(mottle_msg::kNoEllipses);
        return;
    }
    GiveSelectedMottleData();
    SendPanelNotice(mottle_msg::kHasEllipses);
    SendPanelNotice(activation_msg::kMottled);
}

bool VoEffectMottledBackground::ReceiveOwnLink(const VoPanelLink& row, VoActionData* data) {
    const VoString starts[4] = {LastItem.Get(), LastItem2.Get(), LastItem3.Get(), LastItemBack.Get()};
    bool handled = false;
    if (texture_slots::ReceiveSlotAction(*this, kSlots, paper_, row.id, data, VoBrowserForm::kStartItem,
                                         starts, handled))
        return handled;
    for (int i = 0; i < 4; ++i)
        if (row.id == kSlots[i].lastItem.id) {
            TakePayload<VoStringActionData>(
                row, data, [&](VoStringActionData& text) { LastItemOf(i).Set(text.GetString()); });
            return false;
        }
    switch (row.id) {
        case ellipse_msg::kChange.id:
            if (!Ellipses.Get().empty()) GiveSelectedMottleData();
            return true;
        case ellipse_msg::kInert.id:
            TakePayload<VoInt32ActionData>(row, data, [&](VoInt32ActionData&) {
                if (VoEllipse2d* selected = Ellipses.Get().GetSelected())
                    if (VoMottleData* held = MottleDataOf(*selected))
                        current_.MottleType.Set(held->MottleType.Get());
                SendPanelNotice(ChoiceButton({mottled::kEllipseKindProtect, mottled::kEllipseKindTint},
                                             current_.MottleType.Get()));
                RefreshControls();
            });
            return false;
        case VoMottleData::kTint:
        case VoMottleData::kProtection:
            current_.MottleType.Set(static_cast<VoID>(row.id));
            if (VoEllipse2d* selected = Ellipses.Get().GetSelected())
                if (VoMottleData* held = MottleDataOf(*selected))
                    held->MottleType.Set(static_cast<VoID>(row.id));
            return true;
        default:
            return false;
    }
}

VoSmartPtr<VoActionData> VoEffectMottledBackground::AnswerOwnLink(const VoPanelLink& row) {
    if (row.id != kMottleTypeQueryID) return nullptr;
    return VoSmartPtr<VoActionData>(
        new VoActionIDActionData(kPanelActionType, static_cast<int32_t>(current_.MottleType.Get())));
}

// ---- render

bool VoEffectMottledBackground::BuildMottleEllipseMask(const VoRect& rect, bool protectionPass) {
    return ellipseMask_ && BuildMottleEllipseMaskInto(*ellipseMask_, rect, protectionPass);
}

std::vector<const VoEllipse2d*> VoEffectMottledBackground::CountingEllipses(bool protectionPass) {
    std::vector<const VoEllipse2d*> counting;
    for (VoEllipse2d& e : Ellipses.Get())
        if (const VoMottleData* data = MottleDataOf(e))
            if ((data->MottleType.Get() == VoMottleData::kProtection) == protectionPass)
                counting.push_back(&e);
    return counting;
}

bool VoEffectMottledBackground::BuildMottleEllipseMaskInto(VoImage& into, const VoRect& rect,
                                                           bool protectionPass) {
    VoImage* mask = &into;
    VoEllipseList& list = Ellipses.Get();
    const std::vector<const VoEllipse2d*> counting = CountingEllipses(protectionPass);
    if (counting.empty()) {
        mask->Fill(protectionPass ? PxRgba64(65535, 65535, 65535, 65535) : PxRgba64(65535, 65535, 65535, 0));
        return false;
    }
    for (VoEllipse2d& e : list)
        e.UpdateGeometry();
    VoRect area = rect;
    area.IntersectWith(VoRect(0, 0, mask->GetWidth() - 1, mask->GetHeight() - 1));
    if (!area.IsEmpty()) {
        auto& bytes = static_cast<VoTypedImageAlphaByte&>(*mask);
        const int32_t n = area.right - area.left + 1;
        ParallelRows(area.top, area.bottom + 1, n, [&](int32_t y0, int32_t y1) {
            // Each pixel's value runs through the ellipses in order, a row of pixels at a time.
            std::vector<double> d(static_cast<size_t>(n));
            std::vector<float> m(static_cast<size_t>(n));
            for (int32_t y = y0; y < y1; ++y) {
                CheckRenderAbort();
                std::fill(m.begin(), m.end(), 1.0f);
                for (const VoEllipse2d* e : counting) {
                    e->NormalizedDistanceRow(area.left, y, n, d.data());
                    const double inner = e->Inner.Get();
                    // An inner size of 1 is a hard edge: nothing inside, unchanged outside.
                    if (inner == 1.0)
                        for (int32_t i = 0; i < n; ++i)
                            d[i] = d[i] < 1.0 ? 0.0 : 1.0;
                    else
                        VoEllipse2d::InnerFallRow(inner, n, d.data());
                    for (int32_t i = 0; i < n; ++i) {
                        const double t = d[i];
                        float mi = m[i];
                        if (t < mi) mi = static_cast<float>(t);
                        m[i] = mi * mi * (3.0f - 2.0f * mi);
                    }
                }
                LevelsToBytes(m.data(), n, bytes.Row(y) + area.left);
            }
        });
    }
    if (protectionPass ? ProtectInvert.Get() : Invert.Get()) mask->Invert();
    FadeMaskToFull(*mask, 1.0f - ProtectionOpacity.Get() * kPercent);
    return true;
}

void VoEffectMottledBackground::LoadMissingTextures() {
    for (int i = 0; i < 4; ++i) {
        const VoString& path = PathOf(i).Get();
        if (path.empty() || paper_[i]) continue;
        // Resolved as reading resolves it: ".\" below the resource folder, any other path as it is.
        paper_[i] = LoadResourceImage(path);
        if (paper_[i]) texture_slots::SendLabel(*this, kSlots[i], GetFileNameFromPath(path, true));
    }
}

// The work images are counted references, so an abort releases them on the way out; the layer image is
// the effect's own, so the shared passes over it may look for a cancel on every row too.
void VoEffectMottledBackground::ReleaseOutput() {
    VoEffectLayer::ReleaseOutput();
    if (!OutputReleased()) return;
    for (VoKeptMask& mask : kept_)
        mask = VoKeptMask();
    keptProtection_ = VoKeptMask();
    coverage_ = VoWorkMask();
}

void VoEffectMottledBackground::RenderImage(VoRenderRequest& request) {
    const VoRenderAbortScope rowChecks;
    LoadMissingTextures();
    const float s = ResolutionScale(request.resolution);
    // A layer image made afresh is the picture's copy; a kept one takes the whole picture below.
    const bool fresh = !RenderedImageRef();
    const VoRect whole = BeginRender(request, fresh);
    VoImage& layer = *RenderedImageRef();
    const VoImage& below = *request.image;
    const int32_t w = layer.GetWidth();
    const int32_t h = layer.GetHeight();
    SetLastRenderSize(static_cast<float>(w), static_cast<float>(h));
    if (!fresh) layer.CopyFrom(&below);
    CheckRenderAbort();
    ProgressStep();

    // Only read: without one nothing of the picture comes back. Each ellipse pass writes all of the
    // ellipse mask.
    const VoImage* selection = request.maskImage.Get();
    const int32_t keepWidth = selection ? selection->GetWidth() : below.GetWidth();
    const int32_t keepHeight = selection ? selection->GetHeight() : below.GetHeight();
    VoEllipseList& ellipses = Ellipses.Get();
    if (ellipses.empty() && !Initialized.Get()) {
        VoSmartPtr<VoMottleData> data(new VoMottleData());
        AppendDefaultEllipse(below, data.Get());
        Initialized.Set(true);
    }
    const VoImage* protection = ProtectionMask(w, h, whole);

    VoNoiseGenerator noise(static_cast<uint32_t>(TruncToInt32(Variation.Get())));
    noise.SetScale(20.0f);
    noise.SetSize(4.0f);
    noise.SetOctaves(2);

    PaintBackdrop(layer, selection, keepWidth, keepHeight, s);

    const float offset = kNoiseOffset * s;
    struct Layer {
        const VoStreamingRgba64& colour;
        float zoom, coverage, soften, paperSize, paperStrength;
        int32_t octaves;
    };
    const Layer layers[3] = {
        {Color1, Color1Zoom.Get(), Coverage1.Get(), Soften1.Get(), PaperSize1.Get(), PaperStrength1.Get(), 4},
        {Color2, Color2Zoom.Get(), Coverage2.Get(), Soften2.Get(), PaperSize2.Get(), PaperStrength2.Get(), 5},
        {Color3, Color3Zoom.Get(), Coverage3.Get(), Soften3.Get(), PaperSize3.Get(), PaperStrength3.Get(), 5},
    };
    const float variation = Variation.Get();
    std::vector<VoMaskedColour> fills;
    for (int k = 0; k < 3; ++k) {
        const Layer& l = layers[k];
        if (k > 0 && l.colour.Get().a == 0) continue;
        const std::vector<double> settings = {double(w),  double(h), s,           variation,      l.zoom,
                                              l.coverage, l.soften,  l.paperSize, l.paperStrength};
        const VoImage* made = kept_[k].Find(settings, paper_[k]);
        if (!made) {
            VoImagePtr mask = kept_[k].Blank(w, h);
            noise.SetSeed(NoiseSeed(variation, kFirstNoiseLayer + k));
            noise.SetScale(l.zoom * kLayerZoomScale * s);
            noise.SetOctaves(l.octaves);
            DrawMottleNoise(*mask, noise, offset,
                            kMottleClearThreshold - kMottleThresholdPerCoverage * l.coverage);
            if (paper_[k]) ApplyPaper(*paper_[k], l.paperSize, l.paperStrength, s, w, h, *mask);
            CheckRenderAbort();
            ProgressStep();
            if (l.soften != 0.0f) {
                BoxBlurGray8(mask.Get(), std::max(0.0f, l.soften * 0.25f * s));
                ProgressStep();
            }
            kept_[k].Keep(settings, paper_[k], mask);
            made = mask.Get();
        }
        fills.push_back({l.colour.Get(), made});
    }
    if (!LayMaskedColours(layer, fills, *protection, nullptr)) {
        VoImage& coverage = coverage_.Of(w, h);
        for (const VoMaskedColour& fill : fills) {
            MultiplyMaskInto(coverage, *fill.mask, *protection);
            layer.FillThroughMask(fill.colour, &coverage, VoRect(0, 0, w, h), VoPoint(0, 0), 1.0f);
        }
    }

    // Without tint ellipses the mask would be 0 everywhere and the tint paints nothing: the mask is
    // left as it was, so a picture-sized mask no pass reads takes no memory.
    if (!CountingEllipses(false).empty() && BuildMottleEllipseMask(whole, false)) {
        ProgressStep();
        CheckRenderAbort();
        const PxRgba64 e = EllipseColor.Get();
        const auto widen = [](uint32_t c8) { return static_cast<uint16_t>(c8 * 257); };
        const PxRgba64 tint(widen(e.r >> 8), widen(e.g >> 8), widen(e.b >> 8),
                            widen(static_cast<uint32_t>(static_cast<float>(e.a >> 8) * 0.3f)));
        layer.FillThroughMask(tint, ellipseMask_.Get(), VoRect(0, 0, w, h), VoPoint(0, 0), 1.0f);
    }
    CheckRenderAbort();

    const VoImage* edge = selection;
    VoImagePtr retracted;
    const float retract = MaskEdgeSoftness.Get() * 0.5f * s;
    if (MaskEdgeSoftness.Get() != 0.0f && retract >= 1.0f) {
        if (selection) {
            retracted = VoImagePtr(selection->Clone(true));
            RetractMaskGray8(selection, retracted.Get(), retract, false);
            edge = retracted.Get();
        }
        ProgressStep();
    }
    CheckRenderAbort();
    if (edge) layer.CompositeRectWithMask(&below, edge, whole, VoPoint(0, 0), 1.0f);
    const float opacity = GetOpacity();
    if (opacity != 1.0f) layer.MixWith(&below, 1.0f - opacity);
}

const VoImage* VoEffectMottledBackground::ProtectionMask(int32_t w, int32_t h, const VoRect& whole) {
    VoEllipseList& ellipses = Ellipses.Get();
    // The whole layer image is composited, so the masks cover all of it (see the haze). The protection
    // mask is kept while the ellipses (and their kinds) and its settings stay.
    std::vector<double> protectSettings = EllipseShapes(
        {double(w), double(h), double(ellipseMask_->GetWidth()), double(ellipseMask_->GetHeight()),
         double(ProtectInvert.Get()), ProtectionOpacity.Get()});
    bool protecting = false;
    for (const VoEllipse2d& e : ellipses) {
        const VoMottleData* data = MottleDataOf(e);
        protectSettings.push_back(data ? double(data->MottleType.Get()) : -1.0);
        protecting = protecting || (data && data->MottleType.Get() == VoMottleData::kProtection);
    }
    // A kept mask takes the step its making takes, so the steps keep their count.
    const VoImage* protection = keptProtection_.Find(protectSettings);
    if (protection) {
        // As a build would, the ellipses' cached geometry is brought up to date (copies come without it).
        for (VoEllipse2d& e : ellipses)
            e.UpdateGeometry();
        if (protecting) ProgressStep();
    }
    if (!protection) {
        VoImagePtr made = keptProtection_.Blank(*ellipseMask_);
        if (BuildMottleEllipseMaskInto(*made, whole, true)) ProgressStep();
        keptProtection_.Keep(protectSettings, nullptr, made);
        protection = made.Get();
    }
    return protection;
}

void VoEffectMottledBackground::PaintBackdrop(VoImage& layer, const VoImage* selection, int32_t keepWidth,
                                              int32_t keepHeight, float s) {
    const int32_t w = layer.GetWidth();
    const int32_t h = layer.GetHeight();
    const std::vector<double> backSettings = {
        double(w), double(h),           double(keepWidth),      double(keepHeight),
        s,         PaperSizeBack.Get(), PaperStrengthBack.Get()};
    PxRgbaBytes backBytes;
    backBytes.FromRgba64(BackgroundColor.Get());
    if (!paper_[3] && backBytes.a == 255 && typeid(layer) == typeid(VoTypedImageRgbaBytes)) {
        // Without a paper the backdrop's mask is 255 throughout, through which an opaque colour takes
        // every pixel it covers: a plain fill of that part, without the mask.
        layer.FillRect(VoRect(0, 0, std::min(w, keepWidth) - 1, std::min(h, keepHeight) - 1),
                       BackgroundColor.Get(), true, false, nullptr);
    } else {
        const VoImage* backMask = kept_[3].Find(backSettings, paper_[3]);
        if (!backMask) {
            VoImagePtr made = selection ? kept_[3].Blank(*selection) : kept_[3].Blank(keepWidth, keepHeight);
            made->Fill(PxRgba64(65535, 65535, 65535, 65535));
            if (paper_[3])
                ApplyPaper(*paper_[3], PaperSizeBack.Get(), PaperStrengthBack.Get(), s, w, h, *made);
            kept_[3].Keep(backSettings, paper_[3], made);
            backMask = made.Get();
        }
        layer.FillThroughMask(BackgroundColor.Get(), backMask, VoRect(0, 0, w, h), VoPoint(0, 0), 1.0f);
    }
}
