/*
 * Delivers the picture a document works on, at full size or reduced to a limit kept in the
 * preferences. GetWorkingImage takes the full picture from GetFullImage, which tries a set image,
 * then the host in host mode, then the file, and shrinks it to the size WorkingSizeFor computes.
 * It leaves the scale and the scaled flag behind for GetWorkingMask, and a host's mask arrives
 * with its picture, so the mask has to be asked for after the image. A file-wide pointer names the
 * current proxy, and constructing one replaces it.
 */
#include "document/images/VoProxy.h"

#include <algorithm>

#include "core/registry/ClassRegistry.h"
#include "core/settings/VoGlobals.h"
#include "core/settings/VoPreferenceObj.h"
#include "core/settings/VoSettingsRecords.h"
#include "core/streaming/VoStream.h"
#include "document/layers/LoadImageFile.h"
#include "document/view/VoDocumentViewPort.h"

VO_REGISTER_CLASS(VoProxy)

namespace {

VoProxy* gCurrent = nullptr;
constexpr VoID kSettingKey = FourCC("PrxO");

// The working-size limit (right, bottom) of 'PrxS'; false for no limit.
bool WorkingLimit(int32_t& right, int32_t& bottom) {
    VoGlobals* g = VoGlobals::Get();
    VoStreamable* pref = g ? g->FindPreference(FourCC("PrxS")) : nullptr;
    int32_t value = 0;
    // The number may sit in either of two record classes. A missing record or one of another class
    // means no limit.
    if (auto* plain = dynamic_cast<VoInt32Preference*>(pref))
        value = plain->GetValue();
    else if (auto* bound = dynamic_cast<VoInt32PreferenceObj*>(pref))
        value = bound->GetValue();
    else
        return false;
    switch (value) {
        case 512:
            right = 512, bottom = 384;
            return true;
        case 640:
            right = 640, bottom = 480;
            return true;
        case 800:
            right = 800, bottom = 600;
            return true;
        case 1024:
            right = 1024, bottom = 768;
            return true;
        case 0: {
            // The active view's size; no limit without one.
            VoDocumentViewPort* view = GetActiveDocumentView();
            if (!view) return false;
            const VoPoint size = view->GetViewSize();
            // Right and bottom are the last pixel positions here, so an 801 by 601 view gives 800
            // and 600.
            right = size.x - 1, bottom = size.y - 1;
            return right > 0 && bottom > 0;
        }
        default:
            // A value outside the table would shrink every picture to one pixel: the largest size instead.
            right = 1024, bottom = 768;
            return true;
    }
}

}  // namespace

VoProxy::VoProxy() {
    gCurrent = this;
}

VoProxy::~VoProxy() {
    // A proxy that is no longer current leaves the pointer alone. When the current one goes, none
    // is current; an older one still alive does not return to the place.
    if (gCurrent == this) gCurrent = nullptr;
}

VoProxy* VoProxy::GetCurrent() {
    return gCurrent;
}

bool VoProxy::StoredSetting(bool hostMode) {
    VoGlobals* g = VoGlobals::Get();
    if (!g) return false;
    // A stored key wins over the host rule, also when it holds false.
    if (auto* stored = dynamic_cast<VoBoolPreferenceObj*>(g->FindPreference(kSettingKey)))
        return stored->GetValue();
    return hostMode && g->FindPreference(FourCC("PrxS"));
}

void VoProxy::StoreSetting(bool on) {
    VoGlobals* g = VoGlobals::Get();
    if (auto* stored = g ? dynamic_cast<VoBoolPreferenceObj*>(g->FindPreference(kSettingKey)) : nullptr)
        stored->SetValue(on);
}

VoProxy* VoProxy::ForPicture(const VoString& path, VoSmartPtr<VoProxy>& own) {
    VoProxy* proxy = gCurrent;
    if (!proxy) {
        // The constructor already makes the new proxy current. It stays so while own holds it, and
        // the raw pointer returned is good for no longer than that.
        own = VoSmartPtr<VoProxy>(new VoProxy());
        proxy = own.Get();
    }
    proxy->SetPath(path);
    return proxy;
}

void VoProxy::WriteTo(VoStream& stream) {
    stream.WriteBool(enabled_, nullptr, true);
}

void VoProxy::ReadFrom(VoStream& stream) {
    enabled_ = stream.ReadBool();
}

VoProxy* VoProxy::Clone() const {
    // Construction makes the copy the current proxy in place of this one.
    auto* copy = new VoProxy();
    copy->scaled_ = scaled_;
    copy->hostFlag_ = hostFlag_;
    copy->hostModeByte_ = hostModeByte_;
    copy->host_ = host_;
    copy->enabled_ = enabled_;
    copy->scale_ = scale_;
    copy->fullSize_ = fullSize_;
    copy->path_ = path_;
    copy->mask_ = mask_;
    copy->fullImage_ = fullImage_;
    copy->document_ = document_;
    copy->documentReduced_ = documentReduced_;
    copy->originals_ = originals_;
    copy->documentFullSize_ = documentFullSize_;
    return copy;
}

VoImagePtr VoProxy::GetFullImage() {
    // GetWorkingImage resizes what it gets in place, so the kept image must not be handed out
    // itself.
    if (fullImage_) return VoImagePtr(fullImage_->Clone(true));
    if (IsHostMode()) {
        // Without a host object there is no picture to work on: the file path plays no part here.
        if (!host_) return nullptr;
        VoImagePtr picture, mask;
        // The mode goes in with its last value, so a host that leaves it untouched keeps it. The
        // mask is replaced even when the host gives none, which drops the one of an earlier
        // picture.
        uint8_t mode = hostModeByte_;
        hostFlag_ = host_->GetHostPicture(picture, mask, mode);
        hostModeByte_ = mode;
        SetMask(mask.Get());
        return picture;
    }
    VoSmartPtr<VoImageLayer> layer = LoadImageLayerFile(path_);
    if (!layer) return nullptr;
    layer->PromoteImagesToRgba();
    layer->SetDirty(true, true);
    VoRect crop;
    // A layer without cropping gets its whole area. The edges are inclusive: 800 by 600 becomes
    // (0, 0, 799, 599).
    if (!layer->GetCropping(crop)) {
        VoPoint size;
        layer->GetSize(size);
        layer->SetCropping(VoRect(0, 0, size.x - 1, size.y - 1), false);
    }
    if (layer->SourceImageRef()) return layer->SourceImageRef();
    // A layered file: its layers' pictures composed over a copy of the first.
    const VoLayerList& subs = layer->SubLayers();
    if (subs.empty() || !subs.front()->SourceImageRef()) return nullptr;
    // The copy of the first picture sets the size of the result, and cloning keeps the layer's own
    // picture from being drawn on.
    VoImagePtr composite(subs.front()->SourceImageRef()->Clone(true));
    for (const VoLayerPtr& sub : subs) {
        VoImage* source = sub->SourceImageRef().Get();
        if (!source) continue;
        sub->SetDirty(true, true);
        VoPoint at;
        sub->GetPosition(at);
        composite->CompositeRectFrom(source, VoRect(0, 0, source->GetWidth() - 1, source->GetHeight() - 1),
                                     at, 1.0f, nullptr);
    }
    return composite;
}

bool VoProxy::WorkingSizeFor(const VoPoint& full, VoPoint& working) {
    working = full;
    int32_t right = 0, bottom = 0;
    if (!WorkingLimit(right, bottom)) return false;
    const int32_t w = full.x, h = full.y;
    if (w <= right && h <= bottom) return false;
    // Fit keeping the aspect; a one-pixel side has no span to keep.
    int32_t nw = right;
    // The ratio is taken between spans (side minus one), in 64 bits so the product cannot
    // overflow. With the limit 1024 by 768, 4000 by 3000 gives 1024 * 2999 / 3999 = 767, which
    // fits. For 3000 by 4000 the height comes to 1365, too tall, so the width is derived from the
    // height instead: 768 * 2999 / 3999 = 575.
    int32_t nh = w > 1 ? static_cast<int32_t>(static_cast<int64_t>(right) * (h - 1) / (w - 1)) : bottom;
    if (nh > bottom) {
        nw = h > 1 ? static_cast<int32_t>(static_cast<int64_t>(bottom) * (w - 1) / (h - 1)) : right;
        nh = bottom;
    }
    // Very flat pictures round down to nothing: 10000 by 2 gives a height of 1024 * 1 / 9999 = 0,
    // raised to 1.
    working = VoPoint(std::max(nw, 1), std::max(nh, 1));
    return true;
}

VoImagePtr VoProxy::GetWorkingImage() {
    VoImagePtr image = GetFullImage();
    // Cleared before the early returns, so a picture that is missing, fits, or is used with the
    // setting off does not count as scaled. The scale keeps its old value then and means something
    // only together with the flag.
    scaled_ = false;
    if (image) fullSize_ = VoPoint(image->GetWidth(), image->GetHeight());
    if (!image || !enabled_) return image;
    const int32_t w = image->GetWidth();
    VoPoint working;
    if (!WorkingSizeFor(VoPoint(w, image->GetHeight()), working)) return image;
    scale_ = static_cast<float>(working.x) / static_cast<float>(w);
    image->Resize(working.x, working.y, true, VoResampleMode(1), nullptr);
    scaled_ = true;
    return image;
}

VoImagePtr VoProxy::GetWorkingMask() {
    if (!mask_) return nullptr;
    VoImagePtr copy(mask_->Clone(true));
    if (enabled_ && scaled_) {
        // The cut-off fraction is made up by one extra pixel, which also keeps a side from
        // reaching 0: 2048 at scale 0.5 becomes 1025. The mask can thus be a pixel larger than the
        // working image.
        const int32_t w = static_cast<int32_t>(copy->GetWidth() * scale_) + 1;
        const int32_t h = static_cast<int32_t>(copy->GetHeight() * scale_) + 1;
        copy->Resize(w, h, true, VoResampleMode(2), nullptr);
    }
    return copy;
}

VoImagePtr VoProxy::GetMask() {
    return mask_ ? VoImagePtr(mask_->Clone(true)) : nullptr;
}
