// Written by scripts/make_messages.py from scripts/messages.py, not by hand [7e14d87d]
// The messages core sends: the render progress run, received by the progress bars of the interface
// (ui/views/VoProgressBar), which interface files register for these pairs.
#pragma once

#include "core/actions/VoActionData.h"
#include "core/actions/VoMessage.h"

namespace progress_msg {
inline constexpr VoID kType = FourCC("cPro");
// Opens a progress run; float payload: the total of steps.
inline constexpr VoTypedMessage<VoFloatActionData> kBegin{kType, 1};
// Shows a fraction done; float payload: 0..1.
inline constexpr VoTypedMessage<VoFloatActionData> kFraction{kType, 2};
// Closes the run; no payload.
inline constexpr VoTypedMessage<VoNoPayload> kEnd{kType, 3};
// One step of the run done; no payload, or a float payload: the steps done (0 when a long stretch
// without steps only lets a delayed bar show).
inline constexpr VoMessage kStep{kType, 4};
}  // namespace progress_msg
