// Internal: the FreeType faces behind logical fonts, private font files (known by their face name and by
// their file name without extension) and the face list that font enumeration walks. Every face is a file
// the program ships (fonts/ beside it) or was handed by path: the machine's own fonts are never looked at,
// so the interface is the same pixels on every machine.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>
#include <vector>

#include "os/Gdi.h"

namespace os::fonts {

// A face at a pixel size, with what has to be synthesised for the logical font.
struct Face {
    FT_Face face = nullptr;
    bool embolden = false;  // bold asked of a face that has none
    bool underline = false;
    bool strikeOut = false;
    // 1-bit glyphs: hinted for them, so measuring follows the same advances as drawing.
    bool mono = false;
    // The built-in test face: no FreeType face behind it.
    bool testFixed = false;

    bool Valid() const { return face != nullptr || testFixed; }
};

// The built-in face that tests select by family name so that no test depends on a system font: every
// glyph kTestFixedAdvance wide with the ascent and descent below at any size; printable glyphs draw as
// solid boxes inset by one pixel, control characters and spaces as nothing.
inline constexpr const char* kTestFixedFamily = "TestFixed";
inline constexpr int kTestFixedAdvance = 10;
inline constexpr int kTestFixedAscent = 8;
inline constexpr int kTestFixedDescent = 2;

// The face for a logical font (lock held), or an invalid record when no font can be had. A logical font
// without a face name takes the first private font, else the shipped sans-serif face; a family the
// program does not ship takes the shipped one of its kind (monospaced, serif, else sans-serif).
Face FaceFor(const LOGFONTA& font);
// Loads a glyph (with synthesised bold); rendered as a 1-bit bitmap for a mono face, else as grey coverage.
bool LoadGlyph(const Face& face, unsigned char c, bool render);
int Advance(const Face& face, unsigned char c);
int Ascent(const Face& face);
int Descent(const Face& face);

// One face of a family, as the font enumeration reports it.
struct FaceEntry {
    std::string family;
    std::string style;  // "Regular", "Bold", "Italic", "Bold Italic" or the file's own style name
    BYTE charSet = 0;   // 0 (ANSI) when the face has the Latin letters, else 2 (symbol)
    LONG weight = FW_NORMAL;
    BYTE italic = 0;
};
// Private families first, then the shipped ones, each family's faces together; only the named family
// (without regard to ASCII case) when one is given.
std::vector<FaceEntry> ListFaces(const std::string& family);

// Registers a private font file (native path); false when it holds no face.
bool AddPrivateFont(const std::string& nativePath);

}  // namespace os::fonts
