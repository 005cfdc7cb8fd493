// The frame the atmosphere and glow effects share: an effect layer with the lighting set and the preset
// side, the "Ellipses" list as its first own member, the ellipse mask the renders keep between renders,
// the size of the last render, and the panel protocol. One link table per effect drives linking,
// refreshing, answering and receiving (core/actions/VoPanelLinkTable.h); the rows this frame serves
// itself (colours that keep their alpha, the two opacity forms, the ellipse ids and the painted
// strokes) are custom rows that name their kind in the row's list number.
#pragma once

#include <vector>

#include <cstdint>
#include <span>

#include "core/actions/PanelLinkRows.h"
#include "core/actions/VoActionData.h"
#include "core/actions/VoPanelLinkTable.h"
#include "core/actions/VoParameter.h"
#include "document/layers/VoEffectLayer.h"
#include "document/layers/VoPreset.h"
#include "document/render/VoRenderRequest.h"
#include "effects/messages/EffectMessages.h"
#include "effects/shared/VoProtectMask.h"
#include "render/brush/VoStreamableBrushStroke.h"
#include "render/placements/VoEllipse2d.h"
#include "render/shading/VoShading.h"

inline constexpr VoID kPanelActionType = panel_msg::kType;
inline constexpr VoID kEllipseActionType = ellipse_msg::kType;

// What a custom row of the frame does; kept in VoPanelLink::list (kEffect rows mirror to no list).
enum VoAtmosphereLink : uint8_t {
    kLinkColourKeepAlpha = 1,  // red, green and blue from a colour payload; the alpha stays
    kLinkOpacityDivided,       // the colour's alpha from a percentage p: p / 100 x 65535
    kLinkOpacityCent,          // the same as p x 0.01f x 65535
    kLinkEllipseFocus,   // ellipse_msg::kFocus: makes sure an ellipse is selected; answers the live list
    kLinkEllipseChange,  // ellipse_msg::kChange: makes sure an ellipse is selected
    kLinkPaintStroke,    // stroke_msg::kPaint: a finished stroke into the paint list
    kLinkProtectStroke,  // stroke_msg::kPaintProtect: a finished stroke into the protect list
    kLinkEffectOwn,      // the effect's own ReceiveOwnLink / AnswerOwnLink
};

// Table rows, all of the effect's own members.
namespace atmosphere_rows {
constexpr VoID kD = kPanelActionType;
constexpr VoPanelLink Float(int32_t id, const char* key) {
    return {kD,
            id,
            VoLinkPayload::kFloat,
            key,
            VoLinkMirror::kEffect,
            VoLinkRender::kYes,
            VoLinkAnswer::kValue,
            kLinkWrongKindHandled};
}
constexpr VoPanelLink Bool(int32_t id, const char* key) {
    return {kD,
            id,
            VoLinkPayload::kBool,
            key,
            VoLinkMirror::kEffect,
            VoLinkRender::kYes,
            VoLinkAnswer::kValue,
            kLinkWrongKindHandled};
}
// A text that only a text payload sets.
constexpr VoPanelLink Text(const VoMessage& m, const char* key) {
    return {m.type,
            m.id,
            VoLinkPayload::kString,
            key,
            VoLinkMirror::kEffect,
            VoLinkRender::kYes,
            VoLinkAnswer::kNone};
}
constexpr VoPanelLink Colour(int32_t id, const char* key) {
    return {kD,
            id,
            VoLinkPayload::kCustom,
            key,
            VoLinkMirror::kEffect,
            VoLinkRender::kYes,
            VoLinkAnswer::kValue,
            0,
            kLinkColourKeepAlpha};
}
constexpr VoPanelLink Opacity(int32_t id, const char* key, VoAtmosphereLink form) {
    return {kD,
            id,
            VoLinkPayload::kCustom,
            key,
            VoLinkMirror::kEffect,
            VoLinkRender::kYes,
            VoLinkAnswer::kCustom,
            0,
            form};
}
// The same rows of a parameter of the effect's panel table (<Effect>Parameters.h): its pair and member.
constexpr VoPanelLink Float(const VoFloatParameter& p) {
    return WithTypeOf(Float(p.id, p.key), p);
}
constexpr VoPanelLink Bool(const VoBoolParameter& p) {
    return WithTypeOf(Bool(p.id, p.key), p);
}
constexpr VoPanelLink Colour(const VoColourParameter& p) {
    return WithTypeOf(Colour(p.id, p.key), p);
}
constexpr VoPanelLink Opacity(const VoAlphaParameter& p, VoAtmosphereLink form) {
    return WithTypeOf(Opacity(p.id, p.key, form), p);
}
constexpr VoPanelLink Ellipses(const VoMessage& m, VoAtmosphereLink kind) {
    return {m.type,
            m.id,
            VoLinkPayload::kCustom,
            "Ellipses",
            VoLinkMirror::kEffect,
            VoLinkRender::kYes,
            kind == kLinkEllipseFocus ? VoLinkAnswer::kCustom : VoLinkAnswer::kNone,
            0,
            kind};
}
constexpr VoPanelLink Stroke(const VoMessage& m, VoAtmosphereLink kind) {
    return {m.type,
            m.id,
            VoLinkPayload::kCustom,
            nullptr,
            VoLinkMirror::kEffect,
            VoLinkRender::kOwn,
            VoLinkAnswer::kNone,
            0,
            kind};
}
// The effect's own row: render says whether a handled action asks for a render.
constexpr VoPanelLink Own(const VoMessage& m, const char* key, VoLinkRender render) {
    return {m.type,
            m.id,
            VoLinkPayload::kCustom,
            key,
            VoLinkMirror::kEffect,
            render,
            VoLinkAnswer::kNone,
            0,
            kLinkEffectOwn};
}
}  // namespace atmosphere_rows

class VoPointListWithBrushActionData;

class VoAtmosphereEffect : public VoEffectLayer, public VoShading, public VoPreset, public VoPanelLinkHost {
public:
    // rows: the effect's panel rows in link order, a table that outlives the effect.
    explicit VoAtmosphereEffect(std::span<const VoPanelLink> rows);
    // Removes the panel links still registered, so no pass action outlives the effect.
    ~VoAtmosphereEffect() override;

    void BuildControls(VoStreamable* context, VoEffectLayer* layer) override;
    void DisconnectControls() override;
    void RefreshControls() override;
    // The table first; what it does not handle goes to the lighting set.
    bool ReceiveAction(VoID type, int32_t id, VoActionData* data) override;
    VoSmartPtr<VoActionData> MakeActionData(void* requester, VoID type, int32_t id) override;

    // The ellipses by the scaling mode and the painted strokes stretched to the new picture size; the
    // stroke masks are painted anew at the next render.
    void ApplyResolutionChange(const VoDPoint2d& newSize) override;

    bool ReceiveCustomLink(const VoPanelLink& row, VoActionData* data) override;
    VoSmartPtr<VoActionData> AnswerCustomLink(const VoPanelLink& row) override;

    const VoPanelLinkTable& Links() const { return links_; }

    // The common ellipse mask over rect (layer pixels, sides inclusive, clipped to the mask): 0 in each
    // ellipse's inner core, rising linearly to 255 at its outline, 255 outside every ellipse; without
    // ellipses 255 everywhere. With invertEach the running value is inverted after each ellipse's turn.
    void BuildEllipseMask(const VoRect& rect, bool invertEach);
    // row[i] = the level v[i] of 0..1 as a byte, truncated: 255 * v[i] held to 0..255 (not a number
    // gives 0), in vector lanes.
    static void LevelsToBytes(const float* v, int32_t n, uint8_t* row);

    VoImage* GetEllipseMask() const { return ellipseMask_.Get(); }
    // A cleared ellipse mask of width x height (each at least 1), as a render prepares it.
    void PrepareEllipseMask(int32_t width, int32_t height);
    float LastRenderWidth() const { return lastWidth_; }
    float LastRenderHeight() const { return lastHeight_; }

    // The panels' opacity forms, clamped to 0..65535 (out-of-range percentages must not wrap).
    static uint16_t AlphaFromPercentDivided(float percent);
    static uint16_t AlphaFromPercentCent(float percent);
    // alpha x (1 / 65535 as a float) x 100, in extended precision, as a float.
    static float PercentFromAlpha(uint16_t alpha);

    VoEllipseListMember Ellipses{this, "Ellipses"};

protected:
    // Copies the base, the lighting set, the preset side and every own member (values; colours and
    // lists whole) and shares the ellipse mask; the effect shares its further images itself.
    void AssignFrame(const VoAtmosphereEffect& other);

    // The stroke lists of stroke_msg::kPaint and kPaintProtect and the masks they are painted into; null
    // where the effect has none.
    virtual VoStreamableBrushStrokesMember* PaintStrokeList() { return nullptr; }
    virtual VoStreamableBrushStrokesMember* ProtectStrokeList() { return nullptr; }
    virtual VoProtectMask* PaintStrokeMask() { return nullptr; }
    virtual VoProtectMask* ProtectStrokeMask() { return nullptr; }
    // Makes or grows every stroke mask the effect keeps.
    void EnsureStrokeMasks(int32_t width, int32_t height);

    // Appends the ellipse a first render places: centred on the picture, its radii half the picture's
    // sides, inner size 0.3, unselected, holding data (may be null).
    void AppendDefaultEllipse(const VoImage& below, VoAuxiliaryData* data);
    // A notice to the panel: ('DOUB', id) with the integer 0, from the effect.
    // Tells the panel the notice with an integer 0; nothing for a message of type 0.
    void SendPanelNotice(VoMessage notice);

    // Rows of kind kLinkEffectOwn.
    virtual bool ReceiveOwnLink(const VoPanelLink&, VoActionData*) { return false; }
    virtual VoSmartPtr<VoActionData> AnswerOwnLink(const VoPanelLink&) { return nullptr; }
    // Called once ellipse_msg::kFocus has made sure of a selection.
    virtual void EllipsesFocused() {}

    // The start every render shares: checks for an abort, makes sure of the request's picture, prepares
    // the layer image (the picture copied in) and the ellipse mask, takes the request's dirty rectangle
    // and keeps the layer's dirty rectangle inside the layer image. Returns the layer image's rectangle.
    // A render that copies the whole picture in itself leaves the copy out (copyPicture false).
    VoRect BeginRender(VoRenderRequest& request, bool copyPicture = true);
    // A copy of the request's selection, or an all-0 mask the size of its picture.
    static VoImagePtr SelectionOf(const VoRenderRequest& request);
    // `first`, then each ellipse's centre, radii, turn and inner size: what an ellipse mask is made from
    // besides the effect's own settings, for a kept mask.
    std::vector<double> EllipseShapes(std::vector<double> first) const;

    void SetLastRenderSize(float width, float height) {
        lastWidth_ = width;
        lastHeight_ = height;
    }

    VoImagePtr ellipseMask_;

private:
    void ReceiveStroke(VoPointListWithBrushActionData& stroke, VoStreamableBrushStrokesMember& list);

    VoPanelLinkTable links_;
    float lastWidth_ = 0.0f;
    float lastHeight_ = 0.0f;
};
