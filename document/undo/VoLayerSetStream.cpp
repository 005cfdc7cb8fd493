#include "document/undo/VoLayerSetStream.h"

#include <cstdint>
#include <exception>
#include <string>

#include "core/streamers/VoStreamerRegistry.h"
#include "core/streamers/VoTextFileStreamer.h"
#include "core/streaming/VoParserText.h"
#include "document/catalog/VoEffectCatalog.h"
#include "document/layers/VoImageLayer.h"
#include "document/layers/VoLayerKinds.h"
#include "platform/CP_BaseException.h"

namespace {

constexpr const char* kRecordDescription = "Effect Preset";

// A decimal count as the text encoder writes it: an optional minus and digits only.
bool ParseCount(const VoString& token, int32_t& count) {
    if (token.empty() || token.size() > 11) return false;
    size_t i = token[0] == '-' ? 1 : 0;
    if (i == token.size()) return false;
    for (; i < token.size(); ++i)
        if (token[i] < '0' || token[i] > '9') return false;
    const long long value = std::stoll(token);
    if (value < 0 || value > INT32_MAX) return false;
    count = static_cast<int32_t>(value);
    return true;
}

// Every read and write starts with an encoder of its own: one left by an earlier read has seen the end.
void NewTextEncoder(VoStream& stream) {
    VoSmartPtr<VoParser> parser(new VoParserText(&stream));
    stream.SetParser(parser.Get());
}

}  // namespace

bool IsInLayerSet(const VoLayer& layer) {
    return layer.GetKind() != kLayerKindBase && layer.GetKind() != kLayerKindMask;
}

VoLayerList CollectLayerSet(const VoLayer& root) {
    VoLayerList out;
    for (const VoLayerPtr& layer : root.SubLayers())
        if (layer && IsInLayerSet(*layer)) out.push_back(layer);
    return out;
}

void WriteLayerSet(VoStream& stream, const VoLayer& root) {
    NewTextEncoder(stream);
    const VoLayerList set = CollectLayerSet(root);
    stream.WriteInt32(static_cast<int32_t>(set.size()), nullptr, true);
    VoStreamerUI streamer;
    streamer.SetEnvelopeDescription(kRecordDescription);
    for (const VoLayerPtr& layer : set)
        streamer.Write(stream, layer.Get(), VoEmptyStreamingInfo(), 0);
}

VoSmartPtr<VoMemoryStream> WriteLayerSetStream(const VoLayer& root) {
    VoSmartPtr<VoMemoryStream> stream(new VoMemoryStream());
    stream->Open();
    stream->SetPosition(0);
    WriteLayerSet(*stream, root);
    stream->Close();
    return stream;
}

int32_t LayerSetIndexOf(const VoLayer& root, const VoLayer* layer) {
    if (!layer) return 0;
    int32_t counted = 0;
    for (const VoLayerPtr& sub : root.SubLayers()) {
        if (!sub) continue;
        if (IsInLayerSet(*sub)) ++counted;
        if (sub.Get() == layer) return counted - 1;
    }
    return 0;
}

bool IsRegisteredLayerClass(const VoString& className) {
    static const char* const kDocumentLayers[] = {
        "VoLayer", "VoImageLayer", "VoMaskLayer", "VoTransparencyLayer", "VoTypeLayer", "VoEffectLayer"};
    for (const char* name : kDocumentLayers)
        if (className == name) return true;
    return IsPrototypeClassRegistered(className);
}

bool ReadLayerSetStream(VoStream& stream, VoLayerList& out) {
    out.clear();
    VoLayerList read;
    try {
        stream.SetPosition(0);
        NewTextEncoder(stream);
        VoString token;
        stream.ReadToken(token);
        int32_t count = 0;
        if (!ParseCount(token, count)) return false;
        VoStreamerUI streamer;
        streamer.SetRootClassCheck([](const VoString& name) { return IsRegisteredLayerClass(name); });
        streamer.SetRootCheck(
            [](const VoStreamable& o) { return dynamic_cast<const VoLayer*>(&o) != nullptr; });
        // No room is reserved for the count: a record that does not read ends the loop.
        for (int32_t i = 0; i < count; ++i) {
            VoSmartPtr<VoStreamable> object;
            streamer.Read(stream, object, VoEmptyStreamingInfo(), 0);
            auto* layer = dynamic_cast<VoLayer*>(object.Get());
            if (!layer || !streamer.LastReadEnded()) return false;
            VoLayerPtr held;
            held = layer;
            RestoreGroupKinds(*layer);
            read.push_back(held);
        }
    } catch (const CP_BaseException&) {
        return false;
    } catch (const std::exception&) {
        return false;
    }
    out.swap(read);
    return true;
}

bool ReadLayerPresetStream(VoStream& stream, VoLayerList& out, std::vector<VoString>& missing) {
    out.clear();
    try {
        stream.SetPosition(0);
        NewTextEncoder(stream);
        VoString token;
        stream.ReadToken(token);
        int32_t count = 0;
        if (!ParseCount(token, count)) return false;
        bool refused = false;
        VoStreamerUI streamer;
        streamer.SetRootClassCheck([&](const VoString& name) {
            refused = !IsRegisteredLayerClass(name);
            if (refused) missing.push_back(name);
            return !refused;
        });
        streamer.SetRootCheck(
            [](const VoStreamable& o) { return dynamic_cast<const VoLayer*>(&o) != nullptr; });
        for (int32_t i = 0; i < count; ++i) {
            refused = false;
            VoSmartPtr<VoStreamable> object;
            streamer.Read(stream, object, VoEmptyStreamingInfo(), 0);
            if (!streamer.LastReadEnded()) break;
            if (refused) continue;
            auto* layer = dynamic_cast<VoLayer*>(object.Get());
            if (!layer) break;
            VoLayerPtr held;
            held = layer;
            RestoreGroupKinds(*layer);
            out.push_back(held);
        }
    } catch (const CP_BaseException&) {
    } catch (const std::exception&) {
    }
    return true;
}

namespace {

// A restored layer shows the picture of the layer it replaces, of the same class and name at the same
// place, until it renders again: the rows' thumbnails and the canvas stay filled while several quick
// undos are worked off. Its whole bounds are dirty all the same.
void LendPicture(VoLayer& from, VoLayer& to) {
    if (from.ClassName() != to.ClassName() || from.NameRef() != to.NameRef()) return;
    // Not an image layer's picture that is its image: the borrower would compose into it.
    const bool ownPicture = dynamic_cast<VoImageLayer*>(&from) &&
                            from.RenderedImageRef().Get() == from.GetSourceImage();
    if (!to.RenderedImageRef() && from.RenderedImageRef() && !ownPicture)
        to.RenderedImageRef() = from.RenderedImageRef();
    const VoLayerList& old = from.SubLayers();
    const VoLayerList& restored = to.SubLayers();
    for (size_t i = 0; i < old.size() && i < restored.size(); ++i)
        if (old[i] && restored[i]) LendPicture(*old[i], *restored[i]);
}

// A layer composes onto a picture it holds only where it is dirty: every restored layer, the layers
// inside a group too, names its whole bounds, or a lent picture would stand for what it draws (a
// group's picture, read before its place was, named no area and was drawn as nothing).
void DirtyOverItsBounds(VoLayer& layer) {
    layer.SetDirty(true, true);
    VoRect bounds;
    layer.AddDirtyRect(layer.GetBounds(bounds));
    for (const VoLayerPtr& sub : layer.SubLayers())
        if (sub) DirtyOverItsBounds(*sub);
}

}  // namespace

void ReplaceLayerSet(VoLayer& root, const VoLayerList& layers) {
    const VoLayerList going = CollectLayerSet(root);
    for (size_t i = 0; i < going.size() && i < layers.size(); ++i)
        if (going[i] && layers[i]) LendPicture(*going[i], *layers[i]);
    for (const VoLayerPtr& layer : going)
        root.RemoveSubLayer(layer.Get());
    for (const VoLayerPtr& layer : layers) {
        if (!layer) continue;
        root.AppendSubLayer(layer.Get());
        DirtyOverItsBounds(*layer);
    }
    root.SetDirty(true, true);
}
