/*
 * Shows text tips and image previews in one reused window, driven by messages. The action has the
 * window take its content, and with it its size, before placing it, because placement needs the
 * final width and height. A flag tells the drawing code whether a preview image goes over the
 * window's own content, and setting a text clears it. Below stream version 1.0 the text settings
 * are written and read field by field, so both sides must keep the same order. Loading takes the
 * window back out of the floating windows, so that it appears when a message asks for it.
 */
#include "ui/windows/VoToolTipWin.h"
#include "core/actions/TakePayload.h"

#include <algorithm>
#include <cmath>

#include "core/actions/TakePayload.h"
#include "core/registry/ClassRegistry.h"
#include "core/settings/VoGlobals.h"
#include "ui/messages/UiMessages.h"
#include "ui/views/VoTextView.h"
#include "ui/views/VoToolTipActionData.h"
#include "ui/windows/ToolTipPlacement.h"
#include "ui/windows/VOAppWindow.h"

VO_REGISTER_CLASS(VoToolTipWin)
VO_REGISTER_CLASS(VoToolTipAction)
VO_REGISTER_CLASS(VoToolTipOnOffAction)

namespace {

constexpr VoID kTextViewId = FourCC("TTET");

// Holds a size at the 16-bit limits instead of letting it wrap: 40000 becomes 32767, where a plain
// cast would give -25536.
int16_t TipCut16(int32_t v) {
    return static_cast<int16_t>(std::clamp<int32_t>(v, -32768, 32767));
}

VOAppWindow* AppWindow() {
    VoGlobals* g = VoGlobals::Get();
    return g ? g->GetAppWindow() : nullptr;
}

}  // namespace

// Built from the members at each call, so a changed font or size counts from the next measurement
// on.
VoTextStyle VoToolTipWin::GetTextStyle() const {
    VoTextStyle s;
    s.face = font_.Get();
    s.faceFlags = face_.Get();
    s.size = textSize_.Get();
    s.tracking = tracking_.Get();
    s.color = textColor_.Get();
    s.orientation = static_cast<uint8_t>(orient_.Get());
    return s;
}

void VoToolTipWin::WriteTo(VoStream& stream) {
    Hide(true);
    VoWin::WriteTo(stream);
    // From 1.0 on nothing is added after the window part; below it, the fields that follow must
    // match ReadFrom one for one.
    if (stream.GetVersion() >= 1.0f) return;
    stream.WriteInt32(legacyInsets_.left, "InsetLeft");
    stream.WriteInt32(legacyInsets_.top, "InsetTop");
    stream.WriteInt32(legacyInsets_.right, "InsetRight");
    stream.WriteInt32(legacyInsets_.bottom, "InsetBottom");
    stream.WriteInt32(primaryInset_.Get(), "PrimaryInset");
    stream.WriteInt32(secondaryMaxWidth_.Get(), "SecondaryMaxWidth");
    stream.NewLine();
    stream.WriteString(font_.Get(), "Font");
    // The old format holds a whole number: 9.5 is written as 9. A negative, infinite or NaN size,
    // or one too large for 32 bits, is written as 0, since casting it would be undefined.
    const float size = textSize_.Get();
    stream.WriteUInt32(
        std::isfinite(size) && size > 0.0f && size < 4294967295.0f ? static_cast<uint32_t>(size) : 0, "Size");
    stream.WriteUInt32(static_cast<uint32_t>(face_.Get()), "Face");
    stream.WriteFloat(antiAlias_.Get(), "AntiAlias");
    stream.WriteFloat(static_cast<float>(tracking_.Get()), "Tracking");
    stream.WriteChar(static_cast<int8_t>(orient_.Get()), "Orient");
}

void VoToolTipWin::ReadFrom(VoStream& stream) {
    // With an application window present, this call already adds the window to its floating
    // windows, before the legacy fields below are read.
    VoWin::ReadFrom(stream);
    if (stream.GetVersion() >= 1.0f) return;
    legacyInsets_.left = TipCut16(stream.ReadInt32());
    legacyInsets_.top = TipCut16(stream.ReadInt32());
    legacyInsets_.right = TipCut16(stream.ReadInt32());
    legacyInsets_.bottom = TipCut16(stream.ReadInt32());
    primaryInset_ = stream.ReadInt32();
    secondaryMaxWidth_ = stream.ReadInt32();
    font_ = stream.ReadString();
    textSize_ = static_cast<float>(stream.ReadUInt32());
    face_ = static_cast<int32_t>(stream.ReadUInt32());
    antiAlias_ = stream.ReadFloat();
    // NaN is the one value not equal to itself and becomes 0. Others are clamped as doubles, which
    // hold both 32-bit limits exactly, so the cast cannot overflow.
    const double tracking = stream.ReadFloat();
    tracking_ =
        tracking == tracking ? static_cast<int32_t>(std::clamp(tracking, -2147483648.0, 2147483647.0)) : 0;
    orient_ = static_cast<VoTextOrientation>(static_cast<uint8_t>(stream.ReadChar()));
}

VoView* VoToolTipWin::Clone() {
    // The copy starts from the defaults, so a member added to the class must be added here too or
    // clones lose its value.
    auto* copy = new VoToolTipWin();
    copy->CopyWinPart(*this);
    copy->legacyInsets_ = legacyInsets_;
    copy->insetTop_ = insetTop_;
    copy->insetLeft_ = insetLeft_;
    copy->insetRight_ = insetRight_;
    copy->insetBottom_ = insetBottom_;
    copy->primaryInset_ = primaryInset_;
    copy->secondaryMaxWidth_ = secondaryMaxWidth_;
    copy->font_ = font_;
    copy->face_ = face_;
    copy->textSize_ = textSize_;
    copy->tracking_ = tracking_;
    copy->textColor_ = textColor_;
    copy->orient_ = orient_;
    copy->antiAlias_ = antiAlias_;
    copy->preview_ = preview_;
    copy->previewImage_ = previewImage_;
    return copy;
}

CP_Size VoToolTipWin::MeasureTip(const VoString& text, VoTextView& view) {
    // The view's own fonts: the interface font of the window's canvas is not the one the text is drawn
    // in, and a tip measured with it lost its last words past the right edge.
    return view.MeasureLine(text, GetTextStyle());
}

void VoToolTipWin::SetToolTipText(const VoString& text, int32_t kind) {
    preview_ = false;
    // The text view is taken to be the last sub view. If that is another class, or there are no
    // sub views, the call just ends the preview and refreshes, and the size stays.
    VoTextView* view = SubViews().empty() ? nullptr : dynamic_cast<VoTextView*>(SubViews().back().Get());
    if (view) {
        const CP_Size measured = MeasureTip(text, *view);
        const int32_t w = measured.width, h = measured.height, p = primaryInset_.Get();
        CP_Size viewSize, windowSize;
        if (kind == 1) {
            // A tip of kind 1 gets 30 extra pixels of width, and its window is at least 120 wide:
            // w = 60 and p = 5 give 100, raised to 120.
            viewSize = CP_Size(TipCut16(w + 30), 15);
            windowSize = CP_Size(TipCut16(std::max(w + 30 + 2 * p, 120)), 70);
        } else if (2 * p + w <= kWrapWidth) {
            viewSize = CP_Size(TipCut16(w), 15);
            windowSize = CP_Size(TipCut16(2 * p + w), 70);
        } else {
            // Lines are the width divided by 370, rounded up, plus one spare for words that break
            // early. With w = 800, h = 12 and p = 5 that is 3 + 1 = 4 lines, 48 high: the view is
            // 370 x 78 and the window 385 x 88. A text of 360 with p = 10 also comes here, as 380
            // exceeds the limit, and gets 2 lines.
            const int32_t n = (w + kWrapWidth - 1) / kWrapWidth + 1;
            const int32_t height = n * h;
            viewSize = CP_Size(static_cast<int16_t>(kWrapWidth), TipCut16(height + 30));
            windowSize = CP_Size(TipCut16(2 * p + 375), TipCut16(height + 2 * p + 30));
        }
        SetSize(windowSize, false, false);
        // The reference keeps the view alive through the calls below. It is hidden while its size
        // and text change and shown again once both are set.
        VoSmartPtr<VoView> held;
        held = view;
        view->Clear();
        view->SetSize(viewSize, false, false);
        view->Hide(false);
        view->SetText(text, true);
        view->Show(false);
    }
    Refresh(true);
}

void VoToolTipWin::ShowPreviewImage(const VoSmartPtr<VoImage>& image) {
    if (VOAppWindow* app = AppWindow()) app->BringToFront(this);
    // Found by its id here, but as the last sub view in SetToolTipText; the interface file has to
    // make them the same view.
    if (VoView* view = FindSubView(kTextViewId)) view->Hide(true);
    SetSize(CP_Size(kPreviewSide, kPreviewSide), false, false);
    previewImage_ = image;
    preview_ = true;
    Refresh(true);
}

void VoToolTipWin::HidePreviewImage() {
    // Drops the image and brings the text view back; the window itself is neither hidden nor
    // resized here.
    previewImage_ = nullptr;
    preview_ = false;
    if (VoView* view = FindSubView(kTextViewId)) view->Show(true);
}

void VoToolTipWin::DrawContent(const VoRect& rect) {
    VoWin::DrawContent(rect);
    VoImage* target = GetOffscreen();
    if (!preview_ || !target || !previewImage_) return;
    const VoRect source(0, 0, previewImage_->GetWidth() - 1, previewImage_->GetHeight() - 1);
    // Starts as the full square because a picture one pixel wide or high leaves the rectangle
    // unchanged.
    VoRect fitted(0, 0, 150, 150);
    FitRectCentered(source, VoRect(0, 0, 150, 150), fitted);
    // Moves the 0 to 150 square to 16 to 166, inside the window's side of 180.
    const VoRect placed(fitted.left + 16, fitted.top + 16, fitted.right + 16, fitted.bottom + 16);
    // Nearest sampling: a preview of a 12-megapixel layer costs what one of a small one does. Mode 0
    // would copy the top-left corner unscaled.
    target->CompositeStretchedRectFrom(previewImage_.Get(), source, placed, 1.0f, VoResampleMode{1}, nullptr);
}

void VoToolTipAction::Execute(void* sender, VoID type, int32_t id, VoActionData* data) {
    if (type != tooltip_msg::kType || SenderIsTarget(sender)) return;
    auto* window = dynamic_cast<VoToolTipWin*>(GetTarget());
    if (!window) return;
    // Keeps the window alive until the message is handled, whatever the calls below release.
    VoSmartPtr<VoView> held;
    held = window;
    VOAppWindow* app = AppWindow();
    // A window already visible is only moved and redrawn, not added to the pop-ups again. Without
    // an application window it is still shown, at the unadjusted position.
    auto showAsPopup = [&] {
        if (window->IsVisible()) return;
        if (app) app->AddPopup(held);
        window->Show(true);
    };
    switch (id) {
        case tooltip_msg::kShow.id:
            VoTakeIf(tooltip_msg::kShow, type, id, data, [&](VoToolTipActionData& tip) {
                // Hidden first, so that the old tip is not seen changing size and showAsPopup does
                // not stop at its visibility test.
                window->Hide(true);
                window->SetToolTipText(tip.GetText(), tip.GetKind());
                const CP_Point anchor = tip.GetAnchor();
                int32_t x = anchor.h, y = anchor.v;
                if (app) {
                    const VoRect b = app->GetLocalBounds();
                    const int32_t w = window->GetWidth(), h = window->GetHeight();
                    if (tip.HasPointer()) {
                        // At the hovered view's top-right corner the tip would cover what stands right
                        // of it, such as a slider's number field: it goes beside the pointer instead.
                        const CP_Point at = PlaceToolTip({tip.GetPointer(), tip.GetHovered(), w, h, b});
                        x = at.h;
                        y = at.v;
                    } else {
                        // Keeps 20 pixels free at the bottom and right: with a bottom of 600, a
                        // height of 70 and y = 520, the end at 590 passes 580, so y becomes 510.
                        if (y + h >= b.bottom - 20) y = b.bottom - h - 20;
                        if (x + w >= b.right - 20) x = b.right - w - 20;
                    }
                }
                window->SetPosition(VoPoint(x, y), false);
                showAsPopup();
            });
            return;
        case tooltip_msg::kHide.id:
            if (!window->IsVisible()) return;
            window->Hide(true);
            if (app) app->RemovePopup(window);
            return;
        case tooltip_msg::kShowPreview.id:
            TakePayload<VoShowPreviewActionData>(type, id, data, [&](VoShowPreviewActionData& preview) {
                const CP_Point anchor = preview.GetAnchor();
                // Comes before the measuring below, since it sets the window to 180 x 180.
                window->ShowPreviewImage(preview.GetImage());
                // Inside the window: one that would pass its right edge opens left of the anchor instead,
                // one that would pass its bottom is lifted.
                int32_t x = anchor.h, y = anchor.v;
                if (app) {
                    const VoRect b = app->GetLocalBounds();
                    const int32_t w = window->GetWidth(), h = window->GetHeight();
                    // With a right edge of 800 and the anchor at 700, 880 is too far, so x becomes
                    // 700 - 180 - 10 = 510. The left and top edges win when there is no room.
                    if (x + w > b.right) x = std::max<int32_t>(b.left, anchor.h - w - 10);
                    if (y + h > b.bottom) y = std::max<int32_t>(b.top, b.bottom - h);
                }
                window->SetPosition(VoPoint(x, y), false);
                showAsPopup();
            });
            return;
        case tooltip_msg::kHidePreview.id:
            window->HidePreviewImage();
            return;
        default:
            return;
    }
}

void VoToolTipOnOffAction::Execute(void*, VoID, int32_t, VoActionData*) {
    auto* view = dynamic_cast<VoView*>(GetTarget());
    if (!view) return;
    // Any message switches the state, as the arguments are ignored; two in a row restore it.
    if (view->IsEnabled())
        view->Disable();
    else
        view->Enable();
}

VoSmartPtr<VoToolTipWin> LoadToolTipWindow() {
    VoSmartPtr<VoView> root(LoadInterfaceView(".\\Styles\\Controls\\ToolTipWin.iqu"));
    VoSmartPtr<VoToolTipWin> window;
    // The typed pointer takes its own reference before the root's goes; a root of another class
    // gives null.
    window = dynamic_cast<VoToolTipWin*>(root.Get());
    if (!window) return window;
    // Reading opened it as the front floating window, drawn and active; a tip window is neither until a
    // tip comes (its actions stay registered).
    if (VOAppWindow* app = AppWindow()) app->RemoveFloatingWindow(window.Get());
    window->Hide(false);
    return window;
}
