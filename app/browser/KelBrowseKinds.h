// What the browser browses: the kinds, the preference that names each kind's root folder, the files of
// its history and favourites, and the category sub-folders below the two material roots with the values
// that select them.
#pragma once

#include <cstdint>
#include <optional>

#include "core/VoTypes.h"

// Effect presets: the root is 'PrLc' and the effect's name; no history and no favourites.
inline constexpr int32_t kKindPresets = 3;
inline constexpr int32_t kKindTextures = 4;
inline constexpr int32_t kKindLightTiles = 5;
// Chosen by the opener's own preferences ("PrefID", "HistoryID").
inline constexpr int32_t kKindCustom = 10;

inline constexpr VoID kPresetRootPreference = FourCC("PrLc");
inline constexpr VoID kMaterialRootPreference = FourCC("MgLc");
inline constexpr VoID kFigureRootPreference = FourCC("FgLc");

// One category: a sub-folder (with its leading '\') of a root, the kind it sets, the value of a folder
// change that selects it, and its history and favourites preferences.
struct KelCategory {
    const char* folder;
    VoID root;
    int32_t kind;
    int32_t value;
    VoID history;
    VoID favorites;
};

inline constexpr int kKelCategoryCount = 18;
extern const KelCategory kKelCategories[kKelCategoryCount];

// The kind and root preference a folder change's value selects, with the category's sub-folder (empty
// for a root of its own); nullopt for a value that selects the opener's own preference.
struct KelFolderChoice {
    int32_t kind;
    VoID root;
    const char* folder;
};
std::optional<KelFolderChoice> FolderChoiceOfValue(int32_t value);
// The same for an open: 1, 2, 4 and 5 only, each a root of its own.
std::optional<KelFolderChoice> OpenChoiceOfValue(int32_t value);

// The history and favourites preferences of a kind; 0 for none. Kind 10's history is the opener's.
VoID HistoryKeyOfKind(int32_t kind, VoID customHistory);
VoID FavoritesKeyOfKind(int32_t kind);
