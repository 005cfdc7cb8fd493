// Value member templates: the whole value travels in the value token of a Name(value) pair.
#pragma once

#include <cmath>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "core/geometry/VoDPoint2d.h"
#include "core/geometry/VoPoint.h"
#include "core/geometry/VoPolar.h"
#include "core/geometry/VoRect.h"
#include "core/pixels/PxRgba64.h"
#include "core/streaming/VoSleekStreaming.h"
#include "core/streaming/VoStream.h"

// A second name for the member base, under which member classes of other folders refer to it.
using VoStreamingMemberVtable = VoStreamingMember;

namespace vo_members {

// One value of an element type written and parsed the way the templates need.
inline void WriteValue(VoStream& s, bool v, const char* name, bool sep) {
    s.WriteBool(v, name, sep);
}
inline void WriteValue(VoStream& s, int32_t v, const char* name, bool sep) {
    s.WriteInt32(v, name, sep);
}
inline void WriteValue(VoStream& s, uint16_t v, const char* name, bool sep) {
    s.WriteUInt16(v, name, sep);
}
inline void WriteValue(VoStream& s, float v, const char* name, bool sep) {
    s.WriteFloat(v, name, sep);
}
inline void WriteValue(VoStream& s, double v, const char* name, bool sep) {
    s.WriteDouble(v, name, sep);
}
// Text must arrive as a VoString: a bare const char* converts to bool in preference to a class
// type, so it would be written as a bool.
inline void WriteValue(VoStream& s, const VoString& v, const char* name, bool sep) {
    s.WriteString(v, name, sep);
}

// The target's type picks the conversion. A non-const reference does not bind to a converted
// temporary, so a new element type needs its own overload here and in ReadValue, while a number
// passed to WriteValue may be converted unnoticed to fit another overload.
inline void ParseValue(const VoString& t, bool& v) {
    v = VoParser::TokenToBool(t);
}
inline void ParseValue(const VoString& t, int32_t& v) {
    v = VoParser::TokenToInt32(t);
}
inline void ParseValue(const VoString& t, uint16_t& v) {
    v = VoParser::TokenToUInt16(t);
}
inline void ParseValue(const VoString& t, float& v) {
    v = VoParser::TokenToFloat(t);
}
inline void ParseValue(const VoString& t, double& v) {
    v = VoParser::TokenToDouble(t);
}
inline void ParseValue(const VoString& t, VoString& v) {
    v = VoParser::TokenToString(t);
}

// Each overload is the counterpart of the WriteValue overload for the same type. Change the two
// together, or binary values are read in another form than they were written in.
inline void ReadValue(VoStream& s, bool& v) {
    v = s.ReadBool();
}
inline void ReadValue(VoStream& s, VoString& v) {
    v = s.ReadString();
}
inline void ReadValue(VoStream& s, int32_t& v) {
    v = s.ReadInt32();
}
inline void ReadValue(VoStream& s, uint16_t& v) {
    v = s.ReadUInt16();
}
inline void ReadValue(VoStream& s, float& v) {
    v = s.ReadFloat();
}
inline void ReadValue(VoStream& s, double& v) {
    v = s.ReadDouble();
}

// Field i of a comma-separated value, defines resolved (bare names too).
inline VoString Field(VoParser& parser, const VoString& token, uint32_t i) {
    VoString f = VoParser::GetField(token, i);
    // The split comes first, so each field may be a define of its own. Just the local copy f
    // changes; the token stays whole for the next index.
    parser.ResolveDefine(f);
    return f;
}

}  // namespace vo_members

// A plain value (bool, 32-bit integer, float, double, VoString) and its default.
template <class T>
class VoMemberTemplate : public VoStreamingMember {
public:
    // The starting value is also the default, so a new member counts as default until its value
    // changes or the always-write flag is set.
    VoMemberTemplate(VoSleekStreaming* owner, const char* name, const T& value)
        : VoStreamingMember(owner, name, 0), value_(value), default_(value) {}
    VoMemberTemplate(const VoMemberTemplate&) = default;
    // Takes over the other member's default along with its value, whereas the assignment from a T
    // below changes the value alone and keeps the default as the point of comparison.
    VoMemberTemplate& operator=(const VoMemberTemplate&) = default;
    VoMemberTemplate& operator=(const T& value) {
        value_ = value;
        return *this;
    }

    void Write(VoStream& stream) override {
        // Negating == means T needs no other comparison operator. With default 5, a value of 5
        // writes nothing and 6 is written. A floating-point NaN is unequal even to itself, so it
        // is written whatever the default is.
        if (!(value_ == default_) || alwaysWrite_)
            vo_members::WriteValue(stream, value_, name_.c_str(), true);
    }
    // The token is one whole value, so the parser goes unused: no fields are split off and this
    // method looks up no define.
    void ParseToken(VoParser&, const VoString& token) override { vo_members::ParseValue(token, value_); }
    // Text: one token parsed as above; binary: the value as Write wrote it.
    void Read(VoStream& stream) override {
        if (!stream.GetParser()->IsTextEncoding()) {
            vo_members::ReadValue(stream, value_);
            return;
        }
        VoString token;
        stream.ReadToken(token);
        vo_members::ParseValue(token, value_);
    }
    bool IsDefault() const override { return value_ == default_ && !alwaysWrite_; }

    const T& Get() const { return value_; }
    void Set(const T& value) { value_ = value; }
    const T& GetDefault() const { return default_; }
    // Moves just the point of comparison. With value 5 and default 0, SetDefault(5) leaves the
    // member unwritten, and a reader whose member still holds its own default of 0 then keeps 0.
    void SetDefault(const T& value) { default_ = value; }
    operator const T&() const { return value_; }

private:
    T value_;
    T default_;
};

// A one-byte enumeration, written as its letter when its code is one, else as a number.
template <class E>
class VoStreamingEnumTemplate : public VoStreamingMember {
public:
    // default_ is initialised from value_, which works because value_ is declared first: members
    // are initialised in the order of their declarations, not in the order of this list. Keep the
    // two declarations in that order.
    VoStreamingEnumTemplate(VoSleekStreaming* owner, const char* name, E value)
        : VoStreamingMember(owner, name, 0), value_(static_cast<uint8_t>(value)), default_(value_) {}
    VoStreamingEnumTemplate(const VoStreamingEnumTemplate&) = default;
    VoStreamingEnumTemplate& operator=(const VoStreamingEnumTemplate&) = default;
    VoStreamingEnumTemplate& operator=(E value) {
        value_ = static_cast<uint8_t>(value);
        return *this;
    }

    void Write(VoStream& stream) override {
        // The code passes through int8_t and back: 200 is handed over as -56, and the cast in Read
        // turns -56 into 200 again.
        if (value_ != default_ || alwaysWrite_)
            stream.WriteChar(static_cast<int8_t>(value_), name_.c_str(), true);
    }
    void ParseToken(VoParser&, const VoString& token) override {
        value_ = static_cast<uint8_t>(VoParser::TokenToChar(token));
    }
    // Reads nothing in text (the token path serves it); binary: the byte Write wrote.
    void Read(VoStream& stream) override {
        if (!stream.GetParser()->IsTextEncoding()) value_ = static_cast<uint8_t>(stream.ReadChar());
    }
    bool IsDefault() const override { return value_ == default_ && !alwaysWrite_; }

    E Get() const { return static_cast<E>(value_); }
    void Set(E value) { value_ = static_cast<uint8_t>(value); }
    E GetDefault() const { return static_cast<E>(default_); }
    void SetDefault(E value) { default_ = static_cast<uint8_t>(value); }
    operator E() const { return Get(); }

private:
    uint8_t value_;
    uint8_t default_;
};

// What the array template needs of a record of numbers: the element type, the count, where fields past
// the last element go, element access and equality. Later subsystems specialise it for their records.
template <class T>
struct VoArrayTraits;

// Element 0 is x and element 1 is y, which fixes the order in files as Name(x,y).
template <>
struct VoArrayTraits<VoPoint> {
    using Element = int32_t;
    static constexpr int kCount = 2;
    // VoStreamingArrayTemplate::ParseToken sends the third and later fields to this element, so
    // the last of them wins: the fields 3, 4, 9 set x to 3, then y to 4 and finally y to 9.
    static constexpr int kOverflow = 1;
    static Element& At(VoPoint& p, int i) { return i == 0 ? p.x : p.y; }
    static bool Equal(const VoPoint& a, const VoPoint& b) { return a == b; }
};

template <>
struct VoArrayTraits<VoRect> {
    using Element = int32_t;
    static constexpr int kCount = 4;
    // A fifth or later field overwrites side 3, the last of the four.
    static constexpr int kOverflow = 3;
    static Element& At(VoRect& r, int i) { return r.Side(i); }
    static bool Equal(const VoRect& a, const VoRect& b) { return a == b; }
};

template <>
struct VoArrayTraits<VoDPoint2d> {
    using Element = double;
    static constexpr int kCount = 2;
    static constexpr int kOverflow = 1;
    static Element& At(VoDPoint2d& p, int i) { return i == 0 ? p.x : p.y; }
    static bool Equal(const VoDPoint2d& a, const VoDPoint2d& b) { return a == b; }
};

// Light directions count as unchanged within 0.00001 of the default, so a round trip through text
// leaves them unwritten.
template <>
struct VoArrayTraits<VoPolar> {
    using Element = float;
    static constexpr int kCount = 2;
    static constexpr int kOverflow = 1;
    static Element& At(VoPolar& p, int i) { return i == 0 ? p.angle : p.nearness; }
    static bool Equal(const VoPolar& a, const VoPolar& b) {
        // Both parts must be close, and the tolerance is absolute. From 128 upwards neighbouring
        // floats lie about 0.000015 or more apart, so an angle that large has to match its default
        // exactly.
        return std::fabs(a.angle - b.angle) <= 0.00001f && std::fabs(a.nearness - b.nearness) <= 0.00001f;
    }
};

template <>
struct VoArrayTraits<PxRgba64> {
    using Element = uint16_t;
    static constexpr int kCount = 4;
    // Surplus fields go to element 0 here, not to the last one: a fifth field is stored in r, over
    // the value the first field set.
    static constexpr int kOverflow = 0;
    static Element& At(PxRgba64& c, int i) {
        switch (i) {
            case 0:
                return c.r;
            case 1:
                return c.g;
            case 2:
                return c.b;
            // Any index other than 0 to 2 selects a, so every path returns a reference to a
            // channel.
            default:
                return c.a;
        }
    }
    static bool Equal(const PxRgba64& a, const PxRgba64& b) {
        return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
    }
};

// A record of 2 to 5 numbers: Name(a,b,...).
template <class T>
class VoStreamingArrayTemplate : public VoStreamingMember {
public:
    using Traits = VoArrayTraits<T>;
    using Element = typename Traits::Element;

    VoStreamingArrayTemplate(VoSleekStreaming* owner, const char* name, const T& value)
        : VoStreamingMember(owner, name, 0), value_(value), default_(value) {}
    VoStreamingArrayTemplate(const VoStreamingArrayTemplate&) = default;
    VoStreamingArrayTemplate& operator=(const VoStreamingArrayTemplate&) = default;
    VoStreamingArrayTemplate& operator=(const T& value) {
        value_ = value;
        return *this;
    }

    void Write(VoStream& stream) override {
        // Equality comes from the traits, so a record may stay unwritten without being identical
        // to the default, as light directions within their tolerance do.
        if (Traits::Equal(value_, default_) && !alwaysWrite_) return;
        stream.WriteOpen(name_.c_str(), '(');
        for (int i = 0; i < Traits::kCount; ++i) {
            if (i) stream.WriteComma();
            WriteElement(stream, Traits::At(value_, i));
        }
        stream.WriteClose(')');
    }
    void ParseToken(VoParser& parser, const VoString& token) override {
        const uint32_t n = VoParser::CountFields(token);
        for (uint32_t i = 0; i < n; ++i) {
            const VoString f = vo_members::Field(parser, token, i);
            // An empty field leaves its element alone: with a value of (1,2), an empty field
            // followed by 7 gives (1,7). Elements for which the token has no field keep their
            // values too.
            if (f.empty()) continue;
            const int at =
                i < static_cast<uint32_t>(Traits::kCount) ? static_cast<int>(i) : Traits::kOverflow;
            ParseElement(f, Traits::At(value_, at));
        }
    }
    // Text: one token parsed as above; binary: the positional group Write produced.
    void Read(VoStream& stream) override {
        if (stream.GetParser()->IsTextEncoding()) {
            VoString token;
            stream.ReadToken(token);
            ParseToken(*stream.GetParser(), token);
            return;
        }
        stream.ReadOpen();
        // Write puts no element count into the group, so the reader relies on kCount and on the
        // same element order. Changing either in the traits makes binary data written before
        // unreadable.
        for (int i = 0; i < Traits::kCount; ++i) {
            if (i) stream.ReadComma();
            ReadElement(stream, Traits::At(value_, i));
        }
        stream.ReadClose();
    }
    bool IsDefault() const override { return Traits::Equal(value_, default_) && !alwaysWrite_; }

    const T& Get() const { return value_; }
    // Elements may be changed in place without telling the member, because Write and IsDefault
    // compare with the default at the time they are called.
    T& Value() { return value_; }
    void Set(const T& value) { value_ = value; }
    const T& GetDefault() const { return default_; }
    void SetDefault(const T& value) { default_ = value; }
    operator const T&() const { return value_; }

protected:
    // The three element hooks describe one file form between them, so a derived class that changes
    // one has to change the others to match, as VoStreamingRgba64 does. The element gets no name,
    // and Write places the commas itself.
    virtual void WriteElement(VoStream& stream, Element e) {
        vo_members::WriteValue(stream, e, nullptr, false);
    }
    virtual void ParseElement(const VoString& field, Element& e) { vo_members::ParseValue(field, e); }
    virtual void ReadElement(VoStream& stream, Element& e) { vo_members::ReadValue(stream, e); }

    T value_;
    T default_;
};

// A colour written as four fractions of 65535 (65535 is 1, 32768 is 0.500008).
class VoStreamingRgba64 : public VoStreamingArrayTemplate<PxRgba64> {
public:
    using VoStreamingArrayTemplate<PxRgba64>::VoStreamingArrayTemplate;
    using VoStreamingArrayTemplate<PxRgba64>::operator=;

protected:
    void WriteElement(VoStream& stream, uint16_t e) override {
        // Dividing by the largest channel value maps 0 to 0 and 65535 to exactly 1; FromFraction
        // reverses this for both encodings.
        stream.WriteFloat(static_cast<float>(e) / 65535.0f, nullptr, false);
    }
    void ParseElement(const VoString& field, uint16_t& e) override {
        e = FromFraction(VoParser::TokenToFloat(field));
    }
    // Binary holds the fractions Write wrote, not 16-bit channels.
    void ReadElement(VoStream& stream, uint16_t& e) override { e = FromFraction(stream.ReadFloat()); }

private:
    static uint16_t FromFraction(float fraction) {
        // Adding a half before the truncation below rounds positive values to the nearest channel
        // value. The fraction 0.500008 gives about 32768.02, then 32768.52, and is cut to 32768,
        // the channel value it was written from.
        const float scaled = fraction * 65535.0f + 0.5f;
        // Truncated toward zero, low 16 bits; out-of-range values never convert out of range.
        const double clamped = std::fmax(-2147483648.0, std::fmin(2147483647.0, static_cast<double>(scaled)));
        // The clamp works in double because a float cannot hold 2147483647 and would round it up
        // to 2147483648, one more than int32_t takes. Going through int32_t makes the cut to 16
        // bits well defined: a fraction of 2 gives 131070.5, then 131070, whose low 16 bits are
        // 65534.
        return static_cast<uint16_t>(static_cast<int32_t>(std::isnan(clamped) ? 0.0 : clamped));
    }
};

// A vector of 32-bit integers or codes: Name(a,b,c); Name(#) empties it.
template <class V>
class VoStreamingVectorTemplate : public VoStreamingMember {
public:
    using Element = typename V::value_type;

    // Without a value the default is the empty vector, so a single element is enough to make the
    // member written.
    VoStreamingVectorTemplate(VoSleekStreaming* owner, const char* name, const V& value = V())
        : VoStreamingMember(owner, name, FourCC("vtLi")), value_(value), default_(value) {}
    VoStreamingVectorTemplate(const VoStreamingVectorTemplate&) = default;
    VoStreamingVectorTemplate& operator=(const VoStreamingVectorTemplate&) = default;

    void Write(VoStream& stream) override {
        if (value_ == default_ && !alwaysWrite_) return;
        stream.WriteOpen(name_.c_str(), '(');
        for (size_t i = 0; i < value_.size(); ++i) {
            if (i) stream.WriteComma();
            // Decided at compile time by the vector's type. ReadBinary and Parse branch on the
            // same constant, so codes and integers are each read back in the form they were
            // written in.
            if constexpr (kCodes)
                stream.WriteID(value_[i], nullptr, false);
            else
                stream.WriteInt32(value_[i], nullptr, false);
        }
        stream.WriteClose(')');
    }
    void ParseToken(VoParser& parser, const VoString& token) override {
        // Tested before Parse, which would take the '#' for an ordinary field. The first character
        // alone decides; whatever follows it is ignored.
        if (!token.empty() && token[0] == '#') {
            value_.clear();
            return;
        }
        Parse(parser, token);
    }
    void Read(VoStream& stream) override {
        if (!stream.GetParser()->IsTextEncoding()) {
            ReadBinary(stream);
            return;
        }
        VoString token;
        stream.ReadToken(token);
        Parse(*stream.GetParser(), token);
    }
    bool IsDefault() const override { return value_ == default_ && !alwaysWrite_; }

    const V& Get() const { return value_; }
    V& Value() { return value_; }
    void Set(const V& value) { value_ = value; }

private:
    // '(' then the elements with ',' between them, then ')'. An element may begin with the byte ')', so
    // emptiness is told by the data: "()" is all that is left of an empty vector's entry.
    void ReadBinary(VoStream& stream) {
        // Reading replaces the old elements. The loop below also depends on this, since it takes
        // an empty vector to mean that no comma is due yet.
        value_.clear();
        if (!stream.ReadOpen()) return;
        // With the opening bracket consumed, an empty vector has just its closing bracket left,
        // one byte, while an entry with an element has more. This needs the entry to end where the
        // data or the encoder's span ends.
        if (stream.BytesLeft() <= 1) {
            stream.ReadClose();
            return;
        }
        // The first element is read before any test for the closing bracket, as its first byte
        // could pass for one. After each element the bracket is tried before the next comma, and
        // the end of the data stops the loop if no bracket comes.
        do {
            if (!value_.empty()) stream.ReadComma();
            if constexpr (kCodes)
                value_.push_back(stream.ReadID());
            else
                value_.push_back(static_cast<Element>(stream.ReadInt32()));
        } while (!stream.ReadClose() && !stream.AtEnd());
    }

    // A vector of VoID holds codes; any other holds integers.
    static constexpr bool kCodes = std::is_same_v<V, std::vector<VoID>>;

    void Parse(VoParser& parser, const VoString& token) {
        const uint32_t n = VoParser::CountFields(token);
        // Resizing keeps the old elements that still fit and adds zero ones, and an empty field
        // then leaves its place as it is. With (1,2,3) held, the field 9 followed by an empty one
        // gives (9,2).
        value_.resize(n, Element());
        for (uint32_t i = 0; i < n; ++i) {
            const VoString f = vo_members::Field(parser, token, i);
            if (f.empty()) continue;
            if constexpr (kCodes)
                value_[i] = VoParser::TokenToID(f);
            else
                value_[i] = static_cast<Element>(VoParser::TokenToInt32(f));
        }
    }

    V value_;
    V default_;
};

using VoIDList = std::vector<VoID>;
