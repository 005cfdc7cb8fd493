/*
 * Keeps a pointer to each of two child views and passes calls on to them. The pointers are filled
 * once the base class has read the children from the stream, or by a direct SetParts call. Each
 * forwarder tests its pointer first, so a compound built in code can be used before it has parts.
 */
#include "ui/controls/sliders/VoCtrlTextSlider.h"

#include "core/registry/ClassRegistry.h"

VO_REGISTER_CLASS(VoCtrlTextSlider)

VoCtrlTextSlider::VoCtrlTextSlider() {
    SetSkinID(FourCC("TSLD"));
}

void VoCtrlTextSlider::ReadFrom(VoStream& stream) {
    VoCtrl::ReadFrom(stream);
    // The cast yields null when the child is missing or has another type, and the forwarders then
    // skip that part.
    SetParts(dynamic_cast<VoCtrl*>(FindSubView(kTextPartID)),
             dynamic_cast<VoCtrlSlider*>(FindSubView(kSliderPartID)));
}

void VoCtrlTextSlider::SetParts(VoCtrl* text, VoCtrlSlider* slider) {
    text_ = text;
    slider_ = slider;
}

VoView* VoCtrlTextSlider::Clone() {
    auto* copy = new VoCtrlTextSlider();
    copy->CopyFrom(*this);
    // The base copy knows nothing of these two pointers, so they are handed over separately.
    copy->SetParts(text_.Get(), slider_.Get());
    return copy;
}

void VoCtrlTextSlider::SetText(const VoString& text, bool) {
    if (text_) text_->SetText(VoString(text), false);
}

void VoCtrlTextSlider::JustifyTextLeft() {
    if (text_) text_->SetJustify(kVoJustifyLeft);
}

void VoCtrlTextSlider::SetHorizontal() {
    if (slider_) slider_->SetHorizontal();
}

void VoCtrlTextSlider::SetVertical() {
    if (slider_) slider_->SetVertical();
}

void VoCtrlTextSlider::SetValue(int32_t value) {
    if (slider_) slider_->SetValue(static_cast<float>(value), 1.0f, true);
}

void VoCtrlTextSlider::MoveThumbTo(int32_t position) {
    if (slider_) slider_->MoveThumbTo(position, true);
}

void VoCtrlTextSlider::SetRange(float min, float max) {
    if (slider_) slider_->SetRange(min, max);
}

int32_t VoCtrlTextSlider::GetValue() const {
    return slider_ ? static_cast<int32_t>(slider_->GetValue()) : 0;
}

void VoCtrlTextSlider::Layout(int32_t split) {
    if (!text_ || !slider_) return;
    const VoRect bounds = GetLocalBounds();
    // Narrowing to 16 bits means sizes must stay within 32767.
    const auto cut = [](int32_t v) { return static_cast<int16_t>(v); };
    const int32_t y = slider_->GetPosition().y;
    // With local bounds 200 wide and split 60, the slider becomes 140 wide at x 60 and the text
    // part 60 wide. The slider keeps its y.
    slider_->SetSizeFromRect(CP_Rect(0, 0, cut(bounds.right - split), cut(bounds.bottom - bounds.top)), false,
                             false);
    slider_->SetPosition(VoPoint(split, y), false);
    text_->SetSizeFromRect(CP_Rect(0, 0, cut(split), cut(bounds.bottom - bounds.top)), false, false);
}
