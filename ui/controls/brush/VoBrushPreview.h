// The brush-tip preview: shows the latest image sent on the pairs it follows, centred (shrunk to fit
// when larger) and inverted. A release asks for the brush dialog on ('BDLG', 1), to answer on the
// preview's own ('BRPV', preview id); an image answered there is shown and sent on
// ("OImgType", "OImgID").
#pragma once

#include "core/actions/VoActionStreamable.h"
#include "core/actions/VoActionTypeIdData.h"
#include "core/actions/VoDirty.h"
#include "core/actions/VoFilePair.h"
#include "core/actions/VoTypedAction.h"
#include "ui/actions/VoImageActionData.h"
#include "ui/controls/VoCtrl.h"
#include "ui/messages/UiMessages.h"

class VoBrushPreview : public VoCtrl, public VoDirty {
public:
    VO_CLASS_NAME("VoBrushPreview")

    static constexpr VoID kPreviewType = brush_msg::kPreviewType;

    VoBrushPreview();
    ~VoBrushPreview() override;

    void WriteTo(VoStream& stream) override;
    // Follows ("ActionType", "ActionID") when either is set and shows that pair's current image.
    void ReadFrom(VoStream& stream) override;
    // A new preview with its own id; the same image, members and preview pair.
    VoView* Clone() override;
    void DrawContent(const VoRect& rect) override;
    void OnMouseUp(const CP_Point& p) override;
    void SetDirty(bool dirty, bool) override { dirty_ = dirty; }
    bool IsDirty() const { return dirty_; }

    virtual VoImage* GetBrushImage() const { return image_.Get(); }
    // Takes a reference and redraws.
    virtual void SetBrushImage(VoImage* image);
    // Shows a chosen image and sends it on the send pair; nothing for null.
    virtual void SendBrushImage(VoImage* image);
    virtual void SetSendBrushPair(VoID type, int32_t id);
    // Follows (type, id) instead of the pair followed before.
    virtual void SetPreviewPair(VoID type, int32_t id);
    virtual int32_t GetPreviewID() const { return previewId_; }

    VoID GetSendType() const { return sendType_.Get(); }
    int32_t GetSendID() const { return sendId_.Get(); }
    VoID GetPreviewPairType() const { return previewType_; }
    int32_t GetPreviewPairID() const { return previewPairId_; }
    bool GetNoLimit() const { return noLimit_.Get(); }
    bool GetNoOpacity() const { return noOpacity_.Get(); }

    // Where the image goes in a preview of the given size: 1:1 and centred, or fitted when larger.
    static VoRect PlaceImage(int32_t imageWidth, int32_t imageHeight, const VoRect& frame);

private:
    // Registers an image-member action on the pair, the preview as owner.
    void Follow(VoID type, int32_t id);
    // The pair's current image, when it offers a non-null one.
    void TakeCurrentImage(VoID type, int32_t id);
    // The preview's own pair: its type and the fresh id it was made with, as a control's file pair would be.
    VoFilePair OwnPair() const { return VoFilePair(kPreviewType, previewId_); }

    VoSmartPtr<VoImage> image_;
    VoIDMember sendType_{this, "OImgType", 0};
    VoInt32Member sendId_{this, "OImgID", 0};
    VoID previewType_ = 0;
    int32_t previewPairId_ = 0;
    int32_t previewId_;
    VoMemberTemplate<bool> noLimit_{this, "NoLimit", false};
    VoMemberTemplate<bool> noOpacity_{this, "NoOpacity", false};
    // The view pair registered at reading, removed again by the destructor.
    VoID followedType_ = 0;
    int32_t followedId_ = 0;
    bool followsViewPair_ = false;
};

// Registered for ('BRPV', preview id): a chosen image for that preview is shown and sent on.
class VoBrushPreviewAction : public VoTypedAction<VoImageActionData, VoActionStreamable> {
public:
    VO_CLASS_NAME("VoBrushPreviewAction")
    VoActionStreamable* Clone() const override { return new VoBrushPreviewAction(*this); }
    void SetTarget(VoActionTarget* target) override;
    void Take(void* sender, VoImageActionData& payload) override;
    VoBrushPreview* GetPreview() const { return preview_; }

private:
    VoBrushPreview* preview_ = nullptr;
};

// A VoActionTypeIdData payload becomes the target preview's followed pair.
class VoSetPrevAction : public VoTypedAction<VoActionTypeIdData, VoActionStreamable> {
public:
    VO_CLASS_NAME("VoSetPrevAction")
    VoActionStreamable* Clone() const override { return new VoSetPrevAction(*this); }
    void Take(void* sender, VoActionTypeIdData& payload) override;
};

// A VoActionTypeIdData payload becomes the target preview's send pair.
class VoSetSendBrushAction : public VoTypedAction<VoActionTypeIdData, VoActionStreamable> {
public:
    VO_CLASS_NAME("VoSetSendBrushAction")
    VoActionStreamable* Clone() const override { return new VoSetSendBrushAction(*this); }
    void Take(void* sender, VoActionTypeIdData& payload) override;
};
