// The skin registry: tile ids paired with skin entries in the order read (an id may repeat; lookups find
// the first). The global one lives in the settings object for the program's life.
#pragma once

#include <utility>
#include <vector>

#include "core/settings/VoSkinBase.h"
#include "ui/skins/VoSkinEntry.h"

class VoSkin : public VoSkinBase {
public:
    VO_CLASS_NAME("VoSkin")
    using Pair = std::pair<VoID, VoSkinEntry>;

    // The settings object's registry, or null.
    static VoSkin* Global();

    VoSkinEntry* Find(VoID tileId);
    bool IsEmpty() const { return entries_.empty(); }
    size_t Count() const { return entries_.size(); }
    void Append(VoID tileId, const VoSkinEntry& entry) { entries_.emplace_back(tileId, entry); }
    std::vector<Pair>& Entries() { return entries_; }
    // Releases every cached image; the next use loads (and tints) again.
    void DropImages();

    void WriteTo(VoStream& stream) override;
    // Loads the skin the 'SKN1' list names under the 'MSKN' id; the stream itself is not read.
    void ReadFrom(VoStream& stream) override;
    // Loads the listed skin of that id, its path taken as it stands.
    virtual void LoadSkin(VoID skinId);
    virtual void WriteWithImages(VoStream& stream);
    virtual void ReadWithImages(VoStream& stream);
    void AssignEntriesFrom(const VoSkinBase& other) override;

    // Reads tile ids and entries of the skin-file form until 'Done' or the end of the input; false when
    // the input ended first (the entries read stay).
    bool ReadBody(VoStream& stream);

private:
    void WritePairs(VoStream& stream, bool withImages);
    bool ReadPairs(VoStream& stream, bool withImages);
    // Opens a skin file, reads its head and body; false when it could not be read.
    bool LoadFile(const VoString& path);

    std::vector<Pair> entries_;
};
