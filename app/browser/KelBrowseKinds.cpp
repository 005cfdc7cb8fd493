/*
 * Two constant tables, one of kinds with a root of their own and one of category sub-folders,
 * answer what an open or a folder change selects and which preferences keep a kind's history and
 * favourites. The lookups by kind settle the custom kind first, then search the first table, then
 * the categories. The folder lookup goes by a category's value before it takes the number as a
 * kind. No state is kept, so the calls may come in any order.
 */
#include "app/browser/KelBrowseKinds.h"

namespace {

template <size_t N>
constexpr VoID C(const char (&s)[N]) {
    return FourCC(s);
}

struct KindKeys {
    int32_t kind;
    VoID root;
    VoID history;
    VoID favorites;
};

// The kinds that are roots of their own.
constexpr KindKeys kKinds[] = {
    {1, C("MgLc"), C("PhPt"), C("EdFa")}, {2, C("FgLc"), C("PhFp"), C("FraF")},
    {4, C("TgLc"), C("PhTp"), C("TexF")}, {5, C("LgLc"), C("PhLp"), C("LTiF")},
    {6, C("AdCo"), C("AdnH"), C("AdnF")}, {7, C("OvCo"), C("OvrH"), C("OvrF")},
};

const KindKeys* KindEntry(int32_t kind) {
    for (const KindKeys& k : kKinds)
        if (k.kind == kind) return &k;
    return nullptr;
}

}  // namespace

// The material root holds the maps and textures the effects read; the figure root what is painted or
// placed on the picture.
const KelCategory kKelCategories[kKelCategoryCount] = {
    {"\\Textures", C("MgLc"), 30, 20, C("KH01"), C("KF01")},
    {"\\EnvironmentMaps", C("MgLc"), 31, 21, C("KH02"), C("KF02")},
    {"\\BumpMaps", C("MgLc"), 32, 22, C("KH03"), C("KF03")},
    {"\\ReflectionMaps", C("MgLc"), 33, 23, C("KH04"), C("KF04")},
    {"\\PaperTextures", C("MgLc"), 36, 36, C("KH05"), C("KF05")},
    {"\\LightCasts", C("MgLc"), 34, 24, C("KH06"), C("KF06")},
    {"\\Brushes", C("FgLc"), 20, 2, C("KH07"), C("KF07")},
    {"\\Shapes", C("FgLc"), 21, 25, C("KH08"), C("KF08")},
    {"\\Adornments", C("FgLc"), 22, 26, C("KH09"), C("KF09")},
    {"\\Frames", C("FgLc"), 23, 27, C("KH10"), C("KF10")},
    {"\\Edges", C("FgLc"), 24, 28, C("KH11"), C("KF11")},
    {"\\Splatters", C("FgLc"), 25, 29, C("KH12"), C("KF12")},
    {"\\FairyDust", C("FgLc"), 26, 30, C("KH13"), C("KF13")},
    {"\\Rainbows", C("FgLc"), 27, 31, C("KH14"), C("KF14")},
    {"\\SurfaceLight", C("FgLc"), 28, 32, C("KH15"), C("KF15")},
    {"\\Overlays", C("FgLc"), 29, 33, C("KH16"), C("KF16")},
    {"\\Patterns", C("FgLc"), 18, 34, C("KH17"), C("KF17")},
    {"\\Stamps", C("FgLc"), 19, 35, C("KH18"), C("KF18")},
};

std::optional<KelFolderChoice> OpenChoiceOfValue(int32_t value) {
    // What passes is 1, 2, 4 or 5, and each has a row in kKinds, which is why the result of
    // KindEntry is used without a null test. A value added here needs a row there too.
    if (value == 3 || value > 5 || value < 1) return std::nullopt;
    return KelFolderChoice{value, KindEntry(value)->root, ""};
}

std::optional<KelFolderChoice> FolderChoiceOfValue(int32_t value) {
    // Value and kind are different numbers: 2 gives the brushes, kind 20 with "\\Brushes", while
    // the same 2 given to OpenChoiceOfValue gives kind 2 and the bare root. Likewise 20 selects
    // the textures, kind 30.
    for (const KelCategory& c : kKelCategories)
        if (c.value == value) return KelFolderChoice{c.kind, c.root, c.folder};
    if (value == 1 || (value >= 4 && value <= 7)) return KelFolderChoice{value, KindEntry(value)->root, ""};
    return std::nullopt;
}

VoID HistoryKeyOfKind(int32_t kind, VoID customHistory) {
    if (kind == kKindCustom) return customHistory;
    if (const KindKeys* k = KindEntry(kind)) return k->history;
    // Here the category is matched by its kind, not by its value: 20 means the brushes. A kind in
    // neither table, such as 3, ends with 0.
    for (const KelCategory& c : kKelCategories)
        if (c.kind == kind) return c.history;
    return 0;
}

VoID FavoritesKeyOfKind(int32_t kind) {
    if (kind == kKindCustom) return C("StrF");
    if (const KindKeys* k = KindEntry(kind)) return k->favorites;
    for (const KelCategory& c : kKelCategories)
        if (c.kind == kind) return c.favorites;
    return 0;
}
