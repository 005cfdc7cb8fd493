// The splash screen: a main window showing one picture, read from the file its "Path" names, scaled into
// the window with its proportions kept, the window centred on the screen.
#pragma once

#include "ui/windows/VOMainWindow.h"

class VoSplashWindow : public VOMainWindow {
public:
    VO_CLASS_NAME("VoSplashWindow")

    ~VoSplashWindow() override;
    // Reads as a main window, then loads and fits the picture.
    void ReadFrom(VoStream& stream) override;
    VoView* Clone() override;
    // The root view's content, then the picture into the fitted rectangle of the root's own offscreen
    // image; the window's image is not filled with white first.
    void DrawContent(const VoRect& rect) override;
    // Centres the window in the work area, and nothing else: no saved location, no children attached.
    void OnAttached() override;

    VoImage* GetPicture() const { return picture_.Get(); }
    const VoRect& GetFittedRect() const { return fitted_; }

private:
    VoMemberTemplate<VoString> path_{this, "Path", VoString()};

    VoSmartPtr<VoImage> picture_;
    VoRect pictureBounds_ = VoRect::kEmpty;
    VoRect viewBounds_ = VoRect::kEmpty;
    VoRect fitted_ = VoRect::kEmpty;
};
