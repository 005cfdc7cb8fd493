// A thumb that also sends a pair of its own, without payload, when it is let go, so a panel can react
// to the end of a drag.
#pragma once

#include "ui/controls/sliders/VoThumb.h"

class VoActiveThumb : public VoThumb {
public:
    VO_CLASS_NAME("VoActiveThumb")

    VoActiveThumb() = default;
    using VoThumb::VoThumb;

    void WriteTo(VoStream& stream) override;
    void ReadFrom(VoStream& stream) override;
    VoView* Clone() override;
    // The slider's release send, then ("MouseUpActionType", "MouseUpActionID") from the thumb, even
    // when both are 0.
    void OnMouseUp(const CP_Point& p) override;
    // Re-arms the drag as if pressed: later moves drag, and the next step anchors it at its own pointer
    // position.
    void RequestCapture() override;
    void DispatchMouseMove(const CP_Point& p) override;
    bool IsButtonDown() const override { return held_ || IsMouseDown(); }

    VoID GetMouseUpActionType() const { return mouseUpType_.Get(); }
    int32_t GetMouseUpActionID() const { return static_cast<int32_t>(mouseUpId_.Get()); }
    void SetMouseUpAction(VoID type, int32_t id) {
        mouseUpType_ = type;
        mouseUpId_ = static_cast<VoID>(id);
    }

private:
    // Taken by code rather than by a press on the thumb itself.
    bool held_ = false;
    VoIDMember mouseUpType_{this, "MouseUpActionType", 0};
    // A four-character-code member holding the 32-bit id, as the files have it.
    VoIDMember mouseUpId_{this, "MouseUpActionID", 0};
};
