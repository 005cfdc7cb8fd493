/*
 * Builds outlines of integer points and computes their bounding boxes. The adding methods push new
 * lists at the end and, like Offset, leave the stored bounds as they are. UpdateBounds must
 * therefore run after such changes and before the bounds are read; it refreshes each list's box
 * first and then joins them.
 */
#include "core/geometry/VoPointLists.h"

void VoPointList::UpdateBounds() {
    bounds = VoRect::kEmpty;
    if (points.empty()) return;
    // Starts from a real point so that the box covers nothing but the outline. The loop visits
    // that point again, which changes nothing.
    bounds = VoRect::ConstructAtPoint(points.front());
    for (const VoPoint& p : points) bounds.ExtendToPoint(p);
}

void VoPointLists::UpdateBounds() {
    bounds = VoRect::kEmpty;
    for (size_t i = 0; i < lists.size(); ++i) {
        lists[i].UpdateBounds();
        if (i == 0)
            bounds = lists[i].bounds;
        else
            bounds.Union(lists[i].bounds);
    }
}

// other must be a different object, as a vector cannot insert a range of its own elements.
void VoPointLists::Append(const VoPointLists& other) { lists.insert(lists.end(), other.lists.begin(), other.lists.end()); }

void VoPointLists::AppendPolygons(const std::vector<std::vector<VoPoint>>& polygons) {
    for (const auto& polygon : polygons) {
        // Empty polygons add no list. The others keep the default colour and options of
        // VoPointList.
        if (polygon.empty()) continue;
        VoPointList list;
        list.points = polygon;
        lists.push_back(std::move(list));
    }
}

void VoPointLists::Offset(const VoPoint& p) {
    for (VoPointList& list : lists)
        for (VoPoint& q : list.points) q += p;
}

void VoPointLists::AddMarker(const VoPoint& c, bool octagon, float r) {
    auto at = [&](float dx, float dy) {
        // Added in float and then truncated toward zero, so a fractional radius can land unevenly:
        // around 10, a radius of 2.5 gives 7 and 12.
        return VoPoint(static_cast<int32_t>(static_cast<float>(c.x) + dx), static_cast<int32_t>(static_cast<float>(c.y) + dy));
    };
    VoPointList list;
    if (!octagon) {
        // The first corner is repeated at the end to close the outline; the octagon and the plain
        // rectangle do the same.
        list.points = {at(-r, -r), at(r, -r), at(r, r), at(-r, r), at(-r, -r)};
    } else {
        // Half the radius cut to a whole number sets where the corners are cut off: r = 5 gives h
        // = 2, so the outline runs from (-5, -2) to (-2, -5) around the centre.
        float h = static_cast<float>(static_cast<int32_t>(r / 2));
        list.points = {at(-r, -h), at(-h, -r), at(h, -r), at(r, -h), at(r, h),
                       at(h, r),   at(-h, r),  at(-r, h), at(-r, -h)};
    }
    lists.push_back(std::move(list));
}

void VoPointLists::AddRect(const VoRect& rect, bool zigzag, const PxRgba64& colour) {
    VoPointList list;
    list.colour = colour;
    if (!zigzag) {
        list.points = {{rect.left, rect.top}, {rect.right, rect.top}, {rect.right, rect.bottom},
                       {rect.left, rect.bottom}, {rect.left, rect.top}};
    } else {
        // Makes one unbroken path through all rows, the bottom one included. Even rows run left to
        // right and odd rows back, each stepping down at the end it reached. For x 0 to 3 and y 0
        // to 1 the points are (0, 0), (3, 0), (3, 1), (3, 1), (0, 1).
        for (int32_t y = rect.top; y <= rect.bottom; ++y) {
            bool odd = (y & 1) != 0;
            int32_t from = odd ? rect.right : rect.left;
            int32_t to = odd ? rect.left : rect.right;
            list.points.emplace_back(from, y);
            list.points.emplace_back(to, y);
            if (y != rect.bottom) list.points.emplace_back(to, y + 1);
        }
    }
    lists.push_back(std::move(list));
}

void VoPointLists::AddLine(const VoPoint& p1, const VoPoint& p2, const PxRgba64& colour) {
    VoPointList list;
    list.colour = colour;
    list.points = {p1, p2};
    lists.push_back(std::move(list));
}
