// The image chooser: a drop-down menu through which a tool picks the picture it works from (an image
// file, one of two kinds of empty image layer, the base picture or a top-level layer of the active
// document). The choice comes back as one VoLayerActionData on the opener's layer pair, followed by an
// integer 0 on its tool-select pair.
#pragma once

#include "core/actions/VoActionStreamable.h"
#include "ui/menus/VoMenu.h"
#include "ui/menus/VoMenuItem.h"

class VoLayer;
class VoSelectImageMenuItem;

class VoSelectImageMenu : public VoMenu {
public:
    VO_CLASS_NAME("VoSelectImageMenu")

    // Below 1.0 the layer pair follows the menu as two four-character codes.
    void WriteTo(VoStream& stream) override;
    void ReadFrom(VoStream& stream) override;
    VoView* Clone() override;
    // Gives 'THRD' the base layer, lists the document's layers when asked to, then opens the list.
    void OnMouseDown(const CP_Point& p) override;

    // A further layer item right below the template, added to the list and shown.
    virtual void AddItemLike(VoSelectImageMenuItem* item, VoLayer* layer);
    virtual VoID GetLayerActionType() const { return layerType_.Get(); }
    virtual int32_t GetLayerActionID() const { return static_cast<int32_t>(layerId_.Get()); }
    virtual void SetLayerAction(VoID type, int32_t id) {
        layerType_ = type;
        layerId_ = static_cast<VoID>(id);
    }
    virtual VoID GetToolSelectType() const { return toolType_.Get(); }
    virtual int32_t GetToolSelectID() const { return static_cast<int32_t>(toolId_.Get()); }
    virtual void SetToolSelectType(VoID type) { toolType_ = type; }
    virtual void SetToolSelectID(int32_t id) { toolId_ = static_cast<VoID>(id); }
    virtual void SetShowLayers(bool show) { showLayers_ = show; }
    virtual bool GetShowLayers() const { return showLayers_; }

private:
    VoIDMember layerType_{this, "LayerActionType", 0};
    VoIDMember layerId_{this, "LayerActionID", 0};
    VoIDMember toolType_{this, "ToolSelectType", 0};
    VoIDMember toolId_{this, "ToolSelectID", 0};
    bool showLayers_ = false;
};

// An entry that stands for a layer: its release sends the layer on the item's pair and closes the
// chooser.
class VoSelectImageMenuItem : public VoMenuItem {
public:
    VO_CLASS_NAME("VoSelectImageMenuItem")

    VoView* Clone() override;
    void OnMouseUp(const CP_Point& p) override;

    virtual void SetLayer(VoLayer* layer);
    virtual VoLayer* GetLayer() const;

private:
    VoSmartPtr<VoLayer> layer_;
};

// Listed in a chooser's "Actions": what its ActionID stands for (1 an image file, 2 and 4 empty image
// layers, 3 a layer item's choice) goes to the chooser's layer pair, then the tool-select notice.
class VoSelectImageAction : public VoActionStreamable {
public:
    VO_CLASS_NAME("VoSelectImageAction")
    VoActionStreamable* Clone() const override { return new VoSelectImageAction(*this); }
    // The view is also the chooser the choices go to.
    void SetTarget(VoActionTarget* target) override;
    void Execute(void* sender, VoID type, int32_t id, VoActionData* data) override;
    VoSelectImageMenu* GetMenu() const { return menu_; }

private:
    VoSelectImageMenu* menu_ = nullptr;
};

// Opens a chooser at the point (application window coordinates): "SelectImageMenu.iqu" with the file
// flag, else "SelectImageMenuNoTran.iqu". Returns the chooser, or null when its file gives none.
VoSmartPtr<VoSelectImageMenu> ShowSelectImageMenu(const CP_Point& p, VoID layerType, int32_t layerId,
                                                  VoID toolType, int32_t toolId, bool showLayers,
                                                  bool withFile);
VoSmartPtr<VoSelectImageMenu> ShowSelectImageMenuDefault(const CP_Point& p, VoID layerType, int32_t layerId,
                                                         VoID toolType, int32_t toolId);
VoSmartPtr<VoSelectImageMenu> ShowSelectImageMenuNoTran(const CP_Point& p, VoID layerType, int32_t layerId,
                                                        VoID toolType, int32_t toolId);
