// Save As by format ('FILE', 55): the picture of the active document written as one flat image in the
// format the chosen name's last three characters select (exactly "JPG"/"jpg", "PSD"/"psd", "PNG"/"png",
// "BMP"/"bmp", "GIF"/"gif"; "TIF"/"tif" through the TIFF options dialog). While the image proxy works on a
// reduced copy the picture is rendered again at full size.
#pragma once

#include "core/actions/VoAction.h"
#include "platform/CP_FileSpec.h"

class VoDocumentView;

class VoQnSaveAsDialogAction : public VoAction {
public:
    VO_CLASS_NAME("VoQnSaveAsDialogAction")
    explicit VoQnSaveAsDialogAction(VoDocumentView* view) : ownerView_(view) {}

    // Asks for the destination (image formats, PSD first, from the 'ImSa' folder) and saves.
    void Execute(void* sender, VoID type, int32_t id, VoActionData* data) override;
    virtual bool Prepare() { return true; }
    // Remembers the chosen file's folder, then runs the writer its extension names; always true.
    virtual bool SaveByExtension();
    virtual void WriteJpeg();
    virtual void WriteGif();
    virtual void WritePng();
    virtual void WriteTiff();
    virtual void WriteBmp();
    virtual void WritePsd();
    virtual void ShowJpegOptions();
    virtual void ShowGifOptions();
    virtual void ShowPngOptions();
    virtual void ShowTiffOptions();

    void SetChosenFile(const CP_FileSpec& file, VoID formatCode) {
        chosen_ = file;
        formatCode_ = formatCode;
    }
    const CP_FileSpec& GetChosenFile() const { return chosen_; }
    VoID GetFormatCode() const { return formatCode_; }

    // The operation the extension table names for a file name: 'JPG ', 'GIF ', 'TIF ' (the options
    // dialog), 'PSD ', 'PNG ', 'BMP ', or 0 for none.
    static VoID OperationForName(const VoString& name);

private:
    CP_FileSpec chosen_;
    VoID formatCode_ = 0;
    VoDocumentView* ownerView_;
};
