/*
 * Carries values between an effect's panel and its streamed members, driven by table rows. Build
 * registers a pass action for each combined row; when an id arrives, Receive finds its row, picks
 * the target members, stores the payload as the row's kind asks, and then tells the host and the
 * effect. Answer runs the other way: it reads one member and wraps its value in a payload. Members
 * are looked up by key at each use, so no record pointer is held between calls.
 */
#include "core/actions/VoPanelLinkTable.h"

#include "core/actions/VoActionHandler.h"
#include "core/actions/VoActionIDActionData.h"
#include "core/actions/VoActionStreamable.h"
#include "core/numeric/VoTruncate.h"
#include "core/streaming/members/VoMemberTemplates.h"

namespace {

// A null payload and one of an unrelated class both give null, so callers need a single test.
template <class T>
const T* As(const VoActionData* data) {
    return dynamic_cast<const T*>(data);
}

// Checks the payload against the row's kind, not against the member. StoreInto can therefore still
// fail after this passes, when the member is missing or of another class.
bool PayloadFits(VoLinkPayload kind, const VoActionData* data) {
    switch (kind) {
        case VoLinkPayload::kFloat:
        case VoLinkPayload::kPercent:
        case VoLinkPayload::kTruncated:
            return As<VoFloatActionData>(data) != nullptr;
        case VoLinkPayload::kColor:
            return As<VoColorActionData>(data) != nullptr;
        case VoLinkPayload::kString:
            return As<VoStringActionData>(data) != nullptr;
        case VoLinkPayload::kBool:
        case VoLinkPayload::kNegated:
            return As<VoBoolActionData>(data) != nullptr;
        case VoLinkPayload::kDirection:
            return As<VoActionDataPolar>(data) != nullptr;
        case VoLinkPayload::kInt32:
            return As<VoInt32ActionData>(data) != nullptr;
        default:
            return true;
    }
}

// A null result is allowed to travel on: the setters and readers here take a null member as
// nothing to store or show.
VoStreamingMember* MemberOf(VoSleekStreaming* record, const char* key) {
    return record && key ? record->FindMember(key) : nullptr;
}

// The member a row writes, up to two places: the effect's own, or the panel settings and the selected
// shape's record. Empty when a kPanelWhileShapes row finds no shapes.
struct Targets {
    VoStreamingMember* first = nullptr;
    VoStreamingMember* second = nullptr;
    // Says that the row applies, not that a member was found: it can be true while both pointers
    // are null.
    bool any = false;
};

Targets TargetsOf(const VoPanelLink& row, VoPanelLinkTarget& effect, VoPanelLinkHost& host) {
    Targets t;
    if (row.mirror == VoLinkMirror::kEffect) {
        t.first = MemberOf(effect.LinkRecord(), row.member);
        t.any = true;
        return t;
    }
    const bool shapes = host.LinkHasShapes(row.list);
    if (row.mirror == VoLinkMirror::kPanelWhileShapes && !shapes) return t;
    t.first = MemberOf(host.LinkPanelRecord(row.list), row.member);
    // The selected record is asked for only while there are shapes, because the host may select
    // the first shape in answering.
    if (shapes) t.second = MemberOf(host.LinkSelectedRecord(row.list), row.member);
    t.any = true;
    return t;
}

// Panel rows are read from the panel record alone, even while a shape is selected. That stays
// right for edits made through Receive because it writes both places.
VoStreamingMember* ShownMember(const VoPanelLink& row, VoPanelLinkTarget& effect, VoPanelLinkHost& host) {
    if (row.mirror == VoLinkMirror::kEffect) return MemberOf(effect.LinkRecord(), row.member);
    return MemberOf(host.LinkPanelRecord(row.list), row.member);
}

using VoFlagMember = VoMemberTemplate<bool>;
using VoDirectionMember = VoStreamingArrayTemplate<VoPolar>;

// A box sent as on stores false; OppositeOfFlag turns that false back into on when the panel asks.
bool SetFlagToOpposite(VoStreamingMember* member, const VoActionData* data) {
    auto* m = dynamic_cast<VoFlagMember*>(member);
    auto* v = As<VoBoolActionData>(data);
    if (!m || !v) return false;
    m->Set(!v->GetBool());
    return true;
}

VoSmartPtr<VoActionData> OppositeOfFlag(const VoStreamingMember* member) {
    auto* m = dynamic_cast<const VoFlagMember*>(member);
    return m ? VoSmartPtr<VoActionData>(new VoBoolActionData(!m->Get(), true)) : nullptr;
}

// The converting kinds have to be picked out before the general store, which goes by the member's
// class and would put 50 instead of 0.5 into a fraction.
bool StoreInto(const VoPanelLink& row, VoStreamingMember* member, const VoActionData* data) {
    if (row.payload == VoLinkPayload::kPercent) return SetFractionFromPercent(member, data);
    if (row.payload == VoLinkPayload::kTruncated) return SetIntegerFromFloat(member, data);
    if (row.payload == VoLinkPayload::kNegated) return SetFlagToOpposite(member, data);
    return SetMemberFromPayload(member, data);
}

// A drag step is a payload that is not final; an action without payload is final.
bool IsFinal(const VoActionData* data) {
    return !data || data->GetUpdate();
}

// Accepts an id member or a 32-bit integer member and refuses the rest, null included. ChoiceOf
// reads the same two kinds with the reverse cast, so the two must change together.
bool SetChoice(VoStreamingMember* member, int32_t id) {
    if (auto* code = dynamic_cast<VoIDMember*>(member)) {
        code->Set(static_cast<VoID>(id));
        return true;
    }
    if (auto* number = dynamic_cast<VoInt32Member*>(member)) {
        number->Set(id);
        return true;
    }
    return false;
}

// Leaves out untouched when it returns false, so callers must test the result first.
bool ChoiceOf(const VoStreamingMember* member, int32_t& out) {
    if (auto* code = dynamic_cast<const VoIDMember*>(member)) {
        out = static_cast<int32_t>(code->Get());
        return true;
    }
    if (auto* number = dynamic_cast<const VoInt32Member*>(member)) {
        out = number->Get();
        return true;
    }
    return false;
}

}  // namespace

VoSmartPtr<VoActionData> PayloadOfMember(const VoStreamingMember* member) {
    if (auto* m = dynamic_cast<const VoMemberTemplate<float>*>(member))
        return VoSmartPtr<VoActionData>(new VoFloatActionData(m->Get(), true));
    if (auto* m = dynamic_cast<const VoMemberTemplate<VoString>*>(member))
        return VoSmartPtr<VoActionData>(new VoStringActionData(m->Get()));
    if (auto* m = dynamic_cast<const VoMemberTemplate<bool>*>(member))
        return VoSmartPtr<VoActionData>(new VoBoolActionData(m->Get(), true));
    if (auto* m = dynamic_cast<const VoStreamingRgba64*>(member))
        return VoSmartPtr<VoActionData>(new VoColorActionData(m->Get()));
    if (auto* m = dynamic_cast<const VoDirectionMember*>(member))
        return VoSmartPtr<VoActionData>(new VoActionDataPolar(m->Get(), true));
    int32_t value = 0;
    // Id members end up here too and are answered as integers, the same payload kind
    // SetMemberFromPayload accepts for them.
    if (ChoiceOf(member, value)) return VoSmartPtr<VoActionData>(new VoInt32ActionData(value, true));
    return nullptr;
}

// The member's class decides which payload is expected, and no conversion is tried: a float member
// given an integer payload stays as it was and the result is false.
bool SetMemberFromPayload(VoStreamingMember* member, const VoActionData* data) {
    if (!member || !data) return false;
    if (auto* m = dynamic_cast<VoMemberTemplate<float>*>(member)) {
        auto* v = As<VoFloatActionData>(data);
        if (v) m->Set(v->GetValue());
        return v != nullptr;
    }
    if (auto* m = dynamic_cast<VoMemberTemplate<VoString>*>(member)) {
        auto* v = As<VoStringActionData>(data);
        if (v) m->Set(v->GetString());
        return v != nullptr;
    }
    if (auto* m = dynamic_cast<VoMemberTemplate<bool>*>(member)) {
        auto* v = As<VoBoolActionData>(data);
        if (v) m->Set(v->GetBool());
        return v != nullptr;
    }
    if (auto* m = dynamic_cast<VoStreamingRgba64*>(member)) {
        auto* v = As<VoColorActionData>(data);
        if (v) m->Set(v->GetColor());
        return v != nullptr;
    }
    if (auto* m = dynamic_cast<VoDirectionMember*>(member)) {
        auto* v = As<VoActionDataPolar>(data);
        VoPolar direction;
        if (v) v->GetPolar(direction);
        if (v) m->Set(direction);
        return v != nullptr;
    }
    // Members that matched no class above are left to SetChoice, which refuses those that are
    // neither id nor integer.
    auto* v = As<VoInt32ActionData>(data);
    return v && SetChoice(member, v->GetValue());
}

bool SetFractionFromPercent(VoStreamingMember* member, const VoActionData* data) {
    auto* m = dynamic_cast<VoMemberTemplate<float>*>(member);
    auto* v = As<VoFloatActionData>(data);
    if (!m || !v) return false;
    // A sent 50 is stored as about 0.5, which PercentOfMember shows as 50 again. Nothing is
    // clamped, so 150 stores about 1.5.
    m->Set(v->GetValue() * 0.01f);
    return true;
}

VoSmartPtr<VoActionData> PercentOfMember(const VoStreamingMember* member) {
    auto* m = dynamic_cast<const VoMemberTemplate<float>*>(member);
    return m ? VoSmartPtr<VoActionData>(new VoFloatActionData(m->Get() * 100.0f, true)) : nullptr;
}

bool SetIntegerFromFloat(VoStreamingMember* member, const VoActionData* data) {
    auto* m = dynamic_cast<VoInt32Member*>(member);
    auto* v = As<VoFloatActionData>(data);
    if (!m || !v) return false;
    // A sent 2.9 stores 2 and -2.9 stores -2, so the next answer shows the slider the whole
    // number.
    m->Set(TruncToInt32(v->GetValue()));
    return true;
}

// Needed beside PayloadOfMember, which would answer this member with an integer payload although
// the row's control sends floats.
VoSmartPtr<VoActionData> FloatOfInteger(const VoStreamingMember* member) {
    auto* m = dynamic_cast<const VoInt32Member*>(member);
    return m ? VoSmartPtr<VoActionData>(new VoFloatActionData(static_cast<float>(m->Get()), true)) : nullptr;
}

// The first match wins. A later row with the same id and another type is still visited by
// ForEachRow, and so registered, but its actions are handled by the first row.
const VoPanelLink* VoPanelLinkTable::FindOwn(int32_t id) const {
    for (const VoPanelLink& row : rows_)
        if (row.id == id) return &row;
    return nullptr;
}

// With base ids 1, 2, 3 and own ids 2, 9, the visits are base 1, own 2, base 3, own 9. The base
// call recurses, so a chain of tables is resolved from the innermost outwards.
void VoPanelLinkTable::ForEachRow(const std::function<void(const VoPanelLink&)>& fn) const {
    if (base_) {
        base_->ForEachRow([&](const VoPanelLink& row) {
            const VoPanelLink* own = FindOwn(row.id);
            fn(own ? *own : row);
        });
    }
    // Ids the base knows were visited in its place above; a second visit would make Build register
    // their pair twice.
    for (const VoPanelLink& row : rows_)
        if (!base_ || !base_->Find(row.id)) fn(row);
}

// Own rows come first, as in ForEachRow, so the row that was registered is also the one that
// handles and answers the id.
const VoPanelLink* VoPanelLinkTable::Find(int32_t id) const {
    if (const VoPanelLink* own = FindOwn(id)) return own;
    return base_ ? base_->Find(id) : nullptr;
}

void VoPanelLinkTable::Build(VoPanelLinkTarget& effect) const {
    ForEachRow([&](const VoPanelLink& row) {
        VoSmartPtr<VoAction> link(new VoPassAction(effect.LinkRecipient(), row.type, row.id));
        // Disconnect removes by this same owner and pair, so LinkOwner() has to give the same
        // owner in both calls.
        VoActionHandler::Get().AddRecipient(link, effect.LinkOwner(), row.Pair());
    });
}

void VoPanelLinkTable::Disconnect(VoPanelLinkTarget& effect) const {
    ForEachRow([&](const VoPanelLink& row) {
        VoActionHandler::Get().RemoveRecipient(effect.LinkOwner(), row.Pair());
    });
}

void VoPanelLinkTable::Refresh() const {
    ForEachRow([](const VoPanelLink& row) { VoActionHandler::Get().Refresh(nullptr, row.Pair()); });
}

// First settles whether the row handled the action, then calls LinkApplied, then LinkChanged. An
// unhandled action returns before both calls, which leaves the caller free to offer it elsewhere.
bool VoPanelLinkTable::Receive(VoPanelLinkTarget& effect, VoPanelLinkHost& host, int32_t id,
                               VoActionData* data) const {
    const VoPanelLink* row = Find(id);
    if (!row) return false;
    bool handled = false;
    switch (row->payload) {
        case VoLinkPayload::kNone:
            return false;
        case VoLinkPayload::kCustom:
            handled = host.ReceiveCustomLink(*row, data);
            break;
        case VoLinkPayload::kAny: {
            // Such a button stores nothing but counts as handled, so that the host's follow-up and
            // the render request still happen.
            if (!row->member) {
                handled = true;
                break;
            }
            const Targets t = TargetsOf(*row, effect, host);
            if (!t.any) return false;
            // With choiceBase 500, button 502 stores 2; with 0 it stores 502. Only the first
            // target decides whether the action was handled.
            handled = SetChoice(t.first, row->id - row->choiceBase);
            if (t.second) SetChoice(t.second, row->id - row->choiceBase);
            break;
        }
        default: {
            const Targets t = TargetsOf(*row, effect, host);
            if (!t.any) return false;
            // An absent payload is treated like one of the wrong kind: nothing is stored, and the
            // row's flag alone decides whether the later steps run.
            if (!PayloadFits(row->payload, data) || !data) {
                handled = (row->flags & kLinkWrongKindHandled) != 0;
                break;
            }
            handled = StoreInto(*row, t.first, data);
            // StoreInto stands before the || so that the second record is written even when the
            // first store succeeded. One success is enough to count as handled.
            if (t.second) handled = StoreInto(*row, t.second, data) || handled;
            break;
        }
    }
    // Tested after the store, so without shapes the panel settings keep the new value although the
    // action is reported as not handled.
    if (row->mirror == VoLinkMirror::kPanelCountedWhileShapes && !host.LinkHasShapes(row->list))
        handled = false;
    if (!handled) return false;
    host.LinkApplied(*row, data);
    // For three drag steps and one final payload, a kMarkSteps row calls LinkChanged(false) three
    // times and LinkChanged(true) once, a kYes row makes only the last call, and a kAlways row
    // passes true all four times.
    const bool final = IsFinal(data);
    if (row->render == VoLinkRender::kAlways ||
        ((row->render == VoLinkRender::kYes || row->render == VoLinkRender::kMarkSteps) && final))
        effect.LinkChanged(true);
    else if (row->render == VoLinkRender::kMarkSteps)
        effect.LinkChanged(false);
    return true;
}

VoSmartPtr<VoActionData> VoPanelLinkTable::Answer(VoPanelLinkTarget& effect, VoPanelLinkHost& host,
                                                  int32_t id) const {
    const VoPanelLink* row = Find(id);
    if (!row) return nullptr;
    switch (row->answer) {
        case VoLinkAnswer::kValue:
            // The three converting kinds are answered before the general case, which would show
            // the stored form, such as 0.5 where the panel expects 50.
            if (row->payload == VoLinkPayload::kPercent)
                return PercentOfMember(ShownMember(*row, effect, host));
            if (row->payload == VoLinkPayload::kTruncated)
                return FloatOfInteger(ShownMember(*row, effect, host));
            if (row->payload == VoLinkPayload::kNegated)
                return OppositeOfFlag(ShownMember(*row, effect, host));
            return PayloadOfMember(ShownMember(*row, effect, host));
        // Undoes the subtraction made when a button was stored: a member holding 2 with choiceBase
        // 500 answers 502, the id of the button to show as chosen.
        case VoLinkAnswer::kChoice: {
            int32_t value = 0;
            if (!ChoiceOf(ShownMember(*row, effect, host), value)) return nullptr;
            return VoSmartPtr<VoActionData>(new VoActionIDActionData(row->type, value + row->choiceBase));
        }
        case VoLinkAnswer::kCustom:
            return host.AnswerCustomLink(*row);
        case VoLinkAnswer::kNone:
            break;
    }
    return nullptr;
}
