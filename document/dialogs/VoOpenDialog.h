// The program's file-open dialog: the platform's open dialog with a file-type list built from the
// registered file kinds (or given by the caller). The chosen files land in the base's list.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/VoTypes.h"
#include "platform/CP_SelectFile_Dialog.h"

class VoOpenDialog : public CP_SelectFile_Dialog {
public:
    VoOpenDialog() = default;
    ~VoOpenDialog() override = default;

    // Runs the dialog (title used when not empty; the two middle arguments are ignored). Without
    // multiple selection the file-name field starts with initialPath when given. True when at least one
    // file was chosen; the files of an earlier run are dropped first.
    virtual bool Show(const VoString* title, intptr_t, intptr_t, bool multiple, const VoString* initialPath);
    // The same for one file; with withPreview the dialog shows the selected picture and its size, depth
    // and file size (the built-in dialog does; a chooser program shows none).
    virtual bool ShowWithPreview(const VoString* title, intptr_t, intptr_t, bool withPreview,
                                 const VoString* initialPath);
    // Effect presets ("*.iqp"), several at once.
    virtual bool ShowPresets(const VoString* title);

    virtual void SetObjectClass(const VoString& objectClass) { objectClass_ = objectClass; }
    virtual const VoString& ObjectClassRef() const { return objectClass_; }
    virtual void SetSecondObjectClass(const VoString& objectClass) { secondObjectClass_ = objectClass; }
    virtual const VoString& SecondObjectClassRef() const { return secondObjectClass_; }
    virtual bool UsesStreamerFilters() const { return usesStreamerFilters_; }
    virtual void SetUsesStreamerFilters(bool uses) { usesStreamerFilters_ = uses; }
    // Own filters, alternating description and pattern; used when streamer filters are off.
    virtual void SetFilterStrings(const std::vector<VoString>& filters);
    const std::vector<VoString>& FilterStrings() const { return filterStrings_; }

private:
    bool Run(const VoString* title, bool multiple, bool preview, const VoString* initialPath,
             const std::vector<VoString>& filters, const char* defaultExtension);
    // The filter list Show offers: description, pattern, ...
    std::vector<VoString> FileTypeFilters() const;

    VoString objectClass_;
    VoString secondObjectClass_;
    bool usesStreamerFilters_ = true;
    std::vector<VoString> filterStrings_;
};

// The filter list in the form of the system's dialog: each string with its NUL, then a final NUL.
std::string JoinFilterStrings(const std::vector<VoString>& filters);

namespace os {
struct FilePreview;
}
// The preview the open dialog shows of a file in an area of the given size: the picture fitted and
// scaled to its place, and the four texts; empty for a file without one.
void MakeOpenDialogPreview(const VoString& path, int32_t areaWidth, int32_t areaHeight, os::FilePreview& out);
