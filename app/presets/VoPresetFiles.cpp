/*
 * Turns preset names into paths, checks them, and writes preset and preview files so that finished
 * files replace older ones. Callers are expected to test each name as a single component, build
 * the path, and then test that the result lies inside its folder. The two functions that find the
 * presets folder differ in their ending: one result closes with a separator, the other has none.
 */
#include "app/presets/VoPresetFiles.h"

#include <exception>
#include <string>

#include "core/paths/VoPathFunctions.h"
#include "core/settings/PathPreference.h"
#include "core/settings/VoGlobals.h"
#include "core/settings/VoSettingsRecords.h"
#include "core/streamers/VoStreamerRegistry.h"
#include "core/streamers/VoTextFileStreamer.h"
#include "core/streaming/VoFileStream.h"
#include "core/streaming/VoParserText.h"
#include "document/layers/VoLayer.h"
#include "document/thumbnails/Thumbnails.h"
#include "os/FileMoves.h"
#include "os/Files.h"
#include "os/MessageBox.h"
#include "os/PathMapping.h"
#include "platform/CP_BaseException.h"
#include "platform/CP_FileSpec.h"
#include "platform/CP_FileSystem.h"
#include "platform/CP_Utilities.h"

namespace {

constexpr VoID kAppFolder = FourCC("ApFl");
constexpr VoID kPresetFolder = FourCC("EFPR");

// Changes ASCII letters only, whatever the locale; other bytes are compared as they are.
VoString Upper(VoString text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

}  // namespace

VoString EffectPresetsRoot() {
    VoGlobals* g = VoGlobals::Get();
    VoString path;
    if (g)
        if (auto* folder = EnsurePathPreference(g, kAppFolder)) path = folder->path;
    // A folder "C:\App" becomes "C:\App\Effect Presets\". Without globals the result stays the
    // relative "Effect Presets\".
    if (!path.empty() && path.back() != '\\') path += "\\";
    path += "Effect Presets\\";
    if (g) MakeFullPath(path, g->GetBaseFolder());
    // The path may have been rewritten on being made full, so the separator that callers rely on
    // is ensured again.
    if (!path.empty() && path.back() != '\\') path += "\\";
    return path;
}

bool DialogPresetsFolder(VoString& out) {
    VoGlobals* g = VoGlobals::Get();
    auto* folder = FindPathPreference(g, kPresetFolder);
    if (!folder) return false;
    out = folder->path;
    MakeFullPath(out, g->GetBaseFolder());
    // Stops at one character, so a path that is only a separator is not emptied.
    while (out.size() > 1 && out.back() == '\\')
        out.pop_back();
    return true;
}

bool IsSinglePathComponent(const VoString& name, bool mayBeEmpty) {
    if (name.empty()) return mayBeEmpty;
    // These two contain no separator and would pass the test below, yet they name the folder
    // itself and its parent.
    if (name == "." || name == "..") return false;
    return name.find_first_of("\\/:") == VoString::npos;
}

bool IsPresetName(const VoString& name) {
    // A name of two spaces is a valid component but is refused here for having no visible
    // character.
    return IsSinglePathComponent(name, false) && name.find_first_not_of(" \t") != VoString::npos;
}

bool LiesInsideFolder(const VoString& path, const VoString& folder) {
    const VoString resolvedPath = Upper(CP_FileSpec(path).GetFullPath());
    // The added "x" stands for a file in the folder, so GetFolder returns the folder itself,
    // resolved in the same way as the path.
    VoString resolvedFolder = Upper(CP_FileSpec(folder + "\\x").GetFolder());
    if (resolvedPath.empty() || resolvedFolder.empty()) return false;
    // With the separator "C:\P\Layers2\a" does not count as inside "C:\P\Layers", though the bare
    // text matches.
    resolvedFolder += "\\";
    return resolvedPath.size() > resolvedFolder.size() &&
           resolvedPath.compare(0, resolvedFolder.size(), resolvedFolder) == 0;
}

bool ConfirmPresetDeletion(const VoString& path) {
    const size_t slash = path.find_last_of("\\/");
    // The folder is cut off first, so a dot in a folder's name is not taken for the start of an
    // extension.
    const VoString name = WithoutLastExtension(slash == VoString::npos ? path : path.substr(slash + 1));
    VoGlobals* g = VoGlobals::Get();
    const VoString text = (g ? g->GetString(FourCC("PrsD")) : VoString()) + " \"" + name + "\"";
    // Only an OK deletes: a box that could not be shown answers nothing.
    const std::string caption = GetApplicationName();
    return os::MessageBoxA(nullptr, text.c_str(), caption.c_str(), os::MB_OKCANCEL | os::MB_ICONQUESTION) ==
           os::IDOK;
}

bool MakePresetFolder(const VoString& path) {
    const CP_FileSpec spec(path);
    // Both parts are needed: the name is the folder to create and the rest is where it goes.
    if (spec.GetFolder().empty() || spec.GetName().empty()) return false;
    try {
        CP_FileSpec made;
        CreateFolder(made, spec, spec.GetName());
        return true;
    } catch (const CP_BaseException&) {
        return false;
    }
}

VoString WithoutLastExtension(const VoString& name) {
    const size_t dot = name.rfind('.');
    return dot == VoString::npos ? name : name.substr(0, dot);
}

bool WritePresetFile(const VoString& path, VoLayer& layer) {
    return WriteFileReplacing(path, [&layer](VoStream& stream) {
        UseTextEncoding(stream);
        VoStreamerUI streamer;
        streamer.SetEnvelopeDescription("Effect Preset");
        // The streamer's result is handed on, so a failed write is reported to the replacing
        // writer.
        return streamer.Write(stream, &layer, VoEmptyStreamingInfo(), 0);
    });
}

bool WritePresetPreview(const VoString& folder, VoSmartPtr<VoImage>& image, const VoString& name) {
    if (!image) return false;
    const VoString target = folder + "\\" + GetFileNameFromPath(name, true) + ".thm";
    // The writer names its file after the name given; a temporary base it cannot confuse with a preview.
    const VoString temporaryBase = "~preview-being-written";
    const VoString temporary = folder + "\\" + temporaryBase + ".thm";
    // A leftover from an earlier run must go first: the check after the save takes the file's
    // presence as proof that this save worked.
    os::DeleteFileA(temporary.c_str());
    SaveThumbnailFile(folder, image, temporaryBase);
    if (!FileExists(temporary)) return false;
    // The old preview stays in place until a complete new one takes over; if the move fails, the
    // temporary is deleted and the old one remains.
    if (os::MoveFileExA(temporary.c_str(), target.c_str(), os::MOVEFILE_REPLACE_EXISTING)) return true;
    os::DeleteFileA(temporary.c_str());
    return false;
}
