// The body of the Document Info dialog: the shown document's name, file, size in pixels, resolution,
// print size, number of layers and memory, each written into the value label of its id when the dialog
// is read (so each opening shows the document as it is then).
#pragma once

#include <string>

#include "ui/views/VoView.h"

class VoDocument;

class VoDocumentInfoView : public VoView {
public:
    VO_CLASS_NAME("VoDocumentInfoView")
    void ReadFrom(VoStream& stream) override;
    VoView* Clone() override;

    // Fills the value labels from the document; without one every value reads "-".
    void ShowDocument(const VoDocument* document);

    // The value label ids, top to bottom.
    static constexpr VoID kName = FourCC("INAM");
    static constexpr VoID kFile = FourCC("IFIL");
    static constexpr VoID kPixels = FourCC("IPIX");
    static constexpr VoID kResolution = FourCC("IRES");
    static constexpr VoID kPrintSize = FourCC("IPRT");
    static constexpr VoID kLayers = FourCC("ILAY");
    static constexpr VoID kMemory = FourCC("IMEM");

private:
    void SetValue(VoID id, const std::string& text);
};
