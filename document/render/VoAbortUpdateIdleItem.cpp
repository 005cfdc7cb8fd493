/*
 * Keeps at most one pending job that repeats a cancelled render. Scheduling restarts that job or
 * adds a new one to the idle list; the job holds back while it may not run, then sends the
 * render-now action if the last render is still marked aborted and no ordinary render is pending.
 */
#include "document/render/VoAbortUpdateIdleItem.h"

#include "core/actions/VoActionHandler.h"
#include "core/idle/VoIdleList.h"
#include "core/progress/RenderProgress.h"
#include "core/settings/VoGlobals.h"
#include "document/messages/DocumentMessages.h"
#include "document/render/VoRenderDocumentIdleItem.h"

VoAbortUpdateIdleItem* PendingAbortUpdateItem = nullptr;

VoAbortUpdateIdleItem::~VoAbortUpdateIdleItem() {
    // A newer job may be pending by now, and its pointer must survive.
    if (PendingAbortUpdateItem == this) PendingAbortUpdateItem = nullptr;
}

bool VoAbortUpdateIdleItem::IsReady(uint32_t now) {
    if (RenderSuspended) return false;
    if (VoGlobals* settings = VoGlobals::Get(); settings && settings->IsInterfaceBusy()) return false;
    return VoIdleItem::IsReady(now);
}

void VoAbortUpdateIdleItem::Fire() {
    // Cleared before sending, so that scheduling during the action makes a new job and does not
    // restart this one.
    PendingAbortUpdateItem = nullptr;
    if (LastRenderAborted && !PendingRenderItem)
        VoActionHandler::Get().SendActionFrom(this, docview_msg::kRenderNow, nullptr);
}

void ScheduleAbortUpdate() {
    if (PendingAbortUpdateItem) {
        PendingAbortUpdateItem->Restart();
        return;
    }
    if (RenderDelaySeconds() < 0) return;
    VoSmartPtr<VoAbortUpdateIdleItem> item(new VoAbortUpdateIdleItem());
    AddIdleItem(item.Get());
    // Only a job the list holds is pending; without settings nothing would ever run it.
    if (item->GetRefCount() > 1) PendingAbortUpdateItem = item.Get();
}
