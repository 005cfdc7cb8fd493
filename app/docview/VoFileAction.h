// The receiver of one document view's 'FILE' commands: registered for nineteen ids with the view as
// owner; id 4 opens a picture as the document's mask, id 15 saves the shown picture as a numbered brush.
// The other ids are served elsewhere.
#pragma once

#include "core/actions/VoAction.h"
#include "document/render/VoRenderRequest.h"
#include "ui/messages/UiMessages.h"

class VoDocumentView;

class VoFileAction : public VoAction {
public:
    VO_CLASS_NAME("VoFileAction")

    // The commands it carries out, in registration order.
    static constexpr VoMessage kMessages[] = {file_msg::kOpenMask, file_msg::kSaveBrush};

    // Registers for every id; the view is not counted.
    explicit VoFileAction(VoDocumentView* view);
    ~VoFileAction() override;
    void Execute(void* sender, VoID type, int32_t id, VoActionData* data) override;
    VoSmartPtr<VoActionData> GetData(void*, VoID, int32_t) override { return nullptr; }

    // Asks for a picture and makes it the document's only mask layer, right above its base layer.
    virtual void OpenMask();
    // The mask for a loaded picture: an alpha-byte picture as it is, else its alpha, else its grey levels.
    static VoImagePtr MaskFromPicture(const VoImagePtr& picture);
    // Makes the mask the document's only mask layer; nothing without a document or a mask.
    void InstallMask(const VoImagePtr& mask);
    // Writes the picture as "<n>brush.png" into the brush folder ('BLOC' then 'BCAT'), n the number of
    // files already there; answers the path written, or "" (no 'BLOC', no picture, or the write failed).
    virtual VoString SaveBrush();
    VoString SaveBrush(const VoImage* picture);
    virtual void UnregisterAll();

    VoDocumentView* GetView() const { return view_; }

private:
    VoDocumentView* view_;
    bool registered_ = false;
};
