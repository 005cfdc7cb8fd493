// The delayed document render: a change starts (or restarts) one render job in the idle list, and the
// document renders only when no further change has come for the 'REND' delay. While a mouse button is
// held on the application window the job keeps restarting, so nothing renders in the middle of a drag.
#pragma once

#include <cstdint>

#include "core/geometry/VoRect.h"
#include "core/idle/VoIdleItem.h"

class VoDocumentViewPort;

// The render delay in seconds from the 'REND' preference: -1 never by itself (also when the preference
// is missing or not an integer), 0 at once, n n seconds.
int32_t RenderDelaySeconds();

// The job that renders an area of the document, in document coordinates.
class VoRenderDocumentIdleItem : public VoIdleItem {
public:
    // Becomes the pending job; its delay is the 'REND' seconds in ticks.
    explicit VoRenderDocumentIdleItem(const VoRect& documentRect);
    ~VoRenderDocumentIdleItem() override;

    // Renders and draws its area through the active document view, with the busy cursor off.
    void Fire() override;
    // While renders are suspended it restarts itself and waits.
    bool IsReady(uint32_t now) override;

    const VoRect& GetRect() const { return rect_; }

private:
    VoRect rect_;
};

// The job waiting in the idle list (the list holds its reference), and whether renders are held back.
extern VoRenderDocumentIdleItem* PendingRenderItem;
extern bool RenderSuspended;

// Restarts the pending job's delay; false when none is pending.
bool RestartPendingRender();
// A mouse button went down (suspend) or up (resume) on the application window. Either restarts the
// pending job, so resuming never renders at once.
void SuspendDocumentRender();
void ResumeDocumentRender();

// The document view's render request ('DOCV', 102): the payload's rectangle when it carries one, else
// the visible part of the document. 'REND' 0 renders and draws at once, -1 does nothing, otherwise the
// pending job restarts, or a new one is made for the area clipped to the document in the view.
void RequestDocumentRender(VoDocumentViewPort& view, const VoRect* payloadRect);
// The document view's render-now request ('DOCV', 104): drops the pending job and renders and draws
// the payload's rectangle, or the visible area, at once with the busy cursor off.
void RenderDocumentNow(VoDocumentViewPort& view, const VoRect* payloadRect);
