/*
 * Fills the dialog's width, height and resolution fields from the active document as the view is
 * read from its stream, and turns their text back into numbers on request. ShowDocument formats
 * the values and hands them to SetField; ReadSize goes the other way through ParseSide and
 * ParseNumber and switches the two error lines to match. The view keeps no numbers of its own: the
 * text in the subviews is the state.
 */
#include "app/dialogs/VoDocumentSizeView.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "app/docview/VoDocumentView.h"
#include "app/docview/VoPictureDocument.h"
#include "core/registry/ClassRegistry.h"
#include "document/model/VoDocument.h"
#include "ui/controls/buttons/VoCheckbox.h"
#include "ui/controls/fields/VoNoWrapEditText.h"

VO_REGISTER_CLASS(VoDocumentSizeView)

namespace {

// The whole text as a number; spaces around it are allowed, anything else is not.
bool ParseNumber(const VoString& text, double& value) {
    const char* start = text.c_str();
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it, so an older error would otherwise
    // reject good text. It also reads "inf" and "nan", which the finite test turns away.
    errno = 0;
    value = std::strtod(start, &end);
    if (end == start || errno != 0 || !std::isfinite(value)) return false;
    while (*end == ' ')
        ++end;
    return *end == '\0';
}

bool ParseSide(const VoString& text, int32_t& side) {
    double value = 0;
    // "640.0" passes as 640, while "640.5" fails because trunc gives 640.
    if (!ParseNumber(text, value) || value != std::trunc(value) || value < 1 || value > kMaxBlankSide)
        return false;
    side = static_cast<int32_t>(value);
    return true;
}

}  // namespace

void VoDocumentSizeView::ReadFrom(VoStream& stream) {
    VoView::ReadFrom(stream);
    ShowDocument(VoDocumentView::GetActiveDocumentOfView());
}

VoView* VoDocumentSizeView::Clone() {
    auto* copy = new VoDocumentSizeView();
    copy->CopyViewPart(*this);
    return copy;
}

// The text the field shows once attached; a field already shown takes it at once.
void VoDocumentSizeView::SetField(VoID id, const VoString& text) {
    auto* field = dynamic_cast<VoNoWrapEditText*>(FindSubView(id));
    if (!field) return;
    field->SetTextMember(text);
    if (!field->GetText().empty()) field->SetText(text);
}

void VoDocumentSizeView::ShowDocument(const VoDocument* d) {
    if (!d) return;
    char text[32];
    // Truncating first keeps %.0f from rounding up: 1919.7 shows as 1919, not 1920.
    std::snprintf(text, sizeof(text), "%.0f", std::trunc(d->GetPixelWidthValue()));
    SetField(kWidth, text);
    std::snprintf(text, sizeof(text), "%.0f", std::trunc(d->GetPixelHeightValue()));
    SetField(kHeight, text);
    std::snprintf(text, sizeof(text), "%g", static_cast<double>(d->GetResolution()));
    SetField(kResolution, text);
}

bool VoDocumentSizeView::ReadSize(int32_t& width, int32_t& height, float& resolution) {
    auto text = [this](VoID id) {
        auto* field = dynamic_cast<VoNoWrapEditText*>(FindSubView(id));
        return field ? field->GetText() : VoString();
    };
    double ppi = 0;
    // The tests stop at the first failure, so width may already be written when false comes back;
    // resolution is written only when all three fields pass. A missing field reads as empty text,
    // which ParseNumber rejects.
    const bool ok = ParseSide(text(kWidth), width) && ParseSide(text(kHeight), height) &&
                    ParseNumber(text(kResolution), ppi) && ppi >= 1.0 && ppi <= 10000.0;
    if (ok) resolution = static_cast<float>(ppi);
    if (ok) {
        for (VoID id : {kError, kReducedCopyError})
            if (VoView* error = FindSubView(id)) error->Hide(true);
    } else {
        ShowError(false);
    }
    return ok;
}

void VoDocumentSizeView::ShowError(bool reducedCopy) {
    if (VoView* other = FindSubView(reducedCopy ? kError : kReducedCopyError)) other->Hide(true);
    if (VoView* error = FindSubView(reducedCopy ? kReducedCopyError : kError)) error->Show(true);
}

bool VoDocumentSizeView::IsClear() const {
    auto* box = dynamic_cast<VoCheckbox*>(FindSubView(kClear));
    return box && box->GetValue();
}
