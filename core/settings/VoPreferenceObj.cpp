/*
 * Streams preferences as an action pair followed by the value, and ties the bound kinds to their
 * control. Each derived ReadFrom reads the pair through its base first, then its own fields in the
 * order WriteTo wrote them. The bound kinds hand an action to Register, which files it with the
 * action handler under that pair; the color adjustment does the same for each of its three
 * components. Depending on the kind, the action reaches the value through a pointer, a shared cell
 * or a copy.
 */
#include "core/settings/VoPreferenceObj.h"

#include <cmath>

#include "core/actions/VoActionHandler.h"
#include "core/actions/VoFloatMemberAction.h"
#include "core/registry/ClassRegistry.h"
#include "core/settings/VoPrefActions.h"
#include "core/streaming/VoStream.h"

VO_REGISTER_CLASS(VoPreferenceObj)
VO_REGISTER_CLASS(VoBoolPreferenceObj)
VO_REGISTER_CLASS(VoAlertPreferenceObj)
VO_REGISTER_CLASS(VoInt32PreferenceObj)
VO_REGISTER_CLASS(VoFloatPreferenceObj)
VO_REGISTER_CLASS(VoFloatPreference)
VO_REGISTER_CLASS(VoStringPrefObject)
VO_REGISTER_CLASS(VoPathPreferenceObj)
VO_REGISTER_CLASS(VoColorPreferenceObj)
VO_REGISTER_CLASS(VoColorAdjustmentObj)
VO_REGISTER_CLASS(VoIDPreferenceObj)

namespace {

// One divided by 65535: a full channel of 65535 is written as 1.0 and read back as 65535.
constexpr float kInverse65535 = 1.5259022e-05f;

// A fraction times 65535, truncated toward zero, low 16 bits; text that is no number gives 0.
uint16_t ChannelFromFraction(float fraction) {
    // In double the product is exact, so the truncation sees the true value: 0.5 gives 32767.5 and
    // then 32767.
    const double v = static_cast<double>(fraction) * 65535.0;
    // Converting a double outside the int32 range is undefined, so such values and NaN stop here.
    // Smaller ones out of range wrap in the last cast: 2.0 gives 131070, whose low 16 bits are
    // 65534.
    if (!std::isfinite(v) || std::fabs(v) >= 2147483648.0) return 0;
    return static_cast<uint16_t>(static_cast<int32_t>(v));
}

}  // namespace

void VoPreferenceObj::WriteTo(VoStream& stream) {
    stream.WriteID(type_, nullptr, true);
    // The id travels as its unsigned bit pattern, so -1 goes out as 4294967295 and ReadFrom casts
    // it back to -1.
    stream.WriteUInt32(static_cast<uint32_t>(id_), nullptr, true);
}

void VoPreferenceObj::ReadFrom(VoStream& stream) {
    type_ = stream.ReadID();
    id_ = static_cast<int32_t>(stream.ReadUInt32());
}

void VoIDPreferenceObj::WriteTo(VoStream& stream) {
    VoPreferenceObj::WriteTo(stream);
    stream.WriteID(code_, "PrefID", true);
}

void VoIDPreferenceObj::ReadFrom(VoStream& stream) {
    VoPreferenceObj::ReadFrom(stream);
    code_ = stream.ReadID();
}

// The pair is rebuilt from type_ and id_, so they must still be the ones Register used. The copy
// constructor leaves registered_ false, so a clone that was never read removes nothing.
VoBoundPreferenceObj::~VoBoundPreferenceObj() {
    if (registered_) VoActionHandler::Get().RemoveRecipient(this, VoFilePair(type_, id_));
}

// Takes over the new action at once, so the early return for an unbound preference still releases
// it. Call it only after type_ and id_ have been read, since they form the pair.
void VoBoundPreferenceObj::Register(VoAction* action) {
    VoSmartPtr<VoAction> held(action);
    // A preference no control shows ('' 0) hears nothing: on the pair of no message it would take
    // whatever a sender without a pair of its own sends, every such preference at once.
    if (type_ == 0) return;
    // Reading twice registers twice; the destructor removes one registration per reading.
    VoActionHandler::Get().AddRecipient(held, this, VoFilePair(type_, id_));
    registered_ = true;
}

void VoBoolPreferenceObj::WriteTo(VoStream& stream) {
    VoPreferenceObj::WriteTo(stream);
    stream.WriteInt32(value_ ? 1 : 0, "BoolValue", true);
}

void VoBoolPreferenceObj::ReadFrom(VoStream& stream) {
    VoPreferenceObj::ReadFrom(stream);
    // Only 1 counts as true; 2 or -1 in the stream reads as false.
    value_ = stream.ReadInt32() == 1;
    // The action gets the object itself and sets the value through SetValue, so a control's change
    // is what WriteTo later streams.
    Register(new VoBoolPrefAction(this));
}

void VoAlertPreferenceObj::WriteTo(VoStream& stream) {
    VoBoolPreferenceObj::WriteTo(stream);
    stream.WriteID(message_, "Message", true);
}

// The base call reads the pair and the bool and registers the one action; the message is not part
// of what the control sets.
void VoAlertPreferenceObj::ReadFrom(VoStream& stream) {
    VoBoolPreferenceObj::ReadFrom(stream);
    message_ = stream.ReadID();
}

void VoInt32PreferenceObj::WriteTo(VoStream& stream) {
    VoPreferenceObj::WriteTo(stream);
    stream.WriteInt32(value_, "Value", true);
}

void VoInt32PreferenceObj::ReadFrom(VoStream& stream) {
    VoPreferenceObj::ReadFrom(stream);
    value_ = stream.ReadInt32();
    // The number is passed by value, so this action and value_ go separate ways after loading; a
    // later SetValue does not reach the action either.
    Register(new VoInt32PrefAction(value_));
}

void VoFloatPreferenceObj::WriteTo(VoStream& stream) {
    VoPreferenceObj::WriteTo(stream);
    stream.WriteFloat(*cell_, "Value", true);
}

// The number read goes into the existing cell, not a new one, so clones and actions that share the
// cell see it too.
void VoFloatPreferenceObj::ReadFrom(VoStream& stream) {
    VoPreferenceObj::ReadFrom(stream);
    *cell_ = stream.ReadFloat();
    auto* action = new VoFloatPrefAction(cell_);
    VoSmartPtr<VoAction> keep(action);
    // Both keep and the smart pointer inside Register take over the same raw pointer, so it needs
    // a second reference. Without it the action could be gone before Refresh is called.
    keep->AddRef();
    Register(action);
    // A control loaded earlier holds the value that counts.
    keep->Refresh(type_, id_);
}

void VoFloatPreference::WriteTo(VoStream& stream) {
    VoPreferenceObj::WriteTo(stream);
    stream.WriteFloat(value_, "Value", true);
}

void VoFloatPreference::ReadFrom(VoStream& stream) {
    VoPreferenceObj::ReadFrom(stream);
    value_ = stream.ReadFloat();
}

void VoStringPrefObject::WriteTo(VoStream& stream) {
    VoPreferenceObj::WriteTo(stream);
    stream.WriteString(text_, "String", true);
}

void VoStringPrefObject::ReadFrom(VoStream& stream) {
    VoPreferenceObj::ReadFrom(stream);
    text_ = stream.ReadString();
    // The action writes straight into text_, so a string sent by a control is what WriteTo streams
    // next.
    Register(new VoStringPrefAction(&text_));
}

void VoPathPreferenceObj::WriteTo(VoStream& stream) {
    VoPreferenceObj::WriteTo(stream);
    stream.WriteString(path_, "Path", true);
}

void VoPathPreferenceObj::ReadFrom(VoStream& stream) {
    VoPreferenceObj::ReadFrom(stream);
    path_ = stream.ReadString();
    Register(new VoPathPrefAction(&path_));
}

void VoColorPreferenceObj::WriteTo(VoStream& stream) {
    VoPreferenceObj::WriteTo(stream);
    stream.WriteFloat(color_.r * kInverse65535, "R", true);
    stream.WriteFloat(color_.g * kInverse65535, "G", true);
    stream.WriteFloat(color_.b * kInverse65535, "B", true);
    stream.WriteFloat(color_.a * kInverse65535, "A", true);
}

void VoColorPreferenceObj::ReadFrom(VoStream& stream) {
    VoPreferenceObj::ReadFrom(stream);
    // The list fixes the order R, G, B, A, which must match WriteTo because the values are read by
    // position.
    for (uint16_t* channel : {&color_.r, &color_.g, &color_.b, &color_.a})
        *channel = ChannelFromFraction(stream.ReadFloat());
    Register(new VoColorPrefAction(&color_));
}

// registered_ is left out on purpose of the copying and stays false: the handler knows the
// original's address, not the copy's, so the copy has nothing to remove.
VoColorAdjustmentObj::VoColorAdjustmentObj(const VoColorAdjustmentObj& other) : VoPreferenceObj(other) {
    for (int i = 0; i < 3; ++i) {
        value_[i] = other.value_[i];
        compType_[i] = other.compType_[i];
        compId_[i] = other.compId_[i];
        select_[i] = other.select_[i];
    }
}

VoColorAdjustmentObj::~VoColorAdjustmentObj() {
    for (int i = 0; i < 3; ++i)
        UnregisterComponent(i);
}

// Dropping the old registration first keeps a component from being registered twice. The action
// holds the address of value_[i] inside this object, which is why the destructor has to unregister
// it.
void VoColorAdjustmentObj::RegisterComponent(int i) {
    UnregisterComponent(i);
    if (compType_[i] == 0) return;
    VoSmartPtr<VoAction> action(new VoFloatMemberAction(&value_[i]));
    VoActionHandler::Get().AddRecipient(action, this, ComponentPair(i));
    registered_[i] = true;
}

void VoColorAdjustmentObj::UnregisterComponent(int i) {
    if (!registered_[i]) return;
    // Looks the registration up by the current compType_ and compId_, so it has to run before
    // either of them changes.
    VoActionHandler::Get().RemoveRecipient(this, ComponentPair(i));
    registered_[i] = false;
}

void VoColorAdjustmentObj::WriteTo(VoStream& stream) {
    VoPreferenceObj::WriteTo(stream);
    static const char* const kNames[3] = {"Hue", "Sat", "Lum"};
    for (int i = 0; i < 3; ++i) {
        stream.WriteFloat(value_[i], kNames[i], true);
        stream.WriteID(compType_[i], nullptr, true);
        stream.WriteID(compId_[i], nullptr, true);
    }
    // The select values follow the three components as one bracketed list, with commas only
    // between them.
    stream.WriteOpen("Select", '{');
    for (int i = 0; i < 3; ++i) {
        if (i) stream.WriteComma();
        stream.WriteFloat(select_[i], nullptr, false);
    }
    stream.WriteClose('}');
}

void VoColorAdjustmentObj::ReadFrom(VoStream& stream) {
    VoPreferenceObj::ReadFrom(stream);
    for (int i = 0; i < 3; ++i) {
        // Must come before the new type and id are read; afterwards the old pair would be lost and
        // its registration could not be found.
        UnregisterComponent(i);
        value_[i] = stream.ReadFloat();
        compType_[i] = stream.ReadID();
        compId_[i] = stream.ReadID();
        RegisterComponent(i);
    }
    // Without an opening bracket select_ keeps its values, and a short list leaves the remaining
    // ones unchanged. Four values 0.1, 0.2, 0.3, 0.4 end as 0.4, 0.2, 0.3.
    if (!stream.ReadOpen()) return;
    // Floats until the closing bracket, or the end of the data; a fourth and later go to the first.
    for (int i = 0; !stream.ReadClose() && !stream.AtEnd(); ++i)
        select_[i < 3 ? i : 0] = stream.ReadFloat();
}
