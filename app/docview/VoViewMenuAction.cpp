/*
 * Translates View menu commands into the typed messages that the view's border and guide actions
 * expect. Execute picks the command by its id, and the helpers above it build the payload and send
 * it, or open the colour palette, which sends its own message once a colour is chosen.
 */
#include "app/docview/VoViewMenuAction.h"

#include "app/docview/VoDocumentView.h"
#include "app/docview/VoGuideActions.h"
#include "app/messages/AppMessages.h"
#include "core/actions/VoActionHandler.h"
#include "core/registry/ClassRegistry.h"
#include "ui/controls/colour/VoColorPalette.h"

VO_REGISTER_CLASS(VoViewMenuAction)

namespace {

void SendFlag(VoMessage message, bool on) {
    VoSmartPtr<VoBoolActionData> flag(new VoBoolActionData(on, true));
    VoActionHandler::Get().SendAction(message, flag.Get());
}

// Hidden first, then the flag switched off, then the one switched on: only a true flag redraws.
void ChooseBorder(bool hide, bool line, bool bevel) {
    // The hide flag goes out for each choice, so picking a line or bevel also brings back a border
    // hidden earlier.
    SendFlag(view_msg::kBorder, hide);
    if (line) {
        SendFlag(view_msg::kBevelBorder, false);
        SendFlag(view_msg::kLineBorder, true);
    } else {
        // The bevel choice ends on its true flag here; the choice of no border sends false for
        // both, after its hide flag of true.
        SendFlag(view_msg::kLineBorder, false);
        SendFlag(view_msg::kBevelBorder, bevel);
    }
}

// The answer is the message the palette sends later, so this returns without a colour.
void ChooseColour(VoMessage answer, const PxRgba64& current) {
    VoSmartPtr<VoView> loaded(LoadInterfaceView(".\\Styles\\Dialogs\\Colorpicker.iqu"));
    auto* palette = dynamic_cast<VoColorPalette*>(loaded.Get());
    // An interface file whose root is not a colour palette opens nothing.
    if (!palette) return;
    // The target is set before the palette is shown, so that a choice has somewhere to go.
    palette->SetTarget(answer.type, answer.id);
    palette->SetColor(current, false);
    palette->Show(true);
}

// The zero at the view's corner: a guide that follows the zoom keeps its place on the picture.
void SendRulerZeroType(uint32_t type) {
    VoSmartPtr<VoSetRulerZeroData> zero(new VoSetRulerZeroData(VoPoint(0, 0), type, 0.0f));
    VoActionHandler::Get().SendAction(view_msg::kRulerZero, zero.Get());
}

}  // namespace

void VoViewMenuAction::Execute(void*, VoID type, int32_t id, VoActionData*) {
    VoDocumentView* view = GetDocumentView();
    if (!view || type != view_menu_msg::kType) return;
    // Keeps a reference to the view until the switch is done, because the messages run other
    // handlers and the view is used again after one of them.
    VoSmartPtr<VoDocumentView> held;
    held = view;
    switch (id) {
        case view_menu_msg::kNoBorder.id:
            ChooseBorder(true, false, false);
            break;
        case view_menu_msg::kLineBorder.id:
            ChooseBorder(false, true, false);
            break;
        case view_menu_msg::kBevelBorder.id:
            ChooseBorder(false, false, true);
            break;
        case view_menu_msg::kBorderColour.id:
            ChooseColour(view_msg::kBorderLineColour, view->GetDocLineColor());
            break;
        case view_menu_msg::kGuidesFollowZoom.id:
            SendRulerZeroType(0);
            break;
        case view_menu_msg::kGuidesKeepPlace.id:
            SendRulerZeroType(1);
            break;
        case view_menu_msg::kFitGuidesToZoom.id: {
            VoSmartPtr<VoPointActionData> point(new VoPointActionData(VoPoint(0, 0)));
            VoActionHandler::Get().SendAction(view_msg::kAdjustGuidesToZoom, point.Get());
            // The redraw comes after the message, so it shows the guides as adjusted.
            view->Redraw();
            break;
        }
        case view_menu_msg::kHorizontalGuideColour.id:
            ChooseColour(view_msg::kHorizontalGuideColour, view->GetHorzGuideColor());
            break;
        case view_menu_msg::kVerticalGuideColour.id:
            ChooseColour(view_msg::kVerticalGuideColour, view->GetVertGuideColor());
            break;
        default:
            break;
    }
}
