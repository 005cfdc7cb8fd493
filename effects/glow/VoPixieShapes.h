// A numbered set of sprite outlines the fairy dust stamps instead of round dots: a small text file
// "FairyDust\FairyDust<n>.iqs" below the resource folder names the images (below the 'FAIR' folder there)
// and one softness for all of them; each image is kept as a one-byte mask.
//
// The set file is outside input: a file that is missing, not a plain file, longer than a set file can
// be, or whose tokens are not a softness, a count of 0..32767 and that many names gives an empty set
// (the load reports false, nothing is thrown). Names that would lead out of the resource folder, and
// images that are missing or unreadable, are skipped.
#pragma once

#include <cstdint>
#include <vector>

#include "core/streaming/VoStreamable.h"
#include "platform/VoSmartPtr.h"

class VoImage;

class VoPixieShapes : public VoStreamable {
public:
    VO_CLASS_NAME("VoPixieShapes")

    static constexpr int32_t kMaxShapes = 32767;
    // A set file names at most kMaxShapes images; anything longer is not one.
    static constexpr uint64_t kMaxFileBytes = 4u << 20;

    VoPixieShapes() = default;
    ~VoPixieShapes() override = default;

    // A set is never written.
    void WriteTo(VoStream&) override {}
    // The body of a set file in the text encoding; an unreadable body leaves the set empty.
    void ReadFrom(VoStream& stream) override;

    VoPixieShapes* Clone() const;
    // The other set's shapes (the same mask images), softness and loaded flag.
    void Assign(const VoPixieShapes& other);

    // Reads set n; true when its file was read whole. The loaded flag is set either way.
    bool Load(int32_t n);

    int32_t GetCount() const { return static_cast<int32_t>(shapes_.size()); }
    int32_t GetSoftness() const { return softness_; }
    bool IsLoaded() const { return loaded_; }
    // Shape index, or the last shape for an index at or past the count; none while the set is empty.
    VoSmartPtr<VoImage> GetShape(uint32_t index) const;

private:
    // False, with the set emptied, when the body is not a set file.
    bool ReadBody(VoStream& stream);

    std::vector<VoSmartPtr<VoImage>> shapes_;
    int32_t softness_ = 0;
    bool loaded_ = false;
};
