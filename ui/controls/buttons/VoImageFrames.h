// A strip of selectable frames, each a push button holding a title ('TITL') and an image view ('IMGV')
// whose adorners switch between the inactive ('INFL', 'INBR') and active ('AVFL', 'AVBR') looks.
#pragma once

#include <vector>

#include "ui/controls/VoCtrl.h"

class VoImageFrame : public VoActionCtrl {
public:
    VO_CLASS_NAME("VoImageFrame")
    using VoActionCtrl::VoActionCtrl;
    VoView* Clone() override;
    // Sends as the push button does, then, inside or not, becomes its strip's selected frame.
    void OnMouseUp(const CP_Point& p) override;
    bool IsActive() const override { return selected_; }
    // Switches the adorners (missing views and adorners are skipped) and refreshes the frame.
    virtual void SetSelected(bool selected);

private:
    bool selected_ = false;
};

class VoImageFrames : public VoView {
public:
    VO_CLASS_NAME("VoImageFrames")
    using VoView::VoView;
    ~VoImageFrames() override;
    // The view's members, then the flag byte, the spacing and the first offset, in every version.
    void WriteTo(VoStream& stream) override;
    // The frame list is the frames among the children at this moment.
    void ReadFrom(VoStream& stream) override;
    VoView* Clone() override;

    // Nothing when the frame is already selected; else the others are deselected in list order, then it
    // is selected.
    virtual void SelectFrame(VoImageFrame* frame);
    // Frame i to x = width * i + first offset + i * spacing, y = 0, each from its own width.
    virtual void LayoutFrames();

    bool GetFlag() const { return flag_; }
    int32_t GetSpacing() const { return spacing_; }
    int32_t GetFirstOffset() const { return firstOffset_; }
    const std::vector<VoSmartPtr<VoImageFrame>>& Frames() const { return frames_; }

private:
    bool flag_ = false;
    int32_t spacing_ = 0;
    int32_t firstOffset_ = 0;
    std::vector<VoSmartPtr<VoImageFrame>> frames_;
};
