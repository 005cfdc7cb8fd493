// One row of the layers palette: a view read from the row file that shows one layer's keyword and name,
// thumbnail, visibility, composite and expand boxes and colour label, and, while the layer is a group and
// the row expanded, the rows of its sub-layers stacked below it, indented. Presses on the row select its
// layer and arm a drag through the palette; its controls reach only this row through action ids drawn
// for it alone.
#pragma once

#include <cstdint>
#include <vector>

#include "app/messages/AppMessages.h"
#include "core/actions/VoAction.h"
#include "core/actions/VoFilePair.h"
#include "core/pixels/PxRgba64.h"
#include "document/layers/VoLayer.h"
#include "ui/views/VoView.h"

class VoLayerView;
class VoLayerViewItem;
using VoLayerViewItemPtr = VoSmartPtr<VoLayerViewItem>;
using VoLayerViewItemList = std::vector<VoLayerViewItemPtr>;

inline constexpr VoID kRowActionType = layerview_app_msg::kRowType;
inline constexpr VoID kRowTextActionType = layerview_app_msg::kRowTextType;
inline constexpr VoID kRowPaneID = FourCC("lite");

// The row files, against the program's base folder.
inline constexpr const char* kLayerItemFile = ".\\Styles\\LayerView\\LayerItem.iqu";
inline constexpr const char* kFixedLayerItemFile = ".\\Styles\\LayerView\\NonSelLayerItem.iqu";

class VoLayerViewItem : public VoView {
public:
    VO_CLASS_NAME("VoLayerViewItem")

    // The class registry's form: no palette, no layer, no content.
    VoLayerViewItem();
    // A row for the layer, its content read from the fixed-row file when fixed, else from the row file.
    VoLayerViewItem(VoLayerView* palette, VoLayer* layer, const PxRgba64& selectionColour, bool fixed);
    ~VoLayerViewItem() override;

    VoView* Clone() override;
    // The view's drawing, then the selection colour over the rectangle while the layer is selected.
    void DrawContent(const VoRect& rect) override;
    void OnMouseDoubleClick(const CP_Point& p) override;
    void OnMouseDown(const CP_Point& p) override;
    // Presses on the row's controls end here: they select the row unless they hit a box, the chip or
    // 'LGRC'; 'BMAS' takes them all.
    void ChildMouseDown(const CP_Point& p, VoView* child) override;
    void ChildMouseDoubleClick(const CP_Point& p, VoView* child) override;
    // Attaches, then spans the parent from the row's position to one pixel short of its far edges.
    void AttachToParent(VoView* parent, bool flag = false) override;

    virtual void AddChildItem(const VoLayerViewItemPtr& child);
    // Every entry equal to the child goes, and with each the child's layer from this row's layer.
    virtual void RemoveChildItem(VoLayerViewItem* child);
    virtual VoLayerPtr LayerRef() const { return layer_; }
    virtual VoImage* GetLayerImage() const;
    // Draws the thumbnails of this row and of its child rows again from their layers' images.
    virtual void RedrawThumbnails();
    virtual const VoLayerViewItemList& ChildItemsRef() const { return children_; }
    // The deepest expanded row under the point (in this row's parent's coordinates) and its parent row.
    virtual void FindItemAt(VoLayerViewItemPtr& row, VoLayerViewItemPtr& parentRow, bool& flag,
                            const CP_Point& p, VoLayerViewItemPtr& spare);
    // The bottom-left corner of the row under the point, in the caller's coordinates.
    virtual void GetInsertionPoint(CP_Point& out, const CP_Point& p);
    // Measures the content, stacks the child rows below it while expanded; returns the row's height.
    virtual int16_t ArrangeChildren(bool force);
    virtual int16_t GetRowHeight() const { return GetHeight(); }
    virtual VoLayerViewItem* GetParentItem() const { return parentRow_.Get(); }
    // False when the row is this row or one of its ancestors.
    virtual bool IsOutsideItem(const VoLayerViewItem* row) const;
    virtual VoString GetLayerName() const;
    virtual void SetLayerName(const VoString& name);
    virtual void SetKeyword(const VoString& keyword, bool notify);
    virtual VoString KeyWordRef() const;
    virtual void RemoveChildItemsWithColor(const PxRgba64& colour);
    virtual void RemoveChildItemsWithKeyword(const VoString& keyword);
    virtual void RemoveAllChildItems();
    virtual void SetActiveFlag(bool active);
    bool GetActiveFlag() const { return active_; }
    virtual void ExpandAll();
    virtual void CollapseAll();
    virtual int32_t GetRenameActionID() const { return ids_[kRename]; }
    virtual int32_t GetKeywordActionID() const { return ids_[kKeyword]; }
    virtual void DisableControls();
    virtual void MakeImmovable() { draggable_ = false; }
    virtual float GetLayerOpacity() const;
    virtual int16_t MeasureViewHeight(const VoView* view) const;
    virtual void FitHeightToContent();
    virtual int16_t MeasureOwnHeight() const;
    virtual int16_t MeasureShownViewHeight(int16_t unused, const VoView* view) const;
    virtual void SetLayerSelected(bool selected);
    virtual void SetExpanded(bool expanded, bool notify);
    bool IsExpanded() const { return expanded_; }
    virtual void SetLayerVisible(bool visible, bool notify);
    virtual void SetColorLabel(const PxRgba64& colour, bool notify);
    virtual PxRgba64 GetColorLabel() const { return colour_; }
    virtual void SetCompositeCheck(bool composite, bool notify);
    virtual void OnDoubleClicked() {}

    // The child-list entry, searched depth first, whose row shows the layer; null when none.
    VoLayerViewItemPtr* FindChildItemSlot(const VoLayer* layer);

    VoLayerView* GetPalette() const { return palette_; }
    VoView* GetContentView() const { return content_.Get(); }
    bool IsDraggable() const { return draggable_; }
    bool IsClickable() const { return clickable_; }
    PxRgba64 GetSelectionColor() const { return selectionColour_; }
    // The row's eight action ids, in the order drawn: expand, visibility, colour, first text, second
    // text, rename, keyword, composite.
    enum ActionSlot { kExpand, kVisibility, kColour, kFirstText, kSecondText, kRename, kKeyword, kComposite };
    int32_t GetActionIDOf(ActionSlot slot) const { return ids_[slot]; }
    // "keyword:name", or the name alone without a keyword.
    static VoString NameText(VoLayer& layer);

private:
    // The six receiving pairs, in registration order: the row's controls are made from the row's
    // interface file and given these ids as they are made.
    std::vector<VoFilePair> ReceivingPairs() const;
    void BuildContent(bool fixed);
    void RemoveMatchingChildren(bool (*matches)(VoLayerViewItem&, const void*), const void* what);
    void ShowNameText();
    void RefreshDocumentView(bool hasMask);
    // A point of this row in the palette's coordinates.
    CP_Point ToRowPalettePoint(const CP_Point& p) const;

    VoSmartPtr<VoView> content_;
    VoLayerView* palette_ = nullptr;  // the palette outlives its rows
    VoLayerPtr layer_;
    VoLayerViewItemPtr parentRow_;
    VoLayerViewItemList children_;
    bool expanded_ = true;
    PxRgba64 selectionColour_{};
    bool draggable_ = true;
    bool clickable_ = true;
    PxRgba64 colour_{};
    int32_t ids_[8] = {};
    bool active_ = false;
    bool registered_ = false;
};

// The row's receiver of its controls' actions: calls the row operation that the id names.
class VoLayerViewItemAction : public VoAction {
public:
    VO_CLASS_NAME("VoLayerViewItemAction")
    explicit VoLayerViewItemAction(VoLayerViewItem* row) : row_(row) {}
    void Execute(void* sender, VoID type, int32_t id, VoActionData* data) override;

private:
    VoLayerViewItem* row_;  // the row removes its registrations before it goes
};
