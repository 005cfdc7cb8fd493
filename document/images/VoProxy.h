// The picture a document works on: where the full-size picture comes from (a file, or an image the
// program set), and, with the proxy setting on, a working copy scaled down to the 'PrxS' limit. The most
// recently constructed proxy is the current one.
#pragma once

#include <utility>
#include <vector>

#include "core/geometry/VoPoint.h"
#include "core/streaming/VoStreamable.h"
#include "document/images/VoHostPictureSource.h"
#include "document/render/VoRenderRequest.h"

class VoProxy : public VoStreamable {
public:
    VO_CLASS_NAME("VoProxy")

    VoProxy();
    ~VoProxy() override;
    VoProxy(const VoProxy&) = delete;
    VoProxy& operator=(const VoProxy&) = delete;

    // The setting only: enabled.
    void WriteTo(VoStream& stream) override;
    void ReadFrom(VoStream& stream) override;

    // A new current proxy with every field; mask and full image shared.
    virtual VoProxy* Clone() const;
    virtual bool IsEnabled() const { return enabled_; }
    virtual void SetEnabled(bool enabled) { enabled_ = enabled; }
    virtual void SetPath(const VoString& path) { path_ = path; }
    virtual VoString GetPath() const { return path_; }
    virtual void SetFullImage(VoImage* image) { fullImage_ = image; }
    virtual void SetMask(VoImage* mask) { mask_ = mask; }
    // The full picture, scaled down to the limit when enabled and larger.
    virtual VoImagePtr GetWorkingImage();
    // A copy of the set image; in host mode the host's picture (its mask and flag kept); else the file
    // read again. None when it cannot be had.
    virtual VoImagePtr GetFullImage();
    // A copy of the mask, scaled like the last working image.
    virtual VoImagePtr GetWorkingMask();
    virtual VoImagePtr GetMask();

    // The host application object that supplies the picture in host mode (not counted).
    void SetHostSource(VoHostPictureSource* source) { host_ = source; }
    VoHostPictureSource* GetHostSource() const { return host_; }
    bool GetHostFlag() const { return hostFlag_; }
    // The mode byte the plug-in handed over with its picture.
    uint8_t GetHostModeByte() const { return hostModeByte_; }

    bool IsScaled() const { return scaled_; }
    // The size of the full picture behind the last working image.
    VoPoint GetFullSize() const { return fullSize_; }
    float GetScale() const { return scale_; }
    // Enabled and the last working image scaled.
    bool IsProxyMode() const { return enabled_ && scaled_; }
    // The document made from the last working image, and whether that image was a reduced copy. Kept
    // apart from the last working image, which a preview asks for again, and from the setting, which the
    // user may change while the document is open: what the document holds decides how it is exported.
    void SetDocument(const void* document) {
        document_ = document;
        documentReduced_ = document && scaled_;
        originals_.clear();
        documentFullSize_ = documentReduced_ ? fullSize_ : VoPoint();
    }
    // A document read at full size and reduced to its working copy here: originals are the full-size
    // pictures its layers held, which a saved or exported copy takes back where a layer still shows one
    // of them unchanged.
    void SetReducedDocument(const void* document, const VoPoint& fullSize,
                            std::vector<VoImagePtr> originals) {
        document_ = document;
        documentReduced_ = document != nullptr;
        documentFullSize_ = fullSize;
        originals_ = std::move(originals);
    }
    // The full size of the document held as a reduced copy; (0, 0) without one.
    VoPoint DocumentFullSize() const { return documentFullSize_; }
    const std::vector<VoImagePtr>& DocumentOriginals() const { return originals_; }
    bool HoldsReducedCopy(const void* document) const {
        return document && document == document_ && documentReduced_;
    }
    // Called as a document goes, so that a later one at the same address is not taken for it.
    void ForgetDocument(const void* document) {
        if (document == document_) SetDocument(nullptr);
    }
    // What reading a picture through the proxy changes. A picture about to be opened is read first and
    // the shown document's source put back until that document has gone, or for good when the picture
    // is refused, so the shown document keeps reading its own picture.
    struct Source {
        VoString path;
        bool scaled = false;
        float scale = 0.0f;
        VoPoint fullSize;
    };
    Source KeepSource() const { return Source{path_, scaled_, scale_, fullSize_}; }
    void RestoreSource(const Source& source) {
        path_ = source.path;
        scaled_ = source.scaled;
        scale_ = source.scale;
        fullSize_ = source.fullSize;
    }
    VoImagePtr GetSourceImage() { return GetFullImage(); }
    VoImagePtr GetFullMask() { return GetMask(); }

    // The current proxy, or null before the first is constructed and after it is gone.
    static VoProxy* GetCurrent();
    // The setting as the preferences keep it ('PrxO'); without that key, on only in host mode with a
    // working size chosen ('PrxS'). Storing it changes the key when there is one.
    static bool StoredSetting(bool hostMode);
    static void StoreSetting(bool on);
    // The current proxy given the path of a picture to open; without one, a proxy for this open that own
    // holds.
    static VoProxy* ForPicture(const VoString& path, VoSmartPtr<VoProxy>& own);
    // The size of the working copy of a picture of the size, with the 'PrxS' limit; false (working =
    // full) when the picture fits or there is no limit.
    static bool WorkingSizeFor(const VoPoint& full, VoPoint& working);

private:
    bool scaled_ = false;
    bool hostFlag_ = true;
    uint8_t hostModeByte_ = 0;
    VoHostPictureSource* host_ = nullptr;
    bool enabled_ = false;
    float scale_ = 0.0f;
    VoPoint fullSize_;
    VoString path_;
    VoImagePtr mask_;
    VoImagePtr fullImage_;
    const void* document_ = nullptr;
    bool documentReduced_ = false;
    std::vector<VoImagePtr> originals_;
    VoPoint documentFullSize_;
};
