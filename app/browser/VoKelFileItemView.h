// One row of the browser's file list, read from the file-row file: the file's name ('flNM'); a press
// makes it the chosen row and asks the list to report it.
#pragma once

#include "ui/views/VoView.h"

inline constexpr VoID kKelFileNamePane = FourCC("flNM");

class VoKelFileItemView : public VoView {
public:
    VO_CLASS_NAME("VoKelFileItemView")

    VoView* Clone() override;
    // The drawn area in the selection colour when highlighted, transparent white otherwise.
    void DrawContent(const VoRect& rect) override;
    // On a row not chosen: chosen, ('KeFl', 2) for the other rows, ('KeFl', 1) for the list.
    void OnMouseDown(const CP_Point& p) override;
    // Id 2: back to plain.
    bool ApplyActionData(VoID type, int32_t id, VoActionData* data) override;

    virtual VoString GetName() const { return name_; }
    virtual void SetName(const VoString& name) { name_ = name; }
    virtual void SetHighlighted(bool highlighted) { highlighted_ = highlighted; }
    virtual bool IsHighlighted() const { return highlighted_; }
    virtual bool IsChosen() const { return chosen_; }
    virtual void SetChosen(bool chosen) { chosen_ = chosen; }

private:
    VoString name_;
    bool highlighted_ = false;
    bool chosen_ = false;
};
