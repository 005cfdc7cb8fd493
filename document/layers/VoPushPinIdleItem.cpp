/*
 * Sends the item's own pair through the shared handler on firing.
 */
#include "document/layers/VoPushPinIdleItem.h"

#include "core/actions/VoActionHandler.h"

void VoPushPinIdleItem::Fire() {
    VoActionHandler::Get().SendActionFrom(nullptr, VoFilePair(*this), nullptr);
}
