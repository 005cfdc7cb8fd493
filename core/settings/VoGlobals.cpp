/*
 * Keeps the program's preferences as an ordered list of code and object pairs, reads and writes
 * them as files, and loads the skin, strings and text links whose paths they hold. Two
 * process-wide objects share the work: lookups ask the primary first and the secondary after it,
 * whichever object they are called on. A settings object is read from its file and set as primary
 * or secondary before LoadResources runs, because path lookups go through those two. File reading
 * funnels through ReadWith, which turns a missing or unreadable file into a log line and a false
 * result, so loading carries on with the next resource.
 */
#include "core/settings/VoGlobals.h"
#include "core/settings/VoInterfaceBusy.h"

#include <cctype>
#include <cstdio>

#include "core/init/ModuleInit.h"
#include "core/paths/VoPathFunctions.h"
#include "core/registry/ClassRegistry.h"
#include "core/settings/PathPreference.h"
#include "core/settings/VoPreferenceObj.h"
#include "core/settings/VoSettingsRecords.h"
#include "core/streamers/VoStreamerRegistry.h"
#include "core/streamers/VoTextFileStreamer.h"
#include "core/streaming/VoFileStream.h"
#include "core/streaming/VoReplaceFile.h"
#include "os/Debug.h"
#include "os/Files.h"
#include "os/Input.h"
#include "os/Module.h"
#include "os/PathMapping.h"
#include "platform/CP_BaseException.h"

VO_REGISTER_CLASS(VoGlobals)

namespace {

// The process's own counted references; other holders add theirs. The stop lists give them up, so the
// settings go before the statics they use.
VoSmartPtr<VoGlobals>& Primary() {
    static VoSmartPtr<VoGlobals> primary;
    return primary;
}

VoSmartPtr<VoGlobals>& Secondary() {
    static VoSmartPtr<VoGlobals> secondary;
    return secondary;
}

// Acts only on the stop call. The assignments of null release the process's references; an object
// that another holder still counts lives on until that holder lets go.
void DropSettingsAtStop(bool start) {
    if (start) return;
    Secondary() = nullptr;
    Primary() = nullptr;
}
const ModuleInit::AddToLate kDropSettings(&DropSettingsAtStop);

bool gHostMode = false;

// Codes registered at run time that never go to a file.
bool IsRunTimeOnly(VoID code) {
    return code == FourCC("ADCV") || code == FourCC("ACLP") || code == FourCC("ALYV") ||
           code == FourCC("ATBR");
}

void Log(const VoString& line) {
    os::OutputDebugStringA((line + "\n").c_str());
}

// Maps a language number to the code of the path preference naming its string file, with the font
// size that goes with it. Language 2, for example, gives "STR4" and -1. A number outside 0 to 4
// falls back to "STRS" with known false, which tells LoadStringTable to leave the font size
// preference alone.
VoString StringTableCode(int32_t language, int32_t& fontSize, bool& known) {
    known = true;
    switch (language) {
        case 0:
            fontSize = 0;
            return "STRS";
        case 1:
            fontSize = -1;
            return "STR2";
        case 2:
            fontSize = -1;
            return "STR4";
        case 3:
            fontSize = -1;
            return "STR1";
        case 4:
            fontSize = -1;
            return "STR3";
        default:
            known = false;
            return "STRS";
    }
}

// Packs four characters with the first in the highest byte: "STR2" becomes 0x53545232. The text
// must have at least four characters. The casts to uint8_t keep a character above 0x7F from being
// sign-extended over the other bytes.
VoID Code(const VoString& s) {
    return (VoID(uint8_t(s[0])) << 24) | (VoID(uint8_t(s[1])) << 16) | (VoID(uint8_t(s[2])) << 8) |
           uint8_t(s[3]);
}

// Reads one file with a streamer into the given object (or a new one); false when the file is missing
// or unreadable, with a log line.
bool ReadWith(VoStreamer& streamer, const VoString& fullPath, VoSmartPtr<VoStreamable>& result) {
    if (fullPath.empty()) {
        Log("Orvelle: a resource the preferences do not name is skipped");
        return false;
    }
    if (!FileExists(fullPath)) {
        Log("Orvelle: cannot read \"" + fullPath + "\"; skipped");
        return false;
    }
    // Only CP_BaseException and its subclasses count as an unreadable file; anything else passes
    // to the caller. The result may already be partly filled when the read fails, which is why
    // ReadFile starts again with a new object.
    try {
        VoSmartPtr<VoFileStream> stream(new VoFileStream(CP_FileSpec(fullPath)));
        stream->Open(os::GENERIC_READ);
        streamer.Read(*stream, result, VoEmptyStreamingInfo(), 0);
        return true;
    } catch (const CP_BaseException&) {
        Log("Orvelle: cannot read \"" + fullPath + "\"; skipped");
        return false;
    }
}

}  // namespace

VoGlobals::VoGlobals() {
    // Create hands over one reference. The smart pointer adopts it when the cast succeeds; when
    // the object is no VoSkinBase, skin_ stays null and the reference is released by hand. Without
    // a registered "VoSkin" there is no skin, so users of skin_ test it first.
    if (VoStreamable* skin = ClassRegistry::Instance().Create("VoSkin")) {
        skin_ = VoSmartPtr<VoSkinBase>(dynamic_cast<VoSkinBase*>(skin));
        if (!skin_) skin->Release();
    }
}

VoGlobals::~VoGlobals() {
    if (catalogFile_) catalogFile_->Close();
    // Releases the preferences from last to first, so that one added later goes before those it
    // was added after. Destroying the vector as a whole would not promise that order.
    while (!registry_.empty())
        registry_.pop_back();
}

VoGlobals* VoGlobals::Get() {
    return Primary().Get();
}
VoGlobals* VoGlobals::GetSecondary() {
    return Secondary().Get();
}
void VoGlobals::SetPrimary(VoGlobals* primary) {
    // Adopts the creator's reference.
    Primary() = VoSmartPtr<VoGlobals>(primary);
}
void VoGlobals::SetSecondary(VoGlobals* secondary) {
    Secondary() = VoSmartPtr<VoGlobals>(secondary);
}

bool IsHostMode() {
    return gHostMode;
}
void SetHostMode(bool host) {
    gHostMode = host;
}

void ToUpperInPlace(char* text) {
    // The cast to unsigned char is needed because toupper is undefined for negative values other
    // than EOF, and a plain char above 0x7F may be negative. A null pointer ends the loop at once.
    for (; text && *text; ++text)
        *text = static_cast<char>(std::toupper(static_cast<unsigned char>(*text)));
}

void ToLowerInPlace(char* text) {
    for (; text && *text; ++text)
        *text = static_cast<char>(std::tolower(static_cast<unsigned char>(*text)));
}

bool IsNonNtWindows() {
    os::OSVERSIONINFOA info;
    os::GetVersionExA(&info);
    return info.dwPlatformId != os::VER_PLATFORM_WIN32_NT;
}

// ---- stream form

void VoGlobals::WriteTo(VoStream& stream) {
    stream.NewLine();
    stream.WriteString("Items", nullptr, true);
    stream.NewLine();
    stream.Indent(1);
    // The items go out in list order as a code followed by its object, with no count in front. The
    // closing "Done" code is what stops ReadFrom, so it must stay last and must not serve as a
    // preference code.
    for (const auto& [code, object] : registry_) {
        if (IsRunTimeOnly(code) || !object) continue;
        stream.WriteID(code, nullptr, true);
        stream.WriteObject(*object);
    }
    stream.WriteID(FourCC("Done"), nullptr, true);
    stream.Indent(-1);
}

void VoGlobals::ReadFrom(VoStream& stream) {
    // Skips the "Items" label. The pairs are appended to what the list already holds; if a code
    // occurs twice, both entries stay and FindLocalPreference returns the first.
    stream.ReadString();
    VoID code = stream.ReadID();
    while (code != FourCC("Done") && !stream.AtEnd()) {
        registry_.emplace_back(code, VoSmartPtr<VoStreamable>(stream.ReadObject()));
        code = stream.ReadID();
    }
}

// The copy gets a skin object of its own from the constructor, filled with this one's entries,
// while the preference objects are shared: changing a preference's value through one settings
// object shows in the other. Adding or replacing entries afterwards affects only the list
// concerned. The idle jobs are not taken along. The caller owns the new object's reference.
VoGlobals* VoGlobals::Clone() const {
    auto* copy = new VoGlobals();
    copy->appWindow_ = appWindow_;
    if (skin_ && copy->skin_) copy->skin_->AssignEntriesFrom(*skin_);
    copy->strings_ = strings_;
    copy->links_ = links_;
    copy->baseFolder_ = baseFolder_;
    copy->filePath_ = filePath_;
    copy->dirty_ = dirty_;
    copy->mouseDown_ = mouseDown_;
    copy->hostDocument_ = hostDocument_;
    copy->iquRegistry_ = iquRegistry_;
    copy->skinCatalog_ = skinCatalog_;
    copy->hostCancelled_ = hostCancelled_;
    copy->registry_ = registry_;
    copy->savedCursor_ = savedCursor_;
    copy->busyCursorEnabled_ = busyCursorEnabled_;
    copy->busyOwner_ = busyOwner_;
    copy->untitled_ = untitled_;
    copy->ignoreRelease_ = ignoreRelease_;
    return copy;
}

// ---- lookup and change

VoStreamable* VoGlobals::FindLocalPreference(VoID code) const {
    for (const auto& [c, object] : registry_)
        if (c == code) return object.Get();
    return nullptr;
}

VoStreamable* VoGlobals::FindPreference(VoID code) const {
    // Once a primary exists, the list of the object called on is searched only if that object is
    // the primary or the secondary. Before that, as while the start-up is still reading settings,
    // the object's own list stands in for the primary.
    VoStreamable* found = Primary() ? Primary()->FindLocalPreference(code) : FindLocalPreference(code);
    if (!found && Secondary()) found = Secondary()->FindLocalPreference(code);
    return found;
}

bool VoGlobals::SetLocalPreference(VoID code, VoStreamable* object) {
    // The test covers both settings objects, not just this list. A code known only to the other
    // object therefore adds nothing here: the loop below finds no entry to replace, and the result
    // is still true.
    if (!FindPreference(code)) {
        registry_.emplace_back(code, VoSmartPtr<VoStreamable>());
        // Set by assignment, not through the adopting constructor that CreatePreference uses,
        // because the caller keeps its own reference; LoadStringTable, for one, releases its zero
        // preference after the call.
        registry_.back().second = object;
        dirty_ = true;
        return false;
    }
    for (auto& [c, held] : registry_)
        if (c == code) held = object;
    return true;
}

void VoGlobals::SetPreference(VoID code, VoStreamable* object) {
    VoGlobals* primary = Primary() ? Primary().Get() : this;
    if (!primary->SetLocalPreference(code, object) && Secondary() && Secondary().Get() != primary)
        Secondary()->SetLocalPreference(code, object);
}

VoStreamable* VoGlobals::CreatePreference(VoID code, const VoString& className) {
    if (VoStreamable* found = FindPreference(code)) return found;
    VoStreamable* created = ClassRegistry::Instance().Create(className);
    if (!created) return nullptr;
    // The list adopts the reference that Create returned, so the caller gets a borrowed pointer
    // and must not release it.
    registry_.emplace_back(code, VoSmartPtr<VoStreamable>(created));
    dirty_ = true;
    return created;
}

VoStreamable* VoGlobals::EnsurePreference(VoID code, const VoString& className) {
    if (VoStreamable* found = FindPreference(code)) return found;
    // The new preference goes into the primary even when the call is made on the secondary or on a
    // clone.
    VoGlobals* primary = Primary() ? Primary().Get() : this;
    return primary->CreatePreference(code, className);
}

// ---- keyboard, cursor, interface state

bool VoGlobals::IsShiftDown() const {
    // The high bit of GetKeyState tells that the key is down; the low bit is only its toggle state
    // and is masked out.
    return (os::GetKeyState(os::VK_SHIFT) & 0x8000) != 0;
}
bool VoGlobals::IsControlDown() const {
    return (os::GetKeyState(os::VK_CONTROL) & 0x8000) != 0;
}
bool VoGlobals::IsAltDown() const {
    return (os::GetKeyState(os::VK_MENU) & 0x8000) != 0;
}

void VoGlobals::SetBusyCursor(uint8_t busy, uintptr_t owner) {
    if (!busyCursorEnabled_) return;
    os::HCURSOR wait = os::LoadCursorA(nullptr, os::IDC_WAIT);
    // With no owner on either side the call is a plain switch: 1 saves the current cursor and
    // shows the wait cursor, another value puts the saved one back.
    if (owner == 0 && busyOwner_ == 0) {
        if (busy == 1)
            savedCursor_ = os::SetCursor(wait);
        else
            os::SetCursor(savedCursor_);
        return;
    }
    if (busy == 1) {
        // If the wait cursor is already showing, saving it would lose the cursor to return to, so
        // the call ends here and records no owner either.
        if (os::GetCursor() == wait) return;
        savedCursor_ = os::SetCursor(wait);
        if (owner != 0) busyOwner_ = owner;
    } else if (busy == 0 && owner != 0 && busyOwner_ != 0) {
        busyOwner_ = 0;
        os::SetCursor(savedCursor_);
    }
}

namespace {
VoInterfaceBusyQuery gBusyQuery = nullptr;
}  // namespace

void SetInterfaceBusyQuery(VoInterfaceBusyQuery query) {
    gBusyQuery = query;
}

// Without an application window, or before the toolkit asks its question, nothing is busy.
bool VoGlobals::IsInterfaceBusy() const {
    return appWindow_ && gBusyQuery && gBusyQuery(*appWindow_);
}

// ---- resources

VoString VoGlobals::ResolvedPath(VoID code) const {
    const VoPathPreference* pref = FindPathPreference(this, code);
    if (!pref) return VoString();
    // Works on a copy, so the preference keeps its path as stored and a relative path is not
    // written back as a full one.
    VoString path = pref->path;
    MakeFullPath(path, baseFolder_);
    return path;
}

// Goes in two steps: the code leads to three linked codes, and the one at index which leads to the
// text. The index must be 0 to 2. False means that either step found nothing.
bool VoGlobals::LinkedString(VoID code, int which, VoString& out) const {
    VoID links[3];
    if (!links_.Find(code, links[0], links[1], links[2])) return false;
    return strings_.Find(links[which], out);
}

void VoGlobals::LoadSkin() {
    VoStreamerSkin streamer;
    VoSmartPtr<VoStreamable> read;
    if (!ReadWith(streamer, ResolvedPath(FourCC("SKIN")), read)) return;
    auto* skin = dynamic_cast<VoSkinBase*>(read.Get());
    // Only the entries are taken over; skin_ remains the same object, so pointers from
    // GetSkinRegistry stay valid across a reload. After a failed read the old entries remain.
    if (skin && skin_) skin_->AssignEntriesFrom(*skin);
}

void VoGlobals::LoadStringTable() {
    int32_t language = 0;
    if (auto* lang = dynamic_cast<VoInt32Preference*>(FindPreference(FourCC("LANG")))) {
        language = lang->GetValue();
    } else {
        VoSmartPtr<VoStreamable> zero(new VoInt32Preference(0));
        SetPreference(FourCC("LANG"), zero.Get());
    }
    int32_t fontSize = 0;
    bool known = false;
    const VoString code = StringTableCode(language, fontSize, known);
    if (auto* fsiz = dynamic_cast<VoInt32Preference*>(FindPreference(FourCC("FSIZ"))); fsiz && known)
        fsiz->SetValue(fontSize);
    // Cleared before the read, so texts of the previous language do not linger; if the file cannot
    // be read, the table is left empty.
    strings_.Clear();
    VoStreamerStrings streamer;
    VoSmartPtr<VoStreamable> table(&strings_);
    table->AddRef();  // held by value: the smart pointer must never delete it
    ReadWith(streamer, ResolvedPath(Code(code)), table);
    // Detach lets go of the table without releasing it, so the reference added above is still
    // counted and Unreference takes it back. The two calls belong together, here and for the text
    // links in LoadResources.
    table.Detach();
    strings_.Unreference();
}

void VoGlobals::LoadResources() {
    auto* cats = dynamic_cast<VoBoolPreferenceObj*>(FindPreference(FourCC("CATS")));
    if (cats && cats->GetValue()) {
        const VoString folder = ResolvedPath(FourCC("CATP"));
        // The file name is appended directly, so the folder path must end in a separator.
        catalogFile_ = std::make_unique<CP_File>(CP_FileSpec(folder + "IQUCAT.iqc"));
        try {
            catalogFile_->Open(os::GENERIC_READ);
        } catch (const CP_BaseException&) {
            Log("Orvelle: cannot open the catalogue \"" + folder + "IQUCAT.iqc\"");
            catalogFile_.reset();
        }
        auto readIndex = [&folder](const char* file) {
            VoStreamerUI streamer;
            // Accepts only a VoIquRegistry as the root object of an index file. If the read fails,
            // the returned pointer is normally null and the catalogue goes without that index.
            streamer.SetRootCheck([](const VoStreamable& o) { return o.ClassName() == "VoIquRegistry"; });
            VoSmartPtr<VoStreamable> index;
            ReadWith(streamer, folder + file, index);
            return index;
        };
        // Gives up the old index before the new one is read, so the two are not in memory together
        // unless someone else holds the old one.
        skinCatalog_ = nullptr;
        skinCatalog_ = readIndex("SkinRegistry.iqc");
        iquRegistry_ = nullptr;
        iquRegistry_ = readIndex("IquRegistry.iqc");
    }
    LoadSkin();
    LoadStringTable();
    VoStreamerTextLinks streamer;
    VoSmartPtr<VoStreamable> links(&links_);
    links->AddRef();
    ReadWith(streamer, ResolvedPath(FourCC("TEXI")), links);
    links.Detach();
    links_.Unreference();
}

// ---- file kinds

namespace {
// The file dialogs describe each file kind by the string-table text under its type code.
VoString StreamerDescription(VoID code) {
    VoGlobals* g = VoGlobals::Get();
    return g ? g->GetString(code) : VoString();
}
// The comma expression installs the text source while statics are initialised. Until a primary is
// set, StreamerDescription answers with an empty text.
const bool kStreamerDescriptions = (VoStreamer::SetTextSource(&StreamerDescription), true);
}  // namespace

// ---- files

VoGlobals* VoGlobals::ReadFile(const VoString& fullPath) {
    VoStreamerPrefs streamer;
    VoSmartPtr<VoStreamable> settings(new VoGlobals());
    if (!ReadWith(streamer, fullPath, settings) || !dynamic_cast<VoGlobals*>(settings.Get()))
        settings = VoSmartPtr<VoStreamable>(new VoGlobals());
    auto* result = static_cast<VoGlobals*>(settings.Detach());
    // The path is recorded even when the file was missing, so a later Save creates it there.
    result->filePath_ = fullPath;
    return result;
}

VoGlobals* VoGlobals::ReadWholeFile(const VoString& fullPath) {
    if (!FileExists(fullPath)) return nullptr;
    VoStreamerPrefs streamer;
    VoSmartPtr<VoStreamable> settings(new VoGlobals());
    // Stricter than ReadFile: a read that ended without an exception must also have been complete.
    // On failure the smart pointer frees the partly read object.
    if (!ReadWith(streamer, fullPath, settings) || !streamer.LastReadWhole() ||
        !dynamic_cast<VoGlobals*>(settings.Get()))
        return nullptr;
    auto* result = static_cast<VoGlobals*>(settings.Detach());
    result->filePath_ = fullPath;
    return result;
}

bool VoGlobals::WriteFile(VoGlobals& settings, const VoString& fullPath) {
    MakeWritable(fullPath.c_str());
    const bool written = WriteFileReplacing(fullPath, [&settings](VoFileStream& stream) {
        return VoStreamerPrefs().Write(stream, &settings, VoEmptyStreamingInfo(), 0);
    });
    if (!written) Log("Orvelle: cannot write \"" + fullPath + "\"");
    return written;
}

bool VoGlobals::Save() {
    if (!dirty_) return true;
    bool ok = WriteFile(*this, filePath_);
    // The secondary's path may be relative and is completed against this object's base folder.
    // WriteFile stands to the left of && so that the secondary is written even when the primary
    // failed.
    if (VoGlobals* secondary = Secondary().Get(); secondary && secondary != this) {
        VoString path = secondary->filePath_;
        MakeFullPath(path, baseFolder_);
        ok = WriteFile(*secondary, path) && ok;
    }
    return ok;
}
