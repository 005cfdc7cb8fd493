/*
 * Seeds a multi-tip brush's dab counter from a number the caller keeps, then advances that number.
 */
#include "effects/shared/NumberProtectStroke.h"

#include "render/brush/VoMultiBrush.h"

void NumberProtectStroke(VoBrush* brush, int32_t& nextStrokeNumber) {
    auto* multi = dynamic_cast<VoMultiBrush*>(brush);
    if (!multi) return;
    multi->SetDabCounter(static_cast<uint32_t>(nextStrokeNumber));
    ++nextStrokeNumber;
}
