// The authored run-time files read as the program reads them, and are exactly what its writers write.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/paths/VoPathFunctions.h"
#include "core/registry/ClassRegistry.h"
#include "core/settings/PathPreference.h"
#include "core/settings/VoGlobals.h"
#include "core/settings/VoKeyBinding.h"
#include "core/settings/VoPreferenceObj.h"
#include "core/settings/VoSettingsRecords.h"
#include "core/streamers/VoStreamerRegistry.h"
#include "core/streamers/VoTextFileStreamer.h"
#include "core/streaming/VoMemoryStream.h"
#include "document/messages/DocumentMessages.h"
#include "os/PathMapping.h"

namespace {

std::string SourceRoot() {
    return ORVELLE_SOURCE_ROOT;
}

std::string ReadNative(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

template <class T>
void Register(const char* name) {
    ClassRegistry::Instance().Register(name, []() -> VoStreamable* { return new T; });
}

// Reads the file's bytes with the streamer into the object and writes it back.
std::string RoundTrip(VoStreamer& streamer, const std::string& bytes, VoSmartPtr<VoStreamable> object) {
    VoMemoryStream in;
    in.WriteRaw(bytes.data(), static_cast<uint32_t>(bytes.size()));
    in.SetPosition(0);
    streamer.Read(in, object, VoEmptyStreamingInfo(), 0);
    VoMemoryStream out;
    EXPECT_TRUE(streamer.Write(out, object.Get(), VoEmptyStreamingInfo(), 0));
    return std::string(reinterpret_cast<const char*>(out.Data()), out.GetLength());
}

// The file without the records of classes above this library (the transparency settings), which a
// reader that does not know their class skips; the application's tests read those back.
std::string WithoutAppRecords(std::string bytes) {
    for (size_t at; (at = bytes.find("\tTRAN VoGlobalTransparency ")) != std::string::npos;)
        bytes.erase(at, bytes.find("\r\n", at) + 2 - at);
    return bytes;
}

// The shipped preferences, read as the start-up reads them from the program folder, made the primary
// ones; the folder (the checkout's resources) is returned.
VoString ReadShippedPreferences() {
    Register<VoBoolPreferenceObj>("VoBoolPreferenceObj");
    Register<VoPathPreference>("VoPathPreference");
    Register<VoInt32Preference>("VoInt32Preference");
    Register<VoKeyBinding>("VoKeyBinding");
    const VoString base = os::FromNativePath(SourceRoot() + "/resources") + "\\";
    VoString path = ".\\Orvelle\\OrvellePreferences.iqu";
    MakeFullPath(path, base);
    VoGlobals::SetPrimary(VoGlobals::ReadFile(path));
    return base;
}

}  // namespace

TEST(RuntimeFiles, ReadAndWriteBackUnchanged) {
    Register<VoBoolPreferenceObj>("VoBoolPreferenceObj");
    Register<VoPathPreference>("VoPathPreference");
    Register<VoInt32Preference>("VoInt32Preference");
    Register<VoKeyBinding>("VoKeyBinding");
    Register<VoSkinPreference>("VoSkinPreference");
    Register<VoMainSkinPreference>("VoMainSkinPreference");
    Register<VoIDPreferenceObj>("VoIDPreferenceObj");
    Register<VoInt32PreferenceObj>("VoInt32PreferenceObj");
    Register<VoColorAdjustmentObj>("VoColorAdjustmentObj");
    const std::string root = SourceRoot() + "/resources/Orvelle/";
    for (const char* name : {"OrvellePreferences.iqu", "OrvelleUserPreferences.iqu"}) {
        const std::string bytes = ReadNative(root + name);
        ASSERT_FALSE(bytes.empty()) << name;
        VoStreamerPrefs prefs;
        EXPECT_EQ(RoundTrip(prefs, bytes, VoSmartPtr<VoStreamable>(new VoGlobals)), WithoutAppRecords(bytes))
            << name;
    }
    const std::string strings = ReadNative(root + "Strings/English.iqs");
    VoStreamerStrings stringStreamer;
    EXPECT_EQ(RoundTrip(stringStreamer, strings, VoSmartPtr<VoStreamable>(new VoStringTable)), strings);
    const std::string links = ReadNative(root + "Strings/TextLinks.iqc");
    VoStreamerTextLinks linkStreamer;
    EXPECT_EQ(RoundTrip(linkStreamer, links, VoSmartPtr<VoStreamable>(new VoTextLinks)), links);
}

TEST(RuntimeFiles, StartUpReadsThemFromTheProgramFolder) {
    const VoString base = ReadShippedPreferences();
    VoGlobals* g = VoGlobals::Get();
    g->GetBaseFolder() = base;
    auto* keys = dynamic_cast<VoKeyBinding*>(g->FindPreference(FourCC("KEYB")));
    ASSERT_NE(keys, nullptr);
    // The before/after view is held with a key: its release must send too.
    bool held = false;
    for (uint32_t i = 0; i < keys->GetItemCount(); ++i) {
        VoKeyBindingItem* key = keys->GetItem(i);
        if (key->ActionType() == FourCC("DOCV") && key->ActionID() == 9000)
            held = key->Key() == "\\" && key->Modifier1().empty() && key->OnDown() && key->OnUp();
    }
    EXPECT_TRUE(held);
    // Redo is on Ctrl+Y and on Ctrl+Shift+Z, undo on Ctrl+Z alone.
    auto bound = [keys](const char* key, const char* second) -> std::pair<VoID, int32_t> {
        for (uint32_t i = 0; i < keys->GetItemCount(); ++i) {
            VoKeyBindingItem* item = keys->GetItem(i);
            if (item->Key() == key && item->Modifier1() == "Ctrl" && item->Modifier2() == second)
                return {item->ActionType(), item->ActionID()};
        }
        return {0, 0};
    };
    EXPECT_EQ(bound("Z", ""), std::make_pair(edit_msg::kUndo.type, edit_msg::kUndo.id));
    EXPECT_EQ(bound("Y", ""), std::make_pair(edit_msg::kRedo.type, edit_msg::kRedo.id));
    EXPECT_EQ(bound("Z", "Shift"), std::make_pair(edit_msg::kRedo.type, edit_msg::kRedo.id));
    auto* secu = FindPathPreference(g, FourCC("SECU"));
    ASSERT_NE(secu, nullptr);
    VoString second = secu->path;
    MakeFullPath(second, base);
    VoGlobals::SetSecondary(VoGlobals::ReadFile(second));
    g->LoadResources();
    EXPECT_FALSE(g->IsDirty());  // every entry the start-up reads is there
    EXPECT_EQ(g->GetString(FourCC("IQPR")), "Preferences");
    EXPECT_EQ(g->GetString(FourCC("evo ")), "Orvelle document");
    EXPECT_EQ(g->GetString(FourCC("PiNG")), "PNG image");
    VoGlobals::SetSecondary(nullptr);
    VoGlobals::SetPrimary(nullptr);
}

TEST(RuntimeFiles, TheBrowsersTheEffectsOpenAndThePicturesTheyOfferAreShipped) {
    ReadShippedPreferences();
    VoGlobals* prefs = VoGlobals::Get();
    ASSERT_NE(prefs, nullptr);
    // In the checkout the program folder's "Styles" is styles/ and its "Orvelle" is resources/Orvelle.
    auto native = [](std::string p) {
        for (char& c : p)
            if (c == '\\') c = '/';
        if (p.rfind("./Styles/", 0) == 0) return SourceRoot() + "/styles/" + p.substr(9);
        if (p.rfind("./Orvelle/", 0) == 0) return SourceRoot() + "/resources/Orvelle/" + p.substr(10);
        return p;
    };
    struct Case {
        VoID key;
        bool folderOfPictures;  // else one interface file
    };
    // The rainbow's and the spot lights' texture browsers, the adornment and overlay layers' picture
    // browser, and the folders the latter opens on.
    const Case cases[] = {{FourCC("RaCt"), false},
                          {FourCC("SiCt"), false},
                          {FourCC("KelD"), false},
                          {FourCC("AdCo"), true},
                          {FourCC("OvCo"), true}};
    for (const Case& c : cases) {
        auto* preference = FindPathPreference(prefs, c.key);
        ASSERT_NE(preference, nullptr) << FourCCString(c.key);
        const std::filesystem::path where = native(preference->path);
        if (!c.folderOfPictures) {
            EXPECT_TRUE(std::filesystem::is_regular_file(where)) << FourCCString(c.key) << " " << where;
            continue;
        }
        bool picture = false;
        if (std::filesystem::is_directory(where))
            for (const auto& entry : std::filesystem::directory_iterator(where))
                picture = picture || entry.path().extension() == ".png";
        EXPECT_TRUE(picture) << FourCCString(c.key) << " " << where;
    }
    VoGlobals::SetPrimary(nullptr);
}
