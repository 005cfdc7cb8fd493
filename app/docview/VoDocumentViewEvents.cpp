// Mouse, key and cursor events: almost all go to the current tool with the view; the ruler guides are
// grabbed, dragged and dropped here.
#include "app/docview/VoDocumentView.h"
#include "app/messages/AppMessages.h"
#include "core/actions/VoActionHandler.h"
#include "ui/cursors/VoSkinCursorBuilder.h"

namespace {

VoPoint ToVo(const CP_Point& p) {
    return VoPoint(p.h, p.v);
}

// Narrows to 16 bits: only coordinates from -32768 to 32767 come through unchanged.
CP_Point ToCP(const VoPoint& p) {
    return CP_Point(static_cast<int16_t>(p.x), static_cast<int16_t>(p.y));
}

}  // namespace

// Guards the double click, move, drag, enter and leave events. Press, release, keys and cursor
// test for the tool alone and so reach it without a document too.
bool VoDocumentView::HasToolAndDocument() const {
    return currentTool_ && document_;
}

void VoDocumentView::OnMouseDoubleClick(const CP_Point& p) {
    VoView::OnMouseDoubleClick(p);
    if (HasToolAndDocument()) currentTool_->MouseDoubleClick(p, this);
}

void VoDocumentView::OnMouseDown(const CP_Point& p) {
    VoView::OnMouseDown(p);
    SetFocus(nullptr);
    const VoPoint w = LocalToWindow(ToVo(p));
    // A press exactly on a guide's row or column grabs it, horizontal guides first.
    for (int32_t y : horzGuidesView_)
        if (y == p.v) {
            // The return must follow at once: GrabGuide erases this guide from the vector being
            // looped over, which invalidates the loop's iterators.
            GrabGuide(1, y, w);
            return;
        }
    for (int32_t x : vertGuidesView_)
        if (x == p.h) {
            GrabGuide(2, x, w);
            return;
        }
    if (!currentTool_) return;
    // The local reference keeps the tool alive through the call even if handling the press changes
    // currentTool_. OnMouseUp does the same.
    VoSmartPtr<VoTool> tool = currentTool_;
    CaptureMouse();
    tool->MouseDown(p, this);
}

// Kind 1 is a horizontal guide, 2 a vertical one. The guide leaves the lists for the length of the
// drag and is shown by the track line; OnMouseUp adds it again or lets it go.
void VoDocumentView::GrabGuide(uint32_t kind, int32_t at, const VoPoint& w) {
    guideDragActive_ = true;
    RequestCapture();
    if (kind == 1)
        RemoveHorzGuide(at);
    else
        RemoveVertGuide(at);
    guideDragKind_ = kind;
    guideCursor_.Apply();
    // TrackGuideLine numbers the directions differently: 0 is horizontal and 1 vertical, so kind 1
    // becomes mode 0.
    TrackGuideLine(kind == 1 ? 0 : 1, ToCP(w), 0);
}

void VoDocumentView::OnMouseUp(const CP_Point& p) {
    VoView::OnMouseUp(p);
    if (guideDragActive_) {
        guideDragActive_ = false;
        RequestRelease();
        guideCursor_.RestorePrevious();
        const VoPoint w = LocalToWindow(ToVo(p));
        // Mode 2 only erases the track line, which has to go before the real guide is added.
        TrackGuideLine(2, ToCP(w), guideDragKind_ == 1 ? 0 : 1);
        // Dropped over the top or left edge, the guide stays removed.
        if (p.v > 0 && p.h > 0) {
            // The drop position is in view pixels; the Add methods derive the stored position from
            // it with the current zoom and ruler zero.
            if (guideDragKind_ == 1)
                AddHorzGuide(p.v);
            else
                AddVertGuide(p.h);
        }
        // The tool was not told of the press that grabbed the guide, so it does not get the
        // release either.
        return;
    }
    if (!currentTool_) return;
    VoSmartPtr<VoTool> tool = currentTool_;
    ReleaseMouse();
    tool->MouseUp(p, this);
}

void VoDocumentView::OnMouseMove(const CP_Point& p) {
    VoView::OnMouseMove(p);
    // The position is announced only when it differs from the last one, while the action after
    // this block goes out on each call.
    if (p.h != lastMousePoint_.h || p.v != lastMousePoint_.v) {
        VoSmartPtr<VoPointActionData> where(new VoPointActionData());
        where->SetPoint(LocalToWindow(ToVo(p)));
        VoActionHandler::Get().Send(docview_app_msg::kPointerMoved, *where);
        lastMousePoint_ = p;
    }
    VoSmartPtr<VoFloatActionData> moved(new VoFloatActionData(1.0f, true));
    VoActionHandler::Get().SendActionFrom(this, docview_app_msg::kDragged, moved.Get());
    // Over a guide (never on the outermost rows and columns) the guide cursor shows and the tool hears
    // nothing of the move.
    if (p.h > 0 && p.h < GetWidth() - 1 && p.v > 0 && p.v < GetHeight() - 1) {
        for (int32_t y : horzGuidesView_) {
            if (y == p.v) {
                guideCursor_.Apply();
                return;
            }
            guideCursor_.RestorePrevious();
        }
        for (int32_t x : vertGuidesView_) {
            if (x == p.h) {
                guideCursor_.Apply();
                return;
            }
            guideCursor_.RestorePrevious();
        }
    }
    if (HasToolAndDocument()) currentTool_->MouseMove(p, this);
}

void VoDocumentView::OnMouseDrag(const CP_Point& p) {
    VoView::OnMouseDrag(p);
    if (guideDragActive_) {
        const CP_Point w = ToCP(LocalToWindow(ToVo(p)));
        // This is the test OnMouseUp uses for dropping. Past the top or left edge the line
        // disappears, which shows that a release there removes the guide.
        if (p.v > 0 && p.h > 0)
            TrackGuideLine(guideDragKind_ == 1 ? 0 : 1, w, 0);
        else
            TrackGuideLine(2, w, guideDragKind_ == 1 ? 0 : 1);
        return;
    }
    if (HasToolAndDocument()) currentTool_->MouseDrag(p, this);
}

void VoDocumentView::OnMouseEnter(const CP_Point& p) {
    VoView::OnMouseEnter(p);
    if (HasToolAndDocument()) currentTool_->MouseEnter(p, this);
}

void VoDocumentView::OnMouseLeave(const CP_Point& p) {
    VoView::OnMouseLeave(p);
    if (HasToolAndDocument()) currentTool_->MouseLeave(p, this);
}

// The tool chooses the cursor whether or not there is a document; the arrow is for a view without
// a tool.
void VoDocumentView::UpdateCursor(const CP_Point& p) {
    if (currentTool_)
        currentTool_->AdjustCursor(p, this);
    else
        SetArrowCursor();
}

// The tool is asked first, and a true result consumes the key. Otherwise the base view handles it,
// as in OnKeyUp.
bool VoDocumentView::OnKeyDown(uint16_t code, const VoString& name) {
    if (currentTool_ && currentTool_->KeyDown(code, name.c_str(), this)) return true;
    return VoView::OnKeyDown(code, name);
}

bool VoDocumentView::OnKeyUp(uint16_t code, const VoString& name) {
    if (currentTool_ && currentTool_->KeyUp(code, name.c_str(), this)) return true;
    return VoView::OnKeyUp(code, name);
}
