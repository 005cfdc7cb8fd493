// A grid of colour swatches. A click selects a cell and sends its colour to the view's own pair and to
// the active colour chip; a double click edits the swatch in the colour dialog. The set travels as a
// colour-stop list, and is saved to and loaded from swatch files (".iqp": a count, then one brace group
// of "Color" and "Pos" per swatch) through the save dialog and the file browser.
#pragma once

#include "core/actions/VoActionData.h"
#include "image/pixels/PxRgbaBytes.h"
#include "render/color/VoColorPosList.h"
#include "ui/messages/UiMessages.h"
#include "ui/views/VoView.h"

class CP_FileSpec;

class VoSwatchFrame : public VoView {
public:
    VO_CLASS_NAME("VoSwatchFrame")

    static constexpr VoID kFrameType = swatch_msg::kType;
    // More swatches than this in a file is a damaged file.
    static constexpr int32_t kMaxSwatches = 65536;

    VoSwatchFrame() = default;
    ~VoSwatchFrame() override = default;

    VoView* Clone() override;
    // The skin, the swatch cells, and the skin once more over them.
    void DrawContent(const VoRect& rect) override;
    // Selects the cell under the point and sends its colour.
    void OnMouseDown(const CP_Point& p) override;
    // Selects the cell and opens the colour dialog on it.
    void OnMouseDoubleClick(const CP_Point& p) override;
    bool ApplyActionData(VoID type, int32_t id, VoActionData* data) override;

    // The colour dialog on the selected swatch, answering on ('sWFr', 4003); nothing without one, nor
    // while a colour dialog is open (the frame's own, when the frame stands in it).
    virtual void OpenColorPicker();
    // The selected swatch's high bytes; transparent black when no swatch is selected.
    virtual PxRgbaBytes GetSelectedColor() const;
    // "SelY" x "TotalAcross" + "SelX".
    virtual int32_t GetSelectedIndex() const;

    // A failed open or read leaves the set as it was; false then.
    bool LoadFrom(const CP_FileSpec& spec);
    // The set the save dialog offers first (the swatch folder's file of the default-name text), else the
    // shipped "Swatches" set; false when neither reads.
    bool LoadDefaultSet();
    // A new swatch after the last, selected; in a full grid the selected swatch takes the colour. The set
    // is sent on after either.
    void AddSwatch(const PxRgba64& colour);
    // Asks for a file and writes the set and its thumbnail; a failure is shown and keeps the set.
    void Save();
    void OpenBrowser();

    const VoColorPosList& GetSwatches() const { return swatches_; }
    void SetSwatches(const VoColorPosList& set) { swatches_ = set; }
    VoPoint GetLastClicked() const { return lastClicked_.Get(); }
    int32_t GetSelX() const { return selX_.Get(); }
    int32_t GetSelY() const { return selY_.Get(); }
    int32_t GetTotalAcross() const { return totalAcross_.Get(); }
    int32_t GetTotalDown() const { return totalDown_.Get(); }

private:
    // Cell sizes; false for a grid without cells (a zero count, or a view smaller than its grid).
    bool CellSize(int32_t& width, int32_t& height) const;
    bool HasSelectedSwatch() const;
    // Steps 1 to 3 of a press: the view's press, "LastClicked", the cell; false without cells.
    bool SelectAt(const CP_Point& p);
    void SendSelected();
    void SendSet();
    // Writes the set and the thumbnail; throws what the files throw.
    void WriteFiles(const CP_FileSpec& spec);
    void ReportSaveFailure();

    VoStreamingArrayTemplate<VoPoint> lastClicked_{this, "LastClicked", VoPoint(0, 0)};
    VoInt32Member totalAcross_{this, "TotalAcross", 0};
    VoInt32Member totalDown_{this, "TotalDown", 0};
    VoMemberTemplate<VoString> swatchPath_{this, "SwatchPath", VoString()};
    VoIDMember swatchType_{this, "SwatchActionType", kFrameType};
    VoIDMember loadId_{this, "LoadSwatchActionID", swatch_msg::kLoad.id};
    VoIDMember saveId_{this, "SaveSwatchActionID", swatch_msg::kSave.id};
    VoIDMember posListId_{this, "ColorPosListID", swatch_msg::kSwatches.id};
    VoIDMember chipId_{this, "ActiveColorChipID", swatch_msg::kActiveChip.id};
    VoInt32Member selX_{this, "SelX", 0};
    VoInt32Member selY_{this, "SelY", 0};
    VoColorPosList swatches_;
};
