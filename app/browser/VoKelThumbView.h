// The thumbnail view inside an image-list item: what the list drew into its offscreen image stays
// there on every redraw, since its pre-drawing step clears nothing.
#pragma once

#include "ui/views/VoView.h"

class VoKelThumbView : public VoView {
public:
    VO_CLASS_NAME("VoKelThumbView")

    VoView* Clone() override;
    void PreDraw(const VoRect&) override {}
};
