// The short-lived record a browser tree makes a row from: one drive or folder.
#pragma once

#include <cstdint>

#include "core/VoTypes.h"
#include "platform/CP_FileSpec.h"
#include "platform/CP_M_ReferenceCounted.h"
#include "platform/CP_Volume.h"

// Entry kinds of the browser trees.
enum VoKelEntryKind : uint32_t { kKelEntryNone = 0, kKelEntryDrive = 1, kKelEntryFolder = 2 };

// Holds what is known of one drive or folder until a row is made from it: its ids, state, name and
// location. It is passive, as the setters store what they are given and neither check it nor touch
// a row.
class VoKelFileTreeListItem : public CP_M_ReferenceCounted {
public:
    VoKelFileTreeListItem() = default;
    ~VoKelFileTreeListItem() override = default;

    virtual uint32_t GetParentItemID() const { return parentId_; }
    virtual uint32_t GetItemID() const { return itemId_; }
    virtual bool IsSelected() const { return selected_; }
    virtual bool IsExpanded() const { return expanded_; }
    virtual void SetParentItemID(uint32_t id) { parentId_ = id; }
    virtual void SetItemID(uint32_t id) { itemId_ = id; }
    virtual void SetSelected(bool selected) { selected_ = selected; }
    virtual void SetExpanded(bool expanded) { expanded_ = expanded; }
    virtual void SetFileSpec(const CP_FileSpec& spec) { spec_ = spec; }
    virtual CP_FileSpec GetFileSpec() const { return spec_; }
    virtual void SetVolume(const CP_Volume& volume) { volume_ = volume; }
    virtual CP_Volume GetVolume() const { return volume_; }
    virtual void SetName(const VoString& name) { name_ = name; }
    virtual VoString GetName() const { return name_; }
    virtual void SetKind(uint32_t kind) { kind_ = kind; }
    virtual uint32_t GetKind() const { return kind_; }

private:
    // Zero means no id has been set. The file tree's counter hands out ids from 2 upwards, so a
    // zero here does not match a row numbered by it.
    uint32_t parentId_ = 0;
    uint32_t itemId_ = 0;
    bool selected_ = false;
    bool expanded_ = false;
    VoString name_;
    // The spec and the volume are independent: setting one leaves the other as it was, and neither
    // changes the kind.
    CP_FileSpec spec_;
    CP_Volume volume_;
    uint32_t kind_ = kKelEntryNone;
};
