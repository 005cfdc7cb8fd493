// Interface text read into a new object, and an object written as text: the helpers of the round-trip
// tests of controls and fields.
#pragma once

#include <string>

#include "UiTestSupport.h"

namespace ui_test {

template <class T>
VoSmartPtr<T> ReadObject(const std::string& body, float version = 1.31f) {
    VoMemoryStream stream;
    OpenTextStream(stream, body, version);
    VoSmartPtr<T> object(new T());
    object->ReadFrom(stream);
    return object;
}

inline std::string WrittenText(VoStreamable& object, float version = 1.31f) {
    VoMemoryStream stream;
    OpenTextStream(stream, "", version);
    object.WriteTo(stream);
    return std::string(reinterpret_cast<const char*>(stream.Data()), stream.GetLength());
}

// The positional blocks of a view and of a control in streams older than 1.0, as hand-written text: the
// writers of this code never write them.
inline const std::string kLegacyViewBlock =
    "Skin{ } Mask{ } 1 0 false true true CHKB 0 0 40 20 0 0 100 0 0 0 0 ClickMask{ } 2 0 0 ";
inline const std::string kLegacyControlBlock =
    "Over{ } Down{ } \"Old\" 1.0 0.5 0.0 1.0 1 2 3 4 \"Courier\" 12 1 0.5 ";

// Written and read back into a new object of the same class; from 1.0 on from the member block.
template <class T>
VoSmartPtr<T> RoundTripObject(T& object, float version = 1.31f) {
    const std::string text = WrittenText(object, version);
    return ReadObject<T>(version >= 1.0f ? text.substr(text.find('{')) : text, version);
}

}  // namespace ui_test
