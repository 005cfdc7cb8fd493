#include "os/FontFaces.h"

#include FT_SYNTHESIS_H
#include <unistd.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <tuple>
#include <utility>

#include "os/GdiObjects.h"

namespace os::fonts {

namespace {

struct PrivateFont {
    std::string path;
    std::vector<std::string> names;  // face family name, then the file name without extension
    std::vector<FaceEntry> faces;
};

// The faces the program ships beside itself (the build copies them from fonts-dejavu-core and -extra with
// their licence): the interface is drawn in these alone, never in what the machine has installed.
struct ShippedFamily {
    const char* family;
    const char* files[4];  // regular, bold, italic, bold italic
};
constexpr ShippedFamily kShipped[] = {
    {"DejaVu Sans",
     {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf", "DejaVuSans-BoldOblique.ttf"}},
    {"DejaVu Sans Mono",
     {"DejaVuSansMono.ttf", "DejaVuSansMono-Bold.ttf", "DejaVuSansMono-Oblique.ttf",
      "DejaVuSansMono-BoldOblique.ttf"}},
    {"DejaVu Serif",
     {"DejaVuSerif.ttf", "DejaVuSerif-Bold.ttf", "DejaVuSerif-Italic.ttf", "DejaVuSerif-BoldItalic.ttf"}},
};
constexpr int kSans = 0, kMono = 1, kSerif = 2;

// Families that interface files, dialogs and saved preferences name, with the shipped family each stands
// for; any other name is drawn in the sans-serif family.
constexpr std::pair<const char*, int> kStandIns[] = {
    {"Monospace", kMono},
    {"Mono", kMono},
    {"Courier New", kMono},
    {"Courier", kMono},
    {"Liberation Mono", kMono},
    {"Nimbus Mono PS", kMono},
    {"Consolas", kMono},
    {"Andale Mono", kMono},
    {"Bitstream Vera Sans Mono", kMono},
    {"Serif", kSerif},
    {"Times New Roman", kSerif},
    {"Times", kSerif},
    {"Garamond", kSerif},
    {"Georgia", kSerif},
    {"Palatino", kSerif},
    {"Liberation Serif", kSerif},
    {"Nimbus Roman", kSerif},
};

struct State {
    FT_Library library = nullptr;
    bool failed = false;
    std::string shippedFolder;  // native, with a trailing '/'; empty when it could not be found
    std::map<std::tuple<std::string, int, int, int>, Face> faces;
    std::vector<PrivateFont> privateFonts;
    // Each face's advances by character, for plain and synthesised-bold loads and mono hinting: text is
    // measured far more often than it is drawn, and a measure otherwise loads every glyph anew.
    std::map<std::pair<FT_Face, int>, std::array<int, 256>> advances;
    // Leaves nothing behind at exit (the sanitizer build checks for leaks).
    ~State() {
        for (auto& [key, f] : faces)
            if (f.face) FT_Done_Face(f.face);
        if (library) FT_Done_FreeType(library);
    }
};

State& S() {
    static State s;
    return s;
}

bool Exists(const std::string& path) {
    return access(path.c_str(), R_OK) == 0;
}

// "fonts/" beside the program, or under share/orvelle/ of its prefix when it is installed.
std::string FindShippedFolder() {
    char self[4096];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof(self) - 1);
    if (n <= 0) return {};
    self[n] = 0;
    std::string folder(self);
    folder.erase(folder.find_last_of('/') + 1);
    for (const std::string& candidate : {folder + "fonts/", folder + "../share/orvelle/fonts/"})
        if (Exists(candidate + kShipped[kSans].files[0])) return candidate;
    return {};
}

bool Ready() {
    State& s = S();
    if (s.failed) return false;
    if (!s.library) {
        if (FT_Init_FreeType(&s.library) != 0) {
            s.failed = true;
            return false;
        }
        s.shippedFolder = FindShippedFolder();
        if (s.shippedFolder.empty())
            std::fprintf(stderr, "The interface fonts are missing: no fonts/%s beside the program\n",
                         kShipped[kSans].files[0]);
    }
    return true;
}

bool SameName(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

std::string StyleName(bool bold, bool italic, const char* own) {
    if (bold) return italic ? "Bold Italic" : "Bold";
    if (italic) return "Italic";
    return own && *own && !SameName(own, "Book") && !SameName(own, "Normal") && !SameName(own, "Roman") &&
                   !SameName(own, "Regular")
               ? std::string(own)
               : std::string("Regular");
}

const PrivateFont* FindPrivate(const std::string& family) {
    for (const PrivateFont& p : S().privateFonts)
        for (const std::string& n : p.names)
            if (SameName(n, family)) return &p;
    return nullptr;
}

FT_Face OpenPrivate(const PrivateFont& p, bool bold, bool italic) {
    // The face closest to the weight and slant asked for; others are synthesised.
    int best = 0, bestScore = -1;
    for (size_t i = 0; i < p.faces.size(); ++i) {
        const int score =
            ((p.faces[i].weight >= FW_BOLD) == bold ? 2 : 0) + ((p.faces[i].italic != 0) == italic);
        if (score > bestScore) {
            bestScore = score;
            best = static_cast<int>(i);
        }
    }
    FT_Face face = nullptr;
    if (FT_New_Face(S().library, p.path.c_str(), best, &face) != 0) return nullptr;
    return face;
}

int ShippedFamilyFor(const std::string& family) {
    for (int i = 0; i < static_cast<int>(std::size(kShipped)); ++i)
        if (SameName(family, kShipped[i].family)) return i;
    for (const auto& [name, which] : kStandIns)
        if (SameName(family, name)) return which;
    return kSans;
}

FT_Face OpenShipped(const std::string& family, bool bold, bool italic) {
    const State& s = S();
    if (s.shippedFolder.empty()) return nullptr;
    const ShippedFamily& f = kShipped[ShippedFamilyFor(family)];
    FT_Face face = nullptr;
    if (FT_New_Face(s.library, (s.shippedFolder + f.files[(bold ? 1 : 0) + (italic ? 2 : 0)]).c_str(), 0,
                    &face) != 0 &&
        FT_New_Face(s.library, (s.shippedFolder + f.files[0]).c_str(), 0, &face) != 0)
        return nullptr;
    return face;
}

}  // namespace

Face FaceFor(const LOGFONTA& lf) {
    if (!Ready()) return Face();
    State& s = S();
    const int size = lf.lfHeight == 0 ? 16 : std::min(std::abs(static_cast<int>(lf.lfHeight)), 512);
    std::string family(lf.lfFaceName, strnlen(lf.lfFaceName, sizeof(lf.lfFaceName)));
    if (family.empty())
        family = s.privateFonts.empty() ? kShipped[kSans].family : s.privateFonts.front().names.front();
    const bool bold = lf.lfWeight >= FW_BOLD, italic = lf.lfItalic != 0;
    if (SameName(family, kTestFixedFamily)) {
        Face test;
        test.testFixed = true;
        test.underline = lf.lfUnderline != 0;
        test.strikeOut = lf.lfStrikeOut != 0;
        return test;
    }
    auto key = std::make_tuple(family, size, static_cast<int>(lf.lfWeight), static_cast<int>(lf.lfItalic));
    auto it = s.faces.find(key);
    Face f;
    if (it != s.faces.end()) {
        f = it->second;
    } else {
        const PrivateFont* p = FindPrivate(family);
        f.face = p ? OpenPrivate(*p, bold, italic) : OpenShipped(family, bold, italic);
        // Without the shipped files (a program folder copied without them) the private font still shows.
        if (!f.face && !p && !s.privateFonts.empty())
            f.face = OpenPrivate(s.privateFonts.front(), bold, italic);
        if (f.face) {
            // A positive height is the cell, a negative one the character height: both are taken as the size.
            FT_Set_Pixel_Sizes(f.face, 0, static_cast<FT_UInt>(size));
            f.embolden = bold && !(f.face->style_flags & FT_STYLE_FLAG_BOLD);
            if (italic && !(f.face->style_flags & FT_STYLE_FLAG_ITALIC)) {
                // An oblique stands in for a missing italic: x += y / 5.
                FT_Matrix shear{0x10000, 0x3333, 0, 0x10000};
                FT_Set_Transform(f.face, &shear, nullptr);
            }
        }
        s.faces[key] = f;
    }
    f.underline = lf.lfUnderline != 0;
    f.strikeOut = lf.lfStrikeOut != 0;
    f.mono = lf.lfQuality == NONANTIALIASED_QUALITY;
    return f;
}

bool LoadGlyph(const Face& f, unsigned char c, bool render) {
    if (!f.face) return false;
    const bool mono = f.mono;
    const FT_Int32 flags = mono ? FT_LOAD_TARGET_MONO : FT_LOAD_DEFAULT;
    if (FT_Load_Char(f.face, c, flags) != 0) return false;
    if (f.embolden) FT_GlyphSlot_Embolden(f.face->glyph);
    if (!render) return true;
    return FT_Render_Glyph(f.face->glyph, mono ? FT_RENDER_MODE_MONO : FT_RENDER_MODE_NORMAL) == 0;
}

int Advance(const Face& f, unsigned char c) {
    if (f.testFixed) return kTestFixedAdvance;
    if (!f.face) return 0;
    const int load = (f.embolden ? 1 : 0) | (f.mono ? 2 : 0);
    auto [it, added] = S().advances.try_emplace({f.face, load});
    if (added) it->second.fill(INT_MIN);
    int& known = it->second[c];
    if (known == INT_MIN)
        known = LoadGlyph(f, c, false) ? static_cast<int>((f.face->glyph->advance.x + 32) >> 6) : 0;
    return known;
}

int Ascent(const Face& f) {
    if (f.testFixed) return kTestFixedAscent;
    return static_cast<int>((f.face->size->metrics.ascender + 63) >> 6);
}

int Descent(const Face& f) {
    if (f.testFixed) return kTestFixedDescent;
    return static_cast<int>((-f.face->size->metrics.descender + 63) >> 6);
}

bool AddPrivateFont(const std::string& nativePath) {
    if (!Ready()) return false;
    State& s = S();
    for (const PrivateFont& p : s.privateFonts)
        if (p.path == nativePath) return true;
    PrivateFont p;
    p.path = nativePath;
    FT_Face face = nullptr;
    for (FT_Long i = 0, count = 1; i < count; ++i) {
        if (FT_New_Face(s.library, nativePath.c_str(), i, &face) != 0) break;
        count = face->num_faces;
        FaceEntry e;
        e.family = face->family_name ? face->family_name : "";
        const bool bold = face->style_flags & FT_STYLE_FLAG_BOLD,
                   italic = face->style_flags & FT_STYLE_FLAG_ITALIC;
        e.style = StyleName(bold, italic, face->style_name);
        e.weight = bold ? FW_BOLD : FW_NORMAL;
        e.italic = italic ? 1 : 0;
        e.charSet = FT_Get_Char_Index(face, 'A') && FT_Get_Char_Index(face, 'z') ? 0 : 2;
        if (i == 0 && !e.family.empty()) p.names.push_back(e.family);
        p.faces.push_back(e);
        FT_Done_Face(face);
    }
    if (p.faces.empty()) return false;
    // The file's own name is a family name too, whatever the face calls itself.
    std::string stem = nativePath.substr(nativePath.find_last_of('/') + 1);
    stem = stem.substr(0, stem.find_last_of('.'));
    if (!stem.empty()) p.names.push_back(stem);
    if (p.names.empty()) return false;
    s.privateFonts.push_back(std::move(p));
    return true;
}

std::vector<FaceEntry> ListFaces(const std::string& family) {
    std::vector<FaceEntry> out;
    if (!Ready()) return out;
    // Private families by each of their names.
    for (const PrivateFont& p : S().privateFonts)
        for (const std::string& name : p.names) {
            if (!family.empty() && !SameName(name, family)) continue;
            for (FaceEntry e : p.faces) {
                e.family = name;
                out.push_back(e);
            }
        }
    // Then the shipped families, under their own names only (a stand-in name is no family of its own).
    if (!S().shippedFolder.empty())
        for (const ShippedFamily& f : kShipped) {
            if (!family.empty() && !SameName(f.family, family)) continue;
            for (int i = 0; i < 4; ++i) {
                if (!Exists(S().shippedFolder + f.files[i])) continue;
                FaceEntry e;
                e.family = f.family;
                e.style = StyleName(i & 1, i & 2, nullptr);
                e.weight = (i & 1) ? FW_BOLD : FW_NORMAL;
                e.italic = (i & 2) ? 1 : 0;
                out.push_back(e);
            }
        }
    if (family.empty() || SameName(family, kTestFixedFamily)) {
        FaceEntry test;
        test.family = kTestFixedFamily;
        test.style = "Regular";
        out.push_back(test);
    }
    return out;
}

}  // namespace os::fonts
