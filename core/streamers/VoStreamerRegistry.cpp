/*
 * Keeps the streamers in one list and searches it from the front, so when several fit, the one
 * registered first is chosen. FindStreamer decides by file name and content,
 * FindStreamerByExtension by code alone, and BuildFileTypeFilters turns the same list into dialog
 * entries. Descriptions come by default from a lookup function held beside the list, which gives
 * empty text until SetTextSource installs one.
 */
#include "core/streamers/VoStreamerRegistry.h"

#include <algorithm>

#include "core/streaming/VoStream.h"

const VoString kVoUnspecifiedKind = "VoUnspecified";

namespace {

// Built on the first call, so a streamer can be registered from another file's static initialiser,
// whatever order the files are initialised in.
std::vector<VoSmartPtr<VoStreamer>>& Registry() {
    static std::vector<VoSmartPtr<VoStreamer>> registry;
    return registry;
}

VoStreamer::TextSource& Source() {
    static VoStreamer::TextSource source = nullptr;
    return source;
}

char Upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool Accepts(VoStreamer& streamer, VoStream& stream, const VoString& wantedKind) {
    VoString kind;
    if (!streamer.CanRead(stream, kind)) return false;
    return wantedKind == kVoUnspecifiedKind || wantedKind == kind;
}

VoString Pattern(VoID extensionCode) {
    VoString p = "*.";
    // Takes the letters from the top byte down and leaves out the lowest one: 'I','Q','U',0 gives
    // "*.IQU".
    for (int i = 0; i < 3; ++i)
        p += static_cast<char>((extensionCode >> (24 - 8 * i)) & 0xFF);
    return p;
}

// Codes are compared exactly here, letter case included. A streamer with no description is left
// out, since its pair would have no text to show.
void AppendKind(std::vector<VoString>& out, const VoString& kind, VoID keepAlone, const VoID (&excluded)[4]) {
    for (const VoSmartPtr<VoStreamer>& s : Registry()) {
        if (!s->DeliversKind(kind)) continue;
        const VoID ext = s->ExtensionCode();
        if (keepAlone != 0 && ext != keepAlone) continue;
        if (std::find(std::begin(excluded), std::end(excluded), ext) != std::end(excluded)) continue;
        const VoString description = s->GetDescription();
        if (description.empty()) continue;
        out.push_back(description);
        out.push_back(Pattern(ext));
    }
}

}  // namespace

VoString VoStreamer::GetDescription() const {
    const TextSource source = Source();
    return source ? source(TypeCode()) : VoString();
}

void VoStreamer::SetTextSource(TextSource source) {
    Source() = source;
}
VoStreamer::TextSource VoStreamer::GetTextSource() {
    return Source();
}

const VoSmartPtr<VoStreamingInfo>& VoEmptyStreamingInfo() {
    static const VoSmartPtr<VoStreamingInfo> empty;
    return empty;
}

void AddStreamer(const VoSmartPtr<VoStreamer>& streamer) {
    if (streamer) Registry().push_back(streamer);
}

const std::vector<VoSmartPtr<VoStreamer>>& GetStreamers() {
    return Registry();
}

bool NameHasExtension(const VoString& name, VoID extensionCode) {
    // At least one character must stand before the three letters, so "IQU" alone is refused while
    // "a.iqu" matches 'I','Q','U'.
    if (name.size() <= 3) return false;
    for (int i = 0; i < 3; ++i) {
        const char want = static_cast<char>((extensionCode >> (24 - 8 * i)) & 0xFF);
        if (Upper(name[name.size() - 3 + i]) != Upper(want)) return false;
    }
    return true;
}

VoStreamer* FindStreamer(VoStream& stream, const VoString& wantedKind) {
    const VoString& name = stream.StreamName();
    if (!name.empty()) {
        for (const VoSmartPtr<VoStreamer>& s : Registry())
            if (NameHasExtension(name, s->ExtensionCode()) && Accepts(*s, stream, wantedKind)) return s.Get();
    }
    // A file with a missing or misleading extension is still found here by its content.
    for (const VoSmartPtr<VoStreamer>& s : Registry())
        if (Accepts(*s, stream, wantedKind)) return s.Get();
    return nullptr;
}

VoStreamer* FindStreamerByExtension(VoID extensionCode) {
    for (const VoSmartPtr<VoStreamer>& s : Registry()) {
        const VoID ext = s->ExtensionCode();
        bool same = true;
        // The fourth byte counts too, so 'E','V','O',0 finds a streamer with 'e','v','o',0, but a
        // code whose last byte is not zero does not.
        for (int i = 0; i < 4 && same; ++i)
            same = Upper(static_cast<char>(ext >> (24 - 8 * i))) ==
                   Upper(static_cast<char>(extensionCode >> (24 - 8 * i)));
        if (same) return s.Get();
    }
    return nullptr;
}

bool HasKnownFileExtension(VoStream& stream) {
    for (const VoSmartPtr<VoStreamer>& s : Registry())
        if (NameHasExtension(stream.StreamName(), s->ExtensionCode())) return true;
    return false;
}

void BuildFileTypeFilters(std::vector<VoString>& out, const VoString& firstKind, const VoString& secondKind,
                          VoID keepAlone, const VoID (&excluded)[4], VoID defaultExtension) {
    out.clear();
    AppendKind(out, firstKind, keepAlone, excluded);
    if (!secondKind.empty()) AppendKind(out, secondKind, keepAlone, excluded);
    if (defaultExtension == 0) return;
    const VoString pattern = Pattern(defaultExtension);
    VoString description;
    for (const VoSmartPtr<VoStreamer>& s : Registry()) {
        if (s->ExtensionCode() == defaultExtension) {
            description = s->GetDescription();
            break;
        }
    }
    // Moves the default type to the front instead of listing it twice: {"Strings", "*.IQS",
    // "Layout", "*.IQU"} with IQU as default becomes {"Layout", "*.IQU", "Strings", "*.IQS"}. A
    // value that is not in the list removes nothing.
    auto removeFirst = [&out](const VoString& value) {
        auto it = std::find(out.begin(), out.end(), value);
        if (it != out.end()) out.erase(it);
    };
    removeFirst(pattern);
    removeFirst(description);
    out.insert(out.begin(), {description, pattern});
}
