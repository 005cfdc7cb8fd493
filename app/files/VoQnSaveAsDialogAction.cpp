/*
 * Saves the active document's picture as one flat image, the format being decided by the end of
 * the file name the user picks. Execute asks for the destination and stores it with SetChosenFile,
 * and SaveByExtension then turns the name into an operation and calls the matching writer. The
 * writers differ only in the streamer and its settings; WritePicture does the shared part of
 * fetching the export picture, writing it and reporting a failure. TIFF takes another path: its
 * options dialog is opened and does the writing itself. The writers and dialogs read chosen_, so
 * it must be set before they run.
 */
#include "app/files/VoQnSaveAsDialogAction.h"

#include "app/docview/VoDocumentView.h"
#include "app/files/VoFileWriting.h"
#include "app/files/VoSaveOptionDialogs.h"
#include "core/paths/VoPathFunctions.h"
#include "core/settings/VoGlobals.h"
#include "core/settings/VoSettingsRecords.h"
#include "core/streamers/VoStreamerRegistry.h"
#include "document/layers/VoLayerManager.h"
#include "document/model/VoDocument.h"
#include "document/streamers/VoPsdImageStreamInfo.h"
#include "document/streamers/VoStreamerBmp.h"
#include "document/streamers/VoStreamerGif.h"
#include "document/streamers/VoStreamerJpeg.h"
#include "document/streamers/VoStreamerPng.h"
#include "document/streamers/VoStreamerPsd.h"
#include "document/streamers/VoStreamerTiff.h"
#include "image/core/VoImage.h"
#include "ui/dialogs/VoSaveDialog.h"

namespace {

// Packs three characters into the upper bytes and leaves the lowest byte zero, so Code('P', 'S',
// 'D') is 0x50534400. FourCC("PSD ") ends in a space instead, so the two kinds of code never
// compare equal. The step through uint8_t keeps a negative char from spreading its sign into the
// other bytes.
constexpr VoID Code(char a, char b, char c) {
    return (VoID(uint8_t(a)) << 24) | (VoID(uint8_t(b)) << 16) | (VoID(uint8_t(c)) << 8);
}
// The layered thumbnail format and its JPEG form and the document format are not offered. GIF is: a
// name typed with its extension must find its type, or the chosen type's extension lands behind it
// (dune.gif.PSD).
constexpr VoID kNotOffered[4] = {Code('T', 'S', 'Y'), Code('J', 'V', 'O'), Code('e', 'v', 'o'), 0};

VoDocument* ActiveDocument() {
    VoDocumentView* view = VoDocumentView::GetActive();
    return view ? view->GetDocument() : nullptr;
}

// The active document's export picture written to the file with the streamer.
void WritePicture(VoStreamer& streamer, const CP_FileSpec& file, const VoSmartPtr<VoStreamingInfo>& info) {
    // The document is looked up at the moment of writing, not kept from Execute. With none active,
    // nothing is written and no alert appears.
    VoDocument* document = ActiveDocument();
    if (!document) return;
    VoImagePtr picture = ExportPicture(*document);
    const VoString path = file.GetFullPath();
    // A missing picture and a failed write end in the same alert; the test order keeps a null
    // picture from reaching WriteObjectFile.
    if (!picture || !WriteObjectFile(streamer, picture.Get(), path, false, info)) ReportSaveFailure(path);
}

}  // namespace

VoID VoQnSaveAsDialogAction::OperationForName(const VoString& name) {
    // Without this test size() - 3 would wrap round for a shorter name and substr would throw.
    if (name.size() < 3) return 0;
    const VoString last = name.substr(name.size() - 3);
    static const struct {
        const char* upper;
        const char* lower;
        VoID operation;
    } kTable[] = {{"JPG", "jpg", FourCC("JPG ")}, {"GIF", "gif", FourCC("GIF ")},
                  {"TIF", "tif", FourCC("TIF ")}, {"PSD", "psd", FourCC("PSD ")},
                  {"PNG", "png", FourCC("PNG ")}, {"BMP", "bmp", FourCC("BMP ")}};
    // Only all-upper or all-lower spellings match: "dune.png" gives "png" and 'PNG ', while
    // "dune.Png" gives 0 and SaveByExtension writes nothing.
    for (const auto& row : kTable)
        if (last == row.upper || last == row.lower) return row.operation;
    return 0;
}

void VoQnSaveAsDialogAction::Execute(void*, VoID, int32_t, VoActionData*) {
    VoDocumentView* view = VoDocumentView::GetActive();
    VoDocument* document = view ? view->GetDocument() : nullptr;
    if (!document) return;
    // Runs before SaveStartFolder is asked for the folder the dialog opens in.
    EnsureSaveFolderPreference();
    const VoString name = document->FileNameRef().empty()
                              ? document->NameRef()
                              : GetFileNameFromPath(document->FileNameRef(), true);
    // The folder is stored with its separator: the name follows it directly.
    const VoString initial = SaveStartFolder(*document) + name;
    std::vector<VoString> filters;
    BuildFileTypeFilters(filters, "VoImage", VoString(), 0, kNotOffered, Code('P', 'S', 'D'));
    VoSaveDialog dialog;
    dialog.SetFilterStrings(filters);
    // Cancelling leaves here, before the chosen file, the format code or the remembered folder
    // changes.
    if (!dialog.Show(VoString(), initial, 0)) return;
    CP_FileSpec chosen;
    dialog.GetChosenFile(chosen);
    SetChosenFile(chosen, dialog.ChosenExtensionCode());
    SaveByExtension();
}

bool VoQnSaveAsDialogAction::SaveByExtension() {
    // The folder moves even when the extension then writes nothing.
    RememberSaveFolder(chosen_.GetFullPath(), true);
    // The name decides the format, not formatCode_, which is only handed on to the options
    // dialogs. For TIFF the return says nothing about a written file, as the dialog writes when
    // its own Save comes.
    switch (OperationForName(chosen_.GetName())) {
        case FourCC("JPG "):
            WriteJpeg();
            break;
        case FourCC("GIF "):
            WriteGif();
            break;
        case FourCC("TIF "):
            ShowTiffOptions();
            break;
        case FourCC("PSD "):
            WritePsd();
            break;
        case FourCC("PNG "):
            WritePng();
            break;
        case FourCC("BMP "):
            WriteBmp();
            break;
        default:
            break;
    }
    return true;
}

void VoQnSaveAsDialogAction::WriteJpeg() {
    VoStreamerJpeg streamer;
    // The same three settings stand in VoSaveJpegDialog::MakeStreamer; change both together if the
    // two routes are to give the same file.
    streamer.SetQuality(100);
    streamer.SetOptionA(1);
    streamer.SetOptionB(1);
    WritePicture(streamer, chosen_, VoEmptyStreamingInfo());
}

void VoQnSaveAsDialogAction::WriteGif() {
    VoStreamerGif streamer;
    WritePicture(streamer, chosen_, VoEmptyStreamingInfo());
}

void VoQnSaveAsDialogAction::WritePng() {
    VoStreamerPng streamer;
    WritePicture(streamer, chosen_, VoEmptyStreamingInfo());
}

void VoQnSaveAsDialogAction::WriteTiff() {
    VoStreamerTiff streamer;
    WritePicture(streamer, chosen_, VoEmptyStreamingInfo());
}

void VoQnSaveAsDialogAction::WriteBmp() {
    VoStreamerBmp streamer;
    WritePicture(streamer, chosen_, VoEmptyStreamingInfo());
}

void VoQnSaveAsDialogAction::WritePsd() {
    VoDocument* document = ActiveDocument();
    // A document without a root group still gets its stream info, with an empty layer name.
    VoLayerManager* root = document ? document->Layers() : nullptr;
    // One layer, named after the root group.
    VoSmartPtr<VoStreamingInfo> info(new VoPsdImageStreamInfo(root ? root->NameRef() : VoString(), false));
    VoStreamerPsd streamer;
    WritePicture(streamer, chosen_, info);
}

void VoQnSaveAsDialogAction::ShowJpegOptions() {
    OpenSaveOptionDialog(FourCC("DijP"), chosen_, formatCode_);
}

void VoQnSaveAsDialogAction::ShowGifOptions() {
    OpenSaveOptionDialog(FourCC("DigI"), chosen_, formatCode_);
}

void VoQnSaveAsDialogAction::ShowPngOptions() {
    OpenSaveOptionDialog(FourCC("DipN"), chosen_, formatCode_);
}

// The code names the path preference of the interface file and must have a row in
// OpenSaveOptionDialog's table, or no dialog opens.
void VoQnSaveAsDialogAction::ShowTiffOptions() {
    OpenSaveOptionDialog(FourCC("DitI"), chosen_, formatCode_);
}
