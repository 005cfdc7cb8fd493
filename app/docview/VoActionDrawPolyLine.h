// The document view's overlay receivers. Tools send their rubber bands, frames and handles in view
// pixels on ('ARTP', 108); the view draws them straight into its offscreen image, usually inverted so
// that the same shapes sent again erase them, and updates the covered rectangle. ('AETP', 109) draws
// nothing: tools that send their handle ellipses there rely on that.
#pragma once

#include "core/actions/VoAction.h"
#include "core/actions/VoActionData.h"
#include "core/actions/VoTypedAction.h"
#include "core/geometry/VoPoint.h"
#include "core/geometry/VoPointList.h"
#include "image/core/VoImage.h"
#include "platform/VoSmartPtr.h"
#include "tools/overlay/VoActionDataEllipse.h"
#include "tools/overlay/VoActionDataPolyLine.h"
#include "tools/overlay/VoActionDataPolyPolyLine.h"
#include "tools/overlay/VoActionMarqueeLine.h"

class VoDocumentView;
class VoImage;

// The seven overlay kinds the view draws.
using VoOverlayKinds =
    VoKinds<VoActionDataPolyLine, VoActionDataPolyPolyLine, VoActionDataDualPolyPolyLine, VoActionMarqueeLine,
            VoActionDataRect, VoActionDataEllipse, VoActionDataEllipses>;

// Nothing for the view's own sends; a payload of none of the seven kinds is reported once.
class VoActionDrawPolyLine : public VoTypedAction<VoOverlayKinds, VoAction> {
public:
    VO_CLASS_NAME("VoActionDrawPolyLine")
    explicit VoActionDrawPolyLine(VoDocumentView* view = nullptr) : view_(view) {}
    const char* GetName() const { return "DrawPolyLine"; }

protected:
    void Take(void* sender, VoActionDataPolyLine& line) override;
    void Take(void* sender, VoActionDataPolyPolyLine& set) override;
    void Take(void* sender, VoActionDataDualPolyPolyLine& dual) override;
    void Take(void* sender, VoActionMarqueeLine& marquee) override;
    void Take(void* sender, VoActionDataRect& rect) override;
    void Take(void* sender, VoActionDataEllipse& ellipse) override;
    void Take(void* sender, VoActionDataEllipses& ellipses) override;

private:
    // The offscreen image to draw into; null for the view's own sends or a view without one.
    VoImage* Target(void* sender) const;
    // Updates the covered rectangle (view pixels) unless it is empty.
    void Update(const VoRect& update);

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
