/*
 * Opens an image chooser when the mouse is released. The menu is loaded, given the button's stored
 * settings while hidden, added to the application window and positioned there; after a message
 * announces it, it receives a mouse-down of its own to start its tracking.
 */
#include "app/docactions/VoSourceButton.h"

#include "core/actions/VoActionHandler.h"
#include "core/catalog/VoCat.h"
#include "core/registry/ClassRegistry.h"
#include "document/messages/DocumentMessages.h"
#include "ui/controls/brush/VoSelectImageMenu.h"
#include "ui/windows/VoInterfaceLoading.h"

VO_REGISTER_CLASS(VoSourceButton)

VoView* VoSourceButton::Clone() {
    // Each streamed member is copied by hand after CopyFrom, so a new member needs a line here
    // too.
    auto* copy = new VoSourceButton();
    copy->CopyFrom(*this);
    copy->startPoint_ = startPoint_.Get();
    copy->layerType_ = layerType_.Get();
    copy->layerId_ = layerId_.Get();
    copy->toolType_ = toolType_.Get();
    copy->toolId_ = toolId_.Get();
    copy->useLayer_ = useLayer_.Get();
    return copy;
}

void VoSourceButton::OnMouseUp(const CP_Point& p) {
    VoCtrl::OnMouseUp(p);
    VoSmartPtr<VoSourceButton> self;
    self = this;
    // A missing file, or one that holds something else, opens nothing.
    VoSmartPtr<VoSelectImageMenu> menu(dynamic_cast<VoSelectImageMenu*>(LoadInterfaceRoot(
        ".\\Styles\\Controls\\SelectImageMenu.iqu",
        [](const VoStreamable& o) { return dynamic_cast<const VoSelectImageMenu*>(&o) != nullptr; })));
    // The menu needs this window as its parent; without one, the loaded menu is simply released.
    VOAppWindow* app = SettingsAppWindow();
    if (!menu || !app) return;
    menu->SetShowLayers(useLayer_.Get());
    menu->Hide(true);
    menu->SetToolSelectType(toolType_.Get());
    menu->SetToolSelectID(static_cast<int32_t>(toolId_.Get()));
    app->AddSubView(VoSmartPtr<VoView>(menu), false);
    menu->SetLayerAction(layerType_.Get(), static_cast<int32_t>(layerId_.Get()));
    // The start point is relative to the button, so it is converted to root coordinates for
    // placing the menu.
    menu->SetPosition(LocalToRoot(startPoint_.Get()), false);
    VoActionHandler::Get().Send(docview_msg::kDialogShown);
    const VoPoint at = startPoint_.Get();
    menu->OnMouseDown(CP_Point(static_cast<int16_t>(at.x), static_cast<int16_t>(at.y)));
}
