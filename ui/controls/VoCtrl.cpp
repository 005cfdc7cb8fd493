/*
 * Draws a control as a skin with a one-line label and moves it between normal, hover and pressed
 * as mouse events arrive. The mouse handlers set the shared state and ask for a redraw when the
 * skins or the hover colour call for it; drawing reads that state back through SkinForState and
 * LabelColour. The draw type picks the path: an offscreen control paints skin and label into its
 * own image, a skin-only one paints just the skin straight into the target. Streams below version
 * 1.0 carry a positional block, so writer and reader must keep the same order.
 */
#include "ui/controls/VoCtrl.h"

#include <cmath>

#include "core/actions/VoActionData.h"
#include "core/actions/VoActionHandler.h"
#include "core/registry/ClassRegistry.h"
#include "core/settings/VoGlobals.h"
#include "core/streaming/VoStream.h"
#include "ui/canvas/VOCanvas.h"
#include "ui/skins/VoInterfaceTint.h"
#include "ui/views/VoLegacyColour.h"

VO_REGISTER_CLASS(VoCtrl)
VO_REGISTER_CLASS(VoActionCtrl)

namespace {

// Shared by all controls and read in DrawLabel; it stays on until SetRefreshTexts(false).
bool gRefreshTexts = false;

}  // namespace

void VoCtrl::SetRefreshTexts(bool on) {
    gRefreshTexts = on;
}

VoCtrl::VoCtrl() {
    // A virtual call from a constructor runs VoCtrl's own version, so a subclass override of
    // ResetText is not reached here.
    ResetText();
}

VoCtrl::VoCtrl(VoView* parent, VoID id, const CP_Rect& frame) : VoView(parent, id, frame) {
    ResetText();
}

VoCtrl::VoCtrl(VoView* parent, const CP_Rect& frame) : VoView(parent, frame) {
    ResetText();
}

void VoCtrl::ResetText() {
    textImage_ = nullptr;
    displayFlags_[0] = true;
    displayFlags_[1] = true;
    displayFlags_[2] = false;
    text_.clear();
}

// Clone depends on this list: a field added to the class but not here would keep its default in
// copies. The text image is shared with the source, not duplicated.
void VoCtrl::CopyFrom(const VoCtrl& s) {
    CopyViewPart(s);
    state_ = s.state_;
    font_ = s.font_;
    face_ = s.face_;
    textSize_ = s.textSize_;
    tracking_ = s.tracking_;
    textColor_ = s.textColor_;
    orient_ = s.orient_;
    overSkin_ = s.overSkin_;
    downSkin_ = s.downSkin_;
    textId_ = s.textId_;
    renderText_ = s.renderText_;
    justify_ = s.justify_;
    textInset_ = s.textInset_;
    antiAlias_ = s.antiAlias_;
    textEnd_ = s.textEnd_;
    leftTextEnd_ = s.leftTextEnd_;
    overTextColor_ = s.overTextColor_;
    useOverTextColor_ = s.useOverTextColor_;
    styleWord1_ = s.styleWord1_;
    styleWord2_ = s.styleWord2_;
    for (int i = 0; i < 3; ++i) {
        scales_[i] = s.scales_[i];
        displayFlags_[i] = s.displayFlags_[i];
    }
    textImage_ = s.textImage_;
    text_ = s.text_;
}

VoView* VoCtrl::Clone() {
    auto* copy = new VoCtrl();
    copy->CopyFrom(*this);
    return copy;
}

// --- streaming

void VoCtrl::WriteTo(VoStream& stream) {
    const bool legacy = stream.GetVersion() < 1.0f;
    // A control that draws no label writes the narrow face only.
    if (!renderText_.Get() && !legacy) {
        font_ = VoString("Arial Narrow");
        face_ = 0;
        textSize_ = 9.0f;
        styleWord1_ = 0;
        tracking_ = 0;
        styleWord2_ = 0;
        textColor_ = PxRgba64(0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF);
        orient_ = kVoTextHorizontal;
        for (float& s : scales_)
            s = 1.0f;
    }
    // From version 1.0 on this call writes the control's members too, so the reset above has to
    // come before it.
    VoView::WriteTo(stream);
    if (!legacy) return;
    overSkin_.Get().WriteTo(stream, "Over");
    downSkin_.Get().WriteTo(stream, "Down");
    stream.WriteString(text_, "Text");
    VoWriteLegacyColour(stream, textColor_.Get());
    stream.WriteChar(renderText_.Get() ? 1 : 0, "DispTxt");
    stream.WriteInt16(static_cast<int16_t>(justify_.Get()), "Justify");
    stream.WriteInt32(textInset_.Get().x, "XIn");
    stream.WriteInt32(textInset_.Get().y, "YIn");
    stream.NewLine();
    // Each version holds what its reader takes: the face from 0.93, tracking and orientation from 0.97.
    if (stream.GetVersion() < 0.93f) return;
    stream.WriteString(font_.Get(), "Font");
    const float size = textSize_.Get();
    // Converting a float outside the 32-bit range is undefined, so NaN, infinite, negative and
    // oversized values are written as 0. The fraction is dropped: 9.5 is stored as 9.
    stream.WriteUInt32(
        std::isfinite(size) && size > 0.0f && size < 4294967295.0f ? static_cast<uint32_t>(size) : 0,
        "TextSize");
    stream.WriteUInt32(static_cast<uint32_t>(face_.Get()), "Face");
    stream.WriteFloat(antiAlias_.Get(), "AntiAlias");
    if (stream.GetVersion() < 0.97f) return;
    stream.WriteFloat(static_cast<float>(tracking_.Get()));
    stream.WriteChar(static_cast<int8_t>(orient_.Get()), "Orient");
}

void VoCtrl::ReadFrom(VoStream& stream) {
    VoView::ReadFrom(stream);
    const float version = stream.GetVersion();
    if (version < 1.0f) {
        VoSkinTiles over, down;
        over.ReadFrom(stream);
        down.ReadFrom(stream);
        overSkin_ = over;
        downSkin_ = down;
        text_ = stream.ReadString();
        textColor_ = VoReadLegacyColour(stream);
        renderText_ = stream.ReadChar() != 0;
        // Only the low byte is kept. A value other than the three known ones is accepted, and
        // DrawText then places the label at the plain inset.
        justify_ = static_cast<VoTextJustification>(static_cast<uint8_t>(stream.ReadInt16()));
        // Read into locals first: as constructor arguments the two reads could run in either order
        // and swap x and y.
        const int32_t x = stream.ReadInt32();
        const int32_t y = stream.ReadInt32();
        textInset_ = VoPoint(x, y);
        if (version >= 0.93f) {
            font_ = stream.ReadString();
            textSize_ = static_cast<float>(stream.ReadUInt32());
            face_ = static_cast<int32_t>(stream.ReadUInt32());
            antiAlias_ = stream.ReadFloat();
        }
        if (version >= 0.97f) {
            const float t = stream.ReadFloat();
            // The same guard as for the size when writing: a value that does not fit a 32-bit
            // integer becomes 0.
            tracking_ = std::isfinite(t) && std::fabs(t) < 2147483647.0f ? static_cast<int32_t>(t) : 0;
            orient_ = static_cast<VoTextOrientation>(static_cast<uint8_t>(stream.ReadChar()));
        }
    }
    // Comes last so that a non-zero text id overrides a text read from the stream.
    FetchText();
}

void VoCtrl::SetTextFromTable(VoID id) {
    textId_ = id;
    FetchText();
}

void VoCtrl::FetchText() {
    // With no id, or no globals yet, the current text stays as it is.
    if (textId_.Get() == 0) return;
    if (const VoGlobals* g = VoGlobals::Get()) text_ = g->GetString(textId_.Get());
}

// --- text

void VoCtrl::SetText(const VoString& text, bool redraw) {
    // The text id is left alone, so a control that has one loses this text at its next fetch.
    text_ = text;
    if (redraw) Redraw();
}

void VoCtrl::FillOffscreen(const PxRgba64& colour) {
    // Does nothing while the control has no offscreen image.
    if (VoImage* image = GetOffscreen()) image->Fill(colour);
}

// The mirror of SetTextStyle: a style field handled in only one of the two would be lost when a
// style is read, changed and set back.
VoTextStyle VoCtrl::GetTextStyle() const {
    VoTextStyle style;
    style.face = font_.Get();
    style.faceFlags = face_.Get();
    style.size = textSize_.Get();
    style.second = styleWord1_;
    style.tracking = tracking_.Get();
    style.baseline = styleWord2_;
    style.color = textColor_.Get();
    style.orientation = static_cast<uint8_t>(orient_.Get());
    style.horizontalScale = scales_[0];
    style.verticalScale = scales_[1];
    style.lastFloat = scales_[2];
    return style;
}

// Stores the style without redrawing; the new look appears at the next draw.
void VoCtrl::SetTextStyle(const VoTextStyle& style) {
    font_ = style.face;
    face_ = style.faceFlags;
    textSize_ = style.size;
    styleWord1_ = style.second;
    tracking_ = style.tracking;
    styleWord2_ = style.baseline;
    textColor_ = style.color;
    orient_ = static_cast<VoTextOrientation>(style.orientation);
    scales_[0] = style.horizontalScale;
    scales_[1] = style.verticalScale;
    scales_[2] = style.lastFloat;
}

void VoCtrl::DrawText(VOCanvas& canvas, const VoRect& rect) {
    const VoString& text = GetText();
    if (text.empty()) return;
    const VoPoint inset = textInset_.Get();
    const VoRect bounds = GetLocalBounds();
    const int32_t w0 = bounds.right - bounds.left, h0 = bounds.bottom - bounds.top;
    const int32_t cx = w0 / 2, cy = h0 / 2;
    const VoTextStyle style = GetTextStyle();
    VoRect t;
    // The measured box gives the label's width and height, from which the justification is worked
    // out.
    canvas.MeasureCString(text.c_str(), t, style, 0, 1);
    const int32_t w = t.right - t.left, h = t.bottom - t.top;
    VoPoint pos = inset;
    // With a 100 by 20 control, a 40 by 10 label and no inset, right gives x = 60 and centre gives
    // x = 50 - 20 = 30; y is 10 - 5 = 5 in both.
    switch (justify_.Get()) {
        case kVoJustifyLeft:
            pos = VoPoint(inset.x, cy - h / 2) + inset;
            break;
        case kVoJustifyRight:
            pos = VoPoint(w0 - w, cy - h / 2) + inset;
            break;
        case kVoJustifyCentre:
            pos = VoPoint(cx - w / 2, cy - h / 2) + inset;
            break;
        default:
            break;
    }
    VoRect clip = rect;
    // The right margin only narrows the clip: a long label is cut there, not moved or wrapped.
    if (clip.right > bounds.right - textEnd_.Get()) clip.right = bounds.right - textEnd_.Get();
    // A label starting left of the margin is shifted by the whole margin, not clamped to it: with
    // a margin of 10, x = 4 becomes 14, while x = 12 stays.
    if (pos.x < leftTextEnd_.Get()) pos.x += leftTextEnd_.Get();
    canvas.DrawText(clip, text, pos, LabelColour(), style, antiAlias_.Get());
}

PxRgba64 VoCtrl::LabelColour() const {
    // The hover colour applies to hover alone; a pressed control goes back to the normal text
    // colour.
    return useOverTextColor_.Get() && state_ == kVoCtrlHover ? overTextColor_.Get() : textColor_.Get();
}

void VoCtrl::DrawLabel(VoImage* image, const VoRect& rect) {
    // Fetched before the empty test, so a label that was empty can still appear in the new
    // language.
    if (textId_.Get() != 0 && gRefreshTexts) FetchText();
    if (renderText_.Get() && !GetText().empty()) {
        VoSmartPtr<VOCanvas> canvas(new VOCanvas(image, this));
        DrawText(*canvas, rect);
    }
}

// --- drawing

VoSkinTiles VoCtrl::SkinForState() const {
    // A state without tiles of its own falls through to the normal skin, so a control needs only
    // that one.
    if (state_ == kVoCtrlHover && !overSkin_.Get().Empty()) return overSkin_.Get();
    if (state_ == kVoCtrlPressed && !downSkin_.Get().Empty()) return downSkin_.Get();
    return GetSkinTiles();
}

void VoCtrl::RedrawControl() {
    // Offscreen wins when both draw flags are set, as it does in DrawContent and DrawSelf.
    if (GetDrawType() & kVoDrawOffscreen)
        Redraw();
    else if (GetDrawType() & kVoDrawSkin)
        InvalidateAll();
}

void VoCtrl::DrawContent(const VoRect& rect) {
    if (GetDrawType() & kVoDrawOffscreen) {
        VoImage* image = GetOffscreen();
        if (!image) return;
        // Copied at full opacity, replacing what the image held in the drawn area. The label
        // follows so that it lies on top of the skin.
        SkinForState().Draw(image, nullptr, 1.0f, VoSkinTiles::kCopy, &rect);
        DrawLabel(image, rect);
    } else if (GetDrawType() & kVoDrawSkin) {
        VoView::DrawContent(rect);
    }
}

void VoCtrl::DrawSelf(VoImage* target, VoView* owner, const VoRect& area) {
    // Anything but a skin-only control takes the view's own path.
    if (!(GetDrawType() & kVoDrawSkin) || (GetDrawType() & kVoDrawOffscreen)) {
        VoView::DrawSelf(target, owner, area);
        return;
    }
    // Goes through root coordinates to reach the owner's; without an owner the target is taken to
    // be in root coordinates.
    auto toOwner = [&](const VoRect& r) {
        const VoRect root = RectLocalToRoot(r);
        return owner ? owner->RectRootToLocal(root) : root;
    };
    const VoRect frame = toOwner(GetLocalBounds()), clip = toOwner(area);
    const VoInterfaceTint tint = VoInterfaceTint::FromPreferences();
    SkinForState().Draw(target, &frame, GetEffectiveOpacity(), VoSkinTiles::kBlend, &clip,
                        tint.present ? &tint : nullptr);
}

// --- mouse

void VoCtrl::OnMouseDown(const CP_Point& p) {
    VoView::OnMouseDown(p);
    state_ = kVoCtrlPressed;
    if (!downSkin_.Get().Empty()) RedrawControl();
}

void VoCtrl::OnMouseUp(const CP_Point& p) {
    CancelMouseDown();
    if (VoView* parent = GetParent()) {
        // The parent expects the point in its own coordinates, not this control's.
        const VoPoint there = LocalToParent(VoPoint(p.h, p.v));
        parent->ChildMouseUp(CP_Point(static_cast<int16_t>(there.x), static_cast<int16_t>(there.y)), this);
    }
    // Hover only while nothing else holds the window's capture and the pointer is still over the control.
    const VoView* window = GetHostWindow();
    const VoView* capture = window ? window->GetCaptureView() : nullptr;
    // This control's own capture counts as free because the push button releases it only after
    // this handler has run.
    const bool free = window && (!capture || capture == this);
    state_ = free && ContainsPoint(p, true) ? kVoCtrlHover : kVoCtrlNormal;
    if (!overSkin_.Get().Empty()) RedrawControl();
}

void VoCtrl::OnMouseDrag(const CP_Point& p) {
    VoView::OnMouseDrag(p);
    const uint8_t before = state_;
    // Dragging out with the button held shows normal, and dragging back in shows pressed again.
    if (!ContainsPoint(p, true))
        state_ = kVoCtrlNormal;
    else
        state_ = IsMouseDown() ? kVoCtrlPressed : kVoCtrlHover;
    // Drags arrive in a stream, so only a change of state causes a redraw.
    if (state_ != before && !GetSkinTiles().Empty()) RedrawControl();
}

void VoCtrl::OnMouseEnter(const CP_Point& p) {
    VoView::OnMouseEnter(p);
    state_ = kVoCtrlHover;
    if (!overSkin_.Get().Empty() || useOverTextColor_.Get()) RedrawControl();
}

void VoCtrl::OnMouseLeave(const CP_Point& p) {
    VoView::OnMouseLeave(p);
    state_ = kVoCtrlNormal;
    if (!GetSkinTiles().Empty() || useOverTextColor_.Get()) RedrawControl();
}

// --- the push button

VoView* VoActionCtrl::Clone() {
    // Needed although the fields are the same: the inherited Clone would return a plain VoCtrl
    // that sends nothing.
    auto* copy = new VoActionCtrl();
    copy->CopyFrom(*this);
    return copy;
}

void VoActionCtrl::OnMouseDown(const CP_Point& p) {
    // Captured so that the release is delivered here even when the pointer has left the button by
    // then.
    CaptureMouse();
    VoCtrl::OnMouseDown(p);
}

void VoActionCtrl::OnMouseUp(const CP_Point& p) {
    VoCtrl::OnMouseUp(p);
    ReleaseMouse();
    // Sent last, once the state is updated and the capture given up, so handlers of the action do
    // not run while this button holds the mouse. A release outside sends nothing, which lets the
    // user back out of a press.
    if (ContainsPoint(p, true)) Press();
}

void VoActionCtrl::Press() {
    VoSmartPtr<VoInt32ActionData> data(new VoInt32ActionData(0, true));
    VoActionHandler::Get().SendActionFrom(this, VoFilePair(*this), data.Get());
}
