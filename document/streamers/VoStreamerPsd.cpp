#include "document/streamers/VoStreamerPsd.h"

#include <vector>

#include "core/init/ModuleInit.h"
#include "core/settings/VoGlobals.h"
#include "core/streamers/VoStreamerRegistry.h"
#include "core/streaming/VoStream.h"
#include "document/layers/VoImageLayer.h"
#include "document/streamers/VoPsdImageStreamInfo.h"
#include "formats/psd/VoPsdImageFile.h"
#include "image/core/VoImage.h"

VO_REGISTER_STREAMER(VoStreamerPsd)

namespace {

VoString DefaultLayerName() {
    const VoGlobals* globals = VoGlobals::Get();
    VoString name = globals ? globals->GetString(FourCC("9266")) : VoString();
    return name.empty() ? VoString("Layer") : name;
}

// A sub-layer's pixels as the file takes them. A layer's own picture sits at the layer's position; only
// a layer without one (an effect) gives its rendered image, which covers the picture from its top left.
// A rendered image laid over a picture holds the layers below as well, so it would repeat them in every
// record of a file saved after a render.
VoPsdLayerImage FileLayer(const VoLayer& layer) {
    VoPsdLayerImage out;
    out.name = layer.NameRef();
    if (const VoImage* own = layer.GetSourceImage()) {
        out.image = own;
        VoPoint at;
        layer.GetPosition(at);
        out.left = at.x;
        out.top = at.y;
    } else {
        out.image = layer.GetDisplayImage();
    }
    return out;
}

}  // namespace

bool VoStreamerPsd::CanRead(VoStream& stream, VoString& kind) {
    if (!VoIsPsdStream(stream)) return false;
    kind = "VoImage";
    return true;
}

void VoStreamerPsd::Read(VoStream& stream, VoSmartPtr<VoStreamable>& result,
                         const VoSmartPtr<VoStreamingInfo>&, int32_t) {
    VoPsdContents contents;
    if (!VoReadPsdStream(stream, contents)) return;
    VoSmartPtr<VoImageLayer> root(new VoImageLayer());
    for (const VoPsdLayer& record : contents.layers) {
        VoSmartPtr<VoImageLayer> layer(new VoImageLayer());
        layer->SetSourceImage(record.image.Get());
        layer->SetName(record.name.empty() ? DefaultLayerName() : record.name);
        layer->SetPosition(VoPoint(record.left, record.top));
        layer->SetOpacity(record.opacity);
        layer->SetVisible(record.visible, nullptr);
        root->AppendSubLayer(layer.Get());
    }
    if (contents.layers.empty())
        root->SetSourceImage(contents.merged.Get());
    else
        root->SetRenderedImage(contents.merged.Get());
    result = VoSmartPtr<VoStreamable>(root);
}

bool VoStreamerPsd::Write(VoStream& stream, VoStreamable* object, const VoSmartPtr<VoStreamingInfo>& info,
                          int32_t) {
    VoString name = "TSY";
    bool flatten = false;
    if (const auto* imageInfo = dynamic_cast<const VoImageStreamInfo*>(info.Get()))
        if (!imageInfo->GetName().empty()) name = imageInfo->GetName();
    if (const auto* psdInfo = dynamic_cast<const VoPsdImageStreamInfo*>(info.Get()))
        flatten = psdInfo->GetFlatten();

    if (const auto* image = dynamic_cast<const VoImage*>(object))
        return VoWritePsdStream(stream, *image, {{name, image, 0, 0}}, true, flatten);
    auto* layer = dynamic_cast<VoLayer*>(object);
    // A layer that gave its output up holds only a small copy of it: written, the file would hold that
    // copy as the picture, so nothing is written.
    if (!layer || layer->OutputReleased()) return false;
    const VoImage* picture = layer->GetDisplayImage();
    if (!picture) return false;
    std::vector<VoPsdLayerImage> layers;
    const bool bare = !layer->HasSubLayers();
    if (bare) {
        if (!flatten && layer->NameRef().empty()) layer->SetName(DefaultLayerName());
        layers.push_back({layer->NameRef(), picture, 0, 0});
    } else {
        for (const VoLayerPtr& sub : layer->SubLayers()) {
            if (!sub->GetSourceImage() && sub->OutputReleased()) return false;
            layers.push_back(FileLayer(*sub));
        }
    }
    return VoWritePsdStream(stream, *picture, layers, bare, flatten);
}
