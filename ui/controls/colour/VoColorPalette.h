// The modal colour dialog: one colour held as hue, saturation and brightness and as 8-bit channels, its
// controls kept in step through 'Cpal' actions, picking from anywhere in the application window with a
// press outside the dialog, and on OK the colour sent to the pair its opener gave it. Its layout comes
// from ".Styles\Dialogs\Colorpicker.iqu". The hue bar paints the spectrum behind the hue slider. Beside
// the slice, colours come whole from the wheel, the grey strip and the swatches (their opacity left to
// the dialog's own); a swatch frame in the layout opens on the default set and takes the colour as a
// new swatch.
#pragma once

#include "image/cursor/VoCursor.h"
#include "image/pixels/PxHsba.h"
#include "image/pixels/PxRgbaBytes.h"
#include "ui/controls/VoColorPaletteBase.h"
#include "ui/messages/UiMessages.h"

class VoColorPalette : public VoColorPaletteBase {
public:
    VO_CLASS_NAME("VoColorPalette")

    static constexpr VoID kPaletteType = colour_palette_msg::kType;
    static constexpr VoID kNumbersType = colour_palette_msg::kNumbersType;

    VoColorPalette() = default;
    ~VoColorPalette() override = default;

    // The modal window's reading, the cursor resolved, then OnRead.
    void ReadFrom(VoStream& stream) override;
    VoView* Clone() override;
    // Announces itself when asked to, shows, becomes the application window's front dialog and
    // captures the mouse.
    void Show(bool redraw = true) override;
    // Lets the mouse go and hides, always redrawn.
    void Hide(bool redraw = true) override;
    void OnMouseDown(const CP_Point& p) override;
    void OnMouseDrag(const CP_Point& p) override;
    void OnMouseUp(const CP_Point& p) override;
    void OnMouseMove(const CP_Point& p) override;
    // Acts on the id alone.
    bool ApplyActionData(VoID type, int32_t id, VoActionData* data) override;
    VoSmartPtr<VoActionData> MakeActionData(void* requester, VoID type, int32_t id) override;

    // Hooks: after reading, and on OK with the chosen colour.
    virtual void OnRead(VoColorPalette*) {}
    virtual void OnColorChosen(const PxHsba&) {}
    // The opening colour; the brightness is raised by one (to at most 100) so black opens as a dark
    // grey. The slice, the opening-colour swatch and every control follow.
    void SetColor(const PxRgba64& colour, bool keepAlpha) override;
    // The 8-bit channels widened by 257.
    virtual PxRgba64 GetColor() const;
    // The colour's numbers for a colour-naming dialog (colour_palette_msg::kNaming...).
    virtual void SendColorNumbers(const PxRgba64& colour);
    void SetTarget(VoID type, int32_t id) override {
        targetType_ = type;
        targetId_ = id;
    }
    void SetNotifyOnShow(bool notify) override { notifyOnShow_ = notify; }
    // Sends the colour to every control but the one of that id (0: all).
    virtual void SyncControls(int32_t except);

    const PxHsba& GetHSB() const { return hsb_; }
    const PxRgbaBytes& GetBytes() const { return bytes_; }
    VoID GetTargetType() const { return targetType_; }
    int32_t GetTargetID() const { return targetId_; }
    bool GetNotifyOnShow() const { return notifyOnShow_; }
    VoCursor& GetDocCursor() { return docCursor_; }

private:
    // Takes the application window's composed pixel under p (dialog coordinates); nothing outside it.
    void PickAt(const CP_Point& p);
    // The colour's channels, the opacity kept; a transparent colour (nothing under a pick) is ignored.
    void TakeColour(const VoColorActionData& colour);
    bool Inside(const CP_Point& p) const;
    // Hides and leaves the application window's dialogs (this may be the dialog's last reference).
    void Close();
    void SendPalette(VoMessage message, VoActionData* data);
    void OpenColorNaming();

    bool notifyOnShow_ = false;
    PxHsba hsb_;
    PxRgbaBytes bytes_;
    VoID targetType_ = 0;
    int32_t targetId_ = 0;
    VoIDMember sliceType_{this, "ColorSliceActionType", kPaletteType};
    VoInt32Member sliceId_{this, "ColorSliceActionID", colour_palette_msg::kSlice.id};
    VoIDMember docCursorId_{this, "DocCursor", FourCC("HAIR")};
    VoCursor docCursor_{VoString(), FourCC("HAIR")};
    bool buttonDown_ = false;
    // Set while the controls are sent the colour, so the wheel's echo of it is not taken back.
    bool syncing_ = false;
};

// The spectrum from red at the top through yellow, green, cyan, blue and magenta to red at the bottom.
class VoHueBar : public VoView {
public:
    VO_CLASS_NAME("VoHueBar")
    VoView* Clone() override;
    void DrawContent(const VoRect& rect) override;
};
