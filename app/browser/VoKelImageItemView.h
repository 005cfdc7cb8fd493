// One item of the browser's thumbnail grid, read from the item layout file: the name ('flNM') under the
// thumbnail view ('ImIt'). A click selects it and asks the list to report its file; a double click asks
// the browser to choose it.
#pragma once

#include "image/core/VoImage.h"
#include "ui/views/VoView.h"

inline constexpr VoID kKelThumbPane = FourCC("ImIt");

class VoKelImageItemView : public VoView {
public:
    VO_CLASS_NAME("VoKelImageItemView")

    VoView* Clone() override;
    // The drawn area in the selection colour when highlighted, transparent otherwise.
    void DrawContent(const VoRect& rect) override;
    void OnMouseDoubleClick(const CP_Point& p) override;
    void OnMouseDown(const CP_Point& p) override;
    // The release that ends a double click sends ('KelC', 2); any other selects an item not yet
    // selected: ('KeFl', 2) for the other items, ('KeIL', 1) for the list. The base's release handling
    // is not run.
    void OnMouseUp(const CP_Point& p) override;
    // Id 2: a chosen item goes back to plain.
    bool ApplyActionData(VoID type, int32_t id, VoActionData* data) override;

    virtual VoString GetName() const { return name_; }
    virtual void SetName(const VoString& name) { name_ = name; }
    virtual void SetHighlighted(bool highlighted) { highlighted_ = highlighted; }
    virtual bool IsHighlighted() const { return highlighted_; }
    virtual bool IsChosen() const { return chosen_; }
    virtual void SetChosen(bool chosen) { chosen_ = chosen; }
    virtual VoSmartPtr<VoImage> GetImage() const { return image_; }
    virtual void SetImage(const VoSmartPtr<VoImage>& image) { image_ = image; }
    // The view part and every field of the item, onto a new item of this class or a derived one.
    void CopyItemPart(const VoKelImageItemView& source);

private:
    bool doubleClicked_ = false;
    VoString name_;
    bool highlighted_ = false;
    bool chosen_ = false;
    VoSmartPtr<VoImage> image_;
};
