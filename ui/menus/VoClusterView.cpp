#include "ui/menus/VoClusterView.h"

#include "core/registry/ClassRegistry.h"
#include "core/streaming/VoStream.h"
#include "os/Debug.h"

VO_REGISTER_CLASS(VoClusterView)

namespace {
// Far more pairs than any layout holds: a count beyond it in a legacy stream is damage.
constexpr uint32_t kMaxLegacyPairs = 4096;
}  // namespace

void VoClusterView::ReadFrom(VoStream& stream) {
    // The view's reading only: the cluster loads its file itself, with its variables defined.
    VoView::ReadFrom(stream);
    auto& pairs = variables_.Get();
    if (stream.GetVersion() < 1.0f) {
        SetIncludePath(stream.ReadString());
        const uint32_t count = stream.ReadUInt32();
        for (uint32_t i = 0; i < count && i < kMaxLegacyPairs && !stream.AtEnd(); ++i) {
            VoString name = stream.ReadString();
            VoString value = stream.ReadString();
            pairs.emplace_back(std::move(name), std::move(value));
        }
    }
    if (GetIncludePath().empty()) return;
    VoSmartPtr<VoView> view(LoadIncluded(GetIncludePath(), &pairs));
    if (!view) {
        os::OutputDebugStringA(("Orvelle: cluster view: \"" + GetIncludePath() + "\" gives no view").c_str());
        return;
    }
    AddSubView(view, false);
}

void VoClusterView::WriteTo(VoStream& stream) {
    VoIncludeView::WriteTo(stream);
    if (stream.GetVersion() >= 1.0f) return;
    const auto& pairs = variables_.Get();
    stream.WriteInt32(static_cast<int32_t>(pairs.size()), "NumVals");
    for (const auto& [name, value] : pairs) {
        stream.WriteString(name);
        stream.WriteString(value);
    }
}

VoView* VoClusterView::Clone() {
    auto* copy = new VoClusterView();
    copy->CopyClusterPart(*this);
    return copy;
}
