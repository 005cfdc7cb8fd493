// One row of a browser tree, read from the row file: a drive or folder with its expander ('TrCk', checked
// while collapsed), its name ('TrNm') and the rows of its subfolders read so far. Child rows are
// attached below the row's own line only while it is laid out open.
#pragma once

#include <cstdint>
#include <list>
#include <memory>

#include "app/browser/VoKelFileTreeListItem.h"
#include "app/messages/AppMessages.h"
#include "ui/views/VoView.h"

class VoCheckbox;
class VoKelTreeViewItem;
using VoKelTreeRows = std::list<VoSmartPtr<VoKelTreeViewItem>>;

inline constexpr VoID kKelRowPane = FourCC("PtrI");
inline constexpr VoID kKelExpanderPane = FourCC("TrCk");
inline constexpr VoID kKelNamePane = FourCC("TrNm");

class VoKelTreeViewItem : public VoView {
public:
    VO_CLASS_NAME("VoKelTreeViewItem")

    // Probe results: not probed yet, has subfolders, has none.
    static constexpr int32_t kNotProbed = 1, kHasSubfolders = 0, kNoSubfolders = -1;

    VoKelTreeViewItem() = default;

    // Every field; the child list is shared, not duplicated.
    VoView* Clone() override;
    // The row's own line in the selection colour when highlighted, transparent white otherwise.
    void DrawContent(const VoRect& rect) override;
    void OnMouseDown(const CP_Point& p) override;
    // Selects an unselected row: the others deselect ('KelT', 3), a collapsed expander opens, the tree
    // re-applies the expansion ('KelT', 2) and lists the row's files ('KelT', 1).
    void OnMouseUp(const CP_Point& p) override;
    // Id 3: a selected row deselects.
    bool ApplyActionData(VoID type, int32_t id, VoActionData* data) override;

    virtual uint32_t ParentItemID() const { return parentId_; }
    virtual uint32_t ItemID() const { return itemId_; }
    virtual bool IsSelected() const { return selected_; }
    virtual bool IsExpanded() const { return expanded_; }
    virtual void SetParentItemID(uint32_t id) { parentId_ = id; }
    virtual void SetItemID(uint32_t id) { itemId_ = id; }
    virtual void SetSelected(bool selected) { selected_ = selected; }
    virtual void SetExpanded(bool expanded) { expanded_ = expanded; }
    virtual void SetHighlighted(bool highlighted) { highlighted_ = highlighted; }
    virtual bool IsHighlighted() const { return highlighted_; }
    virtual void SetName(const VoString& name) { name_ = name; }
    virtual VoString GetName() const { return name_; }
    virtual void SetKind(uint32_t kind) { kind_ = kind; }
    virtual uint32_t GetKind() const { return kind_; }
    virtual bool IsProbed() const { return probe_ != kNotProbed; }
    virtual void SetProbeResult(int32_t result) { probe_ = result; }
    virtual int32_t GetProbeResult() const { return probe_; }
    virtual void SetFileSpec(const CP_FileSpec& spec) { spec_ = spec; }
    virtual CP_FileSpec GetFileSpec() const { return spec_; }
    virtual void SetVolume(const CP_Volume& volume) { volume_ = volume; }
    virtual CP_Volume GetVolume() const { return volume_; }
    // Releases every child row.
    virtual void ClearChildren();
    virtual VoKelTreeRows& Children() { return *children_; }
    // Attaches the open rows below this one, children of depth d at x 3 d; returns the row's height.
    virtual int32_t LayoutChildren(int32_t level);

    // The expander and the name control of the row file; null when missing.
    VoCheckbox* Expander() const;
    // True while the expander is checked (collapsed); a row without one counts as collapsed.
    bool IsCollapsedByExpander() const;

    int32_t ItemSizeWidth() const { return itemWidth_.Get(); }
    int32_t ItemSizeHeight() const { return itemHeight_.Get(); }

private:
    uint32_t parentId_ = 0;
    uint32_t itemId_ = 0;
    bool selected_ = false;
    bool expanded_ = false;
    VoString name_;
    bool highlighted_ = false;
    uint32_t kind_ = kKelEntryNone;
    CP_FileSpec spec_;
    CP_Volume volume_;
    std::shared_ptr<VoKelTreeRows> children_ = std::make_shared<VoKelTreeRows>();
    int32_t probe_ = kNotProbed;
    VoInt32Member itemWidth_{this, "ItemSizeWidth", 152};
    VoInt32Member itemHeight_{this, "ItemSizeHeight", 17};
    VoIDMember zeroType_{this, "ZeroType", 0};
    VoInt32Member zeroId_{this, "ZeroID", 0};
};

// The selection colours of the browser's rows and items.
inline constexpr PxRgba64 kKelHighlightColour{0, 0xAAAA, 0xE8E8, 0x3333};
inline constexpr PxRgba64 kKelPlainColour{0xFFFF, 0xFFFF, 0xFFFF, 0};
// Sends the message with a 0 value when its type is not 0.
void SendKelZeroAction(void* sender, VoMessage message);
