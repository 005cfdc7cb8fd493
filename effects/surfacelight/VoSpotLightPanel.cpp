// The surface light's and the shader's panel: the pairs they link, what an arriving action changes and
// what each pair answers.
#include <string_view>

#include "core/actions/TakePayload.h"
#include "core/actions/VoActionHandler.h"
#include "effects/shared/RequestRender.h"
#include "effects/surfacelight/LightPanelRows.h"
#include "effects/surfacelight/VoSpotLightLayer.h"
#include "render/placements/VoSegmentsActionData.h"
#include "render/transform/VoPerspectiveTransformData.h"

namespace {

using namespace light_rows;

// The shader's record and rows are the surface light's: its parameters must be the same, defaults too,
// but for the composition's default (each effect's own "ComposeType").
template <class Parameter>
constexpr bool Same(const Parameter& a, const Parameter& b) {
    // Turning a.key into a string_view makes the keys compare by their characters, not by address.
    return a.type == b.type && a.id == b.id && std::string_view(a.key) == b.key && a.value == b.value;
}
// The rows below name only the surface light's parameters and serve both effects, so a difference
// in any of these six stops the build instead of linking the shader's panel to a wrong key or
// default.
static_assert(Same(shader::kColor, surface_light::kColor) &&
                  Same(shader::kOpacity, surface_light::kOpacity) &&
                  Same(shader::kRadius, surface_light::kRadius) &&
                  Same(shader::kSoftness, surface_light::kSoftness) &&
                  Same(shader::kTextureStrength, surface_light::kTextureStrength) &&
                  Same(shader::kLightStyle, surface_light::kLightStyle),
              "the shader's panel table differs from the surface light's in a parameter they share");

// The two effects' panels differ in their labels and their composition's default only: the rows name
// the surface light's parameters, the shader's have the same pairs and keys (the generator checks).
constexpr VoPanelLink kSpotLightDirectRows[] = {
    Colour(surface_light::kColor),
    Percent(surface_light::kOpacity),
    Number(surface_light::kRadius),
    Number(surface_light::kSoftness),
    Silent(light_vector_msg::kInert),
    Custom(light_vector_msg::kSelect, R::kNo),
    Custom(surface_light::kAddLight, R::kOwn),  // shown at once
    Silent(light_vector_msg::kList, A::kCustom),
    Silent(light_vector_msg::kLayer, A::kCustom),
    Notice(vector_msg::kTriVectorChanged, R::kYes),
    Group(surface_light::kLightStyle, M::kPanel),
    Choice(surface_light::kLightStyle, surface_light::kLightStyleSoft, M::kPanel),
    Choice(surface_light::kLightStyle, surface_light::kLightStyleSpot, M::kPanel),
    Group(surface_light::kComposeType),
    Choice(surface_light::kComposeType, light_mask::kComposeTypeNormal),
    Choice(surface_light::kComposeType, light_mask::kComposeTypeHardLight),
    Choice(surface_light::kComposeType, light_mask::kComposeTypeSoftLight),
    Choice(surface_light::kComposeType, light_mask::kComposeTypeOverlay),
    Choice(surface_light::kComposeType, light_mask::kComposeTypeBrighten),
    Choice(surface_light::kComposeType, light_mask::kComposeTypeDarkenReveal),
    Choice(surface_light::kComposeType, light_mask::kComposeTypeRevealSource),
    Custom(panel_msg::kTextureChosen, R::kYes),
    Custom(light_mask::kLoadTexture, R::kYes),
    Custom(light_mask::kRemoveTexture, R::kYes),
    Custom(light_mask::kBrowseTextures, R::kNo),
    Silent(light_mask::kTextureName),
    Custom(stroke_msg::kProtect, R::kOwn),
    Custom(stroke_msg::kUnprotect, R::kOwn),
    Custom(stroke_msg::kPaint, R::kOwn),
    Custom(stroke_msg::kPaintProtect, R::kOwn),
    Choice(light_mask::kDarkenType, light_mask::kDarkenTypeInvertMask),
    Choice(light_mask::kDarkenType, light_mask::kDarkenTypeKeepMask),
    Group(light_mask::kDarkenType),
    Number(surface_light::kTextureStrength),
    Number(light_mask::kDarkenAmount, M::kEffect),
    Custom(panel_msg::kSourceLayer, R::kYes),
    Custom(panel_msg::kBrowserLastItem, R::kNo),
};

constexpr VoPanelLink kSpotLightRecordedRows[] = {
    Custom(panel_msg::kPerspective, R::kYes, A::kCustom),
    kMaskSoftnessRow,
};

// Both tables are built once for the whole program. DirectLinks and RecordedLinks hand out
// references to them, so all layers of this class share them and no caller owns one.
const VoPanelLinkTable kSpotLightDirect(kSpotLightDirectRows);
const VoPanelLinkTable kSpotLightRecorded(kSpotLightRecordedRows);

// The zero segment stays the default, as a list reader has it, so that the vector's own segment is
// always written.
VoSegmentTriPlace MakeVector(const VoTDistanceSegment& segment, VoAuxiliaryData* record) {
    VoSegmentTriPlace vector(VoTDistanceSegment(), record, VoSegmentTriPlace::kDefaultType);
    vector.GetSegment() = segment;
    return vector;
}

}  // namespace

const VoPanelLinkTable& VoSpotLightLayer::DirectLinks() {
    return kSpotLightDirect;
}

const VoPanelLinkTable& VoSpotLightLayer::RecordedLinks() {
    return kSpotLightRecorded;
}

// ---- the link host

VoSleekStreaming* VoSpotLightLayer::LinkPanelRecord(uint8_t) {
    // The current settings answer whatever number is passed, as there is one such record per
    // layer.
    return settings_.Get();
}

VoSleekStreaming* VoSpotLightLayer::LinkSelectedRecord(uint8_t) {
    // May be null when no vector is selected, as TakeTexture's test of the same call shows.
    return SelectedRecord();
}

bool VoSpotLightLayer::LinkHasShapes(uint8_t) {
    // True as soon as the list holds one vector, whether or not it is selected.
    return !LightVectors.Get().empty();
}

// Handles the two rows that are this layer's own and passes each other custom row on to the mask
// layer, whose answer is then returned. A new custom row in the table needs a case here or in the
// base class.
bool VoSpotLightLayer::ReceiveCustomLink(const VoPanelLink& row, VoActionData* data) {
    switch (row.id) {
        case surface_light::kAddLight.id: {
            // Without a point the light starts in the middle of the last render.
            VoPoint at = lastRenderSize_ * 0.5f;
            // The centre set above stands unless the action brings a point: after a render of 800
            // x 600 a light added without data goes to (400, 300).
            if (data)
                TakePayload<VoPointActionData>(row, data,
                                               [&](VoPointActionData& point) { at = point.GetPoint(); });
            AddLightVector(at);
            // Asked for after the vector is in the list, so that the render already finds it
            // there.
            RequestRenderWithoutStep(*this);
            return true;
        }
        // No render is requested in this case; SelectLightVector changes the selection and the
        // settings and refreshes the controls.
        case light_vector_msg::kSelect.id:
            TakeLink(light_vector_msg::kSelect, data,
                     [&](VoInt32ActionData& index) { SelectLightVector(index.GetValue()); });
            return true;
        default:
            return VoLightMaskLayer::ReceiveCustomLink(row, data);
    }
}

VoSmartPtr<VoActionData> VoSpotLightLayer::AnswerCustomLink(const VoPanelLink& row) {
    // The answer is built on the address of the layer's own list, so no copy of the vectors is
    // made here.
    if (row.id == light_vector_msg::kList.id)
        return VoSmartPtr<VoActionData>(new VoTriSegmentsActionData(&LightVectors.Get()));
    return VoLightMaskLayer::AnswerCustomLink(row);
}

// ---- actions

void VoSpotLightLayer::TakeTexture(const VoString& path, const VoSmartPtr<VoImage>& picture) {
    // Path and picture are set together, here and in the selected record, so that neither record
    // names one texture and holds another. Changing the current settings as well means that the
    // next vector added, which clones them, starts with this texture. Without a selection only the
    // settings change.
    settings_->LCTexturePath.Set(path);
    settings_->TextureImage = picture;
    if (VoSpotLightVectorData* selected = SelectedRecord()) {
        selected->LCTexturePath.Set(path);
        selected->TextureImage = picture;
    }
}

// Each vector gets a record of its own, cloned from the current settings, so later changes to one
// vector do not reach the others. The picture alone stays shared between them.
void VoSpotLightLayer::AddLightVector(const VoPoint& p) {
    VoSmartPtr<VoAuxiliaryData> record;
    settings_->Clone(record);
    auto& list = LightVectors.Get();
    // The first vector takes a default segment made for the last render's resolution. A later one
    // repeats the segment of the last vector in the list, which need not be the selected one.
    VoTDistanceSegment segment =
        list.empty() ? MakeDefaultSegment(lastRenderResolution_) : list.back().GetSegment();
    list.push_back(MakeVector(segment, record.Get()));
    // The repeated segment still lies where the previous vector is until its centre is moved to p.
    list.back().GetSegment().MoveCenterTo(VoDPoint2d(p.x, p.y));
    // The new vector is the last one: with three in the list, index 2 is selected. The settings
    // need no copying here, unlike in SelectLightVector, because the record was just cloned from
    // them.
    list.SelectOnly(static_cast<int32_t>(list.size() - 1));
}

// With three vectors, index 2 selects the last one, 3 changes nothing but still refreshes the
// controls, and -1 returns at once without a refresh.
void VoSpotLightLayer::SelectLightVector(int32_t index) {
    if (index < 0) return;
    const size_t i = static_cast<size_t>(index);
    if (i < LightVectors.Get().size()) {
        // The record's values are copied into the settings, which the panel reads through
        // LinkPanelRecord and which AddLightVector clones next. A vector without a record is still
        // selected, and the settings then stay as they were.
        if (VoSpotLightVectorData* record = RecordOf(i)) settings_->CopySettings(*record);
        LightVectors.Get().SelectOnly(static_cast<int32_t>(i));
    }
    RefreshControls();
}
