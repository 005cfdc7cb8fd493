/*
 * Sends the layers-rendered message from the idle list, with the caller's pointer remembering the
 * item that waits there.
 */
#include "app/docview/VoLayersRenderedIdleItem.h"

#include "app/docview/VoDocumentView.h"
#include "core/actions/VoActionHandler.h"
#include "core/idle/VoIdleList.h"
#include "core/settings/VoGlobals.h"
#include "document/messages/DocumentMessages.h"

void VoLayersRenderedIdleItem::Schedule(VoSmartPtr<VoIdleItem>& waiting) {
    VoGlobals* g = VoGlobals::Get();
    if (!g) {
        VoLayersRenderedIdleItem now;
        now.Fire();
        return;
    }
    // A set pointer is not enough: it can still hold an item that has left the list.
    if (waiting && g->GetIdleList().Contains(waiting.Get())) return;
    waiting = VoSmartPtr<VoIdleItem>(new VoLayersRenderedIdleItem());
    AddIdleItem(waiting.Get());
}

void VoLayersRenderedIdleItem::Fire() {
    VoActionHandler::Get().SendFrom(this, layerview_msg::kLayersRendered);
}
