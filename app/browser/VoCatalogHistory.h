// A short list of file paths, newest first, kept by the browser for the history and the favourites of
// one browse kind. The caller gives the length limit on every addition. It is a view class only so that
// interface files can create and stream it by name; nothing shows it.
#pragma once

#include <cstdint>
#include <vector>

#include "ui/views/VoView.h"

class VoCatalogHistory : public VoView {
public:
    VO_CLASS_NAME("VoCatalogHistory")

    // The view part and the paths.
    VoView* Clone() override;
    // A line break, the count, 'id10' and the path for each path, 'Done', a line break. Nothing of the
    // view part is written.
    void WriteTo(VoStream& stream) override;
    // Appends the paths read. The count is not trusted: the list ends at 'Done' or at the end of the
    // stream, whichever comes first.
    void ReadFrom(VoStream& stream) override;

    // An equal path (case counted) leaves its place; the path goes first; a list that held the limit or
    // more before the insertion gives up its last path.
    virtual void AddPath(const VoString& path, uint32_t limit);

    const std::vector<VoString>& Paths() const { return paths_; }

private:
    std::vector<VoString> paths_;
};

// The catalogue an interface file holds, or null when the file is missing, is no plain file, cannot be
// opened for reading and writing (a catalogue that could not be written back is not read either), holds
// another class (refused before it is built) or does not read.
VoSmartPtr<VoCatalogHistory> ReadCatalogFile(const VoString& fullPath);
// The catalogue as an interface file, written whole or not at all; false when it could not be written.
bool WriteCatalogFile(const VoString& fullPath, VoCatalogHistory& catalogue);
