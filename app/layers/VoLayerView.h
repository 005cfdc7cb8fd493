// The layers palette: one row per layer of the active document's root group, the top layer at the top,
// groups with their sub-layers' rows inside. It owns no layers: every change to the tree throws the rows
// away and builds them again from it. It keeps the selection (mirroring the layers' selected flags), the
// active row, the undo stacks of the layer set and the filters that hide and order rows (keywords,
// colour groups, sort order). The first palette made is registered under 'ALYV'.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/layers/VoLayerViewItem.h"
#include "core/streaming/members/VoMemberTemplates.h"
#include "document/model/VoDocument.h"
#include "document/undo/VoUndo.h"
#include "ui/views/VoView.h"

class VoLayerActionData;
class VoLayerManager;

inline constexpr VoID kLayerViewRegistration = FourCC("ALYV");

// The one effect layer of an effect preset file (an interface file), or null: a root of a class outside
// the effect prototype lists is never constructed, and a damaged or truncated file gives null.
VoLayerPtr ReadEffectPresetFile(const VoString& path);

// The background picture and the document's mask: the palette's commands leave them where they are.
inline bool IsFixedLayer(const VoLayer& layer) {
    return layer.GetKind() == kLayerKindBase || layer.GetKind() == kLayerKindMask;
}

class VoLayerView : public VoView {
public:
    VO_CLASS_NAME("VoLayerView")

    using VoColorGroupList = std::vector<PxRgba64>;
    using VoShownFlags = std::vector<uint8_t>;

    VoLayerView();
    ~VoLayerView() override;

    // The palette registered under 'ALYV', or null.
    static VoLayerView* GetRegistered();

    // The view's members; streams older than 1.0 add the selection colour and the colour groups.
    void WriteTo(VoStream& stream) override;
    void ReadFrom(VoStream& stream) override;
    // A new palette with this one's members; it shares the row objects.
    VoView* Clone() override;
    void RefreshActions() override;
    void ParentResized(const CP_Rect& oldBounds, const CP_Rect& newBounds, bool redraw) override;
    // Moves of an armed drag go to OnDragOver.
    void OnMouseMove(const CP_Point& p) override;
    void OnMouseUp(const CP_Point& p) override;
    void OnMouseDoubleClick(const CP_Point& p) override;
    // With the keys (a row was clicked), Delete deletes the selected layers as ('LAYV', 60) does.
    bool OnKeyDown(uint16_t code, const VoString& name) override;
    // Takes the keys from a text field that had them: the next Delete is the palette's.
    void TakeKeys() { SetFocus(this); }
    virtual void OnDragOver(const CP_Point& p);
    // A moved row drag inside a window is carried by the window, with the icon of the first selected
    // layer's kind (the document view's drag icon) under the pointer; the palette stays the drop target
    // of its own drag and draws the insertion line over the window's image. The drop itself still comes
    // with the release, which the palette holds captured.
    static constexpr int32_t kRowDragKind = 0x4C524F57;  // 'LROW'
    VoSmartPtr<VoView>& FindDropTarget(VoSmartPtr<VoView>& out, int32_t kind, const CP_Point& p) override;
    void DragHook(int32_t kind, VoImage* target, const VoSmartPtr<CP_M_ReferenceCounted>& payload,
                  const CP_Point& p) override;
    // The row-drag payload: a stream of a bare layer of the first selected layer's kind (image or
    // effect layer; its pictures are not copied), or null for other kinds or no selection.
    VoSmartPtr<CP_M_ReferenceCounted> MakeRowDragPayload() const;
    bool IsWindowDragging() const { return windowDrag_; }

    // Adding layers: placed above the top-most selected layer (or into a selected group), selected when
    // asked, rows rebuilt once at the end.
    virtual void AddImageLayer(const VoImagePtr& image);
    virtual void InsertLayer(VoLayer* layer, bool intoGroup, bool select, bool updateView, bool announce,
                             bool announceFlag);
    virtual void AddLayer(VoLayer* layer, bool intoGroup, bool select, bool busy, bool markEdited,
                          bool announce, bool announceFlag);
    virtual VoLayerPtr AddNewLayer();
    // A preset path reads one effect layer from that interface file instead of the named prototype.
    virtual VoLayerPtr AddEffectLayer(const VoString& effectName, bool select, const VoString& presetPath);
    virtual VoLayerPtr AddFilterLayer(const VoString& filterName, bool select);

    // Commands on the selected layers and on the whole tree.
    void SelectAllRows();
    void SelectRowTree(const VoLayerViewItemPtr& row);
    virtual void SetSelectedLayersOpacity(float percent);
    virtual void DuplicateSelectedLayers();
    virtual void DeleteSelectedLayers();
    virtual void ClearSelectedLayerImages();
    virtual void RemoveEffectLayers(bool announce);
    virtual void RemoveMaskLayers();
    virtual void InvertActiveMask();
    // Set by the browser commands, cleared by the next preset choice.
    bool GetAddMode() const { return addMode_; }
    void SetAddMode(bool on) { addMode_ = on; }

    // Group composites: the chosen layers alone, bottom first, rendered into a picture the size a file
    // of the document holds (the full size while the image proxy works on a reduced copy); a new image
    // for the caller, or null when nothing was chosen or nothing rendered.
    virtual VoImagePtr ComposeSelectedLayers();
    // The top-level layers whose label equals the colour in all four channels.
    virtual VoImagePtr ComposeColorGroup(const PxRgba64& colour);
    virtual VoImagePtr ComposeKeyWordGroup(const VoString& keyword);
    virtual VoImagePtr ComposeVisibleLayers();

    // A set of layers made into one new picture layer (kind 'BASE') on top; condensing removes the set.
    // A colour group matches red, green and blue only.
    virtual void CloneVisibleLayers();
    virtual void CondenseVisibleLayers();
    virtual void CondenseSelectedLayers();
    virtual void CondenseColorGroup(PxRgba64 colour);
    virtual void CondenseKeyWordGroup(const VoString& keyword);
    // The document's last rendered picture as one layer in place of all top-level layers.
    virtual void CondenseAllLayers();
    // Each layer replaced in its place by a picture layer holding a copy of its current image; a layer
    // without one stops the run with a message, the rows rebuilt all the same.
    virtual void RenderSelectedLayers();
    virtual void RenderAllLayers();
    // Exactly the top-level layers of the group become selected.
    virtual void SelectColorGroup(PxRgba64 colour);
    virtual void SelectKeyWordGroup(const VoString& keyword);
    // The first selected layer's image written to a file chosen in the save dialog.
    virtual void SaveSelectedLayerImage();

    // The history of the layer set and the memory buttons. A step records the set as a stream, the
    // active layer's index among the stored layers and the current tool's action pair.
    void WriteLayerSetStream(VoSmartPtr<VoStream>& out);
    // The step of the active document as it is now; false without an active document view.
    bool MakeLayerSetStep(VoUndoStep& step);
    void RecordUndoStep();
    // The history belongs to one document: when another one is active it is forgotten and the state
    // shown becomes its first step, so that the first change can be undone. True when it was.
    bool FollowActiveDocument();
    // ('LAYV', 4): the history follows the active document, then the rows are built again.
    void RefreshFromDocument();
    // False when there is nothing to go back (or forward) to, or the step's stream does not read: then
    // nothing changes, the history neither.
    bool UndoLayerSet();
    bool RedoLayerSet();
    void ForgetUndoHistory();
    // Button n (0 to 7): an empty one stores the current set, a filled one puts its set back and empties.
    void SwitchMemory(int32_t n);

    // The forwarded actions: 'EDIT' 1, 2, 30 and 31 run the history; other types by id alone.
    bool ApplyActionData(VoID type, int32_t id, VoActionData* data) override;
    // The rename dialog's field asks for the name it starts from: that of the layer it would rename.
    VoSmartPtr<VoActionData> MakeActionData(void* sender, VoID type, int32_t id) override;
    void ToggleLayerVisibility(const VoLayerActionData& named);
    void DeleteSelectedRows();
    void OpenLayerNameDialog();
    void ApplyPendingLayerName();
    const VoString& GetPendingLayerName() const { return pendingLayerName_; }

    // Rows and selection.
    virtual VoLayerViewItemPtr AddRow(VoLayer* layer, bool layoutNow, bool select, bool withSubLayers,
                                      bool redrawDocumentView);
    virtual void RemoveRow(VoLayerViewItem* row);
    // True only when the row's layer was already selected, extend was off and the order is 1.
    virtual bool SelectRow(const VoLayerViewItemPtr& row, bool extend, bool announce);
    virtual void ToggleActiveRow(const VoLayerViewItemPtr& row);
    virtual void BeginRowDrag();
    virtual void ClearRows();
    virtual VoLayerViewItemPtr FindRowForLayer(const VoLayer* layer) const;
    virtual void SyncSelection(bool deselect);
    virtual void SyncRowSelection(bool deselect, VoLayerViewItem* row);
    virtual VoLayer* GetActiveEffectLayer() const;

    // Rebuild, sort and layout.
    virtual void RebuildRows();
    virtual void AddChildRows(VoLayerViewItem* row);
    virtual void LayoutRows(uint8_t flag);
    virtual void SetSortOrder(uint8_t order);
    virtual uint8_t GetSortOrder() const { return sortOrder_; }
    virtual void ToggleShowPreviews();
    // The thumbnails show the layers' images as they are after a render of the document.
    virtual void RedrawThumbnails();
    virtual void ExpandAllRows();
    virtual void CollapseUnselectedRows();
    virtual void DrawRowSeparators(VoLayerViewItem* row, const PxRgba64& colour);
    virtual void SetShowPreviews(bool show) { showPreviews_ = show; }
    virtual bool ShowsPreviews() const { return showPreviews_; }

    // Keywords and colour groups.
    virtual bool IsKeyWordShown(const VoString& keyword) const;
    virtual bool IsColorShown(const PxRgba64& colour) const;
    virtual void SetKeyWords(const VoKeywordList& list);
    virtual VoKeywordList GetKeyWords() const { return keywords_; }
    virtual void MergeKeyWords(const VoKeywordList& list);
    virtual void ClearKeyWordInRows(VoLayerViewItem* row, const VoString& keyword);
    virtual void RemoveColorGroup(const PxRgba64& colour);
    virtual void RemoveKeyWordGroup(const VoString& keyword);
    virtual VoLayerList CollectColorLabelLayers(const PxRgba64& colour) const;
    virtual void SetColorGroupShownFlags(const VoShownFlags& flags);
    virtual VoShownFlags GetColorGroupShownFlags() const { return colourShown_; }
    virtual VoColorGroupList GetColorGroups() const { return colourGroups_; }
    // Adds the colour labels of the top-level rows that the colour groups lack, shown, in the order first
    // met from the bottom. Nothing else fills the list from a document (only old
    // streams carry it), so the colour groups dialog and the sort by colour call this first.
    void AddLabelColourGroups();
    // Replaces the colour groups, each shown.
    void SetColorGroups(const VoColorGroupList& groups);
    // The selection colour and the colour groups as streams older than 1.0 carry them after the view.
    void WriteLegacyExtras(VoStream& stream);
    void ReadLegacyExtras(VoStream& stream);
    // The selection list itself.
    virtual const VoLayerViewItemList& GetSelectedRows() const { return selection_; }

    const VoLayerViewItemList& Rows() const { return rows_; }
    VoLayerViewItem* GetActiveRow() const { return activeRow_.Get(); }
    PxRgba64 GetSelectionColor() const { return selectionColour_; }
    CP_Point GetInsertionPoint() const { return insertion_; }
    bool IsDragArmed() const { return dragArmed_; }
    bool HasDragMoved() const { return dragMoved_; }
    VoUndo& UndoRef() { return undo_; }
    VoID GetResetActionType() const { return zeroType_.Get(); }
    int32_t GetResetActionID() const { return zeroId_.Get(); }
    // Where the press that may start a drag happened, in the palette's coordinates.
    void SetDragOrigin(const CP_Point& p) { dragOrigin_ = p; }

    // A row's content: the row file read once and kept as text, parsed anew for every row. Null when the
    // file cannot be read or holds no view.
    VoView* LoadRowContent(bool fixed);
    // Forgets the kept row files (they are read again at the next row).
    void ForgetRowFiles();

    // The number of top-level rows that make the palette 14 pixels each.
    static constexpr int16_t kRowUnit = 14;
    static constexpr int16_t kRowIndent = 10;

private:
    void RegisterOwnActions();
    void SendResetAction();
    // The active document's root group, or null.
    static VoLayerManager* ActiveRoot();
    // ('LAYA', 1) from the palette with the active document view, the layer (or none) and the flag.
    void AnnounceActive(VoLayer* layer, bool flag);
    static void ClearCurrentTool();
    VoLayerViewItemPtr MakeRow(VoLayer* layer, bool fixed);
    void MirrorLayer(VoLayerViewItem& row, VoLayer& layer);
    bool IsFilteredIn(VoLayer& layer) const;
    void SortRows();
    void WriteKeywordsToDocument();
    VoView* GetRootView() const;
    // From the last top-level row to the first: a matching row goes with its layer, a group's row lets
    // its matching child rows go; then the rows are laid out again.
    void RemoveRowsMatching(const std::function<bool(VoLayerViewItem&)>& matches,
                            const std::function<void(VoLayerViewItem&)>& removeInside);
    int16_t PaletteHeight() const;
    void ReleaseRows();
    // The drop of a moved drag: onto the row under p, or on top of the document at or above the top edge.
    void DropRows(const CP_Point& p, bool copy);
    VoLayerViewItemPtr FindDropTarget(const CP_Point& p, VoLayerViewItemPtr& group) const;
    // The insertion point for a drag at p: on a row (past the mask row), or the top at or above the top
    // edge; false over no row.
    bool InsertionPointAt(const CP_Point& p, CP_Point& point) const;
    // The first row a drop may land on: past the bottom (fixed) row and the mask row above it.
    size_t FirstDropRow() const;
    // Hands the drag to the window when the payload has an icon and a window takes it.
    bool StartIconDrag();
    void CheckMaskInEffect();
    VoLayerViewItemList TopRowsWhere(const std::function<bool(VoLayer&)>& matches) const;
    // Marks the rows' layers, collects them in rendering order and renders them alone; at the size a
    // file holds when storedSize (the full size behind the image proxy), else at the document's.
    VoImagePtr ComposeMarked(const VoLayerViewItemList& members, bool storedSize = false);
    void CondenseRows(const VoLayerViewItemList& members, const VoString& name, bool remove,
                      const PxRgba64* label);
    // False when the layer has no image (the message was shown).
    bool RenderRowInPlace(VoLayerViewItem& row, bool keepName);
    void SelectTopRowsWhere(const std::function<bool(VoLayer&)>& matches);
    // Puts the read layers of a step in place of the set, selects the one at the step's index and
    // rebuilds once; a memory recall sends what the buttons need, an undo what the view needs.
    void RestoreLayerSet(const VoUndoStep& step, const VoLayerList& layers, bool fromMemory);

    bool addMode_ = false;
    VoUndo undo_;
    PxRgba64 selectionColour_{65535, 65535, 32767, 55704};
    bool dragArmed_ = false;
    bool dragMoved_ = false;
    bool windowDrag_ = false;
    VoLayerViewItemList rows_;
    VoLayerViewItemList selection_;
    VoLayerViewItemPtr activeRow_;
    CP_Point insertion_{-1, -1};
    VoKeywordList keywords_;
    uint8_t sortOrder_ = 1;
    bool showPreviews_ = false;
    VoColorGroupList colourGroups_;
    VoShownFlags colourShown_;
    const VoLayer* rememberedMaskLayer_ = nullptr;  // identity only
    const VoDocument* historyDocument_ = nullptr;   // identity only
    VoIDMember zeroType_{this, "ZeroType", 0};
    VoInt32Member zeroId_{this, "ZeroID", 0};
    VoString pendingLayerName_;

    // The row files as read once: the text, or nothing when the file could not be read.
    struct RowFile {
        bool read = false;
        std::string text;
    };
    RowFile rowFiles_[2];
    CP_Point dragOrigin_{};
    VoSmartPtr<CP_M_ReferenceCounted> registration_;
    std::vector<VoMessage> registeredPairs_;
};
