// What the navigation tools ask of the document view they work in: zoom to an area or by a step, and
// scroll. The document view sits above the tools, so it registers its implementation here at start-up;
// without one (tool tests with a fake aside) the tools change nothing.
#pragma once

#include "core/geometry/VoPoint.h"
#include "core/geometry/VoRect.h"

class VoDocumentView;

class VoToolViewNavigator {
public:
    virtual ~VoToolViewNavigator() = default;
    // A zoom out by a step, or in by a step at an area narrower or lower than 4 view pixels, or to fit
    // a larger area; the area's centre lands at the view's centre.
    virtual void Zoom(VoDocumentView* view, bool zoomIn, const VoRect& area, bool redraw) = 0;
    // Adds the step to the scroll offset (sets it when relative is false) and redraws.
    virtual void Scroll(VoDocumentView* view, const VoPoint& step, bool relative, bool redrawAll) = 0;
};

// Not owned; null removes it.
void SetToolViewNavigator(VoToolViewNavigator* navigator);
VoToolViewNavigator* GetToolViewNavigator();
