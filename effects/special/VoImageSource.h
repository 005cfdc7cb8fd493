// Where a placed picture comes from: the picture itself (not streamed; its owner restores it from the
// path), an outline set by the source-placement tool (never streamed), the file's path and a one-byte
// code of the kind of source. Its streamed members join its owner's member list.
#pragma once

#include <cstdint>
#include <vector>

#include "core/geometry/VoDPoint2d.h"
#include "core/geometry/VoDPoint2dList.h"
#include "core/streaming/members/VoMemberTemplates.h"
#include "document/render/VoRenderRequest.h"

using VoPlacedSourceType = uint8_t;
inline constexpr VoPlacedSourceType kImageSourceUnset = 'U';

class VoImageSource {
public:
    explicit VoImageSource(VoSleekStreaming* owner)
        : SourcePath(owner, "SourcePath", VoString()), SourceType(owner, "SourceType", kImageSourceUnset) {}
    virtual ~VoImageSource() = default;
    VoImageSource(const VoImageSource&) = delete;
    VoImageSource& operator=(const VoImageSource&) = delete;

    // The slot of the picture, so callers can read or replace it.
    virtual VoImagePtr& ImageRef() { return picture_; }
    // The picture (shared), the outline, the path and the kind.
    void AssignSource(const VoImageSource& other) {
        picture_ = other.picture_;
        outline_ = other.outline_;
        SourcePath.Set(other.SourcePath.Get());
        SourceType.Set(other.SourceType.Get());
    }
    VoDPoint2dList& Outline() { return outline_; }

    VoMemberTemplate<VoString> SourcePath;
    VoStreamingEnumTemplate<VoPlacedSourceType> SourceType;

private:
    VoImagePtr picture_;
    VoDPoint2dList outline_;
};
