// The browser's folder navigator over the drives: rows that open, close and select; a selected row
// sends the files lying directly in its folder to the lists as ('KeFl', 3). Folders are read when their
// row opens, files when it is selected, in the platform's order; nothing is sorted.
#pragma once

#include "app/browser/VoKelTreeBase.h"

class VoKelFileTree : public VoKelTreeBase {
public:
    VO_CLASS_NAME("VoKelFileTree")

    VoKelFileTree() = default;

    // Members, send list and selection; the row lists are shared.
    VoView* Clone() override;
    // 1: list the selected row's files; 2: apply the expansion; 4: rebuild; 1201: clear.
    bool ApplyActionData(VoID type, int32_t id, VoActionData* data) override;

    // The drives when "StartPath" is empty (appended to the rows present), laid out and refreshed.
    void Rebuild() override;
    // Opens the top rows whose expander is unchecked and closes the others, then lays out.
    void ApplyExpansion() override;
    // Re-applies the expanders of the rows read, or reads the folder when the row has none yet.
    virtual void ExpandRow(VoKelTreeViewItem& row);

    VoString GetStartPath() const { return startPath_.Get(); }
    // Ids run on from 2 over the whole process and are never reused.
    static uint32_t LastItemID();

protected:
    uint32_t NextItemID() override;

private:
    VoMemberTemplate<VoString> startPath_{this, "StartPath", VoString()};
};
