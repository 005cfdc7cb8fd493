/*
 * Keeps a list of swatch colours, shows it as a grid filled row by row, and tracks one selected
 * cell. A press selects a cell and sends its colour, while a double click opens the colour dialog,
 * whose answers come back through ApplyActionData. Edits, additions and loaded files change the
 * list, redraw it and send the whole set; a set received from elsewhere is only taken and drawn.
 * Loading restores the old list on failure, and saving writes the text file first and then a
 * thumbnail of the grid.
 */
#include "ui/controls/colour/VoSwatchFrame.h"
#include "core/actions/TakePayload.h"

#include <algorithm>

#include "core/actions/TakePayload.h"
#include "core/actions/VoActionHandler.h"
#include "core/actions/VoAppWinData.h"
#include "core/actions/VoKelTreeActionData.h"
#include "core/actions/VoSpecActionData.h"
#include "core/catalog/VoCat.h"
#include "core/paths/VoPathFunctions.h"
#include "core/registry/ClassRegistry.h"
#include "core/settings/PathPreference.h"
#include "core/settings/VoGlobals.h"
#include "core/settings/VoSettingsRecords.h"
#include "core/streaming/VoFileStream.h"
#include "core/streaming/VoParserText.h"
#include "document/thumbnails/Thumbnails.h"
#include "effects/messages/EffectMessages.h"
#include "image/core/VoTypedImage.h"
#include "os/Files.h"
#include "platform/CP_BaseException.h"
#include "render/color/VoColorPosListActionData.h"
#include "ui/controls/VoColorPaletteBase.h"
#include "ui/dialogs/VoMessageBox.h"
#include "ui/dialogs/VoSaveDialog.h"
#include "ui/windows/VOAppWindow.h"
#include "ui/windows/VOMainWindow.h"

VO_REGISTER_CLASS(VoSwatchFrame)

namespace {

constexpr VoID kSaveFailedText = FourCC("SwSF");

VoActionPair Pair(VoMessage message) {
    return {message.type, message.id};
}

VoString PathPreference(VoID code) {
    VoGlobals* globals = VoGlobals::Get();
    auto* pref = FindPathPreference(globals, code);
    // A preference that is not set reads as an empty path, which OpenBrowser tests for before it
    // loads a window.
    return pref ? pref->path : VoString();
}

VoString Text(VoID code) {
    VoGlobals* globals = VoGlobals::Get();
    return globals ? globals->GetString(code) : VoString();
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The first character after blanks, the position kept; 0 at the end.
char NextCharacter(VoStream& stream) {
    const uint32_t at = stream.GetPosition();
    char c = 0, found = 0;
    while (stream.ReadRaw(&c, 1) == 1)
        if (!IsBlank(c)) {
            found = c;
            break;
        }
    // Putting the position back makes this a pure peek: the parser later reads the same character
    // itself.
    stream.SetPosition(at);
    return found;
}

// The last character of the file that is not blank, the position kept.
char LastCharacter(VoStream& stream) {
    const uint32_t at = stream.GetPosition();
    char found = 0;
    // Steps back one byte at a time, so the cost is only the trailing blanks. An empty or wholly
    // blank file leaves found at 0.
    for (uint32_t end = stream.GetLength(); end > 0; --end) {
        char c = 0;
        stream.SetPosition(end - 1);
        if (stream.ReadRaw(&c, 1) != 1) break;
        if (!IsBlank(c)) {
            found = c;
            break;
        }
    }
    stream.SetPosition(at);
    return found;
}

// A set's path in the 'SWAT' folder, absolute; ".iqp" alone without the folder.
VoString SetPath(const VoString& name) {
    VoGlobals* globals = VoGlobals::Get();
    // The bare extension doubles as the sign for "no folder"; LoadDefaultSet compares against it
    // and skips such a path.
    if (!globals || !FindPathPreference(globals, FourCC("SWAT"))) return ".iqp";
    VoString path = PathPreference(FourCC("SWAT")) + "\\" + name;
    MakeFullPath(path, globals->GetBaseFolder());
    return path + ".iqp";
}

// The set the save dialog offers: named by the default-name text.
VoString DefaultSetPath() {
    return SetPath(Text(FourCC("9427")));
}

// The set the program ships, whatever the language names the default.
constexpr const char* kShippedSet = "Swatches";

// A second colour dialog would take the first's 'Cpal' sends as its own input and answer them, and the two
// would echo each other without end; the frame in an open dialog has given it the colour with the click.
bool ColourDialogOpen() {
    VoGlobals* globals = VoGlobals::Get();
    VOAppWindow* app = globals ? globals->GetAppWindow() : nullptr;
    // Without an application window there is no list of modal windows to search, which counts as
    // no dialog open.
    if (!app) return false;
    for (const VoSmartPtr<VoView>& modal : app->ModalWindows())
        if (dynamic_cast<VoColorPaletteBase*>(modal.Get())) return true;
    return false;
}

// The count and its brace groups; false for a file that is damaged or ends early.
bool ReadSwatches(VoStream& stream, VoColorPosList& set) {
    const char first = NextCharacter(stream);
    // Refuses text that does not start like a number before the parser is asked for one. A minus
    // sign passes here so that the count check below can reject it.
    if (!(first == '-' || (first >= '0' && first <= '9'))) return false;
    // A negative count is as damaged as a huge one: neither may replace the user's set.
    const int32_t count = stream.ReadInt32();
    if (count < 0 || count > VoSwatchFrame::kMaxSwatches) return false;
    // Null when the stream's parser is not a text parser; the end-of-input check in the loop is
    // then skipped.
    auto* text = dynamic_cast<VoParserText*>(stream.GetParser());
    for (int32_t i = 0; i < count; ++i) {
        // Catches a count larger than the number of groups: with a count of 3 and two groups, the
        // third round finds no brace and fails.
        if (NextCharacter(stream) != '{') return false;
        VoColorPos stop;
        stop.ReadFrom(stream);
        // Input that ran out inside a group never reached its closing brace.
        if (text && text->AtEndOfInput() && LastCharacter(stream) != '}') return false;
        set.push_back(stop);
    }
    return true;
}

}  // namespace

VoView* VoSwatchFrame::Clone() {
    auto* copy = new VoSwatchFrame();
    copy->CopyViewPart(*this);
    copy->lastClicked_ = lastClicked_.Get();
    copy->totalAcross_ = totalAcross_.Get();
    copy->totalDown_ = totalDown_.Get();
    copy->swatchPath_ = swatchPath_.Get();
    copy->swatchType_ = swatchType_.Get();
    copy->loadId_ = loadId_.Get();
    copy->saveId_ = saveId_.Get();
    copy->posListId_ = posListId_.Get();
    copy->chipId_ = chipId_.Get();
    copy->selX_ = selX_.Get();
    copy->selY_ = selY_.Get();
    copy->swatches_ = swatches_;
    return copy;
}

// ---- the grid

bool VoSwatchFrame::CellSize(int32_t& width, int32_t& height) const {
    const int32_t across = totalAcross_.Get(), down = totalDown_.Get();
    if (across <= 0 || down <= 0) return false;
    // Integer division: a view 100 wide with 3 across has cells of 33, and the last pixel column
    // is filled by no swatch.
    width = GetWidth() / across;
    height = GetHeight() / down;
    // A view with fewer pixels than cells gives a size of 0. Refusing it here protects SelectAt,
    // which divides by these sizes.
    return width > 0 && height > 0;
}

int32_t VoSwatchFrame::GetSelectedIndex() const {
    // Cells count along the rows: with 8 across, column 3 of row 2 is index 19.
    return selY_.Get() * totalAcross_.Get() + selX_.Get();
}

bool VoSwatchFrame::HasSelectedSwatch() const {
    // The selection may lie on a cell past the end of the list, so code that uses the index to
    // reach a swatch asks here first.
    const int32_t i = GetSelectedIndex();
    return i >= 0 && i < static_cast<int32_t>(swatches_.size());
}

PxRgbaBytes VoSwatchFrame::GetSelectedColor() const {
    if (!HasSelectedSwatch()) return PxRgbaBytes();
    const PxRgba64 c = swatches_[static_cast<size_t>(GetSelectedIndex())].GetColor();
    // Keeps the high byte of each 16-bit channel. The senders widen it again with x 257, which
    // repeats the byte: 0x1234 becomes 0x12 and goes out as 0x1212.
    return PxRgbaBytes(static_cast<uint8_t>(c.r >> 8), static_cast<uint8_t>(c.g >> 8),
                       static_cast<uint8_t>(c.b >> 8), static_cast<uint8_t>(c.a >> 8));
}

void VoSwatchFrame::DrawContent(const VoRect& rect) {
    VoView::DrawContent(rect);
    VoImage* target = GetOffscreen();
    int32_t cw = 0, ch = 0;
    if (!target || !CellSize(cw, ch)) return;
    const int32_t across = totalAcross_.Get(), down = totalDown_.Get();
    for (int32_t c = 0; c < across; ++c)
        for (int32_t r = 0; r < down; ++r) {
            // Computed in 64 bits so that large row and column counts cannot overflow. Cells past
            // the end of the list keep what the base drawing left there.
            const int64_t index = int64_t(r) * across + c;
            if (index >= static_cast<int64_t>(swatches_.size())) continue;
            target->FillRect(VoRect(c * cw, r * ch, (c + 1) * cw, (r + 1) * ch),
                             swatches_[static_cast<size_t>(index)].GetColor(), true, false, nullptr);
        }
    // Blended after the swatches, so the skin lies over the colours and not under them.
    GetSkinTiles().Draw(target, nullptr, 1.0f, VoSkinTiles::kBlend, &rect);
}

// ---- the mouse

bool VoSwatchFrame::SelectAt(const CP_Point& p) {
    int32_t cw = 0, ch = 0;
    // A grid without cells has nothing to select.
    if (!CellSize(cw, ch)) return false;
    VoView::OnMouseDown(p);
    lastClicked_ = VoPoint(p.h, p.v);
    // Whole cells to the left of and above the point: with cells 20 wide, a press at 45 selects
    // column 2.
    selX_ = p.h / cw;
    selY_ = p.v / ch;
    return true;
}

void VoSwatchFrame::OnMouseDown(const CP_Point& p) {
    if (SelectAt(p)) SendSelected();
}

void VoSwatchFrame::OnMouseDoubleClick(const CP_Point& p) {
    // Selects as a press does, but opens the dialog in place of sending the colour.
    if (SelectAt(p)) OpenColorPicker();
}

void VoSwatchFrame::OpenColorPicker() {
    if (!HasSelectedSwatch() || ColourDialogOpen()) return;
    const PxRgbaBytes c = GetSelectedColor();
    // The dialog is given the pair that ApplyActionData watches for, so its colours return there
    // and are stored in whichever swatch is selected when they arrive.
    OpenColorPalette(swatch_msg::kPaletteColour.type, swatch_msg::kPaletteColour.id,
                     PxRgba64(c.r * 257, c.g * 257, c.b * 257, c.a * 257), false);
}

// ---- sends

void VoSwatchFrame::SendSelected() {
    // An empty cell has no colour to send.
    if (!HasSelectedSwatch()) return;
    const PxRgbaBytes c = GetSelectedColor();
    const PxRgba64 wide(c.r * 257, c.g * 257, c.b * 257, c.a * 257);
    // The same colour goes out twice, each time in a payload of its own: first on the frame's own
    // pair, then on the chip's.
    VoSmartPtr<VoActionData> own(new VoColorActionData(wide));
    VoActionHandler::Get().SendActionFrom(this, VoFilePair(*this), own.Get());
    VoSmartPtr<VoActionData> chip(new VoColorActionData(wide));
    VoActionHandler::Get().SendActionFrom(
        this, VoFilePair(swatchType_.Get(), static_cast<int32_t>(chipId_.Get())), chip.Get());
}

void VoSwatchFrame::SendSet() {
    VoSmartPtr<VoActionData> set(new VoColorPosListActionData(swatches_, true));
    VoActionHandler::Get().SendActionFrom(
        this, VoFilePair(swatchType_.Get(), static_cast<int32_t>(posListId_.Get())), set.Get());
}

// ---- actions

bool VoSwatchFrame::ApplyActionData(VoID type, int32_t id, VoActionData* data) {
    // The result of LoadFrom is not passed on: a file that cannot be read leaves the present set
    // in place, and the action still counts as handled.
    bool handled = VoTakeIf(swatch_msg::kFileChosen, type, id, data,
                            [&](VoSpecActionData& spec) { LoadFrom(spec.GetSpec()); });
    handled |= VoTakeIf(swatch_msg::kLastFolder, type, id, data, [](VoStringActionData& folder) {
        if (VoGlobals* globals = VoGlobals::Get()) {
            auto* pref = FindPathPreference(globals, FourCC("SmpL"));
            // An existing record is changed in place and a new one is made only when there is
            // none. OpenBrowser reads this path back when it next starts the browser.
            if (pref) {
                pref->path = folder.GetString();
            } else {
                VoSmartPtr<VoStreamable> fresh(new VoPathPreference(folder.GetString()));
                globals->SetPreference(FourCC("SmpL"), fresh.Get());
            }
        }
    });
    // Relays a colour arriving on the frame's own pair to the chip's pair with its update flag
    // kept. This neither changes the set nor marks the action as handled.
    if (type == GetActionType() && id == GetActionID())
        TakePayload<VoColorActionData>(type, id, data, [&](VoColorActionData& colour) {
            VoSmartPtr<VoActionData> copy(new VoColorActionData(colour.GetColor()));
            copy->SetUpdate(colour.GetUpdate());
            VoActionHandler::Get().SendActionFrom(
                this, VoFilePair(swatchType_.Get(), static_cast<int32_t>(chipId_.Get())), copy.Get());
        });

    // Apart from kAdd, the branches compare the id alone, and the first match ends the chain. The
    // configured ids must therefore differ from one another and from the palette's, or the later
    // branch is never reached.
    if (id == swatch_msg::kPaletteColour.id) {
        // Without a selected swatch there is nothing to edit.
        if (HasSelectedSwatch()) {
            TakePayload<VoColorActionData>(type, id, data, [&](VoColorActionData& colour) {
                swatches_[static_cast<size_t>(GetSelectedIndex())].SetColor(colour.GetColor());
            });
            Redraw();
            // The edited colour is sent before the set, the same order as after a load.
            SendSelected();
            SendSet();
        }
        handled = true;
    } else if (id == static_cast<int32_t>(loadId_.Get())) {
        OpenBrowser();
        handled = true;
    } else if (id == static_cast<int32_t>(saveId_.Get())) {
        Save();
        handled = true;
    } else if (swatch_msg::kAdd.Is(type, id)) {
        VoTakeIf(swatch_msg::kAdd, type, id, data,
                 [&](VoColorActionData& colour) { AddSwatch(colour.GetColor()); });
        handled = true;
    } else if (id == static_cast<int32_t>(posListId_.Get())) {
        TakePayload<VoColorPosListActionData>(type, id, data, [&](VoColorPosListActionData& set) {
            // The set is not sent on from here, so frames sharing this pair do not answer each
            // other. The selection stays where it was, even if the new set is shorter.
            swatches_ = set.GetColorPosList();
            Redraw();
        });
        handled = true;
    }
    return handled;
}

// ---- files

bool VoSwatchFrame::LoadFrom(const CP_FileSpec& spec) {
    // Reading fills the live list directly, so this copy is what both failure paths put back: a
    // refused file and a thrown error.
    const VoColorPosList kept = swatches_;
    try {
        VoFileStream stream(spec);
        UseTextEncoding(stream);
        swatches_.clear();
        // Reading needs no write access, so read-only files load.
        stream.Open(os::GENERIC_READ);
        stream.SetPosition(0);
        stream.SetVersion(1.0f);
        if (!ReadSwatches(stream, swatches_)) {
            swatches_ = kept;
            return false;
        }
        stream.Close();
    } catch (const CP_BaseException&) {
        swatches_ = kept;
        return false;
    }
    // The first swatch becomes the selection and is the colour sent below. A file with a count of
    // 0 also loads: it sends no colour, but does send the empty set.
    selX_ = 0;
    selY_ = 0;
    Redraw();
    SendSelected();
    SendSet();
    return true;
}

bool VoSwatchFrame::LoadDefaultSet() {
    // The set named by the language's text is tried first, then the shipped name; the first that
    // loads wins. A file that fails leaves the list untouched for the next try.
    for (const VoString& path : {DefaultSetPath(), SetPath(kShippedSet)})
        if (path != ".iqp" && LoadFrom(CP_FileSpec(path.c_str()))) return true;
    return false;
}

void VoSwatchFrame::AddSwatch(const PxRgba64& colour) {
    const int32_t across = totalAcross_.Get(), down = totalDown_.Get();
    if (across <= 0 || down <= 0) return;
    const int64_t cells = int64_t(across) * down, count = static_cast<int64_t>(swatches_.size());
    // While a cell is free the colour is appended and its cell selected: with 8 across and 10
    // swatches, the new one is at column 2 of row 1.
    if (count < cells) {
        swatches_.push_back(VoColorPos(colour, 0.0f));
        selX_ = static_cast<int32_t>(count % across);
        selY_ = static_cast<int32_t>(count / across);
    } else if (HasSelectedSwatch()) {
        swatches_[static_cast<size_t>(GetSelectedIndex())].SetColor(colour);
    } else {
        return;
    }
    Redraw();
    SendSet();
}

void VoSwatchFrame::OpenBrowser() {
    VoSmartPtr<VoStreamable> window;
    const VoString file = PathPreference(FourCC("SlRr"));
    // Without a stored path the window stays null, and both messages are sent all the same.
    if (!file.empty()) window = VoSmartPtr<VoStreamable>(LoadInterfaceRoot(file.c_str(), nullptr));
    VoSmartPtr<VoActionData> holder(new VoAppWinData(window.Get(), uint8_t{1}, true));
    VoActionHandler::Get().SendAction(browser_msg::kWindow, holder.Get());
    // Sent after the window. It carries the pairs on which the browser's results come back:
    // ApplyActionData loads the file from kFileChosen and stores the folder from kLastFolder.
    VoSmartPtr<VoActionData> start(new VoKelTreeStartItemActionData(
        Pair(swatch_msg::kBrowserNone), {0, 0}, Pair(swatch_msg::kFileChosen), FourCC("SWAT"),
        Pair(swatch_msg::kBrowserText), Pair(swatch_msg::kLastFolder), 0, PathPreference(FourCC("SmpL")),
        true));
    VoActionHandler::Get().SendAction(browser_msg::kOpenStartItem, start.Get());
}

void VoSwatchFrame::Save() {
    VoSaveDialog dialog;
    dialog.SetFilterStrings({{Text(FourCC("9429")), "*.iqp"}});
    // A cancelled dialog ends here, without writing or reporting anything.
    if (!dialog.Show(DefaultSetPath())) return;
    CP_FileSpec spec = dialog.GetChosenFile();
    // Rebuilds the name so that it ends in .iqp whatever was typed.
    spec.SetName(GetFileNameFromPath(spec.GetName(), true) + ".iqp");
    try {
        WriteFiles(spec);
    } catch (const CP_BaseException&) {
        ReportSaveFailure();
    }
}

void VoSwatchFrame::WriteFiles(const CP_FileSpec& spec) {
    {
        VoFileStream stream(spec);
        stream.Create();
        stream.Open(os::GENERIC_READ | os::GENERIC_WRITE);
        UseTextEncoding(stream);
        stream.SetPosition(0);
        stream.SetVersion(1.31f);
        // The count comes first, then one group to a line, which is the layout ReadSwatches checks
        // for.
        stream.WriteInt32(static_cast<int32_t>(swatches_.size()));
        for (VoColorPos& stop : swatches_) {
            stop.WriteTo(stream);
            stream.NewLine();
        }
        stream.Close();
    }
    VoSmartPtr<VoImage> thumbnail(new VoTypedImage<PxRgbaBytes>(160, 160));
    // White shows wherever the fitted grid does not cover the square, and fills all of it when
    // there is no offscreen image to copy.
    thumbnail->Fill(PxRgba64(65535, 65535, 65535, 65535));
    if (VoImage* grid = GetOffscreen(); grid && grid->GetWidth() > 0 && grid->GetHeight() > 0) {
        VoRect fitted;
        // Rectangles here name their last pixel, hence the - 1: the 160-pixel thumbnail is 0 to
        // 159.
        const VoRect source(0, 0, grid->GetWidth() - 1, grid->GetHeight() - 1);
        FitRectCentered(source, VoRect(0, 0, 159, 159), fitted);
        thumbnail->CompositeStretchedRectFrom(grid, source, fitted, 1.0f, 2);
    }
    SaveThumbnailFile(VoString(spec.GetFolder()), thumbnail, VoString(spec.GetName()));
    // The thumbnail writer skips a file it cannot make; that is a failed save all the same.
    VoFileStream written(CP_FileSpec(ThumbnailPath(VoString(spec.GetFolder()), VoString(spec.GetName()))));
    // Throwing leads to the same message as a failed write, though the swatch file itself has
    // already been written by now.
    if (!written.Exists()) throw CP_PlfrmErrorException(-36, __FILE__, __LINE__);
}

void VoSwatchFrame::ReportSaveFailure() {
    VoMessageBox::Show(Text(kSaveFailedText), VoString(), 0, 0, 0, 0, false, 0, 0, false, 0, 0, false, 0, 0);
}
