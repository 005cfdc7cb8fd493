// Written by scripts/make_messages.py from scripts/messages.py, not by hand [dbb6bef4]
// The messages of the tools: what they ask of the document view (app/docview) while they edit, named
// here because the tools are the lowest folder that sends them, and what the tools themselves receive.
#pragma once

#include "core/actions/VoActionData.h"
#include "core/actions/VoMessage.h"

// Outlines and handles the document view draws over the picture for the current tool.
namespace overlay_msg {
inline constexpr VoID kOutlinesType = FourCC("ARTP");
// Draw these outlines (none clears them); poly-line payload.
inline constexpr VoMessage kOutlines{kOutlinesType, 108};
inline constexpr VoID kEllipsesType = FourCC("AETP");
// Draw these handle circles; circle payload.
inline constexpr VoMessage kEllipses{kEllipsesType, 109};
}  // namespace overlay_msg

// The current tool.
namespace tool_msg {
inline constexpr VoID kType = FourCC("ATOL");
// Re-read the tool options (refresh only; the shipped interface registers nothing for it).
inline constexpr VoMessage kOptions{kType, 1};
// Make a tool the document view's current one, or drop it; tool-activation payload.
inline constexpr VoMessage kActivate{kType, 101};
// (A tool's id, kChooseId) with bool true makes that tool current, as a key's temporary switch sends it.
inline constexpr int32_t kChooseId = 1;
}  // namespace tool_msg

// The pan tool's speed control.
namespace pan_msg {
inline constexpr VoID kType = FourCC("APAN");
// The speed; float payload.
inline constexpr VoTypedMessage<VoFloatActionData> kSpeed{kType, 101};
// The strip's pan tool made current (its id, tool_msg::kChooseId), as holding Space sends it; bool true.
inline constexpr VoMessage kChoose{FourCC("PAN "), 1};
}  // namespace pan_msg

// The tool strip's own activation pairs, which its letter keys and held keys send (id tool_msg::kChooseId,
// bool true): types of their own, as a tool's id is shared by the bars' tools and ('ZOOM', 1) is a zoom
// level. The pan tool answers pan_msg::kChoose.
namespace tool_key_msg {
inline constexpr VoMessage kEllipse{FourCC("TkEl"), 1};
inline constexpr VoMessage kEditEllipse{FourCC("TkEd"), 1};
inline constexpr VoMessage kVector{FourCC("TkVe"), 1};
inline constexpr VoMessage kSelect{FourCC("TkSe"), 1};
inline constexpr VoMessage kZoom{FourCC("TkZo"), 1};
inline constexpr VoMessage kPen{FourCC("TkPe"), 1};
}  // namespace tool_key_msg

// The pen tool's paths.
namespace pen_msg {
inline constexpr VoID kType = FourCC("PENT");
// Told by the pen tool: its path changed; integer 0.
inline constexpr VoMessage kChanged{kType, 126};
}  // namespace pen_msg

// The placement tools' order buttons.
namespace placement_order_msg {
inline constexpr VoID kType = FourCC("FcOR");
// Move the selected placement to the end of its list; any payload.
inline constexpr VoMessage kToEnd{kType, 1};
// Move it to the start; any payload.
inline constexpr VoMessage kToStart{kType, 2};
}  // namespace placement_order_msg

// The vector tools' delete commands: ids on the tool's own source type, which the tool bar file gives
// (SourceAction); interface files carry the numbers, so each tool keeps its own.
namespace vector_tool_msg {
// Delete the selected vector of VoVectorTool; no payload.
inline constexpr int32_t kDeleteVector = 9995;
// Delete the selected vector of VoTriVectorTool; no payload.
inline constexpr int32_t kDeleteTriVector = 8765;
}  // namespace vector_tool_msg
