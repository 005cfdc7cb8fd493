// The document view's overlay receivers. Tools send their rubber bands, frames and handles in view
// pixels on ('ARTP', 108); the view draws them straight into its offscreen image, usually inverted so
// that the same shapes sent again erase them, and updates the covered rectangle. ('AETP', 109) draws
// nothing: tools that send their handle ellipses there rely on that.
#pragma once

#include "core/actions/VoAction.h"
#include "core/geometry/VoPoint.h"
#include "core/geometry/VoPointList.h"
#include "image/core/VoImage.h"
#include "platform/VoSmartPtr.h"

class VoDocumentView;
class VoImage;

class VoActionDrawPolyLine : public VoAction {
public:
    VO_CLASS_NAME("VoActionDrawPolyLine")
    explicit VoActionDrawPolyLine(VoDocumentView* view = nullptr) : view_(view) {}
    // Nothing for the view's own sends or a payload of none of the seven overlay kinds.
    void Execute(void* sender, VoID type, int32_t id, VoActionData* data) override;
    const char* GetName() const { return "DrawPolyLine"; }

private:
    VoDocumentView* view_;  // plain: the view outlives its registrations
    // The marquee lines' once-only mask (the selection-edge image once the view keeps one).
    VoSmartPtr<VoImage> marqueeMask_;
};

class VoActionDrawCircle : public VoAction {
public:
    VO_CLASS_NAME("VoActionDrawCircle")
    explicit VoActionDrawCircle(VoDocumentView* view = nullptr) : view_(view) {}
    void Execute(void*, VoID, int32_t, VoActionData*) override {}
    const char* GetName() const { return "DrawCircle"; }

private:
    VoDocumentView* view_;
};

// One record of a line list: its points with its colour, fill and invert flags, closed flag and dash
// length; skipStart leaves its first point undrawn. Nothing for a record without points.
void DrawPointList(VoImage& target, const VoPointList& list, bool skipStart, VoImage* mask,
                   const VoRect* clip);

// Inverts the colour bytes of each pixel on the line from a to b whose mask byte is 0, and sets that
// byte, so no pixel is inverted twice until the mask is cleared. Pixels outside either image are
// skipped.
void DrawMarqueeLine(VoImage& image, VoImage& mask, const VoPoint& a, const VoPoint& b);
