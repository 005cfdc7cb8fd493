// A photo layer that takes its picture from the picture browser and fits it into its placement with
// the picture's own aspect ratio. It renders and handles placements exactly as the photo layer does.
#pragma once

#include <cstdint>

#include "effects/messages/EffectMessages.h"
#include "effects/special/VoPhotoLayer.h"
#include "platform/CP_FileSpec.h"

class VoAdornmentLayer : public VoPhotoLayer {
public:
    VO_CLASS_NAME("VoAdornmentLayer")

    // The picture chooser: the browser sends ('SspT', 1099) with the chosen file.
    static constexpr VoID kChooserType = adornment_msg::kChooserType;
    static constexpr int32_t kChosenID = adornment_msg::kChosen.id;
    static constexpr int32_t kBrowseID = photo::kChoosePicture.id;
    // The browser's actions: the window to show, then the category to show in it.
    // The path preference naming the browser's interface file.
    static constexpr VoID kBrowserFilePreference = FourCC("KelD");

    VoAdornmentLayer();
    ~VoAdornmentLayer() override;

    VoLayer* Clone() const override;

    // Loads the picture of the file and fits the first placement to it; an unreadable file changes
    // nothing.
    virtual void LoadPicture(const CP_FileSpec& spec);
    // Opens the picture browser on this layer's category; the browser answers with ('SspT', 1099).
    virtual void BrowsePictures();
    // Cuts the last component (and the separators around it) off a path: "C:\A\B\" and "C:\A\B" give
    // "C:\A"; a path with no separator before its last component stays whole. '\' and '/' separate.
    virtual void StripLastPathComponent(VoString& path) const;

    int32_t GetBrowserCategory() const { return browserCategory_; }

    // The hook through which the view toolkit takes the view of an id out of a window read from an
    // interface file (the browser shows no 'OPEN' button here); none is registered without the toolkit.
    using RemoveViewHook = void (*)(VoStreamable* window, VoID viewID);
    static void SetRemoveViewHook(RemoveViewHook hook);

protected:
    // The picture of the file, taken with its path and name; null (and nothing changed) when the file
    // gives none.
    VoImagePtr TakePictureOf(const CP_FileSpec& spec);
    void CopyAdornmentParts(const VoAdornmentLayer& other);
    // The photo layer's rows with the browse button's and the browser's answer's own.
    const VoPanelLinkTable& LinkTable() const override;
    bool ReceiveCustomLink(const VoPanelLink& row, VoActionData* data) override;

    // 6 for adornments, 7 for overlays; not streamed.
    int32_t browserCategory_ = 6;
};
