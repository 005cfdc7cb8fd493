// Counts the rebuilds of the content of the view it is put on (each RebuildContent calls its OnPreDraw).
#pragma once

#include "ui/views/VoBehavior.h"

namespace ui_test {

struct RebuildCounter : VoBehavior {
    VO_BEHAVIOR_CLASS(RebuildCounter)
    bool OnPreDraw(const VoRect&) override {
        ++rebuilds;
        return false;
    }
    int rebuilds = 0;
};

}  // namespace ui_test
