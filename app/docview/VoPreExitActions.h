// Small interface-file actions around the document view: closing every document before the program
// exits, redrawing the view and picking the transparency mask colour, and forwarding the desktop
// backdrop settings. Each acts on the document view it is bound to and does nothing without one.
#pragma once

#include "core/actions/VoActionStreamable.h"

class VoDocumentView;

// Closes every document (each may ask about its changes); when all closed, the application window
// quits after closing and docview_app_msg::kQuitting and file_msg::kAllClosed go out; a cancel clears the
// flag and sends nothing.
class VoPreExitAction : public VoActionStreamable {
public:
    VO_CLASS_NAME("VoPreExitAction")
    void Execute(void* sender, VoID type, int32_t id, VoActionData* data) override;
    VoActionStreamable* Clone() const override { return new VoPreExitAction(*this); }

protected:
    // CloseAllDocuments of the target view; false without one.
    bool CloseAll(bool& hasView) const;
};

// The menu's form: when all closed, docview_app_msg::kQuitting, file_msg::kAllClosed and
// file_msg::kCloseWindow, the flag untouched.
class VoMenuPreExitAction : public VoPreExitAction {
public:
    VO_CLASS_NAME("VoMenuPreExitAction")
    void Execute(void* sender, VoID type, int32_t id, VoActionData* data) override;
    VoActionStreamable* Clone() const override { return new VoMenuPreExitAction(*this); }
};

// ('VIEW', 15) opens the colour picker that answers with ('GLOB', 9); ('VIEW', 16) shows the mask in
// its colour; ('GLOB', 9) stores that colour; id 102 draws the document's area at once; anything else
// redraws the view.
class VoUpdateDocumentViewAction : public VoActionStreamable {
public:
    VO_CLASS_NAME("VoUpdateDocumentViewAction")
    void Execute(void* sender, VoID type, int32_t id, VoActionData* data) override;
    VoActionStreamable* Clone() const override { return new VoUpdateDocumentViewAction(*this); }
};

// ('DOCV', 16) texture path, 15 texture on, 18 colour, 17 colour on.
class VoSetBackImageAction : public VoActionStreamable {
public:
    VO_CLASS_NAME("VoSetBackImageAction")
    void Execute(void* sender, VoID type, int32_t id, VoActionData* data) override;
    VoActionStreamable* Clone() const override { return new VoSetBackImageAction(*this); }
};
