// The base of every on-canvas tool: a control that is its own tool-palette button, and the object the
// document view hands its mouse, key, cursor, idle and overlay events to while the tool is current.
// Activation goes through ('ATOL', 101), which the document view answers by making the tool current.
#pragma once

#include "core/geometry/VoRect.h"
#include "core/settings/VoPreferenceObj.h"
#include "image/cursor/VoCursor.h"
#include "ui/controls/VoCtrl.h"

class VoDocumentView;

class VoTool : public VoCtrl {
public:
    VO_CLASS_NAME("VoTool")

    VoTool();
    VoTool(const VoTool&) = delete;
    // Member by member, names, values and defaults, the view and control parts included.
    VoTool& operator=(const VoTool& other);
    // Unregisters the tool's actions before anything else goes.
    ~VoTool() override;

    VoView* Clone() override;
    // The control part and every tool field: members, cursor, flags, press point, preference references.
    virtual void CopyFrom(const VoTool& source);
    using VoCtrl::CopyFrom;

    // Below version 1.0 the tool's fields follow the control's positionally.
    void WriteTo(VoStream& stream) override;
    // Then registers the tool's actions and takes the tool-bar preferences 'AATP', 'DCTP', 'SWTP'.
    void ReadFrom(VoStream& stream) override;

    // The button: the down skin while selected, the over skin while hovered or pressed, then the label.
    void DrawContent(const VoRect& rect) override;
    void DrawSelf(VoImage* target, VoView* owner, const VoRect& area) override;
    // A release over the button activates the tool, or deselects it with "ClickToDeselect".
    void OnMouseUp(const CP_Point& p) override;
    // With 'DCTP' on, toggles the tool bar.
    void OnMouseDoubleClick(const CP_Point& p) override;
    // A tool whose bar goes stops being current: its button is gone, and the shapes it holds belong to
    // the effect the bar was opened for.
    void OnDetached() override;

    // ("CloseType", "CloseID") marks the bar closed; ("ActionType", "ActionID") selects the tool.
    virtual void RegisterToolActions();
    virtual void UnregisterToolActions();
    virtual void ReservedToolHook(int32_t, int32_t) {}

    // Events from the document view, in its own pixels. The base keeps the press point only.
    virtual void MouseDown(const CP_Point& where, VoDocumentView* view);
    virtual void MouseDoubleClick(const CP_Point&, VoDocumentView*) {}
    virtual void MouseUp(const CP_Point&, VoDocumentView*) {}
    virtual void MouseMove(const CP_Point&, VoDocumentView*) {}
    virtual void MouseDrag(const CP_Point&, VoDocumentView*) {}
    virtual void MouseEnter(const CP_Point&, VoDocumentView*) {}
    virtual void MouseLeave(const CP_Point&, VoDocumentView*) {}
    virtual void Idle(const uint32_t&) {}
    // Makes the tool's "Cursor" current.
    virtual void AdjustCursor(const CP_Point& where, VoDocumentView* view);
    // Key names are the toolkit's ("Alt", "Tab", "["); true when the tool used the key.
    virtual bool KeyDown(uint16_t, const char*, VoDocumentView*) { return false; }
    virtual bool KeyUp(uint16_t, const char*, VoDocumentView*) { return false; }
    // Grows the area by the tool's overlay in view pixels; false when it has none.
    virtual bool GetOverlayRect(VoDocumentView*, VoRect&) { return false; }
    // Draws the overlay into the view's offscreen image; incremental is true after a change, when an
    // XOR overlay also erases what it drew before.
    virtual void DrawOverlay(VoDocumentView*, VoRect&, bool) {}
    // Deselecting also returns the button to normal.
    virtual void SetSelected(bool selected, bool redraw);
    // Opens "Styles\ToolBars\<ToolBar>.iqu" in the base folder (where the build copies styles/) and shows it.
    virtual void ShowToolBar();
    // Sends ("CloseType", "CloseID") with false.
    virtual void HideToolBar();
    virtual void SetToolBarShown(bool shown) { toolBarShown_ = shown; }
    virtual bool IsToolBarShown() const { return toolBarShown_; }
    // On a change: ('ATOL', 101), the tool-bar rules, then ("SelectType", "SelectID").
    virtual void SetActive(bool active);
    virtual VoID GetToolID() const { return toolId_.Get(); }

    bool IsSelected() const { return selected_; }
    const CP_Point& GetClickPoint() const { return clickPoint_; }
    VoCursor& GetCursor() { return cursor_; }
    void SetCursorID(VoID id);
    void SetToolID(VoID id) { toolId_ = id; }
    void SetToolBar(const VoString& name) { toolBar_ = name; }
    const VoString& GetToolBar() const { return toolBar_.Get(); }
    void SetClickToDeselect(bool on) { clickToDeselect_ = on; }
    bool GetClickToDeselect() const { return clickToDeselect_.Get(); }
    void SetClosePair(VoID type, int32_t id) {
        closeType_ = type;
        closeId_ = id;
    }
    VoID GetCloseType() const { return closeType_.Get(); }
    int32_t GetCloseID() const { return closeId_.Get(); }
    void SetSelectPair(VoID type, int32_t id) {
        selectType_ = type;
        selectId_ = id;
    }
    VoID GetSelectType() const { return selectType_.Get(); }
    int32_t GetSelectID() const { return selectId_.Get(); }
    // The tool-bar preferences fetched by the last read (null when missing).
    VoBoolPreferenceObj* GetAutoToolBarPreference() const { return autoToolBar_.Get(); }

protected:
    // Sends on a pair the tool's file gives. A pair left unset (type 0) names no message, so nothing
    // goes: a tool without it must not speak on (0, 0). The sender may be null (an anonymous notice).
    static void SendOnFilePair(void* sender, VoID type, int32_t id, VoActionData* data);
    // The integer 0 tools send as a bare notice ("selected", "changed").
    static void SendZeroOnFilePair(void* sender, VoID type, int32_t id);

private:
    // The down skin while selected, the over skin while hovered or pressed; empty for the control's own.
    VoSkinTiles ButtonSkin() const;
    void FetchPreferences();
    void OpenBarIfAuto();

    VoIDMember cursorId_{this, "Cursor", FourCC("HAIR")};
    VoIDMember toolId_{this, "ToolID", 0};
    VoMemberTemplate<VoString> toolBar_{this, "ToolBar", VoString()};
    VoMemberTemplate<bool> clickToDeselect_{this, "ClickToDeselect", true};
    VoIDMember closeType_{this, "CloseType", 0};
    VoInt32Member closeId_{this, "CloseID", 0};
    VoIDMember selectType_{this, "SelectType", 0};
    VoInt32Member selectId_{this, "SelectID", 0};

    VoCursor cursor_{VoString(), FourCC("HAIR")};
    bool selected_ = false;
    bool toolBarShown_ = false;
    CP_Point clickPoint_{};
    VoSmartPtr<VoBoolPreferenceObj> autoToolBar_;     // 'AATP'
    VoSmartPtr<VoBoolPreferenceObj> doubleClickBar_;  // 'DCTP'
    VoSmartPtr<VoBoolPreferenceObj> singleToolBar_;   // 'SWTP'
};
