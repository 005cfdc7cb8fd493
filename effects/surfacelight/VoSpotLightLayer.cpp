#include "effects/surfacelight/VoSpotLightLayer.h"

#include <algorithm>
#include <array>

#include "core/actions/VoActionHandler.h"
#include "core/actions/VoActionIDActionData.h"
#include "core/actions/VoActionStreamable.h"
#include "core/actions/VoSpecActionData.h"
#include "core/paths/VoPathFunctions.h"
#include "core/progress/RenderProgress.h"
#include "core/settings/VoGlobals.h"
#include "document/loading/VoImageLoading.h"
#include "effects/shared/RequestRender.h"
#include "effects/shared/ResolveResourcePath.h"
#include "effects/shared/WarpLightMask.h"
#include "effects/surfacelight/SpotLightMask.h"
#include "effects/surfacelight/SpotTextureMask.h"
#include "image/core/VoTypedImage.h"
#include "image/utilities/MaskBounds.h"
#include "os/Input.h"
#include "os/WindowMessages.h"
#include "platform/CP_FileSpec.h"
#include "render/blur/BoxBlur.h"
#include "render/brush/VoBrush.h"
#include "render/mask/SpreadMask.h"
#include "render/mask/VoBevelCallback.h"
#include "render/numeric/VoTruncate.h"
#include "render/placements/VoSegmentsActionData.h"
#include "render/transform/VoPerspectiveTransformData.h"

namespace {

constexpr VoID kDoub = VoSpotLightLayer::kPanelType;
constexpr int32_t kTextureNameID = 4005;
constexpr VoID kTextureFolder = FourCC("SiCp");
constexpr VoID kResourceFolderCode = FourCC("ApFl");
constexpr VoID kNoTextureText = FourCC("B082");
constexpr VoID kBrowserShowType = FourCC("KeSw");
constexpr int32_t kBrowserShowID = 4011;
constexpr VoID kBrowserTreeType = FourCC("KeTr");
constexpr int32_t kBrowserTreeID = 8;
constexpr VoID kPaintStrokeType = FourCC("Dept");

struct Link {
    VoID type;
    int32_t id;
};

// The direct links, in the order they are registered, removed and refreshed.
constexpr std::array<Link, 37> kDirectLinks{{
    {kDoub, 310},  {kDoub, 311},  {kDoub, 1232}, {kDoub, 1037}, {kDoub, 303},
    {kDoub, 306},  {kDoub, 304},  {kDoub, 305},  {kDoub, 307},  {FourCC("TVsn"), 7685},
    {kDoub, 700},  {kDoub, 702},  {kDoub, 701},  {kDoub, 500},  {kDoub, 501},
    {kDoub, 502},  {kDoub, 503},  {kDoub, 504},  {kDoub, 505},  {kDoub, 506},
    {kDoub, 507},  {kDoub, 4001}, {kDoub, 4002}, {kDoub, 4003}, {kDoub, 4004},
    {kDoub, 4005}, {kDoub, 83},   {kDoub, 84},   {kDoub, 3113}, {kDoub, 3114},
    {kDoub, 1119}, {kDoub, 1120}, {kDoub, 1301}, {kDoub, 201},  {kDoub, 1233},
    {kDoub, 9122}, {kDoub, 6006},
}};
// The recorded links, which the effect-layer base keeps.
constexpr std::array<int32_t, 2> kRecordedLinks{2260, 7001};

template <class T>
T* PayloadAs(VoActionData* data) {
    return dynamic_cast<T*>(data);
}

VoSmartPtr<VoActionData> FloatAnswer(float v) {
    return VoSmartPtr<VoActionData>(new VoFloatActionData(v));
}

VoSmartPtr<VoActionData> ChoiceAnswer(VoID value) {
    return VoSmartPtr<VoActionData>(new VoActionIDActionData(kDoub, static_cast<int32_t>(value)));
}

bool AltKeyDown() {
    return (os::GetKeyState(os::VK_MENU) & 0x8000) != 0;
}

void SendFrom(void* sender, VoID type, int32_t id, VoActionData* data) {
    VoActionHandler::Get().SendActionFrom(sender, type, id, data);
}

// The zero segment stays the default, as a list reader has it, so that the vector's own segment is
// always written.
VoSegmentTriPlace MakeVector(const VoTDistanceSegment& segment, VoAuxiliaryData* record) {
    VoSegmentTriPlace vector(VoTDistanceSegment(), record, VoSegmentTriPlace::kDefaultType);
    vector.GetSegment() = segment;
    return vector;
}

}  // namespace

VoSpotLightLayer::VoSpotLightLayer(VoSpotLightVectorData* settings, VoID composeDefault, bool shades)
    : VoShading(this, this, this),
      ComposeType(this, "ComposeType", composeDefault),
      shades_(shades),
      settings_(settings) {}

VoSpotLightLayer::~VoSpotLightLayer() = default;

bool VoSpotLightLayer::IsOwnRecord(const VoAuxiliaryData* data) const {
    return data && typeid(*data) == typeid(*settings_);
}

VoSpotLightVectorData* VoSpotLightLayer::RecordOf(size_t i) {
    auto& list = LightVectors.Get();
    if (i >= list.size()) return nullptr;
    VoAuxiliaryData* data = list[i].GetAuxData();
    return IsOwnRecord(data) ? static_cast<VoSpotLightVectorData*>(data) : nullptr;
}

VoSpotLightVectorData* VoSpotLightLayer::SelectedRecord() {
    auto& list = LightVectors.Get();
    if (list.empty()) return nullptr;
    return RecordOf(static_cast<size_t>(list.GetSelectedIndex()));
}

// ---- copying, streaming, rescaling

void VoSpotLightLayer::AssignSpotLight(const VoSpotLightLayer& other) {
    VoEffectLayer::Assign(other);
    VoShading::Assign(other);
    VoPreset::Assign(other);
    ComposeType.Set(other.ComposeType.Get());
    DarkenType.Set(other.DarkenType.Get());
    DarkenAmount.Set(other.DarkenAmount.Get());
    MaskSoftness.Set(other.MaskSoftness.Get());
    SourceLayer = other.SourceLayer;
    SourceLayer.SetLayer(other.SourceLayer.GetLayer());
    SourceType = other.SourceType;
    Image.Set(other.Image.Get());
    sourcePicture_ = other.sourcePicture_;
    settings_->CopySettings(*other.settings_);
    LightVectors.Assign(other.LightVectors);
    lastRenderSize_ = other.lastRenderSize_;
    lastRenderResolution_ = other.lastRenderResolution_;
    lastLayerWidth_ = other.lastLayerWidth_;
    lastLayerHeight_ = other.lastLayerHeight_;
    strokeSerial_ = other.strokeSerial_;
    LightenProtectStrokes.Assign(other.LightenProtectStrokes);
    lightenProtectMask_ = other.lightenProtectMask_;
    ProtectStrokes.Assign(other.ProtectStrokes);
    protectMask_ = other.protectMask_;
    perspectiveInitialised_ = other.perspectiveInitialised_;
}

VoLayer* VoSpotLightLayer::Clone() const {
    VoSpotLightLayer* copy = NewEffect();
    copy->AssignSpotLight(*this);
    return copy;
}

void VoSpotLightLayer::WriteTo(VoStream& stream) {
    SourceLayer.Resolve(this);
    VoEffectLayer::WriteTo(stream);
}

void VoSpotLightLayer::ReadFrom(VoStream& stream) {
    VoEffectLayer::ReadFrom(stream);
    protectMask_.Drop();
    lightenProtectMask_.Drop();
    // A first vector without a record of this effect's class leaves the current settings alone.
    if (!LightVectors.Get().empty())
        if (VoSpotLightVectorData* first = RecordOf(0)) settings_->CopySettings(*first);
    if (SourceType.Get() == 'L' && !Image.Get().empty()) sourcePicture_ = LoadResourceImage(Image.Get());
    SendTextureName();
}

void VoSpotLightLayer::ApplyResolutionChange(const VoDPoint2d& newSize) {
    VoDPoint2d oldSize;
    GetResolution(oldSize);
    const uint8_t mode = kScaleStretch;
    for (VoSegmentTriPlace& vector : LightVectors.Get()) {
        VoAuxiliaryData* data = vector.GetAuxData();
        // Style 701 steers its tilt by the width, which must not follow the picture.
        bool withWidth = false;
        if (auto* spot = dynamic_cast<VoSpotLightVectorData*>(data))
            withWidth = spot->LightStyle.Get() != VoSpotLightVectorData::kStyleTilted;
        vector.GetSegment().Rescale(newSize, oldSize, mode, withWidth);
        if (data) data->Rescale(newSize, oldSize, mode);
    }
    ProtectStrokes.Get().Rescale(newSize, oldSize, mode);
    LightenProtectStrokes.Get().Rescale(newSize, oldSize, mode);
    protectMask_.Drop();
    lightenProtectMask_.Drop();
}

int32_t VoSpotLightLayer::CountRenderSteps(VoRenderRequest& request) {
    const int32_t base = VoLayer::CountRenderSteps(request);
    request.EnsureImage();
    const float n = static_cast<float>(LightVectors.Get().size());
    const float w = static_cast<float>(request.image->GetWidth());
    return TruncToInt32((2.0f * n + static_cast<float>(base) + 4.0f) + n * (w / 15.0f * 3.0f));
}

// ---- protect masks

void VoSpotLightLayer::PaintProtectStrokes() {
    protectMask_.Repaint(ProtectStrokes.Get());
}

void VoSpotLightLayer::PaintLightenProtectStrokes() {
    lightenProtectMask_.Repaint(LightenProtectStrokes.Get());
}

// ---- render

void VoSpotLightLayer::PrepareRender(VoRenderRequest& request, VoSmartPtr<VoImage>& baseMask) {
    VoLayerPtr source = SourceLayer.ResolveLayer(this);
    if (SourceType.Get() == 'U' && source) sourcePicture_ = source->GetRenderedImage();
    CheckRenderAbort();

    lastRenderSize_ = request.documentSize;
    lastRenderResolution_ = request.resolution;
    request.EnsureImage();
    request.PrepareOutputImage(renderedImage_, true, true);
    VoImage& layerImage = *renderedImage_;
    const int32_t w = layerImage.GetWidth(), h = layerImage.GetHeight();

    if (request.dirtyPending) AddDirtyRect(request.dirtyRect);
    VoRect dirty;
    GetDirtyRect(dirty);
    dirty.IntersectWith(VoRect(0, 0, w - 1, h - 1));
    if (!dirty.IsEmpty()) layerImage.CopyRectFrom(request.image, dirty, dirty.TopLeft());
    lastLayerWidth_ = w;
    lastLayerHeight_ = h;
    CheckRenderAbort();
    ProgressStep();

    if (request.maskImage) {
        baseMask = VoSmartPtr<VoImage>(request.maskImage->Clone(true));
    } else {
        baseMask = VoSmartPtr<VoImage>(new VoTypedImageAlphaByte(w, h));
        baseMask->Clear();
    }
    const float s = static_cast<float>(request.resolution / 480.0);
    if (MaskSoftness.Get() >= s) {
        const float r = MaskSoftness.Get() * 0.5f * s;
        VoSmartPtr<VoBevelCallback> profile(new VoBevelStraight());
        SpreadMaskGray8(baseMask.Get(), r, r, false, profile.Get(), 1);
    }
    EnsureProtectMask(w, h);
    EnsureLightenProtectMask(w, h);
    CheckRenderAbort();
    ProgressStep();

    if (LightVectors.Get().empty() && !perspectiveInitialised_) {
        VoPerspectivePoints& corners = settings_->Perspective.Get();
        corners.SetTopLeft(VoDPoint2d(0, 0));
        corners.SetTopRight(VoDPoint2d(1, 0));
        corners.SetBottomLeft(VoDPoint2d(0, 1));
        corners.SetBottomRight(VoDPoint2d(1, 1));
        perspectiveInitialised_ = true;
    }
    protectMask_.Repaint(ProtectStrokes.Get());
    lightenProtectMask_.Repaint(LightenProtectStrokes.Get());
    if (!shades_) {
        CheckRenderAbort();
        ProgressStep();
    }

    if (DarkensPicture()) {
        VoSmartPtr<VoImage> darkening(baseMask->Clone(true));
        if (DarkenType.Get() == kDarkenOutside) darkening->Invert();
        SubtractMask(*darkening, *lightenProtectMask_.Get());
        const float q = DarkenAmount.Get() * 0.01f;
        const int64_t a = static_cast<int64_t>(TruncToInt32(q * 255.0f));
        // Amounts above 100 wrap in the low byte, as the stored value always has.
        const uint16_t alpha = static_cast<uint16_t>((a & 0xff) * 257);
        layerImage.FillThroughMask(PxRgba64(0, 0, 0, alpha), darkening.Get(), VoRect(0, 0, w - 1, h - 1),
                                   VoPoint(0, 0), 1.0f);
    }
}

void VoSpotLightLayer::RenderVector(size_t index, VoRenderRequest& request, const VoImage& baseMask) {
    CheckRenderAbort();
    ProgressStep();
    VoSpotLightVectorData* record = RecordOf(index);
    // A vector without a record of this effect's class throws no spot.
    if (!record) return;
    VoImage& layerImage = *renderedImage_;
    const int32_t w = layerImage.GetWidth(), h = layerImage.GetHeight();
    const float s = static_cast<float>(request.resolution / 480.0);

    VoSmartPtr<VoImage> vectorMask(baseMask.Clone(true));
    const VoTDistanceSegment& segment = LightVectors.Get()[index].GetSegment();
    VoSmartPtr<VoImage> texture = SpotTextureMask(*record);
    if (shades_) CheckRenderAbort();

    VoSpotLightShape shape;
    shape.start = segment.start;
    shape.end = segment.end;
    shape.width = segment.width;
    shape.style = record->LightStyle.Get();
    shape.radius = record->Radius.Get();
    shape.opacity = record->Opacity.Get();
    shape.texture = texture.Get();
    VoSmartPtr<VoImage> light(new VoTypedImageAlphaByte(2 * w, 2 * h));
    light->Clear();
    const VoRect bounds = DrawSpotLight(*light, shape, w, h, shades_);
    texture = nullptr;

    WarpLightMask(light, record->Perspective.Get(), bounds, w, h);
    SubtractMask(*light, *protectMask_.Get());
    if (DarkenType.Get() == kDarkenOutside) vectorMask->Invert();
    if (shades_) {
        CheckRenderAbort();
        ProgressStep();
    }
    if (record->Softness.Get() != 0.0f) {
        const float r = record->Softness.Get() * 0.5f * s;
        SoftenImageGray8(light.Get(), r);
    }
    MultiplyAlphaByMask(*light, *vectorMask, VoPoint(0, 0));
    CheckRenderAbort();
    if (!shades_) ProgressStep();
    vectorMask = nullptr;

    ComposeSpot(layerImage, light, request, *record);
    CheckRenderAbort();
    ProgressStep();
}

void VoSpotLightLayer::RenderImage(VoRenderRequest& request) {
    if (!IsVisible()) return;
    VoSmartPtr<VoImage> baseMask;
    PrepareRender(request, baseMask);
    const size_t count = std::min<size_t>(LightVectors.Get().size(), 32767);
    for (size_t i = 0; i < count; ++i)
        RenderVector(i, request, *baseMask);
    baseMask = nullptr;
    renderedImage_->MixWith(request.image, 1.0f - GetOpacity());
    SetDirty(false, true);
}

// ---- panel links

void VoSpotLightLayer::BuildControls(VoStreamable* documentView, VoEffectLayer* layer) {
    VoEffectLayer::BuildControls(documentView, layer);
    VoShading::BuildControls(documentView, layer);
    for (const Link& link : kDirectLinks) {
        VoSmartPtr<VoAction> action(new VoPassAction(this, link.type, link.id));
        VoActionHandler::Get().AddRecipient(action, LinkOwner(), link.type, link.id);
    }
    for (int32_t id : kRecordedLinks)
        AddControlLink(kDoub, id);
}

void VoSpotLightLayer::DisconnectControls() {
    VoEffectLayer::DisconnectControls();
    VoShading::DisconnectControls(this);
    for (const Link& link : kDirectLinks)
        VoActionHandler::Get().RemoveRecipient(LinkOwner(), link.type, link.id);
}

void VoSpotLightLayer::RefreshControls() {
    VoEffectLayer::RefreshControls();
    VoShading::RefreshControls();
    SendTextureName();
    for (const Link& link : kDirectLinks)
        VoActionHandler::Get().Refresh(nullptr, link.type, link.id);
}

void VoSpotLightLayer::SendTextureName() {
    const VoString& path = settings_->LCTexturePath.Get();
    if (path.empty()) return;
    VoSmartPtr<VoActionData> name(new VoStringActionData(GetFileNameFromPath(path, true)));
    SendFrom(LinkOwner(), kDoub, kTextureNameID, name.Get());
}

// ---- actions

void VoSpotLightLayer::SendRenderRequest(VoActionData* data) {
    if (data && !data->GetUpdate()) return;
    RequestRender(*this);
}

bool VoSpotLightLayer::ReceiveAction(VoID type, int32_t id, VoActionData* data) {
    bool handled = true;
    bool render = true;
    VoSpotLightVectorData& current = *settings_;
    VoSpotLightVectorData* selected = SelectedRecord();
    // A float row: the current settings, then the selected vector, take the value.
    auto floatRow = [&](VoMemberTemplate<float> VoSpotLightVectorData::*member, float scale) {
        if (auto* f = PayloadAs<VoFloatActionData>(data)) {
            (current.*member).Set(f->GetValue() * scale);
            if (selected) (selected->*member).Set((current.*member).Get());
        }
    };
    auto effectFloat = [&](VoMemberTemplate<float>& member) {
        if (auto* f = PayloadAs<VoFloatActionData>(data)) member.Set(f->GetValue());
    };
    switch (id) {
        case 310:
            if (auto* c = PayloadAs<VoColorActionData>(data)) {
                current.Color = c->GetColor();
                if (selected) selected->Color = current.Color;
            }
            break;
        case 311:
            floatRow(&VoSpotLightVectorData::Opacity, 0.01f);
            break;
        case 1037:
            floatRow(&VoSpotLightVectorData::Softness, 1.0f);
            break;
        case 1232:
            floatRow(&VoSpotLightVectorData::Radius, 1.0f);
            break;
        case 201:
            floatRow(&VoSpotLightVectorData::TextureStrength, 1.0f);
            break;
        case 701:
        case 702:
            current.LightStyle.Set(static_cast<VoID>(id));
            if (selected) selected->LightStyle.Set(static_cast<VoID>(id));
            break;
        case 501:
        case 502:
        case 503:
        case 504:
        case 505:
        case 506:
        case 507:
            ComposeType.Set(static_cast<VoID>(id));
            break;
        case 1119:
        case 1120:
            DarkenType.Set(static_cast<VoID>(id));
            break;
        case 1233:
            effectFloat(DarkenAmount);
            break;
        case 7001:
            effectFloat(MaskSoftness);
            break;
        case 7685:
            break;
        case 2260:
            if (auto* p = PayloadAs<VoPerspectiveTransformData>(data); p && !LightVectors.Get().empty()) {
                current.Perspective.Get() = p->GetPoints();
                if (selected) selected->Perspective.Assign(current.Perspective);
            }
            break;
        case 304:
            AddLightVector(data);
            render = false;
            break;
        case 306:
            SelectLightVector(data);
            render = false;
            break;
        case 6006:
            render = false;
            if (auto* text = PayloadAs<VoStringActionData>(data)) {
                if (!LightVectors.Get().empty()) {
                    current.LastTexture.Set(text->GetString());
                    if (selected) selected->LastTexture.Set(text->GetString());
                }
            } else {
                handled = false;
            }
            break;
        case 4001:
            if (auto* spec = PayloadAs<VoSpecActionData>(data)) TakeChosenTexture(spec->GetSpec());
            break;
        case 4002:
            AskForTexture();
            break;
        case 4003:
            TakeTexture(VoString(), VoSmartPtr<VoImage>());
            {
                VoGlobals* globals = VoGlobals::Get();
                VoSmartPtr<VoActionData> text(
                    new VoStringActionData(globals ? globals->GetString(kNoTextureText) : VoString()));
                SendFrom(LinkOwner(), kDoub, kTextureNameID, text.Get());
            }
            break;
        case 4004:
            OpenTextureBrowser();
            render = false;
            break;
        default:
            handled = false;
            break;
    }
    if (handled && render) SendRenderRequest(data);
    if (!handled) return VoShading::ReceiveAction(type, id, data);
    return true;
}

void VoSpotLightLayer::TakeTexture(const VoString& path, const VoSmartPtr<VoImage>& picture) {
    settings_->LCTexturePath.Set(path);
    settings_->TextureImage = picture;
    if (VoSpotLightVectorData* selected = SelectedRecord()) {
        selected->LCTexturePath.Set(path);
        selected->TextureImage = picture;
    }
}

void VoSpotLightLayer::TakeChosenTexture(const CP_FileSpec& spec) {
    if (spec.NameString().empty()) return;
    VoSmartPtr<VoImage> picture;
    VoString full;
    LoadImageFromFile(picture, spec, &full);
    if (!picture) return;
    // Only a path made relative to the texture folder is marked as lying below the resources.
    VoString relative = full;
    RelativizePathToFolderPair(relative, kTextureFolder, kResourceFolderCode);
    TakeTexture(relative == full ? full : VoString(".\\") + relative, picture);
}

void VoSpotLightLayer::AskForTexture() {
    VoSmartPtr<VoImage> picture;
    VoString name, full;
    AskAndLoadImage(picture, name, &full, true);
    if (!picture) return;
    TakeTexture(full, picture);
    VoSmartPtr<VoActionData> text(new VoStringActionData(GetFileNameFromPath(name, false)));
    SendFrom(LinkOwner(), kDoub, kTextureNameID, text.Get());
}

void VoSpotLightLayer::OpenTextureBrowser() {
    // The browser's window and tree payloads belong to the document window; until they exist the two
    // pairs go out bare, in their order.
    SendFrom(LinkOwner(), kBrowserShowType, kBrowserShowID, nullptr);
    SendFrom(LinkOwner(), kBrowserTreeType, kBrowserTreeID, nullptr);
}

void VoSpotLightLayer::AddLightVector(VoActionData* data) {
    VoPoint p = lastRenderSize_ * 0.5f;
    if (auto* point = PayloadAs<VoPointActionData>(data)) p = point->GetPoint();
    VoSmartPtr<VoAuxiliaryData> record;
    settings_->Clone(record);
    auto& list = LightVectors.Get();
    VoTDistanceSegment segment =
        list.empty() ? MakeDefaultSegment(lastRenderResolution_) : list.back().GetSegment();
    list.push_back(MakeVector(segment, record.Get()));
    list.back().GetSegment().MoveCenterTo(VoDPoint2d(p.x, p.y));
    list.SelectOnly(static_cast<int32_t>(list.size() - 1));
}

void VoSpotLightLayer::SelectLightVector(VoActionData* data) {
    auto* index = PayloadAs<VoInt32ActionData>(data);
    if (!index || index->GetValue() < 0) return;
    const size_t i = static_cast<size_t>(index->GetValue());
    if (i < LightVectors.Get().size()) {
        if (VoSpotLightVectorData* record = RecordOf(i)) settings_->CopySettings(*record);
        LightVectors.Get().SelectOnly(static_cast<int32_t>(i));
    }
    RefreshControls();
}

VoTDistanceSegment VoSpotLightLayer::MakeDefaultSegment(double resolution) {
    const VoDPoint2d c(lastRenderSize_.x * 0.5, lastRenderSize_.y * 0.5);
    const double h = 0.5 * 0.6 * resolution;
    VoTDistanceSegment segment(VoDPoint2d(c.x + h, c.y), VoDPoint2d(c.x - h, c.y));
    segment.Update();
    segment.width = 150.0;
    return segment;
}

void VoSpotLightLayer::SetSource(VoImageSourceType kind, VoLayer* layer, const VoString& path) {
    SourceType = kind;
    if (kind == 'U') {
        sourcePicture_ = layer ? layer->GetRenderedImage() : nullptr;
        Image.Set(VoString());
    } else if (kind == 'L') {
        sourcePicture_ = layer ? layer->GetSourceImage() : nullptr;
        Image.Set(path);
    }
    SourceLayer.SetLayer(layer);
}

void VoSpotLightLayer::AddProtectStroke(int32_t id, const std::vector<VoPoint>& points, const VoBrush& brush,
                                        float level, bool update, bool multiTip) {
    const bool protect = id == 83 || id == 84;
    if (protect)
        EnsureProtectMask(lastLayerWidth_, lastLayerHeight_);
    else
        EnsureLightenProtectMask(lastLayerWidth_, lastLayerHeight_);
    if (update) {
        if (id == 83 && multiTip) ++strokeSerial_;
        VoStreamableBrushStroke stroke;
        stroke.SetFromBrush(brush);
        stroke.Level.Set(level);
        const bool erase = id == 84 || id == 3114 || ((id == 83 || id == 3113) && AltKeyDown());
        stroke.Type.Set(erase ? VoProtectMask::kEraseType : kPaintStrokeType);
        stroke.SetPoints(points);
        (protect ? ProtectStrokes : LightenProtectStrokes).Get().push_back(stroke);
    }
    VoRect changed(0, 0, 0, 0);
    if (update) {
        VoRect bounds;
        GetBounds(bounds);
        changed.Union(bounds);
    }
    if (shades_) SendFrom(LinkOwner(), kEditAction, kEditStepID, nullptr);
    RequestRenderOfRect(*this, changed, !shades_);
}

// ---- answers

VoSmartPtr<VoActionData> VoSpotLightLayer::MakeActionData(void* requester, VoID type, int32_t id) {
    const VoSpotLightVectorData& current = *settings_;
    switch (id) {
        case 310:
            return VoSmartPtr<VoActionData>(new VoColorActionData(current.Color.Get()));
        case 311:
            return FloatAnswer(current.Opacity.Get() * 100.0f);
        case 1037:
            return FloatAnswer(current.Softness.Get());
        case 1232:
            return FloatAnswer(current.Radius.Get());
        case 201:
            return FloatAnswer(current.TextureStrength.Get());
        case 1233:
            return FloatAnswer(DarkenAmount.Get());
        case 7001:
            return FloatAnswer(MaskSoftness.Get());
        case 500:
            return ChoiceAnswer(ComposeType.Get());
        case 700:
            return ChoiceAnswer(current.LightStyle.Get());
        case 1301:
            return ChoiceAnswer(DarkenType.Get());
        case 2260:
            return VoSmartPtr<VoActionData>(new VoPerspectiveTransformData(current.Perspective.Get()));
        case 305:
            return VoSmartPtr<VoActionData>(new VoTriSegmentsActionData(&LightVectors.Get()));
        default:
            break;
    }
    if (VoSmartPtr<VoActionData> answer = VoShading::MakeActionData(requester, type, id)) return answer;
    return VoEffectLayer::MakeActionData(requester, type, id);
}
