// What a host run must hand back, made in this process: the stored effect list of the answer
// re-applied by the program's own applier over the picture and mask of the exchange file sent.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "app/shell/VoHostExchange.h"
#include "app/shell/VoProccessLastFilter.h"
#include "app/shell/VoStoredEffectList.h"
#include "core/streaming/VoMemoryStream.h"

namespace host_reapply {

struct Reapplied {
    VoHostImageFields sent;  // the exchange file as the program decodes it
    size_t effects = 0;      // layers read from the list
    VoImagePtr picture;      // their render over the sent picture
};

// The layers of a stored list's bytes, read as the program reads them.
template <typename Bytes>
VoLayerList ReadList(const Bytes& list) {
    VoMemoryStream stream(new uint8_t[list.size()], uint32_t(list.size()), true);
    std::copy(list.begin(), list.end(), stream.Data());
    return ReadStoredEffectList(stream);
}

template <typename Bytes>
Reapplied Reapply(const std::vector<uint8_t>& exchangeFile, const Bytes& list) {
    Reapplied out;
    DecodeHostImageFile(exchangeFile.data(), exchangeFile.size(), true, out.sent);
    const VoLayerList layers = ReadList(list);
    out.effects = layers.size();
    VoProccessLastFilter applier;
    applier.SetImage(out.sent.picture);
    applier.SetMask(out.sent.mask);
    applier.SetLayers(layers);
    applier.Apply(out.picture);
    return out;
}

}  // namespace host_reapply
