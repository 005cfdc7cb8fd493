/*
 * Loads three slider pop-ups, a cursor window and a brush preview from interface files and runs
 * them as one panel. A press places the pop-ups, opens the one belonging to the area hit and hands
 * the drag to its thumb; the thumb's release comes back as kClosePopups, through
 * VoBrushSizeAction, to ClosePopups. A brush arriving on kBrush sets the sliders, while presets
 * are sent out as three separate values. The parts exist once ReadFrom has loaded them and a file
 * may yield none, so the methods test each pointer before use.
 */
#include "ui/controls/brush/VoBrushSizeCtrl.h"
#include "core/actions/TakePayload.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/actions/VoActionHandler.h"
#include "core/actions/VoActionTypeIdData.h"
#include "core/actions/VoSizeActionData.h"
#include "core/registry/ClassRegistry.h"
#include "core/settings/VoGlobals.h"
#include "core/streaming/VoStream.h"
#include "os/Input.h"
#include "render/brush/VoBrush.h"
#include "ui/actions/VoBrushActionData.h"
#include "ui/controls/brush/VoBrushPreview.h"
#include "ui/controls/fields/VoNumberText.h"
#include "ui/controls/fields/VoNumberTextAction.h"
#include "ui/controls/sliders/VoActiveThumb.h"
#include "ui/controls/sliders/VoCtrlSlider.h"
#include "ui/windows/VOAppWindow.h"
#include "ui/windows/VoInterfaceLoading.h"
#include "ui/windows/VoWin.h"

VO_REGISTER_CLASS(VoBrushSizeCtrl)
VO_REGISTER_CLASS(VoBrushSizeAction)

namespace {

// These ids must match the views inside the interface files; a pop-up without them still loads,
// but without a working slider, thumb or number field.
constexpr VoID kSliderID = FourCC("SLID");
constexpr VoID kThumbID = FourCC("THUM");
constexpr VoID kNumberFieldID = FourCC("NUMT");
constexpr int16_t kCursorSize = 320;

// Sums and differences of an interface file's numbers are taken in 64 bits, where any two 32-bit
// values fit, and then cut to 16 bits.
int16_t Cut16(int64_t v) {
    // Keeps the low 16 bits instead of saturating: 40000 becomes -25536.
    return static_cast<int16_t>(v);
}

// Saturates instead of wrapping: 3000000000 becomes 2147483647.
int32_t ClampToInt32(int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

// Size is a diameter; feather and opacity are percentages, the same scale the sliders are set to
// in ApplyActionData.
struct Preset {
    float size, feather, opacity;
};

// Ids 1 to 24: eight sizes in three feather and opacity rows.
Preset PresetFor(int32_t id) {
    // The id must be 1 to 24, which ApplyActionData checks, or the tables are read out of bounds.
    // Id 12 gives row 11 / 8 = 1 and column 11 % 8 = 3: size 25, feather 70, opacity 50.
    static constexpr float kSizes[8] = {10, 15, 20, 25, 30, 40, 50, 75};
    static constexpr float kFeather[3] = {100, 70, 35};
    static constexpr float kOpacity[3] = {100, 50, 100};
    const int32_t row = (id - 1) / 8;
    return {kSizes[(id - 1) % 8], kFeather[row], kOpacity[row]};
}

}  // namespace

VoBrushSizeCtrl::VoBrushSizeCtrl() {
    // Done in the constructor so that a copy made by Clone gets registrations of its own.
    RegisterOwnActions();
}

// Takes back both registrations of RegisterOwnActions; a pair added there needs its removal here.
VoBrushSizeCtrl::~VoBrushSizeCtrl() {
    VoActionHandler& handler = VoActionHandler::Get();
    handler.RemoveRecipient(this, brush_msg::kBrush);
    handler.RemoveRecipient(this, brush_msg::kClosePopups);
}

void VoBrushSizeCtrl::RegisterOwnActions() {
    VoActionHandler& handler = VoActionHandler::Get();
    handler.AddRecipient(VoSmartPtr<VoAction>(new VoViewAction(this, brush_msg::kType, brush_msg::kBrush.id)),
                         this, brush_msg::kBrush);
    // Closing has an action class of its own because ApplyActionData handles just the brush and
    // the preset ids.
    VoSmartPtr<VoBrushSizeAction> close(new VoBrushSizeAction());
    close->SetActionType(brush_msg::kType);
    close->SetActionID(brush_msg::kClosePopups.id);
    close->SetTarget(this);
    handler.AddRecipient(VoSmartPtr<VoAction>(close), this, brush_msg::kClosePopups);
}

// Gives null for a null pop-up, a missing view or a view of another class, so callers can pass a
// pop-up unchecked and test the result alone.
VoCtrlSlider* VoBrushSizeCtrl::SliderOf(VoPopupWin* popup) {
    return popup ? dynamic_cast<VoCtrlSlider*>(popup->FindSubView(kSliderID)) : nullptr;
}

// ---- streaming

void VoBrushSizeCtrl::WriteTo(VoStream& stream) {
    // The preview and the cursor window come from their own files when the control is read, so they are
    // not written with it: reading the result back would hold them twice.
    std::vector<VoSmartPtr<VoView>> built;
    // Copies made by Clone share these two parts, so one may hang in another control. The parent
    // test leaves such a part where it is.
    for (VoView* part : {static_cast<VoView*>(cursorWindow_.Get()), static_cast<VoView*>(preview_.Get())})
        if (part && part->GetParent() == this) {
            // The reference is taken before the removal, so the part stays alive while it has no
            // parent.
            built.emplace_back();
            built.back() = part;
            RemoveSubView(part);
        }
    VoView::WriteTo(stream);
    // The parts go back before the version test returns, or a write at 1.0 or above would leave
    // the control without them. Their order, cursor window and then preview, is the one
    // LoadSubViews adds them in.
    for (const VoSmartPtr<VoView>& part : built)
        AddSubView(part, false);
    if (stream.GetVersion() >= 1.0f) return;
    auto point = [&](const VoPoint& p, const char* x, const char* y) {
        stream.WriteInt32(p.x, x);
        stream.WriteInt32(p.y, y);
    };
    auto rect = [&](const VoRect& r, const char* x, const char* y, const char* right, const char* bottom) {
        stream.WriteInt32(r.left, x);
        stream.WriteInt32(r.top, y);
        stream.WriteInt32(r.right, right);
        stream.WriteInt32(r.bottom, bottom);
    };
    // ReadFrom reads these by position, so the order is fixed: the points run size, feather,
    // pressure, but the rectangles run pressure, size, feather, preview.
    point(sizeOffset_.Get(), "SizeOffsetX", "SizeOffsetY");
    point(featherOffset_.Get(), "FeatherOffsetX", "FeatherOffsetY");
    point(pressureOffset_.Get(), "PressureOffsetX", "PressureOffsetY");
    rect(pressureRect_.Get(), "PressureRectX", "PressureRectY", "PressureRectR", "PressureRectB");
    rect(sizeRect_.Get(), "mSizeRectX", "mSizeRectY", "mSizeRectR", "mSizeRectB");
    rect(featherRect_.Get(), "mFeatherRectX", "mFeatherRectY", "mFeatherRectR", "mFeatherRectB");
    rect(brushPrevRect_.Get(), "mBrushPreviewRectX", "mBrushPreviewRectY", "mBrushPreviewRectR",
         "mBrushPreviewRect");
}

void VoBrushSizeCtrl::ReadFrom(VoStream& stream) {
    VoView::ReadFrom(stream);
    if (stream.GetVersion() < 1.0f) {
        auto point = [&]() {
            // C++ leaves the order of evaluating arguments open, so two reads inside one call
            // could swap x and y. Each value but the last is read into a local first, here and in
            // the rectangle reader.
            const int32_t x = stream.ReadInt32();
            return VoPoint(x, stream.ReadInt32());
        };
        auto rect = [&]() {
            const int32_t l = stream.ReadInt32();
            const int32_t t = stream.ReadInt32();
            const int32_t r = stream.ReadInt32();
            return VoRect(l, t, r, stream.ReadInt32());
        };
        sizeOffset_ = point();
        featherOffset_ = point();
        pressureOffset_ = point();
        pressureRect_ = rect();
        sizeRect_ = rect();
        featherRect_ = rect();
        brushPrevRect_ = rect();
    }
    // Comes last because loading uses brushPrevRect_ to place the preview and canShowBrushes_ to
    // decide whether it is enabled.
    LoadSubViews();
}

void VoBrushSizeCtrl::LoadSubViews() {
    struct SliderFile {
        VoSmartPtr<VoPopupWin>* popup;
        const char* path;
        int32_t id;
    };
    // Each row ties a pop-up member to its file and to the id its slider sends on. The number
    // field's action gets the same id, which keeps the two in step.
    const SliderFile files[] = {
        {&opacityPopup_, ".\\Styles\\Controls\\OpacityBrushSlider.iqu", brush_msg::kOpacity.id},
        {&sizePopup_, ".\\Styles\\Controls\\HorzBrushSlider.iqu", brush_msg::kDiameter.id},
        {&featherPopup_, ".\\Styles\\Controls\\FeatherBrushSlider.iqu", brush_msg::kSoftness.id},
    };
    for (const SliderFile& f : files) {
        *f.popup = LoadInterfaceViewAs<VoPopupWin>(f.path);
        VoPopupWin* popup = f.popup->Get();
        if (VoCtrlSlider* slider = SliderOf(popup)) slider->SetAction(brush_msg::kType, f.id);
        // The number field shows the slider's value as it changes.
        auto* field = popup ? dynamic_cast<VoNumberText*>(popup->FindSubView(kNumberFieldID)) : nullptr;
        // Ends the work for this pop-up alone; the remaining rows are still loaded.
        if (!field) continue;
        VoSmartPtr<VoActionStreamable> follow(new VoNumberTextAction());
        follow->SetActionType(brush_msg::kType);
        follow->SetActionID(f.id);
        field->AddAction(follow);
    }

    VoActionHandler& handler = VoActionHandler::Get();
    // Reading again replaces the parts read before.
    if (cursorWindow_ && cursorWindow_->GetParent() == this) RemoveSubView(cursorWindow_.Get());
    cursorWindow_ = LoadInterfaceViewAs<VoPopupWin>(".\\Styles\\Controls\\BrushCursorWin.iqu");
    if (cursorWindow_) {
        AddSubView(VoSmartPtr<VoView>(cursorWindow_), true);
        // Announces a square of 320 by 320, after the cursor window has been attached and not at
        // all when it failed to load.
        VoSmartPtr<VoSizeActionData> size(new VoSizeActionData(CP_Size{kCursorSize, kCursorSize}));
        handler.SendFrom(this, brush_msg::kCursorSize, *size);
    }

    if (preview_ && preview_->GetParent() == this) RemoveSubView(preview_.Get());
    preview_ = LoadInterfaceViewAs<VoBrushPreview>(".\\Styles\\Controls\\BrushPreview.iqu");
    if (preview_) {
        // The preview gets its size and place before it becomes a sub view. A rectangle from left
        // 10 to right 60 makes it 50 wide.
        const VoRect r = brushPrevRect_.Get();
        preview_->SetSize(CP_Size{Cut16(int64_t{r.right} - r.left), Cut16(int64_t{r.bottom} - r.top)}, false,
                          false);
        preview_->SetPosition(VoPoint(r.left, r.top), false);
    }
    // The payload is a pair, not an image, in the form VoSetPrevAction and VoSetSendBrushAction
    // take: first the pair to follow, then the pair for chosen tips. Both messages go out even
    // when no preview was loaded.
    VoSmartPtr<VoActionTypeIdData> follow(new VoActionTypeIdData(brush_msg::kTip.type, brush_msg::kTip.id));
    handler.SendFrom(this, brush_msg::kPreviewFollows, *follow);
    VoSmartPtr<VoActionTypeIdData> forward(
        new VoActionTypeIdData(brush_msg::kChosenTip.type, brush_msg::kChosenTip.id));
    handler.SendFrom(this, brush_msg::kPreviewSendsTo, *forward);
    if (!preview_) return;
    AddSubView(VoSmartPtr<VoView>(preview_), true);
    // Without "CanShowBrushes" the preview is still loaded and attached, but disabled.
    if (!canShowBrushes_.Get()) preview_->Disable();
}

// The copy loads no files: it points to the same five parts, so a slider moved through one control
// has moved for the other. The streamed members are copied by value.
VoView* VoBrushSizeCtrl::Clone() {
    auto* copy = new VoBrushSizeCtrl();
    copy->CopyViewPart(*this);
    copy->opacityPopup_ = opacityPopup_;
    copy->sizePopup_ = sizePopup_;
    copy->featherPopup_ = featherPopup_;
    copy->preview_ = preview_;
    copy->cursorWindow_ = cursorWindow_;
    copy->sizeOffset_ = sizeOffset_.Get();
    copy->featherOffset_ = featherOffset_.Get();
    copy->pressureOffset_ = pressureOffset_.Get();
    copy->pressureRect_ = pressureRect_.Get();
    copy->sizeRect_ = sizeRect_.Get();
    copy->featherRect_ = featherRect_.Get();
    copy->brushPrevRect_ = brushPrevRect_.Get();
    copy->canShowBrushes_ = canShowBrushes_.Get();
    copy->showTicks_ = showTicks_.Get();
    return copy;
}

// ---- living

void VoBrushSizeCtrl::OnAttached() {
    VoView::OnAttached();
    // Without a window or a cursor window there is nothing to centre, and the position stays as it
    // was.
    VoView* window = GetWin();
    if (!window || !cursorWindow_) return;
    VoRect outer = window->GetLocalBounds();
    const VoRect inner = cursorWindow_->GetLocalBounds();
    // A window smaller than the cursor window (a tool bar) would push it off the screen's top: it is
    // centred on the application window it opens over instead.
    if (int64_t{outer.right} - outer.left < int64_t{inner.right} - inner.left ||
        int64_t{outer.bottom} - outer.top < int64_t{inner.bottom} - inner.top) {
        // With no application window, the small window's own bounds remain in use.
        if (VOAppWindow* app = SettingsAppWindow()) outer = app->GetLocalBounds();
    }
    // Each half a signed division that truncates toward zero, in 64 bits: the cursor window's sides come
    // from an interface file.
    const int64_t x = (int64_t{outer.right} - outer.left) / 2 - (int64_t{inner.right} - inner.left) / 2;
    // Halving each side by itself can differ by one from halving the difference: heights 600 and
    // 321 give 300 - 160 = 140, while 279 / 2 would be 139.
    const int64_t y = (int64_t{outer.bottom} - outer.top) / 2 - (int64_t{inner.bottom} - inner.top) / 2;
    cursorWindow_->SetPosition(VoPoint(ClampToInt32(x), ClampToInt32(y)), false);
}

void VoBrushSizeCtrl::DrawContent(const VoRect& rect) {
    VoView::DrawContent(rect);
    // The values go out again at each drawing that meets these conditions, so recipients need not
    // ask for them.
    if (GetOffscreen() && showTicks_.Get() && preview_ && preview_->GetBrushImage()) SendBrushValues();
}

void VoBrushSizeCtrl::SendBrushValues() {
    // The two arrays are matched by index and must keep the same order. A missing slider skips its
    // own message without shifting the others.
    VoPopupWin* const popups[] = {opacityPopup_.Get(), sizePopup_.Get(), featherPopup_.Get()};
    constexpr VoMessage kShown[] = {brush_msg::kShownOpacity, brush_msg::kShownSize,
                                    brush_msg::kShownFeather};
    for (int32_t i = 0; i < 3; ++i) {
        VoCtrlSlider* slider = SliderOf(popups[i]);
        if (!slider) continue;
        VoSmartPtr<VoFloatActionData> value(new VoFloatActionData(slider->GetValue()));
        VoActionHandler::Get().SendActionFrom(this, kShown[i], value.Get());
    }
}

// Worked out anew at each press, so the pop-ups follow a panel that has moved. A root left of 500
// with an offset of -20 places the pop-up at 480.
void VoBrushSizeCtrl::PlacePopups() {
    const VoRect frame = GetRootFrame();
    const std::pair<VoPopupWin*, VoPoint> placed[] = {{opacityPopup_.Get(), pressureOffset_.Get()},
                                                      {sizePopup_.Get(), sizeOffset_.Get()},
                                                      {featherPopup_.Get(), featherOffset_.Get()}};
    for (const auto& [popup, offset] : placed)
        if (popup)
            popup->SetPosition(
                VoPoint(Cut16(int64_t{frame.left} + offset.x), Cut16(int64_t{frame.top} + offset.y)), false);
}

void VoBrushSizeCtrl::OnMouseDown(const CP_Point& p) {
    VoView::OnMouseDown(p);
    // Has to come before OpenPopup, which shows the pop-up wherever it was last put.
    PlacePopups();
    const VoPoint at(p.h, p.v);
    VoPopupWin* popup = nullptr;
    if (sizeRect_.Get().Contains(at))
        popup = sizePopup_.Get();
    else if (pressureRect_.Get().Contains(at))
        popup = opacityPopup_.Get();
    else if (featherRect_.Get().Contains(at))
        popup = featherPopup_.Get();
    // Also reached when the area was hit but its pop-up did not load; the later areas are then not
    // tried.
    if (!popup) return;
    OpenPopup(popup);
    if (!cursorWindow_) return;
    // The cursor window is added after the slider pop-up, and not at all for a press outside the
    // three areas.
    cursorWindow_->Show(false);
    if (VOAppWindow* app = SettingsAppWindow()) app->AddPopup(VoSmartPtr<VoView>(cursorWindow_));
    cursorWindow_->Refresh(true);
}

void VoBrushSizeCtrl::OpenPopup(VoPopupWin* popup) {
    if (!popup) return;
    VoSmartPtr<VoView> held;
    held = popup;
    popup->Show(false);
    if (VOAppWindow* app = SettingsAppWindow()) app->AddPopup(held);
    popup->Refresh(true);
    // Capturing for the thumb turns the press that opened the pop-up into the start of a drag,
    // with no second click.
    if (VoView* thumb = popup->FindSubView(kThumbID)) thumb->RequestCapture();
    // Must be matched by ClosePopup, which shows the pointer again.
    os::ShowCursor(false);
}

void VoBrushSizeCtrl::ClosePopup(VoPopupWin* popup) {
    if (!popup) return;
    VoSmartPtr<VoView> held;
    // Holds a reference to the end of the method, so the pop-up outlives its removal from the
    // application window.
    held = popup;
    popup->Hide(true);
    if (VoView* thumb = popup->FindSubView(kThumbID)) thumb->RequestRelease();
    if (VOAppWindow* app = SettingsAppWindow()) app->RemovePopup(popup);
    os::ShowCursor(true);
}

void VoBrushSizeCtrl::ClosePopups() {
    VoPopupWin* const popups[] = {opacityPopup_.Get(), sizePopup_.Get(), featherPopup_.Get()};
    // Visibility is the sole record of which pop-up is open. The search stops at the first visible
    // one, so one call closes a single slider pop-up.
    VoPopupWin* open = nullptr;
    for (VoPopupWin* popup : popups)
        if (popup && popup->IsVisible()) {
            open = popup;
            break;
        }
    // A close message with no pop-up open ends here and leaves the cursor window and the pointer
    // alone.
    if (!open) return;
    ClosePopup(open);
    if (!cursorWindow_ || !cursorWindow_->IsVisible()) return;
    VoSmartPtr<VoPopupWin> cursor = cursorWindow_;
    cursor->Hide(true);
    if (VOAppWindow* app = SettingsAppWindow()) app->RemovePopup(cursor.Get());
}

// Does not move the sliders; they change when a brush arrives on kBrush and ApplyActionData reads
// its values.
void VoBrushSizeCtrl::ApplyPreset(float size, float feather, float opacity) {
    VoActionHandler& handler = VoActionHandler::Get();
    const std::pair<VoMessage, float> sends[] = {
        {brush_msg::kDiameter, size}, {brush_msg::kSoftness, feather}, {brush_msg::kOpacity, opacity}};
    for (const auto& [message, value] : sends) {
        VoSmartPtr<VoFloatActionData> data(new VoFloatActionData(value));
        handler.SendAction(message, data.Get());
    }
}

bool VoBrushSizeCtrl::ApplyActionData(VoID type, int32_t id, VoActionData* data) {
    // Tested before the preset range, so the brush message is recognised by type and id whatever
    // number its id has.
    if (type == brush_msg::kType && id == brush_msg::kBrush.id) {
        TakePayload<VoBrushActionData>(type, id, data, [&](VoBrushActionData& payload) {
            const VoSmartPtr<VoBrush> brush = payload.GetValue();
            // An empty brush leaves all three sliders at their last values.
            if (!brush) return;
            // Opacity and softness are scaled from fractions to percent, so 0.5 sets the slider to
            // 50. The diameter is passed unscaled.
            if (VoCtrlSlider* s = SliderOf(opacityPopup_.Get()))
                s->SetValue(brush->GetOpacity() * 100.0f, 1.0f, true);
            if (VoCtrlSlider* s = SliderOf(sizePopup_.Get())) s->SetValue(brush->GetDiameter(), 1.0f, true);
            if (VoCtrlSlider* s = SliderOf(featherPopup_.Get()))
                s->SetValue(brush->GetSoftness() * 100.0f, 1.0f, true);
        });
        // Runs for each brush message, even one without a usable brush. A thumb must be a
        // VoActiveThumb to get the mouse-up action that leads to ClosePopups; any other kind is
        // passed over.
        for (VoPopupWin* popup : {opacityPopup_.Get(), sizePopup_.Get(), featherPopup_.Get()}) {
            VoCtrlSlider* slider = SliderOf(popup);
            auto* thumb = slider ? dynamic_cast<VoActiveThumb*>(slider->FindSubView(kThumbID)) : nullptr;
            if (thumb) thumb->SetMouseUpAction(brush_msg::kType, brush_msg::kClosePopups.id);
        }
    } else if (id >= 1 && id <= 24) {
        // Neither the type nor the data is looked at here, so the id alone selects the preset.
        const Preset preset = PresetFor(id);
        ApplyPreset(preset.size, preset.feather, preset.opacity);
    } else {
        // Returns before Redraw, so an unknown id changes nothing.
        return false;
    }
    Redraw();
    return true;
}

void VoBrushSizeAction::Execute(void*, VoID, int32_t, VoActionData*) {
    // The message's arguments are not used; arrival alone closes the pop-ups, and a target of
    // another class is ignored.
    if (auto* control = dynamic_cast<VoBrushSizeCtrl*>(GetTarget())) control->ClosePopups();
}
