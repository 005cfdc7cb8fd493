// What an effect does after its panel or a tool changed it: mark the layer dirty, have the document view
// render again after its delay, and have the layers palette record an undo step.
#pragma once

#include "core/VoTypes.h"
#include "core/geometry/VoRect.h"

class VoEffectLayer;

inline constexpr VoID kDocumentViewAction = FourCC("DOCV");
inline constexpr int32_t kRenderAgainID = 102;
inline constexpr VoID kEditAction = FourCC("EDIT");
inline constexpr int32_t kEditStepID = 30;

// Dirty over the whole bounds, then ("DOCV", 102) and ("EDIT", 30), both without payload and with the
// effect as sender.
void RequestRender(VoEffectLayer& effect);
// The same without the undo step: a shape just added shows at once, and its step comes with the edit
// that follows.
void RequestRenderWithoutStep(VoEffectLayer& effect);
// For a painted area: the rectangle joins the dirty area (the layer is dirty without whole bounds), and
// ("DOCV", 102) carries it in a changed-area payload; ("EDIT", 30) follows when edit is set.
void RequestRenderOfRect(VoEffectLayer& effect, const VoRect& changed, bool edit);
