/*
 * Builds the document view, streams and clones it, ties it to the action handler and sets its
 * desktop backdrop. Reading a view ends by making it the active one, which GetActive then finds in
 * the global settings. Attaching registers the command actions once, and the destructor withdraws
 * them before the documents are released. Showing one kind of backdrop turns the other off; the
 * colour and path setters clear the flag of the kind being shown so that it is built again.
 */
#include "app/docview/VoDocumentView.h"

#include <cmath>

#include "app/docview/VoFileAction.h"
#include "app/docview/VoOpenDialogAction.h"
#include "app/docview/VoToolActivationAction.h"
#include "app/files/VoQnSaveAsDialogAction.h"
#include "app/files/VoSaveActions.h"
#include "core/actions/VoActionHandler.h"
#include "core/paths/VoPathFunctions.h"
#include "core/registry/ClassRegistry.h"
#include "core/settings/PathPreference.h"
#include "core/settings/VoGlobals.h"
#include "core/settings/VoSettingsRecords.h"
#include "core/streaming/VoStream.h"
#include "document/layers/LoadImageFile.h"
#include "image/core/VoTypedImage.h"
#include "tools/messages/ToolMessages.h"
#include "ui/dialogs/VoDialogCommands.h"
#include "ui/messages/UiMessages.h"
#include "ui/skins/VoSkinMember.h"
#include "ui/skins/VoSkinTiles.h"

VO_REGISTER_CLASS(VoDocumentView)

namespace {

constexpr VoID kActiveView = FourCC("ADCV");
constexpr VoID kDesktopTexture = FourCC("DTEX");

// A legacy channel fraction as a 16-bit channel: clamped to 0..1 first, so that a damaged stream
// cannot ask for an out-of-range conversion.
uint16_t LegacyChannel(float f) {
    // The negated test also catches NaN, which becomes 0. Ordinary values are cut, not rounded:
    // 0.5 gives 32767.5 and so 32767.
    if (!(f > 0.0f)) return 0;
    if (f >= 1.0f) return 65535;
    return static_cast<uint16_t>(f * 65535.0f);
}

// The file commands the view's own actions serve.
constexpr VoMessage kFileCommands[] = {
    file_msg::kOpenImage, file_msg::kOpenImageAsLayers, file_msg::kOpenDocument, file_msg::kSave,
    file_msg::kSaveAs,    file_msg::kSaveCopyAs,        file_msg::kSaveLayerAs,  file_msg::kSaveFlatAs};

}  // namespace

// Both guide colours come from the single 'pdGC' preference; without the settings or that
// preference they keep their zero default.
VoDocumentView::VoDocumentView() : guideCursor_(VoString(), 0) {
    VoGlobals* g = VoGlobals::Get();
    if (auto* pref = g ? dynamic_cast<VoColorPreferenceObj*>(g->FindPreference(FourCC("pdGC"))) : nullptr) {
        horzGuideColor_ = pref->GetColor();
        vertGuideColor_ = horzGuideColor_;
    }
    guideCursor_.SetCursorID(FourCC("CURS"));
    fileAction_ = VoSmartPtr<VoFileAction>(new VoFileAction(this));
}

// The actions hold plain pointers to this view, so they are withdrawn first, while its members
// still exist. The documents are then released from the last to the first.
VoDocumentView::~VoDocumentView() {
    UnregisterActions();
    ForgetAsActive();
    while (!documents_.empty())
        documents_.pop_back();
}

VoDocumentView* VoDocumentView::GetActive() {
    VoGlobals* g = VoGlobals::Get();
    return g ? dynamic_cast<VoDocumentView*>(g->FindPreference(kActiveView)) : nullptr;
}

VoDocument* VoDocumentView::GetActiveDocumentOfView() {
    VoDocumentView* view = GetActive();
    return view ? view->GetDocument() : nullptr;
}

// The latest view to register takes over all the slots from the one before it.
void VoDocumentView::RegisterAsActive() {
    if (VoGlobals* g = VoGlobals::Get()) g->SetPreference(kActiveView, this);
    SetActiveDocumentView(this);
    SetActiveToolPort(this);
    // The callback captures no view but asks GetActive when it runs, so it clears the tool of
    // whichever view is active then, and does nothing without one.
    SetActiveViewToolClearer([] {
        // The cast selects the VoTool overload; a bare nullptr would match the VoView one equally
        // well and not compile.
        if (VoDocumentView* view = GetActive()) view->SetCurrentTool(static_cast<VoTool*>(nullptr), false);
    });
}

// Another view may have registered since, so each port is cleared only while it still points to
// this one.
void VoDocumentView::ForgetAsActive() {
    if (GetActiveDocumentView() == this) SetActiveDocumentView(nullptr);
    if (GetActiveToolPort() == this) SetActiveToolPort(nullptr);
}

// --- streaming

void VoDocumentView::WriteTo(VoStream& stream) {
    VoView::WriteTo(stream);
    // From version 1.0 on, nothing is added here to what the base class writes.
    if (stream.GetVersion() >= 1.0f) return;
    const PxRgba64 c = desktopColor_.Get();
    const float unit = 1.0f / 65535.0f;
    stream.WriteFloat(static_cast<float>(c.r) * unit, "DesktopR");
    stream.WriteFloat(static_cast<float>(c.g) * unit, "DesktopG");
    stream.WriteFloat(static_cast<float>(c.b) * unit, "DesktopB");
    stream.WriteFloat(static_cast<float>(c.a) * unit, "DesktopA");
    stream.WriteBool(showDesktopColor_.Get(), "ShowDesktopColor");
    stream.WriteBool(showDesktopTexture_.Get(), "ShowDesktopTexture");
}

void VoDocumentView::ReadFrom(VoStream& stream) {
    VoView::ReadFrom(stream);
    if (stream.GetVersion() < 1.0f) {
        PxRgba64 c;
        // The old format is positional, so these reads must keep their order: red, green, blue,
        // alpha, the two flags, the cursor ID, then the skin tiles.
        c.r = LegacyChannel(stream.ReadFloat());
        c.g = LegacyChannel(stream.ReadFloat());
        c.b = LegacyChannel(stream.ReadFloat());
        c.a = LegacyChannel(stream.ReadFloat());
        desktopColor_ = c;
        showDesktopColor_ = stream.ReadBool();
        showDesktopTexture_ = stream.ReadBool();
        const VoID cursor = stream.ReadID();
        // An ID of zero keeps the cursor already set, by default the constructor's.
        if (cursor != 0) guideCursor_.SetCursorID(cursor);
        VoSkinTiles tiles;
        tiles.ReadFrom(stream);
        borderSkins_ = tiles;
    } else if (guideCursorSkinId_.Get() != 0) {
        guideCursor_.SetCursorID(guideCursorSkinId_.Get());
    }
    // Comes after all the reads, so that anyone who looks up the active view from here on gets its
    // settings as read.
    RegisterAsActive();
    StartIdle();
}

// The clone shares the documents, tools and images through smart pointers but has guide and
// document lists of its own. Action registration is not copied: the clone starts unregistered,
// with a file action of its own from the constructor, and registers when it is attached. A new
// field that should survive cloning has to be added here by hand.
VoView* VoDocumentView::Clone() {
    auto* copy = new VoDocumentView();
    copy->CopyViewPart(*this);
    copy->selectionAnimating_ = selectionAnimating_;
    copy->lastMousePoint_ = lastMousePoint_;
    copy->document_ = document_;
    copy->currentTool_ = currentTool_;
    copy->previousTool_ = previousTool_;
    copy->scrollOffset_ = scrollOffset_;
    copy->zoomX_ = zoomX_;
    copy->zoomY_ = zoomY_;
    copy->positioned_ = positioned_;
    copy->overlayImage_ = overlayImage_;
    copy->selectionEdges_ = selectionEdges_;
    copy->needsRender_ = needsRender_;
    copy->hideDocBorder_ = hideDocBorder_;
    copy->showLineBorder_ = showLineBorder_;
    copy->showBevelBorder_ = showBevelBorder_;
    copy->docLineColor_ = docLineColor_;
    copy->desktopColor_ = desktopColor_;
    copy->showDesktopColor_ = showDesktopColor_.Get();
    copy->showDesktopTexture_ = showDesktopTexture_.Get();
    copy->guideCursorSkinId_ = guideCursorSkinId_.Get();
    copy->borderSkins_ = borderSkins_;
    copy->horzGuidesView_ = horzGuidesView_;
    copy->vertGuidesView_ = vertGuidesView_;
    copy->horzGuides_ = horzGuides_;
    copy->vertGuides_ = vertGuides_;
    copy->horzGuideColor_ = horzGuideColor_;
    copy->vertGuideColor_ = vertGuideColor_;
    copy->guideCursor_ = guideCursor_;
    copy->rulerZero_ = rulerZero_;
    copy->rulerZeroType_ = rulerZeroType_;
    copy->rulerZeroValue_ = rulerZeroValue_;
    copy->snapGrid_ = snapGrid_;
    copy->guideScrollOffset_ = guideScrollOffset_;
    copy->crossHairPoint_ = crossHairPoint_;
    copy->documents_ = documents_;
    return copy;
}

void VoDocumentView::OnAttached() {
    VoView::OnAttached();
    RegisterActions();
}

// The outline steps only while armed, and the current tool gets its tick after it.
void VoDocumentView::OnIdle(uint32_t& tick) {
    VoView::OnIdle(tick);
    if (selectionAnimating_) AnimateSelectionOutline();
    if (currentTool_) currentTool_->Idle(tick);
}

// --- actions

void VoDocumentView::RegisterActions() {
    // Attaching runs this more than once; the file's actions, registered twice, would act twice.
    if (actionsRegistered_) return;
    VoView::RegisterActions();
    VoActionHandler& handler = VoActionHandler::Get();
    VoSmartPtr<VoToolActivationAction> activation(new VoToolActivationAction(this, this));
    handler.AddRecipient(VoSmartPtr<VoAction>(activation), this, tool_msg::kActivate);
    RegisterFileActions();
    RegisterViewActions();
    actionsRegistered_ = true;
}

void VoDocumentView::RegisterFileActions() {
    VoActionHandler& handler = VoActionHandler::Get();
    // One action object is registered for both image commands; the remaining commands get one
    // each.
    VoSmartPtr<VoAction> open(new VoOpenDialogAction(this));
    handler.AddRecipient(open, this, file_msg::kOpenImage);
    handler.AddRecipient(open, this, file_msg::kOpenImageAsLayers);
    handler.AddRecipient(VoSmartPtr<VoAction>(new VoQNOpenDialogAction(this)), this, file_msg::kOpenDocument);
    handler.AddRecipient(VoSmartPtr<VoAction>(new VoSaveDialogAction(this)), this, file_msg::kSave);
    handler.AddRecipient(VoSmartPtr<VoAction>(new VoSaveAsDialogAction(this)), this, file_msg::kSaveAs);
    handler.AddRecipient(VoSmartPtr<VoAction>(new VoSaveACopyAsDialogAction(this)), this,
                         file_msg::kSaveCopyAs);
    handler.AddRecipient(VoSmartPtr<VoAction>(new VoSaveLayerAsAction(this)), this, file_msg::kSaveLayerAs);
    handler.AddRecipient(VoSmartPtr<VoAction>(new VoQnSaveAsDialogAction(this)), this, file_msg::kSaveFlatAs);
    RegisterDialogCommands(this);
}

void VoDocumentView::UnregisterActions() {
    // Stands before the flag test, so the file action is cleared even for a view that was never
    // attached.
    if (fileAction_) fileAction_->UnregisterAll();
    // Makes a repeated call, such as the destructor's after an earlier one, skip the rest.
    if (!actionsRegistered_) return;
    VoView::UnregisterActions();
    VoActionHandler::Get().RemoveRecipient(this, tool_msg::kActivate);
    // A file command added in RegisterFileActions must also be listed in kFileCommands, or this
    // loop will not remove it.
    for (VoMessage command : kFileCommands)
        VoActionHandler::Get().RemoveRecipient(this, command);
    UnregisterDialogCommands(this);
    UnregisterViewActions();
    actionsRegistered_ = false;
}

// --- desktop

void VoDocumentView::ShowBackdrop(VoImage* image, char fit) {
    VoSkinMember tile;
    tile.SetImage(image);
    tile.SetFit(fit, fit);
    VoSkinTiles tiles;
    tiles.PushBack(tile);
    SetSkinTiles(tiles);
    Redraw();
}

void VoDocumentView::ShowDesktopColor() {
    // Returns early when the colour already shows, so a caller that has changed the colour must
    // clear the flag first, as SetDesktopColor does.
    if (showDesktopColor_.Get()) return;
    showDesktopColor_ = true;
    showDesktopTexture_ = false;
    // A small image of one colour is enough, because the 'S' fit stretches it over the whole view.
    VoSmartPtr<VoImage> image(new VoTypedImage<PxRgbaBytes>(10, 10));
    image->Fill(desktopColor_.Get());
    ShowBackdrop(image.Get(), 'S');
}

void VoDocumentView::ShowDesktopTexture() {
    if (showDesktopTexture_.Get()) return;
    VoGlobals* g = VoGlobals::Get();
    auto* pref = FindPathPreference(g, kDesktopTexture);
    // Without the path preference both flags and the present backdrop stay as they are.
    if (!pref) return;
    // The flags change before the picture is loaded, so after a failed load SetDesktopTexturePath
    // still tries again when it is given another path.
    showDesktopTexture_ = true;
    showDesktopColor_ = false;
    VoImagePtr image = LoadImageFile(pref->path, true, false);
    if (!image) return;
    ShowBackdrop(image.Get(), 'T');
}

void VoDocumentView::SetDesktopColor(const PxRgba64& colour) {
    desktopColor_ = colour;
    // While the colour is not showing it is only stored, for the next ShowDesktopColor. Otherwise
    // clearing the flag gets past that method's early return, and a new image is filled with the
    // new colour.
    if (showDesktopColor_.Get()) {
        showDesktopColor_ = false;
        ShowDesktopColor();
    }
}

void VoDocumentView::SetDesktopTexturePath(const VoString& path) {
    VoGlobals* g = VoGlobals::Get();
    // The path goes into the global preference, not into this view, and is kept even while the
    // texture is not showing.
    if (auto* pref = FindPathPreference(g, kDesktopTexture)) pref->path = path;
    if (showDesktopTexture_.Get()) {
        showDesktopTexture_ = false;
        ShowDesktopTexture();
    }
}

void VoDocumentView::SetZoom(float x, float y) {
    // Both factors must pass or neither is stored: (2, NaN) leaves the old pair. Infinity would
    // pass the test against zero, hence isfinite. Nothing is redrawn here, and guides are not
    // moved.
    if (!(std::isfinite(x) && x > 0.0f && std::isfinite(y) && y > 0.0f)) return;
    zoomX_ = x;
    zoomY_ = y;
}
