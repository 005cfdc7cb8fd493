#include "core/actions/VoTypedAction.h"

#include <cxxabi.h>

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
    const std::string line = std::string(receiver) + ": ('" + FourCCString(type) + "', " +
                             std::to_string(id) + ") carried " + carried + " where " + kinds +
                             " is due; not passed on (reported once)";
    os::OutputDebugStringA(line.c_str());
}

}  // namespace vo_payload
