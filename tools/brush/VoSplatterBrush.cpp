/*
 * Turns a list of four-character codes into the tip images of a multi-brush. The constructor
 * installs that brush, and reading the tool from a stream ends by loading one picture per code
 * from the preferred resource folder.
 */
#include "tools/brush/VoSplatterBrush.h"

#include <cstdio>

#include "core/registry/ClassRegistry.h"
#include "core/settings/PathPreference.h"
#include "core/settings/VoGlobals.h"
#include "core/settings/VoSettingsRecords.h"
#include "document/layers/LoadImageFile.h"

VO_REGISTER_CLASS(VoSplatterBrush)

namespace {
constexpr VoID kResourceFolder = FourCC("ApFl");
constexpr int kSplatterCount = 15;
}  // namespace

VoSplatterBrush::VoSplatterBrush() {
    VoSmartPtr<VoBrush> multi(new VoMultiBrush());
    ReplaceBrush(multi.Get());
}

void VoSplatterBrush::CopyFrom(const VoTool& source) {
    VoToolPushLine::CopyFrom(source);
    if (auto* s = dynamic_cast<const VoSplatterBrush*>(&source)) splatters_.Set(s->splatters_.Get());
}

VoView* VoSplatterBrush::Clone() {
    auto* copy = new VoSplatterBrush();
    copy->CopyFrom(*this);
    return copy;
}

// 'Sp07' gives 0 * 10 + 7 = 7 and so Splatter07.png, while 'Sp00', 'Sp16' and malformed codes give
// an empty name.
VoString VoSplatterBrush::FileOf(VoID code) {
    // 'Sp01' .. 'Sp15': "Sp" and two decimal digits.
    const char c[4] = {static_cast<char>(code >> 24), static_cast<char>(code >> 16),
                       static_cast<char>(code >> 8), static_cast<char>(code)};
    if (c[0] != 'S' || c[1] != 'p' || c[2] < '0' || c[2] > '9' || c[3] < '0' || c[3] > '9') return VoString();
    const int n = (c[2] - '0') * 10 + (c[3] - '0');
    if (n < 1 || n > kSplatterCount) return VoString();
    char name[40];
    std::snprintf(name, sizeof name, "Splatters\\Splatter%02d.png", n);
    return VoString(name);
}

void VoSplatterBrush::ReadFrom(VoStream& stream) {
    VoToolPushLine::ReadFrom(stream);
    LoadSplatters();
}

void VoSplatterBrush::LoadSplatters() {
    VoMultiBrush* brush = GetMultiBrush();
    if (!brush) return;
    VoString folder;
    VoGlobals* g = VoGlobals::Get();
    if (auto* path = FindPathPreference(g, kResourceFolder)) folder = path->path;
    // The file name is appended directly, so the folder needs its separator; an empty folder stays
    // empty and the name remains relative.
    if (!folder.empty() && folder.back() != '\\') folder += "\\";
    const VoIDList& codes = splatters_.Get();
    for (size_t i = 0; i < codes.size(); ++i) {
        const VoString file = FileOf(codes[i]);
        VoImagePtr image;
        if (!file.empty()) image = LoadImageFile(folder + file, true, false);
        // The slot is the code's place in the list. A code without a file still passes a null
        // image, so with an unusable second code the third still goes to slot 2.
        brush->SetTip(image.Get(), static_cast<uint32_t>(i));
    }
}
