// The material panel's values: each control's current value in the control's units, the button a choice
// group shows, and, for the four map groups, the name label's text sent on the way.
#include <string>

#include "core/actions/VoActionHandler.h"
#include "core/actions/VoActionIDActionData.h"
#include "core/paths/VoPathFunctions.h"
#include "core/settings/VoGlobals.h"
#include "render/material/VoMaterialControls.h"

using namespace vo_material;

namespace {

// The string id spelt by a number's decimal digits ('1684').
VoID DigitsId(int32_t number) {
    const std::string digits = std::to_string(number);
    VoID id = 0;
    // Each character shifts the earlier ones up a byte, so the first digit ends highest: 1684
    // gives the bytes 0x31 0x36 0x38 0x34. The numbers passed in this file all have four digits,
    // which fill four bytes.
    for (char c : digits)
        id = (id << 8) | static_cast<uint8_t>(c);
    return id;
}

VoString LookupMaterialString(VoID code) {
    VoGlobals* globals = VoGlobals::Get();
    // Without globals the name is a default VoString, so a group can still answer with its button.
    return globals ? globals->GetString(code) : VoString();
}

// Wraps a button id as a choice under its group's type; the smart pointer takes over the new
// object.
VoSmartPtr<VoActionData> Answer(VoID type, int32_t button) {
    return VoSmartPtr<VoActionData>(new VoActionIDActionData(type, button));
}

// A map group's button for a choice value and the string id of its label (0 for none).
struct MapButton {
    int32_t button;
    VoID label;
};

// The letters are matched before the preset numbers. They cannot collide, as the presets stop at
// 18 and the lowest letter, 'B', is 66.
MapButton ReflectionButton(uint8_t value) {
    switch (value) {
        case 'C':
            return {msg::kReflectionC.id, DigitsId(1684)};
        case 'G':
            return {msg::kReflectionG.id, DigitsId(1685)};
        case 'S':
            return {msg::kReflectionS.id, DigitsId(1686)};
        case 'P':
            return {msg::kReflectionStreaks.id, DigitsId(1687)};
        case 'B':
            return {msg::kReflectionRings.id, DigitsId(1688)};
        case 'I':
            return {msg::kReflectionI.id, DigitsId(1706)};
        default:
            break;
    }
    // Preset ids run on from the first one, so 1 gives 8208 and 18 gives 8225. The sum means
    // something only for 1 to 18, which the tests below ensure before using it.
    const int32_t preset = msg::kReflectionPresetFirst.id - 1 + value;
    // The labels run from '1689' for 1 to '1701' for 13.
    if (value >= 1 && value <= 13) return {preset, DigitsId(1688 + value)};
    // Preset 14 has a label outside the run, so from 15 on the offset is one less: 15 gives '1702'
    // and 18 gives '1705'.
    if (value == 14) return {preset, DigitsId(1150)};
    if (value >= 15 && value <= 18) return {preset, DigitsId(1687 + value)};
    return {msg::kReflectionFile.id, 0};
}

// 'N' carries no label because MapGroupValue sends the group's own text for it.
MapButton BumpButton(uint8_t value) {
    switch (value) {
        case 'N':
            return {msg::kBumpNone.id, 0};
        case 'D':
            return {msg::kBumpDimpled.id, DigitsId(1628)};
        case 'M':
            return {msg::kBumpStriated.id, DigitsId(1629)};
        case 'C':
            return {msg::kBumpCloth.id, DigitsId(1630)};
        default:
            break;
    }
    // Preset 1 gives button 8408 and label '1631'; preset 30 gives 8437 and '1660'.
    if (value >= 1 && value <= 30) return {msg::kBumpPresetFirst.id - 1 + value, DigitsId(1630 + value)};
    return {msg::kBumpFile.id, 0};
}

// Preset pictures 1..22; another number shows the group's no-map button and no name.
MapButton EnvironmentButton(uint8_t value) {
    // Picture 1 gives button 8701 and label '1662'; picture 22 gives 8722 and '1683'.
    if (value >= 1 && value <= 22)
        return {msg::kEnvironmentPresetFirst.id - 1 + value, DigitsId(1661 + value)};
    return {msg::kEnvironmentNone.id, 0};
}

// Preset pictures 1..32, labelled '1707' onwards.
MapButton TextureButton(uint8_t value) {
    if (value >= 1 && value <= 32) return {msg::kTexturePresetFirst.id - 1 + value, DigitsId(1706 + value)};
    return {msg::kTextureNone.id, 0};
}

// The button of a transform or bevel value among the group's buttons, else the fallback.
int32_t ButtonOf(uint8_t value, const char* values, size_t count, int32_t first, int32_t fallback) {
    // A value's index is its button's offset from first, so the order of values must match
    // consecutive button ids: index 2 with first 8311 gives 8313. The cast keeps bytes above 127
    // comparable where char is signed.
    for (size_t i = 0; i < count; ++i)
        if (static_cast<uint8_t>(values[i]) == value) return first + static_cast<int32_t>(i);
    return fallback;
}

}  // namespace

// Answers by id alone, ignoring the type. Single values are tried first, then the transform
// groups, the map groups and the bevel group; an id that fits none gets null.
VoSmartPtr<VoActionData> VoMaterial::MakeActionData(void*, VoID, int32_t id) {
    if (VoSmartPtr<VoActionData> value = ValueOf(id)) return value;
    for (int m = 0; m < kMapCount; ++m) {
        const Map map = static_cast<Map>(m);
        const MapKeys& keys = kMaps[m];
        if (id == keys.transformGroup) {
            const uint8_t value = MaterialChoiceByte(TransformMember(map).Get());
            // A value without a button shows the group's first transform.
            return Answer(keys.type, ButtonOf(value, kTransformButtons, std::size(kTransformButtons),
                                              keys.firstTransform.id, keys.firstTransform.id));
        }
    }
    for (int m = 0; m < kMapCount; ++m)
        if (id == kMaps[m].group) return MapGroupValue(static_cast<Map>(m));
    if (id != msg::kBevelGroup.id) return nullptr;
    // 'C' is also the button of any value without one.
    const int32_t button = ButtonOf(MaterialChoiceByte(bevelType.Get()), kBevelButtons,
                                    std::size(kBevelButtons), kFirstBevelButton, msg::kBevelC.id);
    return Answer(msg::kBevel, button);
}

// The float and colour controls.
VoSmartPtr<VoActionData> VoMaterial::ValueOf(int32_t id) {
    // Table controls hold fractions for the percentage units, so 0.25 is answered as 25, or as 75
    // when inverse; other units pass unchanged.
    if (const FloatControl* control = FindFloatControl(id)) {
        const float member = this->*control->member;
        float value = member;
        if (control->units == Units::kPercent) value = static_cast<float>(member * 100.0);
        if (control->units == Units::kInversePercent) value = static_cast<float>((1.0 - member) * 100.0);
        return VoSmartPtr<VoActionData>(new VoFloatActionData(value, true));
    }
    // Alpha is a 16-bit channel, so 65535 stands for 100 percent. The cases below multiply in
    // different orders, and reordering them can change the last bit of the float.
    constexpr float kPerChannel = 1.0f / 65535.0f;
    switch (id) {
        case kMainColorControl:
            return VoSmartPtr<VoActionData>(new VoColorActionData(mainColor.Get()));
        case kDirtColorControl:
            return VoSmartPtr<VoActionData>(new VoColorActionData(dirt.Get()));
        case kMainOpacity:
            return VoSmartPtr<VoActionData>(
                new VoFloatActionData(static_cast<float>(mainColor.Get().a) * 100.0f * kPerChannel, true));
        case kMainTransparency:
            // The complement of the opacity: alpha 16384 answers about 75.
            return VoSmartPtr<VoActionData>(new VoFloatActionData(
                (1.0f - static_cast<float>(mainColor.Get().a) * kPerChannel) * 100.0f, true));
        case kDirtAmount:
            return VoSmartPtr<VoActionData>(
                new VoFloatActionData(static_cast<float>(dirt.Get().a) * kPerChannel * 100.0f, true));
        default:
            return nullptr;
    }
}

// A map group's button, with the name label brought up to date.
VoSmartPtr<VoActionData> VoMaterial::MapGroupValue(Map map) {
    // Asking for the group's value has a side effect: the label is sent before the answer returns,
    // so a refresh updates both.
    const MapKeys& keys = kMaps[map];
    const uint8_t value = Choice(map);
    const VoString fileName = GetFileNameFromPath(FileMember(map).Get(), true);
    switch (map) {
        case kReflectionMap: {
            const MapButton b = ReflectionButton(value);
            // A value with no label that is neither the file value nor 'N' sends nothing here,
            // leaving the label's text as it was.
            if (b.label) SendLabelString(map, b.label);
            VoSmartPtr<VoActionData> answer = Answer(keys.type, b.button);
            if (value == keys.fileValue) SendLabel(map, fileName);
            if (value == 'N') SendLabelString(map, keys.noneText);
            return answer;
        }
        case kBumpMap: {
            const MapButton b = BumpButton(value);
            VoSmartPtr<VoActionData> answer = Answer(keys.type, b.button);
            // Unlike the reflection map, the bump map sends a label for any value, a default
            // VoString when there is no name.
            if (value == keys.fileValue)
                SendLabel(map, fileName);
            else if (value == 'N')
                SendLabelString(map, keys.noneText);
            else
                SendLabel(map, b.label ? LookupMaterialString(b.label) : VoString());
            return answer;
        }
        // The environment and texture maps answer with a button only for values other than the
        // file value and 'N'. For those two the label is sent and null returned, which the caller
        // sees just as it would an unknown id.
        default: {
            if (value == keys.fileValue) {
                SendLabel(map, fileName);
                return nullptr;
            }
            if (value == 'N') {
                SendLabelString(map, keys.noneText);
                return nullptr;
            }
            const MapButton b = map == kEnvironmentMap ? EnvironmentButton(value) : TextureButton(value);
            SendLabel(map, b.label ? LookupMaterialString(b.label) : VoString());
            return Answer(keys.type, b.button);
        }
    }
}
