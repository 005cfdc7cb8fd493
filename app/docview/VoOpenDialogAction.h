// The open commands. "Open Image..." ('FILE', 2 and 31) reads a picture through the image proxy, which
// may hand back a reduced working copy, as a new document (2, or 31 with nothing shown) or as a layer
// group added to the document shown (31), and makes a mask layer of the picture's transparency. "Open
// Document or Image..." ('FILE', 56) reads the file itself and also opens layered documents.
#pragma once

#include "core/actions/VoAction.h"

class VoDocumentView;
class VoLayer;

class VoOpenDialogAction : public VoAction {
public:
    VO_CLASS_NAME("VoOpenDialogAction")

    // The view is not counted: it outlives its actions.
    explicit VoOpenDialogAction(VoDocumentView* view) : documentView_(view) {}
    // Ignored when the view itself sent it or is not the active document view; a cancel opens nothing.
    void Execute(void* sender, VoID type, int32_t id, VoActionData* data) override;
    VoSmartPtr<VoActionData> GetData(void*, VoID, int32_t) override { return nullptr; }

    // The group id 31 adds: the picture's layer (or its sub-layers) inside a 'GRUP' layer of the
    // picture's name, the picture's layer renamed 'ISBL' and made a 'BASE' layer.
    static VoSmartPtr<VoLayer> MakePictureGroup(VoLayer& picture);

protected:
    VoDocumentView* documentView_;
};

class VoQNOpenDialogAction : public VoOpenDialogAction {
public:
    VO_CLASS_NAME("VoQNOpenDialogAction")
    explicit VoQNOpenDialogAction(VoDocumentView* view) : VoOpenDialogAction(view) {}
    void Execute(void* sender, VoID type, int32_t id, VoActionData* data) override;
};

// Asks for one file to open, starting in the 'ImPa' folder, and remembers the chosen file's folder
// there; empty on cancel.
VoString AskFileToOpen(const VoString& title, const VoString& secondClass);
