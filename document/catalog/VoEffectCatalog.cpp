/*
 * Holds the shared lists of effect prototypes and group names, with the functions that fill,
 * search and sort them. A kind enters through AddPrototype, or through AddOfferedPrototype when
 * its panel file has to exist first. CollectEffectGroupNames builds the group names from a list as
 * it stands, so it has to run again before groups of prototypes added later appear.
 */
#include "document/catalog/VoEffectCatalog.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "core/paths/VoPathFunctions.h"
#include "core/settings/VoGlobals.h"
#include "core/streaming/VoFileStream.h"

namespace {

// Whether a sorts after b in the group-name order.
bool SortsAfter(const VoString& a, const VoString& b) {
    const size_t common = std::min(a.size(), b.size());
    for (size_t i = 0; i < common; ++i) {
        // Bytes count as signed, so 0xE9 is -23 and comes before 'A' (65).
        const auto ca = static_cast<signed char>(a[i]), cb = static_cast<signed char>(b[i]);
        if (ca != cb) return ca > cb;
    }
    // For "Blur" and "Blur Soft" the four common bytes agree and 4 < 9 gives true, so "Blur" sorts
    // after the longer name. Equal names give false.
    return a.size() < b.size();
}

}  // namespace

VoEffectPrototypeList& EffectPrototypes() {
    // Built on the first call, so code that registers during static initialization can use the
    // list whatever order the source files are initialized in.
    static VoEffectPrototypeList list;
    return list;
}

VoEffectPrototypeList& SelectionLayerPrototypes() {
    static VoEffectPrototypeList list;
    return list;
}

VoEffectPrototypeList& FilterPrototypes() {
    static VoEffectPrototypeList list;
    return list;
}

VoEffectPrototypeList& SpecialLayerPrototypes() {
    static VoEffectPrototypeList list;
    return list;
}

VoGroupNameList& EffectGroupNames() {
    static VoGroupNameList names;
    return names;
}

VoGroupNameList& FilterGroupNames() {
    static VoGroupNameList names;
    return names;
}

void AddPrototype(VoEffectPrototypeList& list, VoEffectLayer* prototype) {
    if (!prototype) return;
    VoSmartPtr<VoEffectLayer> held;
    held = prototype;
    list.push_back(held);
}

bool EffectInterfaceFileExists(const VoEffectLayer& effect) {
    // The panel folder the shipped settings name, below the folder of settings already read (a host that
    // reads them before the late start-up) or below the program's, where the program reads them.
    const VoString& file = effect.PanelFileNameRef();
    if (file.empty()) return false;
    VoGlobals* settings = VoGlobals::Get();
    // Without settings the first base is empty and gets skipped, which leaves the program folder.
    for (const VoString& base : {settings ? settings->GetBaseFolder() : VoString(), ProgramFolder()}) {
        if (base.empty()) continue;
        // Built afresh for each base because MakeFullPath changes it in place.
        VoString path = ".\\Styles\\Panels\\" + file;
        MakeFullPath(path, base);
        if (VoFileStream(CP_FileSpec(path)).Exists()) return true;
    }
    return false;
}

void AddOfferedPrototype(VoEffectPrototypeList& list, VoEffectLayer* prototype) {
    if (prototype && EffectInterfaceFileExists(*prototype)) AddPrototype(list, prototype);
}

bool PrototypeListHasClass(const VoEffectPrototypeList& list, const VoString& className) {
    return std::any_of(list.begin(), list.end(),
                       [&](const VoSmartPtr<VoEffectLayer>& p) { return p->ClassName() == className; });
}

bool IsPrototypeClassRegistered(const VoString& className) {
    for (VoEffectPrototypeList* list :
         {&EffectPrototypes(), &SelectionLayerPrototypes(), &FilterPrototypes(), &SpecialLayerPrototypes()})
        if (PrototypeListHasClass(*list, className)) return true;
    return false;
}

VoEffectLayer* FindEffectByName(const VoEffectPrototypeList& list, const VoString& displayName) {
    for (const VoSmartPtr<VoEffectLayer>& p : list)
        if (p->GetDisplayName() == displayName) return p.Get();
    return nullptr;
}

void SortEffectsByName(VoEffectPrototypeList& list) {
    // Each name is asked once: the first request may fill it from the string table.
    std::vector<std::pair<VoString, VoSmartPtr<VoEffectLayer>>> named;
    named.reserve(list.size());
    for (const VoSmartPtr<VoEffectLayer>& p : list)
        named.emplace_back(p->GetDisplayName(), p);
    std::stable_sort(named.begin(), named.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // named holds its own reference to each prototype, so overwriting a slot can't release one
    // that is still to be placed.
    for (size_t i = 0; i < named.size(); ++i)
        list[i] = named[i].second;
}

void CollectEffectGroupNames(const VoEffectPrototypeList& list, VoGroupNameList& names) {
    names.clear();
    for (const VoSmartPtr<VoEffectLayer>& p : list)
        InsertUniqueSorted(names, p->GetGroupName());
}

void InsertUniqueSorted(VoGroupNameList& names, const VoString& name) {
    // Stopping early relies on names already being in SortsAfter order: a duplicate can't lie
    // beyond the first name that sorts after the new one.
    for (auto it = names.begin(); it != names.end(); ++it) {
        if (*it == name) return;
        if (SortsAfter(*it, name)) {
            names.insert(it, name);
            return;
        }
    }
    names.push_back(name);
}

VoString EffectPresetFolderName(const VoString& displayName) {
    VoString name = displayName;
    // Replaced one for one, so the length stays the same: "Blur/Soft" becomes "Blur-Soft".
    for (char& c : name)
        if (c == '/' || c == '\\' || c == ':') c = '-';
    return name;
}
