/*
 * Streams and draws the straight lines that frame a view and cross it. Writing and reading go
 * through the fields in the same fixed order, so a change to one method needs the same change in
 * the other. Drawing puts the lines into the view's offscreen buffer, placed by its local bounds.
 */
#include "app/layers/VoLayerItemLineBorderAdorner.h"

#include "core/registry/ClassRegistry.h"
#include "platform/CP_BaseException.h"
#include "ui/views/VoLegacyColour.h"
#include "ui/views/VoView.h"

VO_REGISTER_CLASS(VoLayerItemLineBorderAdorner)

void VoLayerItemLineBorderAdorner::WriteTo(VoStream& stream) {
    VoAdorner::WriteTo(stream);
    VoWriteLegacyColour(stream, colour_);
    stream.WriteBool(top_);
    stream.WriteBool(left_);
    stream.WriteBool(right_);
    stream.WriteBool(bottom_);
    stream.WriteInt32(static_cast<int32_t>(dividers_.size()));
    for (const CP_Point& d : dividers_) {
        stream.WriteInt32(d.h);
        stream.WriteInt32(d.v);
    }
}

void VoLayerItemLineBorderAdorner::ReadFrom(VoStream& stream) {
    VoAdorner::ReadFrom(stream);
    try {
        colour_ = VoReadLegacyColour(stream);
        top_ = stream.ReadBool();
        left_ = stream.ReadBool();
        right_ = stream.ReadBool();
        bottom_ = stream.ReadBool();
        // Data that ends after the four flags has no dividers.
        const int32_t count = stream.AtEnd() ? 0 : stream.ReadInt32();
        // A negative count is none; a count past the data stops at its end.
        for (int32_t i = 0; i < count && !stream.AtEnd(); ++i) {
            const int32_t h = stream.ReadInt32();
            const int32_t v = stream.ReadInt32();
            // The stream holds 32-bit values and a point takes 16-bit ones, so 70000 would come
            // back as 4464.
            dividers_.emplace_back(static_cast<int16_t>(h), static_cast<int16_t>(v));
        }
    } catch (const CP_BaseException&) {
        // What was read before the failure stays.
    }
}

void VoLayerItemLineBorderAdorner::Draw(VoView* view, const VoRect&) {
    VoImage* buffer = view ? view->GetOffscreen() : nullptr;
    if (!buffer || view->GetWidth() < 1 || view->GetHeight() < 1) return;
    const VoRect b = view->GetLocalBounds();
    auto line = [&](int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
        buffer->DrawLine(VoPoint(x0, y0), VoPoint(x1, y1), colour_, 0, false, nullptr, 0);
    };
    if (top_) line(b.left, b.top, b.right, b.top);
    if (left_) line(b.left, b.top, b.left, b.bottom);
    if (right_) line(b.right, b.top, b.right, b.bottom);
    if (bottom_) line(b.left, b.bottom, b.right, b.bottom);
    for (const CP_Point& d : dividers_) {
        // A divider (0, 20) runs across at height 20; (30, 5) runs down at 30 and its 5 is
        // ignored. A vertical divider at 0 can't be expressed, as h 0 selects the horizontal kind.
        if (d.h != 0)
            line(d.h, b.top, d.h, b.bottom);
        else
            line(b.left, d.v, b.right, d.v);
    }
}
