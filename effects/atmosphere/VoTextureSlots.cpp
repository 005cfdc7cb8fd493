/*
 * Turns the panel ids of texture slots into work on two things that belong together: the effect's
 * text member with the stored path and the caller's pointer to the loaded picture.
 * ReceiveSlotAction finds the slot an id belongs to and passes its record to one of four
 * operations, which take their keys, preferences and reply pairs from it. Opening the browser only
 * sends actions; the chosen file comes back later as a separate answer action. A failed load
 * returns before either half of the slot is touched.
 */
#include "effects/atmosphere/VoTextureSlots.h"

#include "core/actions/TakePayload.h"
#include "core/actions/VoActionHandler.h"
#include "core/actions/VoKelTreeActionData.h"
#include "core/actions/VoSpecActionData.h"
#include "core/catalog/VoCat.h"
#include "core/paths/VoPathFunctions.h"
#include "core/settings/VoGlobals.h"
#include "core/settings/VoSettingsRecords.h"
#include "document/layers/VoEffectLayer.h"
#include "document/loading/VoImageLoading.h"
#include "effects/messages/EffectMessages.h"
#include "effects/shared/ResolveResourcePath.h"
#include "image/core/VoImage.h"
#include "os/Files.h"

namespace texture_slots {

namespace {

// Null when the member found under the key is not a string member. TakeAnswer then gives up, while
// Clear and LoadFromFile skip only the path and still change the picture.
VoMemberTemplate<VoString>* PathMember(VoEffectLayer& effect, const VoTextureSlot& slot) {
    return dynamic_cast<VoMemberTemplate<VoString>*>(effect.FindMember(slot.pathKey));
}

}  // namespace

void SendLabel(VoEffectLayer& effect, const VoTextureSlot& slot, const VoString& text) {
    VoSmartPtr<VoActionData> label(new VoStringActionData(text));
    VoActionHandler::Get().SendActionFrom(effect.LinkOwner(), slot.label, label.Get());
}

void OpenBrowser(VoEffectLayer& effect, const VoTextureSlot& slot, VoBrowserForm form,
                 const VoString& startItem) {
    VoActionHandler& handler = VoActionHandler::Get();
    // An empty preference or an unreadable window file skips only the window; the open request
    // below is still sent.
    const VoString windowFile = PreferencePath(slot.windowPreference);
    if (!windowFile.empty()) {
        VoSmartPtr<VoStreamable> window(LoadInterfaceRoot(windowFile.c_str(), nullptr));
        if (window) {
            VoSmartPtr<VoActionData> holder(new VoAppWinData(window.Get(), true));
            handler.SendActionFrom(effect.LinkOwner(), browser_msg::kWindow, holder.Get());
        }
    }
    VoSmartPtr<VoActionData> request;
    if (form == VoBrowserForm::kFolder) {
        request = VoSmartPtr<VoActionData>(new VoKelTreeActionData(
            PairOf(slot.clear), PairOf(slot.load), PairOf(slot.answer), kTextureFolder, PairOf(slot.label)));
    } else {
        // The start-item form also carries the pair for reporting the last item, the resource
        // folder and the item to begin at.
        request = VoSmartPtr<VoActionData>(new VoKelTreeStartItemActionData(
            PairOf(slot.clear), PairOf(slot.load), PairOf(slot.answer), kTextureFolder, PairOf(slot.label),
            PairOf(slot.lastItem), kResourceFolder, startItem));
    }
    // The id has to be chosen by the same test as the payload above, since the two forms send
    // different data classes.
    handler.SendActionFrom(
        effect.LinkOwner(),
        form == VoBrowserForm::kFolder ? browser_msg::kOpenFolder : browser_msg::kOpenStartItem,
        request.Get());
}

void TakeAnswer(VoEffectLayer& effect, const VoTextureSlot& slot, VoSmartPtr<VoImage>& image,
                VoActionData* data, VoBrowserForm form) {
    // Looked up before any file is read, so without a path member the picture stays as it was too.
    auto* path = PathMember(effect, slot);
    if (!path) return;
    TakePayload<VoSpecActionData>(slot.answer.type, slot.answer.id, data, [&](VoSpecActionData& chosen) {
        const CP_FileSpec spec = chosen.GetSpec();
        // Only plain files are read: a pipe or a device named here would block the interface.
        if (!os::IsRegularFile(spec.GetFullPath().c_str())) return;
        VoSmartPtr<VoImage> loaded;
        VoString full;
        LoadImageFromFile(loaded, spec, &full);
        if (!loaded) return;
        // The full path is kept beside the copy, because the comparison below needs it to tell
        // whether relativizing changed anything.
        VoString stored = full;
        if (form == VoBrowserForm::kFolder) {
            RelativizePathToFolder(stored, kTextureFolder);
        } else {
            // If this shortens the path to wood.jpg, the slot stores .\wood.jpg; if it leaves the
            // text alone, stored still equals full and gets no prefix.
            RelativizePathToFolderPair(stored, kTextureFolder, kResourceFolder);
            // ".\" only marks a path below the resource folder; a file from elsewhere keeps its full path.
            if (stored != full) stored = ".\\" + stored;
        }
        path->Set(stored);
        image = loaded;
    });
}

void Clear(VoEffectLayer& effect, const VoTextureSlot& slot, VoSmartPtr<VoImage>& image) {
    if (auto* path = PathMember(effect, slot)) path->Set(VoString());
    image = nullptr;
    const VoGlobals* globals = VoGlobals::Get();
    // Without globals an empty text is sent, so the label still loses the old name.
    SendLabel(effect, slot, globals ? globals->GetString(slot.emptyLabel) : VoString());
}

void LoadFromFile(VoEffectLayer& effect, const VoTextureSlot& slot, VoSmartPtr<VoImage>& image) {
    VoSmartPtr<VoImage> loaded;
    VoString name;
    VoString full;
    AskAndLoadImage(loaded, name, &full, true);
    if (!loaded) return;
    if (auto* path = PathMember(effect, slot)) path->Set(full);
    image = loaded;
    SendLabel(effect, slot, name);
}

bool ReceiveSlotAction(VoEffectLayer& effect, std::span<const VoTextureSlot> slots,
                       VoSmartPtr<VoImage>* images, int32_t id, VoActionData* data, VoBrowserForm form,
                       const VoString* startItems, bool& handled) {
    // Only the id is compared, not the message type, and the first match wins, so slots must not
    // share ids. Both images and a non-null startItems need an entry for each slot.
    for (size_t i = 0; i < slots.size(); ++i) {
        const VoTextureSlot& slot = slots[i];
        if (id == slot.open.id) {
            OpenBrowser(effect, slot, form, startItems ? startItems[i] : VoString());
            // The return value says that the id was a slot's; handled is a separate answer, so an
            // open request returns true with handled false.
            handled = false;
        } else if (id == slot.answer.id) {
            TakeAnswer(effect, slot, images[i], data, form);
            handled = true;
        } else if (id == slot.clear.id) {
            Clear(effect, slot, images[i]);
            handled = false;
        } else if (id == slot.load.id) {
            LoadFromFile(effect, slot, images[i]);
            handled = true;
        } else {
            continue;
        }
        return true;
    }
    // No slot matched, and handled keeps the value the caller gave it.
    return false;
}

}  // namespace texture_slots
