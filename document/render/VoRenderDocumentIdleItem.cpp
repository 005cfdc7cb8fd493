/*
 * Turns render requests into either an immediate render or a single delayed job in the idle list.
 * Further requests and mouse button changes restart that job's delay, and a render-now request
 * removes it. Both routes end in the same helper, which renders a view rectangle and draws it.
 * PendingRenderItem is a plain pointer without a reference, so the constructor, destructor, Fire
 * and RenderDocumentNow must keep it in step with the job's life.
 */
#include "document/render/VoRenderDocumentIdleItem.h"

#include <algorithm>

#include "core/idle/VoIdleList.h"
#include "core/progress/RenderProgress.h"
#include "core/settings/VoGlobals.h"
#include "core/settings/VoPreferenceObj.h"
#include "core/settings/VoSettingsRecords.h"
#include "document/view/VoDocumentViewPort.h"
#include "os/LatencyTrace.h"

VoRenderDocumentIdleItem* PendingRenderItem = nullptr;
bool RenderSuspended = false;

namespace {

constexpr VoID kRenderDelayPreference = FourCC("REND");
constexpr uint32_t kTicksPerSecond = 60;

// A delay so long it never comes, for values past what the tick count can hold.
uint32_t DelayTicks(int32_t seconds) {
    // Multiplied in 64 bits so that a huge setting is capped and does not wrap: 3 seconds give 180
    // ticks, while anything above 71582788 seconds gives UINT32_MAX. Negative values count as 0.
    const uint64_t ticks = static_cast<uint64_t>(std::max(seconds, 0)) * kTicksPerSecond;
    return static_cast<uint32_t>(std::min<uint64_t>(ticks, UINT32_MAX));
}

// The area in view coordinates, clipped to the document's area in the view.
VoRect ClippedViewRect(const VoDocumentViewPort& view, const VoRect& documentRect) {
    return view.ClipToDocumentArea(view.DocumentToViewRect(documentRect));
}

// A cancelled render leaves the layer it was in half drawn: the view keeps showing the picture as it
// was until the render after the cancel has finished.
void RenderThenDraw(VoDocumentViewPort& view, const VoRect& viewRect) {
    os::trace::Mark("render", viewRect.left, viewRect.top, viewRect.right, viewRect.bottom);
    VoImagePtr composite = view.RenderViewRect(viewRect);
    os::trace::Mark("rendered");
    if (!LastRenderAborted) view.DrawViewRect(viewRect);
    os::trace::Mark("drawn into view");
}

// Both the job and the render-now request come through here; a 'REND' delay of 0 calls
// RenderThenDraw directly and leaves the busy cursor setting alone.
void RenderAndDraw(VoDocumentViewPort& view, const VoRect& viewRect) {
    VoGlobals* settings = VoGlobals::Get();
    if (settings) settings->EnableBusyCursor(false);
    RenderThenDraw(view, viewRect);
    if (settings) settings->EnableBusyCursor(true);
}

}  // namespace

int32_t RenderDelaySeconds() {
    VoGlobals* settings = VoGlobals::Get();
    VoStreamable* pref = settings ? settings->FindPreference(kRenderDelayPreference) : nullptr;
    // The preference may be stored as either of two integer classes, so both are tried; a null
    // pref fails both casts and ends at -1.
    if (auto* plain = dynamic_cast<VoInt32Preference*>(pref)) return plain->GetValue();
    if (auto* bound = dynamic_cast<VoInt32PreferenceObj*>(pref)) return bound->GetValue();
    return -1;
}

VoRenderDocumentIdleItem::VoRenderDocumentIdleItem(const VoRect& documentRect)
    : VoIdleItem(DelayTicks(RenderDelaySeconds()), CurrentTick()), rect_(documentRect) {
    PendingRenderItem = this;
}

VoRenderDocumentIdleItem::~VoRenderDocumentIdleItem() {
    if (PendingRenderItem == this) PendingRenderItem = nullptr;
}

bool VoRenderDocumentIdleItem::IsReady(uint32_t now) {
    if (RenderSuspended) {
        // Restarting on each check means the full delay still has to pass once the suspension
        // ends.
        Restart();
        return false;
    }
    return VoIdleItem::IsReady(now);
}

void VoRenderDocumentIdleItem::Fire() {
    // The view is looked up when the job fires, not kept from the request; with no active view
    // nothing renders.
    if (VoDocumentViewPort* view = GetActiveDocumentView())
        RenderAndDraw(*view, ClippedViewRect(*view, rect_));
    // The comparison spares a different job that became pending during the render.
    if (PendingRenderItem == this) PendingRenderItem = nullptr;
}

bool RestartPendingRender() {
    if (!PendingRenderItem) return false;
    PendingRenderItem->Restart();
    return true;
}

void SuspendDocumentRender() {
    RenderSuspended = true;
    RestartPendingRender();
}

void ResumeDocumentRender() {
    RenderSuspended = false;
    RestartPendingRender();
}

void RequestDocumentRender(VoDocumentViewPort& view, const VoRect* payloadRect) {
    if (!view.GetDocument()) return;
    const VoRect area = payloadRect ? *payloadRect : view.GetVisibleDocumentRect();
    const int32_t delay = RenderDelaySeconds();
    if (delay == 0) {
        RenderThenDraw(view, ClippedViewRect(view, area));
        return;
    }
    // The restart happens inside the condition and is reached only for a positive delay. A
    // restarted job keeps the area it was made with.
    if (delay < 0 || RestartPendingRender()) return;
    // Clipped in view coordinates but stored in document coordinates, because Fire converts it
    // again with the view's state at that time.
    VoSmartPtr<VoRenderDocumentIdleItem> item(
        new VoRenderDocumentIdleItem(view.ViewToDocumentRect(ClippedViewRect(view, area))));
    // The local pointer lets go on return, so the list's reference keeps the job alive; without
    // one, the destructor clears PendingRenderItem again.
    AddIdleItem(item.Get());
}

void RenderDocumentNow(VoDocumentViewPort& view, const VoRect* payloadRect) {
    if (PendingRenderItem) {
        // Removed first, while the pointer is still set; the destructor may already clear it if
        // the list held the last reference.
        RemoveIdleItem(PendingRenderItem);
        PendingRenderItem = nullptr;
    }
    const VoRect area = payloadRect ? *payloadRect : view.GetVisibleDocumentRect();
    RenderAndDraw(view, ClippedViewRect(view, area));
}
