/*
 * Keeps one picture and a list of placements for it, and ties both to the panel and the placement
 * tools. A newly chosen picture goes through TakePicture and then FitFirstPlacement, which creates
 * the first placement if there is none. Actions enter at ReceiveAction, are matched against the
 * link tables and, where a row is custom, end in ReceiveCustomLink, which edits, adds or selects
 * placements. The template placement follows the placement last edited or selected, and new ones
 * are copied from it.
 */
#include "effects/special/VoPhotoLayer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/actions/PanelLinkRows.h"
#include "core/actions/TakePayload.h"
#include "core/actions/VoActionIDActionData.h"
#include "core/geometry/VoNumeric.h"
#include "core/init/ModuleInit.h"
#include "core/paths/VoPathFunctions.h"
#include "core/registry/ClassRegistry.h"
#include "core/settings/VoGlobals.h"
#include "document/catalog/VoEffectCatalog.h"
#include "document/layers/LoadImageFile.h"
#include "document/layers/VoLayerActionData.h"
#include "document/layers/VoLayerManager.h"
#include "document/loading/VoImageLoading.h"
#include "effects/shared/RequestRender.h"
#include "effects/shared/ResolveResourcePath.h"
#include "effects/special/VoImageSourceActionData.h"
#include "image/core/VoTypedImage.h"
#include "image/utilities/MaskConversion.h"
#include "os/Debug.h"
#include "render/placements/VoPlacementActionData.h"
#include "render/placements/VoSegmentsActionData.h"
#include "render/placements/VoSubplacement.h"

VO_REGISTER_CLASS(VoPhotoLayer)

namespace {

constexpr VoID kPLay = VoPhotoLayer::kActionType;
constexpr VoID kPSTK = VoPhotoLayer::kToolActionType;
using R = VoLinkRender;

// The rows of the panel's parameters (PhotoLayerParameters.h).
constexpr VoPanelLink Float(const VoFloatParameter& p) {
    return {p.type, p.id, VoLinkPayload::kFloat, p.key, VoLinkMirror::kEffect, R::kYes, VoLinkAnswer::kValue};
}

constexpr VoPanelLink kPhotoRows[] = {
    LinkCustom(kPLay, VoPhotoLayer::kChoosePicture, R::kYes),
    Float(photo::kPhotoOpacity),
    Float(photo::kPhotoContrast),
    Float(photo::kPhotoBrightness),
    LinkAnswered(placement_msg::kList),
    LinkAnswered(placement_msg::kListAgain),
    LinkCustom(placement_msg::kPhotoEdited, R::kYes, VoLinkAnswer::kCustom),
    LinkCustom(placement_msg::kPhotoAdd, R::kOwn),
    LinkCustom(placement_msg::kSelect, R::kNo),  // not handled: the lighting sees it too
    LinkCustom(placement_msg::kPhotoSource, R::kYes, VoLinkAnswer::kCustom),
    LinkOnly(placement_msg::kInert),
};
// Linked through AddControlLink: the selection group and its buttons.
constexpr VoPanelLink kPhotoRecordedRows[] = {
    LinkChoiceQuery(photo::kSelectionUse),
    LinkChoiceButton(photo::kSelectionUse, VoPhotoLayer::kOutsideSelection),
    LinkChoiceButton(photo::kSelectionUse, VoPhotoLayer::kInsideSelection),
    LinkChoiceButton(photo::kSelectionUse, VoPhotoLayer::kWholePicture),
};
constexpr VoPanelLinkTable kPhotoOwnLinks(kPhotoRows);
constexpr VoPanelLinkTable kPhotoRecorded(kPhotoRecordedRows);

// Given to AwayFromZero in PlacementEdited, so that a frame scale of 0 does not become a divisor.
constexpr double kScaleGuard = 1e-4;

void RegisterPhotoLayerPrototype(bool start) {
    if (start)
        AddOfferedPrototype(SpecialLayerPrototypes(), VoSmartPtr<VoEffectLayer>(new VoPhotoLayer()).Get());
}
const ModuleInit::AddToLate kPhotoLayerPrototype(&RegisterPhotoLayerPrototype);

// Null when the placement has no data or data of another class, so callers test the result.
VoPhotoLayerData* PhotoDataOf(const VoPlacement& placement) {
    return dynamic_cast<VoPhotoLayerData*>(placement.auxData.Get());
}

// A placeholder side: whole pixels, at least one, whatever the sign of the scale.
int32_t PlaceholderSide(double scale) {
    const double side = std::fabs(std::trunc(scale));
    // The negated test also catches a NaN, which gives 1. A scale of -640.7 gives 640, 0.4 gives 1
    // and 70000 gives 65535.
    if (!(side >= 1.0)) return 1;
    return side > 65535.0 ? 65535 : static_cast<int32_t>(side);
}

}  // namespace

const VoPanelLinkTable& VoPhotoLayer::OwnLinks() {
    return kPhotoOwnLinks;
}
const VoPanelLinkTable& VoPhotoLayer::LinkTable() const {
    return kPhotoOwnLinks;
}
const VoPanelLinkTable& VoPhotoLayer::RecordedLinks() {
    return kPhotoRecorded;
}

// The current record is made here because other methods use it without a null test.
VoPhotoLayer::VoPhotoLayer() : VoShading(this, this, this), currentPhotoData_(new VoPhotoLayerData()) {
    SetKindCode(FourCC("PhtL"));
    SetGroupCode(FourCC("GhLa"));
    SetPanelFileName("PhotoLayer.iqu");
    SetActivationAction(activation_msg::kPlacements);
}

VoPhotoLayer::~VoPhotoLayer() {
    VoShading::DisconnectControls(this);
    // A derived class with a larger table must disconnect it in its own destructor, because a
    // virtual call from here would no longer reach that class.
    kPhotoOwnLinks.Disconnect(*this);
}

// ---- copies and reading

VoString VoPhotoLayer::PictureName(const VoString& path) {
    VoString name = path;
    // Works on a copy and brings both separators to one form, so "C:/A/b.png" is cut as
    // "C:\A\b.png" would be.
    for (char& c : name)
        if (c == '/') c = '\\';
    return GetFileNameFromPath(name, true);
}

// The effect and shading parts are the caller's task. The other layer must not be this one, since
// the list is emptied before the other list is read.
void VoPhotoLayer::CopyPhotoParts(const VoPhotoLayer& other) {
    VoPlacements& list = Placements.Get();
    list.clear();
    for (const VoPlacement& p : other.Placements.Get()) {
        VoPlacement copy(p);
        // Deep: each copy keeps its own picture too.
        if (const VoPhotoLayerData* data = PhotoDataOf(p)) copy.auxData = data->CloneAll();
        list.push_back(std::move(copy));
    }
    // Copies the contents into this layer's own record, so the two layers do not come to share
    // one.
    currentPhotoData_->AssignAll(*other.currentPhotoData_);
    templatePlacement_ = other.templatePlacement_;
    templatePlacement_.Selected = other.templatePlacement_.Selected;
    selectedPlacementIndex_ = other.selectedPlacementIndex_;
    // Shared with the other layer, unlike the pictures in the placements' records. This works
    // because reloading or choosing a picture replaces the pointer and does not draw into the old
    // pixels.
    picture_ = other.picture_;
    lastLoadError_ = other.lastLoadError_;
    PhotoPath.Set(other.PhotoPath.Get());
    PhotoName.Set(other.PhotoName.Get());
    PhotoOpacity.Set(other.PhotoOpacity.Get());
    PhotoContrast.Set(other.PhotoContrast.Get());
    PhotoBrightness.Set(other.PhotoBrightness.Get());
    SelectionUse.Set(other.SelectionUse.Get());
}

VoLayer* VoPhotoLayer::Clone() const {
    auto* layer = new VoPhotoLayer();
    layer->VoEffectLayer::Assign(*this);
    layer->VoShading::Assign(*this);
    layer->CopyPhotoParts(*this);
    return layer;
}

void VoPhotoLayer::ReadFrom(VoStream& stream) {
    VoEffectLayer::ReadFrom(stream);
    // Only a picture really read from its file sets the aspect, for example 300 x 200 gives 1.5;
    // with a placeholder the stored aspect stays. ReloadPicture has checked that the height is
    // above 0.
    if (ReloadPicture() && !Placements.Get().empty()) {
        VoSimpleTransform& first = Placements.Get().front().transform;
        first.Aspect = static_cast<double>(picture_->GetWidth()) / picture_->GetHeight();
    }
}

// Returns true only when the file was read. False covers a layer without a path as well as one
// that got the black placeholder, so a caller must not take false to mean that there is no
// picture.
bool VoPhotoLayer::ReloadPicture() {
    lastLoadError_.clear();
    picture_ = nullptr;
    // A layer that never had a picture stays empty: no placeholder (undo restores read every layer).
    const VoString path = PhotoPath.Get();
    if (path.empty()) return false;
    // Opened read-only through the image readers; a damaged file gives none. A path that begins with
    // ".\" names a shipped picture below the resource folder, as shipped presets store it.
    const bool shipped = path.rfind(".\\", 0) == 0;
    // Only this local value is resolved. PhotoPath keeps the short form, so the document still
    // names the shipped picture relative to the resource folder.
    const VoString file = shipped ? ResolveResourcePath(path) : path;
    VoImagePtr loaded = file.empty() ? VoImagePtr() : LoadImageFile(file, false, false);
    if (loaded && loaded->GetWidth() > 0 && loaded->GetHeight() > 0) {
        picture_ = loaded;
        PhotoName.Set(PictureName(path));
        return true;
    }
    lastLoadError_ =
        "The picture file \"" + path + "\" is missing or cannot be read; a black placeholder stands in.";
    os::OutputDebugStringA(("Orvelle: " + lastLoadError_ + "\n").c_str());
    PhotoPath.Set(VoString());
    const VoGlobals* globals = VoGlobals::Get();
    PhotoName.Set(globals ? globals->GetString(FourCC("PhtL")) : VoString());
    // The placeholder takes its size from the first placement; without one the picture stays null.
    if (Placements.Get().empty()) return false;
    const VoSimpleTransform& first = Placements.Get().front().transform;
    VoImagePtr black(
        new VoTypedImageRgbBytes(PlaceholderSide(first.Scale.x), PlaceholderSide(first.Scale.y)));
    black->Fill(PxRgba64(0, 0, 0, 65535));
    picture_ = black;
    // Still false with the placeholder in place: the overlay layer then keeps its placements and
    // the photo layer keeps its aspect.
    return false;
}

// Expects a picture that the caller has already checked. The name may be a whole path, as
// PictureName cuts it down, and the message of an earlier failed load is dropped.
void VoPhotoLayer::TakePicture(const VoImagePtr& picture, const VoString& path, const VoString& name) {
    PhotoPath.Set(path);
    picture_ = picture;
    lastLoadError_.clear();
    PhotoName.Set(PictureName(name));
}

void VoPhotoLayer::ApplyResolutionChange(const VoDPoint2d& newSize) {
    // The layer's resolution is read as the old size, so this has to run before the new size is
    // set on the layer.
    VoDPoint2d old;
    GetResolution(old);
    Placements.Get().RescaleAll(newSize, old, 'E', true);
}

// ---- placements

void VoPhotoLayer::EnsureFirstPlacement(double documentWidth, double documentHeight, const VoImage* source) {
    VoPlacements& list = Placements.Get();
    // A list with placements is left as it is, so callers may call this freely before they use the
    // first placement.
    if (!list.empty()) return;
    list.clear();
    // The first placement covers the whole document: at 800 x 600 its centre is (400, 300) and its
    // scale (800, 600).
    templatePlacement_.transform.Center = VoDPoint2d(documentWidth * 0.5, documentHeight * 0.5);
    templatePlacement_.transform.Scale = VoDPoint2d(documentWidth, documentHeight);
    templatePlacement_.transform.Update();
    VoImagePtr cut;
    if (source) {
        const VoRect corner(0, 0, 100, 100);
        CropImageToMask(cut, *source, nullptr, &corner, false);
    }
    // The template gets a fresh clone of the current record, and the cut picture is then put into
    // the record of the placement that is actually in the list.
    currentPhotoData_->Clone(templatePlacement_.auxData);
    list.push_back(templatePlacement_);
    if (VoPhotoLayerData* data = PhotoDataOf(list.back())) data->ImageRef() = cut;
}

void VoPhotoLayer::FitFirstPlacement(int32_t width, int32_t height) {
    // The adornment layer passes the picture's size less one, so a picture one pixel wide or high
    // arrives as 0 and ends here with the frame unchanged.
    if (width <= 0 || height <= 0) return;
    if (Placements.Get().empty()) {
        VoDPoint2d size;
        GetResolution(size);
        EnsureFirstPlacement(size.x, size.y, nullptr);
    }
    VoSimpleTransform& first = Placements.Get().front().transform;
    const VoRect frame(0, 0, static_cast<int32_t>(std::trunc(first.Scale.x)),
                       static_cast<int32_t>(std::trunc(first.Scale.y)));
    VoRect r(0, 0, 0, 0);
    FitRectCentered(VoRect(0, 0, width, height), frame, r);
    // Only the size of the fitted rectangle is used. The placement's centre stays where it is, and
    // a result of 800 x 400 gives that scale and aspect 2.
    const int32_t w = r.right - r.left, h = r.bottom - r.top;
    first.Scale = VoDPoint2d(w, h);
    // A fit that leaves no height keeps the old aspect rather than an infinite one.
    if (h != 0) first.Aspect = static_cast<double>(w) / h;
    first.Update();
}

void VoPhotoLayer::TakeTemplateFrom(const VoPlacement& placement) {
    // The transform is taken in any case, but the template keeps its earlier record when the
    // placement carries no photo record.
    templatePlacement_.transform.CopyTransform(placement.transform);
    if (const VoPhotoLayerData* data = PhotoDataOf(placement)) data->Clone(templatePlacement_.auxData);
}

void VoPhotoLayer::ChoosePicture() {
    VoImagePtr picture;
    VoString name, path;
    AskAndLoadImage(picture, name, &path, true);
    // Without a picture the layer keeps its present one, along with the path, name and placements.
    if (!picture) return;
    TakePicture(picture, path, path);
    FitFirstPlacement(picture->GetWidth(), picture->GetHeight());
}

// The listed placement already has its new transform, and the edit brings the one before it. From
// the difference the inner transform is carried along, so that the picture follows its frame.
void VoPhotoLayer::PlacementEdited(VoPlacementActionData& edit) {
    VoPlacements& list = Placements.Get();
    if (!edit.GetUpdate() || list.empty()) return;
    VoPlacement* sel = list.SelectedPlacement();
    VoSimpleTransform& now = sel->transform;
    VoSimpleTransform old = edit.GetPlacement().transform;
    // Both transforms must be up to date before the inner centre is mapped through them.
    old.Update();
    now.Update();
    if (auto* sub = dynamic_cast<VoSubplacement*>(sel->auxData.Get())) {
        VoSimpleTransform& ip = sub->GetSubTransform();
        VoDPoint2d c = ip.Center;
        // Out of the old frame and into the new one: if the frame only moves from (100, 100) to
        // (150, 100), an inner centre at (110, 100) goes to (160, 100).
        old.UnmapPoint(c);
        now.MapPoint(c);
        ip.Center = c;
        ip.Rotation = ip.Rotation + now.Rotation - old.Rotation;
        // The ratio along the axis that changed less.
        const float dx = std::fabs(static_cast<float>(now.Scale.x - old.Scale.x));
        const float dy = std::fabs(static_cast<float>(now.Scale.y - old.Scale.y));
        // One factor serves both sides, which keeps the picture's proportions. A frame pulled from
        // 200 x 100 to 200 x 150 changes only in height, so the width's ratio of 1 is used and the
        // picture keeps its size. With equal changes the height decides.
        const double k = dx < dy ? now.Scale.x / AwayFromZero(old.Scale.x, kScaleGuard)
                                 : now.Scale.y / AwayFromZero(old.Scale.y, kScaleGuard);
        VoDPoint2d s(AwayFromZero(ip.Scale.x, kScaleGuard), AwayFromZero(ip.Scale.y, kScaleGuard));
        s = VoDPoint2d(s.x * k, s.y * k);
        if ((now.Scale.x < 0) != (old.Scale.x < 0)) s.x = -s.x;
        if ((now.Scale.y < 0) != (old.Scale.y < 0)) s.y = -s.y;
        ip.Scale = s;
        ip.Update();
    }
    // The next added placement starts from this edited state.
    TakeTemplateFrom(*sel);
    selectedPlacementIndex_ = list.SelectedIndex();
}

void VoPhotoLayer::AddPlacement(const VoPoint& at) {
    VoPlacements& list = Placements.Get();
    // Indexes are 16-bit: a full list takes no more.
    if (list.size() >= VoPlacements::kMaxPlacements) return;
    // The template supplies size, rotation and record; the position and the record's id are new.
    VoPlacement copy(templatePlacement_);
    copy.transform.Center = VoDPoint2d(at.x, at.y);
    copy.transform.Update();
    if (VoPhotoLayerData* photo = PhotoDataOf(copy)) {
        photo->SetId(NextPhotoDataId());
        // The picture's place inside the record has to move with the frame, or it would stay where
        // the template had it.
        photo->GetImagePlace().Center = VoDPoint2d(at.x, at.y);
    }
    list.push_back(std::move(copy));
}

void VoPhotoLayer::SelectPlacement(int32_t index) {
    VoPlacements& list = Placements.Get();
    if (list.empty()) return;
    list.SelectOnly(index);
    const int32_t last = static_cast<int32_t>(list.size()) - 1;
    // An index outside the list picks the nearest end: with three placements, 7 selects index 2
    // and -1 selects index 0.
    const int32_t chosen = std::clamp(index, 0, last);
    list.SelectOnly(chosen);
    const VoPlacement& sel = list[static_cast<size_t>(chosen)];
    // Done before the controls are refreshed, so that they are refreshed with the newly selected
    // placement's record already current.
    if (const VoPhotoLayerData* photo = PhotoDataOf(sel)) currentPhotoData_->AssignAll(*photo);
    RefreshControls();
    TakeTemplateFrom(sel);
    selectedPlacementIndex_ = chosen;
}

// The source comes from one of three places: the selected placement's record when there is no
// payload, a chosen layer, or a source record that is only read during this call. All three lead
// to a picture copy, a path and a kind, and nothing is changed until a copy exists.
void VoPhotoLayer::TakeSource(const VoPanelLink& row, VoActionData* data) {
    VoPlacements& list = Placements.Get();
    VoPlacement* sel = list.SelectedPlacement();
    VoPhotoLayerData* record = sel ? PhotoDataOf(*sel) : nullptr;
    VoImagePtr picture;
    VoString path, name;
    // If neither payload type matches, this value and the null picture lead to the plain return
    // further down.
    VoPlacedSourceType kind = kImageSourceUnset;
    bool usable = true;
    if (!data && record) {
        // The source tool wrote the choice into the placement's record.
        picture = record->ImageRef();
        path = record->SourcePath.Get();
        kind = record->SourceType.Get();
    } else if (data) {
        TakeEither<VoLayerActionData, VoImageSourceActionData>(
            row.type, row.id, data,
            [&](VoLayerActionData& chosen) {
                VoLayer* layer = chosen.GetLayer();
                // This layer's own output would be drawn into itself.
                usable = layer && layer != this;
                if (!usable) return;
                // Its output in full, made again when it was given up; when it could not be, nothing.
                picture = VoLayerManager::WholeOutputOf(layer);
                // A missing picture is accepted if the layer did not give its output up, because a
                // layer of an empty kind has its picture made below.
                usable = picture || !layer->OutputReleased();
                if (!usable) return;
                path = chosen.GetPath();
                name = layer->GetName();
                kind = static_cast<VoPlacedSourceType>(chosen.GetKind());
            },
            [&](VoImageSourceActionData& source) {
                usable = source.GetImageSource() != nullptr;
                if (!usable) return;
                picture = source.GetImageSource()->ImageRef();
                path = source.GetImageSource()->SourcePath.Get();
                kind = source.GetImageSource()->SourceType.Get();
            });
    }
    if (!usable) return;
    // These kinds matter only when no picture came along: 'B' is then filled with opaque white and
    // 'T' with full transparency.
    const bool emptyLayer = kind == 'T' || kind == 'B';
    VoImagePtr copy;
    if (picture && picture->GetWidth() > 0 && picture->GetHeight() > 0) {
        // A picture of its own: the chosen layer renders into its image again later.
        copy = VoImagePtr(picture->Clone(true));
    } else if (emptyLayer && !list.empty()) {
        // A new empty layer: a transparent or a white picture of the first placement's size.
        const VoSimpleTransform& first = list.front().transform;
        copy = VoImagePtr(
            new VoTypedImageRgbaBytes(PlaceholderSide(first.Scale.x), PlaceholderSide(first.Scale.y)));
        copy->Fill(kind == 'B' ? PxRgba64(65535, 65535, 65535, 65535) : PxRgba64(0, 0, 0, 0));
    } else {
        return;
    }
    // The selected record and the layer refer to the same copy. Without a selected photo record
    // only the layer takes it.
    if (record) {
        record->ImageRef() = copy;
        record->SourcePath.Set(path);
        record->SourceType.Set(kind);
    }
    // A source without a path, such as a layer that was never a file, is shown by its layer name.
    TakePicture(copy, path, path.empty() ? name : path);
    FitFirstPlacement(copy->GetWidth(), copy->GetHeight());
}

void VoPhotoLayer::OutlinePlacements() {
    for (VoPlacement& placement : Placements.Get()) {
        VoPhotoLayerData* record = PhotoDataOf(placement);
        if (!record) continue;
        placement.transform.Update();
        VoDPoint2dList& outline = record->Outline();
        // The outline is rebuilt on each request, so old points must go first. Corners are
        // numbered down the left side and then down the right, so the order 0, 1, 2, 3 would give
        // an outline that crosses itself.
        outline.clear();
        // Top-left, top-right, bottom-right, bottom-left: once round the frame.
        for (int16_t corner : {0, 2, 3, 1})
            outline.push_back(placement.transform.GetCorner(corner));
    }
}

// ---- the panel and the tool

void VoPhotoLayer::BuildControls(VoStreamable* documentView, VoEffectLayer* layer) {
    VoEffectLayer::BuildControls(documentView, layer);
    VoShading::BuildControls(documentView, this);
    // The virtual call builds the derived layer's table, so an adornment layer gets its own browse
    // rows here.
    LinkTable().Build(*this);
    for (const VoPanelLink& row : kPhotoRecorded.Rows())
        AddControlLink(row.type, row.id);
}

void VoPhotoLayer::DisconnectControls() {
    VoEffectLayer::DisconnectControls();
    VoShading::DisconnectControls(this);
    LinkTable().Disconnect(*this);
}

void VoPhotoLayer::RefreshControls() {
    VoEffectLayer::RefreshControls();
    VoShading::RefreshControls();
    LinkTable().Refresh();
}

bool VoPhotoLayer::ReceiveAction(VoID type, int32_t id, VoActionData* data) {
    // The first part that returns true ends the chain. A row that returns false, such as the
    // selection of a placement, goes on to the lighting.
    return LinkTable().Receive(*this, *this, id, data) || kPhotoRecorded.Receive(*this, *this, id, data) ||
           VoShading::ReceiveAction(type, id, data);
}

bool VoPhotoLayer::ReceiveCustomLink(const VoPanelLink& row, VoActionData* data) {
    switch (row.id) {
        case kChoosePicture:
            ChoosePicture();
            return true;
        case kPlacementEdited:
            // The placement tool tells a reorder or a deletion by the index now selected alone: the panel
            // follows the placement selected then, and the row's render draws the list as it now is.
            TakeEither<VoPlacementActionData, VoInt32ActionData>(
                row.type, row.id, data, [&](VoPlacementActionData& edit) { PlacementEdited(edit); },
                [&](VoInt32ActionData& selected) { SelectPlacement(selected.GetValue()); });
            return true;
        case kAddPlacement: {
            // The tool's release sends the new placement's transform, and that edit records the step.
            // Without a point the placement starts at the origin.
            VoPoint at(0, 0);
            if (data)
                TakePayload<VoPointActionData>(row, data,
                                               [&](VoPointActionData& point) { at = point.GetPoint(); });
            AddPlacement(at);
            // This action's row is marked kOwn and not kYes, so the render is asked for here,
            // without recording a step that the following edit will record.
            RequestRenderWithoutStep(*this);
            return true;
        }
        case kPictureSource:
            TakeSource(row, data);
            return true;
        case kSelectPlacement:
            // Bookkeeping only: the lighting part sees the action too, and nothing is rendered.
            TakeLink(placement_msg::kSelect, data,
                     [&](VoInt32ActionData& index) { SelectPlacement(index.GetValue()); });
            return false;
        default:
            return false;
    }
}

// The answer holds a pointer to the layer's own list and not a copy, so a receiver sees later
// changes and must not use it once the layer is gone.
VoSmartPtr<VoActionData> VoPhotoLayer::AnswerCustomLink(const VoPanelLink& row) {
    // The source tools hit-test the placements' outlines: they follow the frames as they are now.
    if (row.id == kPictureSource) OutlinePlacements();
    // 113, 193, the edited placement and the source: the placement list.
    return VoSmartPtr<VoActionData>(new VoPhotoPlacementsActionData(&Placements.Get(), true, this));
}

VoSmartPtr<VoActionData> VoPhotoLayer::MakeActionData(void* requester, VoID type, int32_t id) {
    // The first answer that is not null wins: the layer's own rows, then the selection group, the
    // lighting and last the general effect layer.
    if (VoSmartPtr<VoActionData> answer = LinkTable().Answer(*this, *this, id)) return answer;
    if (VoSmartPtr<VoActionData> answer = kPhotoRecorded.Answer(*this, *this, id)) return answer;
    if (VoSmartPtr<VoActionData> shading = VoShading::MakeActionData(requester, type, id)) return shading;
    return VoEffectLayer::MakeActionData(requester, type, id);
}
