// A tool that carries a complete second tool as one streamed member and hands it the canvas events, so
// one button edits two kinds of shape of an effect. The view talks to the outer tool only; both tools
// get the same arguments and neither knows the other.
//
// Two orders: the curve pairs (an ellipse or vector tool with a Bezier tool) give every event to the
// embedded tool first. The placement tool with a vector tool gets presses and drags first, and moves
// and releases go to exactly one of the two: the vector tool while the pointer is over a vector's body,
// the placement tool elsewhere, so hover and release feedback belong to one tool at a time.
#pragma once

#include "core/actions/VoActionData.h"
#include "tools/VoToolCanvas.h"
#include "tools/combined/VoEmbeddedToolMember.h"

enum class VoEmbeddedOrder { EmbeddedFirst, OuterFirstRoutedByVectorBody };

template <class Outer, class Embedded, VoEmbeddedOrder kOrder>
class VoToolWithEmbedded : public Outer {
public:
    explicit VoToolWithEmbedded(const char* key) : embedded_(this, key) {}

    // The outer tool's fields, then every field of the embedded tool.
    void CopyFrom(const VoTool& source) override {
        Outer::CopyFrom(source);
        if (auto* s = dynamic_cast<const VoToolWithEmbedded*>(&source))
            embedded_->CopyFrom(const_cast<VoToolWithEmbedded*>(s)->embedded_.Get());
    }
    using Outer::CopyFrom;

    // The outer tool sees the payload only when the embedded tool did not take it.
    bool ApplyActionData(VoID type, int32_t id, VoActionData* data) override {
        if (embedded_->ApplyActionData(type, id, data)) return true;
        return Outer::ApplyActionData(type, id, data);
    }
    void MouseDown(const CP_Point& where, VoDocumentView* view) override {
        if constexpr (kOrder == VoEmbeddedOrder::EmbeddedFirst) {
            embedded_->MouseDown(where, view);
            Outer::MouseDown(where, view);
        } else {
            Outer::MouseDown(where, view);
            embedded_->MouseDown(where, view);
        }
    }
    void MouseDrag(const CP_Point& where, VoDocumentView* view) override {
        if constexpr (kOrder == VoEmbeddedOrder::EmbeddedFirst) {
            embedded_->MouseDrag(where, view);
            Outer::MouseDrag(where, view);
        } else {
            Outer::MouseDrag(where, view);
            embedded_->MouseDrag(where, view);
        }
    }
    void MouseUp(const CP_Point& where, VoDocumentView* view) override {
        if constexpr (kOrder == VoEmbeddedOrder::EmbeddedFirst) {
            embedded_->MouseUp(where, view);
            Outer::MouseUp(where, view);
        } else if (OverVectorBody(where, view)) {
            embedded_->MouseUp(where, view);
        } else {
            Outer::MouseUp(where, view);
        }
    }
    void MouseMove(const CP_Point& where, VoDocumentView* view) override {
        if constexpr (kOrder == VoEmbeddedOrder::EmbeddedFirst) {
            embedded_->MouseMove(where, view);
            Outer::MouseMove(where, view);
        } else if (OverVectorBody(where, view)) {
            embedded_->MouseMove(where, view);
        } else {
            Outer::MouseMove(where, view);
        }
    }
    // The outer tool's cursor while it has picked one of its list, else the embedded tool's.
    void AdjustCursor(const CP_Point& where, VoDocumentView* view) override {
        if (static_cast<int32_t>(this->GetCursorIndex()) != static_cast<int32_t>(kOuterOwnCursor))
            Outer::AdjustCursor(where, view);
        else
            embedded_->AdjustCursor(where, view);
    }
    bool GetOverlayRect(VoDocumentView* view, VoRect& area) override {
        const bool inner = embedded_->GetOverlayRect(view, area);
        const bool outer = Outer::GetOverlayRect(view, area);
        return inner || outer;
    }
    // Each tool's DrawOverlay passes straight on to its outline drawing.
    void DrawOverlay(VoDocumentView* view, VoRect& area, bool flag) override {
        if constexpr (kOrder == VoEmbeddedOrder::EmbeddedFirst) {
            embedded_->DrawOverlay(view, area, flag);
            Outer::DrawOverlay(view, area, flag);
        } else {
            Outer::DrawOverlay(view, area, flag);
            embedded_->DrawOverlay(view, area, flag);
        }
    }
    // The embedded tool's data requests go out before the outer tool's.
    void SetSelected(bool selected, bool redraw) override {
        embedded_->SetSelected(selected, redraw);
        Outer::SetSelected(selected, redraw);
    }

    // Whether a vector's body holds the view point, taken to whole document pixels.
    bool OverVectorBody(const CP_Point& where, VoDocumentView* view) {
        const VoPoint p = vo_canvas::ViewToDocumentPoint(view, where);
        return embedded_->FindVectorBodyAt(VoDPoint2d(p.x, p.y)) != -1;
    }

    Embedded& GetEmbedded() { return embedded_.Get(); }
    // For tools (and tests) that bring an embedded tool of a subclass.
    void ReplaceEmbedded(Embedded* tool) { embedded_.Replace(tool); }

private:
    // The outer tool's "no cursor of its list" index (the placement tool has no constant for it).
    static constexpr auto kOuterOwnCursor = [] {
        if constexpr (requires { Outer::kOwnCursor; })
            return Outer::kOwnCursor;
        else
            return -1;
    }();

    VoEmbeddedToolMember<Embedded> embedded_;
};
