// One picture being edited: its layer stack, sizes and names, crop and document rectangles, keywords,
// export settings, numbering counters, paths and three optional state objects. Its body is streamed by
// hand in a fixed order.
#pragma once

#include <cstdint>
#include <vector>

#include "core/geometry/VoPoint.h"
#include "core/geometry/VoRect.h"
#include "core/streaming/VoStreamable.h"
#include "document/layers/VoLayerManager.h"
#include "document/paths/VoBezierCurveList.h"
#include "document/render/VoRenderRequest.h"
#include "image/core/VoImageMetadata.h"
#include "platform/VoSmartPtr.h"

struct VoKeyword {
    VoString text;
    bool shown = false;
    bool operator==(const VoKeyword& o) const { return text == o.text && shown == o.shown; }
};
using VoKeywordList = std::vector<VoKeyword>;

class VoDocument : public VoStreamable {
public:
    VO_CLASS_NAME("VoDocument")

    // Keyword and splice lists carry 16-bit counts in the stored form.
    static constexpr int32_t kMaxListCount = 32767;

    VoDocument();
    ~VoDocument() override;

    VoStreamable* NewOfSameClass() const override { return new VoDocument(); }
    void WriteTo(VoStream& stream) override;
    void ReadFrom(VoStream& stream) override;
    virtual VoDocument* Clone() const;
    // A copy of every field with a layer tree of its own: each layer cloned, pictures included.
    virtual VoDocument* CloneWithLayers() const;
    // Every field and the layer tree of other taken over, this document staying the one the view, the
    // palette and the image proxy know by its address.
    void TakeFrom(const VoDocument& other) { *this = other; }
    virtual VoImagePtr ApplyColorMode(const VoImagePtr& composite);
    virtual bool GetTopLayerCropping(VoRect& out) const;

    virtual void SetFileName(const VoString& name) {
        fileName_ = name;
        hasFileName_ = true;
    }
    virtual const VoString& FileNameRef() const { return fileName_; }
    virtual bool HasFileName() const { return hasFileName_; }
    bool HasFile() const { return hasFileName_; }
    void ClearFileName() {
        fileName_.clear();
        hasFileName_ = false;
    }
    // The full path of the document's own file; empty for one opened from a picture.
    virtual void SetFilePath(const VoString& path) { filePath_ = path; }
    virtual const VoString& FilePathRef() const { return filePath_; }
    // The folder of the file the document came from or was last saved to, its picture's for one opened
    // from a picture (not streamed): the save dialogs start there.
    void SetFolder(const VoString& folder) { folder_ = folder; }
    const VoString& FolderRef() const { return folder_; }
    // Changed since it was last saved (not streamed).
    virtual bool IsModified() const { return modified_; }
    virtual void SetModified(bool modified) { modified_ = modified; }
    virtual const VoString& ExtraTextRef() const { return extraText_; }
    virtual void SetExtraText(const VoString& text) { extraText_ = text; }
    virtual void SetName(const VoString& name) { name_ = name; }
    virtual const VoString& NameRef() const { return name_; }
    virtual VoRect GetPixelRect() const { return VoRect(0, 0, width_ - 1, height_ - 1); }
    virtual VoPoint GetPixelSize() const { return VoPoint(width_, height_); }
    virtual void SetPixelSize(const VoPoint& size) {
        width_ = size.x;
        height_ = size.y;
    }
    virtual void SetWidth(int32_t width) { width_ = width; }
    virtual int32_t GetVisibleWidth() const;
    virtual void SetHeight(int32_t height) { height_ = height; }
    virtual int32_t GetVisibleHeight() const;
    virtual float GetRenderResolution() const;
    virtual void SetResolution(float v) { resolution_ = v; }
    virtual float GetResolution() const { return resolution_; }
    virtual void SetPrintWidth(float v) { printWidth_ = v; }
    virtual float GetPrintWidth() const { return printWidth_; }
    virtual void SetPrintHeight(float v) { printHeight_ = v; }
    virtual float GetPrintHeight() const { return printHeight_; }
    virtual void SetSizeOption(int32_t v) { sizeOption_ = v; }
    virtual int32_t GetSizeOption() const { return sizeOption_; }
    virtual void SetSizeFlag(bool v) { sizeFlag_ = v; }
    virtual bool GetSizeFlag() const { return sizeFlag_; }
    virtual void SetCropping(const VoRect& rect, bool changed) {
        cropping_ = rect;
        cropChanged_ = changed;
    }
    virtual bool GetCropping(VoRect& out) const {
        out = cropping_;
        return cropChanged_;
    }
    virtual float GetMemorySize(VoString& unit) const;
    virtual void SetCreator(const VoString& v) { creator_ = v; }
    virtual const VoString& CreatorRef() const { return creator_; }
    virtual void SetSizeUnit(const VoString& v) { sizeUnit_ = v; }
    virtual const VoString& SizeUnitRef() const { return sizeUnit_; }
    virtual void SetMemoryUnit(const VoString& v) { memoryUnit_ = v; }
    virtual const VoString& MemoryUnitRef() const { return memoryUnit_; }
    virtual void SetMemoryValue(float v) { memoryValue_ = v; }
    virtual float GetByteCount() const;
    virtual void SetPixelWidthValue(float v) { pixelWidthValue_ = v; }
    virtual float GetPixelWidthValue() const { return pixelWidthValue_; }
    virtual void SetPixelHeightValue(float v) { pixelHeightValue_ = v; }
    virtual float GetPixelHeightValue() const { return pixelHeightValue_; }
    virtual void SetKeywords(const VoKeywordList& list) { keywords_ = list; }
    virtual void GetKeywords(VoKeywordList& out) const { out = keywords_; }
    virtual void SetSortOrder(uint8_t v) { sortOrder_ = v; }
    virtual uint8_t GetSortOrder() const { return sortOrder_; }
    virtual void SetShowPreviews(bool v) { showPreviews_ = v; }
    virtual bool GetShowPreviews() const { return showPreviews_; }
    virtual void SetDocumentRect(int32_t left, int32_t top, int32_t right, int32_t bottom) {
        documentRect_ = VoRect(left, top, right, bottom);
    }
    virtual void GetDocumentRect(VoRect& out) const { out = documentRect_; }
    virtual void SetSplices(const std::vector<VoRect>& list) { splices_ = list; }
    virtual const std::vector<VoRect>& SplicesRef() const { return splices_; }
    virtual void SetNormalState(VoStreamable* s) { normalState_ = s; }
    virtual void SetOverState(VoStreamable* s) { overState_ = s; }
    virtual void SetDownState(VoStreamable* s) { downState_ = s; }
    virtual VoSmartPtr<VoStreamable> GetNormalState() const { return normalState_; }
    virtual VoSmartPtr<VoStreamable> GetOverState() const { return overState_; }
    virtual VoSmartPtr<VoStreamable> GetDownState() const { return downState_; }
    virtual void SetJpegMode(bool v) { jpegMode_ = v; }
    virtual bool GetJpegMode() const { return jpegMode_; }
    virtual void SetProgressive(bool v) { progressive_ = v; }
    virtual bool GetProgressive() const { return progressive_; }
    virtual void SetGlobal(float v) { global_ = v; }
    virtual float GetGlobal() const { return global_; }
    virtual void SetTonal(float v) { tonal_ = v; }
    virtual float GetTonal() const { return tonal_; }
    virtual void SetColorPress(float v) { colorPress_ = v; }
    virtual float GetColorPress() const { return colorPress_; }
    virtual void SetDither(float v) { dither_ = v; }
    virtual float GetDither() const { return dither_; }
    virtual void SetNumColors(int16_t v) { numColors_ = v; }
    virtual int16_t GetNumColors() const { return numColors_; }
    virtual void SetSaveMode(int16_t v) { saveMode_ = v; }
    virtual int16_t GetSaveMode() const { return saveMode_; }
    virtual void SetWebGlobal(float v) { webGlobal_ = v; }
    virtual float GetWebGlobal() const { return webGlobal_; }
    virtual void SetWebTonal(float v) { webTonal_ = v; }
    virtual float GetWebTonal() const { return webTonal_; }
    virtual void SetWebColorPress(float v) { webColorPress_ = v; }
    virtual float GetWebColorPress() const { return webColorPress_; }
    virtual int32_t NextLayerNumber(bool advance) { return advance ? newLayerNumber_++ : newLayerNumber_; }
    virtual int32_t NextPathNumber(bool advance) { return advance ? newPathNumber_++ : newPathNumber_; }
    // The pixels of the document per pixel of the picture it was opened from: below 1 while the image
    // proxy works on a reduced copy (not streamed: a reopened document holds the pixels it holds). Sizes,
    // rulers and zoom read-outs speak of the picture's own pixels through it.
    void SetPictureScale(float scale) { pictureScale_ = scale > 0.0f && scale <= 1.0f ? scale : 1.0f; }
    float GetPictureScale() const { return pictureScale_; }
    // What the photograph it was opened from carried (EXIF, XMP, ICC), for the files exported from it;
    // not streamed.
    void SetMetadata(const VoImageMetadata& metadata) { metadata_ = metadata; }
    const VoImageMetadata& MetadataRef() const { return metadata_; }
    virtual uint8_t GetColorMode() const { return colorMode_; }
    virtual void SetColorMode(uint8_t mode) { colorMode_ = mode; }

    int32_t CountRenderSteps(VoRenderRequest& request);
    VoImagePtr RenderComposite(VoRenderRequest& request);

    VoLayerManager* Layers() const { return layers_.Get(); }
    VoBezierCurveList& Paths() { return paths_; }

    // The width or height read as a float, truncated toward zero; NaN and negatives give 0.
    static int32_t ClampedSize(float value);

private:
    VoDocument(const VoDocument&) = default;
    VoDocument& operator=(const VoDocument&) = default;
    void PrepareRequest(VoRenderRequest& request) const;

    VoSmartPtr<VoLayerManager> layers_;
    VoString extraText_;
    VoString fileName_;
    bool hasFileName_ = false;
    VoString filePath_;
    VoString folder_;
    bool modified_ = false;
    VoKeywordList keywords_;
    uint8_t sortOrder_ = 1;
    bool showPreviews_ = false;
    VoRect cropping_ = VoRect(0, 0, 1000, 1000);
    bool cropChanged_ = true;
    VoRect documentRect_ = VoRect(0, 0, 0, 0);
    uint8_t colorMode_ = 1;
    VoString name_;
    int32_t width_ = 0;
    int32_t height_ = 0;
    float resolution_ = 0.0f;
    float printWidth_ = 0.0f;
    float printHeight_ = 0.0f;
    int32_t sizeOption_ = 0;
    bool sizeFlag_ = false;
    VoString creator_ = "UnKnown Creator";
    VoString sizeUnit_;
    VoString memoryUnit_;
    float memoryValue_ = 0.0f;
    float pixelWidthValue_ = 0.0f;
    float pixelHeightValue_ = 0.0f;
    std::vector<VoRect> splices_;
    VoSmartPtr<VoStreamable> normalState_;
    VoSmartPtr<VoStreamable> overState_;
    VoSmartPtr<VoStreamable> downState_;
    bool jpegMode_ = true;
    bool progressive_ = true;
    float global_ = 30.0f;
    float tonal_ = 0.0f;
    float colorPress_ = 25.0f;
    float dither_ = 0.0f;
    int16_t numColors_ = 256;
    int16_t saveMode_ = 0;
    float webGlobal_ = 30.0f;
    float webTonal_ = 25.0f;
    float webColorPress_ = 25.0f;
    int32_t newLayerNumber_ = 1;
    int32_t newPathNumber_ = 1;
    VoBezierCurveList paths_;
    VoImageMetadata metadata_;
    float pictureScale_ = 1.0f;
};
