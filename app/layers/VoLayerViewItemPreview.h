// The row's thumbnail: draws the row's layer picture, fitted and centred, over its skin every time it
// draws, so it follows each render without being told. VoPreviewContainer groups such widgets in
// interface files.
#pragma once

#include "ui/controls/VoCtrl.h"

class VoLayerViewItem;

class VoLayerViewItemPreview : public VoCtrl {
public:
    VO_CLASS_NAME("VoLayerViewItemPreview")
    VoView* Clone() override;
    void DrawContent(const VoRect& rect) override;
    virtual void SetOwnerItem(VoLayerViewItem* row) { owner_ = row; }
    VoLayerViewItem* GetOwnerItem() const { return owner_; }

private:
    VoLayerViewItem* owner_ = nullptr;  // the row holds the control through its content
};

class VoPreviewContainer : public VoView {
public:
    VO_CLASS_NAME("VoPreviewContainer")
    VoView* Clone() override;
};
