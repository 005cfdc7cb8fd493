/*
 * Sets up the flare effect and covers its offered prototype, streaming, copying, rescaling and
 * step count. Flare values live in three places: a VoFlareData record attached to an ellipse, the
 * shared record streamed after the layer's own data, and the edit record, which reading fills from
 * the first ellipse.
 */
#include "effects/flare/VoEffectFlare.h"

#include <cctype>

#include "core/registry/ClassRegistry.h"
#include "core/streaming/VoStream.h"
#include "document/catalog/VoEffectCatalog.h"
#include "document/render/VoRenderRequest.h"

VO_REGISTER_CLASS(VoEffectFlare)

namespace {

// Acts only on a call with start true; otherwise it returns without touching the catalogue.
void RegisterFlarePrototype(bool start) {
    if (!start) return;
    VoSmartPtr<VoEffectLayer> prototype(new VoEffectFlare());
    AddOfferedPrototype(EffectPrototypes(), prototype.Get());
}
const ModuleInit::AddToLate kFlarePrototype(&RegisterFlarePrototype);

// Whether the next thing in the stream opens a brace block; the position is kept. Text skips blanks.
bool NextOpensBlock(VoStream& stream) {
    // In text, two blanks and a brace give true, with the position back at the first blank. In
    // other encodings the first byte alone decides. A stream that ends before anything else is
    // found gives false.
    if (stream.AtEnd()) return false;
    const uint32_t start = stream.GetPosition();
    const bool text = stream.GetParser()->IsTextEncoding();
    char c = 0;
    bool brace = false;
    while (stream.ReadRaw(&c, 1) == 1) {
        if (text && std::isspace(static_cast<unsigned char>(c))) continue;
        brace = c == '{';
        break;
    }
    stream.SetPosition(start);
    return brace;
}

}  // namespace

float VoEffectFlare::FlareApplyCounter = 0.0f;

// The base gets these pointers before the flare's own members are constructed, so it must not
// reach those members through them yet.
VoEffectFlare::VoEffectFlare() : VoShading(this, this, this) {
    SetKindCode(FourCC("EFlr"));
    SetGroupCode(FourCC("GFlr"));
    SetPanelFileName("Flare.iqu");
    SetActivationAction(activation_msg::kFlare);
    // The template's values differ from its defaults, so a copy of it writes them.
    TemplateEllipse.Center.Set(VoDPoint2d(100, 100));
    TemplateEllipse.Radii.Set(VoDPoint2d(75, 75));
}

VoEffectFlare::~VoEffectFlare() = default;

void VoEffectFlare::WriteTo(VoStream& stream) {
    VoEffectLayer::WriteTo(stream);
    SharedFlareData.WriteTo(stream);
}

void VoEffectFlare::ReadFrom(VoStream& stream) {
    VoEffectLayer::ReadFrom(stream);
    // Streams from elsewhere may lack the block; then the shared record keeps its values.
    if (NextOpensBlock(stream)) SharedFlareData.ReadFrom(stream);
    // Copies the first ellipse's record by value; without ellipses, or with other auxiliary data,
    // the edit record stays as it was.
    if (!Ellipses.Get().empty())
        if (auto* first = dynamic_cast<VoFlareData*>(Ellipses.Get()[0].GetAuxData())) EditFlareData = *first;
}

// Starts from a default-constructed flare and copies base by base, then member by member. A new
// member has to be added here too, or a clone silently keeps its default. The caller receives a
// bare pointer to the new object.
VoLayer* VoEffectFlare::Clone() const {
    auto* copy = new VoEffectFlare();
    copy->VoEffectLayer::Assign(*this);
    copy->VoShading::Assign(*this);
    copy->VoPreset::Assign(*this);
    copy->RenderScale = RenderScale;
    copy->FlareType.Set(FlareType.Get());
    copy->UIType.Set(UIType.Get());
    copy->SubMenu.Set(SubMenu.Get());
    copy->Follow.Set(Follow.Get());
    copy->AtMask.Set(AtMask.Get());
    copy->Crop.Set(Crop.Get());
    copy->SharedFlareData = SharedFlareData;
    copy->Ellipses.Assign(Ellipses);
    copy->TemplateEllipse.Assign(TemplateEllipse);
    copy->EditFlareData = EditFlareData;
    copy->Intilize.Set(Intilize.Get());
    copy->LastLayerWidth = LastLayerWidth;
    copy->LastLayerHeight = LastLayerHeight;
    copy->BodyGain = BodyGain;
    copy->BodyEdge = BodyEdge;
    copy->BodyContrast = BodyContrast;
    copy->splitRegions_ = splitRegions_;
    copy->invertedSearch_ = invertedSearch_;
    return copy;
}

void VoEffectFlare::ApplyResolutionChange(const VoDPoint2d& newSize) {
    VoDPoint2d old;
    GetResolution(old);
    Ellipses.Get().Rescale(newSize, old, kScaleStretch);
}

int32_t VoEffectFlare::CountRenderSteps(VoRenderRequest& request) {
    const int32_t base = VoLayer::CountRenderSteps(request);
    request.EnsureImage();
    if (UIType.Get() == kMaskMode) return base + 34;
    const float n = static_cast<float>(Ellipses.Get().size());
    // Six steps for each ellipse and eleven fixed ones: three ellipses give 3 x 6 + 11 = 29 on top
    // of the base count. Mask mode above does not depend on the ellipses.
    return static_cast<int32_t>(n * 6.0f + 11.0f + static_cast<float>(base));
}

// Null without a selection or when the selected ellipse carries another kind of data, so callers
// must test it. The result is the ellipse's own record, not a copy, and writes through it change
// that ellipse.
VoFlareData* VoEffectFlare::SelectedRecord() {
    VoEllipse2d* selected = Ellipses.Get().GetSelected();
    return selected ? dynamic_cast<VoFlareData*>(selected->GetAuxData()) : nullptr;
}
