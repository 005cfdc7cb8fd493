/*
 * Keeps one brush in step with the panel, the stored preference, the keys and the picture under
 * the pointer. A change goes into the brush first and then through PublishBrush, which rebuilds
 * the tip and, while the tool is selected, tells the listeners. For a tip too large for a cursor,
 * the pointer handlers store the position and request a repaint of GetOverlayRect's area, and
 * DrawOverlay swaps the old outline for the new one. That works only while drawnOutline_ holds
 * exactly what is on the screen, since drawing the same outline again is what removes it.
 */
#include "tools/brush/VoToolWithBrush.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/actions/TakePayload.h"
#include "core/actions/VoActionHandler.h"
#include "core/actions/VoActionStreamable.h"
#include "core/registry/ClassRegistry.h"
#include "core/settings/VoGlobals.h"
#include "core/streaming/VoStream.h"
#include "render/brush/VoBrushSetting.h"
#include "tools/VoToolCanvas.h"
#include "tools/messages/ToolMessages.h"
#include "tools/overlay/VoActionDataPolyPolyLine.h"
#include "ui/actions/VoBrushActionData.h"
#include "ui/actions/VoImageActionData.h"

VO_REGISTER_CLASS(VoToolWithBrush)

namespace {

// Adding and removing recipients both walk this list, so a pair added here is also taken back.
constexpr VoMessage kPanelPairs[] = {brush_msg::kOpacity, brush_msg::kDiameter, brush_msg::kSoftness};

bool ControlDown() {
    VoGlobals* g = VoGlobals::Get();
    return g && g->IsControlDown();
}

void Send(VoMessage message, VoActionData* data) {
    VoActionHandler::Get().SendAction(message, data);
}

}  // namespace

VoToolWithBrush::VoToolWithBrush() : brush_(new VoBrush()) {}

VoToolWithBrush::~VoToolWithBrush() {
    // The handler's recipients point to this tool, so they have to go before it does. Unlike
    // deselecting, this does not store the preference.
    UnregisterBrushActions();
}

void VoToolWithBrush::CopyFrom(const VoTool& source) {
    VoTool::CopyFrom(source);
    auto* s = dynamic_cast<const VoToolWithBrush*>(&source);
    if (!s) return;
    prefId_ = s->prefId_;
    brushDataType_ = s->brushDataType_;
    brushDataId_ = s->brushDataId_;
    brushDiameter_ = s->brushDiameter_;
    brushSoftness_ = s->brushSoftness_;
    brushOpacity_ = s->brushOpacity_;
    brushSpacing_ = s->brushSpacing_;
    // Only the pointer is copied, so a size set through a clone also changes the source's brush.
    // The two registration flags are left out on purpose of ownership: registrations are made
    // under a tool's own address, and a copy makes its own when it is selected.
    brush_ = s->brush_;
    pointer_ = s->pointer_;
    previousPointer_ = s->previousPointer_;
    drawnOutline_ = s->drawnOutline_;
    pointerInside_ = s->pointerInside_;
}

VoView* VoToolWithBrush::Clone() {
    auto* copy = new VoToolWithBrush();
    copy->CopyFrom(*this);
    return copy;
}

// --- streaming

void VoToolWithBrush::WriteTo(VoStream& stream) {
    VoTool::WriteTo(stream);
    // This position in the stream must match ReadFrom, which takes the code right after the base
    // fields.
    if (stream.GetVersion() < 1.0f) stream.WriteID(prefId_.Get(), "PrefID", true);
}

void VoToolWithBrush::ReadFrom(VoStream& stream) {
    VoTool::ReadFrom(stream);
    if (stream.GetVersion() < 1.0f) prefId_ = stream.ReadID();
    if (prefId_.Get() != 0) {
        VoGlobals* g = VoGlobals::Get();
        // If the preference is missing or of another kind, the brush keeps the values it has; the
        // four float members are used only when the id is 0.
        if (auto* setting = dynamic_cast<VoBrushSetting*>(g ? g->FindPreference(prefId_.Get()) : nullptr)) {
            brush_->SetDiameter(setting->Diameter);
            brush_->SetSoftness(setting->Softness);
            brush_->SetOpacity(setting->Opacity);
            brush_->SetSpacing(setting->Spacing);
        }
    } else {
        brush_->SetDiameter(brushDiameter_.Get());
        brush_->SetSoftness(brushSoftness_.Get());
        brush_->SetOpacity(brushOpacity_.Get());
        brush_->SetSpacing(brushSpacing_.Get());
    }
    brush_->BuildTip();
    const VoSmartPtr<VoImage>& tip = brush_->GetScaledTip(1.0f, 0.0f);
    GetCursor().SetImage(tip.Get());
}

// --- the panel's pairs

void VoToolWithBrush::RegisterBrushActions() {
    VoActionHandler& handler = VoActionHandler::Get();
    for (const VoMessage& pair : kPanelPairs)
        handler.AddRecipient(VoSmartPtr<VoAction>(new VoViewAction(this, pair.type, pair.id)), this, pair);
    registered_ = true;
}

void VoToolWithBrush::UnregisterBrushActions() {
    VoActionHandler& handler = VoActionHandler::Get();
    if (registered_)
        for (const VoMessage& pair : kPanelPairs)
            handler.RemoveRecipient(this, pair);
    registered_ = false;
    // The pair is worked out again from the members, so these must not change between registering
    // and removing, or the wrong pair would be removed.
    if (brushDataRegistered_) handler.RemoveRecipient(this, BrushDataPair());
    brushDataRegistered_ = false;
}

VoFilePair VoToolWithBrush::BrushDataPair() const {
    return VoFilePair(brushDataType_.Get(), static_cast<int32_t>(brushDataId_.Get()));
}

bool VoToolWithBrush::IsBrushDataPair(VoID type, int32_t id) const {
    // A type of 0 means that no pair was given, so it must not match a message whose type is 0.
    return brushDataType_.Get() != 0 && type == brushDataType_.Get() &&
           id == static_cast<int32_t>(brushDataId_.Get());
}

void VoToolWithBrush::SetSelected(bool selected, bool redraw) {
    VoTool::SetSelected(selected, redraw);
    VoActionHandler& handler = VoActionHandler::Get();
    if (!selected) {
        // The settings are saved here, so changes made while the tool was in use reach the
        // preference only on deselection.
        if (prefId_.Get() != 0) brush_->StorePreference(prefId_.Get());
        if (registered_)
            for (const VoMessage& pair : kPanelPairs)
                handler.RemoveRecipient(this, pair);
        registered_ = false;
        Send(brush_msg::kToolDeselected, nullptr);
        if (brushDataRegistered_) handler.RemoveRecipient(this, BrushDataPair());
        brushDataRegistered_ = false;
        return;
    }
    // The flags keep a second selection from registering twice, but the announcement and the
    // publishing are repeated each time.
    if (!registered_) RegisterBrushActions();
    Send(brush_msg::kToolSelected, nullptr);
    if (brushDataType_.Get() != 0 && !brushDataRegistered_) {
        const VoFilePair pair = BrushDataPair();
        handler.AddRecipient(VoSmartPtr<VoAction>(new VoViewAction(this, pair.type, pair.id)), this, pair);
        brushDataRegistered_ = true;
        handler.Refresh(nullptr, pair);
    }
    PublishBrush(false);
}

void VoToolWithBrush::PublishBrush(bool sendBrushData) {
    brush_->BuildTip();
    // The tip is rebuilt even for an unselected tool, so it follows the settings; only the
    // messages are held back. SetSelected therefore calls the base version before it publishes.
    if (!IsSelected()) return;
    VoSmartPtr<VoImageActionData> tip(new VoImageActionData(brush_->GetTip(), true));
    Send(brush_msg::kTip, tip.Get());
    VoSmartPtr<VoBrushActionData> brush(new VoBrushActionData(brush_.Get(), true));
    Send(brush_msg::kBrush, brush.Get());
    if (sendBrushData && brushDataType_.Get() != 0) Send(BrushDataPair(), brush.Get());
}

void VoToolWithBrush::ShrinkBrush(int32_t step) {
    // Truncation drops any fraction: 20.7 less 1 gives 19. A diameter of 1 would become 0 and is
    // held at 1, and one of 3000 comes down to 2048.
    const double shrunk = std::trunc(static_cast<double>(brush_->GetDiameter()) - step);
    // A NaN diameter (a damaged preference) comes back as the smallest brush.
    const double d =
        shrunk == shrunk ? std::clamp(shrunk, double(kMinDiameter), double(kMaxDiameter)) : kMinDiameter;
    brush_->SetDiameter(static_cast<float>(d));
    PublishBrush(true);
}

void VoToolWithBrush::GrowBrush(int32_t step) {
    brush_->SetDiameter(brush_->GetDiameter() + static_cast<float>(step));
    PublishBrush(true);
}

bool VoToolWithBrush::ApplyActionData(VoID type, int32_t id, VoActionData* data) {
    if (IsBrushDataPair(type, id)) {
        return TakePayload<VoBrushActionData>(type, id, data, [&](VoBrushActionData& payload) {
            VoSmartPtr<VoBrush> other = payload.GetValue();
            // The payload may be this tool's own brush, for which there is nothing to copy. From
            // another brush the spacing is not taken over.
            if (other && other.Get() != brush_.Get()) {
                brush_->SetDiameter(other->GetDiameter());
                brush_->SetOpacity(other->GetOpacity());
                brush_->SetSoftness(other->GetSoftness());
            }
            // False, because sending the brush on the pair it has just arrived on would start the
            // exchange again.
            PublishBrush(false);
        });
    }
    if (id != kOpacityID && id != kDiameterID && id != kSoftnessID) return false;
    return TakePayload<VoFloatActionData>(
        type, id, data, [&](VoFloatActionData& value) { SetBrushValue(id, value.GetValue()); });
}

void VoToolWithBrush::SetBrushValue(int32_t id, float value) {
    // The panel works in percent and the brush in fractions, so 75 is stored as 0.75;
    // MakeActionData multiplies by 100 on the way back.
    if (id == kOpacityID) brush_->SetOpacity(value * 0.01f);
    if (id == kDiameterID) brush_->SetDiameter(value);
    if (id == kSoftnessID) brush_->SetSoftness(value * 0.01f);
    PublishBrush(true);
}

VoSmartPtr<VoActionData> VoToolWithBrush::MakeActionData(void* requester, VoID type, int32_t id) {
    switch (id) {
        case kOpacityID:
            return VoSmartPtr<VoActionData>(new VoFloatActionData(brush_->GetOpacity() * 100.0f, true));
        case kDiameterID:
            return VoSmartPtr<VoActionData>(new VoFloatActionData(brush_->GetDiameter(), true));
        case kSoftnessID:
            return VoSmartPtr<VoActionData>(new VoFloatActionData(brush_->GetSoftness() * 100.0f, true));
        // Both of these ids are answered with the brush itself; the tip as an image is given under
        // kTipAnswerID.
        case kTipImageID:
        case kBrushAnswerID:
            return VoSmartPtr<VoActionData>(new VoBrushActionData(brush_.Get(), true));
        case kTipAnswerID:
            return VoSmartPtr<VoActionData>(new VoImageActionData(brush_->GetTip(), true));
        default:
            return VoTool::MakeActionData(requester, type, id);
    }
}

// --- cursor, outline and keys

bool VoToolWithBrush::TipExceedsCursor(VoDocumentView* view) {
    float zx = 1.0f, zy = 1.0f;
    vo_canvas::GetZoom(view, zx, zy);
    return brush_->ExceedsCursorSize(zx);
}

void VoToolWithBrush::RefreshCursor(VoDocumentView* view) {
    float zx = 1.0f, zy = 1.0f;
    vo_canvas::GetZoom(view, zx, zy);
    brush_->GetCursor(zx).Apply();
}

void VoToolWithBrush::RefreshOverlay(VoDocumentView* view) {
    VoRect area = VoRect::kEmpty;
    if (GetOverlayRect(view, area)) vo_canvas::RefreshOverlay(view, area, true);
}

void VoToolWithBrush::SendOutline(const VoPointLists& outline, const VoRect& clip) {
    VoSmartPtr<VoActionDataPolyPolyLine> data(new VoActionDataPolyPolyLine(outline, false, false, &clip));
    VoActionHandler::Get().SendActionFrom(this, overlay_msg::kOutlines, data.Get());
}

void VoToolWithBrush::CheckOutline(VoDocumentView* view) {
    // While the tip is still too large, DrawOverlay looks after the outline. Once it fits,
    // DrawOverlay returns early and would leave the last outline standing, so it is removed here.
    if (TipExceedsCursor(view) || drawnOutline_.lists.empty()) return;
    const VoPoint size = vo_canvas::ViewSize(view);
    SendOutline(drawnOutline_, VoRect(0, 0, size.x, size.y));
    // Forgetting the outline matters: sending it once more would draw it back.
    drawnOutline_ = VoPointLists();
}

void VoToolWithBrush::ChangeOpacity(float delta) {
    // The clamp holds the ends of the range: 0.98 raised by 0.05 gives 1, not 1.03.
    brush_->SetOpacity(std::clamp(brush_->GetOpacity() + delta, 0.0f, 1.0f));
    PublishBrush(true);
}

bool VoToolWithBrush::KeyDown(uint16_t code, const char* name, VoDocumentView* view) {
    // strcmp needs a real string, so a key without a name goes straight to the base.
    if (!name) return VoTool::KeyDown(code, name, view);
    const bool control = ControlDown();
    if (std::strcmp(name, "[") == 0) {
        if (control)
            ChangeOpacity(-kOpacityStep);
        else
            ShrinkBrush(1);
        // The brush has its new size by now, so the cursor and the overlay area are taken from it.
        // CheckOutline then handles a tip that has just shrunk enough to fit.
        RefreshCursor(view);
        RefreshOverlay(view);
        CheckOutline(view);
        return true;
    }
    if (std::strcmp(name, "]") == 0) {
        if (control)
            ChangeOpacity(kOpacityStep);
        else
            GrowBrush(1);
        RefreshCursor(view);
        RefreshOverlay(view);
        if (control) CheckOutline(view);
        return true;
    }
    return VoTool::KeyDown(code, name, view);
}

void VoToolWithBrush::AdjustCursor(const CP_Point&, VoDocumentView* view) {
    RefreshCursor(view);
}

void VoToolWithBrush::MouseMove(const CP_Point& where, VoDocumentView* view) {
    pointerInside_ = true;
    // Stored before the refresh, because the area to repaint is computed from this position and
    // the previous one.
    pointer_ = VoPoint(where.h, where.v);
    if (TipExceedsCursor(view)) RefreshOverlay(view);
    VoTool::MouseMove(where, view);
}

void VoToolWithBrush::MouseDrag(const CP_Point& where, VoDocumentView* view) {
    pointer_ = VoPoint(where.h, where.v);
    if (TipExceedsCursor(view)) RefreshOverlay(view);
    VoTool::MouseDrag(where, view);
}

void VoToolWithBrush::MouseEnter(const CP_Point& where, VoDocumentView* view) {
    pointerInside_ = true;
    VoTool::MouseEnter(where, view);
}

void VoToolWithBrush::MouseLeave(const CP_Point& where, VoDocumentView* view) {
    // Cleared before the refresh, so that the repaint finds the pointer outside and draws no new
    // outline.
    pointerInside_ = false;
    if (TipExceedsCursor(view)) RefreshOverlay(view);
    VoTool::MouseLeave(where, view);
}

bool VoToolWithBrush::GetOverlayRect(VoDocumentView* view, VoRect& area) {
    float zx = 1.0f, zy = 1.0f;
    vo_canvas::GetZoom(view, zx, zy);
    if (!brush_->ExceedsCursorSize(zx)) return false;
    const int32_t sw = vo_canvas::Trunc(static_cast<double>(brush_->GetTipWidth()) * zx);
    const int32_t sh = vo_canvas::Trunc(static_cast<double>(brush_->GetTipHeight()) * zy);
    // The extra pixel covers the half lost when an odd size is divided. A tip of 100 by 100 at
    // zoom 2 gives 101 each way: around (500,300) that is 399 to 601 across and 199 to 401 down,
    // before the margin.
    const int32_t hx = sw / 2 + 1, hy = sh / 2 + 1;
    for (const VoPoint& p : {pointer_, previousPointer_})
        area.Union(VoRect(p.x - hx, p.y - hy, p.x + hx, p.y + hy));
    area.Outset(kOverlayMargin);
    return true;
}

void VoToolWithBrush::DrawOverlay(VoDocumentView* view, VoRect& clip, bool eraseFirst) {
    float zx = 1.0f, zy = 1.0f;
    vo_canvas::GetZoom(view, zx, zy);
    if (!brush_->ExceedsCursorSize(zx)) return;
    VoPointLists outline;
    // The position (0,0) is the starting value and counts as no position yet.
    if (pointerInside_ && !(pointer_.x == 0 && pointer_.y == 0)) {
        const VoPolyPolyLine& traced = brush_->GetOutline(zx);
        // A copy is taken because the outline is moved to the pointer below, and the brush's own
        // must stay where it is.
        outline = static_cast<const VoPointLists&>(traced);
    }
    // The old outline goes off at its old place, before drawnOutline_ is replaced.
    if (eraseFirst && !drawnOutline_.lists.empty()) SendOutline(drawnOutline_, clip);
    if (!outline.lists.empty()) {
        const double w = brush_->GetTipWidth(), h = brush_->GetTipHeight();
        // Centres the outline on the pointer: a width of 100 at zoom 2 and a pointer at x 500 move
        // it by 400. Both axes use zx, the zoom at which the outline was requested.
        outline.Offset(VoPoint(pointer_.x - vo_canvas::Trunc(w * zx / 2.0),
                               pointer_.y - vo_canvas::Trunc(h * zx / 2.0)));
        outline.UpdateBounds();
        SendOutline(outline, clip);
        drawnOutline_ = outline;
    } else {
        drawnOutline_ = VoPointLists();
    }
    // Moved up only after drawing, so that the next repaint area still covers the outline just
    // drawn.
    previousPointer_ = pointer_;
}
