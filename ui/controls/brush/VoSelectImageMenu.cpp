/*
 * Builds the pop-up from which a tool picks a source picture and turns the pick into messages. An
 * opener removes earlier choosers, loads one from its interface file, stores two reply pairs in it
 * and hands it the opening press, which fills the list with layer items. An item's release sends
 * its layer on the item's own pair; the action that handles it marks the payload and forwards it
 * on the chooser's layer pair, then sends the tool-select notice. The reply pairs live in the
 * chooser, so it has to exist until the action has read them.
 */
#include "ui/controls/brush/VoSelectImageMenu.h"
#include "core/actions/TakePayload.h"

#include "core/actions/VoActionHandler.h"
#include "core/registry/ClassRegistry.h"
#include "core/settings/PathPreference.h"
#include "core/settings/VoGlobals.h"
#include "core/settings/VoSettingsRecords.h"
#include "core/streaming/VoStream.h"
#include "document/layers/VoImageLayer.h"
#include "document/layers/VoLayerActionData.h"
#include "document/layers/VoStreamingLayer.h"
#include "document/loading/VoImageLoading.h"
#include "document/messages/DocumentMessages.h"
#include "document/model/VoDocument.h"
#include "document/view/VoDocumentViewPort.h"
#include "image/core/VoImage.h"
#include "ui/messages/UiMessages.h"
#include "ui/windows/VOAppWindow.h"
#include "ui/windows/VoInterfaceLoading.h"
#include "ui/windows/VoWin.h"

VO_REGISTER_CLASS(VoSelectImageMenu)
VO_REGISTER_CLASS(VoSelectImageMenuItem)
VO_REGISTER_CLASS(VoSelectImageAction)

namespace {

constexpr VoID kBaseEntry = FourCC("THRD");
constexpr VoID kFourthEntry = FourCC("FRTH");
constexpr VoID kChooserWithFile = FourCC("SIMR");
constexpr VoID kChooserNoTran = FourCC("SIMG");
constexpr VoID kNewItemText = FourCC("9200");
const char kMenuFile[] = ".\\Styles\\Controls\\SelectImageMenu.iqu";
const char kMenuNoTranFile[] = ".\\Styles\\Controls\\SelectImageMenuNoTran.iqu";
const char kItemFile[] = ".\\Styles\\Controls\\SelectImageMenuItem.iqu";

// Works by view ID, so no pointer to the open chooser is needed. Both IDs are tried because the
// caller does not know which interface file the earlier one came from.
void RemoveChoosers() {
    VOAppWindow* app = SettingsAppWindow();
    if (!app) return;
    app->RemoveSubViewByID(kChooserWithFile);
    app->RemoveSubViewByID(kChooserNoTran);
}

// The image dialog starts in the folder of the 'ImPa' path, showing every file.
VoString ImageDialogStart() {
    const VoGlobals* g = VoGlobals::Get();
    auto* preference = FindPathPreference(g, FourCC("ImPa"));
    VoString folder = preference ? preference->path : VoString();
    // Cuts the file name off and keeps the separator: "C:\Pics\a.png" has its last separator at
    // index 7, so the first 8 characters stay and the result is "C:\Pics\*.*". A path without a
    // separator gives just "*.*".
    const size_t cut = folder.find_last_of("\\/");
    folder = cut == VoString::npos ? VoString() : folder.substr(0, cut + 1);
    return folder + "*.*";
}

// A null image is a valid request: it gives the image layer without pictures that both empty
// choices use.
VoSmartPtr<VoImageLayer> NewImageLayer(VoImage* image) {
    VoSmartPtr<VoImageLayer> layer(new VoImageLayer());
    layer->SetName("ImageLayer");
    if (image)
        layer->SetSourceImage(image);
    else
        layer->ClearImages();
    return layer;
}

}  // namespace

// ---- the chooser

void VoSelectImageMenu::WriteTo(VoStream& stream) {
    VoMenu::WriteTo(stream);
    if (stream.GetVersion() >= 1.0f) return;
    // ReadFrom takes these two back by position, so the type must stay ahead of the ID.
    stream.WriteID(layerType_.Get(), "LayerActionType");
    stream.WriteID(layerId_.Get(), "LayerActionID");
}

void VoSelectImageMenu::ReadFrom(VoStream& stream) {
    VoMenu::ReadFrom(stream);
    // Newer streams hold nothing extra here; reading on would consume data that belongs to
    // whatever follows the menu.
    if (stream.GetVersion() >= 1.0f) return;
    layerType_ = stream.ReadID();
    layerId_ = stream.ReadID();
}

VoView* VoSelectImageMenu::Clone() {
    auto* copy = new VoSelectImageMenu();
    copy->VoMenu::CopyFrom(*this);
    copy->layerType_ = layerType_.Get();
    copy->layerId_ = layerId_.Get();
    copy->toolType_ = toolType_.Get();
    copy->toolId_ = toolId_.Get();
    // A plain field that the base copy cannot know about, so it has to be carried over here.
    copy->showLayers_ = showLayers_;
    return copy;
}

void VoSelectImageMenu::OnMouseDown(const CP_Point& p) {
    VoDocument* document = GetActiveDocument();
    VoLayerManager* root = document ? document->Layers() : nullptr;
    VoLayer* base = root ? root->GetBaseLayer() : nullptr;
    VoWin* list = GetDropDown();
    auto* baseItem = list ? dynamic_cast<VoSelectImageMenuItem*>(list->FindSubView(kBaseEntry)) : nullptr;
    // Without a document or a base layer the entry is given null, which also drops a layer left
    // from an earlier opening.
    if (baseItem) baseItem->SetLayer(base);
    if (list && showLayers_) {
        list->RemoveSubViewByID(kFourthEntry);
        if (baseItem) baseItem->SetText(base ? base->NameRef() : VoString(), false);
        const VoPoint from = baseItem ? baseItem->GetPosition() : VoPoint(0, 0);
        int32_t n = 0;
        const VoLayerList layers = root ? root->SubLayers() : VoLayerList();
        // An active layer that takes its picture from a layer (an effect's source) is not offered its own
        // output, nor a layer that takes its picture from it. Other choosers may well pick their own layer.
        VoLayer* opener = root ? root->GetActiveLayer('G') : nullptr;
        if (opener && !opener->FindMember("SourceLayer")) opener = nullptr;
        for (const VoSmartPtr<VoLayer>& layer : layers) {
            // The base layer already has the 'THRD' entry, so listing it here would offer it
            // twice.
            if (!layer || layer.Get() == base) continue;
            if (opener && VoStreamingLayer::LeadsBackTo(layer.Get(), opener)) continue;
            VoSmartPtr<VoSelectImageMenuItem> item = LoadInterfaceViewAs<VoSelectImageMenuItem>(kItemFile);
            if (!item) continue;
            ++n;
            // n counts only the items actually built, so skipped layers leave no gaps. With the
            // base entry at y 40 and items 20 high, the first lands at 60 and the second at 80,
            // while the list grows by 20 for each.
            item->SetPosition(VoPoint(from.x, from.y + n * item->GetHeight()), false);
            item->SetLayer(layer.Get());
            item->SetText(layer->NameRef(), false);
            list->SetSize(
                CP_Size{list->GetWidth(), static_cast<int16_t>(list->GetHeight() + item->GetHeight())}, false,
                false);
            list->AddSubView(VoSmartPtr<VoView>(item), false);
        }
    }
    // Comes last so that the list already has its items and final height when the base class
    // handles the press.
    VoMenu::OnMouseDown(p);
}

void VoSelectImageMenu::AddItemLike(VoSelectImageMenuItem* model, VoLayer* layer) {
    VoWin* list = GetDropDown();
    if (!model || !list) return;
    // Built field by field instead of cloned, so the new item takes the model's look but not its
    // layer.
    VoSmartPtr<VoSelectImageMenuItem> item(new VoSelectImageMenuItem());
    item->SetSkinTiles(model->GetSkinTiles());
    item->SetMaskTiles(model->GetMaskTiles());
    item->SetOpacity(1.0f);
    item->SetSize(CP_Size{model->GetWidth(), model->GetHeight()}, false, false);
    const VoPoint at = model->GetPosition();
    item->SetPosition(VoPoint(at.x, at.y + model->GetHeight()), false);
    item->SetCachedTextColor(model->GetCachedTextColor());
    item->SetEnabledColor(model->GetEnabledColor());
    item->SetDisabledColor(model->GetDisabledColor());
    // Same action type, next ID: a model on ID 3 gives an item on ID 4, so the two releases can be
    // told apart.
    item->SetAction(model->GetActionType(), model->GetActionID() + 1);
    const VoGlobals* g = VoGlobals::Get();
    item->SetText(g ? g->GetString(kNewItemText) : VoString(), false);
    item->SetLayer(layer);
    item->SetTextStyle(model->GetTextStyle());
    item->SetTextInset(model->GetTextInset());
    item->SetJustify(model->GetJustify());
    item->SetTableID(model->GetTableID());
    list->AddSubView(VoSmartPtr<VoView>(item), true);
    item->Show(true);
    const VoRect frame = item->GetFrame();
    // Grows the list only if the item reaches its lower edge. With a model 20 high and an item
    // ending at 100, a list 100 high becomes 120, while one of 101 stays as it is.
    if (frame.bottom >= list->GetHeight())
        list->SetSize(CP_Size{list->GetWidth(), static_cast<int16_t>(list->GetHeight() + model->GetHeight())},
                      true, true);
}

// ---- layer items

VoView* VoSelectImageMenuItem::Clone() {
    auto* copy = new VoSelectImageMenuItem();
    copy->CopyFrom(*this);
    // Only the reference is copied, so the clone stands for the same layer and not for a
    // duplicate.
    copy->layer_ = layer_;
    return copy;
}

void VoSelectImageMenuItem::SetLayer(VoLayer* layer) {
    layer_ = layer;
}

VoLayer* VoSelectImageMenuItem::GetLayer() const {
    return layer_.Get();
}

void VoSelectImageMenuItem::OnMouseUp(const CP_Point& p) {
    // Closing the chooser releases the list that holds this item.
    VoSmartPtr<VoView> self;
    self = this;
    // A reference of its own, taken before the base handler runs, so that what is sent does not
    // depend on what that handler does to the item.
    VoSmartPtr<VoLayer> layer = layer_;
    VoCtrl::OnMouseUp(p);
    VoSmartPtr<VoLayerActionData> chosen(new VoLayerActionData(layer.Get()));
    // Must go out before RemoveChoosers, because the action reads the reply pairs from the
    // chooser.
    VoActionHandler::Get().SendActionFrom(this, VoFilePair(*this), chosen.Get());
    SetCtrlState(kVoCtrlNormal);
    RemoveChoosers();
}

// ---- the choices

void VoSelectImageAction::SetTarget(VoActionTarget* target) {
    VoActionStreamable::SetTarget(target);
    // The cast gives null for a target that is not a chooser, and Execute then does nothing.
    menu_ = dynamic_cast<VoSelectImageMenu*>(target);
}

void VoSelectImageAction::Execute(void*, VoID type, int32_t id, VoActionData* data) {
    if (!menu_) return;
    // Holds the chooser for the whole call: a listener to the first send may close it, and its
    // tool-select pair is still read afterwards.
    VoSmartPtr<VoSelectImageMenu> menu;
    menu = menu_;
    VoSmartPtr<VoImageLayer> made;
    VoSmartPtr<VoActionData> payload;
    switch (GetActionID()) {
        case select_image_msg::kFromFile.id: {
            VoSmartPtr<VoImage> image;
            VoString path;
            AskAndLoadImageFrom(image, &path, ImageDialogStart());
            // If no image comes back, the return below ends the choice without any message, so not
            // even the tool-select notice goes out.
            if (!image) return;
            made = NewImageLayer(image.Get());
            payload = VoSmartPtr<VoActionData>(new VoLayerActionData(made.Get(), 'L', path));
            break;
        }
        case select_image_msg::kTransparent.id:
        case select_image_msg::kBlank.id:
            made = NewImageLayer(nullptr);
            // Both empty choices get the same kind of layer; only the payload's letter, 'T' or
            // 'B', tells the receiver which one was picked.
            payload = VoSmartPtr<VoActionData>(new VoLayerActionData(
                made.Get(), GetActionID() == select_image_msg::kTransparent.id ? 'T' : 'B'));
            break;
        case select_image_msg::kLayer.id:
            // The item's payload is marked 'U' in place and passed on, so the layer needs no
            // second wrapping.
            TakePayload<VoLayerActionData>(type, id, data,
                                           [](VoLayerActionData& layer) { layer.SetKind('U'); });
            payload = data;
            break;
        default:
            return;
    }
    VoActionHandler& handler = VoActionHandler::Get();
    // The choice goes first, so that whoever reacts to the notice has already been sent the new
    // picture.
    handler.SendActionFrom(this, VoFilePair(menu->GetLayerActionType(), menu->GetLayerActionID()),
                           payload.Get());
    VoSmartPtr<VoInt32ActionData> notice(new VoInt32ActionData(0, true));
    handler.SendActionFrom(this, VoFilePair(menu->GetToolSelectType(), menu->GetToolSelectID()),
                           notice.Get());
}

// ---- openers

namespace {

// Common path of the three openers. A null showLayers leaves the flag as the loaded chooser has
// it. When the file gives no chooser the result is null, but earlier choosers are gone by then.
VoSmartPtr<VoSelectImageMenu> OpenChooser(const char* file, const CP_Point& p, VoID layerType,
                                          int32_t layerId, VoID toolType, int32_t toolId,
                                          const bool* showLayers) {
    // An earlier chooser left hidden (after a file or empty-layer choice) goes first.
    RemoveChoosers();
    VoSmartPtr<VoSelectImageMenu> menu = LoadInterfaceViewAs<VoSelectImageMenu>(file);
    if (!menu) return menu;
    if (showLayers) menu->SetShowLayers(*showLayers);
    menu->Hide(true);
    menu->SetToolSelectType(toolType);
    menu->SetToolSelectID(toolId);
    VOAppWindow* app = SettingsAppWindow();
    if (app) app->AddSubView(VoSmartPtr<VoView>(menu), false);
    menu->SetLayerAction(layerType, layerId);
    menu->SetPosition(VoPoint(p.h, p.v), false);
    VoActionHandler::Get().Send(docview_msg::kDialogShown);
    // The opening press is passed on by hand so that the list opens at once. It follows
    // SetShowLayers because the handler reads that flag while filling the list.
    menu->OnMouseDown(p);
    return menu;
}

}  // namespace

VoSmartPtr<VoSelectImageMenu> ShowSelectImageMenu(const CP_Point& p, VoID layerType, int32_t layerId,
                                                  VoID toolType, int32_t toolId, bool showLayers,
                                                  bool withFile) {
    // The flag goes by address so that OpenChooser can tell false from not given; the pointer is
    // used only during the call.
    return OpenChooser(withFile ? kMenuFile : kMenuNoTranFile, p, layerType, layerId, toolType, toolId,
                       &showLayers);
}

VoSmartPtr<VoSelectImageMenu> ShowSelectImageMenuDefault(const CP_Point& p, VoID layerType, int32_t layerId,
                                                         VoID toolType, int32_t toolId) {
    return OpenChooser(kMenuFile, p, layerType, layerId, toolType, toolId, nullptr);
}

VoSmartPtr<VoSelectImageMenu> ShowSelectImageMenuNoTran(const CP_Point& p, VoID layerType, int32_t layerId,
                                                        VoID toolType, int32_t toolId) {
    return OpenChooser(kMenuNoTranFile, p, layerType, layerId, toolType, toolId, nullptr);
}
