// Edges, breaker bars and a border in fixed colours. The edges follow the rectangle they are given,
// the bars and the border the view's bounds; all of them skip themselves while hidden.
#pragma once

#include "core/pixels/PxRgba64.h"
#include "ui/views/VoAdorner.h"

class VoAdornerPen;

class VoFixedEdgeAdorner : public VoAdorner {
public:
    void Draw(VoView* view, const VoRect& rect) override;

protected:
    // The lines, in drawing order, for the rectangle (L, T, R, B).
    virtual void Lines(VoAdornerPen& pen, const VoRect& r) const = 0;
    // True: the view's bounds whatever rectangle is given.
    virtual bool UsesBounds() const { return true; }
};

#define VO_EDGE_ADORNER(Class, Bounds)                                 \
    class Class : public VoFixedEdgeAdorner {                          \
    public:                                                            \
        VO_ADORNER_CLASS(Class)                                        \
                                                                       \
    protected:                                                         \
        void Lines(VoAdornerPen& pen, const VoRect& r) const override; \
        bool UsesBounds() const override { return Bounds; }            \
    };

VO_EDGE_ADORNER(VOSunkenEdge, false)
VO_EDGE_ADORNER(VORaisedEdge, false)
VO_EDGE_ADORNER(VORaisedBottomEdge, false)
VO_EDGE_ADORNER(VOBreakerBar, true)
VO_EDGE_ADORNER(VOBreakerBarBottom, true)
VO_EDGE_ADORNER(VOBreakerBarTop, true)
VO_EDGE_ADORNER(VOGrayBreakerBarBottom, true)
VO_EDGE_ADORNER(VOTanBreakerBarBottom, true)
VO_EDGE_ADORNER(VOBorder, true)

#undef VO_EDGE_ADORNER

class VoBreakerBarVertical : public VoFixedEdgeAdorner {
public:
    VO_ADORNER_CLASS(VoBreakerBarVertical)

protected:
    void Lines(VoAdornerPen& pen, const VoRect& r) const override;

private:
    // Carried and copied, never read.
    int32_t spare_[4] = {0, 0, 0, 0};
};
