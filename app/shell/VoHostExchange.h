// The files through which an image editor's plug-in hands the program a picture and takes it back: the
// start flag "Flg.h", the exchange file "Img.h" and the done flag "Flg2.h", side by side in the maker's
// and product's folders under the user's data folder. The plug-in is a peer the program cannot check, so
// the exchange file is read as hostile input: a field that does not fit counts as absent.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/streaming/VoMemoryStream.h"
#include "document/render/VoRenderRequest.h"

// What a host-mode run holds between reading the exchange file and writing it back.
struct VoHostExchangeState {
    VoString effectName;
    // The stored effect list: a count and that many "Effect Preset" records, in the text encoding.
    VoSmartPtr<VoMemoryStream> storedList;
    uint8_t mode = 0;
    VoImagePtr resultPicture;
    VoImagePtr resultMask;
    // The image class of a mask the exchange file holds that is no mask of bytes; empty when none.
    VoString refusedMaskClass;
};
VoHostExchangeState& HostExchange();

// The exchange folder as a native path with its final '/': under $XDG_DATA_HOME (else
// ~/.local/share), "Tessaly Software/Orvelle_Zorururo/".
std::string HostExchangeFolder();

// True when the start flag file was there; it is unlinked (a planted link goes, never its target).
bool CheckHostFlagFile();
// Reads the exchange file into the state; with pictures, also the mask and the picture. A missing or
// short file leaves the missing fields absent (no list, mode 0, no pictures). False when the file could
// not be read at all.
bool ReadHostImageFile(bool withPictures, VoImagePtr& picture, VoImagePtr& mask);
// Replaces the exchange file with the state and the picture and mask; without a picture, the incoming
// picture and mask are written back. The new file is written beside the old one and renamed over it, so
// a failed write leaves the plug-in's own file. False when nothing was replaced.
bool WriteHostImageFile(VoImagePtr& picture, VoImagePtr& mask);
// Replaces the done flag file: the 32-bit integer 12.
bool WriteHostResultFlags();
// Removes what a killed run left of its replacements in the exchange folder: regular files named as
// ReplaceFile names them ("Img.h.tmp<pid>-<n>", "Flg2.h.tmp<pid>-<n>") whose process is gone. Answers how
// many went.
int RemoveStaleExchangeFiles();

// The byte form of the exchange file, without files.
struct VoHostImageFields {
    bool hasName = false;
    VoString name;
    bool hasList = false;
    std::vector<uint8_t> list;
    uint8_t mode = 0;
    // An alpha mask; a grey one is read as the alpha mask of its bytes.
    VoImagePtr mask;
    // The class of a mask of another image kind (colour, 16-bit, grey with alpha): never read, so that no
    // effect takes its bytes for coverage; the run is refused.
    VoString refusedMaskClass;
    VoImagePtr picture;
    // The picture's class as the file names it (an RGB picture is read as RGBA).
    VoString pictureClass;
};
// Largest picture plane data the reader takes (all channels together).
inline constexpr uint64_t kHostPictureByteCap = uint64_t(1) << 30;
// Largest stored effect list the reader takes.
inline constexpr uint64_t kHostListByteCap = uint64_t(64) << 20;

// Decodes the bytes; fields beyond what the bytes hold, or beyond the caps, stay absent. An image slot
// takes only the image classes named by IsHostImageClass, checked before anything is made; a region
// outside the picture becomes the whole picture.
void DecodeHostImageFile(const uint8_t* data, size_t size, bool withPictures, VoHostImageFields& out);
// The bytes of an exchange file; the mode is written as a 32-bit integer.
std::vector<uint8_t> EncodeHostImageFile(const VoString& name, const VoMemoryStream* list, uint8_t mode,
                                         const VoImage* mask, const VoImage* picture);
bool IsHostImageClass(const VoString& className);
