// Interface-file actions on the document view's guides, ruler zero, snap grid and feedback lines. Each
// acts on its target view when that is a document view and the payload is of its kind; the incoming
// pair and sender are not looked at.
#pragma once

#include "app/docview/VoDocumentViewActions.h"
#include "core/actions/VoActionData.h"
#include "core/actions/VoTypedAction.h"
#include "core/geometry/VoPoint.h"

// Add (true) or remove a guide at a window point.
class VoGuideData : public VoActionData {
public:
    VoGuideData(bool add = true, const VoPoint& point = VoPoint()) : add_(add), point_(point) {}
    virtual bool GetAdd() const { return add_; }
    virtual VoPoint GetPoint() const { return point_; }

private:
    bool add_;
    VoPoint point_;
};

class VoSetRulerZeroData : public VoActionData {
public:
    VoSetRulerZeroData(const VoPoint& point = VoPoint(), uint32_t type = 0, float value = 0.0f)
        : point_(point), type_(type), value_(value) {}
    virtual VoPoint GetPoint() const { return point_; }
    virtual uint32_t GetType() const { return type_; }
    virtual float GetValue() const { return value_; }

private:
    VoPoint point_;
    uint32_t type_;
    float value_;
};

// A window point, a track mode and an orientation for the feedback lines.
class VoPointStateData : public VoActionData {
public:
    VoPointStateData(const VoPoint& point = VoPoint(), int16_t state = 0, int16_t orientation = 0)
        : point_(point), state_(state), orientation_(orientation) {}
    virtual VoPoint GetPoint() const { return point_; }
    virtual int16_t GetState() const { return state_; }
    virtual int16_t GetOrientation() const { return orientation_; }

private:
    VoPoint point_;
    int16_t state_;
    int16_t orientation_;
};

VO_TYPED_ACTION(VoHorizontalGuideAction, VoGuideData, VoActionStreamable)
VO_TYPED_ACTION(VoVerticalGuideAction, VoGuideData, VoActionStreamable)
VO_DOCUMENT_VIEW_ACTION(VoRemoveHorzGuides, VoActionStreamable)
VO_DOCUMENT_VIEW_ACTION(VoRemoveVertGuides, VoActionStreamable)
VO_DOCUMENT_VIEW_ACTION(VoRemoveAllGuides, VoActionStreamable)
VO_TYPED_ACTION(VoAdjustGuidesToZoomAction, VoPointActionData, VoActionStreamable)
VO_TYPED_ACTION(VoSetRulerZeroTypeAction, VoSetRulerZeroData, VoActionStreamable)
// Toggles the snap grid.
VO_DOCUMENT_VIEW_ACTION(VoDocViewSetSnapGrid, VoActionStreamable)
// Colour payloads; the view is redrawn.
VO_TYPED_ACTION(VoSetHorzGuideColorAction, VoColorActionData, VoActionStreamable)
VO_TYPED_ACTION(VoSetVertGuideColorAction, VoColorActionData, VoActionStreamable)
// The track line and the cross-hair; the reset forgets a drawn cross-hair without erasing it.
VO_TYPED_ACTION(VoDocViewDrawLineAction, VoPointStateData, VoActionStreamable)
VO_TYPED_ACTION(VoDocViewDrawDoubleLineAction, VoPointStateData, VoActionStreamable)
VO_DOCUMENT_VIEW_ACTION(VoDocViewResetCachedZeroAction, VoActionStreamable)
