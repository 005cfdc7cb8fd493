// A track carrying any number of thumbs: a double-click on the track adds one from the "MultiThumb"
// cluster file, a right-button release over a thumb removes it. Each thumb keeps an integer percentage
// along the track and sends it under its own pair when let go; the slider itself sends nothing.
#pragma once

#include "ui/controls/VoCtrl.h"

class VoMultiThumb;

class VoMultiThumbSlider : public VoCtrl {
public:
    VO_CLASS_NAME("VoMultiThumbSlider")

    VoMultiThumbSlider() = default;

    VoView* Clone() override;
    void OnMouseDoubleClick(const CP_Point& p) override;

    // Detaches the thumb unless its PaneID is "ThumbID".
    virtual void RemoveThumb(VoMultiThumb* thumb);
    // A thumb read from the cluster file with its left edge at the point's x (top 0) and the
    // percentage x x 100 / width; null when the file holds no thumb.
    virtual VoMultiThumb* AddThumb(const CP_Point& p);
    virtual VoID GetThumbID() const { return thumbId_.Get(); }
    void SetThumbID(VoID id) { thumbId_ = id; }

protected:
    void CopyMultiThumbSlider(const VoMultiThumbSlider& source);
    // The first object of ".Styles\Controls\Clusters\<name>.iqu" when it is a T, else null.
    template <class T>
    static VoSmartPtr<T> ReadClusterThumb(const char* name) {
        VoSmartPtr<VoView> view(ReadCluster(name));
        VoSmartPtr<T> thumb;
        thumb = dynamic_cast<T*>(view.Get());
        return thumb;
    }

private:
    static VoView* ReadCluster(const char* name);

    VoIDMember thumbId_{this, "ThumbID", 0};
};

// A thumb of the multi-thumb slider: dragged sideways by its grab point, one pixel short of the track's
// right end; its percentage is (left + 18) x 100 / track width, sent as a float on release.
class VoMultiThumb : public VoCtrl {
public:
    VO_CLASS_NAME("VoMultiThumb")

    // The fixed offset of the percentage formula in pixels, whatever the thumb's width.
    static constexpr int32_t kThumbOffset = 18;

    VoMultiThumb() = default;

    VoView* Clone() override;
    void OnMouseDown(const CP_Point& p) override;
    void OnMouseUp(const CP_Point& p) override;
    void OnMouseDrag(const CP_Point& p) override;
    // Hides the thumb and asks a multi-thumb parent to remove it.
    void OnRightMouseUp(const CP_Point& p) override;

    // Moves the left edge so that the grab point lies under the pointer (thumb coordinates).
    virtual void DragTo(const CP_Point& p);
    // From the left edge; nothing under a parent without width.
    virtual void UpdatePercentage();
    // Stores the value; the thumb does not move.
    virtual void SetPercentage(int32_t percentage) { percentage_ = percentage; }
    virtual int32_t GetPercentage() const { return percentage_.Get(); }

    VoPoint GetGrabPoint() const { return grab_; }

protected:
    void CopyMultiThumb(const VoMultiThumb& source);

private:
    VoPoint grab_{0, 0};
    VoInt32Member percentage_{this, "PercentagePosition", 0};
};
