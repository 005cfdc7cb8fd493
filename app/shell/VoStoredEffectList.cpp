/*
 * Turns the layers under a root into a memory stream and such a stream back into effect layers.
 * Writing first clears the selection on the live layers themselves. Reading takes a decimal count,
 * then builds records one by one through a class check.
 */
#include "app/shell/VoStoredEffectList.h"

#include <exception>

#include "core/streamers/VoStreamerRegistry.h"
#include "core/streamers/VoTextFileStreamer.h"
#include "core/streaming/VoParserText.h"
#include "document/catalog/VoEffectCatalog.h"
#include "document/layers/VoEffectLayer.h"
#include "document/undo/VoLayerSetStream.h"
#include "platform/CP_BaseException.h"

namespace {

bool IsEffectClass(const VoString& name) {
    return name == "VoEffectLayer" || IsPrototypeClassRegistered(name);
}

}  // namespace

VoSmartPtr<VoMemoryStream> WriteStoredEffectList(VoLayer& root) {
    for (const VoLayerPtr& layer : CollectLayerSet(root))
        layer->SetSelected(false);
    return WriteLayerSetStream(root);
}

VoLayerList ReadStoredEffectList(VoMemoryStream& list) {
    VoLayerList out;
    try {
        list.Open();
        list.SetPosition(0);
        VoSmartPtr<VoParser> parser(new VoParserText(&list));
        list.SetParser(parser.Get());
        VoString token;
        list.ReadToken(token);
        char* end = nullptr;
        const long long count = std::strtoll(token.c_str(), &end, 10);
        // Text such as "3x" leaves end on the 'x' and yields an empty list; "0" passes and reads
        // nothing.
        if (token.empty() || *end != '\0' || count < 0) return out;
        VoStreamerUI streamer;
        streamer.SetRootClassCheck(&IsEffectClass);
        for (long long i = 0; i < count && !list.AtEnd(); ++i) {
            VoSmartPtr<VoStreamable> object;
            streamer.Read(list, object, VoEmptyStreamingInfo(), 0);
            // A refused record that was read to its end gives null here and is skipped by the cast
            // below.
            if (!object && !streamer.LastReadEnded()) break;
            auto* effect = dynamic_cast<VoEffectLayer*>(object.Get());
            if (!effect) continue;
            effect->SetSelected(false);
            effect->SetDirty(true, true);
            VoLayerPtr held;
            held = effect;
            out.push_back(held);
        }
    } catch (const CP_BaseException&) {
    } catch (const std::exception&) {
    }
    // Exceptions also arrive here, so if the third record throws, effects from the first two are
    // still returned.
    return out;
}
