// The resource catalogue: builds the registry and data files of an installation and fetches interface
// files and skin images from them.
//
// The two skin-image operations need the PNG and JPEG file kinds, which build after the core: they are
// plain (non-virtual) members here and are defined in document/catalog/, so only programs that link the
// document library call them.
#pragma once

#include <utility>
#include <vector>

#include "core/streaming/VoFileStream.h"
#include "core/streaming/VoMemoryStream.h"
#include "core/streaming/VoParser.h"

class VoImage;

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
    // Registers the tile id without data; the image is not read.
    virtual bool AddSkinTile(uint32_t tileId, VoSmartPtr<VoImage>& image, const VoString& name);

    // Appends the image to the data file and registers it under the tile id: as JPEG at the quality when
    // the name's extension is "JPG" or every pixel is opaque, else as PNG. False when the tile id is
    // known or the image cannot be encoded or appended (the registry file is written back unchanged).
    // An empty image reference appends nothing and succeeds.
    bool AddSkinImage(uint32_t tileId, VoSmartPtr<VoImage>& image, const VoString& name,
                      const VoString& baseFolder, int16_t jpegQuality);
    // The image catalogued under the tile id, decoded as PNG or else as JPEG; empty when the registry
    // has no such tile (nothing is read), its piece lies outside the data file or decodes to nothing.
    void GetSkinImage(VoSmartPtr<VoImage>& result, uint32_t tileId);

private:
    enum class Registry { kInterface, kSkin };
    // Adds an entry to a registry file (the interface registry: keyed by name, numbered in turn; the
    // skin registry: keyed by tile id), appending data, when given, to the data file. With register
    // false only the refusal applies and the registry file is written back as it was.
    bool AddEntry(Registry which, uint32_t tileId, const VoString& name, const VoString& baseFolder,
                  const std::vector<uint8_t>* data, bool registers = true);
    // A memory stream (binary, byte order 0, the interface files' version) on the piece registered under
    // the name (interface registry) or the tile id (skin registry) of the settings' catalogue; empty when
    // there is no such entry (nothing is read), the piece does not lie inside the data file, is of no
    // sane size or cannot be read.
    static VoSmartPtr<VoMemoryStream> OpenPiece(Registry which, const VoString& name, uint32_t tileId);
};

// Opens an interface file: from the file system (against the base folder), or with 'CATS' on from the
// catalogue by its exact path. Empty when the catalogue has no such entry.
VoSmartPtr<VoStream> OpenInterfaceStream(const VoString& path);
// Reads an interface file's root object, accepted only when the check says so (refused roots are
// destroyed unread); null when nothing could be opened or read. The view toolkit's LoadInterfaceView
// passes "is a VoView".
// With defines, each (name, value) is defined for the file's parser before it is read (parameterised
// layouts).
VoStreamable* LoadInterfaceRoot(const char* path, const VoParser::ObjectCheck& accept,
                                const std::vector<std::pair<VoString, VoString>>* defines = nullptr);
