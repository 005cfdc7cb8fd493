/*
 * Keeps the settings for showing transparency and masks, streams them, and changes them on
 * command. Each settings object registers an action of its own with the action handler, which
 * calls Execute; Execute lets Run change the settings and, if Run took the command, asks for a new
 * rendering. The destructor detaches that action before removing the registrations. Other code
 * reaches the shared settings through Current, which finds them, adds them to the globals or falls
 * back on a spare object.
 */
#include "app/docview/VoGlobalTransparency.h"

#include "app/messages/AppMessages.h"
#include "core/actions/TakePayload.h"
#include "core/actions/VoActionHandler.h"
#include "core/registry/ClassRegistry.h"
#include "core/streaming/VoStream.h"
#include "document/messages/DocumentMessages.h"

VO_REGISTER_CLASS(VoGlobalTransparency)

namespace {

// Version 1.3 itself still counts as having no back mode. Reading and writing both ask here, so
// they agree on whether the field is there.
bool HasBackMode(VoStream& stream) {
    return static_cast<double>(stream.GetVersion()) > 1.3;
}

}  // namespace

// The order of these calls is the stream's layout, and ReadFrom has to take the fields in the same
// order.
void VoGlobalTransparency::WriteTo(VoStream& stream) {
    stream.WriteBool(checker, "Checker");
    stream.WriteInt16(static_cast<int16_t>(checkSize), "CheckSize");
    color1.Write(stream, "Color1");
    color2.Write(stream, "Color2");
    color3.Write(stream, "Color3");
    stream.WriteChar(static_cast<int8_t>(maskDisplay), "MaskDisplay");
    stream.WriteChar(static_cast<int8_t>(lastMode), "LastMode");
    maskColor.Write(stream, "MaskColor");
    overlay.Write(stream, "Overlay");
    if (HasBackMode(stream)) stream.WriteChar(static_cast<int8_t>(backMode), "BackMode");
}

void VoGlobalTransparency::ReadFrom(VoStream& stream) {
    checker = stream.ReadBool();
    // The size travels as a signed 16-bit value, and the cast restores large ones: 40000 is
    // written as -25536 and read back as 40000.
    checkSize = static_cast<uint16_t>(stream.ReadInt16());
    color1.Read(stream, "Color1");
    color2.Read(stream, "Color2");
    color3.Read(stream, "Color3");
    maskDisplay = static_cast<char>(stream.ReadChar());
    lastMode = static_cast<char>(stream.ReadChar());
    maskColor.Read(stream, "MaskColor");
    overlay.Read(stream, "Overlay");
    // With an older stream backMode keeps the value it had before reading.
    if (HasBackMode(stream)) backMode = static_cast<char>(stream.ReadChar());
    // The stored mode was read only to keep the stream in step; loaded settings start at 'A'. Set
    // directly, so neither the outline switch nor the label message is touched, and lastMode stays
    // as read.
    maskDisplay = 'A';
}

// --- the object and its commands

namespace {

constexpr VoID kOutlineSwitch = FourCC("SelL");

template <class... Commands>
void LinkEach(const VoSmartPtr<VoAction>& action, void* owner, bool add, Commands... commands) {
    // The folds below make one call per command, from left to right. Removal goes by owner and
    // command alone, which is why the destructor can pass a null action.
    VoActionHandler& handler = VoActionHandler::Get();
    if (add)
        (handler.AddRecipient(action, owner, commands), ...);
    else
        (handler.RemoveRecipient(owner, commands), ...);
}

// Registers the action for each command the transparency settings take (add), or removes it.
void LinkCommands(const VoSmartPtr<VoAction>& action, void* owner, bool add) {
    // One list serves both directions, so a command added here is also removed again.
    LinkEach(action, owner, add, transparency_msg::kToggleOutline, transparency_msg::kMaskModeI,
             transparency_msg::kMaskModeM, transparency_msg::kMaskInUserColour,
             transparency_msg::kMaskOverChecker, transparency_msg::kMaskInBlack,
             transparency_msg::kMaskInWhite, transparency_msg::kMaskInGrey, transparency_msg::kMaskColour,
             transparency_msg::kCheckerBackdrop, transparency_msg::kColourBackdrop,
             transparency_msg::kBlackBackdrop, transparency_msg::kWhiteBackdrop);
}

constexpr PxRgbaBytes kBlack{0, 0, 0, 255};
constexpr PxRgbaBytes kWhite{255, 255, 255, 255};
constexpr PxRgbaBytes kMidGrey{179, 179, 179, 255};

// Stores the outline state as a preference, creating it if it is not there yet. The preference may
// be of either of two classes, so both are tried; without globals nothing is stored.
void SetOutlineSwitch(int32_t value) {
    VoGlobals* g = VoGlobals::Get();
    if (!g) return;
    VoStreamable* pref = g->FindPreference(kOutlineSwitch);
    if (!pref) pref = g->EnsurePreference(kOutlineSwitch, "VoInt32Preference");
    if (auto* plain = dynamic_cast<VoInt32Preference*>(pref))
        plain->SetValue(value);
    else if (auto* bound = dynamic_cast<VoInt32PreferenceObj*>(pref))
        bound->SetValue(value);
}

}  // namespace

// The settings object is the owner in each registration, and the destructor needs that same
// pointer to remove them.
VoGlobalTransparency::VoGlobalTransparency() : action_(new VoGlobalTransAction(this)) {
    LinkCommands(VoSmartPtr<VoAction>(action_), this, true);
}

VoGlobalTransparency::~VoGlobalTransparency() {
    // References held elsewhere may keep the action alive longer than these settings. It is
    // detached first; Execute and GetData do nothing once settings_ is null.
    action_->Forget();
    LinkCommands(nullptr, this, false);
}

// Copies plain values without going through SetMaskDisplay, so no preference changes and no
// message is sent. The action is left out, since it belongs to one object.
void VoGlobalTransparency::CopySettingsFrom(const VoGlobalTransparency& other) {
    checker = other.checker;
    checkSize = other.checkSize;
    color1 = other.color1;
    color2 = other.color2;
    color3 = other.color3;
    backMode = other.backMode;
    maskDisplay = other.maskDisplay;
    lastMode = other.lastMode;
    maskColor = other.maskColor;
    overlay = other.overlay;
}

VoGlobalTransparency* VoGlobalTransparency::Clone() const {
    // The constructor gives the copy its own action and registrations; the caller owns the object.
    auto* copy = new VoGlobalTransparency();
    copy->CopySettingsFrom(*this);
    return copy;
}

// Modes 'A' and 'N' are the two outline states, so only they update the stored switch and send a
// new label; without globals the label is empty.
void VoGlobalTransparency::SetMaskDisplay(char mode) {
    if (mode == 'A' || mode == 'N') {
        SetOutlineSwitch(mode == 'A' ? 1 : 0);
        VoGlobals* g = VoGlobals::Get();
        VoSmartPtr<VoStringActionData> label(
            new VoStringActionData(g ? g->GetString(FourCC(mode == 'A' ? "B169" : "B168")) : VoString()));
        VoActionHandler::Get().SendFrom(this, transparency_msg::kOutlineLabel, *label);
    }
    // lastMode holds the latest mode other than 'A', so switching to 'A' does not overwrite it.
    if (mode != 'A') lastMode = mode;
    maskDisplay = mode;
}

// The spare serves when there are no globals or when the 'TRAN' preference turns out to be of
// another class, so callers get a usable object either way.
VoGlobalTransparency& VoGlobalTransparency::Current() {
    if (VoGlobalTransparency* found = Find()) return *found;
    if (VoGlobals* g = VoGlobals::Get())
        if (auto* added = dynamic_cast<VoGlobalTransparency*>(
                g->EnsurePreference(FourCC("TRAN"), "VoGlobalTransparency")))
            return *added;
    // Never destroyed: its destructor would reach the action handler after the handler's own end.
    static VoGlobalTransparency* spare = new VoGlobalTransparency();
    return *spare;
}

void VoGlobalTransAction::Execute(void* sender, VoID, int32_t id, VoActionData* data) {
    // Skips messages that this action sent itself, and those arriving after the settings are gone.
    if (sender == static_cast<void*>(this) || !settings_) return;
    VoSmartPtr<VoGlobalTransAction> self;
    // A reference of our own keeps the action alive until the end of the call, even if a message
    // sent by Run leads to its registrations being removed.
    self = this;
    if (!Run(id, data)) return;
    VoSmartPtr<VoBoolActionData> now(new VoBoolActionData(true, true));
    VoActionHandler::Get().SendFrom(this, docview_msg::kNeedsRender, *now);
}

// Answers whether the command was carried out. False, for an unknown id or a colour command
// without a usable colour, keeps Execute from asking for a rendering.
bool VoGlobalTransAction::Run(int32_t id, VoActionData* data) {
    VoGlobalTransparency& s = *settings_;
    switch (id) {
        case transparency_msg::kToggleOutline.id:
            // Any mode other than 'A' goes to 'A' first: from 'C' the first toggle gives 'A' and
            // the second 'N', not 'C' again.
            s.SetMaskDisplay(s.GetMaskDisplay() == 'A' ? 'N' : 'A');
            break;
        case transparency_msg::kMaskModeI.id:
            s.SetMaskDisplay('I');
            break;
        case transparency_msg::kMaskModeM.id:
            s.SetMaskDisplay('M');
            break;
        case transparency_msg::kMaskInUserColour.id:
            // Mode 'C' shows maskColor, so the user's colour is copied there; color3 keeps it for
            // later while black, white or grey is in use.
            s.maskColor = s.color3;
            s.SetMaskDisplay('C');
            break;
        case transparency_msg::kMaskOverChecker.id:
            s.checkSize = 8;
            s.checker = true;
            s.SetMaskDisplay('T');
            break;
        case transparency_msg::kMaskInBlack.id:
        case transparency_msg::kMaskInWhite.id:
        case transparency_msg::kMaskInGrey.id:
            s.maskColor = id == transparency_msg::kMaskInBlack.id   ? kBlack
                          : id == transparency_msg::kMaskInWhite.id ? kWhite
                                                                    : kMidGrey;
            s.SetMaskDisplay('C');
            break;
        case transparency_msg::kMaskColour.id: {
            const bool taken = TakeLink(transparency_msg::kMaskColour, data, [&](VoColorActionData& colour) {
                // The high byte of each 16-bit channel is kept, so 65535 becomes 255 and 32896
                // becomes 128.
                const PxRgba64& c = colour.GetColor();
                // Opaque: the colour backdrop stands behind transparent pixels, and the palette's opacity
                // (which the colour it opens on may leave at 0) would show no backdrop at all.
                s.color3 = PxRgbaBytes{uint8_t(c.r >> 8), uint8_t(c.g >> 8), uint8_t(c.b >> 8), 255};
                s.maskColor = s.color3;
            });
            // No colour was taken, so the settings are unchanged and no rendering is needed.
            if (!taken) return false;
            break;
        }
        case transparency_msg::kCheckerBackdrop.id:
            s.checkSize = 8;
            s.checker = true;
            s.backMode = 'X';
            break;
        case transparency_msg::kColourBackdrop.id:
            // Picks up the colour last chosen by the user, since another command may have put
            // black, white or grey into maskColor.
            s.maskColor = s.color3;
            s.backMode = 'K';
            break;
        case transparency_msg::kBlackBackdrop.id:
            s.maskColor = kBlack;
            s.backMode = 'B';
            break;
        case transparency_msg::kWhiteBackdrop.id:
            s.maskColor = kWhite;
            s.backMode = 'W';
            break;
        default:
            return false;
    }
    return true;
}

// Only the mask colour command has a value to report; it answers with the user's colour, not with
// the maskColor in use.
VoSmartPtr<VoActionData> VoGlobalTransAction::GetData(void*, VoID type, int32_t id) {
    if (!settings_ || !transparency_msg::kMaskColour.Is(type, id)) return nullptr;
    const PxRgbaBytes& c = settings_->color3;
    // Multiplying by 257 spreads 0..255 over the full 0..65535, and the shift in Run undoes it
    // exactly: 128 * 257 = 32896, and 32896 >> 8 = 128.
    return VoSmartPtr<VoActionData>(
        new VoColorActionData(PxRgba64(c.r * 257, c.g * 257, c.b * 257, c.a * 257)));
}
