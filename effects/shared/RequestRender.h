// What an effect does after its panel or a tool changed it: mark the layer dirty, have the document view
// render again after its delay, and have the layers palette record an undo step.
#pragma once

#include "core/geometry/VoRect.h"
#include "document/messages/DocumentMessages.h"

class VoEffectLayer;

// Dirty over the whole bounds, then docview_msg::kRenderAgain and edit_msg::kRecordStep, both without
// payload and with the effect as sender (VoEffectLayer::LinkChanged, what link tables ask too).
void RequestRender(VoEffectLayer& effect);
// The same without the undo step: a shape just added shows at once, and its step comes with the edit
// that follows.
void RequestRenderWithoutStep(VoEffectLayer& effect);
// For a painted area: the rectangle joins the dirty area (the layer is dirty without whole bounds), and
// docview_msg::kRenderAgain carries it in a changed-area payload; edit_msg::kRecordStep follows when
// edit is set.
void RequestRenderOfRect(VoEffectLayer& effect, const VoRect& changed, bool edit);
