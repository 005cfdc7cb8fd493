// Plain settings records: values without an action pair, read and changed directly by code.
#pragma once

#include <utility>
#include <vector>

#include "core/geometry/VoRect.h"
#include "core/streaming/VoStreamable.h"

// A view's saved frame and visibility, stored under its PaneID.
class VoWindowLocation : public VoStreamable {
public:
    VO_CLASS_NAME("VoWindowLocation")
    VoWindowLocation() = default;
    VoWindowLocation(const VoRect& frame, bool shown) : frame_(frame), shown_(shown) {}
    void WriteTo(VoStream& stream) override;
    void ReadFrom(VoStream& stream) override;
    // The caller owns the returned object. A class derived from this one has to override Clone, or
    // the copy holds only the VoWindowLocation part.
    virtual VoWindowLocation* Clone() const { return new VoWindowLocation(*this); }
    virtual void SetFrame(const VoRect& frame) { frame_ = frame; }
    // The reference is to the stored frame itself, so a later SetFrame or SetBounds shows through
    // it; copy the rectangle to keep the old one.
    virtual const VoRect& GetFrame() const { return frame_; }
    virtual void SetBounds(int32_t left, int32_t top, int32_t right, int32_t bottom) {
        frame_ = VoRect(left, top, right, bottom);
    }
    virtual void SetShown(bool shown) { shown_ = shown; }
    virtual bool IsShown() const { return shown_; }

private:
    // A record that was neither given a frame nor read keeps this one: with the edge order of
    // SetBounds it spans 200 - 100 = 100 units each way.
    VoRect frame_{100, 100, 200, 200};
    bool shown_ = true;
};

// A single path as a streamable record. The member is public, so code changes it directly and no
// setter sees the change.
class VoPathPreference : public VoStreamable {
public:
    VO_CLASS_NAME("VoPathPreference")
    VoPathPreference() = default;
    explicit VoPathPreference(const VoString& p) : path(p) {}
    void WriteTo(VoStream& stream) override;
    void ReadFrom(VoStream& stream) override;
    virtual VoPathPreference* Clone() const { return new VoPathPreference(*this); }

    VoString path;
};

class VoInt32Preference : public VoStreamable {
public:
    VO_CLASS_NAME("VoInt32Preference")
    VoInt32Preference() = default;
    explicit VoInt32Preference(int32_t value) : value_(value) {}
    void WriteTo(VoStream& stream) override;
    void ReadFrom(VoStream& stream) override;
    virtual VoInt32Preference* Clone() const { return new VoInt32Preference(*this); }
    virtual int32_t GetValue() const { return value_; }
    virtual void SetValue(int32_t value) { value_ = value; }

private:
    int32_t value_ = 0;
};

// The skin files and their codes; the count is streamed as stored.
class VoSkinPreference : public VoStreamable {
public:
    VO_CLASS_NAME("VoSkinPreference")
    using Entry = std::pair<VoString, VoID>;
    void WriteTo(VoStream& stream) override;
    void ReadFrom(VoStream& stream) override;
    virtual VoSkinPreference* Clone() const { return new VoSkinPreference(*this); }
    virtual int32_t GetCount() const { return count_; }
    // Hands out the list for changing in place. The count does not follow: after two entries are
    // added to a new record, GetCount() still answers 0 until SetCount(2) is called.
    virtual std::vector<Entry>& GetEntries() { return entries_; }
    void SetCount(int32_t count) { count_ = count; }

private:
    int32_t count_ = 0;
    std::vector<Entry> entries_;
};

class VoMainSkinPreference : public VoStreamable {
public:
    VO_CLASS_NAME("VoMainSkinPreference")
    void WriteTo(VoStream& stream) override;
    void ReadFrom(VoStream& stream) override;
    virtual VoMainSkinPreference* Clone() const { return new VoMainSkinPreference(*this); }
    virtual void GetSkinID(VoID& id) const { id = skin_; }
    virtual void SetSkinID(VoID id) { skin_ = id; }

private:
    // A record that was never set or read answers 0.
    VoID skin_ = 0;
};

class VoSkinNamePreference : public VoStreamable {
public:
    VO_CLASS_NAME("VoSkinNamePreference")
    using Pair = std::pair<VoID, VoID>;
    void WriteTo(VoStream& stream) override;
    void ReadFrom(VoStream& stream) override;
    virtual VoSkinNamePreference* Clone() const { return new VoSkinNamePreference(*this); }
    std::vector<Pair>& GetPairs() { return pairs_; }
    // Sets the number only; pairs_ keeps its length, so code that changes the list through
    // GetPairs() has to set the count as well.
    void SetCount(int32_t count) { count_ = count; }

private:
    int32_t count_ = 0;
    std::vector<Pair> pairs_;
};
