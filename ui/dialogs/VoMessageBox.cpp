/*
 * Reads a message box from its interface file, fills it in, fits it to its text and runs it as a
 * modal window. Show makes a fresh box for each call and sets its texts, icon and buttons before
 * showing it. ReadFrom measures the layout the file came with, and SetMessage uses those measures
 * to move the name and grow the body. The buttons carry their own actions; ChildMouseUp only
 * closes the box.
 */
#include "ui/dialogs/VoMessageBox.h"

#include "core/actions/VoActionHandler.h"
#include "core/catalog/VoCat.h"
#include "core/registry/ClassRegistry.h"
#include "core/settings/VoGlobals.h"
#include "core/streaming/VoStream.h"
#include "document/messages/DocumentMessages.h"
#include "ui/controls/VoCtrl.h"
#include "ui/dialogs/VoMessageText.h"
#include "ui/windows/VOAppWindow.h"

VO_REGISTER_CLASS(VoMessageBox)

namespace {

// Ids by which the box finds its parts; they must match the ids in the interface file, since a
// part that is not found is skipped without notice.
constexpr VoID kMessage = FourCC("MESG");
constexpr VoID kName = FourCC("NAME");
constexpr VoID kBody = FourCC("EWIN");
constexpr VoID kOK = FourCC("MBOK");
constexpr VoID kCancel = FourCC("CANC");

// The casts cut to 16 bits, so a computed side has to stay within 32767.
CP_Size Size(int32_t w, int32_t h) {
    return CP_Size{static_cast<int16_t>(w), static_cast<int16_t>(h)};
}

}  // namespace

void VoMessageBox::Show(const VoString& message, const VoString& secondText, uint8_t iconStyle,
                        uint8_t iconKind, VoID okType, int32_t okId, bool showCancel, VoID cancelType,
                        int32_t cancelId, bool showThird, VoID thirdType, int32_t thirdId, bool showHelp,
                        VoID helpType, int32_t helpId) {
    VoSmartPtr<VoStreamable> root(LoadInterfaceRoot(
        ".\\Styles\\Dialogs\\VoMessageBox.iqu",
        [](const VoStreamable& o) { return dynamic_cast<const VoMessageBox*>(&o) != nullptr; }));
    auto* box = dynamic_cast<VoMessageBox*>(root.Get());
    if (!box) return;
    const int16_t w0 = box->GetWidth(), h0 = box->GetHeight();
    box->SetSize(Size(w0, h0), false, false);
    box->ResetOffscreen();
    box->SetMessage(message);
    box->SetNameText(secondText);
    box->SetIcon(iconStyle, iconKind);
    box->SetOKButtonAction(okType, okId);
    box->ShowCancelButton(showCancel);
    // A button that stays hidden keeps the action its file gave it; the arguments for it are
    // ignored.
    if (showCancel) box->SetCancelButtonAction(cancelType, cancelId);
    box->ShowThirdButton(showThird);
    if (showThird) box->SetThirdButtonAction(thirdType, thirdId);
    box->ShowHelpButton(showHelp);
    if (showHelp) box->SetHelpButtonAction(helpType, helpId);
    box->Show(true);
    VOAppWindow* app = VOMainWindow::GetAppWindowOfModule();
    if (app) {
        const VoRect b = app->GetLocalBounds();
        // Centres the box: in an 800 x 600 window, a box read at 300 x 200 goes to (400 - 150, 300
        // - 100) = (250, 200).
        box->SetPosition(VoPoint((b.right - b.left) / 2 - w0 / 2, (b.bottom - b.top) / 2 - h0 / 2), false);
    }
    VoActionHandler::Get().Send(docview_msg::kDialogShown);
    box->RequestCapture();
    // AddModalWindow is given a view pointer, so the box is held again under that type beside
    // root.
    VoSmartPtr<VoView> held;
    held = box;
    if (app) app->AddModalWindow(held, true);
}

// The order is the format: ReadFrom takes the values back without labels, so a field added or
// moved here must be added or moved there as well.
void VoMessageBox::WriteTo(VoStream& stream) {
    VoModalWin::WriteTo(stream);
    static const char* const kLabels[] = {"InsetL", "InsetT", "InsetR", "InsetB"};
    for (int i = 0; i < 4; ++i)
        stream.WriteInt32(insets_[i], kLabels[i]);
    stream.WriteInt32(maxWidth_, "MaxWidth");
    stream.WriteInt32(minHeight_, "MinHeight");
    for (const VoSkinTiles& icon : icons_)
        icon.WriteTo(stream, nullptr);
}

void VoMessageBox::ReadFrom(VoStream& stream) {
    VoModalWin::ReadFrom(stream);
    for (int16_t& inset : insets_)
        inset = static_cast<int16_t>(stream.ReadInt32());
    maxWidth_ = stream.ReadInt32();
    minHeight_ = stream.ReadInt32();
    for (VoSkinTiles& icon : icons_)
        icon.ReadFrom(stream);
    // A file without one of the three parts still reads; its layout then starts from 0.
    const VoView* body = FindSubView(kBody);
    const VoView* message = FindSubView(kMessage);
    const VoView* name = FindSubView(kName);
    initialBodyHeight_ = body ? body->GetHeight() : 0;
    // Counted from the message's height, not its lower edge, so the message's own top is part of
    // the gap: with the message at y 10 and 40 high and the name at y 60, the gap is 20.
    nameGap_ = message && name ? name->GetPosition().y - message->GetHeight() : 0;
}

VoView* VoMessageBox::Clone() {
    auto* copy = new VoMessageBox();
    copy->Assign(*this);
    for (int i = 0; i < 3; ++i)
        copy->icons_[i] = icons_[i];
    copy->iconStyle_ = iconStyle_;
    copy->iconKind_ = iconKind_;
    for (int i = 0; i < 4; ++i)
        copy->insets_[i] = insets_[i];
    copy->maxWidth_ = maxWidth_;
    copy->minHeight_ = minHeight_;
    // These two are measured only in ReadFrom, which a copy does not go through; left at their
    // defaults they would spoil the copy's layout in SetMessage.
    copy->initialBodyHeight_ = initialBodyHeight_;
    copy->nameGap_ = nameGap_;
    return copy;
}

void VoMessageBox::SetMessage(const VoString& text) {
    VoView* view = FindSubView(kMessage);
    if (auto* message = dynamic_cast<VoMessageText*>(view)) {
        // Taken before the text changes, to tell whether the layout has to follow; an equal height
        // leaves the name and body where they are.
        const int16_t before = view->GetHeight();
        message->ClearMessage();
        message->SetMessageText(text, true);
        const int32_t height = view->GetHeight();
        VoView* name = FindSubView(kName);
        VoView* body = FindSubView(kBody);
        if (height != before && name) {
            name->SetPosition(VoPoint(name->GetPosition().x, height + nameGap_), false);
            // With a gap of 20, a name 20 high, a bottom inset of 10 and a body of 100, a message
            // growing to 100 puts the name at 120 and requires 150. The body then grows by 50 to
            // 150, and the box by 50 plus the inset, 60.
            const int32_t required = name->GetPosition().y + name->GetHeight() + insets_[3];
            if (required > initialBodyHeight_ && body) {
                // Measured from the body's present height, not the initial one, so a shorter text
                // set later can make it negative and shrink the body again.
                const int32_t grow = required - body->GetHeight();
                body->SetSize(Size(body->GetWidth(), body->GetHeight() + grow), false, false);
                SetSize(Size(GetWidth(), GetHeight() + grow + insets_[3]), false, false);
            } else if (required < 0 && body) {
                body->SetSize(Size(body->GetWidth(), initialBodyHeight_), false, false);
                SetSize(Size(GetWidth(), minHeight_), false, false);
            }
        }
    }
    Refresh(true);
}

void VoMessageBox::SetNameText(const VoString& text) {
    if (auto* name = dynamic_cast<VoCtrl*>(FindSubView(kName))) name->SetText(text, false);
}

void VoMessageBox::SetIcon(uint8_t style, uint8_t kind) {
    iconStyle_ = style;
    iconKind_ = kind;
    VoView* icon = FindSubView(FourCC("WARN"));
    // A kind above 2 has no tile set: the icon keeps the tiles it shows, though the value is still
    // stored.
    if (icon && kind <= 2) icon->SetSkinTiles(icons_[kind]);
    Refresh(true);
}

// Common to the four setters below. The action is placed on the button itself, so the box takes no
// part in sending it; a missing part, or one that is not a control, is passed over.
void VoMessageBox::SetButtonAction(VoID part, VoID type, int32_t id) {
    if (auto* button = dynamic_cast<VoCtrl*>(FindSubView(part))) button->SetAction(type, id);
}

void VoMessageBox::SetOKButtonAction(VoID type, int32_t id) {
    SetButtonAction(kOK, type, id);
}
void VoMessageBox::SetCancelButtonAction(VoID type, int32_t id) {
    SetButtonAction(kCancel, type, id);
}
void VoMessageBox::SetThirdButtonAction(VoID type, int32_t id) {
    SetButtonAction(FourCC("NASK"), type, id);
}
void VoMessageBox::SetHelpButtonAction(VoID type, int32_t id) {
    SetButtonAction(FourCC("HELP"), type, id);
}

void VoMessageBox::ShowPart(VoID part, bool show) {
    VoView* view = FindSubView(part);
    if (!view) return;
    if (show)
        view->Show(true);
    else
        view->Hide(true);
}

void VoMessageBox::ShowCancelButton(bool show) {
    ShowPart(kCancel, show);
}
// The third button consists of two parts, which have to be switched together or one would stay
// visible alone.
void VoMessageBox::ShowThirdButton(bool show) {
    ShowPart(FourCC("NASK"), show);
    ShowPart(FourCC("NATX"), show);
}
void VoMessageBox::ShowHelpButton(bool show) {
    ShowPart(FourCC("HELP"), show);
}

// Only OK and Cancel close the box; a release on another child, the third and help buttons
// included, returns here with the box still open.
void VoMessageBox::ChildMouseUp(const CP_Point&, VoView* child) {
    if (!child || (child->GetID() != kOK && child->GetID() != kCancel)) return;
    // Leaving the modal windows may drop the last other reference, so this one keeps the box alive
    // until the method ends.
    VoSmartPtr<VoView> self;
    self = this;
    // Gives back the capture that Show requested, before the box is hidden and taken off the modal
    // windows.
    RequestRelease();
    Hide(true);
    if (VOAppWindow* app = VOMainWindow::GetAppWindowOfModule()) app->RemoveModalWindow(this);
}
