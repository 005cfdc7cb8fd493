// The table-driven side of an effect's parameter panel. One table per effect lists every (type, id) pair
// the effect links to its panel, in registration order, and says per row what payload a received action
// carries, which member it writes, where the value is mirrored, whether the edit asks for a render, and
// what a data request answers. Build, Disconnect, Refresh, Receive and Answer all run from that table,
// and so can the effect's tests. Dispatch is by id alone: the type of an arriving action is not looked at.
//
// Usage, in an effect (a VoEffectLayer, so a VoPanelLinkTarget) that implements VoPanelLinkHost:
//
//   constexpr VoPanelLink kRows[] = {
//       // type             id   payload                 member       mirror                    render
//       {panel_msg::kType,   50, VoLinkPayload::kFloat, "Distance", VoLinkMirror::kPanel, VoLinkRender::kYes,
//        VoLinkAnswer::kValue},                                    // answer
//       {panel_msg::kType,  500, VoLinkPayload::kNone, "ComposeType", VoLinkMirror::kEffect,
//        VoLinkRender::kNo, VoLinkAnswer::kChoice},                // a radio group's query id
//       {panel_msg::kType,  501, VoLinkPayload::kAny, "ComposeType", VoLinkMirror::kEffect,
//        VoLinkRender::kYes, VoLinkAnswer::kNone},                 // one of its buttons: stores 501
//       {panel_msg::kType, 4002, VoLinkPayload::kCustom, nullptr, VoLinkMirror::kEffect, VoLinkRender::kNo,
//        VoLinkAnswer::kNone},                                     // the effect's ReceiveCustomLink
//   };
//   const VoPanelLinkTable kLinks(kRows);
//
//   BuildControls:   kLinks.Build(*this);          DisconnectControls: kLinks.Disconnect(*this);
//   RefreshControls: kLinks.Refresh();
//   ReceiveAction:   return kLinks.Receive(*this, *this, id, data) || VoShading::ReceiveAction(...);
//   MakeActionData:  if (auto answer = kLinks.Answer(*this, *this, id)) return answer; ...
//
// Members are found by key in the effect (kEffect) or in the panel settings record of a shape list and
// the selected shape's record (kPanel...). Kinds understood: float, string, bool, id, 32-bit integer and
// 16-bit colour members, with the matching payloads (VoFloatActionData, VoStringActionData,
// VoBoolActionData, VoInt32ActionData, VoColorActionData), a float member kept as a fraction that the
// panel shows as a percentage (kPercent), an integer member a slider sets (kTruncated), a direction
// member (VoActionDataPolar) and a check box showing the opposite of its member (kNegated). Anything
// else is a kCustom row.
#pragma once

#include <cstdint>
#include <functional>
#include <span>

#include "core/VoTypes.h"
#include "core/actions/VoFilePair.h"
#include "core/actions/VoPanelLinkTarget.h"
#include "platform/VoSmartPtr.h"

class VoActionData;
class VoSleekStreaming;
class VoStreamingMember;

enum class VoLinkPayload : uint8_t {
    kNone,       // a control that only asks (a query id, a text field): a received action is not handled
    kAny,        // a button: with an id member it stores the row's id (a radio button), else it only counts
    kFloat,      // VoFloatActionData into the member
    kColor,      // VoColorActionData into the member
    kString,     // VoStringActionData into the member
    kBool,       // VoBoolActionData into the member
    kInt32,      // VoInt32ActionData into the member
    kPercent,    // VoFloatActionData p into a float member as the fraction p x 0.01; answered as 100 x it
    kTruncated,  // VoFloatActionData into a 32-bit integer member, truncated toward zero; answered as a float
    kDirection,  // VoActionDataPolar into a direction member
    kNegated,    // VoBoolActionData b into a bool member as not b; answered as the opposite of the member
    kCustom,     // the host's ReceiveCustomLink decides
};

enum class VoLinkMirror : uint8_t {
    kEffect,                   // the effect's own member
    kPanel,                    // the panel settings, and the selected shape's record when the list has shapes
    kPanelWhileShapes,         // the same, but only while the list has shapes; otherwise not handled
    kPanelCountedWhileShapes,  // as kPanel, but counts as handled only while the list has shapes
};

enum class VoLinkRender : uint8_t {
    kNo,         // never asks for a render
    kYes,        // a handled action whose payload is absent or final asks for a render (LinkChanged)
    kAlways,     // every handled action asks for a render, final or not
    kMarkSteps,  // as kYes, and a handled drag step (payload not final) marks the target changed only
    kOwn,        // the row makes its own request (a custom row); the driver adds none
};

enum class VoLinkAnswer : uint8_t {
    kNone,    // nothing: the effect asks its lighting part and the default next
    kValue,   // the member's value in the payload of its kind, update flag set
    kChoice,  // VoActionIDActionData (row type, the id member's value): the radio group's button
    kCustom,  // the host's AnswerCustomLink
};

// Row flags.
inline constexpr uint8_t kLinkWrongKindHandled = 1;  // a payload of another kind still counts as handled

struct VoPanelLink {
    VoID type;
    int32_t id;
    VoLinkPayload payload;
    const char* member;  // key of the member, or null
    VoLinkMirror mirror;
    VoLinkRender render;
    VoLinkAnswer answer;
    uint8_t flags = 0;
    uint8_t list = 0;  // which shape list a kPanel row mirrors to (the host numbers them)
    // A radio group whose member keeps the chosen button's place: the id of its place 0. A button then
    // stores id - choiceBase, and the query answers member + choiceBase. 0: the member keeps the id.
    int32_t choiceBase = 0;

    // The pair the panel's interface file gives the row's control.
    constexpr VoFilePair Pair() const { return VoFilePair(type, id); }
};

// What the driver needs of the effect beside its VoPanelLinkTarget part.
class VoPanelLinkHost {
public:
    virtual ~VoPanelLinkHost() = default;
    // The panel settings record of shape list `list`, or null.
    virtual VoSleekStreaming* LinkPanelRecord(uint8_t /*list*/) { return nullptr; }
    // The selected shape's settings record of that list (selecting the first when none is), or null when
    // the list is empty or the record is of another class.
    virtual VoSleekStreaming* LinkSelectedRecord(uint8_t /*list*/) { return nullptr; }
    virtual bool LinkHasShapes(uint8_t /*list*/) { return false; }
    // kCustom payload rows: true when handled (a kYes row then asks for a render as usual).
    virtual bool ReceiveCustomLink(const VoPanelLink& /*row*/, VoActionData* /*data*/) { return false; }
    virtual VoSmartPtr<VoActionData> AnswerCustomLink(const VoPanelLink& /*row*/) { return nullptr; }
    // Called after any row that counted as handled, before the render request (follow-up refreshes).
    virtual void LinkApplied(const VoPanelLink& /*row*/, VoActionData* /*data*/) {}
};

class VoPanelLinkTable {
public:
    constexpr explicit VoPanelLinkTable(std::span<const VoPanelLink> rows) : rows_(rows) {}
    // The table of a kind that extends another's panel: a row of rows replaces base's row of its id, in
    // base's place; the other rows follow base's. Build, Disconnect, Refresh, Receive and Answer run
    // over the rows so combined.
    constexpr VoPanelLinkTable(std::span<const VoPanelLink> rows, const VoPanelLinkTable& base)
        : rows_(rows), base_(&base) {}

    // One pass action per row, in table order, with the effect as recipient and owner.
    void Build(VoPanelLinkTarget& effect) const;
    // Removes the effect's registration of every row.
    void Disconnect(VoPanelLinkTarget& effect) const;
    // Every control of every row, whoever owns it, asks for its value again; in table order.
    void Refresh() const;
    // Applies a received action; true when it was handled here (false for ids not in the table).
    bool Receive(VoPanelLinkTarget& effect, VoPanelLinkHost& host, int32_t id, VoActionData* data) const;
    // The answer to a data request for the id, or null.
    VoSmartPtr<VoActionData> Answer(VoPanelLinkTarget& effect, VoPanelLinkHost& host, int32_t id) const;

    // The first row of the id (this table's before its base's), or null.
    const VoPanelLink* Find(int32_t id) const;
    // This table's own rows, without its base's.
    std::span<const VoPanelLink> Rows() const { return rows_; }
    // Every row in combined order.
    void ForEachRow(const std::function<void(const VoPanelLink&)>& fn) const;

private:
    const VoPanelLink* FindOwn(int32_t id) const;

    std::span<const VoPanelLink> rows_;
    const VoPanelLinkTable* base_ = nullptr;
};

// The payload showing a member's value (float, string, bool, id, integer, colour or direction member),
// update flag set; null for other kinds and for a null member.
VoSmartPtr<VoActionData> PayloadOfMember(const VoStreamingMember* member);
// Stores the payload's value in the member when their kinds match; false otherwise.
bool SetMemberFromPayload(VoStreamingMember* member, const VoActionData* data);
// A float member kept as a fraction, shown as a percentage: a percentage payload p stores p x 0.01 (false
// for another kind of member or payload), and the member f is shown as f x 100, update flag set.
bool SetFractionFromPercent(VoStreamingMember* member, const VoActionData* data);
VoSmartPtr<VoActionData> PercentOfMember(const VoStreamingMember* member);
// A 32-bit integer member a slider sets: a float payload v stores v truncated toward zero (false for
// another kind of member or payload), and the member n is shown as the float n, update flag set.
bool SetIntegerFromFloat(VoStreamingMember* member, const VoActionData* data);
VoSmartPtr<VoActionData> FloatOfInteger(const VoStreamingMember* member);
