/*
 * Loads, caches, tints and serialises one skin tile. GetImage returns the held image or else picks
 * a source: the catalogue by tile id, listed layers of a layered file, or a plain image file, and
 * then tints the result once. A reported failure sets failed_, which stops further attempts until
 * DropImage clears it. Both stored forms share WriteCommon and ReadCommon, whose field order must
 * match; the skin-file form then adds the tint and extra values, the catalogue form a PNG block.
 */
#include "ui/skins/VoSkinEntry.h"

#include "core/catalog/VoCat.h"
#include "core/paths/VoPathFunctions.h"
#include "core/settings/VoGlobals.h"
#include "core/settings/VoPreferenceObj.h"
#include "core/streamers/VoTextFileStreamer.h"
#include "core/streaming/VoMemoryStream.h"
#include "core/streaming/VoStream.h"
#include "document/layers/LoadImageFile.h"
#include "document/layers/VoImageLayer.h"
#include "document/streamers/VoStreamerPng.h"
#include "image/core/VoTypedImage.h"
#include "os/Debug.h"
#include "os/MessageBox.h"
#include "platform/CP_Alerts.h"
#include "platform/CP_BaseException.h"
#include "ui/skins/VoInterfaceTint.h"

namespace {

constexpr const char* kLoadError = "Error loading skin file";
// Set at the first failure and not reset, so later ones reach only the debug output.
bool gAlertShown = false;

bool CatalogueMode() {
    VoGlobals* g = VoGlobals::Get();
    auto* cats = g ? dynamic_cast<VoBoolPreferenceObj*>(g->FindPreference(FourCC("CATS"))) : nullptr;
    return cats && cats->GetValue();
}

// The next token of a bracket; false once it has closed or the data ended.
bool NextInBracket(VoStream& stream, VoString& token) {
    // The closing bracket is tested before each read, so an empty bracket yields no token and the
    // close is not taken for one.
    while (!stream.ReadClose() && !stream.AtEnd()) {
        token = stream.ReadString();
        if (!token.empty()) return true;
    }
    return false;
}

// The values of a bracket (text: one token each; binary: the values as written); false when no bracket
// opens before the end.
template <class T>
bool ReadValues(VoStream& stream, std::vector<T>& out) {
    VoString ignored;
    if (!stream.ReadOpen(&ignored)) return false;
    if (stream.GetParser()->IsTextEncoding()) {
        VoString token;
        while (NextInBracket(stream, token)) {
            if constexpr (sizeof(T) == 1)
                out.push_back(static_cast<T>(VoParser::TokenToChar(token)));
            else
                out.push_back(static_cast<T>(VoParser::TokenToInt32(token)));
        }
        return true;
    }
    while (!stream.ReadClose() && !stream.AtEnd()) {
        if constexpr (sizeof(T) == 1)
            out.push_back(static_cast<T>(stream.ReadChar()));
        else
            out.push_back(static_cast<T>(stream.ReadInt16()));
    }
    return true;
}

// Null for an empty block, for data the PNG reader throws on and for a result that is no image
// layer.
VoSmartPtr<VoImage> DecodePng(VoMemoryStream& data) {
    VoSmartPtr<VoImage> image;
    if (data.GetLength() == 0) return image;
    VoSmartPtr<VoStreamable> result;
    data.Open();
    try {
        VoStreamerPng().Read(data, result, nullptr, 0);
    } catch (const CP_BaseException&) {
        result = nullptr;
    }
    data.Close();
    if (auto* layer = dynamic_cast<VoImageLayer*>(result.Get())) image = layer->GetPicture();
    return image;
}

}  // namespace

void VoSkinEntry::ReportFailure(const char* what) {
    failed_ = true;
    os::OutputDebugStringA(("Orvelle: skin tile \"" + name_ + "\": " + what).c_str());
    // One box for a whole broken skin is enough.
    if (gAlertShown) return;
    gAlertShown = true;
    ShowAlert(kLoadError, os::MB_ICONHAND);
}

// The result is kept until SetName or ReadCommon changes the name and clears pathResolved_.
void VoSkinEntry::ResolvePath() {
    if (pathResolved_) return;
    if (name_.empty()) {
        fileSpec_ = CP_FileSpec();
    } else {
        VoString path = name_;
        if (VoGlobals* g = VoGlobals::Get()) MakeFullPath(path, g->GetBaseFolder());
        fileSpec_ = CP_FileSpec(path);
    }
    pathResolved_ = true;
}

void VoSkinEntry::LoadFromFile() {
    if (!fileSpec_.IsValid()) return;
    const VoString path = fileSpec_.GetFullPath();
    if (path.empty()) return;
    image_ = LoadImageFile(path, false, false);
    if (!image_) ReportFailure("the image cannot be read");
}

// Layer numbers count from 1 and are drawn in list order: {3, 1} puts layers[0] over layers[2]. A
// file without sublayers gives its whole image.
void VoSkinEntry::LoadFromLayers() {
    try {
        VoSmartPtr<VoImageLayer> document = LoadImageLayerFile(fileSpec_.GetFullPath());
        if (!document) throw CP_RuntimeException("no layered document", __FILE__, __LINE__);
        VoImage* whole = document->GetRenderedImage() ? document->GetRenderedImage() : document->GetPicture();
        const VoLayerList& layers = document->SubLayers();
        if (layers.empty()) {
            image_ = whole;
        } else {
            // Untrimmed, the layers go onto a cleared clone of the whole image, so the tile keeps
            // the document's frame. Trimmed, image_ is still null here and the first usable
            // picture becomes the base.
            if (!trim_ && whole) {
                image_ = VoSmartPtr<VoImage>(whole->Clone(false));
                image_->Clear();
            }
            for (int16_t k : layers_) {
                // With four layers, 0 and 5 are passed over; the others are still drawn.
                if (k < 1 || static_cast<size_t>(k) > layers.size()) continue;
                auto* layer = dynamic_cast<VoImageLayer*>(layers[k - 1].Get());
                VoImage* picture = layer ? layer->GetPicture() : nullptr;
                if (!picture) continue;
                if (!image_) {
                    image_ = picture;
                    continue;
                }
                VoPoint at;
                layer->GetPosition(at);
                image_->CompositeRectFrom(picture, picture->GetBounds(), at, 1.0f);
            }
        }
        // RG24 is turned into RGBA bytes, a layout the tint's full form can process row by row
        // without per-pixel calls.
        if (image_ && image_->GetPixelTag() == FourCC("RG24")) {
            VoSmartPtr<VoImage> rgba(new VoTypedImageRgbaBytes(image_->GetWidth(), image_->GetHeight()));
            rgba->CopyFrom(image_.Get());
            image_ = rgba;
        }
    } catch (const CP_BaseException&) {
        ReportFailure("the layered image cannot be read");
    } catch (const std::bad_alloc&) {
        ReportFailure("the layered image is too large");
    }
}

// Changes the pixels in place, so it must run once per load; a second run would turn the hue
// again. A changed preference shows only after DropImage.
void VoSkinEntry::ApplyTint() {
    if (!tint_ || !image_) return;
    const VoInterfaceTint tint = VoInterfaceTint::FromPreferences();
    if (tint.present) tint.ApplyFull(*image_);
}

VoSmartPtr<VoImage> VoSkinEntry::GetImage() {
    // A null image without failed_, for example from an empty name, is looked for again on the
    // next call.
    if (image_ || failed_) return image_;
    if (!CatalogueMode()) {
        // Both file loaders read fileSpec_, so the path comes first.
        ResolvePath();
        if (!NamesLayers())
            LoadFromFile();
        else if (!name_.empty())
            LoadFromLayers();
    } else {
        VoCat().GetSkinImage(image_, tileId_);
    }
    ApplyTint();
    return image_;
}

// Also drops an image given by SetImage or ReadWithImage; the next GetImage then goes to the
// tile's own source.
void VoSkinEntry::DropImage() {
    image_ = nullptr;
    failed_ = false;
}

void VoSkinEntry::WriteCommon(VoStream& stream) const {
    stream.WriteString(name_, nullptr, true);
    stream.WriteChar(hFit_, nullptr, true);
    stream.WriteChar(vFit_, nullptr, true);
    stream.NewLine();
    stream.WriteOpen("Layers", '{');
    for (int16_t k : layers_)
        stream.WriteInt16(k, nullptr, true);
    stream.WriteClose('}');
    stream.WriteBool(trim_, "Trim", true);
    stream.WriteOpen("Color", '{');
    for (uint8_t c : {color_.r, color_.g, color_.b, color_.a})
        stream.WriteUInt16(c, nullptr, true);
    stream.WriteClose('}');
}

bool VoSkinEntry::ReadCommon(VoStream& stream) {
    name_ = stream.ReadString();
    pathResolved_ = false;
    hFit_ = stream.ReadChar();
    vFit_ = stream.ReadChar();
    layers_.clear();
    ReadValues(stream, layers_);
    trim_ = stream.ReadBool();
    // Each channel is the 8-bit value written as a 16-bit one.
    std::vector<int16_t> channels;
    ReadValues(stream, channels);
    // Exactly four channels are needed below: {255, 128} becomes 255, 128, 0, 0 and extra values
    // are cut.
    channels.resize(4, 0);
    color_ =
        PxRgbaBytes(uint8_t(channels[0]), uint8_t(channels[1]), uint8_t(channels[2]), uint8_t(channels[3]));
    // Both forms have more fields after these, so reaching the end here means a cut-off entry.
    return !stream.AtEnd();
}

void VoSkinEntry::WriteTo(VoStream& stream) const {
    WriteCommon(stream);
    stream.WriteBool(tint_, nullptr, true);
    stream.WriteInt32(extra_, nullptr, true);
    stream.WriteOpen(nullptr, '{');
    for (int8_t v : extraList_)
        stream.WriteChar(v, nullptr, true);
    stream.WriteClose('}');
}

bool VoSkinEntry::ReadFrom(VoStream& stream) {
    if (!ReadCommon(stream)) return false;
    tint_ = stream.ReadBool();
    extra_ = stream.ReadInt32();
    extraList_.clear();
    return ReadValues(stream, extraList_);
}

// Writes only the image held at the moment, so the caller loads it first. tint_, extra_ and
// extraList_ are not stored; an image that came through GetImage already carries its tint.
void VoSkinEntry::WriteWithImage(VoStream& stream) {
    WriteCommon(stream);
    // The image travels as a block of PNG bytes; an entry without image writes an empty block.
    VoSmartPtr<VoMemoryStream> data(new VoMemoryStream());
    data->SetByteOrder(0);
    data->SetVersion(VoTextFileStreamer::kFileVersion);
    data->Open();
    if (image_) {
        // A failed encoding leaves an empty block. Assigning a bare new object would add a second
        // reference that nobody releases.
        try {
            if (!VoStreamerPng().Write(*data, image_.Get(), nullptr, 0))
                data = VoSmartPtr<VoMemoryStream>(new VoMemoryStream());
        } catch (const CP_BaseException&) {
            data = VoSmartPtr<VoMemoryStream>(new VoMemoryStream());
        }
    }
    stream.WriteSpace();
    stream.WriteObject(*data);
    stream.WriteSpace();
}

bool VoSkinEntry::ReadWithImage(VoStream& stream) {
    if (!ReadCommon(stream)) return false;
    // The catalogue form resolves its path at once.
    ResolvePath();
    // The block is preceded by its class name; with any other word the entry is refused.
    if (stream.ReadString() != "VoMemoryStream") return false;
    VoSmartPtr<VoMemoryStream> data(new VoMemoryStream());
    data->ReadFrom(stream);
    // Undecodable data leaves the image null yet the entry is kept, and GetImage then tries the
    // tile's source.
    image_ = DecodePng(*data);
    return true;
}
