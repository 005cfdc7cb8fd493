/*
 * Runs a chain of open lists, in which each list holds a reference to the sub-menu it opened and
 * the sub-menu points back without one. Mouse events are handed down to the sub-menu chain under
 * the pointer, while an item's release climbs the parents until the top list closes the chain.
 * Closing always works from the deepest list outwards. Since it can drop the last reference to a
 * list, handlers that go on using their list afterwards hold one themselves. On showing, a list is
 * trimmed to whole rows that fit the window.
 */
#include "ui/menus/VoMenuView.h"

#include <algorithm>

#include "core/actions/VoActionHandler.h"
#include "core/registry/ClassRegistry.h"
#include "core/settings/VoGlobals.h"
#include "core/streaming/VoStream.h"
#include "ui/menus/VoMenuViewActionData.h"
#include "ui/messages/UiMessages.h"
#include "ui/windows/VOAppWindow.h"

VO_REGISTER_CLASS(VoMenuView)
VO_REGISTER_CLASS(VoInsetMenuView)

namespace {

VoPoint ToVo(const CP_Point& p) {
    return VoPoint(p.h, p.v);
}
// Coordinates are narrowed to 16 bits here, so they must lie between -32768 and 32767.
CP_Point ToCP(const VoPoint& p) {
    return CP_Point(static_cast<int16_t>(p.x), static_cast<int16_t>(p.y));
}

// A counted reference of the caller's own: the list may leave every list that holds it meanwhile.
VoSmartPtr<VoView> Hold(VoView* view) {
    VoSmartPtr<VoView> held;
    held = view;
    return held;
}

}  // namespace

VOAppWindow* VoMenuView::AppWindow() {
    const VoGlobals* g = VoGlobals::Get();
    return g ? g->GetAppWindow() : nullptr;
}

VoPoint VoMenuView::KeepAboveWindowBottom(const VoPoint& at, int32_t height) {
    const VOAppWindow* app = AppWindow();
    if (!app) return at;
    const int32_t bottom = app->GetHeight() - 1;
    // In a window 600 high, bottom is 599 and the limit 579. A list of 200 at y 400 would end at
    // 600, so it moves up to 379; at y 300 it ends at 500 and stays.
    return height + at.y < bottom - 20 ? at : VoPoint(at.x, bottom - 20 - height);
}

void VoMenuView::RemoveFromPopups(VoView* view) {
    if (!view) return;
    if (VOAppWindow* app = AppWindow())
        app->RemovePopup(view);
    else
        view->Hide(true);
}

VoMenuView::~VoMenuView() {
    // A sub-menu that outlives this list must not point back at it.
    if (subMenu_ && subMenu_->parentMenu_ == this) subMenu_->parentMenu_ = nullptr;
}

void VoMenuView::CopyFrom(const VoMenuView& s) {
    CopyWinPart(s);
    // The copy shares the source's open sub-menu, whose back pointer still names the source. The
    // comparisons with this in the destructor and in CloseSubMenu keep the copy from clearing it.
    subMenu_ = s.subMenu_;
    parentMenu_ = s.parentMenu_;
    insets1_ = s.insets1_;
    insets2_ = s.insets2_;
    itemHeight_ = s.itemHeight_;
    fullHeight_ = s.fullHeight_;
}

VoView* VoMenuView::Clone() {
    auto* copy = new VoMenuView();
    copy->CopyFrom(*this);
    return copy;
}

void VoMenuView::Show(bool redraw) {
    const VOAppWindow* app = AppWindow();
    const int32_t rowHeight = itemHeight_.Get();
    // No row height gives nothing to divide by: the list keeps its size.
    if (app && rowHeight > 0) {
        const int32_t insets = insets1_.Get().y + insets2_.Get().y;
        const VoView* content = FindSubView(FourCC("CONT"));
        // Without a full height or a 'CONT' view the present height is the aim, and only the
        // window's bottom can then cause a refit.
        int32_t contentHeight = GetHeight();
        if (fullHeight_ > 0)
            contentHeight = fullHeight_;
        else if (content)
            contentHeight = static_cast<int32_t>(content->CountSubViews()) * rowHeight + insets;
        const int32_t top = GetFrame().top;
        const int32_t windowHeight = app->GetHeight();
        // Refit when the content asks for another height, or when the list runs below the window.
        if (contentHeight != GetHeight() || top + GetHeight() > windowHeight - 10) {
            // With a window of 600, top 500, insets of 4 and rows of 20, (600 - 510 - 4) / 20
            // leaves 4 whole rows. Eight items then give a height of 4 * 20 + 4 = 84, ending at
            // 584.
            int32_t rows = (windowHeight - (top + 10) - insets) / rowHeight;
            if (content) rows = std::min<int32_t>(rows, static_cast<int32_t>(content->CountSubViews()));
            rows = std::min(rows, std::max(0, contentHeight - insets) / rowHeight);
            // A list opening too near or below the window's bottom gives a negative count; it is
            // held at zero, which leaves the insets alone as height.
            rows = std::max(rows, 0);
            SetSize(CP_Size{GetWidth(), static_cast<int16_t>(rows * rowHeight + insets)}, false, false);
        }
    }
    VoPopupWin::Show(redraw);
}

bool VoMenuView::HitTestMenus(const CP_Point& rootPoint) const {
    // The sub-menus are asked first with the unchanged root point, since they may lie outside this
    // list; each list converts it to its own coordinates.
    if (subMenu_ && subMenu_->HitTestMenus(rootPoint)) return true;
    return ContainsPoint(ToCP(RootToLocal(ToVo(rootPoint))), true);
}

bool VoMenuView::ForwardToSubMenu(Dispatch dispatch, const CP_Point& p) {
    if (!subMenu_) return false;
    // Root coordinates link the two lists. With this list at (100, 50) and the sub-menu at (250,
    // 70), a local (160, 30) is root (260, 80) and reaches the sub-menu as (10, 10).
    const VoPoint root = LocalToRoot(ToVo(p));
    if (!subMenu_->HitTestMenus(ToCP(root))) return false;
    // The handler may close the sub-menu and so empty subMenu_; this reference keeps it alive
    // until the call returns. The call is virtual, so the sub-menu forwards again to its own.
    VoSmartPtr<VoMenuView> sub = subMenu_;
    ((*sub).*dispatch)(ToCP(sub->RootToLocal(root)));
    return true;
}

void VoMenuView::DispatchMouseDoubleClick(const CP_Point& p) {
    if (!ForwardToSubMenu(&VoView::DispatchMouseDoubleClick, p)) VoPopupWin::DispatchMouseDoubleClick(p);
}

void VoMenuView::DispatchMouseDown(const CP_Point& p) {
    if (!ForwardToSubMenu(&VoView::DispatchMouseDown, p)) VoPopupWin::DispatchMouseDown(p);
}

void VoMenuView::DispatchMouseUp(const CP_Point& p) {
    if (!ForwardToSubMenu(&VoView::DispatchMouseUp, p)) VoPopupWin::DispatchMouseUp(p);
}

void VoMenuView::DispatchRightMouseDown(const CP_Point& p) {
    if (!ForwardToSubMenu(&VoView::DispatchRightMouseDown, p)) VoPopupWin::DispatchRightMouseDown(p);
}

void VoMenuView::DispatchRightMouseUp(const CP_Point& p) {
    if (!ForwardToSubMenu(&VoView::DispatchRightMouseUp, p)) VoPopupWin::DispatchRightMouseUp(p);
}

void VoMenuView::DispatchMouseMove(const CP_Point& p) {
    if (ForwardToSubMenu(&VoView::DispatchMouseMove, p)) return;
    VoSmartPtr<VoView> self = Hold(this);
    VoPopupWin::DispatchMouseMove(p);
    // Visibility is asked after the move was handled, because the handling may have closed the
    // list.
    if (!IsVisible() || ContainsPoint(p, true)) return;
    VoSmartPtr<VoMenuViewActionData> notice(new VoMenuViewActionData(ToCP(LocalToRoot(ToVo(p))), this));
    VoActionHandler::Get().Send(menu_msg::kPointerLeft, *notice);
}

void VoMenuView::OnMouseDown(const CP_Point& p) {
    VoSmartPtr<VoView> self = Hold(this);
    VoPopupWin::OnMouseDown(p);
    Dismiss(ToCP(LocalToRoot(ToVo(p))));
}

// The notice goes out last, so its recipients find the chain already closed. The held reference
// keeps this list valid as the sender after it has left the pop-ups.
void VoMenuView::Dismiss(const CP_Point& rootPoint) {
    VoSmartPtr<VoView> self = Hold(this);
    CloseSubMenu();
    RequestRelease();
    RemoveFromPopups(this);
    VoSmartPtr<VoMenuViewActionData> notice(new VoMenuViewActionData(rootPoint, this));
    VoActionHandler::Get().SendFrom(this, menu_msg::kDismissed, *notice);
}

bool VoMenuView::OnKeyDown(uint16_t code, const VoString& name) {
    if (code != 0x1B && name != "Esc") return VoPopupWin::OnKeyDown(code, name);
    if (subMenu_) {
        // One Escape removes one level: with A, B and C open in a row, the first closes C through
        // B and leaves A and B.
        VoMenuView* deepest = subMenu_.Get();
        while (deepest->subMenu_)
            deepest = deepest->subMenu_.Get();
        if (VoMenuView* parent = deepest->parentMenu_) parent->CloseSubMenu();
        return true;
    }
    if (parentMenu_) {
        // The parent gives up its reference in this call, so no member may be used after it.
        parentMenu_->CloseSubMenu();
        return true;
    }
    // A local (-1, -1) lies just outside the top left corner, so the notice carries a point off
    // the list.
    Dismiss(ToCP(LocalToRoot(VoPoint(-1, -1))));
    return true;
}

// Unlike Dismiss this sends no notice of its own; the released item reports the choice.
void VoMenuView::CloseChainFromTop() {
    CloseSubMenu();
    Hide(true);
    RemoveFromPopups(this);
    RequestRelease();
}

void VoMenuView::ChildMouseUp(const CP_Point& p, VoView* child) {
    // The scroll arrows return before the base class and the parents hear of the release, so no
    // list closes.
    if (child && (child->GetID() == FourCC("SCDN") || child->GetID() == FourCC("SCUP"))) return;
    VoSmartPtr<VoView> self = Hold(this);
    VoPopupWin::ChildMouseUp(p, child);
    if (parentMenu_)
        parentMenu_->ChildMouseUp(p, child);
    else
        CloseChainFromTop();
}

void VoMenuView::OpenSubMenu(const VoSmartPtr<VoMenuView>& menu) {
    // This comes before the null test, so opening null simply closes the present sub-menu.
    CloseSubMenu();
    if (!menu) return;
    subMenu_ = menu;
    // The back pointer is set and Show has refitted the height before the list joins the window's
    // pop-ups.
    menu->SetParentMenu(this);
    menu->Show(false);
    menu->Refresh(true);
    if (VOAppWindow* app = AppWindow()) app->AddPopup(menu);
    menu->InvalidateAll();
}

void VoMenuView::CloseSubMenu() {
    if (!subMenu_) return;
    // Leaving the pop-ups and clearing subMenu_ may each drop a reference; this one keeps the list
    // valid for the lines between.
    VoSmartPtr<VoMenuView> sub = subMenu_;
    sub->CloseSubMenu();
    RemoveFromPopups(sub.Get());
    // Another list may have become the parent meanwhile, and its back pointer must stay.
    if (sub->parentMenu_ == this) sub->parentMenu_ = nullptr;
    subMenu_ = nullptr;
}

// --- the legacy list

VoView* VoInsetMenuView::Clone() {
    auto* copy = new VoInsetMenuView();
    copy->CopyFrom(*this);
    return copy;
}

void VoInsetMenuView::WriteTo(VoStream& stream) {
    VoMenuView::WriteTo(stream);
    if (stream.GetVersion() >= 1.0f) return;
    stream.WriteInt32(GetInsets1().x, "InsetL");
    stream.WriteInt32(GetInsets1().y, "InsetT");
    stream.WriteInt32(GetInsets2().x, "InsetR");
    stream.WriteInt32(GetInsets2().y, "InsetB");
    stream.WriteInt32(GetItemHeight(), "ItemHeight");
}

void VoInsetMenuView::ReadFrom(VoStream& stream) {
    VoMenuView::ReadFrom(stream);
    if (stream.GetVersion() >= 1.0f) return;
    // Each value is read in its own statement because C++ leaves the evaluation order of function
    // arguments open; reads inside the SetInsets call could swap the insets.
    const int32_t left = stream.ReadInt32();
    const int32_t top = stream.ReadInt32();
    const int32_t right = stream.ReadInt32();
    const int32_t bottom = stream.ReadInt32();
    SetInsets(VoPoint(left, top), VoPoint(right, bottom));
    SetItemHeight(stream.ReadInt32());
}
