/*
 * Turns guide, ruler zero, snap grid and feedback line actions into calls on the document view
 * that is the action's target. Each handler looks that view up anew and does nothing without it,
 * so the actions keep no view state of their own. Guide points are brought from window into view
 * coordinates first, while feedback points go on as they came, only narrowed to 16 bits. The
 * colour and snap grid actions ask for a redraw themselves; the others leave drawing to the view.
 */
#include "app/docview/VoGuideActions.h"

#include <cmath>

#include "app/docview/VoDocumentView.h"
#include "core/registry/ClassRegistry.h"

VO_REGISTER_CLASS(VoHorizontalGuideAction)
VO_REGISTER_CLASS(VoVerticalGuideAction)
VO_REGISTER_CLASS(VoRemoveHorzGuides)
VO_REGISTER_CLASS(VoRemoveVertGuides)
VO_REGISTER_CLASS(VoRemoveAllGuides)
VO_REGISTER_CLASS(VoAdjustGuidesToZoomAction)
VO_REGISTER_CLASS(VoSetRulerZeroTypeAction)
VO_REGISTER_CLASS(VoDocViewSetSnapGrid)
VO_REGISTER_CLASS(VoSetHorzGuideColorAction)
VO_REGISTER_CLASS(VoSetVertGuideColorAction)
VO_REGISTER_CLASS(VoDocViewDrawLineAction)
VO_REGISTER_CLASS(VoDocViewDrawDoubleLineAction)
VO_REGISTER_CLASS(VoDocViewResetCachedZeroAction)

namespace {

// Null both for a missing target and for one of another kind, so one test in the caller covers
// both.
VoDocumentView* View(const VoActionStreamable& action) {
    return dynamic_cast<VoDocumentView*>(action.GetTarget());
}

// Keeps the low 16 bits of each coordinate: values from -32768 to 32767 pass unchanged, while
// 70000 would come out as 4464.
CP_Point Short(const VoPoint& p) {
    return CP_Point(static_cast<int16_t>(p.x), static_cast<int16_t>(p.y));
}

}  // namespace

void VoHorizontalGuideAction::Take(void*, VoGuideData& guide) {
    VoDocumentView* v = View(*this);
    if (!v) return;
    const VoPoint local = v->WindowToLocal(guide.GetPoint());
    // A horizontal guide is known by its height alone, so the point's x plays no part in adding or
    // removing it.
    if (guide.GetAdd())
        v->AddHorzGuide(local.y);
    else
        v->RemoveHorzGuide(local.y);
}

void VoVerticalGuideAction::Take(void*, VoGuideData& guide) {
    VoDocumentView* v = View(*this);
    if (!v) return;
    const VoPoint local = v->WindowToLocal(guide.GetPoint());
    if (guide.GetAdd())
        v->AddVertGuide(local.x);
    else
        v->RemoveVertGuide(local.x);
}

void VoRemoveHorzGuides::Execute(void*, VoID, int32_t, VoActionData*) {
    if (VoDocumentView* v = View(*this)) v->RemoveHorzGuides();
}

void VoRemoveVertGuides::Execute(void*, VoID, int32_t, VoActionData*) {
    if (VoDocumentView* v = View(*this)) v->RemoveVertGuides();
}

void VoRemoveAllGuides::Execute(void*, VoID, int32_t, VoActionData*) {
    if (VoDocumentView* v = View(*this)) v->RemoveAllGuides();
}

void VoAdjustGuidesToZoomAction::Take(void*, VoPointActionData&) {
    if (VoDocumentView* v = View(*this)) v->AdjustGuidesToZoom();
}

void VoSetRulerZeroTypeAction::Take(void*, VoSetRulerZeroData& zero) {
    VoDocumentView* v = View(*this);
    if (!v) return;
    v->SetRulerZero(zero.GetPoint());
    v->SetRulerZeroType(zero.GetType());
    // Point and type are already stored here, so a value turned away below still leaves those two
    // changed. An accepted value is cut toward zero: 12.9 gives 12 and -12.9 gives -12.
    const float value = zero.GetValue();
    // A value beyond 32 bits (or not a number) is no ruler value: the stored one stays.
    if (std::isfinite(value) && std::fabs(value) < 2147483648.0f)
        v->SetRulerZeroValue(static_cast<int32_t>(value));
}

void VoDocViewSetSnapGrid::Execute(void*, VoID, int32_t, VoActionData*) {
    VoDocumentView* v = View(*this);
    if (!v) return;
    v->SetSnapGrid(!v->GetSnapGrid());
    // The grid is drawn with the view: shown or taken away at once.
    v->Redraw();
}

void VoSetHorzGuideColorAction::Take(void*, VoColorActionData& colour) {
    VoDocumentView* v = View(*this);
    if (!v) return;
    v->SetHorzGuideColor(colour.GetColor());
    v->Redraw();
}

void VoSetVertGuideColorAction::Take(void*, VoColorActionData& colour) {
    VoDocumentView* v = View(*this);
    if (!v) return;
    v->SetVertGuideColor(colour.GetColor());
    v->Redraw();
}

void VoDocViewDrawLineAction::Take(void*, VoPointStateData& state) {
    VoDocumentView* v = View(*this);
    if (v) v->TrackGuideLine(state.GetState(), Short(state.GetPoint()), state.GetOrientation());
}

void VoDocViewDrawDoubleLineAction::Take(void*, VoPointStateData& state) {
    VoDocumentView* v = View(*this);
    // State 2 is the only one passed through; 1 or 3, for instance, arrives as 0. The payload's
    // orientation is not used for the cross-hair.
    if (v) v->TrackCrossHair(state.GetState() == 2 ? 2 : 0, Short(state.GetPoint()), 0);
}

void VoDocViewResetCachedZeroAction::Execute(void*, VoID, int32_t, VoActionData*) {
    if (VoDocumentView* v = View(*this)) v->SetCrossHairPoint(VoPoint(0, 0));
}
