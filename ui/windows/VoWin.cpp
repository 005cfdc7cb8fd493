#include "ui/windows/VoWin.h"

#include <algorithm>

#include "core/registry/ClassRegistry.h"
#include "core/streaming/VoStream.h"
#include "ui/windows/VOMainWindow.h"

VO_REGISTER_CLASS(VoWin)
VO_REGISTER_CLASS(VoPopupWin)
VO_REGISTER_CLASS(VoModalWin)

namespace {

VoSmartPtr<VoView> Held(VoView* view) {
    VoSmartPtr<VoView> ref;
    ref = view;
    return ref;
}

using ViewList = std::vector<VoSmartPtr<VoView>>;

void EraseFirst(ViewList& list, const VoView* view) {
    auto it = std::find_if(list.begin(), list.end(), [view](const auto& v) { return v.Get() == view; });
    if (it == list.end()) return;
    VoSmartPtr<VoView> held = *it;  // the entry goes before its reference
    list.erase(it);
}

}  // namespace

VoWin::~VoWin() {
    VoView::ClearViewUnderMouse();
    focusList_.clear();
    keyViews_.clear();
}

void VoWin::CopyWinPart(const VoWin& s) {
    CopyViewPart(s);
    activeSkin_ = s.activeSkin_;
    resizeWin_ = s.resizeWin_;
    resizeRightOffset_ = s.resizeRightOffset_;
    resizeBottomOffset_ = s.resizeBottomOffset_;
    centerOffset_ = s.centerOffset_;
    resizeStyle_ = s.resizeStyle_;
    minWindowSize_ = s.minWindowSize_;
    inactiveSkin_ = s.inactiveSkin_;
    focusList_ = s.focusList_;
    keyViews_ = s.keyViews_;
}

VoView* VoWin::Clone() {
    auto* copy = new VoWin();
    copy->CopyWinPart(*this);
    return copy;
}

void VoWin::ReadFrom(VoStream& stream) {
    VoView::ReadFrom(stream);
    if (stream.GetVersion() < 1.0f) activeSkin_.Get().ReadFrom(stream);
    inactiveSkin_ = GetSkinTiles();
}

void VoWin::AddKeyHandler(const VoSmartPtr<VoView>& view) {
    keyViews_.push_back(view ? view : Held(this));
}

void VoWin::RemoveKeyHandler(VoView* view) {
    EraseFirst(keyViews_, view ? view : this);
}

bool VoWin::OfferKeyViews(uint16_t code, const VoString& name, bool down) {
    for (const auto& v : ViewList(keyViews_)) {
        if (!v) continue;
        // The window itself in its own list is offered through the view's query, not this one.
        const bool taken =
            v.Get() == this ? (down ? VoView::OnKeyDownQuery(code, name) : VoView::OnKeyUpQuery(code, name))
                            : (down ? v->OnKeyDownQuery(code, name) : v->OnKeyUpQuery(code, name));
        if (taken) return true;
    }
    return false;
}

bool VoWin::OnKeyDownQuery(uint16_t code, const VoString& name) {
    return OfferKeyViews(code, name, true);
}

bool VoWin::OnKeyUpQuery(uint16_t code, const VoString& name) {
    return OfferKeyViews(code, name, false);
}

void VoWin::AddToFocusChain(const VoSmartPtr<VoView>& view, bool focusNow) {
    if (!view) return;
    focusList_.push_back(view);
    if (focusNow) view->SetFocus();
}

void VoWin::RemoveFromFocusChain(VoView* view) {
    if (!view) return;
    VoSmartPtr<VoView> held = Held(view);
    view->OnLoseFocus();
    if (VOMainWindow::GetFocusView() == view) VOMainWindow::ClearFocusView();
    EraseFirst(focusList_, view);
}

void VoWin::FocusNext(bool) {
    if (focusList_.empty()) return;
    VoView* focus = VOMainWindow::GetFocusView();
    auto it = std::find_if(focusList_.begin(), focusList_.end(),
                           [focus](const auto& v) { return v.Get() == focus; });
    VoSmartPtr<VoView> next = focusList_.front();
    if (focus && it != focusList_.end() && focusList_.size() > 1) {
        ++it;
        next = it == focusList_.end() ? focusList_.front() : *it;
    }
    next->SetFocus();
}

VoView* VoPopupWin::Clone() {
    auto* copy = new VoPopupWin();
    copy->CopyWinPart(*this);
    return copy;
}

void VoModalWin::Assign(const VoModalWin& other) {
    CopyWinPart(other);
    dragRect_ = other.dragRect_;
}

VoView* VoModalWin::Clone() {
    auto* copy = new VoModalWin();
    copy->Assign(*this);
    copy->dragging_ = dragging_;
    return copy;
}
