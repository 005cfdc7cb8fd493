// The paper-texture slots of the mottled background and the haze: each slot is a stored path, the
// picture loaded from it (not streamed) and the panel ids that open the texture browser, take its
// answer, clear the slot, load a file from elsewhere and show the slot's name. The browser is reached
// only through actions ('KeSw' 4011 with its window, then 'KeTr' 6 or 8), so it can be any recipient.
#pragma once

#include <cstdint>
#include <span>

#include "core/VoTypes.h"
#include "effects/messages/EffectMessages.h"
#include "platform/VoSmartPtr.h"

class VoActionData;
class VoEffectLayer;
class VoImage;

struct VoTextureSlot {
    const char* pathKey;    // the text member holding the stored path
    VoID windowPreference;  // path preference naming the browser window's interface file
    VoMessage open;         // opens the browser
    VoMessage answer;       // the browser's chosen file
    VoMessage clear;        // no texture
    VoMessage load;         // a file from the open-file dialog
    VoMessage label;        // the slot's name label
    VoID emptyLabel;        // string-table id of the label without a texture
    VoMessage lastItem{};   // start-item form: the pair the browser reports the last item to
};

// Which browser request a slot sends: the folder form (browser_msg::kOpenFolder) or the start-item form
// (browser_msg::kOpenStartItem).
enum class VoBrowserForm : uint8_t { kFolder, kStartItem };

namespace texture_slots {

inline constexpr VoID kTextureFolder = FourCC("PtxP");
inline constexpr VoID kResourceFolder = FourCC("ApFl");

// Reads the browser window named by the slot's preference and hands it over (browser_msg::kWindow; only when
// a window was read), then starts the browser on the texture folder in the given form (startItem: the
// start-item form's item to begin at).
void OpenBrowser(VoEffectLayer& effect, const VoTextureSlot& slot, VoBrowserForm form,
                 const VoString& startItem);
// The browser's answer (a VoSpecActionData): the file is read when it is a plain file; then the slot
// stores its path (relativized to the texture folder; the start-item form keeps ".\" in front of a path
// it relativized) and takes the picture. Anything else leaves the slot as it was.
void TakeAnswer(VoEffectLayer& effect, const VoTextureSlot& slot, VoSmartPtr<VoImage>& image,
                VoActionData* data, VoBrowserForm form);
// Empties the path and the picture and shows the slot's no-texture label.
void Clear(VoEffectLayer& effect, const VoTextureSlot& slot, VoSmartPtr<VoImage>& image);
// The open-file dialog: a picture read takes the slot with its full path unchanged and its name is
// shown; a cancel or an unreadable file changes nothing.
void LoadFromFile(VoEffectLayer& effect, const VoTextureSlot& slot, VoSmartPtr<VoImage>& image);
// The slot actions of a panel id: open (not handled), answer (handled), clear (not handled) and load
// (handled) of whichever slot the id belongs to; images[i] is slot i's picture, startItems[i] (may be
// null) the browser's start item. False when the id is no slot's open, answer, clear or load id.
bool ReceiveSlotAction(VoEffectLayer& effect, std::span<const VoTextureSlot> slots,
                       VoSmartPtr<VoImage>* images, int32_t id, VoActionData* data, VoBrowserForm form,
                       const VoString* startItems, bool& handled);
// Sends the slot's label text.
void SendLabel(VoEffectLayer& effect, const VoTextureSlot& slot, const VoString& text);

}  // namespace texture_slots
