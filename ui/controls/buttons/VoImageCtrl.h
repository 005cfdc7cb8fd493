// Views that show a picture handed to them, scaled with its aspect kept and centred: VoImageCtrl copies
// it over its whole area, VoImageView blends it inside a one-pixel border. Each has an action that sets
// the picture from an image payload and redraws.
#pragma once

#include "core/actions/VoActionStreamable.h"
#include "core/actions/VoTypedAction.h"
#include "ui/actions/VoImageActionData.h"
#include "ui/views/VoView.h"

class VoImageCtrl : public VoView {
public:
    VO_CLASS_NAME("VoImageCtrl")
    using VoView::VoView;
    // The clone shares the picture.
    VoView* Clone() override;
    void DrawContent(const VoRect& rect) override;
    // No redraw.
    virtual void SetImage(const VoSmartPtr<VoImage>& image) { image_ = image; }
    VoImage* GetImagePtr() const { return image_.Get(); }

private:
    VoSmartPtr<VoImage> image_;
};

class VoImageView : public VoView {
public:
    VO_CLASS_NAME("VoImageView")
    using VoView::VoView;
    VoView* Clone() override;
    void DrawContent(const VoRect& rect) override;
    virtual void SetImage(const VoSmartPtr<VoImage>& image) { image_ = image; }
    virtual VoSmartPtr<VoImage> GetImage() const { return image_; }

private:
    VoSmartPtr<VoImage> image_;
};

// An image payload becomes the target VoImageCtrl's picture, and the target is redrawn.
class VoImageCtrlSetAction : public VoTypedAction<VoImageActionData, VoActionStreamable> {
public:
    VO_CLASS_NAME("VoImageCtrlSetAction")
    void Take(void* sender, VoImageActionData& payload) override;
    VoActionStreamable* Clone() const override { return new VoImageCtrlSetAction(*this); }
};

// The same for a VoImageView.
class VoSetImageAction : public VoTypedAction<VoImageActionData, VoActionStreamable> {
public:
    VO_CLASS_NAME("VoSetImageAction")
    void Take(void* sender, VoImageActionData& payload) override;
    VoActionStreamable* Clone() const override { return new VoSetImageAction(*this); }
};
