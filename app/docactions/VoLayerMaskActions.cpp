#include "app/docactions/VoLayerMaskActions.h"

#include <atomic>
#include "app/docactions/VoSaveLayerActions.h"
#include "app/docview/VoDocumentView.h"
#include "app/files/VoFileWriting.h"
#include "app/files/VoFullResolution.h"

#include "core/parallel/VoParallel.h"
#include "core/paths/VoPathFunctions.h"
#include "core/registry/ClassRegistry.h"
#include "core/settings/PathPreference.h"
#include "core/settings/VoGlobals.h"
#include "core/settings/VoSettingsRecords.h"
#include "core/streamers/VoStreamerRegistry.h"
#include "document/dialogs/VoOpenDialog.h"
#include "document/layers/LoadImageFile.h"
#include "document/layers/VoImageStreamInfo.h"
#include "document/layers/VoLayerManager.h"
#include "image/core/VoTypedImage.h"
#include "image/utilities/MaskConversion.h"
#include "platform/CP_FileSpec.h"

VO_REGISTER_CLASS(VoOpenLayerMaskAction)
VO_REGISTER_CLASS(VoSaveLayerMaskAction)
VO_REGISTER_CLASS(VoSaveSelectionAction)
VO_REGISTER_CLASS(VoOpenSelectionAction)

namespace {

constexpr VoID kOpenFolder = FourCC("ImPa");
constexpr VoID kNoneExcluded[4] = {0, 0, 0, 0};

VoPathPreference* OpenFolderPreference() {
    VoGlobals* g = VoGlobals::Get();
    return EnsurePathPreference(g, kOpenFolder);
}

VoString Text(VoID id) {
    VoGlobals* g = VoGlobals::Get();
    return g ? g->GetString(id) : VoString();
}

// The picture of the image file chosen in the open dialog, or null (cancelled, unknown or damaged: a
// reader's failure adds nothing and goes no further). The chosen file's folder is remembered either way.
VoImagePtr ChooseAndReadImage(const VoString& title, bool readOption) {
    VoPathPreference* folder = OpenFolderPreference();
    VoString initial = "*.*";
    MakeFullPath(initial, folder ? folder->path : VoString());
    VoOpenDialog dialog;
    dialog.SetObjectClass("VoImage");
    if (!dialog.Show(&title, 0, 0, false, &initial) || dialog.CountFiles() < 1) return nullptr;
    CP_FileSpec* file = dialog.GetFile(1);  // counted from 1
    if (!file) return nullptr;
    const VoString path = file->GetFullPath();
    if (folder) folder->path = GetFolderFromPath(path, true);
    VoSmartPtr<VoStreamingInfo> info;
    if (readOption)
        info = VoSmartPtr<VoStreamingInfo>(new VoImageStreamInfo(true));
    else
        info = VoEmptyStreamingInfo();
    VoSmartPtr<VoLayer> layer = ReadLayerFile(*file, info);
    VoImagePtr image;
    if (layer) image = layer->GetDisplayImage();
    return image;
}

// Whether any pixel is less than opaque. The readers deliver every picture with an alpha channel, so
// a channel that is opaque throughout (a JPEG, an RGB PNG) carries no selection of its own.
bool HasTransparency(const VoImage& image) {
    if (!image.HasAlpha()) return false;
    std::atomic<bool> found{false};
    ParallelRows(0, image.GetHeight(), image.GetWidth(), [&](int32_t y0, int32_t y1) {
        PxRgbaBytes p;
        for (int32_t y = y0; y < y1 && !found.load(std::memory_order_relaxed); ++y)
            for (int32_t x = 0; x < image.GetWidth(); ++x) {
                image.GetPixelRgbaBytes(&p, x, y);
                if (p.a != 255) {
                    found = true;
                    break;
                }
            }
    });
    return found;
}

// The mask in force at the active layer written to a file chosen in the save dialog.
void SaveActiveMask(const VoString& title, const VoString& defaultName) {
    VoDocument* document = VoDocumentView::GetActiveDocumentOfView();
    VoLayerManager* root = document ? document->Layers() : nullptr;
    VoImagePtr mask;
    // A document edited on the proxy's working copy: the mask as the full-size document renders it.
    VoSmartPtr<VoDocument> full = document ? MakeFullSizeDocument(*document) : nullptr;
    if (full && RenderWholeDocument(*full)) mask = full->Layers()->GetMaskImageUpToActive();
    if (!mask && root) mask = root->GetMaskImageUpToActive();
    if (!mask) return;
    VoString name = defaultName;
    if (VoLayer* active = root->GetActiveLayer('G')) name = active->NameRef();
    std::vector<VoString> filters;
    BuildFileTypeFilters(filters, "VoImage", "NOCLASS", 0, kNoneExcluded, 0);
    SaveImageWithDialog(title, BaseFolderPath() + name, filters, *mask, nullptr);
}

}  // namespace

void VoOpenLayerMaskAction::Execute(void*, VoID, int32_t, VoActionData*) {
    VoSmartPtr<VoOpenLayerMaskAction> self;
    self = this;
    VoDocumentView* view = VoDocumentView::GetActive();
    VoDocument* document = view ? view->GetDocument() : nullptr;
    VoLayerManager* root = document ? document->Layers() : nullptr;
    if (!root || !root->GetActiveLayer('B')) return;
    const VoImagePtr image = ChooseAndReadImage("Open Layer Mask...", false);
    if (!image) return;
    VoLayer* layer = root->FindOrAddLayerOfClass("VoTransparencyLayer", Text(FourCC("TraL")), false, 1);
    if (!layer) return;
    layer->SetSourceImage(ToWorkingSize(*document, image).Get());
    layer->SetDirty(true, true);
    VoRect bounds;
    layer->AddDirtyRect(layer->GetBounds(bounds));
    view->UpdateDisplay(false);
}

void VoOpenSelectionAction::Execute(void*, VoID, int32_t, VoActionData*) {
    VoSmartPtr<VoOpenSelectionAction> self;
    self = this;
    VoDocumentView* view = VoDocumentView::GetActive();
    VoDocument* document = view ? view->GetDocument() : nullptr;
    VoLayerManager* root = document ? document->Layers() : nullptr;
    if (!root || !root->GetActiveLayer('B')) return;
    VoImagePtr image = ChooseAndReadImage("Open Selection...", true);
    if (!image) return;
    if (!HasTransparency(*image)) {
        // A picture without a selection of its own gives its grey levels.
        VoImagePtr mask(new VoTypedImageAlphaByte(image->GetWidth(), image->GetHeight()));
        ConvertToMask(*mask, *image);
        image = mask;
    }
    VoLayer* layer = root->FindOrAddLayerOfClass("VoMaskLayer", Text(FourCC("MskL")), false, 1);
    if (!layer) return;
    layer->SetSourceImage(ToWorkingSize(*document, image).Get());
    view->SetNeedsRender(false);
    view->UpdateDisplay(false);
}

void VoSaveLayerMaskAction::Execute(void*, VoID, int32_t, VoActionData*) {
    VoSmartPtr<VoSaveLayerMaskAction> self;
    self = this;
    SaveActiveMask("Save Layer Mask...", "LayerMask");
}

void VoSaveSelectionAction::Execute(void*, VoID, int32_t, VoActionData*) {
    VoSmartPtr<VoSaveSelectionAction> self;
    self = this;
    SaveActiveMask("Save Selection...", "Selection");
}
