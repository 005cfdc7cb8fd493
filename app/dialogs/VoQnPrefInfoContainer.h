// The view of the preferences-and-information dialog that its controls talk to by action id alone. It
// works on a copy of the render, proxy, tooltip and information-bar settings taken when the dialog is
// read, writes them back on OK (3) and drops them on Cancel (2); the interface colour, the panel texture,
// the main skin, the warning switch and the pixel/inch choice act at once. It also opens the About
// window (401) and a further dialog named by its "Path" (21).
#pragma once

#include "core/actions/VoMessage.h"
#include "core/streaming/members/VoMemberTemplates.h"
#include "ui/views/VoView.h"

class VoQnPrefInfoContainer : public VoView {
public:
    VO_CLASS_NAME("VoQnPrefInfoContainer")

    // The working values from the settings; a preference the settings lack starts neutral: a render
    // delay of 1, a last delay of 0, flavour 0, tooltips off, the warning on.
    VoQnPrefInfoContainer();
    VoView* Clone() override;
    bool ApplyActionData(VoID type, int32_t id, VoActionData* data) override;
    VoSmartPtr<VoActionData> MakeActionData(void* requester, VoID type, int32_t id) override;
    virtual VoString GetPath() const { return path_.Get(); }
    virtual void SetPath(const VoString& path) { path_ = path; }
    // The 'Abox' window, told the version ('verS') and that it opened; nothing when it cannot be read.
    virtual void OpenAboutWindow();

    int32_t GetRenderDelay() const { return renderDelay_; }
    int32_t GetLastDelay() const { return lastDelay_; }
    int32_t GetFlavorHue() const { return flavorHue_; }
    int32_t GetProxySize() const { return proxySize_; }
    bool GetProxyOn() const { return proxyOn_; }
    bool GetToolTips() const { return toolTips_; }
    bool GetWarn() const { return warn_; }
    bool GetSizeInPixels() const { return sizeInPixels_; }
    bool GetFlPlSwitch() const { return flPl_; }
    bool GetInPlSwitch() const { return inPl_; }

private:
    void Commit();
    void ChooseFlavor(int32_t id);
    void ChooseTexture(int32_t id);
    void OpenFurtherDialog();
    // Sent from the container, so its own view actions skip it.
    void SendFromHere(VoMessage message, VoActionData* data);

    int32_t renderDelay_ = 1;
    int32_t lastDelay_ = 0;
    int32_t flavorHue_ = 0;
    VoMemberTemplate<VoString> path_{this, "Path", VoString()};
    bool proxyOn_ = false;
    bool toolTips_ = false;
    bool rolloverPreview_ = false;
    bool flPl_ = false;
    bool inPl_ = false;
    bool inPlPresent_ = false;
    bool sizeInPixels_ = false;
    bool warn_ = true;
    int32_t proxySize_ = 0;
};
