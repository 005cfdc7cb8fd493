/*
 * Runs the option dialogs for JPEG, GIF, TIFF and PNG, from opening their interface files to
 * writing the picture. OpenSaveOptionDialog reads the window, checks that it holds the dialog for
 * the wanted format, gives it the destination and shows it. From then on the controls' messages
 * reach ApplyActionData, which saves or passes the payload to the format's StoreOption. Save is
 * shared: it exports the active document's picture, writes it with the streamer MakeStreamer
 * supplies and sends the close notice. The destination has to be set before the dialog is shown,
 * because Save reads it.
 */
#include "app/files/VoSaveOptionDialogs.h"

#include "app/files/VoFileWriting.h"
#include "core/actions/TakePayload.h"
#include "core/actions/VoActionHandler.h"
#include "core/registry/ClassRegistry.h"
#include "core/settings/PathPreference.h"
#include "core/settings/VoGlobals.h"
#include "core/settings/VoSettingsRecords.h"
#include "core/streamers/VoStreamerRegistry.h"
#include "document/model/VoDocument.h"
#include "document/streamers/VoStreamerGif.h"
#include "document/streamers/VoStreamerJpeg.h"
#include "document/streamers/VoStreamerPng.h"
#include "document/streamers/VoStreamerTiff.h"
#include "document/view/VoDocumentViewPort.h"
#include "image/core/VoImage.h"
#include "ui/dialogs/VoDialogActions.h"
#include "ui/windows/VOAppWindow.h"
#include "ui/windows/VOMainWindow.h"

VO_REGISTER_CLASS(VoSaveJpegDialog)
VO_REGISTER_CLASS(VoSaveGifDialog)
VO_REGISTER_CLASS(VoSaveTifDialog)
VO_REGISTER_CLASS(VoSavePngDialog)

namespace {

// One overload per payload kind lets Store read the value without knowing the getter's name. An
// option fed by a further kind of payload needs its own overload here.
float ValueOf(const VoFloatActionData& value) {
    return value.GetValue();
}
bool ValueOf(const VoBoolActionData& value) {
    return value.GetBool();
}
VoString ValueOf(const VoStringActionData& value) {
    return value.GetString();
}

// An option takes its control's value; another kind or none leaves it as it was.
template <class Kind, class Option>
void Store(VoID type, int32_t id, VoActionData* data, Option& option) {
    TakePayload<Kind>(type, id, data, [&](Kind& value) { option = ValueOf(value); });
}

}  // namespace

// --- the family

bool VoSaveOptionDialog::ApplyActionData(VoID type, int32_t id, VoActionData* data) {
    // Messages of another type are left alone and still answered with true.
    if (type != DialogActionType()) return true;
    // Save may end with this dialog destroyed once its own reference goes, so nothing after this
    // branch may touch a member.
    if (id == save_options_msg::kSaveId)
        Save();
    else if (id != save_options_msg::kClosedId)  // the close notice is the interface file's to act on
        StoreOption(id, data);
    return true;
}

// Both routes send the same type, id and payload; they differ only in whether this dialog is named
// as the sender. If the notice comes back to ApplyActionData it is skipped there, so it cannot be
// taken for an option.
void VoSaveOptionDialog::SendCloseNotice(bool fromItself) {
    VoSmartPtr<VoInt32ActionData> notice(new VoInt32ActionData(0, true));
    // The dialog's type is its interface file's.
    const VoFilePair closed(DialogActionType(), save_options_msg::kClosedId);
    if (fromItself)
        VoActionHandler::Get().SendActionFrom(this, closed, notice.Get());
    else
        VoActionHandler::Get().SendAction(closed, notice.Get());
}

void VoSaveOptionDialog::Save() {
    Hide(true);
    // The notice closes the window, which may be the last reference to this dialog.
    VoSmartPtr<VoSaveOptionDialog> self(this);
    // The smart pointer takes over a raw pointer without counting it, so this call supplies the
    // reference that self releases at the end. Without it the release would take away a reference
    // someone else holds.
    AddRef();
    VoDocument* document = GetActiveDocument();
    // No active document gives a null picture, which then counts as a failed save and is reported,
    // unlike in VoQnSaveAsDialogAction's WritePicture, which returns silently.
    VoImagePtr picture = document ? ExportPicture(*document) : nullptr;
    const VoString path = destination_.GetFullPath();
    VoSmartPtr<VoStreamer> streamer = MakeStreamer();
    if (!picture || !streamer ||
        !WriteObjectFile(*streamer, picture.Get(), path, false, VoEmptyStreamingInfo()))
        ReportSaveFailure(path);
    // Sent after a failure too: the dialog is already hidden and closes whether or not the file
    // was written.
    SendCloseNotice(true);
}

void VoSaveOptionDialog::Cancel() {
    SendCloseNotice(CancelsFromItself());
}

// Copies what the dialogs have in common. A Clone calls it first and then adds its own options, so
// a field added to a dialog must be added to its Clone as well, or the copy starts with the
// default.
void VoSaveOptionDialog::CopyBase(const VoSaveOptionDialog& other) {
    Assign(other);
    destination_ = other.destination_;
}

// --- JPEG

VoView* VoSaveJpegDialog::Clone() {
    auto* copy = new VoSaveJpegDialog();
    copy->CopyBase(*this);
    copy->formatCode_ = formatCode_;
    copy->option4_ = option4_, copy->option5_ = option5_, copy->option6_ = option6_;
    copy->option7_ = option7_, copy->option8_ = option8_;
    return copy;
}

bool VoSaveJpegDialog::ApplyActionData(VoID type, int32_t id, VoActionData* data) {
    // The base class recognises only the save and close ids, so cancel has to be caught before the
    // call goes on to it; there it would at best be offered to StoreOption as an option.
    if (jpeg_options_msg::kCancel.Is(type, id)) {
        Cancel();
        return true;
    }
    return VoSaveOptionDialog::ApplyActionData(type, id, data);
}

VoSmartPtr<VoStreamer> VoSaveJpegDialog::MakeStreamer() const {
    auto* jpeg = new VoStreamerJpeg();
    jpeg->SetQuality(100);
    jpeg->SetOptionA(1);
    jpeg->SetOptionB(1);
    return VoSmartPtr<VoStreamer>(jpeg);
}

// The payload kind in each case must fit the control that sends it: options 4 to 6 take floats, 7
// and 8 booleans. A payload of another kind, or an id without a case, changes nothing.
void VoSaveJpegDialog::StoreOption(int32_t id, VoActionData* data) {
    switch (id) {
        case jpeg_options_msg::kOption4.id:
            Store<VoFloatActionData>(DialogActionType(), id, data, option4_);
            break;
        case jpeg_options_msg::kOption5.id:
            Store<VoFloatActionData>(DialogActionType(), id, data, option5_);
            break;
        case jpeg_options_msg::kOption6.id:
            Store<VoFloatActionData>(DialogActionType(), id, data, option6_);
            break;
        case jpeg_options_msg::kOption7.id:
            Store<VoBoolActionData>(DialogActionType(), id, data, option7_);
            break;
        case jpeg_options_msg::kOption8.id:
            Store<VoBoolActionData>(DialogActionType(), id, data, option8_);
            break;
        default:
            break;
    }
}

// --- GIF

VoView* VoSaveGifDialog::Clone() {
    auto* copy = new VoSaveGifDialog();
    copy->CopyBase(*this);
    copy->option4_ = option4_, copy->option5_ = option5_, copy->option6_ = option6_,
    copy->option7_ = option7_;
    return copy;
}

VoSmartPtr<VoStreamer> VoSaveGifDialog::MakeStreamer() const {
    return VoSmartPtr<VoStreamer>(new VoStreamerGif());
}

// Options 4, 5 and 7 are strings and only option 6 is a number, so a float sent for option 4
// leaves option4_ as it was.
void VoSaveGifDialog::StoreOption(int32_t id, VoActionData* data) {
    switch (id) {
        case gif_options_msg::kOption4.id:
            Store<VoStringActionData>(DialogActionType(), id, data, option4_);
            break;
        case gif_options_msg::kOption5.id:
            Store<VoStringActionData>(DialogActionType(), id, data, option5_);
            break;
        case gif_options_msg::kOption6.id:
            Store<VoFloatActionData>(DialogActionType(), id, data, option6_);
            break;
        case gif_options_msg::kOption7.id:
            Store<VoStringActionData>(DialogActionType(), id, data, option7_);
            break;
        default:
            break;
    }
}

// --- TIFF

VoView* VoSaveTifDialog::Clone() {
    auto* copy = new VoSaveTifDialog();
    copy->CopyBase(*this);
    copy->formatCode_ = formatCode_;
    copy->option3_ = option3_;
    return copy;
}

// The counterpart of StoreOption: it supplies the current transparency setting as a payload marked
// as an update, and null for other ids.
VoSmartPtr<VoActionData> VoSaveTifDialog::MakeActionData(void*, VoID type, int32_t id) {
    if (!tiff_options_msg::kKeepTransparency.Is(type, id)) return nullptr;
    VoSmartPtr<VoBoolActionData> value(new VoBoolActionData(option3_));
    value->SetUpdate(true);
    // Detach hands the reference over to the pointer of the base type, so the payload is neither
    // counted twice nor released when value goes.
    return VoSmartPtr<VoActionData>(value.Detach());
}

// The constructor's flag is the opposite of the option: option3_ true passes false, and the
// picture is not laid over white.
VoSmartPtr<VoStreamer> VoSaveTifDialog::MakeStreamer() const {
    // Kept transparency leaves the alpha in the file; otherwise the picture goes over white first.
    return VoSmartPtr<VoStreamer>(new VoStreamerTiff(!option3_));
}

void VoSaveTifDialog::StoreOption(int32_t id, VoActionData* data) {
    if (id == tiff_options_msg::kKeepTransparency.id)
        Store<VoBoolActionData>(DialogActionType(), id, data, option3_);
}

// --- PNG

VoView* VoSavePngDialog::Clone() {
    auto* copy = new VoSavePngDialog();
    copy->CopyBase(*this);
    copy->option4_ = option4_;
    copy->option3_ = option3_;
    return copy;
}

VoSmartPtr<VoStreamer> VoSavePngDialog::MakeStreamer() const {
    return VoSmartPtr<VoStreamer>(new VoStreamerPng());
}

// Option 3 takes a string and option 4 a float; other ids fall through both tests without effect.
void VoSavePngDialog::StoreOption(int32_t id, VoActionData* data) {
    if (id == png_options_msg::kOption3.id) Store<VoStringActionData>(DialogActionType(), id, data, option3_);
    if (id == png_options_msg::kOption4.id) Store<VoFloatActionData>(DialogActionType(), id, data, option4_);
}

// --- opening

VoSmartPtr<VoSaveOptionDialog> OpenSaveOptionDialog(VoID pathPreference, const CP_FileSpec& destination,
                                                    VoID formatCode) {
    VoGlobals* g = VoGlobals::Get();
    auto* pref = FindPathPreference(g, pathPreference);
    // Without a stored path there is no interface file to read, and the caller gets null.
    if (!pref || pref->path.empty()) return nullptr;
    VoString name = pref->path;
    // ReadDialogWindow is given the name without its extension: "tiff.iqu" becomes "tiff", and a
    // path stored without the extension passes unchanged. The size test also leaves a bare ".iqu"
    // alone, which would otherwise become empty.
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".iqu") == 0) name.resize(name.size() - 4);
    VoSmartPtr<VoView> window = ReadDialogWindow(name, true);
    // Null when the window could not be read or is not an option dialog; the loop below tests for
    // that before using it.
    auto* dialog = dynamic_cast<VoSaveOptionDialog*>(window.Get());
    // The file of another format's dialog is not this one.
    static const struct {
        VoID preference;
        VoID type;
    } kKinds[] = {{FourCC("DijP"), jpeg_options_msg::kType},
                  {FourCC("DigI"), gif_options_msg::kType},
                  {FourCC("DitI"), tiff_options_msg::kType},
                  {FourCC("DipN"), png_options_msg::kType}};
    // Preference and dialog type must agree within one row. A JPEG dialog found under 'DitI' fails
    // the first row on the preference and the third on the type, so it is refused. A new format
    // needs a row here.
    bool expected = false;
    for (const auto& k : kKinds)
        if (dialog && k.preference == pathPreference && dialog->DialogActionType() == k.type) expected = true;
    if (!expected) return nullptr;
    dialog->SetDestination(destination);
    // Only the JPEG and TIFF dialogs carry a format code; for GIF and PNG the argument has no
    // effect.
    if (auto* jpeg = dynamic_cast<VoSaveJpegDialog*>(dialog)) jpeg->SetFormatCode(formatCode);
    if (auto* tiff = dynamic_cast<VoSaveTifDialog*>(dialog)) tiff->SetFormatCode(formatCode);
    VOAppWindow* app = VOMainWindow::GetAppWindowOfModule();
    // Leaving here lets window release the dialog, which has not been shown.
    if (!app) return nullptr;
    app->AddModalWindow(window, true);
    dialog->Show(true);
    VoSmartPtr<VoSaveOptionDialog> shown(dialog);
    // window and shown point to the same object and each releases one reference. This call
    // provides the second, so the caller's pointer stays valid after window goes at the return.
    dialog->AddRef();
    return shown;
}
