// Steps the light-casting effects' renders share: the output holding the whole picture, the selection
// mask, the darkening of the reveal mode, the ray texture and the fade-segment crossings.
#pragma once

#include <cstdint>
#include <vector>

#include "core/geometry/VoFPoint2d.h"
#include "core/geometry/VoRect.h"
#include "effects/shared/RenderValues.h"
#include "image/core/VoTypedImage.h"
#include "os/Files.h"
#include "platform/VoSmartPtr.h"
#include "render/placements/VoSegmentPlacements.h"

class VoEffectLayer;
class VoKeptLayer;
class VoRenderRequest;

// Prepares the effect's rendered image over the document bounds holding the whole picture (each shape
// composes over the whole output, so a part left lit would be lit twice): a kept one is restored through
// kept, which the render then tells every part it draws over. The request's dirty rectangle joins the
// effect's. With untaken, the picture's copy over that part is left to the caller (VoKeptLayer::Restore);
// a fresh output of a plain picture's kind and size is then made unfilled, all of it untaken.
VoImage& PrepareLightOutput(VoEffectLayer& effect, VoRenderRequest& request, VoKeptLayer& kept,
                            VoRect* untaken = nullptr);
// The picture copied into the output over untaken outside laid (the part a compose writes whole from the
// picture itself); untaken is then empty.
void TakePictureOutside(VoImage& output, const VoImage& picture, VoRect& untaken, const VoRect& laid);
// The request's selection mask copied into mask (the output's size), zeros where it has none.
void CopySelectionMask(VoTypedImage<PxAlphaByte>& mask, const VoRenderRequest& request);
// Black at alpha over the output through a copy of the mask (inverted first when invert), the
// lighten-protect mask taken out of it.
void DarkenThroughMask(VoImage& output, const VoImage& mask, bool invert, const VoImage& lightenProtect,
                       uint8_t alpha);
// The grey masks records' rays are weighted with (see MakeTextureMask), one row high (the rays read the
// texture's first row): of the texture a record holds, else of the file its path names, the default
// texture for an empty path. The masks of files are kept
// for every caster of the program (renders run on one thread at a time) while the file the path
// resolves to is the same and unchanged, so neither a re-render nor a new caster's first render reads a
// file read before.
class VoRayTextureMasks {
public:
    VoSmartPtr<VoImage> Of(const VoSmartPtr<VoImage>& held, const VoString& path);

private:
    struct Kept {
        VoString file;
        os::FileStamp stamp;
        VoSmartPtr<VoImage> mask;
    };
    // The last few, latest first: casters mostly share one or two textures.
    static std::vector<Kept>& KeptMasks();
};

// The part of a w x h light image to work in when only `lit` may be above alpha 0, every other pixel one
// colour at alpha 0, and the image is softened by SoftenImageRgba8 with the radius: lit grown by the
// reach of the two box passes and a pixel more, so that the part softens to the bytes of the whole and
// the rest stays as it was. One pixel at the origin when lit is empty: the passes still make their
// steps, and a pixel of alpha 0 composes to nothing.
VoRect SoftenedLightPart(const VoRect& lit, float radius, int32_t w, int32_t h);

// A fade segment as the ray passes test it: single-precision ends and the share of a crossing ray kept.
struct VoFadeCrossing {
    VoFPoint2d start, end;
    float keep;
};

// The segments of the list holding a FadeRecord (one with a "Fade" percent; a non-finite one is taken
// as its default); others are left out.
template <class FadeRecord>
std::vector<VoFadeCrossing> FadeCrossings(const VoSegmentPlacements& list) {
    std::vector<VoFadeCrossing> out;
    for (const VoSegmentPlace& f : list) {
        auto* record = dynamic_cast<const FadeRecord*>(f.GetAuxData());
        if (!record) continue;
        const VoDSegment& s = f.GetSegment();
        out.push_back({VoFPoint2d(static_cast<float>(s.start.x), static_cast<float>(s.start.y)),
                       VoFPoint2d(static_cast<float>(s.end.x), static_cast<float>(s.end.y)),
                       1.0f - FiniteOr(record->Fade.Get(), record->Fade.GetDefault()) * kPercent});
    }
    return out;
}
