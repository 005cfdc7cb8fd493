// The payloads that open the texture and file browser from an effect's panel: the five actions it
// answers through (clear, load from elsewhere, the chosen file, the label text) with the folder it
// shows; the start-item form adds the last-item action, a second folder preference and the item to
// begin at. The window the browser shows itself in travels in a VoAppWinData.
#pragma once

#include <cstdint>

#include "core/actions/VoActionData.h"
#include "core/actions/VoAppWinData.h"
#include "core/actions/VoMessage.h"
#include "core/streaming/VoStreamable.h"
#include "platform/VoSmartPtr.h"

// One action the browser answers through.
struct VoActionPair {
    VoID type = 0;
    int32_t id = 0;
    bool operator==(const VoActionPair&) const = default;
};

constexpr VoActionPair PairOf(const VoMessage& message) {
    return {message.type, message.id};
}

class VoKelTreeActionData : public VoActionData {
public:
    VoKelTreeActionData() = default;
    VoKelTreeActionData(VoActionPair none, VoActionPair custom, VoActionPair specList, VoID folderPreference,
                        VoActionPair text, bool update = true)
        : VoActionData(update),
          none_(none),
          custom_(custom),
          specList_(specList),
          folder_(folderPreference),
          text_(text) {}

    // Sent with 0 when the user asks for no file.
    VoActionPair NoneAction() const { return none_; }
    // Sent with 0 when the user asks for a file from elsewhere.
    VoActionPair CustomAction() const { return custom_; }
    // Receives the chosen file.
    VoActionPair SpecListAction() const { return specList_; }
    VoID FolderPreference() const { return folder_; }
    // Receives the label text.
    VoActionPair TextAction() const { return text_; }

private:
    VoActionPair none_;
    VoActionPair custom_;
    VoActionPair specList_;
    VoID folder_ = 0;
    VoActionPair text_;
};

class VoKelTreeStartItemActionData : public VoKelTreeActionData {
public:
    VoKelTreeStartItemActionData() = default;
    VoKelTreeStartItemActionData(VoActionPair none, VoActionPair custom, VoActionPair specList,
                                 VoID folderPreference, VoActionPair text, VoActionPair lastItem,
                                 VoID secondFolderPreference, const VoString& startItem, bool update = true)
        : VoKelTreeActionData(none, custom, specList, folderPreference, text, update),
          lastItem_(lastItem),
          secondFolder_(secondFolderPreference),
          startItem_(startItem) {}

    VoActionPair LastItemAction() const { return lastItem_; }
    VoID SecondFolderPreference() const { return secondFolder_; }
    const VoString& StartItem() const { return startItem_; }

private:
    VoActionPair lastItem_;
    VoID secondFolder_ = 0;
    VoString startItem_;
};
