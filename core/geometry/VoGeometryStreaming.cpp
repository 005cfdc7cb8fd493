// The stream forms of the geometry values: bracketed groups of their coordinates.
#include "core/geometry/VoDPoint2d.h"
#include "core/geometry/VoFPoint2d.h"
#include "core/geometry/VoPoint.h"
#include "core/geometry/VoRect.h"
#include "core/streaming/VoStream.h"

namespace {

// A labelled group of 32-bit values, each as the bits of the signed coordinate: "Label(a b ...)".
void WriteIntGroup(VoStream& stream, const char* label, std::initializer_list<int32_t> values) {
    stream.WriteOpen(label, '(');
    bool first = true;
    for (int32_t v : values) {
        // The last argument is false for the first value alone, as nothing separates it from the
        // opening bracket. Negative coordinates travel as their unsigned bits: -1 is written as
        // 4294967295, and the cast in ReadIntGroup restores it.
        stream.WriteUInt32(static_cast<uint32_t>(v), nullptr, !first);
        first = false;
    }
    stream.WriteClose(')');
}

// Fills the targets in the order listed, which must be the order WriteIntGroup was given. The
// label is not handed back or compared here, so a group of another type with as many values would
// not be noticed at this level.
void ReadIntGroup(VoStream& stream, std::initializer_list<int32_t*> values) {
    stream.ReadOpen();
    for (int32_t* v : values)
        *v = static_cast<int32_t>(stream.ReadUInt32());
    stream.ReadClose();
}

// T must be double or float: the size alone picks the calls, and an 8-byte integer would take the
// double branch. The untaken branch is discarded at compile time.
template <class T>
void WritePairGroup(VoStream& stream, T x, T y) {
    stream.WriteOpen(nullptr, '(');
    if constexpr (sizeof(T) == 8) {
        stream.WriteDouble(x, nullptr, false);
        stream.WriteComma();
        stream.WriteDouble(y, nullptr, false);
    } else {
        stream.WriteFloat(x, nullptr, false);
        stream.WriteComma();
        stream.WriteFloat(y, nullptr, false);
    }
    stream.WriteClose(')');
}

template <class T>
void ReadPairGroup(VoStream& stream, T& x, T& y) {
    // The calls mirror WritePairGroup step by step, including the comma between the values; a
    // change to one needs the same change in the other.
    stream.ReadOpen();
    if constexpr (sizeof(T) == 8) {
        x = stream.ReadDouble();
        stream.ReadComma();
        y = stream.ReadDouble();
    } else {
        x = stream.ReadFloat();
        stream.ReadComma();
        y = stream.ReadFloat();
    }
    stream.ReadClose();
}

}  // namespace

void VoPoint::WriteTo(VoStream& stream) const {
    WriteIntGroup(stream, "VoPoint", {x, y});
}
void VoPoint::ReadFrom(VoStream& stream) {
    ReadIntGroup(stream, {&x, &y});
}

void VoRect::WriteTo(VoStream& stream) const {
    WriteIntGroup(stream, "VoRect", {left, top, right, bottom});
}
void VoRect::ReadFrom(VoStream& stream) {
    // Same order as in WriteTo; swapping two pointers would exchange sides without any error.
    ReadIntGroup(stream, {&left, &top, &right, &bottom});
}

void VoDPoint2d::WriteTo(VoStream& stream) const {
    // The member type selects the precision, double here and float for VoFPoint2d, so changing the
    // type of x and y also changes the stored form.
    WritePairGroup(stream, x, y);
}
void VoDPoint2d::ReadFrom(VoStream& stream) {
    ReadPairGroup(stream, x, y);
}

// Works on text that has already been read and leaves the stream alone. Fields after the second
// are not looked at.
void VoDPoint2d::ParseToken(const VoString& token) {
    x = VoParser::TokenToDouble(VoParser::GetField(token, 0));
    y = VoParser::TokenToDouble(VoParser::GetField(token, 1));
}

void VoFPoint2d::WriteTo(VoStream& stream) const {
    WritePairGroup(stream, x, y);
}
void VoFPoint2d::ReadFrom(VoStream& stream) {
    ReadPairGroup(stream, x, y);
}
