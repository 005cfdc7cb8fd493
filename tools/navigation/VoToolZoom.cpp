/*
 * Turns a press, drag and release into one zoom request. MouseDown sets the anchor, MouseDrag
 * sends a rubber band from it to the pointer, and MouseUp reads the Alt state and lets DoZoom pass
 * the rectangle to the registered navigator. Alongside this, current_ holds the cursor to show;
 * key events, drags, selection and the reapply message switch it between the two cursors.
 */
#include "tools/navigation/VoToolZoom.h"

#include <algorithm>
#include <cctype>

#include "core/actions/VoActionHandler.h"
#include "core/registry/ClassRegistry.h"
#include "core/settings/VoGlobals.h"
#include "core/streaming/VoStream.h"
#include "tools/messages/ToolMessages.h"
#include "tools/navigation/VoToolViewNavigator.h"
#include "tools/overlay/VoActionDataPolyLine.h"

VO_REGISTER_CLASS(VoToolZoom)

namespace {

constexpr VoID kZoomInCursor = FourCC("ZOMC");
constexpr VoID kZoomOutCursor = FourCC("ZMOC");

bool IsAlt(const char* name) {
    if (!name) return false;
    const char* alt = "alt";
    // A shorter name stops here, since its terminator matches no letter, so nothing past its end
    // is read. "ALT" passes, while "AltGr" fails on the fourth character.
    for (int i = 0; i < 3; ++i)
        if (std::tolower(static_cast<unsigned char>(name[i])) != alt[i]) return false;
    return name[3] == '\0';
}

bool AltDown() {
    VoGlobals* g = VoGlobals::Get();
    // Without globals Alt counts as up, which means zooming in.
    return g && g->IsAltDown();
}

VoPoint ToPoint(const CP_Point& p) {
    return VoPoint(p.h, p.v);
}

}  // namespace

VoToolZoom::VoToolZoom() {
    SetCursorID(kZoomInCursor);
    // A copy, so it must follow SetCursorID and be taken again whenever the tool's cursor changes.
    current_ = GetCursor();
}

void VoToolZoom::CopyFrom(const VoTool& source) {
    VoTool::CopyFrom(source);
    if (auto* s = dynamic_cast<const VoToolZoom*>(&source)) {
        // The id member is bound to its owner at construction, so its value is copied here.
        zoomOutCursorId_ = s->zoomOutCursorId_.Get();
        zoomOut_ = s->zoomOut_;
        current_ = s->current_;
        zoomIn_ = s->zoomIn_;
        dragged_ = s->dragged_;
        start_ = s->start_;
        currentPoint_ = s->currentPoint_;
    }
}

VoView* VoToolZoom::Clone() {
    auto* copy = new VoToolZoom();
    copy->CopyFrom(*this);
    return copy;
}

void VoToolZoom::WriteTo(VoStream& stream) {
    // The default cursor is stored as 0, which ReadFrom takes as "keep the default". This has to
    // be set before the base call so that the member is current when the tool's fields are
    // written.
    zoomOutCursorId_ = zoomOut_.GetID() == kZoomOutCursor ? 0 : zoomOut_.GetID();
    VoTool::WriteTo(stream);
    // The old layout holds the real id, even for the default cursor. ReadFrom must read it at the
    // same place, after the base fields.
    if (stream.GetVersion() < 1.0f) stream.WriteID(zoomOut_.GetID());
}

void VoToolZoom::ReadFrom(VoStream& stream) {
    VoTool::ReadFrom(stream);
    VoID id = zoomOutCursorId_.Get();
    if (stream.GetVersion() < 1.0f) id = stream.ReadID();
    // A file that names no zoom-out cursor keeps 'ZMOC' rather than falling back to the bare cross.
    if (id != 0) zoomOut_.SetID(id);
    // The base read may have changed the tool's own cursor, so the copy is refreshed.
    current_ = GetCursor();
}

void VoToolZoom::ApplyCursorForAlt() {
    current_ = AltDown() ? zoomOut_ : GetCursor();
    current_.Apply();
}

void VoToolZoom::MouseDown(const CP_Point& where, VoDocumentView* view) {
    VoTool::MouseDown(where, view);
    // With both points equal, a click without a drag yields a rectangle of no extent, which the
    // navigator treats as a single step.
    start_ = currentPoint_ = ToPoint(where);
    dragged_ = false;
}

void VoToolZoom::MouseDrag(const CP_Point& where, VoDocumentView*) {
    ApplyCursorForAlt();
    // On the first step this is still the press point, so the "previous rectangle" shrinks to that
    // one point. From (10,10) to (30,20) the list is five times (10,10), then (10,20), (30,20),
    // (30,10) and (10,10).
    const VoPoint old = currentPoint_;
    currentPoint_ = ToPoint(where);
    const VoPoint s = start_, c = currentPoint_;
    VoPointList list;
    // The previous rectangle, then the new one: by XOR the first pass erases what the last step drew.
    list.points = {s, VoPoint(s.x, old.y), old, VoPoint(old.x, s.y), s, VoPoint(s.x, c.y),
                   c, VoPoint(c.x, s.y),   s};
    // All channel bits are set, so XOR inverts a pixel and a second pass restores it.
    list.colour = PxRgba64(65535, 65535, 65535, 65535);
    list.option1 = true;
    list.option2 = false;
    list.option3 = false;
    list.option4 = 0;
    list.bounds = VoRect(std::min({s.x, old.x, c.x}), std::min({s.y, old.y, c.y}),
                         std::max({s.x, old.x, c.x}) + 1, std::max({s.y, old.y, c.y}) + 1);
    // The line passes the press point three times and draws it once. That corner belongs to the old and
    // the new rectangle alike, so after the first step it must stay as it is: skip it.
    VoSmartPtr<VoActionDataPolyLine> payload(new VoActionDataPolyLine(list, dragged_));
    // Set only after the payload was built, which needs to know whether an earlier step was sent.
    dragged_ = true;
    VoActionHandler::Get().SendActionFrom(this, overlay_msg::kOutlines, payload.Get());
}

void VoToolZoom::MouseUp(const CP_Point& where, VoDocumentView* view) {
    VoTool::MouseUp(where, view);
    currentPoint_ = ToPoint(where);
    // Alt counts as it stands at release, whatever it was at the press or during the drag.
    zoomIn_ = !AltDown();
    DoZoom(view);
    dragged_ = false;
}

void VoToolZoom::DoZoom(VoDocumentView* view) {
    // Sorts the corners, so the drag may run in any direction: a press at (30,20) and release at
    // (10,50) give left 10, top 20, right 30, bottom 50.
    const VoRect area(std::min(start_.x, currentPoint_.x), std::min(start_.y, currentPoint_.y),
                      std::max(start_.x, currentPoint_.x), std::max(start_.y, currentPoint_.y));
    if (VoToolViewNavigator* n = GetToolViewNavigator()) n->Zoom(view, zoomIn_, area, true);
}

void VoToolZoom::AdjustCursor(const CP_Point&, VoDocumentView*) {
    current_.Apply();
}

bool VoToolZoom::KeyDown(uint16_t, const char* name, VoDocumentView*) {
    if (IsAlt(name)) {
        // Goes by the key event itself and does not ask the globals for the Alt state.
        current_ = zoomOut_;
        current_.Apply();
    }
    return false;
}

bool VoToolZoom::KeyUp(uint16_t, const char* name, VoDocumentView*) {
    if (IsAlt(name)) {
        current_ = GetCursor();
        current_.Apply();
    }
    return false;
}

void VoToolZoom::SetSelected(bool selected, bool redraw) {
    VoTool::SetSelected(selected, redraw);
    if (!selected) return;
    VoActionHandler::Get().Refresh(nullptr, tool_msg::kOptions);
    // Alt may already be down when the tool is chosen, with no key event to follow, so the state
    // is read here.
    ApplyCursorForAlt();
}

bool VoToolZoom::ApplyActionData(VoID, int32_t id, VoActionData*) {
    if (id == kReapplyCursorID) ApplyCursorForAlt();
    return false;
}
