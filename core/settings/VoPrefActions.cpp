/*
 * Carries values between a preference and the control on its action pair: Take or Execute stores
 * what arrives, and GetData wraps the current value in a new payload. The bool, float, string and
 * color actions work on storage held elsewhere and do nothing without it, while the int32 action
 * has only its own copy. Each ignores a message it sent itself.
 */
#include "core/settings/VoPrefActions.h"

#include "core/actions/TakePayload.h"
#include "core/actions/VoActionHandler.h"
#include "core/settings/VoPreferenceObj.h"

namespace {
// Set while a string or path preference action echoes its value to the pair.
bool gEchoing = false;

// The cast to void pointer gives the address of the whole object, so the comparison holds even
// when self points at a base part at another offset.
bool FromSelf(const VoAction* self, void* sender) {
    return sender == dynamic_cast<const void*>(self);
}
}  // namespace

void VoBoolPrefAction::Take(void* sender, VoBoolActionData& b) {
    if (FromSelf(this, sender) || !target_) return;
    target_->SetValue(b.GetBool());
}

VoSmartPtr<VoActionData> VoBoolPrefAction::GetData(void*, VoID, int32_t) {
    if (!target_) return nullptr;
    return VoSmartPtr<VoActionData>(new VoBoolActionData(target_->GetValue(), true));
}

// If 3 was loaded and a control sends 5, GetData answers 5 from here on while the preference still
// holds and streams 3.
void VoInt32PrefAction::Take(void* sender, VoInt32ActionData& i) {
    if (FromSelf(this, sender)) return;
    value_ = i.GetValue();
}

VoSmartPtr<VoActionData> VoInt32PrefAction::GetData(void*, VoID, int32_t) {
    return VoSmartPtr<VoActionData>(new VoInt32ActionData(value_, true));
}

void VoFloatPrefAction::Take(void* sender, VoFloatActionData& f) {
    if (FromSelf(this, sender) || !cell_) return;
    *cell_ = f.GetValue();
}

VoSmartPtr<VoActionData> VoFloatPrefAction::GetData(void*, VoID, int32_t) {
    if (!cell_) return nullptr;
    return VoSmartPtr<VoActionData>(new VoFloatActionData(*cell_, true));
}

void VoStringPrefAction::Execute(void* sender, VoID type, int32_t id, VoActionData* data) {
    if (FromSelf(this, sender) || !target_) return;
    // Without a string the action only echoes the one it holds.
    TakeOptional<VoStringActionData>(type, id, data,
                                     [&](VoStringActionData& s) { *target_ = s.GetString(); });
    // Reached inside another action's echo: the string above is already stored, only the sending
    // is skipped.
    if (gEchoing) return;
    // Clears the flag on every way out, an exception included; left set, it would silence all
    // later echoes.
    struct Guard {
        Guard() { gEchoing = true; }
        ~Guard() { gEchoing = false; }
    } guard;
    VoStringActionData echo(*target_);
    VoActionHandler::Get().SendActionFrom(this, VoFilePair(type, id), &echo);
}

VoSmartPtr<VoActionData> VoStringPrefAction::GetData(void*, VoID, int32_t) {
    if (!target_) return nullptr;
    return VoSmartPtr<VoActionData>(new VoStringActionData(*target_));
}

void VoColorPrefAction::Take(void* sender, VoColorActionData& c) {
    if (FromSelf(this, sender) || !target_) return;
    *target_ = c.GetColor();
}

VoSmartPtr<VoActionData> VoColorPrefAction::GetData(void*, VoID, int32_t) {
    if (!target_) return nullptr;
    return VoSmartPtr<VoActionData>(new VoColorActionData(*target_));
}
