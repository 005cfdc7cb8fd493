// Written by scripts/make_messages.py from scripts/messages.py, not by hand [575a2053]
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
// The speed, set and shown by the status bar's pan speed slider; float payload.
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

// The effect bars' tools' activation pairs, which their letter keys send (id tool_msg::kChooseId, bool
// true) while the bar is shown: each named after the tool's pane, which no two bars share; the stroke
// tools' ids are their panes. scripts/make_toolbars.py and the hand-written bars write them.
namespace bar_tool_key_msg {
inline constexpr VoMessage kHZT1{FourCC("HZT1"), 1};
inline constexpr VoMessage kHZT2{FourCC("HZT2"), 1};
inline constexpr VoMessage kHZT3{FourCC("HZT3"), 1};
inline constexpr VoMessage kHZBR{FourCC("HZBR"), 1};
inline constexpr VoMessage kMBT1{FourCC("MBT1"), 1};
inline constexpr VoMessage kMBT2{FourCC("MBT2"), 1};
inline constexpr VoMessage kMBT3{FourCC("MBT3"), 1};
inline constexpr VoMessage kHLT1{FourCC("HLT1"), 1};
inline constexpr VoMessage kHLT2{FourCC("HLT2"), 1};
inline constexpr VoMessage kHLT3{FourCC("HLT3"), 1};
inline constexpr VoMessage kHLBP{FourCC("HLBP"), 1};
inline constexpr VoMessage kHLBR{FourCC("HLBR"), 1};
inline constexpr VoMessage kHLBS{FourCC("HLBS"), 1};
inline constexpr VoMessage kSBT1{FourCC("SBT1"), 1};
inline constexpr VoMessage kSBT2{FourCC("SBT2"), 1};
inline constexpr VoMessage kSBT3{FourCC("SBT3"), 1};
inline constexpr VoMessage kSBBP{FourCC("SBBP"), 1};
inline constexpr VoMessage kSBBR{FourCC("SBBR"), 1};
inline constexpr VoMessage kSBBS{FourCC("SBBS"), 1};
inline constexpr VoMessage kIGT1{FourCC("IGT1"), 1};
inline constexpr VoMessage kIGT2{FourCC("IGT2"), 1};
inline constexpr VoMessage kIGT3{FourCC("IGT3"), 1};
inline constexpr VoMessage kIGBP{FourCC("IGBP"), 1};
inline constexpr VoMessage kIGBR{FourCC("IGBR"), 1};
inline constexpr VoMessage kIGBS{FourCC("IGBS"), 1};
inline constexpr VoMessage kRET1{FourCC("RET1"), 1};
inline constexpr VoMessage kRET2{FourCC("RET2"), 1};
inline constexpr VoMessage kRET3{FourCC("RET3"), 1};
inline constexpr VoMessage kRCT1{FourCC("RCT1"), 1};
inline constexpr VoMessage kRCT2{FourCC("RCT2"), 1};
inline constexpr VoMessage kRCT3{FourCC("RCT3"), 1};
inline constexpr VoMessage kRCFE{FourCC("RCFE"), 1};
inline constexpr VoMessage kRCFD{FourCC("RCFD"), 1};
inline constexpr VoMessage kRCBP{FourCC("RCBP"), 1};
inline constexpr VoMessage kRCBR{FourCC("RCBR"), 1};
inline constexpr VoMessage kLCVE{FourCC("LCVE"), 1};
inline constexpr VoMessage kLCVD{FourCC("LCVD"), 1};
inline constexpr VoMessage kLCFE{FourCC("LCFE"), 1};
inline constexpr VoMessage kLCFD{FourCC("LCFD"), 1};
inline constexpr VoMessage kLCBP{FourCC("LCBP"), 1};
inline constexpr VoMessage kLCBR{FourCC("LCBR"), 1};
inline constexpr VoMessage kRVT1{FourCC("RVT1"), 1};
inline constexpr VoMessage kRVT2{FourCC("RVT2"), 1};
inline constexpr VoMessage kRVT3{FourCC("RVT3"), 1};
inline constexpr VoMessage kFLT1{FourCC("FLT1"), 1};
inline constexpr VoMessage kFLT2{FourCC("FLT2"), 1};
inline constexpr VoMessage kFLT3{FourCC("FLT3"), 1};
inline constexpr VoMessage kPEPA{FourCC("PEPA"), 1};
inline constexpr VoMessage kPEPM{FourCC("PEPM"), 1};
inline constexpr VoMessage kPEPD{FourCC("PEPD"), 1};
inline constexpr VoMessage kPEPS{FourCC("PEPS"), 1};
inline constexpr VoMessage kPEBP{FourCC("PEBP"), 1};
inline constexpr VoMessage kPEBR{FourCC("PEBR"), 1};
inline constexpr VoMessage kPEBU{FourCC("PEBU"), 1};
inline constexpr VoMessage kPEBK{FourCC("PEBK"), 1};
inline constexpr VoMessage kSPPA{FourCC("SPPA"), 1};
inline constexpr VoMessage kSPPM{FourCC("SPPM"), 1};
inline constexpr VoMessage kSPPD{FourCC("SPPD"), 1};
inline constexpr VoMessage kSPPS{FourCC("SPPS"), 1};
inline constexpr VoMessage kSPBP{FourCC("SPBP"), 1};
inline constexpr VoMessage kSPBR{FourCC("SPBR"), 1};
inline constexpr VoMessage kSPBU{FourCC("SPBU"), 1};
inline constexpr VoMessage kSPBK{FourCC("SPBK"), 1};
inline constexpr VoMessage kSLVE{FourCC("SLVE"), 1};
inline constexpr VoMessage kSLVD{FourCC("SLVD"), 1};
inline constexpr VoMessage kSLPS{FourCC("SLPS"), 1};
inline constexpr VoMessage kSLBP{FourCC("SLBP"), 1};
inline constexpr VoMessage kSLBR{FourCC("SLBR"), 1};
inline constexpr VoMessage kSLBU{FourCC("SLBU"), 1};
inline constexpr VoMessage kSLBK{FourCC("SLBK"), 1};
inline constexpr VoMessage kSHVE{FourCC("SHVE"), 1};
inline constexpr VoMessage kSHVD{FourCC("SHVD"), 1};
inline constexpr VoMessage kSHPS{FourCC("SHPS"), 1};
inline constexpr VoMessage kSHBP{FourCC("SHBP"), 1};
inline constexpr VoMessage kSHBR{FourCC("SHBR"), 1};
inline constexpr VoMessage kSESR{FourCC("SESR"), 1};
inline constexpr VoMessage kSESE{FourCC("SESE"), 1};
inline constexpr VoMessage kSESO{FourCC("SESO"), 1};
inline constexpr VoMessage kSELA{FourCC("SELA"), 1};
inline constexpr VoMessage kSELP{FourCC("SELP"), 1};
inline constexpr VoMessage kSEBP{FourCC("SEBP"), 1};
inline constexpr VoMessage kSEBE{FourCC("SEBE"), 1};
inline constexpr VoMessage kSEBG{FourCC("SEBG"), 1};
inline constexpr VoMessage kSEWA{FourCC("SEWA"), 1};
inline constexpr VoMessage kMSPT{FourCC("MSPT"), 1};
inline constexpr VoMessage kMSPR{FourCC("MSPR"), 1};
inline constexpr VoMessage kMSSP{FourCC("MSSP"), 1};
inline constexpr VoMessage kMIT1{FourCC("MIT1"), 1};
inline constexpr VoMessage kMIT2{FourCC("MIT2"), 1};
inline constexpr VoMessage kMIT3{FourCC("MIT3"), 1};
inline constexpr VoMessage kRBVE{FourCC("RBVE"), 1};
inline constexpr VoMessage kRBVD{FourCC("RBVD"), 1};
inline constexpr VoMessage kRBFH{FourCC("RBFH"), 1};
inline constexpr VoMessage kSPPN{FourCC("SPPN"), 1};
inline constexpr VoMessage kSPFH{FourCC("SPFH"), 1};
inline constexpr VoMessage kSPED{FourCC("SPED"), 1};
inline constexpr VoMessage kSPSL{FourCC("SPSL"), 1};
inline constexpr VoMessage kSPAD{FourCC("SPAD"), 1};
inline constexpr VoMessage kSPDL{FourCC("SPDL"), 1};
inline constexpr VoMessage kSPER{FourCC("SPER"), 1};
inline constexpr VoMessage kSPCN{FourCC("SPCN"), 1};
inline constexpr VoMessage kSPEL{FourCC("SPEL"), 1};
inline constexpr VoMessage kPLT1{FourCC("PLT1"), 1};
inline constexpr VoMessage kPLT2{FourCC("PLT2"), 1};
inline constexpr VoMessage kPLT3{FourCC("PLT3"), 1};
inline constexpr VoMessage kPLT4{FourCC("PLT4"), 1};
inline constexpr VoMessage kPLT5{FourCC("PLT5"), 1};
inline constexpr VoMessage kPLT6{FourCC("PLT6"), 1};
}  // namespace bar_tool_key_msg

// The pen tool's paths.
namespace pen_msg {
inline constexpr VoID kType = FourCC("PENT");
// Told by the pen tool: its path changed; integer 0.
inline constexpr VoMessage kChanged{kType, 126};
}  // namespace pen_msg

// The placement tools' order buttons.
namespace placement_order_msg {
inline constexpr VoID kType = FourCC("FcOR");
// Move the selected placement to the end of its list (the front); any payload.
inline constexpr VoMessage kToEnd{kType, 1};
// Move it to the start (the back); any payload.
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
