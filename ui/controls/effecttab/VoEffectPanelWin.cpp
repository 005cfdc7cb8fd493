#include "ui/controls/effecttab/VoEffectPanelWin.h"

#include <algorithm>

#include "core/actions/VoActionHandler.h"
#include "core/registry/ClassRegistry.h"
#include "core/settings/VoGlobals.h"
#include "document/layers/VoEffectLayer.h"
#include "document/layers/VoLayerActiveActionData.h"
#include "ui/controls/effecttab/VoEffectTabView.h"
#include "ui/windows/VOAppWindow.h"

VO_REGISTER_CLASS(VoEffectPanelWin)

namespace {

// Below the menu bar and the tool strip, whatever the window's layout: a panel never hides them.
constexpr int32_t kTopMost = 62;

CP_Size Size(int32_t w, int32_t h) {
    return CP_Size{static_cast<int16_t>(w), static_cast<int16_t>(h)};
}

}  // namespace

void VoEffectPanelWinAction::Execute(void*, VoID type, int32_t, VoActionData* data) {
    if (type == VoEffectTabView::kPanelShownType) {
        window_->FitToPanel();
        return;
    }
    // An effect layer brings its panel (and the notice above) itself.
    auto* active = dynamic_cast<VoLayerActiveActionData*>(data);
    VoSmartPtr<VoLayer> layer = active ? active->GetLayer() : VoSmartPtr<VoLayer>();
    if (!dynamic_cast<VoEffectLayer*>(layer.Get()) && window_->IsShownFlag()) window_->Hide(true);
}

VoEffectPanelWin::VoEffectPanelWin() : action_(new VoEffectPanelWinAction(this)) {
    VoActionHandler& handler = VoActionHandler::Get();
    handler.AddRecipient(VoSmartPtr<VoAction>(action_), this, VoEffectTabView::kPanelShownType,
                         VoEffectTabView::kPanelShownID);
    handler.AddRecipient(VoSmartPtr<VoAction>(action_), this, VoEffectTabView::kLayerActiveType,
                         VoEffectTabView::kLayerActiveID);
}

VoEffectPanelWin::~VoEffectPanelWin() {
    VoActionHandler& handler = VoActionHandler::Get();
    handler.RemoveRecipient(this, VoEffectTabView::kPanelShownType, VoEffectTabView::kPanelShownID);
    handler.RemoveRecipient(this, VoEffectTabView::kLayerActiveType, VoEffectTabView::kLayerActiveID);
    action_ = nullptr;
}

VoView* VoEffectPanelWin::Clone() {
    auto* copy = new VoEffectPanelWin();
    copy->CopyWinPart(*this);
    copy->largest_ = largest_;
    return copy;
}

VoEffectTabView* VoEffectPanelWin::FindTab() const {
    for (const auto& child : SubViews())
        if (auto* tab = dynamic_cast<VoEffectTabView*>(child.Get())) return tab;
    return nullptr;
}

void VoEffectPanelWin::FitToPanel() {
    VoEffectTabView* tab = FindTab();
    VoView* panel = tab ? tab->GetPanel() : nullptr;
    if (!panel) {
        if (IsShownFlag()) Hide(true);
        return;
    }
    // The size the window was read with is the most it takes: a wider or taller panel is cut there, and
    // the document beside it stays in sight. The user can still resize the window.
    if (largest_.x == 0) largest_ = VoPoint(GetWidth(), GetHeight());
    const VoRect area = tab->GetFrame();
    const int32_t margin = std::max<int32_t>(area.left, 0);
    int32_t width = std::min<int32_t>(panel->GetWidth() + 2 * margin, largest_.x);
    int32_t height = std::min<int32_t>(panel->GetHeight() + area.top + margin, largest_.y);
    const VoRect frame = GetFrame();
    int32_t right = frame.left + GetWidth();
    int32_t top = frame.top;
    const VoGlobals* g = VoGlobals::Get();
    if (const VOAppWindow* app = g ? g->GetAppWindow() : nullptr) {
        // Never wider or taller than the application window.
        const int32_t appWidth = app->GetWidth(), appHeight = app->GetHeight();
        width = std::min(width, appWidth);
        height = std::max(std::min(height, appHeight - kTopMost), 0);
        right = std::clamp(right, width, std::max(width, appWidth));
        top = std::clamp(top, std::min(kTopMost, appHeight - height), appHeight - height);
    }
    // The area follows the window when the user resizes it; here it is set after the window.
    SetSize(Size(width, height), false, false);
    tab->SetSize(Size(width - 2 * margin, height - area.top - margin), false, false);
    SetPosition(VoPoint(right - width, top), false);
    if (!IsShownFlag()) Show(false);
    Refresh(true);
}
