#include "app/dialogs/VoTintPreference.h"

#include <cstdio>
#include <string>

#include "app/dialogs/VoDialogWindows.h"
#include "core/settings/VoGlobals.h"
#include "core/settings/VoPreferenceObj.h"
#include "core/streaming/VoMemoryStream.h"
#include "core/streaming/VoParserText.h"
#include "ui/skins/VoSkin.h"
#include "ui/skins/VoSkinMember.h"
#include "ui/views/VoView.h"
#include "ui/windows/VOAppWindow.h"

namespace {

std::string FloatText(float value) {
    char text[32];
    std::snprintf(text, sizeof(text), "%.9g", static_cast<double>(value));
    return text;
}

// The value in "Name(value)" of the text replaced; false when the name is not there.
bool ReplaceValue(std::string& text, const char* name, const std::string& value) {
    const std::string open = std::string(name) + "(";
    const size_t at = text.find(open);
    if (at == std::string::npos) return false;
    const size_t from = at + open.size();
    const size_t close = text.find(')', from);
    if (close == std::string::npos) return false;
    text.replace(from, close - from, value);
    return true;
}

// The tint's own text form with two values changed is read back into the same object, which binds its
// components again as it reads: the preference keeps its identity, bindings and select colour.
void SetTintValues(VoColorAdjustmentObj& tint, const float* hue, const float* sat) {
    VoMemoryStream out;
    out.Open();
    UseTextEncoding(out);
    out.SetVersion(1.31f);
    tint.WriteTo(out);
    std::string text(reinterpret_cast<const char*>(out.Data()), out.GetLength());
    if (hue && !ReplaceValue(text, "Hue", FloatText(*hue))) return;
    if (sat && !ReplaceValue(text, "Sat", FloatText(*sat))) return;
    VoMemoryStream in;
    in.Open();
    UseTextEncoding(in);
    in.WriteRaw(text.data(), static_cast<uint32_t>(text.size()));
    in.SetPosition(0);
    in.SetVersion(1.31f);
    tint.ReadFrom(in);
}

}  // namespace

VoColorAdjustmentObj* FindInterfaceTint() {
    VoGlobals* g = VoGlobals::Get();
    return g ? dynamic_cast<VoColorAdjustmentObj*>(g->FindPreference(FourCC("TinP"))) : nullptr;
}

void SetTintHueAndSat(VoColorAdjustmentObj& tint, float hue, float sat) {
    SetTintValues(tint, &hue, &sat);
}

void SetTintHue(VoColorAdjustmentObj& tint, float hue) {
    SetTintValues(tint, &hue, nullptr);
}

void RefreshHoldingWindow(VoView& view) {
    VoView* window = view.GetHostWindow();
    if (!window) window = DialogHost();
    if (window) window->Refresh(true);
}

void ShowNewTint(VoView& view) {
    if (VoSkin* skin = VoSkin::Global()) skin->DropImages();
    BumpSkinStamp();
    RefreshHoldingWindow(view);
}
