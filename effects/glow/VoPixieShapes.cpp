/*
 * Loads a numbered set of mask images from a small text file and hands them out by index. Load
 * resolves and checks the file, switches the stream to the text encoding and passes it to
 * ReadBody, which ReadFrom also uses on a stream its caller has prepared. ReadBody takes the
 * softness, the count and the names as tokens, then turns each image that loads and yields a mask
 * into an entry of shapes_.
 */
#include "effects/glow/VoPixieShapes.h"

#include <cstdio>

#include "core/registry/ClassRegistry.h"
#include "core/settings/PathPreference.h"
#include "core/settings/VoGlobals.h"
#include "core/settings/VoSettingsRecords.h"
#include "core/streaming/VoFileStream.h"
#include "core/streaming/VoParserText.h"
#include "core/streaming/VoStream.h"
#include "effects/shared/ResolveResourcePath.h"
#include "image/core/VoImage.h"
#include "image/utilities/MaskConversion.h"
#include "os/Files.h"
#include "platform/CP_BaseException.h"

VO_REGISTER_CLASS(VoPixieShapes);

namespace {

constexpr VoID kImageFolder = FourCC("FAIR");

// A whole decimal number of 32 bits, optionally signed; false for anything else (an empty token is
// the end of the file).
bool ParseInt32(const VoString& token, int32_t& out) {
    // The longest value in range, -2147483648, has 11 characters; the limit also keeps the sum far
    // inside 64 bits, at most 99999999999.
    if (token.empty() || token.size() > 11) return false;
    size_t i = token[0] == '-' || token[0] == '+' ? 1 : 0;
    if (i == token.size()) return false;
    int64_t value = 0;
    for (; i < token.size(); ++i) {
        if (token[i] < '0' || token[i] > '9') return false;
        value = value * 10 + (token[i] - '0');
    }
    if (token[0] == '-') value = -value;
    // Checked after the sign is applied: -2147483648 passes, 2147483648 does not.
    if (value < INT32_MIN || value > INT32_MAX) return false;
    out = static_cast<int32_t>(value);
    return true;
}

}  // namespace

VoPixieShapes* VoPixieShapes::Clone() const {
    auto* copy = new VoPixieShapes();
    copy->Assign(*this);
    return copy;
}

void VoPixieShapes::Assign(const VoPixieShapes& other) {
    shapes_ = other.shapes_;
    softness_ = other.softness_;
    loaded_ = other.loaded_;
}

VoSmartPtr<VoImage> VoPixieShapes::GetShape(uint32_t index) const {
    if (shapes_.empty()) return nullptr;
    // size() - 1 cannot wrap here, as an empty set has returned above.
    return shapes_[index < shapes_.size() ? index : shapes_.size() - 1];
}

bool VoPixieShapes::Load(int32_t n) {
    loaded_ = true;
    VoGlobals* globals = VoGlobals::Get();
    if (!globals) return false;
    char name[48];
    std::snprintf(name, sizeof name, ".\\FairyDust\\FairyDust%d.iqs", static_cast<int>(n));
    const VoString path = ResolveResourcePath(name);
    // Only a plain file of a set file's size is read; anything else is no set.
    if (path.empty() || !os::IsRegularFile(path.c_str())) {
        shapes_.clear();
        return false;
    }
    try {
        VoSmartPtr<VoFileStream> stream(new VoFileStream(CP_FileSpec(path)));
        stream->Open(os::GENERIC_READ);
        if (stream->GetLength() > kMaxFileBytes) {
            shapes_.clear();
            return false;
        }
        UseTextEncoding(*stream);
        // Held in a variable so that the stream is closed before either result is returned.
        const bool read = ReadBody(*stream);
        stream->Close();
        return read;
    } catch (const CP_BaseException&) {  // the file went away or cannot be read
        shapes_.clear();
        return false;
    }
}

void VoPixieShapes::ReadFrom(VoStream& stream) {
    ReadBody(stream);
}

bool VoPixieShapes::ReadBody(VoStream& stream) {
    shapes_.clear();
    VoString folder;
    if (VoGlobals* globals = VoGlobals::Get())
        if (auto* fair = EnsurePathPreference(globals, kImageFolder)) folder = fair->path;
    VoString token;
    int32_t softness = 0, count = 0;
    stream.ReadToken(token);
    if (!ParseInt32(token, softness)) return false;
    stream.ReadToken(token);
    if (!ParseInt32(token, count) || count > kMaxShapes) return false;
    softness_ = softness;
    // The names are gathered before the first image is loaded, so a list cut short costs no image
    // loading.
    std::vector<VoString> names;
    for (int32_t i = 0; i < count; ++i) {
        stream.ReadToken(token);
        if (token.empty()) {  // the file ends before its names do
            softness_ = 0;
            return false;
        }
        names.push_back(token);
    }
    for (const VoString& n : names) {
        // Nothing is put between folder and name: a separator has to come with the folder's path.
        VoSmartPtr<VoImage> image = LoadResourceImage(".\\" + folder + n);
        // A skipped image leaves no gap: with three names and the second missing, GetCount is 2,
        // GetShape(1) gives the third name's mask, and the result is still true.
        if (!image) continue;
        VoSmartPtr<VoImage> mask;
        MakeMaskImage(image, mask);
        if (mask) shapes_.push_back(mask);
    }
    return true;
}
