// Two more menus over the effect catalogue with the effect menu's layout rules: the filter menu (the
// catalogue's filter kinds by group, with the tab style's rows) and the square effect menu (every effect
// as a cell of a grid whose cell size, file and action the menu's own file sets). Both build when read.
#pragma once

#include <vector>

#include "ui/menus/VoMenu.h"

class VoFilterMenu : public VoMenu {
public:
    VO_CLASS_NAME("VoFilterMenu")

    void ReadFrom(VoStream& stream) override;
    VoView* Clone() override;
    // Group rows into the drop-down, filter rows into their submenus; the rows of a previous build go.
    void BuildMenu();

private:
    std::vector<VoSmartPtr<VoView>> rows_;
};

class VoSquareEffectMenu : public VoMenu {
public:
    VO_CLASS_NAME("VoSquareEffectMenu")

    void ReadFrom(VoStream& stream) override;
    VoView* Clone() override;
    using VoMenu::CopyFrom;
    void CopyFrom(const VoSquareEffectMenu& source);
    // Cells fill a column from the top ("Columns" cells high) before the next column starts.
    virtual void BuildMenu();

    void SetGrid(int32_t columns, int32_t width, int32_t height, const VoPoint& inset) {
        columns_ = columns;
        itemWidth_ = width;
        itemHeight_ = height;
        inset_ = inset;
    }
    void SetItem(const VoString& path, VoID type, int32_t id) {
        itemPath_ = path;
        itemActionType_ = type;
        itemActionId_ = id;
    }

private:
    std::vector<VoString> names_;
    VoInt32Member columns_{this, "Columns", 0};
    VoInt32Member itemWidth_{this, "ItemWidth", 0};
    VoInt32Member itemHeight_{this, "ItemHeight", 0};
    VoStreamingArrayTemplate<VoPoint> inset_{this, "Inset", VoPoint(0, 0)};
    VoMemberTemplate<VoString> itemPath_{this, "ItemPath", VoString()};
    VoIDMember itemActionType_{this, "ItemActionType", 0};
    VoInt32Member itemActionId_{this, "ItemActionID", 0};
};
