// The body of the New Document, Document Size and Canvas Size dialogs: width and height in pixels, the
// resolution in pixels per inch and, for a new document, a clear ground. Filled from the shown document
// when the dialog is read, so each opening starts from the document as it is then (a new document from
// the size of the one shown, the file's own values without one).
#pragma once

#include <cstdint>

#include "ui/views/VoView.h"

class VoDocument;

class VoDocumentSizeView : public VoView {
public:
    VO_CLASS_NAME("VoDocumentSizeView")
    void ReadFrom(VoStream& stream) override;
    VoView* Clone() override;

    // The fields from the document; without one they keep their text.
    void ShowDocument(const VoDocument* document);
    // The fields as numbers: false when a side is no whole number from 1 to kMaxBlankSide or the
    // resolution is no number from 1 to 10000 (the error line is then shown).
    bool ReadSize(int32_t& width, int32_t& height, float& resolution);
    // An error line shown, the other hidden: the values read but the document cannot take them, or
    // (reducedCopy) the document is a reduced working copy, whose size stays.
    void ShowError(bool reducedCopy);
    // Whether the clear-ground box is ticked (false without one).
    bool IsClear() const;

    static constexpr VoID kWidth = FourCC("NDWD");
    static constexpr VoID kHeight = FourCC("NDHT");
    static constexpr VoID kResolution = FourCC("NDRS");
    static constexpr VoID kClear = FourCC("NDTR");
    static constexpr VoID kError = FourCC("NDER");
    static constexpr VoID kReducedCopyError = FourCC("NDEP");
    static constexpr VoID kBody = FourCC("NDSZ");

private:
    void SetField(VoID id, const VoString& text);
};
