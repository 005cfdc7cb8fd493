#include "core/actions/VoTypedAction.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "os/Debug.h"

namespace {

// The kind's name as written in the code.
std::string KindName(const std::type_info& kind) {
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(kind.name(), nullptr, nullptr, &status), &std::free);
    return status == 0 && name ? name.get() : kind.name();
}

// A pair's type as its four letters in quotes, or in hex when they are not all printable (a type of 0
// would end the line at its first byte).
std::string TypeText(VoID type) {
    const VoString letters = FourCCString(type);
    for (char c : letters)
        if (c < 0x20 || c > 0x7e) {
            char hex[11];
            std::snprintf(hex, sizeof hex, "0x%08X", static_cast<unsigned>(type));
            return hex;
        }
    return "'" + std::string(letters) + "'";
}

}  // namespace

namespace vo_payload {

std::string PlaceName(const std::type_info& place) {
    return KindName(place);
}

void ReportWrong(const char* receiver, VoID type, int32_t id, const VoActionData* data,
                 std::initializer_list<const std::type_info*> due) {
    const std::string carried = data ? KindName(typeid(*data)) : "no payload";
    std::string kinds;
    for (const std::type_info* kind : due)
        kinds += (kinds.empty() ? "" : " or ") + KindName(*kind);
    const std::string line = std::string(receiver) + ": (" + TypeText(type) + ", " + std::to_string(id) +
                             ") carried " + carried + " where " + kinds +
                             " is due; not passed on (reported once)";
    os::OutputDebugStringA(line.c_str());
}

}  // namespace vo_payload
