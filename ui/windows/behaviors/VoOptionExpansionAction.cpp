/*
 * Switches a target window between a long and a short form, as the boolean passed to Take decides.
 * Expand and Collapse change the size through the virtual Resize, so the width variant replaces
 * just the axis, and then exchange the skins. Expand records the skins the window had before, and
 * a later Collapse puts those back.
 */
#include "ui/windows/behaviors/VoOptionExpansionAction.h"

#include "core/registry/ClassRegistry.h"
#include "core/streaming/VoStream.h"
#include "ui/windows/VoWin.h"

VO_REGISTER_CLASS(VoOptionExpansionAction)
VO_REGISTER_CLASS(VoOptionExpansionWidthAction)

namespace {

// Sizes and edges must fit 16 bits: values from -32768 to 32767 pass unchanged, larger ones lose
// their upper bits.
int16_t Cut(int32_t v) {
    return static_cast<int16_t>(v);
}

}  // namespace

void VoOptionExpansionAction::WriteTo(VoStream& stream) {
    VoActionStreamable::WriteTo(stream);
    // ReadFrom must take these in the same order: collapsed size, expanded size, inactive skin,
    // active skin.
    stream.WriteUInt32(collapsed_);
    stream.WriteUInt32(expanded_);
    expandedInactive_.WriteTo(stream, nullptr);
    expandedActive_.WriteTo(stream, nullptr);
}

void VoOptionExpansionAction::ReadFrom(VoStream& stream) {
    VoActionStreamable::ReadFrom(stream);
    collapsed_ = stream.ReadUInt32();
    expanded_ = stream.ReadUInt32();
    expandedInactive_.ReadFrom(stream);
    expandedActive_.ReadFrom(stream);
}

void VoOptionExpansionAction::Resize(VoWin& window, uint32_t size) {
    window.SetSize(CP_Size(window.GetWidth(), Cut(static_cast<int32_t>(size))), true, false);
}

void VoOptionExpansionWidthAction::Resize(VoWin& window, uint32_t size) {
    window.SetSize(CP_Size(Cut(static_cast<int32_t>(size)), window.GetHeight()), true, false);
}

void VoOptionExpansionAction::Take(void*, VoBoolActionData& flag) {
    auto* window = dynamic_cast<VoWin*>(GetTarget());
    if (!window) return;
    // Holds the window through a smart pointer until the call ends, while its size and skins
    // change.
    VoSmartPtr<VoView> held;
    held = window;
    if (flag.GetBool())
        Expand(*window);
    else
        Collapse(*window);
}

void VoOptionExpansionAction::Expand(VoWin& window) {
    Resize(window, expanded_);
    saved_ = true;
    savedInactive_ = window.GetInactiveSkin();
    savedActive_ = window.GetActiveSkin();
    window.SetActiveSkin(expandedActive_);
    window.SetInactiveSkin(expandedInactive_);
    // The two setters above store the pair for later activation changes; the skin on show is set
    // separately, to suit the current state.
    window.SetSkinTiles(window.IsActive() ? expandedActive_ : expandedInactive_);
    window.Refresh(true);
}

void VoOptionExpansionAction::Collapse(VoWin& window) {
    // Taken before the resize, because afterwards the window's frame no longer tells which area
    // the long form covered.
    const VoRect old = window.GetFrame();
    Resize(window, collapsed_);
    // A window that opens in its short form has saved nothing yet: it keeps the skins it has rather
    // than losing them to the empty saved lists.
    if (saved_) {
        window.SetActiveSkin(savedActive_);
        window.SetInactiveSkin(savedInactive_);
        window.SetSkinTiles(window.IsActive() ? savedActive_ : savedInactive_);
    }
    window.RedrawRect(window.GetLocalBounds(), false);
    // The area the long form covered is drawn again by the parent.
    if (VoView* parent = window.GetParent())
        parent->InvalidateRect(CP_Rect(Cut(old.left), Cut(old.top), Cut(old.right), Cut(old.bottom)), true);
}
