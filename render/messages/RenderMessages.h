// Written by scripts/make_messages.py from scripts/messages.py, not by hand [303bb368]
// The messages the shading of the lit effects (render/shading/VoShading) receives from its panel and the
// light sphere (ui/controls/sphere), and what it asks the panel back. The material panel's messages are
// written from a table into MaterialMessages.h.
#pragma once

#include "core/actions/VoActionData.h"
#include "core/actions/VoMessage.h"

namespace shading_msg {
inline constexpr VoID kType = FourCC("SHAD");
// Whether the sphere's lights follow the panel (linked); bool payload, answered on request.
inline constexpr VoTypedMessage<VoBoolActionData> kLinked{kType, 7722};
// Re-read the shadow-direction control after the light direction moved it; refresh only.
inline constexpr VoMessage kShadowDirection{kType, 7730};
// A light of the shared list is being dragged, added or deleted: render again; no payload.
inline constexpr VoTypedMessage<VoNoPayload> kLightMoving{kType, 7748};
// The sphere's light list after an edit; light-list payload.
inline constexpr VoMessage kLightList{kType, 7750};
}  // namespace shading_msg
