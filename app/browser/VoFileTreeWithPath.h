// The browser's folder tree that opens at a folder below the base folder and can preselect the folder
// of a second path. It reads one level ahead to hide the expander of folders without subfolders, and
// also lists pictures whose name has no extension.
#pragma once

#include "app/browser/VoKelTreeBase.h"

class VoFileTreeWithPath : public VoKelTreeBase {
public:
    VO_CLASS_NAME("VoFileTreeWithPath")

    VoFileTreeWithPath() = default;

    VoView* Clone() override;
    // 1: list the selected row's files; 2: apply the expansion; 4: take the paths of a string payload and
    // rebuild; 1201: clear (both paths stay).
    bool ApplyActionData(VoID type, int32_t id, VoActionData* data) override;

    void Rebuild() override;
    // A row as the file tree makes it that also takes the entry's selected and expanded flags.
    VoKelTreeViewItem* MakeRow(int32_t unused, const VoKelFileTreeListItem& entry,
                               VoKelTreeRows& rows) override;
    void ApplyExpansion() override;
    // With probe set, the rows read are looked into once, so that rows without subfolders lose their
    // expander. 0 when the row has child rows, -1 when it has none.
    virtual int32_t ExpandRow(VoKelTreeViewItem& row, bool probe);
    // Accepted by extension, or, for a name without extension, by content as a picture.
    void AddFile(const CP_FileSpec& file) override;

    // The start path joined to the base folder becomes the one top row, selected and open.
    virtual void OpenPath(const VoString& path);
    virtual void SetSecondPath(const VoString& path) { secondPath_ = path; }
    virtual void SelectSecondPathFolder();
    // The first row read whose name is exactly the name becomes the selection; rows passed that were
    // selected drop it.
    virtual bool SelectFolderByName(const VoString& name);
    virtual bool SelectFolderByNameIn(const VoString& name, VoKelTreeViewItem& row);

    VoString GetStartPath() const { return startPath_; }
    VoString GetSecondPath() const { return secondPath_; }
    static uint32_t LastItemID();

protected:
    uint32_t NextItemID() override;

private:
    // Hides the expander and checks it without sending.
    static void DropExpander(VoKelTreeViewItem& row);

    VoString startPath_;
    VoIDMember zeroType_{this, "ZeroType", 0};
    VoInt32Member zeroId_{this, "ZeroID", 0};
    VoString secondPath_;
};
