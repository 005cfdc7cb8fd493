// The icons that follow the pointer while something is dragged: chosen by the kind of the object the
// drag carries, drawn from the skin.
#include <exception>

#include "app/docview/VoDocumentView.h"
#include "core/registry/ClassRegistry.h"
#include "core/settings/VoGlobals.h"
#include "core/streamers/VoStreamerRegistry.h"
#include "core/streamers/VoTextFileStreamer.h"
#include "core/streaming/VoMemoryStream.h"
#include "core/streaming/VoParserText.h"
#include "document/layers/VoEffectLayer.h"
#include "document/layers/VoImageLayer.h"
#include "document/undo/VoLayerSetStream.h"
#include "platform/CP_BaseException.h"
#include "ui/skins/VoSkin.h"

namespace {

constexpr VoID kImageLayerIcon = FourCC("CIIL");
constexpr VoID kEffectLayerIcon = FourCC("CIEL");
constexpr VoID kImageIcon = FourCC("CIII");

// Only layers and pictures may be built from a drag's bytes: a stream can come from anywhere.
bool IsDragClass(const VoString& name) {
    if (IsRegisteredLayerClass(name)) return true;
    return name.find("Image") != VoString::npos && ClassRegistry::Instance().Find(name) != nullptr;
}

VoID DragIconTile(VoStreamable* object) {
    if (dynamic_cast<VoImageLayer*>(object)) return kImageLayerIcon;
    if (dynamic_cast<VoEffectLayer*>(object)) return kEffectLayerIcon;
    if (dynamic_cast<VoImage*>(object)) return kImageIcon;
    return 0;
}

}  // namespace

VoSmartPtr<VoMemoryStream> VoDocumentView::MakeDragStream(VoStreamable& object) {
    VoSmartPtr<VoMemoryStream> stream(new VoMemoryStream());
    stream->Open();
    stream->SetPosition(0);
    VoSmartPtr<VoParser> parser(new VoParserText(stream.Get()));
    stream->SetParser(parser.Get());
    VoStreamerUI streamer;
    streamer.Write(*stream, &object, VoEmptyStreamingInfo(), 0);
    stream->Close();
    return stream;
}

VoSmartPtr<VoImage> VoDocumentView::GetDragIcon(const VoSmartPtr<CP_M_ReferenceCounted>& object) {
    auto* stream = dynamic_cast<VoMemoryStream*>(object.Get());
    if (!stream) return nullptr;
    VoSmartPtr<VoStreamable> read;
    try {
        stream->Open();
        stream->SetPosition(0);
        VoSmartPtr<VoParser> parser(new VoParserText(stream));
        stream->SetParser(parser.Get());
        VoStreamerUI streamer;
        streamer.SetRootClassCheck(&IsDragClass);
        streamer.Read(*stream, read, VoEmptyStreamingInfo(), 0);
        stream->Close();
        // A record cut short is no object, whatever part of it was read.
        if (!streamer.LastReadEnded()) return nullptr;
    } catch (const CP_BaseException&) {
        return nullptr;
    } catch (const std::exception&) {
        return nullptr;
    }
    const VoID tile = DragIconTile(read.Get());
    if (tile == 0) return nullptr;
    VoGlobals* globals = VoGlobals::Get();
    auto* skin = globals ? dynamic_cast<VoSkin*>(globals->GetSkinRegistry()) : nullptr;
    VoSkinEntry* entry = skin ? skin->Find(tile) : nullptr;
    return entry ? entry->GetImage() : nullptr;
}
