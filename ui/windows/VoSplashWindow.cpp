#include "ui/windows/VoSplashWindow.h"

#include "core/paths/VoPathFunctions.h"
#include "core/registry/ClassRegistry.h"
#include "core/settings/VoGlobals.h"
#include "core/streaming/VoStream.h"
#include "document/layers/LoadImageFile.h"
#include "platform/CP_Desktop.h"

VO_REGISTER_CLASS(VoSplashWindow)

VoSplashWindow::~VoSplashWindow() {
    picture_ = nullptr;
}

void VoSplashWindow::ReadFrom(VoStream& stream) {
    VOMainWindow::ReadFrom(stream);
    if (stream.GetVersion() < 1.0f) path_ = stream.ReadString();
    VoString full = path_.Get();
    VoGlobals* g = VoGlobals::Get();
    if (!full.empty() && g) MakeFullPath(full, g->GetBaseFolder());
    // A missing or unreadable picture leaves the window with its own content only.
    picture_ = full.empty() ? nullptr : LoadImageFile(full, false, false);
    if (!picture_) return;
    pictureBounds_ = VoRect(0, 0, picture_->GetWidth() - 1, picture_->GetHeight() - 1);
    viewBounds_ = GetLocalBounds();
    // A picture one pixel wide or high keeps the rectangle it had.
    FitRectCentered(pictureBounds_, viewBounds_, fitted_);
}

VoView* VoSplashWindow::Clone() {
    auto* copy = new VoSplashWindow();
    copy->CopyWindowPart(*this);
    copy->path_ = path_;
    copy->picture_ = picture_;
    copy->pictureBounds_ = pictureBounds_;
    copy->viewBounds_ = viewBounds_;
    copy->fitted_ = fitted_;
    return copy;
}

void VoSplashWindow::DrawContent(const VoRect& rect) {
    VoView::DrawContent(rect);
    VoImage* target = GetOffscreen();
    if (!picture_ || !target || fitted_.IsEmpty()) return;
    // Area averaging: the picture is drawn smaller than it is, as a rule.
    target->CompositeStretchedRectFrom(picture_.Get(), pictureBounds_, fitted_, 1.0f, VoResampleMode{7});
}

void VoSplashWindow::OnAttached() {
    CP_Desktop* desktop = CP_Desktop::Get();
    if (!desktop || !GetFrameWindow()) return;
    const int16_t x = static_cast<int16_t>(desktop->GetWorkAreaWidth() / 2 - VoView::GetWidth() / 2);
    const int16_t y = static_cast<int16_t>(desktop->GetWorkAreaHeight() / 2 - VoView::GetHeight() / 2);
    CP_Window::MoveTo(CP_Point(x, y), false);
}
