/*
 * Registers the thumbnail view's class and clones it through its view part alone.
 */
#include "app/browser/VoKelThumbView.h"

#include "core/registry/ClassRegistry.h"

VO_REGISTER_CLASS(VoKelThumbView)

VoView* VoKelThumbView::Clone() {
    auto* copy = new VoKelThumbView();
    copy->CopyViewPart(*this);
    return copy;
}
