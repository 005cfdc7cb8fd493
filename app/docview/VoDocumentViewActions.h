// The document window's interface-file actions on the document view: listed in a view's "Actions" with
// the pair the file gives, each acts on the view it is attached to (or the active document view) and
// does nothing when that is no document view.
#pragma once

#include "core/actions/VoActionStreamable.h"
#include "core/actions/VoTypedAction.h"
#include "core/streaming/members/VoMemberTemplates.h"

class VoDocumentView;

// Keeps the view it is attached to as its document view (null when that is another kind of view).
class VoDocumentViewAction : public VoActionStreamable {
public:
    VO_CLASS_NAME("VoDocumentViewAction")
    void SetTarget(VoActionTarget* target) override;
    VoDocumentView* GetDocumentView() const { return view_; }

private:
    VoDocumentView* view_ = nullptr;  // plain: the view owns its actions
};

#define VO_DOCUMENT_VIEW_ACTION(Class, Base)                                            \
    class Class : public Base {                                                         \
    public:                                                                             \
        VO_CLASS_NAME(#Class)                                                           \
        void Execute(void* sender, VoID type, int32_t id, VoActionData* data) override; \
        VoActionStreamable* Clone() const override { return new Class(*this); }         \
    };

// On their own document view.
// The whole document in the view.
VO_DOCUMENT_VIEW_ACTION(VoFitInWindowAction, VoDocumentViewAction)
// 100 %, centred.
VO_DOCUMENT_VIEW_ACTION(VoBrowserSizeAction, VoDocumentViewAction)
// One zoom step out or in at the view's corner, then a full refresh.
VO_DOCUMENT_VIEW_ACTION(VoZoomOutAction, VoDocumentViewAction)
VO_DOCUMENT_VIEW_ACTION(VoZoomInAction, VoDocumentViewAction)
// Forgets a held button.
VO_DOCUMENT_VIEW_ACTION(VoReleaseMouseAction, VoDocumentViewAction)
// Listed for the pairs an edit sends: flags the shown document changed, unless the view itself sent it.
VO_DOCUMENT_VIEW_ACTION(VoDocumentChangedAction, VoDocumentViewAction)
// Closes every open document, each asking about its changes.
VO_DOCUMENT_VIEW_ACTION(VoCloseAllFilesAction, VoDocumentViewAction)

// The zoom set to "Percent" (the status bar's zoom pop-up), the view's centre kept in place.
class VoSetZoomAction : public VoDocumentViewAction {
public:
    VO_CLASS_NAME("VoSetZoomAction")
    void Execute(void* sender, VoID type, int32_t id, VoActionData* data) override;
    VoActionStreamable* Clone() const override { return new VoSetZoomAction(*this); }

private:
    VoInt32Member percent_{this, "Percent", 100};
};

// On their target when that is a document view.
// A string payload names the open document to show.
VO_TYPED_ACTION(VoSetDocumentAction, VoStringActionData, VoActionStreamable)
// Closes the shown document (asking about its changes) and shows a neighbour.
VO_DOCUMENT_VIEW_ACTION(VoCloseCurrentDocAction, VoActionStreamable)

// On the active document view.
// After a control changed something: redraw without the outset, when the payload asks for an update.
VO_DOCUMENT_VIEW_ACTION(VoRedrawDocumentAfterControl, VoActionStreamable)
// The document's size as "W:  640" and "H:  480" on ('INFB', 703) and ('INFB', 704).
VO_DOCUMENT_VIEW_ACTION(VoSetDocDimPixelsAction, VoActionStreamable)
// The same in inches, three decimals cut, not rounded: "W:  8.888\"".
VO_DOCUMENT_VIEW_ACTION(VoSetDocDimInchesAction, VoActionStreamable)
