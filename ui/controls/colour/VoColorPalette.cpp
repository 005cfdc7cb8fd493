/*
 * The dialog holds one colour in two forms, hsb_ and bytes_: a change to one is carried over to
 * the other, and SyncControls then shows the result in the controls. Control messages arrive in
 * ApplyActionData, which for sliders and number fields passes the ID on, so that the control just
 * used is not sent its own value back. Show captures the mouse, and a press outside the dialog
 * makes PickAt read a pixel of the application window's offscreen image. OK hides the dialog,
 * sends the colour to the target pair and then leaves the application window; Cancel leaves
 * without sending.
 */
#include "ui/controls/colour/VoColorPalette.h"
#include "core/actions/TakePayload.h"

#include <algorithm>

#include "core/actions/VoActionHandler.h"
#include "core/parallel/VoParallel.h"
#include "core/registry/ClassRegistry.h"
#include "core/settings/VoGlobals.h"
#include "image/cmyk/PxCmykBytes.h"
#include "image/pixels/PxHsla.h"
#include "ui/controls/colour/VoHSLActionData.h"
#include "ui/controls/colour/VoSwatchFrame.h"
#include "ui/cursors/VoSkinCursorBuilder.h"
#include "ui/windows/VOAppWindow.h"

VO_REGISTER_CLASS(VoColorPalette)
VO_REGISTER_CLASS(VoHueBar)

namespace {

VOAppWindow* AppWindow() {
    VoGlobals* globals = VoGlobals::Get();
    return globals ? globals->GetAppWindow() : nullptr;
}

// Multiplying by 257 repeats the byte in both halves of the 16 bits: 255 becomes 65535 and 128
// becomes 32896. Shifting right by 8, as SetColor and TakeColour do, gives the byte back.
PxRgba64 Widened(const PxRgbaBytes& c) {
    return PxRgba64(static_cast<uint16_t>(c.r * 257), static_cast<uint16_t>(c.g * 257),
                    static_cast<uint16_t>(c.b * 257), static_cast<uint16_t>(c.a * 257));
}

}  // namespace

void VoColorPalette::ReadFrom(VoStream& stream) {
    VoModalWin::ReadFrom(stream);
    // The cursor was built with a default ID, so it is set again once the stream has been read.
    docCursor_.SetID(docCursorId_.Get());
    OnRead(this);
    if (auto* swatches = dynamic_cast<VoSwatchFrame*>(FindSubView(FourCC("SWFR"))))
        swatches->LoadDefaultSet();
}

VoView* VoColorPalette::Clone() {
    auto* copy = new VoColorPalette();
    copy->Assign(*this);
    // buttonDown_ and syncing_ are not copied: they describe a press or a send in progress, and
    // the copy starts with neither.
    copy->notifyOnShow_ = notifyOnShow_;
    copy->hsb_ = hsb_;
    copy->bytes_ = bytes_;
    copy->targetType_ = targetType_;
    copy->targetId_ = targetId_;
    copy->sliceType_ = sliceType_.Get();
    copy->sliceId_ = sliceId_.Get();
    copy->docCursorId_ = docCursorId_.Get();
    copy->docCursor_.CopyFrom(docCursor_);
    return copy;
}

// ---- the colour

void VoColorPalette::SendPalette(VoMessage message, VoActionData* data) {
    VoActionHandler::Get().SendActionFrom(this, message, data);
}

void VoColorPalette::SetColor(const PxRgba64& colour, bool keepAlpha) {
    bytes_ = PxRgbaBytes(static_cast<uint8_t>(colour.r >> 8), static_cast<uint8_t>(colour.g >> 8),
                         static_cast<uint8_t>(colour.b >> 8), static_cast<uint8_t>(colour.a >> 8));
    // With keepAlpha the incoming colour's opacity stays in hsb_; without it the dialog's previous
    // opacity is put back. bytes_ takes the incoming alpha in both cases.
    const uint8_t alpha = hsb_.alpha;
    hsb_.FromRgba64(colour);
    if (!keepAlpha) hsb_.alpha = alpha;
    // Only hsb_ is raised. bytes_ keeps the exact colour, so GetColor answers the unraised one
    // until a control's change derives the channels from hsb_ again. A brightness of 0 becomes 1,
    // and 100 stays 100.
    hsb_.brightness = static_cast<uint8_t>(std::min(hsb_.brightness + 1, 100));
    if (sliceType_.Get() != 0 && sliceId_.Get() != 0) {
        VoSmartPtr<VoActionData> slice(new VoHSLActionData(hsb_, true));
        VoActionHandler::Get().SendActionFrom(this, VoFilePair(sliceType_.Get(), sliceId_.Get()),
                                              slice.Get());
    }
    VoSmartPtr<VoActionData> opening(new VoColorActionData(colour));
    SendPalette(colour_palette_msg::kOpeningColour, opening.Get());
    SyncControls(0);
}

PxRgba64 VoColorPalette::GetColor() const {
    return Widened(bytes_);
}

void VoColorPalette::SyncControls(int32_t except) {
    // The earlier value is restored at the end, not a plain false, so that a nested call cannot
    // clear the flag while an outer one is still sending.
    const bool wasSyncing = syncing_;
    syncing_ = true;
    // The slice's pair can be set in the layout, so its ID is compared from the member. A slice ID
    // of 0 equals the 0 of a full sync, and that sync then sends the slice nothing.
    if (except != sliceId_.Get()) {
        VoSmartPtr<VoActionData> slice(new VoHSLActionData(hsb_, true));
        VoActionHandler::Get().SendActionFrom(this, VoFilePair(sliceType_.Get(), sliceId_.Get()),
                                              slice.Get());
    }
    auto sendInt = [this, except](VoMessage message, int32_t v) {
        if (message.id == except) return;
        VoSmartPtr<VoActionData> data(new VoInt32ActionData(v, true));
        SendPalette(message, data.Get());
    };
    if (except != colour_palette_msg::kHueSlider.id) {
        // The slider runs against the hue: hue 0 is sent as 360 and hue 120 as 240.
        // ApplyActionData undoes this with the same subtraction.
        VoSmartPtr<VoActionData> hue(new VoFloatActionData(360.0f - static_cast<float>(hsb_.hue), true));
        SendPalette(colour_palette_msg::kHueSlider, hue.Get());
    }
    if (except != colour_palette_msg::kCurrentColour.id) {
        // This colour is computed from hsb_, while the channel fields and the wheel get bytes_.
        // Right after SetColor the two can differ by the raised brightness.
        PxRgbaBytes shown;
        hsb_.ToRgbaBytes(shown);
        VoSmartPtr<VoActionData> current(new VoColorActionData(Widened(shown)));
        SendPalette(colour_palette_msg::kCurrentColour, current.Get());
    }
    sendInt(colour_palette_msg::kHue, hsb_.hue);
    sendInt(colour_palette_msg::kSaturation, hsb_.saturation);
    sendInt(colour_palette_msg::kBrightness, hsb_.brightness);
    sendInt(colour_palette_msg::kRed, bytes_.r);
    sendInt(colour_palette_msg::kGreen, bytes_.g);
    sendInt(colour_palette_msg::kBlue, bytes_.b);
    // The wheel answers with the colour on its own pair, which syncing_ keeps from being taken back.
    if (except != colour_palette_msg::kWheel.id) {
        VoSmartPtr<VoActionData> wheel(new VoColorActionData(GetColor()));
        SendPalette(colour_palette_msg::kWheel, wheel.Get());
    }
    syncing_ = wasSyncing;
}

void VoColorPalette::TakeColour(const VoColorActionData& colour) {
    if (syncing_ || colour.GetColor().a == 0) return;
    const PxRgba64 c = colour.GetColor();
    bytes_.r = static_cast<uint8_t>(c.r >> 8);
    bytes_.g = static_cast<uint8_t>(c.g >> 8);
    bytes_.b = static_cast<uint8_t>(c.b >> 8);
    // The dialog's opacity is put back into hsb_ after the conversion, and bytes_.a is not written
    // here, so a taken colour changes the three colour channels and leaves the opacity alone.
    const uint8_t alpha = hsb_.alpha;
    hsb_.FromRgbaBytes(bytes_);
    hsb_.alpha = alpha;
    SyncControls(0);
}

void VoColorPalette::SendColorNumbers(const PxRgba64& c) {
    auto send = [this](const VoMessage& message, int32_t v) {
        VoSmartPtr<VoActionData> data(new VoInt32ActionData(v, true));
        VoActionHandler::Get().SendActionFrom(this, message, data.Get());
    };
    // k x 257 scales back to k exactly.
    send(colour_palette_msg::kNamingRed, static_cast<int32_t>(c.r * 255u / 65535u));
    send(colour_palette_msg::kNamingGreen, static_cast<int32_t>(c.g * 255u / 65535u));
    send(colour_palette_msg::kNamingBlue, static_cast<int32_t>(c.b * 255u / 65535u));
    // The naming dialog wants lightness, which hsb_ does not hold, so these three are computed
    // from the colour passed in. The brightness raised in SetColor therefore does not reach them.
    PxHsla hsl;
    hsl.FromRgba64(c);
    send(colour_palette_msg::kNamingHue, hsl.hue);
    send(colour_palette_msg::kNamingSaturation, hsl.saturation);
    send(colour_palette_msg::kNamingLightness, hsl.lightness);
    PxCmykBytes cmyk;
    cmyk.FromRgba64(c);
    send(colour_palette_msg::kNamingCyan, cmyk.c);
    send(colour_palette_msg::kNamingMagenta, cmyk.m);
    send(colour_palette_msg::kNamingYellow, cmyk.y);
    send(colour_palette_msg::kNamingBlack, cmyk.k);
}

// ---- showing

void VoColorPalette::Show(bool redraw) {
    // The announcement carries no payload and is sent before the base class shows the window.
    if (notifyOnShow_) VoActionHandler::Get().SendAction(colour_palette_msg::kShown, nullptr);
    VoModalWin::Show(redraw);
    // AddModalWindow is given a counted reference, so the plain this pointer is wrapped first.
    VoSmartPtr<VoView> self;
    self = this;
    // The capture needs a window, so the dialog joins the application window first.
    if (VOAppWindow* app = AppWindow()) app->AddModalWindow(self, true);
    CaptureMouse();
}

void VoColorPalette::Hide(bool) {
    // The capture taken in Show is let go before hiding, so that a hidden dialog does not hold on
    // to the mouse.
    ReleaseMouse();
    VoModalWin::Hide(true);
}

void VoColorPalette::Close() {
    Hide(true);
    // Removal must stay the last step: it can drop the last reference, and no member may be
    // touched after that unless the caller holds one, as ApplyActionData does.
    if (VOAppWindow* app = AppWindow()) app->RemoveModalWindow(this);
}

void VoColorPalette::OpenColorNaming() {
    VoSmartPtr<VoView> root(LoadInterfaceView(".Styles\\Dialogs\\ColorNaming.iqu"));
    auto* naming = dynamic_cast<VoModalWin*>(root.Get());
    VOAppWindow* app = AppWindow();
    // Nothing opens when the layout gives no modal window or there is no application window; the
    // smart pointer then lets go of whatever was loaded.
    if (!naming || !app) return;
    naming->SetAction(colour_palette_msg::kNamingClose.type, colour_palette_msg::kNamingClose.id);
    app->AddModalWindow(root, true);
    naming->Show(true);
    // Nothing else fills the naming dialog's number fields.
    SendColorNumbers(GetColor());
}

// ---- actions

bool VoColorPalette::ApplyActionData(VoID type, int32_t id, VoActionData* data) {
    // OK and Cancel may take the dialog's last reference away.
    VoSmartPtr<VoView> self;
    self = this;
    // A clicked swatch of the dialog's own swatch frame.
    if (swatch_msg::kActiveChip.Is(type, id)) {
        // Matched on type and ID together and answered at once, so that this message is not also
        // tested against the switch below, which looks at the ID alone.
        VoTakeIf(swatch_msg::kActiveChip, type, id, data, [&](VoColorActionData& c) { TakeColour(c); });
        return true;
    }
    // The fields send integers; a payload of another kind changes nothing but is still shown back.
    auto takeInt = [&](auto&& fn) { TakePayload<VoInt32ActionData>(type, id, data, fn); };
    switch (id) {
        case colour_palette_msg::kCancel.id:
            Close();
            break;
        case colour_palette_msg::kOpenNaming.id:
            OpenColorNaming();
            break;
        case colour_palette_msg::kTakeColour.id:
            TakePayload<VoColorActionData>(type, id, data, [&](VoColorActionData& c) { TakeColour(c); });
            break;
        case colour_palette_msg::kAddSwatch.id: {
            VoSmartPtr<VoActionData> added(new VoColorActionData(GetColor()));
            VoActionHandler::Get().SendActionFrom(this, swatch_msg::kAdd, added.Get());
            break;
        }
        case colour_palette_msg::kHueSlider.id:
            TakePayload<VoFloatActionData>(type, id, data, [&](VoFloatActionData& f) {
                // Undoes the reversal made in SyncControls: a slider value of 240 gives hue 120.
                // The fraction is cut off, so 239.5 gives 120.5 and is stored as 120.
                hsb_.hue = static_cast<int16_t>(360.0 - static_cast<double>(f.GetValue()));
            });
            // This also runs after a payload of another kind, when it recomputes the channels from
            // hsb_ as it stands.
            hsb_.ToRgbaBytes(bytes_);
            SyncControls(colour_palette_msg::kHueSlider.id);
            break;
        case colour_palette_msg::kSlice.id:
            if (!TakePayload<VoHSLActionData>(type, id, data, [&](VoHSLActionData& s) {
                    // Only saturation and brightness are taken from the slice. The hue and opacity
                    // in its payload are left aside, so the dialog keeps its own.
                    hsb_.saturation = s.GetHSB().saturation;
                    hsb_.brightness = s.GetHSB().brightness;
                    hsb_.ToRgbaBytes(bytes_);
                    SyncControls(colour_palette_msg::kSlice.id);
                }))
                hsb_.ToRgbaBytes(bytes_);
            break;
        case colour_palette_msg::kHue.id:
        case colour_palette_msg::kSaturation.id:
        case colour_palette_msg::kBrightness.id:
            // No range test: the hue wraps in 16 bits, saturation and brightness in 8.
            takeInt([&](VoInt32ActionData& n) {
                // One function serves the three fields, and the ID picks the component to write.
                // As an example of the wrapping, 300 sent as saturation is stored as 300 - 256 =
                // 44.
                if (id == colour_palette_msg::kHue.id) hsb_.hue = static_cast<int16_t>(n.GetValue());
                if (id == colour_palette_msg::kSaturation.id)
                    hsb_.saturation = static_cast<uint8_t>(n.GetValue());
                if (id == colour_palette_msg::kBrightness.id)
                    hsb_.brightness = static_cast<uint8_t>(n.GetValue());
            });
            hsb_.ToRgbaBytes(bytes_);
            SyncControls(id);
            break;
        case colour_palette_msg::kRed.id:
        case colour_palette_msg::kGreen.id:
        case colour_palette_msg::kBlue.id:
            takeInt([&](VoInt32ActionData& n) {
                // A reference to the chosen channel lets one body serve three fields. The last
                // branch can only be blue, because the case labels admit no other ID.
                uint8_t& channel = id == colour_palette_msg::kRed.id     ? bytes_.r
                                   : id == colour_palette_msg::kGreen.id ? bytes_.g
                                                                         : bytes_.b;
                channel = static_cast<uint8_t>(n.GetValue());
                // Here the channels lead and hsb_ is derived from them, the reverse of the hue,
                // saturation and brightness fields.
                hsb_.FromRgbaBytes(bytes_);
            });
            SyncControls(id);
            break;
        case colour_palette_msg::kOk.id:
            // The hook runs first, while the dialog has not yet been hidden or removed. Hiding
            // comes before the send, so the mouse is free again when the colour goes out, and
            // removal waits until the members are no longer needed.
            OnColorChosen(hsb_);
            Hide(true);
            // If either half of the pair is 0 no colour is sent, but the dialog still closes.
            if (targetType_ != 0 && targetId_ != 0) {
                VoSmartPtr<VoActionData> chosen(new VoColorActionData(GetColor()));
                chosen->SetUpdate(true);
                VoActionHandler::Get().SendActionFrom(this, VoFilePair(targetType_, targetId_), chosen.Get());
            }
            if (VOAppWindow* app = AppWindow()) app->RemoveModalWindow(this);
            break;
        case colour_palette_msg::kOpacity.id:
            TakePayload<VoFloatActionData>(type, id, data, [&](VoFloatActionData& f) {
                // Percent to byte, truncated: 50 gives 127.5 and is stored as 127.
                hsb_.alpha = static_cast<uint8_t>(static_cast<double>(f.GetValue()) * 255.0 / 100.0);
            });
            // The channels follow the new opacity, but SyncControls is not called, so no control
            // is sent anything.
            hsb_.ToRgbaBytes(bytes_);
            break;
        // An unknown ID changes nothing, and the answer is still true.
        default:
            break;
    }
    return true;
}

VoSmartPtr<VoActionData> VoColorPalette::MakeActionData(void* requester, VoID type, int32_t id) {
    switch (id) {
        case colour_palette_msg::kHueSlider.id:
            // The same reversed scale that SyncControls sends: hue 90 is answered as 270.
            return VoSmartPtr<VoActionData>(
                new VoFloatActionData(360.0f - static_cast<float>(hsb_.hue), true));
        case colour_palette_msg::kOpacity.id:
            // Byte back to percent. An opacity set as 50 was stored as 127 and is answered as
            // about 49.8.
            return VoSmartPtr<VoActionData>(new VoFloatActionData(hsb_.alpha * 100.0f / 255.0f, true));
        case colour_palette_msg::kAlphaAnswer.id:
            // Kept as it always answered: the alpha byte over 65535, not a percentage.
            return VoSmartPtr<VoActionData>(new VoFloatActionData(bytes_.a * 100.0f / 65535.0f, true));
        default:
            return VoModalWin::MakeActionData(requester, type, id);
    }
}

// ---- picking and the mouse

bool VoColorPalette::Inside(const CP_Point& p) const {
    return GetLocalBounds().Contains(VoPoint(p.h, p.v));
}

void VoColorPalette::PickAt(const CP_Point& p) {
    VOAppWindow* app = AppWindow();
    VoImage* composed = app ? app->GetOffscreenImage() : nullptr;
    if (!composed) return;
    // The point goes from dialog to root coordinates and then to the application window's own,
    // which index its offscreen image. It is tested against the window's bounds before the pixel
    // is read.
    const VoPoint at = app->RootToLocal(LocalToRoot(VoPoint(p.h, p.v)));
    if (!app->GetLocalBounds().Contains(at)) return;
    composed->GetPixelRgbaBytes(&bytes_, at.x, at.y);
    // Unlike TakeColour, nothing here puts the earlier opacity back into hsb_ after the
    // conversion.
    hsb_.FromRgbaBytes(bytes_);
    SyncControls(0);
}

void VoColorPalette::OnMouseDown(const CP_Point& p) {
    if (Inside(p)) {
        VoModalWin::OnMouseDown(p);
        return;
    }
    // A press outside the dialog starts a pick. buttonDown_ records that, so that OnMouseMove goes
    // on picking and OnMouseUp takes a last pixel only for a press that began outside.
    CaptureMouse();
    buttonDown_ = true;
    PickAt(p);
}

void VoColorPalette::OnMouseDrag(const CP_Point& p) {
    // While IsDragging() is true the event goes to the base class even with the pointer outside,
    // so such a drag picks no colour.
    if (!Inside(p) && !IsDragging())
        PickAt(p);
    else
        VoModalWin::OnMouseDrag(p);
}

void VoColorPalette::OnMouseUp(const CP_Point& p) {
    ReleaseMouse();
    if (!Inside(p) && !IsDragging()) {
        // A press that began inside the dialog and ends outside it picks nothing.
        if (buttonDown_) {
            PickAt(p);
            Refresh(true);
        }
    } else {
        VoModalWin::OnMouseUp(p);
    }
    buttonDown_ = false;
}

void VoColorPalette::OnMouseMove(const CP_Point& p) {
    if (buttonDown_) {
        // Moves with the button down are handled as drags, so picking goes on whichever of the two
        // events reports the movement.
        OnMouseDrag(p);
        return;
    }
    if (Inside(p) || IsDragging()) {
        // VoView's handler is called by name, which passes over any override in the classes
        // between.
        VoView::OnMouseMove(p);
        return;
    }
    // The picking cursor is shown only over the application window, the same area in which PickAt
    // accepts a point; elsewhere the arrow returns.
    VOAppWindow* app = AppWindow();
    if (app && app->GetLocalBounds().Contains(app->RootToLocal(LocalToRoot(VoPoint(p.h, p.v)))))
        docCursor_.Apply();
    else
        SetArrowCursor();
}

// ---- hue bar

VoView* VoHueBar::Clone() {
    auto* copy = new VoHueBar();
    copy->CopyViewPart(*this);
    return copy;
}

void VoHueBar::DrawContent(const VoRect& rect) {
    VoView::DrawContent(rect);
    VoImage* image = GetOffscreen();
    if (!image) return;
    const int32_t h = image->GetHeight();
    // The right and bottom edges count as inside here, hence the - 1 in these limits and the + 1
    // in the row and column counts below.
    const int32_t left = std::max(rect.left, 0), right = std::min(rect.right, image->GetWidth() - 1);
    const int32_t top = std::max(rect.top, 0), bottom = std::min(rect.bottom, h - 1);
    if (left > right || top > bottom) return;
    ParallelRows(top, bottom + 1, right - left + 1, [&](int32_t y0, int32_t y1) {
        // The hue depends on the row alone, so rows can be shared out among threads. In a bar 181
        // rows high, row 90 gets 90 * 360 / 180 = 180 and the last row gets 360.
        for (int32_t y = y0; y < y1; ++y) {
            // A bar one row high is all hue 0.
            const PxHsba hsb{static_cast<int16_t>(h > 1 ? y * 360 / (h - 1) : 0), 100, 100, 255};
            PxRgbaBytes c;
            hsb.ToRgbaBytes(c);
            for (int32_t x = left; x <= right; ++x)
                image->SetPixelRgbaBytes(&c, x, y);
        }
    });
}
