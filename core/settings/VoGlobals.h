// The settings object: every preference under a four-character code, in the order read or added, with
// the resources they name (skin, string table, text links). The primary object is reached through
// Get(); a secondary one, read from the file that the primary's 'SECU' names, is consulted second.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "core/idle/VoIdleList.h"
#include "core/settings/VoSkinBase.h"
#include "core/strings/VoStringTable.h"
#include "core/strings/VoTextLinks.h"
#include "os/OsTypes.h"
#include "platform/CP_File.h"
#include "platform/VoSmartPtr.h"

class VOAppWindow;
class VoIquRegistry;

class VoGlobals : public VoStreamable {
public:
    VO_CLASS_NAME("VoGlobals")

    VoGlobals();
    ~VoGlobals() override;
    VoGlobals(const VoGlobals&) = delete;
    VoGlobals& operator=(const VoGlobals&) = delete;

    // The primary settings object (null until the start-up has set one), and the secondary.
    static VoGlobals* Get();
    static VoGlobals* GetSecondary();
    // The process holds a counted reference to each, adopting the creator's; other holders may add and
    // release their own. Null gives the held one up. The late stop list gives both up.
    static void SetPrimary(VoGlobals* primary);
    static void SetSecondary(VoGlobals* secondary);

    void WriteTo(VoStream& stream) override;
    void ReadFrom(VoStream& stream) override;
    // A copy sharing the preference objects; no catalogue file and no extra objects.
    virtual VoGlobals* Clone() const;

    virtual bool IsShiftDown() const;
    virtual bool IsControlDown() const;
    virtual bool IsAltDown() const;
    virtual bool IsMouseDown() const { return mouseDown_; }
    virtual void SetMouseDown(bool down) { mouseDown_ = down; }
    virtual void SetAppWindow(VOAppWindow* window) { appWindow_ = window; }
    virtual VOAppWindow* GetAppWindow() const { return appWindow_; }
    virtual void SetBusyCursor(uint8_t busy, uintptr_t owner);
    // Whether an owner holds the busy cursor now.
    bool IsBusyCursorOwned() const { return busyOwner_ != 0; }
    virtual void EnableBusyCursor(bool enable) { busyCursorEnabled_ = enable; }
    bool IsBusyCursorEnabled() const { return busyCursorEnabled_; }
    // The delayed jobs of idle time (AddIdleItem), until the application window runs them.
    VoIdleList& GetIdleList() { return idleList_; }

    // Primary first, then the secondary; the object called on does not matter.
    virtual VoStreamable* FindPreference(VoID code) const;
    virtual VoStreamable* FindLocalPreference(VoID code) const;
    // A new code goes to the primary (dirty); a primary code is replaced; a secondary-only code stays.
    virtual void SetPreference(VoID code, VoStreamable* object);
    // Returns whether the code was known anywhere.
    virtual bool SetLocalPreference(VoID code, VoStreamable* object);
    virtual VoStreamable* EnsurePreference(VoID code, const VoString& className);
    virtual VoStreamable* CreatePreference(VoID code, const VoString& className);

    virtual void IncrementUntitledCount() { ++untitled_; }
    virtual void DecrementUntitledCount() { untitled_ = untitled_ - 1 < 1 ? 1 : untitled_ - 1; }
    virtual int32_t GetUntitledCount() const { return untitled_; }
    virtual void SetIgnoreRelease(bool ignore) { ignoreRelease_ = ignore; }
    virtual bool GetIgnoreRelease() const { return ignoreRelease_; }
    virtual void GetIquRegistry(VoSmartPtr<VoStreamable>& out) const { out = iquRegistry_; }
    virtual void GetSkinCatalogRegistry(VoSmartPtr<VoStreamable>& out) const { out = skinCatalog_; }
    virtual CP_File* GetCatalogFile() const { return catalogFile_.get(); }
    virtual void* GetExtraObject1() const { return nullptr; }
    virtual void* GetExtraObject2() const { return nullptr; }
    virtual void GetHostDocument(VoSmartPtr<VoStreamable>& out) const { out = hostDocument_; }
    virtual void SetHostDocument(const VoSmartPtr<VoStreamable>& document) { hostDocument_ = document; }
    virtual void SetHostCancelled(bool cancelled) { hostCancelled_ = cancelled; }
    virtual bool IsHostCancelled() const { return hostCancelled_; }
    // Reloads the skin registry from 'SKIN'.
    virtual void LoadSkin();
    virtual bool IsInterfaceBusy() const;
    // Reloads the string table of the 'LANG' language.
    virtual void LoadStringTable();

    // Skin, string table and text links from the files the path preferences name; catalogue mode
    // ('CATS') also opens the catalogue. A missing or unreadable file is skipped with a log line.
    void LoadResources();
    const VoString& GetString(VoID code) const { return strings_.Lookup(code); }
    bool GetFirstLinkedString(VoID code, VoString& out) const { return LinkedString(code, 0, out); }
    bool GetSecondLinkedString(VoID code, VoString& out) const { return LinkedString(code, 1, out); }
    VoSkinBase* GetSkinRegistry() const { return skin_.Get(); }
    VoStringTable& GetStringTable() { return strings_; }
    VoTextLinks& GetTextLinks() { return links_; }

    // Writes the primary, then the secondary, when the primary is dirty. Each file is written to a
    // temporary file in its folder and renamed over the old one, so a failure never leaves a cut file.
    // False when a file could not be written (the old file then stays).
    bool Save();
    void SetDirty() { dirty_ = true; }
    bool IsDirty() const { return dirty_; }
    void ClearDirty() { dirty_ = false; }
    VoString& GetBaseFolder() { return baseFolder_; }
    VoString& GetFilePath() { return filePath_; }
    const std::vector<std::pair<VoID, VoSmartPtr<VoStreamable>>>& Registry() const { return registry_; }

    // Reads a settings object from a preferences file; an empty object (keeping nothing) when the file
    // is missing or unreadable.
    static VoGlobals* ReadFile(const VoString& fullPath);
    // The settings of a preferences file that reads whole (its magic, its items, "END"); null when the
    // file is missing, damaged, cut short or of another kind.
    static VoGlobals* ReadWholeFile(const VoString& fullPath);
    // Writes one settings object through the preferences streamer, atomically.
    static bool WriteFile(VoGlobals& settings, const VoString& fullPath);

private:
    bool LinkedString(VoID code, int which, VoString& out) const;
    // The full path of a path preference against the base folder; empty when the preference is missing.
    VoString ResolvedPath(VoID code) const;

    VOAppWindow* appWindow_ = nullptr;
    VoSmartPtr<VoSkinBase> skin_;
    VoStringTable strings_;
    VoTextLinks links_;
    VoString baseFolder_;
    VoString filePath_;
    bool dirty_ = false;
    bool mouseDown_ = false;
    VoSmartPtr<VoStreamable> hostDocument_;
    VoSmartPtr<VoStreamable> iquRegistry_;
    VoSmartPtr<VoStreamable> skinCatalog_;
    std::unique_ptr<CP_File> catalogFile_;
    bool hostCancelled_ = false;
    std::vector<std::pair<VoID, VoSmartPtr<VoStreamable>>> registry_;
    os::HCURSOR savedCursor_ = nullptr;
    bool busyCursorEnabled_ = true;
    uintptr_t busyOwner_ = 0;
    int32_t untitled_ = 1;
    bool ignoreRelease_ = false;
    VoIdleList idleList_;
};

// The host-mode flag, set by the program entry.
bool IsHostMode();
void SetHostMode(bool host);
// ASCII and C-library case conversion of a NUL-terminated text, in place.
void ToUpperInPlace(char* text);
void ToLowerInPlace(char* text);
bool IsNonNtWindows();
