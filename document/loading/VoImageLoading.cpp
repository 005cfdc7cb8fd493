/*
 * Four entry points, two that ask through a dialog and two that take a known file, run their work
 * as a lambda inside NullOnFailure, and all read through ReadImageFile. An early return in a
 * lambda therefore leaves the result null, just as an exception does. Strings handed back are not
 * rolled back when reading fails.
 */
#include "document/loading/VoImageLoading.h"

#include <memory>

#include "core/streamers/VoStreamerRegistry.h"
#include "document/dialogs/VoOpenDialog.h"
#include "document/layers/LoadImageFile.h"
#include "image/core/VoImage.h"
#include "os/Debug.h"
#include "platform/CP_BaseException.h"

namespace {

const char kImageClass[] = "VoImage";
const char kDialogTitle[] = "Open Image...";

// Only AskAndLoadImageFrom reads and writes it; UI thread only.
VoString& RememberedImagePath() {
    static VoString path;
    return path;
}

// Callers (effects, materials, browsers) rely on a null image for every failure: nothing may escape.
template <class Body>
VoSmartPtr<VoImage>& NullOnFailure(VoSmartPtr<VoImage>& result, Body&& body) {
    // Emptied first, so a body that returns early cannot leave the caller's previous image in
    // place.
    result = nullptr;
    try {
        body();
    } catch (...) {
        // Must run inside the handler, where the current exception still exists.
        os::OutputDebugStringA(("Orvelle: no image: " + CP_DescribeCurrentException() + "\n").c_str());
        result = nullptr;
    }
    return result;
}

// The display image of the layer the file's reader delivers, into result.
void ReadImageFile(VoSmartPtr<VoImage>& result, const CP_FileSpec& spec) {
    // When no layer is delivered, result keeps the null it was given by NullOnFailure.
    if (VoSmartPtr<VoLayer> layer = ReadLayerFile(spec, VoEmptyStreamingInfo()))
        result = layer->GetDisplayImage();
}

}  // namespace

VoSmartPtr<VoImage>& AskAndLoadImage(VoSmartPtr<VoImage>& result, VoString& name, VoString* fullPath,
                                     bool load) {
    return NullOnFailure(result, [&] {
        auto dialog = std::make_unique<VoOpenDialog>();
        dialog->SetObjectClass(kImageClass);
        if (!dialog->Ask(kDialogTitle, false)) return;
        const CP_FileSpec* chosen = dialog->GetFile(1);
        if (!chosen) return;
        const VoString path = chosen->GetFullPath();
        name = chosen->GetName();
        if (fullPath) *fullPath = path;
        // The strings are already set, so after a failed read the caller still knows which file
        // was chosen.
        if (load) ReadImageFile(result, CP_FileSpec::ConstructFromPath(path));
    });
}

VoSmartPtr<VoImage>& AskAndLoadImageFrom(VoSmartPtr<VoImage>& result, VoString* path,
                                         const VoString& startPath) {
    return NullOnFailure(result, [&] {
        // Decided before path is written, so it holds even if the caller passes one string as both
        // path and startPath. It governs the dialog's start as well as the remembering below: a
        // call with its own start path leaves the remembered one alone.
        const bool fromRemembered = startPath.empty();
        const VoString start = fromRemembered ? RememberedImagePath() : startPath;
        auto dialog = std::make_unique<VoOpenDialog>();
        dialog->SetObjectClass(kImageClass);
        if (dialog->AskWithPath(kDialogTitle, start.c_str(), false)) {
            if (const CP_FileSpec* chosen = dialog->GetFile(1)) {
                const VoString chosenPath = chosen->GetFullPath();
                if (path) *path = chosenPath;
                // A damaged file gives no image and is still remembered.
                ReadImageFile(result, CP_FileSpec::ConstructFromPath(chosenPath));
            }
        }
        // Without a path argument nothing is remembered, even after a successful choice.
        if (fromRemembered && path) RememberedImagePath() = *path;
    });
}

VoSmartPtr<VoImage>& LoadImageFromFile(VoSmartPtr<VoImage>& result, const CP_FileSpec& spec,
                                       VoString* fullPath) {
    return NullOnFailure(result, [&] {
        if (fullPath) *fullPath = spec.GetFullPath();
        ReadImageFile(result, spec);
    });
}

VoSmartPtr<VoImage>& LoadImageFromPath(VoSmartPtr<VoImage>& result, const VoString& path) {
    // The spec is built inside the lambda so that a failure in building it also ends as a null
    // image.
    return NullOnFailure(result, [&] { ReadImageFile(result, CP_FileSpec::ConstructFromPath(path)); });
}
