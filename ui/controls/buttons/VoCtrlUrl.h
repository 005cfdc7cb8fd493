// A control that opens an address when released: "http://" + "URL", or a path preference as a file
// address (mode 1) or as it stands (mode 2), handed to the desktop's opener.
#pragma once

#include "core/actions/VoActionStreamable.h"
#include "core/actions/VoTypedAction.h"
#include "ui/controls/VoCtrl.h"

class VoCtrlUrl : public VoCtrl {
public:
    VO_CLASS_NAME("VoCtrlUrl")
    using VoCtrl::VoCtrl;

    // Older streams add the address, as "Url", after the control's block.
    void WriteTo(VoStream& stream) override;
    void ReadFrom(VoStream& stream) override;
    VoView* Clone() override;
    // Every release that reaches the control opens the address; there is no inside test.
    void OnMouseUp(const CP_Point& p) override;

    virtual void ClearOffscreen();
    virtual void SetUrl(const VoString& url) { url_ = url; }
    // False when the preference of modes 1 and 2 is missing or the opener refused the address.
    virtual bool OpenUrl();
    virtual bool ShellOpen(const VoString& address);

    const VoString& GetUrl() const { return url_.Get(); }
    int32_t GetUrlMode() const { return fromGlobal_.Get(); }
    VoID GetGlobalID() const { return globalId_.Get(); }
    // The address OpenUrl would open; false when the preference is missing.
    bool BuildAddress(VoString& address) const;

private:
    VoMemberTemplate<VoString> url_{this, "URL", VoString()};
    VoInt32Member fromGlobal_{this, "GetUrlFromGlobal", 0};
    VoIDMember globalId_{this, "GlobalID", 0};
};

// A string payload becomes the target link's address, without a redraw.
class VoSetUrlAction : public VoTypedAction<VoStringActionData, VoActionStreamable> {
public:
    VO_CLASS_NAME("VoSetUrlAction")
    void Take(void* sender, VoStringActionData& payload) override;
    VoActionStreamable* Clone() const override { return new VoSetUrlAction(*this); }
};

// Opens the target link's address.
class VoOpenUrlAction : public VoActionStreamable {
public:
    VO_CLASS_NAME("VoOpenUrlAction")
    void Execute(void* sender, VoID type, int32_t id, VoActionData* data) override;
    VoActionStreamable* Clone() const override { return new VoOpenUrlAction(*this); }
};
