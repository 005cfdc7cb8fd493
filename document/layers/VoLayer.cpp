/*
 * Keeps the layer tree together with a record of which area must be drawn again. Setters and tree
 * operations note changed areas through AddDirtyRect or SetDirty, NeedsRender looks for them down
 * the tree, and SetDirty(false, ...) clears the record once an image is up to date. Removing or
 * inserting next to a layer at any depth first finds it with VoLayerIterator, marks the layer
 * drawn before it, and leaves the list change to the parent's RemoveChild or InsertChildBelow.
 * Lists hold counted references to sub-layers, while parent_ is a plain pointer set on insertion
 * or by AdoptSubLayers. Streams are read and written in one of two forms, chosen by version.
 */
#include "document/layers/VoLayer.h"

#include <algorithm>
#include <cstdlib>

#include "core/registry/ClassRegistry.h"
#include "core/streaming/VoStream.h"
#include "document/layers/VoImageLayer.h"
#include "document/layers/VoLayerIterator.h"
#include "formats/common/VoImageLimits.h"
#include "image/core/VoTypedImage.h"
#include "platform/CP_BaseException.h"

VO_REGISTER_CLASS(VoLayer)

namespace {
// How deep the layer being read lies; a cap keeps crafted documents from exhausting the stack.
thread_local int gReadDepth = 0;

// Ties the depth count to a scope, so it also drops back when reading a layer throws; otherwise
// later reads on the same thread would start too deep.
struct ReadDepthGuard {
    ReadDepthGuard() { ++gReadDepth; }
    ~ReadDepthGuard() { --gReadDepth; }
};

// Assigning a raw pointer adds a reference, which the tree needs beside the caller's own.
// Constructing from a raw pointer instead takes over the existing one, as CopyFrom does with a
// fresh clone.
VoLayerPtr Counted(VoLayer* layer) {
    VoLayerPtr p;
    p = layer;
    return p;
}

// Looks at direct entries only and returns list.size() when the layer is absent, so callers must
// compare with the size before using the index.
size_t IndexOf(const VoLayerList& list, const VoLayer* layer) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].Get() == layer) return i;
    return list.size();
}
}  // namespace

void VoLayerListMember::Read(VoStream& stream) {
    // The outermost layer reads its members at depth 1. At depth 64 the check holds and the block
    // is skipped, so layers on levels 1 to 64 are read and those below are dropped.
    if (gReadDepth >= kMaxLayerNesting) {
        stream.GetParser()->SkipBlock();
        return;
    }
    VoStreamingObjectList<VoLayerList, VoLayer>::Read(stream);
}

// ---- construction

VoLayer::VoLayer() {
    Construct();
}

VoLayer::VoLayer(VoID kind) {
    kind_ = kind;
    Construct();
}

// Runs inside the constructors, so the virtual calls made from here reach VoLayer's own versions
// even while a derived layer is being built. It must not touch kind_, which the second constructor
// sets beforehand.
void VoLayer::Construct() {
    dirtyRectPending_ = true;
    SetDirty(true, true);
    spare_ = false;
    SetShortRect(0, 0, 0, 0);
    active_ = false;
    renderedImage_ = nullptr;
    parent_ = nullptr;
    showLayersAbove_ = true;
}

VoLayer::~VoLayer() = default;

// Expects a freshly made target: a picture is replaced only where the source has one, and cloned
// sub-layers are appended to those already present. The target keeps its own dirty flag, which is
// set in a new layer, so a copy asks for a render.
void VoLayer::CopyFrom(const VoLayer& source) {
    if (source.sourceImage_) sourceImage_ = VoImagePtr(source.sourceImage_->Clone(true));
    // A layer whose image is its own picture shares its copy's the same way.
    if (source.renderedImage_ && source.renderedImage_.Get() == source.sourceImage_.Get())
        renderedImage_ = sourceImage_;
    else if (source.renderedImage_)
        renderedImage_ = VoImagePtr(source.renderedImage_->Clone(true));
    name_.Set(source.name_.Get());
    kind_ = source.kind_;
    offset_ = source.offset_;
    retain_ = source.retain_;
    cropping_ = source.cropping_;
    cropChanged_.Set(source.cropChanged_.Get());
    opacity_.Set(source.opacity_.Get());
    visible_.Set(source.visible_.Get());
    composite_.Set(source.composite_.Get());
    position_ = source.position_;
    scaleX_ = source.scaleX_;
    scaleY_ = source.scaleY_;
    placementValue1_ = source.placementValue1_;
    placementValue2_ = source.placementValue2_;
    active_ = source.active_;
    std::copy(std::begin(source.shortRect_), std::end(source.shortRect_), shortRect_);
    flagged_ = source.flagged_;
    spare_ = source.spare_;
    dirtyRectPending_ = source.dirtyRectPending_;
    dirtyRect_ = source.dirtyRect_;
    flags_ = source.flags_;
    note_ = source.note_;
    // The copy names the source's parent without standing in that parent's list; the operations
    // that insert it set the pointer again.
    parent_ = source.parent_;
    showLayersAbove_ = source.showLayersAbove_;
    for (const VoLayerPtr& sub : source.SubLayers()) {
        // The virtual Clone keeps each sub-layer's class, and clones its own sub-layers in turn
        // through CopyFrom.
        VoLayerPtr clone(sub->Clone());
        clone->SetParent(this);
        SubLayers().push_back(clone);
    }
}

// A derived kind has to override this, as VoImageLayer does, or its copy would be a plain VoLayer.
VoLayer* VoLayer::Clone() const {
    VoLayer* layer = new VoLayer();
    layer->CopyFrom(*this);
    return layer;
}

// ---- geometry

void VoLayer::SetCropping(const VoRect& cropping, bool changed) {
    cropping_.Set(cropping);
    cropChanged_.Set(changed);
}

bool VoLayer::GetCropping(VoRect& out) const {
    out = cropping_.Get();
    return cropChanged_.Get();
}

// Sub-layers keep their distance to this layer because they move by the difference, not to the new
// place. Going from (10, 10) to (15, 12) takes a sub-layer at (20, 20) to (25, 22), and its own
// sub-layers follow through the recursive call. The difference must be taken before position_ is
// overwritten.
void VoLayer::SetPosition(const VoPoint& position) {
    // A 32-bit difference: moves of 32,768 pixels or more are real on large pictures.
    const VoPoint delta(position.x - position_.x, position.y - position_.y);
    for (const VoLayerPtr& sub : SubLayers()) {
        VoPoint p;
        sub->GetPosition(p);
        sub->SetPosition(VoPoint(p.x + delta.x, p.y + delta.y));
    }
    position_ = position;
    AddDirtyRect(OwnRect());
    MarkChanged(true);
}

VoPoint& VoLayer::GetPosition(VoPoint& out) const {
    out = position_;
    return out;
}

// With a picture, its content is scrolled and position_ stays; only a layer without one changes
// its position. Unlike SetPosition, this does not move sub-layers.
void VoLayer::MoveBy(const VoPoint& delta) {
    AddDirtyRect(OwnRect());
    if (sourceImage_)
        sourceImage_->Scroll(delta);
    else
        position_ = VoPoint(position_.x + delta.x, position_.y + delta.y);
    AddDirtyRect(OwnRect());
    MarkChanged(true);
}

VoPoint& VoLayer::GetSize(VoPoint& out) const {
    const VoImage* image = sourceImage_ ? sourceImage_.Get() : renderedImage_.Get();
    out = image ? VoPoint(image->GetWidth(), image->GetHeight()) : VoPoint(0, 0);
    return out;
}

// Right and bottom are inclusive: a 100 x 50 picture at (10, 20) gives (10, 20, 109, 69). Without
// images the size is 0 x 0, so right and bottom fall one short of left and top, which makes the
// rectangle empty.
VoRect VoLayer::OwnRect() const {
    VoPoint size;
    GetSize(size);
    return VoRect(position_.x, position_.y, position_.x + size.x - 1, position_.y + size.y - 1);
}

VoRect& VoLayer::GetBounds(VoRect& out) const {
    out = OwnRect();
    for (const VoLayerPtr& sub : SubLayers()) {
        VoRect r;
        out.Union(sub->GetBounds(r));
    }
    return out;
}

// The rendered image is placed by offset_, whereas the layer's own rectangle inside the bounds is
// placed by position_.
VoRect& VoLayer::GetExtent(VoRect& out) const {
    GetBounds(out);
    if (renderedImage_) {
        VoRect r(0, 0, renderedImage_->GetWidth() - 1, renderedImage_->GetHeight() - 1);
        r += offset_.Get();
        out.Union(r);
    }
    return out;
}

VoRect& VoLayer::GetOpaqueBounds(VoRect& out) const {
    const VoImage* image = sourceImage_ ? sourceImage_.Get() : renderedImage_.Get();
    if (!image) {
        out = VoRect::kEmpty;
        return out;
    }
    out = image->GetOpaqueBounds();
    // Only the layer's own picture is moved by position_; a box found in the rendered image is
    // returned as measured. An empty box is left alone so that it stays empty.
    if (!out.IsEmpty() && sourceImage_) out += position_;
    return out;
}

void VoLayer::SetScale(float x, float y) {
    scaleX_ = x;
    scaleY_ = y;
}

void VoLayer::GetScale(float& x, float& y) const {
    x = scaleX_;
    y = scaleY_;
}

// ---- dirty state

bool VoLayer::NeedsRender() const {
    // A hidden layer answers false even when its sub-layers have changes, because visibility is
    // tested before both conditions.
    return visible_.Get() && (IsDirty() || AnySubLayerNeedsRender());
}

// Clearing drops the pending rectangle whatever wholeBounds says. Setting with wholeBounds
// replaces the rectangle by the current bounds, and setting without it raises the flag alone.
void VoLayer::SetDirty(bool dirty, bool wholeBounds) {
    dirty_ = dirty;
    if (!dirty) {
        dirtyRect_ = VoRect::kEmpty;
        dirtyRectPending_ = false;
    } else if (wholeBounds) {
        GetBounds(dirtyRect_);
        dirtyRectPending_ = true;
    }
}

// An image handed in counts as the up-to-date result, so the pending changes are cleared with it.
void VoLayer::SetRenderedImage(VoImage* image) {
    renderedImage_ = image;
    SetDirty(false, true);
}

bool VoLayer::GetDirtyRect(VoRect& out) const {
    out = dirtyRect_;
    return dirtyRectPending_;
}

// Leaves dirty_ untouched, yet a pending rectangle alone is enough for IsDirty to answer true.
void VoLayer::SetDirtyRect(const VoRect& rect, bool pending) {
    dirtyRect_ = rect;
    dirtyRectPending_ = pending;
}

void VoLayer::AddDirtyRect(const VoRect& rect) {
    // With nothing pending, the stored rectangle is stale and must be replaced, not united. After
    // that the area grows to a common box: (0, 0, 9, 9) and then (20, 0, 29, 9) give (0, 0, 29,
    // 9).
    if (!dirtyRectPending_) {
        dirtyRect_ = rect;
        dirtyRectPending_ = true;
    } else {
        dirtyRect_.Union(rect);
    }
}

// Asks direct sub-layers only and ignores visibility, while AnySubLayerNeedsRender goes down the
// tree through NeedsRender and passes over hidden layers.
bool VoLayer::AnySubLayerDirty() const {
    for (const VoLayerPtr& sub : SubLayers())
        if (sub->IsDirty()) return true;
    return false;
}

bool VoLayer::AnySubLayerNeedsRender() const {
    for (const VoLayerPtr& sub : SubLayers())
        if (sub->NeedsRender()) return true;
    return false;
}

// ---- images

void VoLayer::SetSourceImage(VoImage* image) {
    sourceImage_ = image;
    // Comes after the assignment because the pending rectangle is measured from the new picture.
    SetDirty(true, true);
}

// The image reaches from (0, 0) to the area's lower right corner, not just across the area: (10,
// 20, 109, 69) gives 110 x 70. An empty area still yields at least 1 x 1. An existing image keeps
// its pixel type, since pixelTag matters only on creation. The layer is not marked changed here.
VoImagePtr& VoLayer::EnsureSourceImage(const VoRect& area, VoID pixelTag) {
    const int32_t w = std::max(area.right + 1, 1), h = std::max(area.bottom + 1, 1);
    if (!sourceImage_) {
        if (pixelTag == FourCC("AlpB"))
            sourceImage_ = VoImagePtr(new VoTypedImageAlphaByte(w, h));
        else
            sourceImage_ = VoImagePtr(new VoTypedImageRgbaBytes(w, h));
        sourceImage_->Clear();
    } else {
        sourceImage_->Resize(w, h, false, 0, nullptr);
    }
    return sourceImage_;
}

// A group shows its base image layer first. Otherwise the last render comes before the plain
// picture, and the reduced preview serves only when both are absent.
VoImage* VoLayer::GetDisplayImage() const {
    if (kind_ == kLayerKindGroup)
        if (VoImageLayer* base = GetBaseImageLayer())
            if (VoImage* image = base->GetDisplayImage()) return image;
    if (renderedImage_) return renderedImage_.Get();
    return sourceImage_ ? sourceImage_.Get() : previewImage_.Get();
}

// Searches from the end of the list because the topmost layer is stored last. Only the first
// visible, not excluded sub-layer is asked; if it has no image, the search stops and the group's
// own images are used, the picture before the render.
VoImage* VoLayer::GetTopImage() const {
    if (kind_ == kLayerKindGroup) {
        const VoLayerList& list = SubLayers();
        for (auto it = list.rbegin(); it != list.rend(); ++it)
            if ((*it)->IsVisible() && !(*it)->IsExcluded()) {
                if (VoImage* image = (*it)->GetDisplayImage()) return image;
                break;
            }
    }
    return sourceImage_ ? sourceImage_.Get() : renderedImage_.Get();
}

// Reads the layer's own picture only, not its sub-layers or render. Document point (15, 25) in a
// layer at (10, 20) reads picture pixel (5, 5); a point outside leaves the default colour.
PxRgbaBytes& VoLayer::GetPixelColor(PxRgbaBytes& out, const VoPoint& documentPoint) const {
    out = PxRgbaBytes();
    if (!sourceImage_) return out;
    const int32_t x = documentPoint.x - position_.x, y = documentPoint.y - position_.y;
    if (sourceImage_->Contains(x, y)) sourceImage_->GetPixelRgbaBytes(&out, x, y);
    return out;
}

// ---- the tree

VoImageLayer* VoLayer::GetBaseImageLayer() const {
    const VoLayerList& list = SubLayers();
    // The first base layer from the top decides: if it is not an image layer the result is null,
    // even when another base layer lies below.
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if ((*it)->GetKind() == kLayerKindBase) return dynamic_cast<VoImageLayer*>(it->Get());
    return nullptr;
}

bool VoLayer::ContainsSubLayer(const VoLayer* layer) const {
    return IndexOf(SubLayers(), layer) < SubLayers().size();
}

bool VoLayer::RemoveChild(VoLayer* layer) {
    VoLayerList& list = SubLayers();
    const size_t i = IndexOf(list, layer);
    if (i == list.size()) return false;
    VoRect extent;
    // The extent must be taken before the erase, which may release the last reference to the
    // layer.
    AddDirtyRect(layer->GetExtent(extent));
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    return true;
}

bool VoLayer::InsertChildBelow(VoLayer* key, VoLayer* layer) {
    layer->SetParent(this);
    VoLayerList& list = SubLayers();
    const size_t i = IndexOf(list, key);
    if (i == list.size()) return false;
    VoRect extent;
    AddDirtyRect(layer->GetExtent(extent));
    // Inserting at the key's index pushes the key up by one: with [A, B] and key B the list
    // becomes [A, layer, B].
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(i), Counted(layer));
    return true;
}

void VoLayer::InvalidateSubLayer(VoLayer* key) {
    VoLayerIterator it(this, true);
    if (!it.Find(this, true, key)) return;
    VoRect bounds;
    // When no layer was visited before the key, nothing is marked.
    if (VoLayer* before = it.LastVisitedLayer()) before->AddDirtyRect(key->GetBounds(bounds));
}

bool VoLayer::RemoveSubLayer(VoLayer* key) {
    VoLayerIterator it(this, true);
    if (!key || !it.Find(this, true, key)) return false;
    VoLayer* parent = it.ParentLayer();
    if (!parent) return false;
    // Holds the key until this method returns, since the parent's list gives up its reference in
    // RemoveChild.
    const VoLayerPtr keep = Counted(key);
    VoRect bounds;
    if (VoLayer* before = it.LastVisitedLayer()) before->AddDirtyRect(key->GetBounds(bounds));
    return parent->RemoveChild(key);
}

// Does not take the layer out of a list it may already be in, so the caller must remove it there
// first. Null arguments, or a key not found under this layer, return false before anything is
// changed.
bool VoLayer::InsertSubLayerBelow(VoLayer* layer, VoLayer* key) {
    VoLayerIterator it(this, true);
    if (!layer || !key || !it.Find(this, true, key)) return false;
    VoLayer* parent = it.ParentLayer();
    if (!parent) return false;
    VoRect bounds, extent;
    layer->GetBounds(bounds);
    layer->GetExtent(extent);
    if (VoLayer* before = it.LastVisitedLayer()) before->AddDirtyRect(bounds);
    layer->AddDirtyRect(extent);
    parent->AddDirtyRect(extent);
    return parent->InsertChildBelow(key, layer);
}

// The end of the list is the top, so the new layer is drawn above the existing ones.
void VoLayer::AppendSubLayer(VoLayer* layer) {
    if (!layer) return;
    SubLayers().push_back(Counted(layer));
    layer->SetParent(this);
    VoRect extent;
    layer->GetExtent(extent);
    AddDirtyRect(extent);
    layer->AddDirtyRect(extent);
}

// With [A, B, C] and a layer x directly inside B, passing x as `after` gives [A, B, layer, C]. The
// search goes no deeper than that one level, and if `after` is not found the list stays as it is.
void VoLayer::InsertSubLayerAfter(VoLayer* layer, VoLayer* after) {
    if (!layer) return;
    layer->SetParent(this);
    if (!after) {
        SubLayers().push_back(Counted(layer));
        VoRect extent;
        layer->GetExtent(extent);
        layer->AddDirtyRect(extent);
        AddDirtyRect(extent);
        return;
    }
    VoLayerList& list = SubLayers();
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].Get() != after && !list[i]->ContainsSubLayer(after)) continue;
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(i) + 1, Counted(layer));
        VoRect extent;
        layer->GetExtent(extent);
        AddDirtyRect(extent);
        layer->AddDirtyRect(extent);
        return;
    }
}

void VoLayer::AddBaseLayer(VoLayer* layer, VoLayer* after) {
    if (!layer) return;
    // The kind is what GetBaseImageLayer looks for; with several base layers, the one nearest the
    // top is found.
    layer->SetKind(kLayerKindBase);
    InsertSubLayerAfter(layer, after);
    VoRect extent;
    layer->GetExtent(extent);
    AddDirtyRect(extent);
    layer->AddDirtyRect(extent);
}

// Empties the lists from the bottom of the tree up, so a sub-layer someone else still holds loses
// its own sub-layers too.
void VoLayer::RemoveAllSubLayers() {
    for (const VoLayerPtr& sub : SubLayers())
        if (sub->HasSubLayers()) sub->RemoveAllSubLayers();
    SubLayers().clear();
}

// Converts nothing itself; kinds with a picture convert their own and then call this to reach the
// sub-layers, as VoImageLayer does.
void VoLayer::PromoteImagesToRgba() {
    for (const VoLayerPtr& sub : SubLayers())
        sub->PromoteImagesToRgba();
}

void VoLayer::SetShortRect(int16_t left, int16_t top, int16_t right, int16_t bottom) {
    shortRect_[0] = left;
    shortRect_[1] = top;
    shortRect_[2] = right;
    shortRect_[3] = bottom;
}

void VoLayer::GetShortRect(int16_t out[4]) const {
    std::copy(std::begin(shortRect_), std::end(shortRect_), out);
}

// Red, green, blue and alpha lie in left, top, right and bottom. The casts keep all 16 bits: a
// channel of 65535 is stored as -1 and comes back as 65535.
PxRgba64 VoLayer::GetColorLabel() const {
    return PxRgba64(static_cast<uint16_t>(shortRect_[0]), static_cast<uint16_t>(shortRect_[1]),
                    static_cast<uint16_t>(shortRect_[2]), static_cast<uint16_t>(shortRect_[3]));
}

void VoLayer::SetColorLabel(const PxRgba64& colour) {
    SetShortRect(static_cast<int16_t>(colour.r), static_cast<int16_t>(colour.g),
                 static_cast<int16_t>(colour.b), static_cast<int16_t>(colour.a));
}

// A layer being shown marks itself. A hidden one no longer reports that it needs a render, so its
// area is marked in the layer drawn before it, found through root; without a root, hiding marks
// nothing.
void VoLayer::SetVisible(bool visible, VoLayer* root) {
    visible_.Set(visible);
    VoRect bounds;
    if (visible)
        AddDirtyRect(GetBounds(bounds));
    else if (root)
        root->InvalidateSubLayer(this);
}

void VoLayer::SetExcluded(bool excluded, VoLayer* root) {
    excluded_ = excluded;
    VoRect bounds;
    if (excluded)
        AddDirtyRect(GetBounds(bounds));
    else if (root)
        root->InvalidateSubLayer(this);
}

// Follows parent_ upwards, so it is right only while those pointers are; a layer without a parent
// is its own root.
VoLayer* VoLayer::GetRootLayer() {
    VoLayer* layer = this;
    while (layer->GetParent())
        layer = layer->GetParent();
    return layer;
}

// Sets the parent pointers of the whole tree below this layer, which the stream does not carry.
// This layer's own parent stays as it was.
void VoLayer::AdoptSubLayers() {
    for (const VoLayerPtr& sub : SubLayers()) {
        sub->SetParent(this);
        sub->AdoptSubLayers();
    }
}

// ---- stream form

// Streams older than 1.0 carry the old form alone: their reader reads no member block, so one written
// before the old form would stand in its way.
void VoLayer::WriteTo(VoStream& stream) {
    if (stream.GetVersion() < 1.0f)
        WriteOldForm(stream);
    else
        VoSleekStreaming::WriteTo(stream);
}

// The guard has to exist before the members are read, because the sub-layer list checks the depth.
// The place check widens to 64 bits first, as the absolute value of the lowest 32-bit number does
// not fit in 32 bits.
void VoLayer::ReadFrom(VoStream& stream) {
    ReadDepthGuard depth;
    VoSleekStreaming::ReadFrom(stream);
    if (stream.GetVersion() < 1.0f) ReadOldForm(stream);
    // Bounds add sizes to these: a place no picture reaches is a damaged file, refused before any sum
    // can overflow.
    for (const VoPoint& p : {offset_.Get(), position_})
        if (std::abs(int64_t{p.x}) > kVoMaxImagePixels || std::abs(int64_t{p.y}) > kVoMaxImagePixels)
            throw CP_RuntimeException("layer placed beyond any picture", __FILE__, __LINE__);
}

void VoLayer::WriteSourceImage(VoStream& stream) {
    stream.WriteBool(sourceImage_ != nullptr);
    if (sourceImage_) stream.WriteObject(*sourceImage_);
}

// The old picture is dropped first, so a stream that says none follows leaves the layer without
// one.
void VoLayer::ReadSourceImage(VoStream& stream) {
    sourceImage_ = nullptr;
    if (!stream.ReadBool()) return;
    VoStreamable* object = stream.GetParser()->ReadObjectChecked(
        [](const VoStreamable& o) { return dynamic_cast<const VoImage*>(&o) != nullptr; });
    if (object) sourceImage_ = VoImagePtr(dynamic_cast<VoImage*>(object));
}

void VoLayer::ClearSourceImage() {
    if (sourceImage_) sourceImage_->Fill(PxRgba64(0xffff, 0xffff, 0xffff, 0));
    SetDirty(true, true);
}

// The order of the fields is the format, and ReadOldForm must take them in the same order.
// Visibility, the composite flag and the kind are not written.
void VoLayer::WriteOldForm(VoStream& stream) {
    offset_.Get().WriteTo(stream);
    cropping_.Get().WriteTo(stream);
    stream.WriteBool(cropChanged_.Get());
    stream.WriteUChar(retain_.Get(), "Retain");
    stream.WriteString(name_.Get(), "Name");
    stream.WriteFloat(opacity_.Get(), "Opacity");
    position_.WriteTo(stream);
    stream.WriteOpen(nullptr, '(');
    stream.WriteFloat(scaleX_, nullptr, false);
    stream.WriteComma();
    stream.WriteFloat(scaleY_, nullptr, false);
    stream.WriteClose(')');
    stream.WriteFloat(placementValue1_);
    stream.WriteFloat(placementValue2_);
    stream.NewLine();
    stream.WriteInt32(static_cast<int32_t>(SubLayers().size()), "SubLayers");
    for (const VoLayerPtr& sub : SubLayers())
        stream.WriteObject(*sub);
}

void VoLayer::ReadOldForm(VoStream& stream) {
    offset_.Value().ReadFrom(stream);
    cropping_.Value().ReadFrom(stream);
    cropChanged_.Set(stream.ReadBool());
    retain_.Set(stream.ReadUChar());
    name_.Set(stream.ReadString());
    opacity_.Set(stream.ReadFloat());
    position_.ReadFrom(stream);
    stream.ReadOpen();
    scaleX_ = stream.ReadFloat();
    stream.ReadComma();
    scaleY_ = stream.ReadFloat();
    stream.ReadClose();
    placementValue1_ = stream.ReadFloat();
    placementValue2_ = stream.ReadFloat();
    const int32_t count = stream.ReadInt32();
    // The count has been read by now, but at the cap no sub-layer is, so ReadFrom goes no deeper.
    if (gReadDepth >= kMaxLayerNesting) return;
    // The count comes from the data: the loop also stops at its end.
    for (int32_t i = 0; i < count && !stream.AtEnd(); ++i) {
        // Holds the reader's reference for one pass while Counted adds the list's own, so an
        // object that is not a layer is released at the end of the pass.
        VoSmartPtr<VoStreamable> object(stream.ReadObject());
        if (VoLayer* layer = dynamic_cast<VoLayer*>(object.Get())) {
            layer->SetParent(this);
            SubLayers().push_back(Counted(layer));
        }
    }
}
