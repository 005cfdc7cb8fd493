// The palette's dialog and list actions: the keyword dialog and the colour-group dialog (a modal window
// read from an interface file, its list view filled from the palette), handing an edited keyword list to
// the palette, and selecting or deselecting every layer. The target is the layers palette.
#pragma once

#include "app/docactions/VoPlainActionKind.h"
#include "app/layers/VoLayerViewListData.h"
#include "core/actions/VoTypedAction.h"

class VoLayerView;
class VoView;

class VoOpenKeyWordAction : public VoActionStreamable {
public:
    VO_CLASS_NAME("VoOpenKeyWordAction")
    VoOpenKeyWordAction() = default;
    VoOpenKeyWordAction(const VoOpenKeyWordAction&) = default;

    // After the action's own members, unnamed: the interface file's name, then the list view's id.
    void WriteTo(VoStream& stream) override;
    void ReadFrom(VoStream& stream) override;
    VoActionStreamable* Clone() const override { return new VoOpenKeyWordAction(*this); }
    void Execute(void* sender, VoID type, int32_t id, VoActionData* data) override;

    // Opens the window and fills its list view from the palette.
    virtual void OpenWindow();

    const VoString& GetInterfaceFile() const { return file_; }
    void SetInterfaceFile(const VoString& file) { file_ = file; }
    int32_t GetViewID() const { return viewId_; }
    void SetViewID(int32_t id) { viewId_ = id; }

protected:
    VoLayerView* Palette() const;
    // The window of the interface file, opened as the current modal window; null when the file holds
    // none. The caller fills it, then shows it.
    VoView* OpenModalWindow();

private:
    VoString file_;
    int32_t viewId_ = 0;
};

class VoOpenShowColorAction : public VoOpenKeyWordAction {
public:
    VO_CLASS_NAME("VoOpenShowColorAction")
    VoActionStreamable* Clone() const override { return new VoOpenShowColorAction(*this); }
    void OpenWindow() override;
};

// A keyword-list payload (VoKeyWordVectorData) replaces the palette's keywords; the rows follow.
VO_TYPED_ACTION(VoSetKeyListAction, VoKeyWordVectorData, VoActionStreamable)
VO_PLAIN_ACTION_KIND(VoSelectAllAction);
VO_PLAIN_ACTION_KIND(VoDeSelectAllAction);
