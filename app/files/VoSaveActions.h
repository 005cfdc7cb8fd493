// The document view's save commands: Save ('FILE', 6), Save As (13), Save a Copy As (7) and Save Layer As
// (14). Documents go out in the layered format, Save As and Save a Copy As also in any image format whose
// streamer is registered. A file is replaced only by a complete write; a failed write shows one alert and
// changes neither the file on disk nor the document's names.
#pragma once

#include "core/actions/VoAction.h"
#include "core/actions/VoTypedAction.h"

class VoDocumentView;
class VoSaveDialog;

class VoSaveDialogAction : public VoAction {
public:
    VO_CLASS_NAME("VoSaveDialogAction")
    explicit VoSaveDialogAction(VoDocumentView*) {}
    // Writes the active document to its file, binary; asks for a file the first time (and for a
    // document made from a picture, which has no file of its own) and writes that as text.
    void Execute(void* sender, VoID type, int32_t id, VoActionData* data) override;
};

class VoSaveAsDialogAction : public VoAction {
public:
    VO_CLASS_NAME("VoSaveAsDialogAction")
    explicit VoSaveAsDialogAction(VoDocumentView* view) : documentView_(view) {}
    // Asks for a file and a format; after a complete write the document takes the new name.
    void Execute(void* sender, VoID type, int32_t id, VoActionData* data) override;

protected:
    // Shows the dialog and writes; true when the file was written. copy: a copy, the names unchanged.
    bool AskAndWrite(bool copy);
    VoDocumentView* documentView_;  // stored, not read
};

class VoSaveACopyAsDialogAction : public VoSaveAsDialogAction {
public:
    VO_CLASS_NAME("VoSaveACopyAsDialogAction")
    explicit VoSaveACopyAsDialogAction(VoDocumentView* view) : VoSaveAsDialogAction(view) {}
    void Execute(void* sender, VoID type, int32_t id, VoActionData* data) override;
};

class VoSaveLayerAsAction : public VoTypedAction<VoStringActionData, VoAction> {
public:
    VO_CLASS_NAME("VoSaveLayerAsAction")
    explicit VoSaveLayerAsAction(VoDocumentView* view) : documentView_(view) {}
    // Recognises its five commands by the payload's text; none of them writes anything yet.
    void Take(void* sender, VoStringActionData& payload) override;
    // Which of the five commands the text names: 1 to 5, or 0.
    static int32_t CommandOf(const VoString& text);

private:
    VoDocumentView* documentView_;
};

// The layered document written to the path (text or binary), the old file kept on failure.
bool WriteDocumentFile(class VoDocument& document, const VoString& path, bool text);
