/*
 * Writes the active document's figures into the value labels of a dialog body as the body is read.
 * ReadFrom hands the document to ShowDocument, which formats each figure and leaves it to SetValue
 * to find the label by id. No figure is kept, so a later change to the document shows only when
 * ShowDocument runs again.
 */
#include "app/dialogs/VoDocumentInfoView.h"

#include <cmath>
#include <cstdio>

#include "app/docview/VoDocumentView.h"
#include "core/registry/ClassRegistry.h"
#include "document/layers/VoLayerManager.h"
#include "document/model/VoDocument.h"
#include "ui/controls/VoCtrl.h"

VO_REGISTER_CLASS(VoDocumentInfoView)

namespace {

// A format with one number ignores b; text beyond 95 characters is cut.
std::string Format(const char* format, double a, double b = 0.0) {
    char text[96];
    std::snprintf(text, sizeof(text), format, a, b);
    return text;
}

}  // namespace

void VoDocumentInfoView::ReadFrom(VoStream& stream) {
    // The base class reads first, because ShowDocument looks the labels up among the subviews.
    VoView::ReadFrom(stream);
    ShowDocument(VoDocumentView::GetActiveDocumentOfView());
}

VoView* VoDocumentInfoView::Clone() {
    auto* copy = new VoDocumentInfoView();
    copy->CopyViewPart(*this);
    return copy;
}

void VoDocumentInfoView::SetValue(VoID id, const std::string& text) {
    if (auto* label = dynamic_cast<VoCtrl*>(FindSubView(id))) label->SetText(VoString(text), true);
}

void VoDocumentInfoView::ShowDocument(const VoDocument* d) {
    if (!d) {
        for (VoID id : {kName, kFile, kPixels, kResolution, kPrintSize, kLayers, kMemory})
            SetValue(id, "-");
        return;
    }
    SetValue(kName, d->NameRef());
    // A document opened from a picture has a file name but no path of its own.
    const VoString& file = d->FilePathRef().empty() ? d->FileNameRef() : d->FilePathRef();
    SetValue(kFile, file.empty() ? std::string("-") : file);
    const double w = std::trunc(d->GetPixelWidthValue()), h = std::trunc(d->GetPixelHeightValue());
    SetValue(kPixels, Format("%.0f x %.0f", w, h));
    const double resolution = d->GetResolution();
    SetValue(kResolution, Format("%g", resolution));
    // 1200 x 1800 pixels at 300 give 4.00 x 6.00; a resolution of 0 gives a dash instead of a
    // division by zero.
    SetValue(kPrintSize, resolution > 0 ? Format("%.2f x %.2f", w / resolution, h / resolution) : "-");
    const VoLayerManager* layers = d->Layers();
    SetValue(kLayers, Format("%.0f", layers ? static_cast<double>(layers->SubLayers().size()) : 0.0));
    VoString unit;
    // The call also fills in unit, so it has to run before the text is put together.
    const float memory = d->GetMemorySize(unit);
    SetValue(kMemory, Format("%.1f", memory) + std::string(unit));
}
