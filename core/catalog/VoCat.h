// The resource catalogue: builds the registry and data files of an installation and fetches interface
// files from them. The skin-image half (PNG/JPEG) comes with the image formats.
#pragma once

#include "core/streaming/VoFileStream.h"
#include "core/streaming/VoParser.h"

class VoCat {
public:
    virtual ~VoCat() = default;

    // Appends the whole file to the data file and registers it under name; false when the name is known
    // or the data file cannot be written.
    virtual bool AddInterfaceFile(VoFileStream& file, const VoString& name, const VoString& baseFolder);
    // Registers the name without data.
    virtual bool AddName(const VoString& name);
    // A text memory stream on the piece of that exact name; empty when there is none or the data file
    // fails.
    virtual void OpenInterfaceEntry(VoSmartPtr<VoStream>& result, const VoString& name);

private:
    bool AddInterfaceEntry(const VoString& name, const VoString& baseFolder,
                           const std::vector<uint8_t>* data);
};

// Opens an interface file: from the file system (against the base folder), or with 'CATS' on from the
// catalogue by its exact path. Empty when the catalogue has no such entry.
VoSmartPtr<VoStream> OpenInterfaceStream(const VoString& path);
// Reads an interface file's root object, accepted only when the check says so (refused roots are
// destroyed unread); null when nothing could be opened or read. The view toolkit's LoadInterfaceView
// passes "is a VoView".
VoStreamable* LoadInterfaceRoot(const char* path, const VoParser::ObjectCheck& accept);
