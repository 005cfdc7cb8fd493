/*
 * Edits a shared list of shading lights through dots placed on an ellipse. Pointer input moves the
 * selected entry in place, with a bare notice during the drag and the whole list on release.
 * Shading messages reach ApplyActionData, which writes single values into the same entry and sends
 * the list when one of them changed. selected_ is an index into list_, and template_ holds the
 * values the next added light starts from. ConvertForLinking rebuilds the list when shadows are
 * linked or unlinked, so light pointers and indices hold only until the next rebuild, addition or
 * deletion.
 */
#include "ui/controls/sphere/VoMultiSphere.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/actions/VoActionHandler.h"
#include "core/numeric/VoTruncate.h"
#include "core/registry/ClassRegistry.h"
#include "image/core/VoTypedImage.h"
#include "render/messages/RenderMessages.h"
#include "render/shading/VoLightListActionData.h"
#include "ui/messages/UiMessages.h"

VO_REGISTER_CLASS(VoMultiSphere)

namespace {

// Where new lights start: three quarters of a turn has sine -1 and nearness 0.5 is half way out.
// On a control rectangle from 0 to 100 both ways that is the point (50, 25).
constexpr VoPolar kAboveCentre{0.75f, 0.5f};
constexpr PxRgba64 kRingRed{65535, 0, 0, 65535};

template <class T>
T* As(VoActionData* data) {
    return dynamic_cast<T*>(data);
}

// Compares alpha as well, so a change of alpha alone still counts as a new colour in
// ApplyActionData.
bool SameColour(const PxRgba64& a, const PxRgba64& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

}  // namespace

// The streamed members are bound to their owner by name, so only their values are carried over.
// The list is not duplicated: both spheres point at the same one, and an edit through either
// changes the lights of both.
VoView* VoMultiSphere::Clone() {
    auto* copy = new VoMultiSphere();
    copy->CopyFrom(*this);
    copy->linked_ = linked_;
    copy->selected_ = selected_;
    copy->template_.Assign(template_);
    copy->lightListType_ = lightListType_.Get();
    copy->lightListId_ = lightListId_.Get();
    copy->lightType_ = lightType_.Get();
    copy->controlRect_ = controlRect_.Get();
    copy->list_ = list_;
    return copy;
}

void VoMultiSphere::ReadFrom(VoStream& stream) {
    VoCtrl::ReadFrom(stream);
    VoRect r = controlRect_.Get();
    // The member's default, (0, 0, -1, -1), stands for no rectangle given.
    if (r.IsEmpty()) {
        r = GetLocalBounds();
        r.Inset(10, 10);
        controlRect_ = r;
    }
}

void VoMultiSphere::OnAttached() {
    VoCtrl::OnAttached();
    // The sphere defines no keys; it takes the focus only when shadows are linked again.
    RemoveFromFocusChain(this);
    VoSmartPtr<VoActionData> answer =
        VoActionHandler::Get().RequestData(VoFilePair(lightListType_.Get(), lightListId_.Get()));
    // A selection carried over by Clone is kept; only a sphere with none starts on the first
    // light. list_ is read after TakeList has succeeded, so it is not null here.
    if (TakeList(answer.Get()) && selected_ == -1 && !list_->empty()) selected_ = 0;
}

// Swaps the list without touching selected_, which may then lie beyond the new end;
// GetSelectedLight checks the range on each call for that reason. A null payload, or one of
// another class, leaves the current list in place.
bool VoMultiSphere::TakeList(VoActionData* data) {
    auto* payload = As<VoLightListActionData>(data);
    if (!payload || !payload->GetList()) return false;
    list_ = payload->GetList();
    return true;
}

// The pointer leads into the list's own storage. Do not keep it across a push_back, an erase or
// ConvertForLinking.
VoShadingLight* VoMultiSphere::GetSelectedLight() const {
    if (!list_ || selected_ < 0 || selected_ >= static_cast<int32_t>(list_->size())) return nullptr;
    return &(*list_)[static_cast<size_t>(selected_)];
}

// Type 1 is a light with its shadow linked and appears on both kinds of sphere; type 2 appears
// only on a light sphere and type 3 only on a shadow sphere.
bool VoMultiSphere::Shows(const VoShadingLight& light) const {
    const int32_t type = light.LightType.Get();
    return type == 1 || type == lightType_.Get();
}

// Asks afresh on each call instead of reading linked_, which changes only when a linking message
// arrives.
bool VoMultiSphere::AskLinked() {
    VoSmartPtr<VoActionData> answer = VoActionHandler::Get().RequestData(shading_msg::kLinked);
    auto* b = As<VoBoolActionData>(answer.Get());
    return b ? b->GetBool() : true;
}

// ---- geometry

void VoMultiSphere::PolarToPoint(const VoPolar& direction, float& x, float& y) const {
    const VoRect r = controlRect_.Get();
    const double cx = (r.left + r.right) * 0.5, cy = (r.top + r.bottom) * 0.5;
    const double rx = (r.right - r.left) * 0.5, ry = (r.bottom - r.top) * 0.5;
    // Turns become radians. As y grows downwards, 0 points right and 0.25 points down: on a
    // rectangle from 0 to 100, angle 0.25 with nearness 0.5 gives (50, 75).
    const double theta = static_cast<double>(direction.angle) * 3.14159 * 2.0;
    const double out = 1.0 - static_cast<double>(direction.nearness);
    x = static_cast<float>(cx + out * rx * std::cos(theta));
    y = static_cast<float>(cy + out * ry * std::sin(theta));
}

void VoMultiSphere::PointToPolar(VoPolar& direction, float x, float y) const {
    const VoRect r = controlRect_.Get();
    const double rx = (r.right - r.left) * 0.5, ry = (r.bottom - r.top) * 0.5;
    // Dividing by a zero half axis would store NaN directions in the effect.
    if (rx == 0.0 || ry == 0.0) return;
    // Dividing by the half axes turns the ellipse into a unit circle, so the distance below is 1
    // on the rim whatever the rectangle's proportions.
    const double dx = (x - (r.left + r.right) * 0.5) / rx, dy = (y - (r.top + r.bottom) * 0.5) / ry;
    direction.nearness = static_cast<float>(std::max(1.0 - std::sqrt(dx * dx + dy * dy), 0.0));
    // Undoes PolarToPoint. The swapped atan2 arguments measure from straight down, and the sign
    // and the quarter turn bring zero back to the right: (1, 0) gives -0.25 + 0.25 = 0 and (0, 1)
    // gives 0.25. Straight up gives -0.25, the same direction as 0.75, so angles run from -0.25 to
    // 0.75. The exact centre gives 0.25.
    direction.angle = static_cast<float>(-std::atan2(dx, dy) / 6.28318 + 0.25);
}

int32_t VoMultiSphere::HitTestLight(const CP_Point& p) const {
    if (!list_) return -1;
    const int32_t count = std::min(static_cast<int32_t>(list_->size()), kMaxLights);
    // Where dots overlap, the lowest index wins.
    for (int32_t i = 0; i < count; ++i) {
        const VoShadingLight& light = (*list_)[static_cast<size_t>(i)];
        if (!Shows(light)) continue;
        float qx, qy;
        PolarToPoint(IsLightSphere() ? light.LightDir.Get() : light.ShadowDir.Get(), qx, qy);
        if (qx - 5 <= p.h && p.h <= qx + 5 && qy - 5 <= p.v && p.v <= qy + 5) return i;
    }
    return -1;
}

// ---- drawing

void VoMultiSphere::MakeLightDot(VoSmartPtr<VoImage>& out, int32_t index, bool selected) const {
    const int32_t s = selected ? 12 : 10;
    out = VoSmartPtr<VoImage>(new VoTypedImage<PxRgbaBytes>(s, s));
    out->Clear();
    // An index outside the list yields the cleared image, not null, so the caller can still ask
    // for its size.
    if (!list_ || index < 0 || index >= static_cast<int32_t>(list_->size())) return;
    const VoShadingLight& light = (*list_)[static_cast<size_t>(index)];
    const PxRgba64 colour = IsLightSphere() ? light.LightColor.Get() : light.ShadowColor.Get();
    out->DrawOval(VoRect(0, 0, s - 1, s - 1), colour, true, false, nullptr);
    // Drawn after the fill and over the same box, 12 - 1 = 11, so the ring stays visible on the
    // dot's edge.
    if (selected) out->DrawOval(VoRect(0, 0, 11, 11), kRingRed, false, false, nullptr);
}

// Expects a list and an index within it; DrawContent checks both before calling.
void VoMultiSphere::DrawLightDot(int32_t index, bool selected) {
    VoImage* target = GetOffscreen();
    if (!target) return;
    const VoShadingLight& light = (*list_)[static_cast<size_t>(index)];
    float qx, qy;
    // The || binds tighter than the ?:, so a light sphere uses LightDir for all its lights, and a
    // shadow sphere uses it for linked ones, whose light and shadow share one dot.
    PolarToPoint(IsLightSphere() || light.LightType.Get() == 1 ? light.LightDir.Get() : light.ShadowDir.Get(),
                 qx, qy);
    VoSmartPtr<VoImage> dot;
    MakeLightDot(dot, index, selected);
    const int32_t w = dot->GetWidth(), h = dot->GetHeight();
    const float fx = qx - static_cast<float>(w / 2), fy = qy - static_cast<float>(h / 2);
    const int32_t left0 = TruncToInt32(fx), top0 = TruncToInt32(fy);
    const int32_t right = TruncToInt32(fx + static_cast<float>(w)),
                  bottom = TruncToInt32(fy + static_cast<float>(h));
    // Clips to the image but keeps the unclipped corner for reading the dot. With qx = 3 and a 10
    // wide dot, left0 is -2 and right is 8: the loop starts at x = 0 and reads the dot from column
    // 2.
    const int32_t x0 = std::max(left0, 0), x1 = std::min(right, target->GetWidth());
    const int32_t y0 = std::max(top0, 0), y1 = std::min(bottom, target->GetHeight());
    for (int32_t y = y0; y < y1; ++y)
        for (int32_t x = x0; x < x1; ++x) {
            PxRgbaBytes d, s;
            target->GetPixelRgbaBytes(&d, x, y);
            dot->GetPixelRgbaBytes(&s, x - left0, y - top0);
            // Only colours change: where the skin is transparent the dot stays invisible.
            const uint8_t alpha = d.a;
            d.BlendOver(s);
            d.a = alpha;
            target->SetPixelRgbaBytes(&d, x, y);
        }
}

void VoMultiSphere::DrawContent(const VoRect& rect) {
    // While shadows are linked a shadow sphere has no lights of its own to edit, so each draw
    // drops its selection.
    if (lightType_.Get() == 3 && AskLinked()) selected_ = -1;
    VoRect area = rect;
    // The dots are blended into the image and not clipped to rect. Redrawing only part of the skin
    // could leave old dots standing and blend others over themselves.
    if (VoImage* image = GetOffscreen()) area = VoRect(0, 0, image->GetWidth() - 1, image->GetHeight() - 1);
    VoCtrl::DrawContent(area);
    if (!list_) return;
    const int32_t count = std::min(static_cast<int32_t>(list_->size()), kMaxLights);
    for (int32_t i = 0; i < count; ++i)
        if (Shows((*list_)[static_cast<size_t>(i)])) DrawLightDot(i, i == selected_);
}

// ---- mouse

void VoMultiSphere::OnMouseDown(const CP_Point& p) {
    VoCtrl::OnMouseDown(p);
    CaptureMouse();
    const int32_t before = selected_;
    const int32_t hit = HitTestLight(p);
    if (hit >= 0) {
        selected_ = hit;
        // The next added light takes its settings from the last one pressed.
        template_.Assign((*list_)[static_cast<size_t>(hit)]);
        Redraw();
    }
    if (selected_ != before && selected_ != -1) SelectLight(selected_);
}

void VoMultiSphere::OnMouseDrag(const CP_Point& p) {
    VoCtrl::OnMouseDrag(p);
    VoShadingLight* light = GetSelectedLight();
    // A click that does not move must not shift the light to the pointer, as a press may land up
    // to 5 pixels off the dot's centre.
    if (!light || !p.NotEquals(GetPressPoint())) return;
    VoPolar d = light->LightDir.Get();
    PointToPolar(d, static_cast<float>(p.h), static_cast<float>(p.v));
    light->LightDir = d;
    // Both directions move together, which keeps the dot at the same place whether LightDir or
    // ShadowDir is read.
    light->ShadowDir = d;
    Redraw();
    // During the drag only this notice goes out; the list itself is sent once, on release.
    NotifyMoved();
}

void VoMultiSphere::OnMouseUp(const CP_Point& p) {
    VoCtrl::OnMouseUp(p);
    if (VoShadingLight* light = GetSelectedLight(); light && p.NotEquals(GetPressPoint())) {
        VoPolar d = light->LightDir.Get();
        PointToPolar(d, static_cast<float>(p.h), static_cast<float>(p.v));
        light->LightDir = d;
        light->ShadowDir = d;
        Redraw();
        SendListOnOwnPair();
    }
    // Outside the test above, since OnMouseDown captures the mouse even when nothing is selected.
    ReleaseMouse();
}

// ---- sends

void VoMultiSphere::Send(VoMessage message, VoActionData* data) {
    VoActionHandler::Get().SendActionFrom(this, message, data);
}

// A shadow sphere stays silent here, so the callers need not check the sphere's type.
void VoMultiSphere::NotifyMoved() {
    if (lightType_.Get() != 3) Send(shading_msg::kLightMoving, nullptr);
}

void VoMultiSphere::SendListOnOwnPair() {
    // A type of 0, the member's default, means that no pair was configured.
    if (lightListType_.Get() == 0 || !list_) return;
    VoSmartPtr<VoActionData> data(new VoLightListActionData(list_.Get(), true));
    VoActionHandler::Get().SendActionFrom(this, VoFilePair(lightListType_.Get(), lightListId_.Get()),
                                          data.Get());
}

void VoMultiSphere::SendListOnShading() {
    if (!list_) return;
    VoSmartPtr<VoActionData> data(new VoLightListActionData(list_.Get(), true));
    Send(shading_msg::kLightList, data.Get());
}

void VoMultiSphere::SendFadingNotice() {
    const VoShadingLight* light = GetSelectedLight();
    if (!light) return;
    VoSmartPtr<VoActionData> data(new VoBoolActionData(true, false));
    // The choice of message carries the state; the payload is the same for both. Fading counts
    // only while shadows are unlinked, by the mirror in linked_ and not by a fresh request.
    Send(light->FadingLight.Get() && !linked_ ? sphere_msg::kFading : sphere_msg::kNotFading, data.Get());
}

void VoMultiSphere::BroadcastSelected(bool withFadingNotice) {
    const VoShadingLight* light = GetSelectedLight();
    if (!light) return;
    auto sendFloat = [this](VoMessage message, float v) {
        VoSmartPtr<VoActionData> data(new VoFloatActionData(v, false));
        Send(message, data.Get());
    };
    // The colour payload is built without an Update flag, so it is set separately: on for the
    // light's colour, off for the shadow's.
    auto sendColour = [this](VoMessage message, const PxRgba64& c, bool update) {
        VoSmartPtr<VoActionData> data(new VoColorActionData(c));
        data->SetUpdate(update);
        Send(message, data.Get());
    };
    // A shadow sphere leaves these out: the type 3 lights made in this class have intensity 0,
    // which would otherwise be sent as the light's value.
    if (lightType_.Get() != 3) {
        sendColour(sphere_msg::kLightColour, light->LightColor.Get(), true);
        sendFloat(sphere_msg::kLightIntensity, light->LightIntensity.Get());
    }
    sendFloat(sphere_msg::kShadowIntensity, light->ShadowIntensity.Get());
    sendFloat(sphere_msg::kShadowHeight, light->ShadowHeight.Get());
    sendFloat(sphere_msg::kShadowRadius, light->ShadowRadius.Get());
    sendColour(sphere_msg::kShadowColour, light->ShadowColor.Get(), false);
    VoSmartPtr<VoActionData> fading(new VoBoolActionData(light->FadingLight.Get(), false));
    Send(sphere_msg::kFadingLight, fading.Get());
    sendFloat(sphere_msg::kFeather, light->Feather.Get());
    sendFloat(sphere_msg::kFeatherDistance, light->FeatherDistance.Get());
    if (withFadingNotice) SendFadingNotice();
}

void VoMultiSphere::SelectLight(int32_t index) {
    if (!list_) return;
    // Set first, because BroadcastSelected reads the light through selected_. An index out of
    // range sends nothing.
    selected_ = index;
    BroadcastSelected(true);
    Redraw();
}

// ---- editing the list

void VoMultiSphere::ConvertForLinking(bool linked) {
    if (!list_) return;
    std::vector<VoShadingLight> converted;
    // The list never grows beyond what the 16-bit loops count.
    auto append = [&converted](const VoShadingLight& light, int32_t type) {
        if (static_cast<int32_t>(converted.size()) >= kMaxLights) return false;
        converted.emplace_back(light);
        converted.back().LightType = type;
        return true;
    };
    for (const VoShadingLight& light : *list_) {
        const int32_t type = light.LightType.Get();
        const bool fading = light.FadingLight.Get();
        if (linked) {
            if (type == 1 || type == 2) append(light, fading ? 2 : 1);
            continue;
        }
        if (type == 1 || type == 2) append(light, 2);
        // The intensity is cleared only if append took the light; at the limit back() would still
        // be the type 2 light before it. Zero makes the copy cast a shadow without adding light.
        if ((type == 1 || type == 3) && !fading && append(light, 3)) converted.back().LightIntensity = 0.0f;
    }
    // Refilled in place because the list object is shared; a new one would leave the other holders
    // with the old lights.
    list_->clear();
    for (const VoShadingLight& light : converted)
        list_->push_back(light);
}

// The new light is the template with a fresh position and a type that suits this sphere; at
// kMaxLights nothing is added.
void VoMultiSphere::AddLight() {
    if (!list_ || static_cast<int32_t>(list_->size()) >= kMaxLights) return;
    const bool linked = AskLinked();
    if (IsLightSphere()) {
        template_.LightDir = kAboveCentre;
        template_.ShadowDir = kAboveCentre;
        // Type 1 needs both linked shadows and a light that does not fade, the same rule
        // ConvertForLinking applies.
        template_.LightType = !linked || template_.FadingLight.Get() ? 2 : 1;
    } else {
        template_.ShadowDir = kAboveCentre;
        template_.LightType = 3;
        template_.LightIntensity = 0.0f;
    }
    list_->push_back(template_);
    // The new light is last, so selecting it takes the size after the push.
    selected_ = static_cast<int32_t>(list_->size()) - 1;
    Redraw();
    NotifyMoved();
    SendListOnOwnPair();
}

void VoMultiSphere::DeleteSelectedLight() {
    const VoShadingLight* light = GetSelectedLight();
    if (!light) return;
    // Copied out before the erase, which ends the life of the light behind the pointer.
    const int32_t type = light->LightType.Get();
    // A light sphere never deletes a shadow light, a shadow sphere never a light-only light.
    if (type != 1 && type != lightType_.Get()) return;
    list_->erase(list_->begin() + selected_);
    if (list_->empty()) {
        selected_ = -1;
    } else {
        selected_ = 0;
        // The template follows the selection, so the next added light no longer copies the deleted
        // one.
        template_.Assign(list_->front());
    }
    Refresh(true);
    NotifyMoved();
    SendListOnOwnPair();
}

// ---- actions

// The selected light's fading turned on or off: it and the template take it, the lights convert for the
// linking, and the sphere shows it. Returns whether the light changed.
bool VoMultiSphere::ApplyFading(const VoBoolActionData* b, VoShadingLight& light, bool linked) {
    if (!b) return false;
    const bool v = b->GetBool();
    bool changed = false;
    if (light.FadingLight.Get() != v) {
        // Has to be stored before the conversion, which picks each light's type by its fading
        // flag.
        light.FadingLight = v;
        template_.LightType = v ? 2 : (linked ? 1 : 2);
        // Rebuilds the list that light refers into, so light must not be touched after this call.
        ConvertForLinking(linked);
        NotifyMoved();
        Redraw();
        changed = true;
    }
    // Taken even when the light already had the value, so that the template agrees with the panel.
    template_.FadingLight = v;
    return changed;
}

// The lights linked to the shading or not: a light sphere converts its lights and tells the shading, a
// shadow sphere selects its own shadow light when unlinked; a linked light sphere selects the first.
void VoMultiSphere::ApplyLinked(const VoBoolActionData* b) {
    if (!b) return;
    const bool v = b->GetBool();
    // Only shadows linked again take the focus: the panel's refresh repeats the switch unchanged each time
    // a panel opens, and would take the focus from wherever it was.
    const bool relinked = list_ && v && v != linked_;
    if (list_ && v != linked_) {
        // Updated before SendFadingNotice, which reads it: a fading light has to be announced as
        // fading right after unlinking.
        linked_ = v;
        if (IsLightSphere()) {
            ConvertForLinking(v);
            SendFadingNotice();
            SendListOnShading();
            Redraw();
        } else if (lightType_.Get() == 3) {
            // Linked shadows leave nothing to select here. After unlinking the first type 3 light
            // is taken, or none if the list holds none.
            selected_ = -1;
            if (!v)
                for (size_t i = 0; i < list_->size(); ++i)
                    if ((*list_)[i].LightType.Get() == 3) {
                        selected_ = static_cast<int32_t>(i);
                        break;
                    }
            Redraw();
        }
    }
    // Runs on every linked message, changed or not, so a repeated one also moves the selection
    // back to the first light.
    if (v && IsLightSphere() && list_) {
        if (relinked) SetFocus();
        selected_ = list_->empty() ? -1 : 0;
        Redraw();
    }
}

bool VoMultiSphere::ApplyActionData(VoID type, int32_t id, VoActionData* data) {
    if (type != kShadingType) return true;
    const bool linked = AskLinked();
    bool changed = false;
    VoShadingLight* light = GetSelectedLight();
    // Values without Update are ignored, by the light and the template alike.
    const bool usable = data && data->GetUpdate() && light;
    // Decides which sphere reports a changed shadow value: the light sphere while shadows are
    // linked, the shadow sphere while they are not. The other one still stores the value but does
    // not send the list for it.
    const bool ownsShadows = (linked && lightType_.Get() == 2) || (!linked && lightType_.Get() == 3);

    // The member pointer lets one body serve all float fields. An equal value neither redraws nor
    // sets changed, so a repeated message does not send the list again; the template takes the
    // value either way.
    auto applyFloat = [&](VoMemberTemplate<float> VoShadingLight::*member, bool isLightValue) {
        auto* f = As<VoFloatActionData>(data);
        if (!usable || !f) return;
        const float v = f->GetValue();
        if ((light->*member).Get() != v) {
            light->*member = v;
            Redraw();
            if (isLightValue || ownsShadows) changed = true;
        }
        template_.*member = v;
    };
    auto applyColour = [&](VoStreamingRgba64 VoShadingLight::*member, bool isLightValue) {
        auto* c = As<VoColorActionData>(data);
        if (!usable || !c) return;
        const PxRgba64 v = c->GetColor();
        if (!SameColour((light->*member).Get(), v)) {
            light->*member = v;
            Redraw();
            if (isLightValue || ownsShadows) changed = true;
        }
        template_.*member = v;
    };

    switch (id) {
        case shading_msg::kLightList.id:
            // With nothing selected, a list arriving by message selects its last light, while
            // OnAttached selects the first.
            if (TakeList(data) && selected_ == -1 && !list_->empty())
                selected_ = static_cast<int32_t>(list_->size()) - 1;
            break;
        case sphere_msg::kLightIntensity.id:
            applyFloat(&VoShadingLight::LightIntensity, true);
            break;
        case sphere_msg::kShadowIntensity.id:
            applyFloat(&VoShadingLight::ShadowIntensity, false);
            break;
        case sphere_msg::kShadowHeight.id:
            applyFloat(&VoShadingLight::ShadowHeight, false);
            break;
        case sphere_msg::kShadowRadius.id:
            applyFloat(&VoShadingLight::ShadowRadius, false);
            break;
        case sphere_msg::kLightColour.id:
            applyColour(&VoShadingLight::LightColor, true);
            break;
        case sphere_msg::kShadowColour.id:
            applyColour(&VoShadingLight::ShadowColor, false);
            break;
        case sphere_msg::kFeather.id:
            applyFloat(&VoShadingLight::Feather, true);
            break;
        case sphere_msg::kFeatherDistance.id:
            applyFloat(&VoShadingLight::FeatherDistance, true);
            break;
        case sphere_msg::kFadingLight.id:
            // The call stands before the || so that it cannot be skipped. It may rebuild the list,
            // after which light is stale.
            if (usable) changed = ApplyFading(As<VoBoolActionData>(data), *light, linked) || changed;
            SendFadingNotice();
            break;
        case shading_msg::kLinked.id:
            ApplyLinked(As<VoBoolActionData>(data));
            NotifyMoved();
            break;
        case sphere_msg::kAddLight.id:
        case sphere_msg::kAddShadowLight.id:
            // Both ids lead to the same call; the sphere's own type decides which kind of light is
            // added.
            AddLight();
            break;
        case sphere_msg::kDeleteLight.id:
        case sphere_msg::kDeleteShadowLight.id:
            if (GetSelectedLight()) {
                DeleteSelectedLight();
                // The selection has moved to another light, so its values go out, this time
                // without the fading notice.
                if (id == sphere_msg::kDeleteLight.id) BroadcastSelected(false);
            }
            break;
        default:
            break;
    }
    // One send for the whole message, after the light holds its new value.
    if (changed && data && data->GetUpdate()) SendListOnShading();
    return true;
}

VoSmartPtr<VoActionData> VoMultiSphere::MakeActionData(void*, VoID type, int32_t id) {
    const VoShadingLight* light = GetSelectedLight();
    // Without a selected light even the linking request goes unanswered; AskLinked reads a missing
    // answer as linked.
    if (type != kShadingType || !light) return nullptr;
    VoSmartPtr<VoActionData> answer;
    switch (id) {
        case shading_msg::kLinked.id:
            answer = VoSmartPtr<VoActionData>(new VoBoolActionData(linked_, true));
            // Answering also sends a message: the requester gets the fading state as a separate
            // notice, before this answer returns.
            SendFadingNotice();
            break;
        case sphere_msg::kLightIntensity.id:
            answer = VoSmartPtr<VoActionData>(new VoFloatActionData(light->LightIntensity.Get(), true));
            break;
        case sphere_msg::kShadowIntensity.id:
            answer = VoSmartPtr<VoActionData>(new VoFloatActionData(light->ShadowIntensity.Get(), true));
            break;
        case sphere_msg::kShadowHeight.id:
            answer = VoSmartPtr<VoActionData>(new VoFloatActionData(light->ShadowHeight.Get(), true));
            break;
        case sphere_msg::kShadowRadius.id:
            answer = VoSmartPtr<VoActionData>(new VoFloatActionData(light->ShadowRadius.Get(), true));
            break;
        case sphere_msg::kLightColour.id:
            answer = VoSmartPtr<VoActionData>(new VoColorActionData(light->LightColor.Get()));
            break;
        case sphere_msg::kShadowColour.id:
            answer = VoSmartPtr<VoActionData>(new VoColorActionData(light->ShadowColor.Get()));
            break;
        case sphere_msg::kFadingLight.id:
            answer = VoSmartPtr<VoActionData>(new VoBoolActionData(light->FadingLight.Get(), true));
            SendFadingNotice();
            break;
        case sphere_msg::kFeather.id:
            answer = VoSmartPtr<VoActionData>(new VoFloatActionData(light->Feather.Get(), true));
            break;
        case sphere_msg::kFeatherDistance.id:
            answer = VoSmartPtr<VoActionData>(new VoFloatActionData(light->FeatherDistance.Get(), true));
            break;
        default:
            break;
    }
    // Covers the colour answers, whose constructor takes no flag.
    if (answer) answer->SetUpdate(true);
    return answer;
}
