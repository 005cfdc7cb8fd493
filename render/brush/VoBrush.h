// The soft disc brush that recorded strokes are painted with: an 8-bit tip built from Diameter,
// Softness and Opacity (optionally shaped by the grey values of an image), a resized copy of it for
// painting, a cursor image of its outline for the current zoom, and, for zooms too large for a
// cursor, its outline traced into polylines.
#pragma once

#include <cstdint>

#include "core/VoTypes.h"
#include "core/geometry/VoPolyPolyLine.h"
#include "core/streaming/VoStreamable.h"
#include "image/core/VoImage.h"
#include "image/cursor/VoCursor.h"
#include "platform/VoSmartPtr.h"

class VoBrush : public VoStreamable {
public:
    VO_CLASS_NAME("VoBrush")

    VoBrush();
    // Takes a reference on the shape image (may be null).
    VoBrush(float diameter, float softness, float opacity, float spacing, VoImage* shapeImage);
    // Copies share the shape, tip and scaled-tip images and have their own cursor and outline.
    VoBrush(const VoBrush& other);
    VoBrush& operator=(const VoBrush& other);
    ~VoBrush() override;

    // Diameter, Softness, Opacity and Spacing as named values, then "HasOriginal" and the shape image.
    void WriteTo(VoStream& stream) override;
    // Reading sets every dirty flag.
    void ReadFrom(VoStream& stream) override;

    // A new brush of the same settings and state (count 1, the caller's).
    virtual VoBrush* Clone() const;
    // Rebuilds the tip when its settings changed; a tip shared with a copy is rebuilt into a fresh
    // image, so the copy never changes its source's tip.
    virtual void BuildTip();
    // The tip resized by the scale (at least 1 x 1), kept until another size is asked for. The tip
    // must have been built. The angle turns only the tips of a multi-tip brush. Null for a scale that is
    // not a positive finite number or that makes a side longer than 16384.
    virtual const VoSmartPtr<VoImage>& GetScaledTip(float scale, float angle);

    float GetDiameter() const { return diameter_; }
    float GetSoftness() const { return softness_; }
    float GetOpacity() const { return opacity_; }
    float GetSpacing() const { return spacing_; }
    // A change of more than 1e-5 sets the dirty flags; a diameter that is not finite is ignored.
    void SetDiameter(float diameter);
    void SetSoftness(float softness);
    void SetSpacing(float spacing);
    // Values outside 0..1 (and NaN) are ignored.
    void SetOpacity(float opacity);
    // Spacing x Diameter.
    float GetSpacingPixels() const { return spacing_ * diameter_; }

    void SetShapeImage(VoImage* image);
    VoImage* GetShapeImage() const { return shapeImage_.Get(); }
    // The built tip's size, 0 while there is none; never rebuilds.
    int32_t GetTipWidth() const { return tip_ ? tip_->GetWidth() : 0; }
    int32_t GetTipHeight() const { return tip_ ? tip_->GetHeight() : 0; }
    // The sides BuildTip would give the tip with the present diameter and shape.
    void GetTipSides(int32_t& w, int32_t& h) const { TipSize(shapeImage_.Get(), w, h); }
    VoImage* GetTip() const { return tip_.Get(); }
    // Fills a tip of GetTipSides' sides with the pixels BuildTip would give it, in an image the caller
    // holds (memory it shares among many tips); the brush's own tip is left as it is.
    void FillTip(VoImage& tip) const { FillSoftDisc(tip, shapeImage_.Get()); }
    // Rows y0..y1 - 1 of such a tip, with `shape` standing for the brush's shape (the caller's pointer, so
    // that threads filling rows of one tip share no count of references): a large tip is filled by many
    // threads, a band of its rows each.
    void FillTipRows(VoImage& tip, const VoImage* shape, int32_t y0, int32_t y1) const {
        FillSoftDiscRows(tip, shape, y0, y1);
    }

    // A plain one-byte shape's samples at each pixel of a w x h tip, as the tip's bilinear sampling takes
    // them: a tip of those sides built with the result as its shape has the bytes it has with the shape
    // (its own pixels are taken as they are), without sampling again. Null for any other kind of image.
    static VoSmartPtr<VoImage> ShapeAtTipSides(const VoImage& shape, int32_t w, int32_t h);

    // Whether the tip at that scale is larger than the platform's largest cursor.
    bool ExceedsCursorSize(float scale) const;
    // The cursor showing the tip's outline at that scale, rebuilt when the scale or the tip changed.
    VoCursor& GetCursor(float scale);
    // The cursor image: the tip's soft edge in green and its hard edge in red, centred in a square of
    // 16 to MaxCursorSize pixels, the hot spot marked by full blue; a green cross when the tip does not
    // fit. Builds the tip first when it is dirty.
    VoSmartPtr<VoImage> BuildCursorImage(float scale);
    // The outline traced from the current tip at that scale (level 20, and level 200 too for Softness
    // above 0.1). The tip must have been built once. Empty where GetScaledTip gives null.
    const VoPolyPolyLine& GetOutline(float scale);
    // The tracing tolerance for a tip shown that many pixels wide.
    static float OutlineTolerance(float displayedWidth);

    // Stores the four settings as a brush-setting preference under the id.
    void StorePreference(VoID id) const;

    bool IsTipDirty() const { return tipDirty_; }
    bool IsCursorDirty() const { return cursorDirty_; }
    bool IsOutlineDirty() const { return outlineDirty_; }

    // The largest side of a scaled tip or traced outline: a 2048 brush at zoom 8.
    static constexpr int32_t kMaxScaledTipSide = 16384;
    // The sides of the tip at the scale (each at least 1); false for a scale that is not a positive
    // finite number or a side beyond kMaxScaledTipSide, so that nothing of gigabytes is allocated.
    static bool ScaledTipSides(const VoImage& tip, float scale, int32_t& w, int32_t& h);

protected:
    void SetDirty();
    // The tip's own side for the diameter: trunc(diameter + 0.99), at least 1; its height follows the
    // aspect of a W x H image when one is given.
    void TipSize(const VoImage* aspectImage, int32_t& w, int32_t& h) const;
    // A w x h alpha image in the slot: made, kept, or resized (with the mode); a fresh one when the
    // image in the slot is shared with another holder.
    static void PrepareTipImage(VoSmartPtr<VoImage>& slot, int32_t w, int32_t h, VoResampleMode mode);
    // Fills the tip with the soft disc, each value times the shape image's sample when one is given.
    void FillSoftDisc(VoImage& tip, const VoImage* shape) const;
    void FillSoftDiscRows(VoImage& tip, const VoImage* shape, int32_t y0, int32_t y1) const;

    float diameter_ = 20.0f;
    float softness_ = 1.0f;
    float opacity_ = 1.0f;
    float spacing_ = 0.25f;
    float cursorScale_ = 1.0f;
    float outlineScale_ = 1.0f;
    bool tipDirty_ = true;
    bool cursorDirty_ = true;
    VoSmartPtr<VoImage> shapeImage_;
    VoSmartPtr<VoImage> tip_;
    VoCursor cursor_;
    VoSmartPtr<VoImage> scaledTip_;
    VoPolyPolyLine outline_;
    bool outlineDirty_ = true;
};
