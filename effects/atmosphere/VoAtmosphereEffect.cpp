/*
 * Joins the controls of a panel to the members of an atmosphere effect and holds the render steps
 * such effects have in common. Actions and questions go to the link rows first and to VoShading
 * when no row settles them; the special row kinds are worked out in ReceiveCustomLink and
 * AnswerCustomLink. An opacity has no member of its own: it is the alpha of a colour member,
 * turned into a percentage and back. In a render, BeginRender sets up the images and the dirty
 * area, and BuildEllipseMask later draws into ellipseMask_, doing nothing while that is null.
 */
#include "effects/atmosphere/VoAtmosphereEffect.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/actions/TakePayload.h"
#include "core/actions/VoActionHandler.h"
#include "core/geometry/VoScalingMode.h"
#include "core/numeric/VoTruncate.h"
#include "core/progress/RenderProgress.h"
#include "core/settings/VoGlobals.h"
#include "effects/shared/RenderValues.h"
#include "effects/shared/RequestRender.h"
#include "image/core/VoTypedImage.h"
#include "render/brush/VoBrush.h"
#include "render/brush/VoPointListWithBrushActionData.h"
#include "render/color/VoColorPosList.h"
#include "render/placements/VoEllipsesActionData.h"

namespace {

// alpha from a product worked out in extended precision, truncated and clamped (a percentage outside
// 0..100 must not wrap into the low 16 bits).
uint16_t ClampedAlpha(long double product) {
    // The self-comparison is false only for a value that is not a number, which gives 0. Without
    // the upper clamp 120 percent, 78642, would wrap to 13106.
    if (!(product == product) || product <= 0.0L) return 0;
    if (product >= 65535.0L) return 65535;
    return static_cast<uint16_t>(product);
}

// Null when the key is null, no member has it or the member is of another type, so callers test
// the result before use.
template <class M>
M* MemberAs(const VoSleekStreaming& owner, const char* key) {
    return key ? dynamic_cast<M*>(owner.FindMember(key)) : nullptr;
}

// Value members take the value, colours and lists are copied whole. False for a kind it does not know.
bool CopyMember(VoStreamingMember& to, const VoStreamingMember& from) {
    // Only the target's type is tested; the source is cast to the same type unchecked. The caller
    // must therefore pair members of the same kind.
    if (auto* f = dynamic_cast<VoMemberTemplate<float>*>(&to)) {
        f->Set(static_cast<const VoMemberTemplate<float>&>(from).Get());
    } else if (auto* b = dynamic_cast<VoMemberTemplate<bool>*>(&to)) {
        b->Set(static_cast<const VoMemberTemplate<bool>&>(from).Get());
    } else if (auto* s = dynamic_cast<VoMemberTemplate<VoString>*>(&to)) {
        s->Set(static_cast<const VoMemberTemplate<VoString>&>(from).Get());
    } else if (auto* d = dynamic_cast<VoMemberTemplate<double>*>(&to)) {
        d->Set(static_cast<const VoMemberTemplate<double>&>(from).Get());
    } else if (auto* c = dynamic_cast<VoStreamingRgba64*>(&to)) {
        *c = static_cast<const VoStreamingRgba64&>(from);
    } else if (auto* e = dynamic_cast<VoEllipseListMember*>(&to)) {
        e->Assign(static_cast<const VoEllipseListMember&>(from));
    } else if (auto* k = dynamic_cast<VoStreamableBrushStrokesMember*>(&to)) {
        k->Assign(static_cast<const VoStreamableBrushStrokesMember&>(from));
    } else if (auto* r = dynamic_cast<VoColorPosListMember*>(&to)) {
        r->Assign(static_cast<const VoColorPosListMember&>(from));
    } else if (auto* i = dynamic_cast<VoIDMember*>(&to)) {
        i->Set(static_cast<const VoIDMember&>(from).Get());
    } else if (auto* n = dynamic_cast<VoInt32Member*>(&to)) {
        n->Set(static_cast<const VoInt32Member&>(from).Get());
    } else {
        return false;
    }
    return true;
}

}  // namespace

VoAtmosphereEffect::VoAtmosphereEffect(std::span<const VoPanelLink> rows)
    : VoShading(this, this, this), links_(rows) {}

// Disconnects here as well as in DisconnectControls, since an effect may be destroyed without that
// call.
VoAtmosphereEffect::~VoAtmosphereEffect() {
    links_.Disconnect(*this);
}

// 75 percent gives 49151.25, truncated to 49151; nothing is rounded up.
uint16_t VoAtmosphereEffect::AlphaFromPercentDivided(float percent) {
    return ClampedAlpha(static_cast<long double>(percent) / 100.0L * 65535.0L);
}

// Multiplies by a constant where AlphaFromPercentDivided divides, so the truncated alpha can
// differ by one step near a whole number. The row's kind chooses between them; exchanging them can
// change rendered bytes.
uint16_t VoAtmosphereEffect::AlphaFromPercentCent(float percent) {
    return ClampedAlpha(static_cast<long double>(percent) * static_cast<long double>(kPercent) * 65535.0L);
}

// The truncation on the way in is not made good: 49151 comes back as about 74.9996, not 75.
float VoAtmosphereEffect::PercentFromAlpha(uint16_t alpha) {
    constexpr float kInverse = 1.0f / 65535.0f;
    return static_cast<float>(static_cast<long double>(alpha) * static_cast<long double>(kInverse) * 100.0L);
}

// ---- panel links

void VoAtmosphereEffect::BuildControls(VoStreamable* context, VoEffectLayer* layer) {
    VoEffectLayer::BuildControls(context, layer);
    VoShading::BuildControls(context, layer);
    links_.Build(*this);
}

void VoAtmosphereEffect::DisconnectControls() {
    VoEffectLayer::DisconnectControls();
    VoShading::DisconnectControls(this);
    links_.Disconnect(*this);
}

void VoAtmosphereEffect::RefreshControls() {
    VoEffectLayer::RefreshControls();
    VoShading::RefreshControls();
    links_.Refresh();
}

bool VoAtmosphereEffect::ReceiveAction(VoID type, int32_t id, VoActionData* data) {
    // The rows are given the id but not the type. VoShading is asked only when they report the
    // action as not handled.
    return links_.Receive(*this, *this, id, data) || VoShading::ReceiveAction(type, id, data);
}

VoSmartPtr<VoActionData> VoAtmosphereEffect::MakeActionData(void* requester, VoID type, int32_t id) {
    // An answer from a row is marked as an update before it leaves; a null one passes the question
    // on to VoShading.
    if (VoSmartPtr<VoActionData> answer = links_.Answer(*this, *this, id)) {
        answer->SetUpdate(true);
        return answer;
    }
    return VoShading::MakeActionData(requester, type, id);
}

// The result tells whether the action counts as handled, not whether a member changed: a colour
// row whose member is not found still returns true.
bool VoAtmosphereEffect::ReceiveCustomLink(const VoPanelLink& row, VoActionData* data) {
    switch (row.list) {
        case kLinkColourKeepAlpha:
            TakePayload<VoColorActionData>(row, data, [&](VoColorActionData& v) {
                if (auto* m = MemberAs<VoStreamingRgba64>(*this, row.member)) {
                    // The new colour comes with an alpha of its own. The member's alpha is put
                    // back over it, so that choosing a colour does not undo the opacity setting.
                    PxRgba64 c = v.GetColor();
                    c.a = m->Get().a;
                    m->Set(c);
                }
            });
            return true;
        case kLinkOpacityDivided:
        case kLinkOpacityCent:
            TakePayload<VoFloatActionData>(row, data, [&](VoFloatActionData& v) {
                if (auto* m = MemberAs<VoStreamingRgba64>(*this, row.member)) {
                    // The reverse of the colour row: red, green and blue are read back and kept,
                    // and only the alpha is replaced.
                    PxRgba64 c = m->Get();
                    c.a = row.list == kLinkOpacityDivided ? AlphaFromPercentDivided(v.GetValue())
                                                          : AlphaFromPercentCent(v.GetValue());
                    m->Set(c);
                }
            });
            return true;
        case kLinkEllipseFocus:
            Ellipses.Get().SelectedIndex();
            EllipsesFocused();
            return true;
        case kLinkEllipseChange:
            Ellipses.Get().SelectedIndex();
            return true;
        case kLinkPaintStroke:
        case kLinkProtectStroke: {
            // An effect without such a list gives null, and the stroke is then passed over without
            // being taken.
            VoStreamableBrushStrokesMember* list =
                row.list == kLinkPaintStroke ? PaintStrokeList() : ProtectStrokeList();
            if (list)
                TakePayload<VoPointListWithBrushActionData>(
                    row, data, [&](VoPointListWithBrushActionData& stroke) { ReceiveStroke(stroke, *list); });
            return false;
        }
        case kLinkEffectOwn:
            return ReceiveOwnLink(row, data);
        default:
            return false;
    }
}

// Only the opacity, ellipse focus and effect-own rows have an answer here; null for the others
// lets MakeActionData go on to VoShading.
VoSmartPtr<VoActionData> VoAtmosphereEffect::AnswerCustomLink(const VoPanelLink& row) {
    switch (row.list) {
        case kLinkOpacityDivided:
        case kLinkOpacityCent:
            if (auto* m = MemberAs<VoStreamingRgba64>(*this, row.member))
                return VoSmartPtr<VoActionData>(new VoFloatActionData(PercentFromAlpha(m->Get().a)));
            return nullptr;
        case kLinkEllipseFocus:
            return VoSmartPtr<VoActionData>(new VoEllipsesActionData(&Ellipses.Get()));
        case kLinkEffectOwn:
            return AnswerOwnLink(row);
        default:
            return nullptr;
    }
}

// A painted stroke is recorded when finished and always announced with the area to render again; the
// action then counts as not handled, so the lighting set has the last word.
void VoAtmosphereEffect::ReceiveStroke(VoPointListWithBrushActionData& stroke,
                                       VoStreamableBrushStrokesMember& list) {
    // The masks take the size of the last render, held as floating-point values and truncated
    // here.
    EnsureStrokeMasks(TruncToInt32(lastWidth_), TruncToInt32(lastHeight_));
    VoRect dirty = VoRect::kEmpty;
    if (stroke.GetUpdate()) {
        VoStreamableBrushStroke record;
        // Without a brush the record keeps the brush values it was constructed with, and the
        // stroke is still stored.
        if (VoSmartPtr<VoBrush> brush = stroke.GetBrush()) record.SetFromBrush(*brush);
        record.Level.Set(stroke.GetPressure());
        const VoGlobals* globals = VoGlobals::Get();
        // Alt is read when the stroke is finished, so its state at that moment decides for the
        // whole stroke; without globals it is a protecting one.
        record.Type.Set(globals && globals->IsAltDown() ? VoProtectMask::kEraseType
                                                        : VoProtectMask::kProtectType);
        record.SetPoints(stroke.GetPoints());
        list.Get().push_back(record);
        // The area is the effect's bounds, not the stroke's. While the stroke is still being
        // painted the rectangle stays empty.
        GetBounds(dirty);
    }
    RequestRenderOfRect(*this, dirty, true);
}

void VoAtmosphereEffect::EnsureStrokeMasks(int32_t width, int32_t height) {
    if (VoProtectMask* mask = PaintStrokeMask()) mask->Ensure(width, height);
    if (VoProtectMask* mask = ProtectStrokeMask()) mask->Ensure(width, height);
}

// Must run while GetResolution still gives the old size, as everything is scaled from old to new.
// Ellipses follow the effect's scaling mode but strokes are always stretched. The masks belong to
// the old size, so they are dropped rather than scaled.
void VoAtmosphereEffect::ApplyResolutionChange(const VoDPoint2d& newSize) {
    VoDPoint2d old;
    GetResolution(old);
    Ellipses.Get().Rescale(newSize, old, GetScalingMode());
    for (VoStreamableBrushStrokesMember* strokes : {PaintStrokeList(), ProtectStrokeList()})
        if (strokes) strokes->Get().Rescale(newSize, old, kScaleStretch);
    for (VoProtectMask* mask : {PaintStrokeMask(), ProtectStrokeMask()})
        if (mask) mask->Drop();
}

// ---- copies

void VoAtmosphereEffect::AssignFrame(const VoAtmosphereEffect& other) {
    VoEffectLayer::Assign(other);
    VoShading::Assign(other);
    VoPreset::Assign(other);
    // The base classes copy their own state above; from Ellipses on, members are paired by
    // position. Both effects must therefore have registered the same kinds in the same order. If
    // Ellipses were not in the list, start would equal its size and the loop would copy nothing.
    const auto& mine = Members();
    const auto& theirs = other.Members();
    const auto first = std::find(mine.begin(), mine.end(), static_cast<VoStreamingMember*>(&Ellipses));
    const size_t start = static_cast<size_t>(first - mine.begin());
    for (size_t i = start; i < mine.size() && i < theirs.size(); ++i)
        CopyMember(*mine[i], *theirs[i]);
    ellipseMask_ = other.ellipseMask_;
    lastWidth_ = other.lastWidth_;
    lastHeight_ = other.lastHeight_;
}

// Centre and radii are both half the picture, so the outline touches all four edges: 800 x 600
// gives centre (400, 300) and radii 400 and 300. The ellipse goes to the end of the list,
// unselected.
void VoAtmosphereEffect::AppendDefaultEllipse(const VoImage& below, VoAuxiliaryData* data) {
    VoEllipse2d placed;
    const double bw = below.GetWidth() * 0.5;
    const double bh = below.GetHeight() * 0.5;
    placed.Center.Set(VoDPoint2d(bw, bh));
    placed.Radii.Set(VoDPoint2d(bw, bh));
    placed.Rotation.Set(0.0);
    placed.Inner.Set(0.3);
    placed.Selected.Set(false);
    if (data) placed.SetAuxData(data);
    VoEllipseList& list = Ellipses.Get();
    list.Insert(list.size(), 1, placed);
}

void VoAtmosphereEffect::SendPanelNotice(VoMessage notice) {
    // A type of 0 stands for no notice, so an effect without one can pass an empty message.
    if (notice.type == 0) return;
    VoSmartPtr<VoActionData> zero(new VoInt32ActionData(0, true));
    VoActionHandler::Get().SendActionFrom(LinkOwner(), notice, zero.Get());
}

// ---- render

VoRect VoAtmosphereEffect::BeginRender(VoRenderRequest& request, bool copyPicture) {
    CheckRenderAbort();
    request.EnsureImage();
    // The output image has to be prepared before its size is read below.
    request.PrepareOutputImage(RenderedImageRef(), copyPicture, true);
    request.PrepareMaskImage(ellipseMask_, false);
    if (request.dirtyPending) AddDirtyRect(request.dirtyRect);
    const VoImage& layer = *RenderedImageRef();
    // Rectangles here include their last row and column: a 200 x 100 layer gives (0, 0, 199, 99).
    const VoRect whole(0, 0, layer.GetWidth() - 1, layer.GetHeight() - 1);
    VoRect area;
    // The dirty area is clipped to the layer and stored back. The return value is still the whole
    // layer, so a caller wanting the smaller area must ask GetDirtyRect.
    if (GetDirtyRect(area)) {
        area.IntersectWith(whole);
        SetDirtyRect(area, true);
    }
    return whole;
}

VoImagePtr VoAtmosphereEffect::SelectionOf(const VoRenderRequest& request) {
    // A clone, so that the caller can change the selection without touching the request's mask.
    // Without a mask the result is all 0 at the size of the request's image, which must exist by
    // then; BeginRender sees to that through EnsureImage.
    if (request.maskImage) return VoImagePtr(request.maskImage->Clone(true));
    VoImagePtr none(new VoTypedImageAlphaByte(request.image->GetWidth(), request.image->GetHeight()));
    none->Clear();
    return none;
}

// Appends six numbers per ellipse to the values given: three values and two ellipses make 15.
// Selected is left out, so selecting an ellipse gives the same numbers.
std::vector<double> VoAtmosphereEffect::EllipseShapes(std::vector<double> first) const {
    for (const VoEllipse2d& e : Ellipses.Get()) {
        const VoDPoint2d c = e.Center.Get(), r = e.Radii.Get();
        first.insert(first.end(), {c.x, c.y, r.x, r.y, e.Rotation.Get(), e.Inner.Get()});
    }
    return first;
}

// ---- masks

void VoAtmosphereEffect::PrepareEllipseMask(int32_t width, int32_t height) {
    // Held to at least 1 x 1, so a width or height of 0 still gives an image.
    ellipseMask_ = VoImagePtr(new VoTypedImageAlphaByte(std::max(width, 1), std::max(height, 1)));
    ellipseMask_->Clear();
}

// TruncToInt32's value held to 0..255 without its tests: at or below 0 (or not a number) it is 0, at or
// above 255 it is 255, and between them the plain truncation.
__attribute__((optimize("vect-cost-model=dynamic"))) void VoAtmosphereEffect::LevelsToBytes(
    const float* __restrict v, int32_t n, uint8_t* __restrict row) {
    for (int32_t i = 0; i < n; ++i) {
        // The order of the comparisons matters: a value that is not a number fails f > 0 and gives
        // 0 before any cast. 0.5 gives 127.5 and so 127.
        const float f = v[i] * 255.0f;
        row[i] = f > 0.0f ? (f < 255.0f ? static_cast<uint8_t>(static_cast<int32_t>(f)) : uint8_t{255}) : 0;
    }
}

// Each pixel starts at 1 and takes the smaller of its running value and each ellipse's fall. With
// falls 0.25 and 0.5 the result is 0.25, byte 63. With invertEach the value is inverted after
// every ellipse, so order counts: 0.25 then 0.5 ends at 0.5, byte 127, but 0.5 then 0.25 ends at
// 0.75, byte 191.
void VoAtmosphereEffect::BuildEllipseMask(const VoRect& rect, bool invertEach) {
    VoImage* mask = ellipseMask_.Get();
    if (!mask) return;
    VoEllipseList& list = Ellipses.Get();
    // With no ellipses the whole mask is filled, whatever rect and invertEach say.
    if (list.empty()) {
        mask->Fill(PxRgba64(65535, 65535, 65535, 65535));
        return;
    }
    // Done for all ellipses before the parallel loop, whose bands share the list and only read it.
    for (VoEllipse2d& e : list)
        e.UpdateGeometry();
    VoRect area = rect;
    area.IntersectWith(VoRect(0, 0, mask->GetWidth() - 1, mask->GetHeight() - 1));
    if (area.IsEmpty()) return;
    auto* bytes = dynamic_cast<VoTypedImageAlphaByte*>(mask);
    const int32_t n = area.right - area.left + 1;
    // The bottom row is included in area, while the loop's end is exclusive, hence the + 1.
    ParallelRows(area.top, area.bottom + 1, n, [&](int32_t y0, int32_t y1) {
        // Each pixel's value runs through the ellipses in order, a row of pixels at a time.
        std::vector<double> d(static_cast<size_t>(n));
        // The row buffers belong to one band, so bands running at the same time do not overwrite
        // each other's values.
        std::vector<float> v(static_cast<size_t>(n));
        for (int32_t y = y0; y < y1; ++y) {
            std::fill(v.begin(), v.end(), 1.0f);
            for (const VoEllipse2d& e : list) {
                const double inner = e.Inner.Get();
                e.NormalizedDistanceRow(area.left, y, n, d.data());
                // At "Inner" 1 the fraction divides by zero: inside is 0, the outline and beyond leave
                // the running value alone.
                if (inner == 1.0) {
                    for (int32_t i = 0; i < n; ++i)
                        if (d[i] < 1.0) v[i] = 0.0f;
                } else {
                    // Turns the distances in d into fall values in place, so the distances are
                    // gone afterwards and the next ellipse has to fill d again.
                    VoEllipse2d::InnerFallRow(inner, n, d.data());
                    for (int32_t i = 0; i < n; ++i)
                        if (d[i] < v[i]) v[i] = static_cast<float>(d[i]);
                }
                if (invertEach)
                    for (int32_t i = 0; i < n; ++i)
                        v[i] = 1.0f - v[i];
            }
            if (bytes) {
                // v[0] belongs to column area.left, so the row pointer is moved by as much.
                LevelsToBytes(v.data(), n, bytes->Row(y) + area.left);
                continue;
            }
            // For other mask classes the same truncated and clamped byte is written through the
            // image's own pixel call, one pixel at a time.
            for (int32_t i = 0; i < n; ++i) {
                const PxAlphaByte p{static_cast<uint8_t>(std::clamp(TruncToInt32(v[i] * 255.0f), 0, 255))};
                mask->SetPixelByte(&p, area.left + i, y);
            }
        }
    });
}
