/*
 * Streams a document's body, copies documents, and renders the layer stack through a request
 * narrowed to the crop rectangle. WriteTo and ReadFrom mirror each other field by field, so the
 * order of calls is the file format. Reading takes the layers first and the size after them, and
 * hands that size down to the layers only once the whole body is in. A render goes through
 * PrepareRequest, then the layer manager, then ApplyColorMode. The size queries work from the
 * pixel size and the document rectangle, not from the crop.
 */
#include "document/model/VoDocument.h"

#include <algorithm>
#include <cmath>

#include "core/numeric/VoTruncate.h"
#include "core/registry/ClassRegistry.h"
#include "core/streaming/VoStream.h"
#include "document/images/VoProxy.h"
#include "document/layers/VoEffectLayer.h"
#include "document/layers/VoLayerKinds.h"
#include "formats/common/VoImageLimits.h"
#include "image/core/VoTypedImage.h"
#include "platform/CP_BaseException.h"

VO_REGISTER_CLASS(VoDocument)

namespace {

constexpr uint8_t kColorModeGrey = 2;

// Bounds a count taken from a stream before it drives a loop: -5 becomes 0 and 40000 becomes
// 32767.
int32_t ClampedCount(int32_t count) {
    return std::clamp(count, 0, VoDocument::kMaxListCount);
}

// The writer uses this one value both as the stored count and as its loop limit, so the two agree
// even when a longer list is cut at the limit.
int32_t WrittenCount(size_t size) {
    return static_cast<int32_t>(std::min<size_t>(size, VoDocument::kMaxListCount));
}

void WriteRect(VoStream& s, const VoRect& r, const char* const names[4]) {
    s.WriteInt32(r.left, names[0]);
    s.WriteInt32(r.top, names[1]);
    s.WriteInt32(r.right, names[2]);
    s.WriteInt32(r.bottom, names[3]);
}

VoRect ReadRect(VoStream& s) {
    VoRect r;
    r.left = s.ReadInt32();
    r.top = s.ReadInt32();
    r.right = s.ReadInt32();
    r.bottom = s.ReadInt32();
    return r;
}

// A null state is stored as a single 0 with no body after it; a held one as 1 followed by whatever
// it writes itself.
void WriteState(VoStream& s, VoStreamable* state, const char* name) {
    s.WriteInt32(state ? 1 : 0, name);
    if (state) state->WriteTo(s);
}

// The body names no class, so a state object the document does not hold cannot be read or skipped.
void ReadState(VoStream& s, VoStreamable* state) {
    // A stored 0 leaves an object the document already holds as it is; it is neither cleared nor
    // reset.
    if (s.ReadInt32() == 0) return;
    if (!state)
        throw CP_RuntimeException("document body holds a state object the document has none for", __FILE__,
                                  __LINE__);
    state->ReadFrom(s);
}

const char* const kCroppingNames[4] = {"CroppingLeft", "CroppingTop", "CroppingRight", "CroppingBottom"};
const char* const kDocumentNames[4] = {"DocumentLeft", "DocumentTop", "DocumentRight", "DocumentBottom"};
const char* const kSpliceNames[4] = {"SpliceLeft", "SpliceTop", "SpliceRight", "SpliceBottom"};

}  // namespace

VoDocument::VoDocument() : layers_(new VoLayerManager()) {}

// The image proxy knows documents by address, so it must drop this one before the address becomes
// stale. There may be no current proxy.
VoDocument::~VoDocument() {
    if (VoProxy* proxy = VoProxy::GetCurrent()) proxy->ForgetDocument(this);
}

// Copies the fields only: the smart pointers are copied as pointers, so the clone works on the
// same layer manager and state objects as this document.
VoDocument* VoDocument::Clone() const {
    return new VoDocument(*this);
}

VoDocument* VoDocument::CloneWithLayers() const {
    auto* copy = new VoDocument(*this);
    // The new manager must be in place before CopyFrom. Until then the copy points at this
    // document's own manager, and filling it would write into the source tree. The state objects
    // stay shared.
    copy->layers_ = VoSmartPtr<VoLayerManager>(new VoLayerManager());
    copy->layers_->CopyFrom(*layers_);
    copy->layers_->SetParent(nullptr);
    return copy;
}

// NaN fails the comparison and so never reaches the truncation. 640.9 gives 640, -3.5 gives 0.
int32_t VoDocument::ClampedSize(float value) {
    return value > 0.0f ? TruncToInt32(value) : 0;
}

// A field added, dropped or moved here needs the same change in ReadFrom, as nothing in the body
// lets the reader find its place again. File name and path, folder, extra text, paths, metadata,
// colour mode, picture scale and the modified flag are not written.
void VoDocument::WriteTo(VoStream& s) {
    layers_->WriteTo(s);
    s.WriteString(name_);
    s.WriteFloat(static_cast<float>(width_));
    s.WriteFloat(static_cast<float>(height_));
    s.WriteFloat(resolution_);
    s.WriteFloat(printWidth_);
    s.WriteFloat(printHeight_);
    s.WriteInt32(sizeOption_);
    s.WriteBool(sizeFlag_);
    s.WriteString(creator_);
    s.WriteString(sizeUnit_);
    s.WriteString(memoryUnit_);
    s.WriteFloat(memoryValue_);
    s.WriteFloat(pixelWidthValue_);
    s.WriteFloat(pixelHeightValue_);
    s.WriteUChar(showPreviews_ ? 1 : 0, "ShowPreviews");
    s.WriteInt32(sortOrder_, "SortOrder");
    const int32_t keywords = WrittenCount(keywords_.size());
    s.WriteInt32(keywords, "NumKeywords");
    for (int32_t i = 0; i < keywords; ++i) {
        s.WriteString(keywords_[i].text, "KeyWord");
        s.WriteUChar(keywords_[i].shown ? 1 : 0, "IsShow");
    }
    WriteRect(s, cropping_, kCroppingNames);
    s.WriteBool(cropChanged_, "CropChanged");
    WriteRect(s, documentRect_, kDocumentNames);
    const int32_t splices = WrittenCount(splices_.size());
    s.WriteInt32(splices, "NumSplices");
    for (int32_t i = 0; i < splices; ++i)
        WriteRect(s, splices_[i], kSpliceNames);
    WriteState(s, normalState_.Get(), "Normal");
    WriteState(s, overState_.Get(), "Over");
    WriteState(s, downState_.Get(), "Down");
    s.WriteBool(jpegMode_, "JpegMode");
    s.WriteBool(progressive_, "Progressive");
    s.WriteFloat(global_, "Global");
    s.WriteFloat(tonal_, "Tonal");
    s.WriteFloat(colorPress_, "ColorPress");
    s.WriteFloat(dither_, "Dither");
    s.WriteInt16(numColors_, "NumColors");
    s.WriteInt16(saveMode_, "SaveMode");
    s.WriteFloat(webGlobal_, "WebGlobal");
    s.WriteFloat(webTonal_, "WebTonal");
    s.WriteFloat(webColorPress_, "WebColorPress");
    s.WriteInt32(newLayerNumber_, "NewLayerNumber");
    s.WriteInt32(newPathNumber_, "NewPathNumber");
}

void VoDocument::ReadFrom(VoStream& s) {
    {
        // The document's size follows the layers in the body, so it is still unknown while they
        // are read. The inner block ends this scope before the remaining fields are read.
        const VoEffectLayer::DocumentReadScope ownSize;
        layers_->ReadFrom(s);
    }
    RestoreDocumentKinds(*layers_);
    name_ = s.ReadString();
    // Sizes are stored as floats and cut to whole pixels. The limit is tested on each side and on
    // their 64-bit product, before anything later in the body is read.
    width_ = ClampedSize(s.ReadFloat());
    height_ = ClampedSize(s.ReadFloat());
    // Every render makes pictures of the document's size: one no reader would make is a damaged file.
    if (width_ > kVoMaxImagePixels || height_ > kVoMaxImagePixels ||
        int64_t{width_} * height_ > kVoMaxImagePixels)
        throw CP_RuntimeException("document larger than any picture", __FILE__, __LINE__);
    resolution_ = s.ReadFloat();
    printWidth_ = s.ReadFloat();
    printHeight_ = s.ReadFloat();
    sizeOption_ = s.ReadInt32();
    sizeFlag_ = s.ReadBool();
    creator_ = s.ReadString();
    sizeUnit_ = s.ReadString();
    memoryUnit_ = s.ReadString();
    memoryValue_ = s.ReadFloat();
    pixelWidthValue_ = s.ReadFloat();
    pixelHeightValue_ = s.ReadFloat();
    showPreviews_ = s.ReadUChar() != 0;
    // Stored as 32 bits but held in 8, so only the low byte survives: 257 would be read as 1.
    sortOrder_ = static_cast<uint8_t>(s.ReadInt32());
    const int32_t keywords = ClampedCount(s.ReadInt32());
    // The end test stops a large count in a short body from adding empty entries up to the limit.
    for (int32_t i = 0; i < keywords && !s.AtEnd(); ++i) {
        VoKeyword k;
        k.text = s.ReadString();
        k.shown = s.ReadUChar() != 0;
        keywords_.push_back(k);
    }
    cropping_ = ReadRect(s);
    cropChanged_ = s.ReadBool();
    documentRect_ = ReadRect(s);
    const int32_t splices = ClampedCount(s.ReadInt32());
    for (int32_t i = 0; i < splices && !s.AtEnd(); ++i)
        splices_.push_back(ReadRect(s));
    ReadState(s, normalState_.Get());
    ReadState(s, overState_.Get());
    ReadState(s, downState_.Get());
    jpegMode_ = s.ReadBool();
    progressive_ = s.ReadBool();
    global_ = s.ReadFloat();
    tonal_ = s.ReadFloat();
    colorPress_ = s.ReadFloat();
    dither_ = s.ReadFloat();
    numColors_ = s.ReadInt16();
    saveMode_ = s.ReadInt16();
    webGlobal_ = s.ReadFloat();
    webTonal_ = s.ReadFloat();
    webColorPress_ = s.ReadFloat();
    newLayerNumber_ = s.ReadInt32();
    newPathNumber_ = s.ReadInt32();
    // Runs last, when layers and size are both known. A document with a zero side passes no size
    // down.
    if (width_ > 0 && height_ > 0)
        VoEffectLayer::FollowDocumentSizeBelow(*layers_, VoDPoint2d(width_, height_));
}

// Any mode but grey, and a null composite, returns the very picture passed in, not a copy. Grey
// returns a new picture of the same size and leaves the composite unchanged.
VoImagePtr VoDocument::ApplyColorMode(const VoImagePtr& composite) {
    if (colorMode_ != kColorModeGrey || !composite) return composite;
    VoImagePtr grey(new VoTypedImageGrayABytes(composite->GetWidth(), composite->GetHeight()));
    grey->CopyFrom(composite.Get());
    return grey;
}

// With no top layer the result is false and out is left untouched.
bool VoDocument::GetTopLayerCropping(VoRect& out) const {
    VoLayer* top = layers_->GetTopLayer();
    return top && top->GetCropping(out);
}

namespace {
// A stored rectangle may hold any numbers: its span is taken in 64 bits and kept within 32.
int32_t VisibleSpan(int32_t size, int32_t low, int32_t high) {
    // The upper side is bounded by size, so only the lower needs a clamp. Size 800 with edges 100
    // and 600 gives 500; edges 2000000000 and -2000000000 give -4000000000, kept at INT32_MIN. A
    // reversed rectangle therefore gives a negative span.
    const int64_t span = std::min<int64_t>(size, int64_t{high} - low);
    return static_cast<int32_t>(std::max<int64_t>(span, INT32_MIN));
}
}  // namespace

int32_t VoDocument::GetVisibleWidth() const {
    return VisibleSpan(width_, documentRect_.left, documentRect_.right);
}

int32_t VoDocument::GetVisibleHeight() const {
    return VisibleSpan(height_, documentRect_.top, documentRect_.bottom);
}

// The longer visible side in pixels, unrelated to the resolution_ field: 800 by 600 visible gives
// 800.
float VoDocument::GetRenderResolution() const {
    return static_cast<float>(std::max(GetVisibleWidth(), GetVisibleHeight()));
}

// Four bytes a pixel for one flat picture, layers not counted. The cast comes before the product
// because 40000 by 30000 needs 4800000000 bytes, beyond 32 bits.
float VoDocument::GetByteCount() const {
    return static_cast<float>(static_cast<int64_t>(width_) * height_ * 4);
}

// The unit starts with a space, ready to follow the number. 1000 by 1000 pixels is 4000000 bytes,
// about 3.81 MB. Exactly 1024 bytes reads as 1 KB, while exactly 1073741824 still reads as 1024
// MB.
float VoDocument::GetMemorySize(VoString& unit) const {
    const float s = GetByteCount();
    if (s < 1024.0f) {
        unit = " B";
        return s;
    }
    if (s < 1048576.0f) {
        unit = " KB";
        return s / 1024.0f;
    }
    if (s <= 1073741824.0f) {
        unit = " MB";
        return s / 1048576.0f;
    }
    unit = " GB";
    return s / 1073741824.0f;
}

// Changes the caller's request in place. Its documentRect receives the crop, not documentRect_,
// and its area can only shrink, so a request reused after the crop has grown must have its area
// set again.
void VoDocument::PrepareRequest(VoRenderRequest& request) const {
    request.documentRect = cropping_;
    request.areaToRender.IntersectWith(cropping_);
    request.resolution = GetRenderResolution();
}

// Prepares the request just as RenderComposite does, so the steps are counted for the same area
// and resolution that will be rendered.
int32_t VoDocument::CountRenderSteps(VoRenderRequest& request) {
    PrepareRequest(request);
    return layers_->CountRenderSteps(request);
}

VoImagePtr VoDocument::RenderComposite(VoRenderRequest& request) {
    PrepareRequest(request);
    return ApplyColorMode(layers_->Render(request));
}
