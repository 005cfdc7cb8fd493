/*
 * Draws one entry of a drop-down list, keeps its shortcut text and reports when it is chosen.
 * Loading ends with a lookup in the key bindings, and drawing paints the cached result after the
 * control's own text. The pointer handlers just switch the control between normal and hover and
 * ask for a redraw; DrawContent picks the colour from that state. A release sends two notices in a
 * fixed order, first to the menus and then for the item's own pair.
 */
#include "ui/menus/VoMenuItem.h"

#include <cmath>

#include "core/actions/VoActionHandler.h"
#include "core/actions/VoStringPairActionData.h"
#include "core/registry/ClassRegistry.h"
#include "core/settings/VoGlobals.h"
#include "core/settings/VoKeyBinding.h"
#include "core/streaming/VoStream.h"
#include "ui/canvas/VOCanvas.h"
#include "ui/menus/VoMenuView.h"
#include "ui/menus/VoMenuViewActionData.h"
#include "ui/messages/UiMessages.h"
#include "ui/views/VoLegacyColour.h"

VO_REGISTER_CLASS(VoMenuItem)

namespace {

constexpr VoID kItemMenuList = FourCC("mMVW");

// Legacy item colours are taken to the nearest channel, unlike the truncated control colours.
PxRgba64 ReadRoundedColour(VoStream& stream) {
    uint16_t c[4];
    for (uint16_t& channel : c) {
        const double v = double(stream.ReadFloat()) * 65535.0 + 0.5;
        // The negated comparison also turns a NaN into 0, and the limits come before the cast
        // because converting a double outside the range of uint16_t is undefined. A stored 0.5
        // becomes 32767.5 + 0.5 = 32768, and 1.0 becomes 65535.5, capped at 65535.
        channel = !(v > 0.0) ? 0 : v >= 65535.0 ? 65535 : static_cast<uint16_t>(v);
    }
    return PxRgba64(c[0], c[1], c[2], c[3]);
}

}  // namespace

void VoMenuItem::CopyFrom(const VoMenuItem& s) {
    CopyItemPart(s);
}

// CopyFrom and Clone both end here, so a field added to the item must be added to this list to
// survive either.
void VoMenuItem::CopyItemPart(const VoMenuItem& s) {
    VoCtrl::CopyFrom(s);
    shortcut_ = s.shortcut_;
    hasShortcut_ = s.hasShortcut_;
    shortcutOffset_ = s.shortcutOffset_;
    cachedTextColor_ = s.cachedTextColor_;
    enabledColor_ = s.enabledColor_;
    disabledColor_ = s.disabledColor_;
    auxString_ = s.auxString_;
    textHighlightColor_ = s.textHighlightColor_;
    savedText_ = s.savedText_;
}

VoView* VoMenuItem::Clone() {
    auto* copy = new VoMenuItem();
    copy->CopyItemPart(*this);
    return copy;
}

void VoMenuItem::WriteTo(VoStream& stream) {
    VoCtrl::WriteTo(stream);
    // Below 1.0 the two colours follow the control part without names, enabled first, so ReadFrom
    // has to take them in the same order.
    if (stream.GetVersion() >= 1.0f) return;
    VoWriteLegacyColour(stream, enabledColor_.Get());
    VoWriteLegacyColour(stream, disabledColor_.Get());
}

void VoMenuItem::ReadFrom(VoStream& stream) {
    VoCtrl::ReadFrom(stream);
    // Remembered now because DrawContent overwrites the text colour member at each drawing and
    // takes its default back from this copy.
    cachedTextColor_ = GetTextColor();
    cachedTextColor_.SetDefault(TextColorMember().GetDefault());
    if (stream.GetVersion() < 1.0f) {
        enabledColor_ = ReadRoundedColour(stream);
        disabledColor_ = ReadRoundedColour(stream);
    }
    UpdateShortcut();
}

// Without globals, without a 'KEYB' preference of the right class or without a binding, the
// earlier text and flag stay. The flag is only ever raised here.
void VoMenuItem::UpdateShortcut() {
    const VoGlobals* g = VoGlobals::Get();
    auto* bindings = g ? dynamic_cast<VoKeyBinding*>(g->FindPreference(FourCC("KEYB"))) : nullptr;
    if (bindings && bindings->ShortcutFor(GetActionType(), GetActionID(), shortcut_)) hasShortcut_ = true;
}

VoMenuView* VoMenuItem::FindList() const {
    return dynamic_cast<VoMenuView*>(FindAncestor(kItemMenuList));
}

void VoMenuItem::DrawContent(const VoRect& rect) {
    // A reference to the control's own member: the colour assigned below is the one in place when
    // the control part draws, and the shortcut reuses it.
    VoStreamingRgba64& colour = TextColorMember();
    if (GetCtrlState() == kVoCtrlHover) {
        colour = textHighlightColor_.Get();
    } else {
        // The stream's colour is kept as the default; the item itself draws in black.
        colour.SetDefault(cachedTextColor_.GetDefault());
        colour = PxRgba64(0, 0, 0, 65535);
    }
    VoCtrl::DrawContent(rect);
    VoImage* image = GetOffscreen();
    if (!hasShortcut_ || !image) return;
    VoSmartPtr<VOCanvas> canvas(new VOCanvas(image, this));
    const VoPoint at = shortcutOffset_.Get();
    // The shortcut sits 2 pixels below its stored offset, so the default (4, 3) draws at (4, 5).
    canvas->DrawTextRun(rect, shortcut_, VoPoint(at.x, at.y + 2), colour.Get(), GetTextStyle(),
                        GetAntiAlias());
}

void VoMenuItem::OnMouseUp(const CP_Point& p) {
    VoCtrl::OnMouseUp(p);
    SetCtrlState(kVoCtrlNormal);
    Redraw();
    // The menus' notice goes out before the item's own pair. Its point is a fixed (0, 0) and says
    // nothing about the pointer, and its list is null for an item outside a menu list.
    VoSmartPtr<VoMenuViewActionData> notice(new VoMenuViewActionData(CP_Point(0, 0), FindList()));
    VoActionHandler::Get().SendActionFrom(this, menu_msg::kItemChosen, notice.Get());
    VoSmartPtr<VoStringPairActionData> chosen(new VoStringPairActionData(GetText(), auxString_.Get(), true));
    VoActionHandler::Get().SendActionFrom(this, VoFilePair(*this), chosen.Get());
}

void VoMenuItem::OnMouseEnter(const CP_Point& p) {
    VoCtrl::OnMouseEnter(p);
    // Sub-menus switch as soon as the pointer enters another item.
    if (VoMenuView* list = FindList()) list->CloseSubMenu();
    SetCtrlState(kVoCtrlHover);
    Redraw();
}

void VoMenuItem::OnMouseLeave(const CP_Point& p) {
    VoCtrl::OnMouseLeave(p);
    SetCtrlState(kVoCtrlNormal);
    Redraw();
}
