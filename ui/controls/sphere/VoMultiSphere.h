// The lighting panel's sphere: the lights of an effect's own light list as coloured dots over the
// control's skin. A light sphere ("LightType" 2) places the lights, a shadow sphere (3) the separate
// shadow lights that exist while shadows are unlinked. The sphere edits the shared list in place, writes
// the panel's 'SHAD' values into the selected light and sends the list back so the effect re-renders.
#pragma once

#include "core/actions/VoActionData.h"
#include "render/messages/RenderMessages.h"
#include "render/shading/VoShadingLight.h"
#include "ui/controls/VoCtrl.h"

class VoMultiSphere : public VoCtrl {
public:
    VO_CLASS_NAME("VoMultiSphere")

    static constexpr VoID kShadingType = shading_msg::kType;
    // Drawing and conversion loops count lights in 16 bits.
    static constexpr int32_t kMaxLights = 32767;

    VoMultiSphere() = default;
    ~VoMultiSphere() override = default;

    VoView* Clone() override;
    // The control's reading; an empty "ControlRect" becomes the bounds inset by 10.
    void ReadFrom(VoStream& stream) override;
    // Leaves the keyboard targets, then fetches the list on ("LightListType", "LightListID").
    void OnAttached() override;
    // The skin over the whole offscreen image, then the dots of the lights this sphere shows.
    void DrawContent(const VoRect& rect) override;
    void OnMouseDown(const CP_Point& p) override;
    void OnMouseDrag(const CP_Point& p) override;
    void OnMouseUp(const CP_Point& p) override;
    // Acts on 'SHAD' alone and takes every call.
    bool ApplyActionData(VoID type, int32_t id, VoActionData* data) override;
    // The selected light's value for the panel; nothing without a selection.
    VoSmartPtr<VoActionData> MakeActionData(void* requester, VoID type, int32_t id) override;

    // The point of a direction (angle in turns, elevation 1 at the centre, 0 on the rim), computed in
    // double precision over the "ControlRect" ellipse.
    virtual void PolarToPoint(const VoPolar& direction, float& x, float& y) const;
    // The direction of a point; outside the ellipse the rim. A rectangle without width or height has no
    // directions and leaves the polar as it was.
    virtual void PointToPolar(VoPolar& direction, float x, float y) const;
    // A 10 x 10 dot (12 x 12 with a red ring when selected) in the light's colour for this sphere.
    virtual void MakeLightDot(VoSmartPtr<VoImage>& out, int32_t index, bool selected) const;
    // Selects the light and broadcasts its values to the panel, then redraws.
    virtual void SelectLight(int32_t index);

    // Index of the first shown light whose dot square (11 x 11) holds the point; -1 for none.
    int32_t HitTestLight(const CP_Point& p) const;
    void AddLight();
    void DeleteSelectedLight();

    int32_t GetSelectedIndex() const { return selected_; }
    // The light at the selected index, or null.
    VoShadingLight* GetSelectedLight() const;
    VoLightList* GetLightList() const { return list_.Get(); }
    const VoShadingLight& GetTemplateLight() const { return template_; }
    bool GetLinkingMirror() const { return linked_; }
    int32_t GetLightType() const { return lightType_.Get(); }
    VoRect GetControlRect() const { return controlRect_.Get(); }
    VoID GetLightListType() const { return lightListType_.Get(); }
    int32_t GetLightListID() const { return lightListId_.Get(); }

private:
    bool IsLightSphere() const { return lightType_.Get() == 2; }
    // A light of this type is drawn and hit on this sphere.
    bool Shows(const VoShadingLight& light) const;
    void DrawLightDot(int32_t index, bool selected);
    // Takes the list of a light-list payload; false when it holds none.
    bool TakeList(VoActionData* data);
    // The panel's linking state: the shading_msg::kLinked answer, linked when nobody answers.
    static bool AskLinked();
    // The light list rebuilt for linked or unlinked shadows, in place.
    void ConvertForLinking(bool linked);
    // ApplyActionData's fading and linking notices.
    bool ApplyFading(const VoBoolActionData* b, VoShadingLight& light, bool linked);
    void ApplyLinked(const VoBoolActionData* b);
    // The selected light's values on the panel ids; the fading notice only when asked.
    void BroadcastSelected(bool withFadingNotice);
    void SendFadingNotice();
    void Send(VoMessage message, VoActionData* data);
    void SendListOnOwnPair();
    void SendListOnShading();
    void NotifyMoved();

    bool linked_ = true;
    int32_t selected_ = -1;
    VoShadingLight template_;
    VoIDMember lightListType_{this, "LightListType", 0};
    VoInt32Member lightListId_{this, "LightListID", 0};
    VoInt32Member lightType_{this, "LightType", 1};
    VoSmartPtr<VoLightList> list_;
    VoStreamingArrayTemplate<VoRect> controlRect_{this, "ControlRect", VoRect(0, 0, -1, -1)};
};
