// The node of the document's layer tree. Every layer kind derives from it. A layer owns its sub-layers
// (bottom first), a place in the document, its own picture, the cached result of its last render
// (everything below plus itself) and a record of what changed since: the dirty flag and rectangle.
#pragma once

#include <cstdint>
#include <vector>

#include "core/VoTypes.h"
#include "core/actions/VoDirty.h"
#include "core/geometry/VoPoint.h"
#include "core/geometry/VoRect.h"
#include "core/pixels/PxRgba64.h"
#include "core/streaming/VoSleekStreaming.h"
#include "core/streaming/members/VoBlockMemberTemplates.h"
#include "document/render/VoRenderRequest.h"
#include "image/core/VoImage.h"
#include "platform/VoSmartPtr.h"

class VoLayer;
class VoImageLayer;
using VoLayerPtr = VoSmartPtr<VoLayer>;
using VoLayerList = std::vector<VoLayerPtr>;
// The retain level: stored, streamed and copied as one byte, with no named values.
using VoRetainLevel = uint8_t;

// The "SubLayers" member: keeps only layers, and stops descending into sub-layers nested too deep, so
// a crafted document cannot exhaust the stack.
class VoLayerListMember : public VoStreamingObjectList<VoLayerList, VoLayer> {
public:
    using VoStreamingObjectList<VoLayerList, VoLayer>::VoStreamingObjectList;
    void Read(VoStream& stream) override;
};

// Layers nested deeper than this are not read.
inline constexpr int kMaxLayerNesting = 64;

// Layer kind codes.
inline constexpr VoID kLayerKindGroup = FourCC("GRUP");
inline constexpr VoID kLayerKindBase = FourCC("BASE");
inline constexpr VoID kLayerKindMask = FourCC("MskL");
inline constexpr VoID kLayerKindTransparency = FourCC("TraL");

class VoLayer : public VoSleekStreaming, public VoDirty {
public:
    VO_CLASS_NAME("VoLayer")

    VoLayer();
    explicit VoLayer(VoID kind);
    ~VoLayer() override;
    VoLayer(const VoLayer&) = delete;
    VoLayer& operator=(const VoLayer&) = delete;

    void WriteTo(VoStream& stream) override;
    void ReadFrom(VoStream& stream) override;

    // Copies everything but the backdrop, the selected and excluded flags and the VoDirty flag; images
    // and sub-layers are cloned.
    void CopyFrom(const VoLayer& source);
    // A copy of this layer of the same kind (count 1, the caller's).
    virtual VoLayer* Clone() const;

    virtual void SetOffset(const VoPoint& offset) { offset_.Set(offset); }
    virtual VoPoint& OffsetRef() { return offset_.Value(); }
    virtual void SetCropping(const VoRect& cropping, bool changed);
    // Returns "CropChanged".
    virtual bool GetCropping(VoRect& out) const;
    // Moves the sub-layers by the same difference.
    virtual void SetPosition(const VoPoint& position);
    virtual VoPoint& GetPosition(VoPoint& out) const;
    virtual void MoveBy(const VoPoint& delta);
    // Of the source image, else of the rendered image, else (0, 0).
    virtual VoPoint& GetSize(VoPoint& out) const;
    // The layer's rectangle united with every sub-layer's bounds.
    virtual VoRect& GetBounds(VoRect& out) const;
    // The bounds united with the rendered image's area moved by "Offset".
    virtual VoRect& GetExtent(VoRect& out) const;
    // Bounding box of the pixels of alpha 10 or more, in document coordinates.
    virtual VoRect& GetOpaqueBounds(VoRect& out) const;
    virtual void SetScale(float x, float y);
    virtual void GetScale(float& x, float& y) const;
    virtual void SetRetain(uint8_t retain) { retain_.Set(retain); }
    virtual uint8_t GetRetain() const { return retain_.Get(); }
    virtual void MarkChanged(bool changed) { SetDirty(changed, true); }
    // Visible and dirty, or some sub-layer needs a render.
    virtual bool NeedsRender() const;
    virtual bool IsDirty() const { return dirty_ || dirtyRectPending_; }
    void SetDirty(bool dirty, bool wholeBounds) override;

    virtual VoImagePtr Render(VoRenderRequest& request);
    // Whether a render may change the layer's image outside what its edits and the request named.
    virtual bool ChangesAnywhere() const { return false; }
    virtual int32_t CountRenderSteps(VoRenderRequest& request);
    virtual void RenderImage(VoRenderRequest& request);
    virtual void FinishRender(VoImagePtr&) {}
    virtual void ClearImages() {}
    // Gives up the output of the last render once a layer above holds it composed and no step of the
    // layer being edited reads it; a small copy of it stays for the layers palette, and the layer's
    // next render, whenever something asks for its output again, takes in its whole bounds. Layers
    // that keep no output of their own keep everything.
    virtual void ReleaseOutput() {}
    // The output was given up and not made again since.
    bool OutputReleased() const { return outputReleased_ && !renderedImage_; }
    // Whether a render reads the output of another layer (a layer named as its source): while one does,
    // every layer keeps its output.
    virtual bool ReadsOtherLayers() { return false; }
    // Blends the image, its top-left pixel at position (document coordinates) and limited to rect, into
    // the request; the layer's rendered image becomes the request's image.
    virtual void CompositeInto(VoRenderRequest& request, VoImage* image, const VoPoint& position,
                               const VoRect& rect, float opacity, const VoRect* clip);

    virtual void SetRenderedImage(VoImage* image);
    virtual VoImage* GetRenderedImage() const { return renderedImage_.Get(); }
    virtual VoImagePtr& RenderedImageRef() { return renderedImage_; }
    // Returns whether a rectangle is pending.
    virtual bool GetDirtyRect(VoRect& out) const;
    virtual void SetDirtyRect(const VoRect& rect, bool pending);
    virtual void AddDirtyRect(const VoRect& rect);
    virtual VoImage* GetBackdropImage() const { return backdropImage_.Get(); }
    virtual void SetBackdropImage(VoImage* image) { backdropImage_ = image; }
    // Marks the area of a sub-layer (at any depth) dirty in the layer drawn just before it.
    virtual void InvalidateSubLayer(VoLayer* key);
    virtual void SetSourceImage(VoImage* image);
    virtual VoImagePtr& SourceImageRef() { return sourceImage_; }
    // A cleared source image of (area.right + 1) x (area.bottom + 1): one-byte alpha for 'AlpB', RGBA bytes
    // otherwise; an existing one is resized without keeping its pixels.
    virtual VoImagePtr& EnsureSourceImage(const VoRect& area, VoID pixelTag);
    virtual VoImage* GetDisplayImage() const;
    virtual VoImage* GetMaskImage() const { return nullptr; }
    virtual VoImage* GetTopImage() const;
    virtual const VoString& NameRef() const { return name_.Get(); }
    virtual bool HasSubLayers() const { return !subLayers_.Get().empty(); }
    // Removes a sub-layer at any depth.
    virtual bool RemoveSubLayer(VoLayer* key);
    // The operations that put a layer into the tree add the tree's own reference; the caller keeps its
    // own.
    virtual void AppendSubLayer(VoLayer* layer);
    // Inserts directly above the direct sub-layer that is `after` or holds it directly; at the top when
    // `after` is null.
    virtual void InsertSubLayerAfter(VoLayer* layer, VoLayer* after);
    virtual void AddBaseLayer(VoLayer* layer, VoLayer* after);
    virtual void RemoveAllSubLayers();
    virtual void PromoteImagesToRgba();
    virtual void SetShortRect(int16_t left, int16_t top, int16_t right, int16_t bottom);
    virtual void GetShortRect(int16_t out[4]) const;
    virtual void SetFlagged() { flagged_ = true; }
    virtual void ClearFlagged() { flagged_ = false; }
    virtual void SetVisible(bool visible, VoLayer* root);
    virtual bool IsVisible() const { return visible_.Get(); }
    virtual void SetExcluded(bool excluded, VoLayer* root);
    virtual bool IsExcluded() const { return excluded_; }
    virtual void SetSelected(bool selected) { selected_ = selected; }
    virtual bool IsSelected() const { return selected_; }
    virtual void SetActive(bool active) { active_ = active; }
    virtual bool IsActive() const { return active_; }
    virtual bool GetSpareFlag() const { return spare_; }
    virtual void SetSpareFlag(bool spare) { spare_ = spare; }
    virtual void SetFlags(uint32_t bits) { flags_ |= bits; }
    virtual void ClearFlags(uint32_t bits) { flags_ &= ~bits; }
    virtual bool TestFlags(uint32_t bits) const { return (flags_ & bits) != 0; }
    virtual uint32_t GetFlags() const { return flags_; }
    virtual PxRgbaBytes& GetPixelColor(PxRgbaBytes& out, const VoPoint& documentPoint) const;
    virtual void SetNote(const VoString& note) { note_ = note; }
    virtual VoString& NoteRef() { return note_; }
    virtual VoLayer* GetParent() const { return parent_; }
    virtual VoLayer* GetRootLayer();
    virtual void SetParent(VoLayer* parent) { parent_ = parent; }
    virtual void AdoptSubLayers();
    virtual void SetShowLayersAbove(bool show) { showLayersAbove_ = show; }
    virtual bool ShowsLayersAbove() const { return showLayersAbove_; }
    virtual void SetComposite(bool composite) { composite_.Set(composite); }
    virtual bool IsComposite() const { return composite_.Get(); }

    // The layers palette's colour label and expanded state, kept in the short rectangle and the flagged
    // state (which the layer gives no other meaning).
    PxRgba64 GetColorLabel() const;
    void SetColorLabel(const PxRgba64& colour);
    bool IsExpanded() const { return flagged_; }
    void SetExpanded(bool expanded) { flagged_ = expanded; }

    bool AnySubLayerDirty() const;
    bool AnySubLayerNeedsRender() const;
    // The last sub-layer of kind 'BASE' when it is an image layer.
    VoImageLayer* GetBaseImageLayer() const;
    bool ContainsSubLayer(const VoLayer* layer) const;
    bool RemoveChild(VoLayer* layer);
    bool InsertChildBelow(VoLayer* key, VoLayer* layer);
    // Inserts directly below a sub-layer at any depth.
    bool InsertSubLayerBelow(VoLayer* layer, VoLayer* key);

    VoID GetKind() const { return kind_; }
    void SetKind(VoID kind) { kind_ = kind; }
    const VoString& GetName() const { return name_.Get(); }
    void SetName(const VoString& name) { name_.Set(name); }
    // The longest side of the copy a released output leaves for the layers palette.
    static constexpr int32_t kPreviewSide = 256;
    // A new layer's opacity, and what a render takes for one that is not a number.
    static constexpr float kDefaultOpacity = 1.0f;
    float GetOpacity() const { return opacity_.Get(); }
    void SetOpacity(float opacity) { opacity_.Set(opacity); }
    const VoPoint& GetOffset() const { return offset_.Get(); }
    bool IsCropChanged() const { return cropChanged_.Get(); }
    VoImage* GetSourceImage() const { return sourceImage_.Get(); }
    VoLayerList& SubLayers() { return subLayers_.Get(); }
    const VoLayerList& SubLayers() const { return subLayers_.Get(); }
    // The layer's own rectangle at its position (empty without images).
    VoRect OwnRect() const;

protected:
    // The stream form of the layers that keep a picture or mask: whether a source image follows, then
    // the image as an object. A non-image object leaves the layer without one.
    void WriteSourceImage(VoStream& stream);
    void ReadSourceImage(VoStream& stream);
    // Fills the source image, when there is one, with transparent white; marks the layer changed.
    void ClearSourceImage();

    // Stored, copied and streamed by the old form only.
    void GetPlacementValues(float& a, float& b) const {
        a = placementValue1_;
        b = placementValue2_;
    }

    // Streamed members, in stream order.
    VoStreamingArrayTemplate<VoPoint> offset_{this, "Offset", VoPoint()};
    VoStreamingArrayTemplate<VoRect> cropping_{this, "Cropping", VoRect(0, 0, 1000, 1000)};
    VoMemberTemplate<bool> cropChanged_{this, "CropChanged", false};
    VoStreamingEnumTemplate<VoRetainLevel> retain_{this, "Retain", 10};
    VoMemberTemplate<VoString> name_{this, "Name", VoString()};
    VoMemberTemplate<float> opacity_{this, "LayerOpacity", kDefaultOpacity};
    VoLayerListMember subLayers_{this, "SubLayers"};
    VoMemberTemplate<bool> visible_{this, "Visible", true};
    VoMemberTemplate<bool> composite_{this, "CompositeLayer", true};

    // Run-time state.
    VoLayer* parent_ = nullptr;
    bool showLayersAbove_ = true;
    VoID kind_ = 0;
    VoImagePtr renderedImage_;
    VoImagePtr sourceImage_;
    VoImagePtr backdropImage_;
    // What ReleaseOutput keeps to show: the output reduced to fit kPreviewSide.
    VoImagePtr previewImage_;
    // The output was given up: the next render renders the whole layer.
    bool outputReleased_ = false;
    VoPoint position_;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    float placementValue1_ = 0.0f;
    float placementValue2_ = 0.0f;
    bool active_ = false;
    int16_t shortRect_[4] = {0, 0, 0, 0};
    bool flagged_ = false;
    bool selected_ = false;
    bool spare_ = false;
    bool excluded_ = false;
    bool dirtyRectPending_ = true;
    VoRect dirtyRect_ = VoRect::kEmpty;
    uint32_t flags_ = 0;
    VoString note_;

private:
    void Construct();
    void ReadOldForm(VoStream& stream);
    void WriteOldForm(VoStream& stream);
};
