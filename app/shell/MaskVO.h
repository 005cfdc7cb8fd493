// The application object's host-mode part and its first documents: the confirmation and the
// cancellation of a host-mode edit, the document made of the plug-in's picture, the file named on the
// command line, the start actions each main window gets, and the deletions an update left behind.
#pragma once

#include "core/actions/VoAction.h"
#include "ui/views/VoView.h"

class VOHost;

class MaskVO {
public:
    // Registers ('FILE', 101) and ('FILE', 102) with the action handler, this object as owner.
    explicit MaskVO(VOHost* host);
    virtual ~MaskVO();
    MaskVO(const MaskVO&) = delete;
    MaskVO& operator=(const MaskVO&) = delete;

    // In host mode: 101 hands the result back and closes the application window (true), 102 closes it
    // with nothing handed back (false). Everything else, and everything outside host mode: false.
    virtual bool HandleAction(VoID type, int32_t id, VoActionData* data);

    // Whether a host-mode run may end now. Once the user confirmed or cancelled, or while the document
    // holds no change, yes; otherwise the user is asked: hand the result back (confirmed here, yes),
    // discard it (yes) or stay (no). Outside host mode always yes.
    bool MayEndHostRun();
    // Whether the user confirmed or cancelled the host-mode run.
    bool IsHostRunDecided() const { return decided_; }

    // The plug-in's picture (and mask) as the base layer of a new document in the active view.
    void NewDocumentFromHostPicture();
    // The file (internal full path) opened as a picture in a new document, or as a document file.
    void OpenDocumentFile(const VoString& path);

    VOHost* GetHost() const { return host_; }

private:
    // Hands the result back; with closeWindow the application window is told to close.
    void Confirm(bool closeWindow);
    VOHost* host_;
    bool decided_ = false;
    bool asking_ = false;
    VoSmartPtr<VoAction> action_;
};

// The actions a main window gets as it opens: ('RnBt', 1) when 'REND' is -1, else ('RnBt', 2); ('VIEW',
// 22) with the label of the 'SelL' display mode; in host mode ('UISE', 4, 3, 1, 2, 5).
void SendWindowStartActions(void* sender);
// Works off "DeleteFiles.iqk" in the Updates folder under 'CATP': each entry that names a file inside
// the base folder is unlinked (never a folder, never what a final link names); the list goes too.
void WorkOffDeletionList();

// A window that stops every command its children pass up.
class MaskVOWindow : public VoView {
public:
    VO_CLASS_NAME("MaskVOWindow")
    VoView* Clone() override;
    void HandleCommand(uint32_t, VoView*, VoID*) override {}
};
