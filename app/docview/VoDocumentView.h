// The view of the document window: shows one of the open documents at a zoom and scroll offset over the
// desktop backdrop and the transparency checkerboard, holds the current tool and hands it its events,
// turns change notices into renders, and keeps the list of open documents. The view that last read
// itself is the active one ('ADCV' in the global settings).
#pragma once

#include <vector>

#include "core/geometry/VoDPoint2d.h"
#include "core/geometry/VoPointLists.h"
#include "core/geometry/VoRect.h"
#include "core/idle/VoIdleItem.h"
#include "core/streaming/members/VoMemberTemplates.h"
#include "document/model/VoDocument.h"
#include "document/view/VoDocumentViewPort.h"
#include "image/cursor/VoCursor.h"
#include "tools/VoTool.h"
#include "ui/skins/VoStreamingSkinTiles.h"
#include "ui/views/VoDocumentToolPort.h"
#include "ui/views/VoView.h"

class VoFileAction;
class VoMemoryStream;
class VoGlobalTransparency;
class VoLayer;
class VoQuadTransform;

class VoDocumentView : public VoView, public VoDocumentViewPort, public VoDocumentToolPort {
public:
    VO_CLASS_NAME("VoDocumentView")

    VoDocumentView();
    ~VoDocumentView() override;

    // The view registered under 'ADCV' when it is a document view, else null; no reference added.
    static VoDocumentView* GetActive();
    static VoDocument* GetActiveDocumentOfView();

    // Below version 1.0 the desktop settings follow positionally (read) or as named floats (written).
    void WriteTo(VoStream& stream) override;
    // Then registers the view as the active one and starts its idle ticks.
    void ReadFrom(VoStream& stream) override;
    VoView* Clone() override;
    // Makes the view its window's target and registers its actions.
    void OnAttached() override;
    // A new size keeps the picture in view: see KeepPictureInView.
    void SetSize(const CP_Size& size, bool redraw, bool childRedraw) override;
    void SetSizeFromRect(const CP_Rect& rect, bool redraw, bool childRedraw) override;
    void PreDraw(const VoRect&) override {}
    void DrawContent(const VoRect& rect) override;
    void OnIdle(uint32_t& tick) override;
    // Events go to the current tool with the view; presses exactly on a guide drag the guide instead.
    void OnMouseDoubleClick(const CP_Point& p) override;
    void OnMouseDown(const CP_Point& p) override;
    void OnMouseUp(const CP_Point& p) override;
    void OnMouseMove(const CP_Point& p) override;
    void OnMouseDrag(const CP_Point& p) override;
    void OnMouseEnter(const CP_Point& p) override;
    void OnMouseLeave(const CP_Point& p) override;
    // The tool's cursor, or the arrow without a tool.
    void UpdateCursor(const CP_Point& p) override;
    // The tool first; keys it leaves go to the view's behaviours.
    bool OnKeyDown(uint16_t code, const VoString& name) override;
    bool OnKeyUp(uint16_t code, const VoString& name) override;
    // docview_msg: kRedraw, kRenderAgain after the 'REND' delay, kNeedsRender, kRenderNow.
    bool ApplyActionData(VoID type, int32_t id, VoActionData* data) override;

    // Rendering (never from drawing). A render that drew layers anew sends layerview_msg::kLayersRendered
    // at the next idle pass, once the view has shown it: the layers palette's thumbnails show those
    // layers' images and draw only when told.
    virtual void RenderDocument(VoImagePtr& out, const VoRect& viewArea);
    virtual void UpdateDisplay(bool outset);
    void SetNeedsRender(bool now);
    bool NeedsRender() const { return needsRender_; }

    // The selection outline: a one-bit image of the view's size whose set pixels are the view pixels on
    // the edge of the applying selection mask, rebuilt after the display was declared stale, and its
    // stripes stepped on each idle tick while the blit arms them.
    virtual void PrepareSelectionEdges();
    virtual void BuildSelectionEdges();
    virtual void ComputeSelectionBounds();
    virtual void AnimateSelectionOutline();
    // (0, 0, 0, 0) while the bounds are not current.
    virtual void GetSelectionBounds(VoRect& out) const;
    VoImage* GetSelectionEdges() const { return selectionEdges_.Get(); }
    uint32_t GetMarchPhase() const { return marchPhase_; }
    bool IsSelectionAnimating() const { return selectionAnimating_; }

    // The current tool.
    virtual void SetCurrentTool(VoTool* tool, bool activate);
    virtual void RestorePreviousTool();
    virtual void DrawToolOverlay(const VoRect& area, bool flag);
    virtual void SwitchToolTemporarily(VoID type) override;
    VoTool* GetCurrentTool() const { return currentTool_.Get(); }
    VoTool* GetPreviousTool() const { return previousTool_.Get(); }

    // Coordinates: view = document x zoom + scroll; integer results truncate toward zero. Each stores its
    // result back into its in-and-out argument as well.
    CP_Point DocumentToViewPoint(CP_Point& out, VoPoint& p) const;
    CP_Point ViewToDocumentPoint(CP_Point& out, VoPoint& p) const;
    void DocumentToViewDPoint(VoDPoint2d& p) const;
    void ViewToDocumentDPoint(VoDPoint2d& p) const;
    VoRect DocumentToViewRect(VoRect& out, VoRect& r, bool inclusive) const;
    // With inclusive, a zoomed-out rectangle reaches to the last document pixel under its last view pixel
    // (a view pixel then stands for every document pixel whose left edge maps into it), never past the
    // document's own last pixel.
    VoRect ViewToDocumentRect(VoRect& out, VoRect& r, bool inclusive = false) const;
    void ClipToDocument(VoRect& r) const;
    void GetVisibleDocumentRect(VoRect& out) const;
    void ClampToParent(VoView* view);
    // The one-bit overlay image, grown to cover (0, 0) .. (r.right, r.bottom); it keeps its pixels.
    VoImage* GetOverlayImage(const VoRect& r);
    // Draws the lines into the offscreen image, in order. With useMask the overlay image, cleared over
    // the whole offscreen image first, lets a pixel that several lines cross be drawn (inverted) once.
    // The caller updates the screen.
    virtual void DrawLineList(const std::vector<VoPointList>& lines, bool useMask);
    // The icon a drag shows for what the stream holds: a stream written by MakeDragStream with an image
    // layer, an effect layer or a picture gives the skin's tile for that kind; anything else, a stream
    // that reads as nothing, or a skin without the tile gives null. Only layer and picture classes are
    // built from the stream.
    virtual VoSmartPtr<VoImage> GetDragIcon(const VoSmartPtr<CP_M_ReferenceCounted>& object);
    // A new memory stream holding the object as a drag carries it, at position 0.
    static VoSmartPtr<VoMemoryStream> MakeDragStream(VoStreamable& object);

    virtual VoLayer* GetActiveLayer(char mode);

    // Accessors.
    virtual VoDocument* GetDocument() const override { return document_.Get(); }
    virtual VoPoint GetScrollOffset() const { return scrollOffset_; }
    virtual void SetScrollOffset(const VoPoint& p) { scrollOffset_ = p; }
    virtual void GetZoom(float& x, float& y) const {
        x = zoomX_;
        y = zoomY_;
    }
    // A zoom that is not positive and finite is never stored.
    virtual void SetZoom(float x, float y);
    virtual void ResetPosition() { positioned_ = false; }
    bool IsPositioned() const { return positioned_; }

    // Scrolling and zooming. Zoom steps through ..., 1/3, 1/2, 2/3, 1, 2, 3, ... (an area wider and taller
    // than 3 zooms to it), kept within 1/256..256.
    virtual void Scroll(const VoPoint& p, bool relative, bool redrawAll);
    virtual void Zoom(bool zoomIn, const VoRect& area, bool redraw);
    // The whole document in the view; nothing for a view or document with a zero side.
    void FitInWindow();
    // 100 % of the picture's own pixels, centred.
    void ShowActualSize();
    // After the view changed size from old width x old height: a picture that was whole stays whole and
    // centred, shrunk to fit when the view became too small for it, and back at the zoom it had once
    // there is room again (unless the zoom was changed meanwhile); a larger picture keeps the point at
    // the view's centre there.
    void KeepPictureInView(int32_t oldWidth, int32_t oldHeight);
    // The zoom set to z (kept within 1/256..256), the document point at the view's centre kept there.
    virtual void ZoomTo(float z);
    // The zoom in percent of the picture's own pixels to the read-outs: digits on ('FILE', 29), with "%"
    // on ('INFB', 701).
    void SendZoomReadout() const;
    // The document's pixels per pixel of its picture (1 without a document or a reduced working copy),
    // and the zoom measured against the picture's own pixels.
    float PictureScale() const;
    float PictureZoom() const;
    // PictureZoom in whole percent, truncated; through a reduced copy a zoom that is a whole percent of
    // the picture's pixels (1 / scale, say) reads as that percent, not one below it.
    int32_t PictureZoomPercent() const;
    // ZoomTo the zoom that shows the picture's own pixels at percent.
    void ZoomToPicturePercent(float percent);

    // Guides, at view rows (horizontal) and columns (vertical).
    void AddHorzGuide(int32_t y);
    void AddVertGuide(int32_t x);
    void RemoveHorzGuide(int32_t y);
    void RemoveVertGuide(int32_t x);
    void RemoveAllGuides();
    void RemoveHorzGuides();
    void RemoveVertGuides();
    void AdjustGuidesToZoom();
    void ScrollGuides();
    // Mode 0 a horizontal track line, 1 a vertical one, 2 none: the line drawn before is inverted back.
    void TrackGuideLine(int16_t mode, const CP_Point& windowPoint, int16_t orientation);
    const std::vector<int32_t>& HorzGuidesView() const { return horzGuidesView_; }
    const std::vector<int32_t>& VertGuidesView() const { return vertGuidesView_; }
    const std::vector<int32_t>& HorzGuides() const { return horzGuides_; }
    const std::vector<int32_t>& VertGuides() const { return vertGuides_; }
    void SetHorzGuideColor(const PxRgba64& c) { horzGuideColor_ = c; }
    void SetVertGuideColor(const PxRgba64& c) { vertGuideColor_ = c; }
    PxRgba64 GetVertGuideColor() const { return vertGuideColor_; }
    bool IsGuideDragActive() const { return guideDragActive_; }
    // The cross-hair: mode 2 erases it, any other mode moves it to the point.
    void TrackCrossHair(int16_t mode, const CP_Point& windowPoint, int16_t unused);
    void SetCrossHairPoint(const VoPoint& p) { crossHairPoint_ = p; }
    VoPoint GetCrossHairPoint() const { return crossHairPoint_; }

    // Snap grid and ruler zero: stored and returned; a zero type lets guides follow the zoom.
    void SetSnapGrid(bool on) { snapGrid_ = on; }
    bool GetSnapGrid() const { return snapGrid_; }
    void SetRulerZero(const VoPoint& p) { rulerZero_ = p; }
    VoPoint GetRulerZero() const { return rulerZero_; }
    void SetRulerZeroType(uint32_t type) { rulerZeroType_ = type; }
    uint32_t GetRulerZeroType() const { return rulerZeroType_; }
    void SetRulerZeroValue(int32_t v) { rulerZeroValue_ = static_cast<float>(v); }
    int32_t GetRulerZeroValue() const { return static_cast<int32_t>(rulerZeroValue_); }
    bool IsDisplayHookSuppressed() const { return displayHookSuppressed_; }
    // The unprocessed picture shows in place of the composite (the before/after view).
    bool ShowsUnprocessed() const;

    // Appends a placement's frame, handles and centre symbol in view pixels to the set.
    static void DrawPlacementOutline(VoPointLists& lists, VoQuadTransform& transform, VoDocumentView* view,
                                     bool sideHandles, bool handles, PxRgba64 colour, bool clearFirst);

    // Borders: none while hidden, else the bevel tiles, else the line.
    void SetHideDocBorder(bool on) { hideDocBorder_ = on; }
    bool GetHideDocBorder() const { return hideDocBorder_; }
    void SetShowLineBorder(bool on) { showLineBorder_ = on; }
    bool GetShowLineBorder() const { return showLineBorder_; }
    void SetShowBevelBorder(bool on) { showBevelBorder_ = on; }
    bool GetShowBevelBorder() const { return showBevelBorder_; }
    void SetDocLineColor(const PxRgba64& c) { docLineColor_ = c; }
    PxRgba64 GetDocLineColor() const { return docLineColor_; }

    // The desktop backdrop: the view's own skin, a flat colour or the texture of 'DTEX'.
    virtual void SetDesktopTexturePath(const VoString& path);
    virtual void SetDesktopColor(const PxRgba64& colour);
    virtual PxRgba64 GetDesktopColor() const { return desktopColor_.Get(); }
    virtual void ShowDesktopTexture();
    virtual bool IsDesktopTextureShown() const { return showDesktopTexture_.Get(); }
    virtual void ShowDesktopColor();
    virtual bool IsDesktopColorShown() const { return showDesktopColor_.Get(); }
    const VoCursor& GetGuideCursor() const { return guideCursor_; }
    PxRgba64 GetHorzGuideColor() const { return horzGuideColor_; }

    // Documents.
    // Makes a document of the current image proxy's picture, named after the file.
    virtual void LoadDocument(const VoString& path);
    // The same with the proxy's working image already read (null: refused, nothing changes).
    void LoadPicture(const VoString& path, const VoImagePtr& working);
    bool AddDocument(const VoSmartPtr<VoDocument>& document);
    void SetDocument(VoDocument* document);
    void SelectDocumentByName(const VoString& name);
    const std::vector<VoSmartPtr<VoDocument>>& Documents() const { return documents_; }
    // Asks whether to save the changes and saves on yes: 1 saved, 2 not saved, 3 cancelled (also when
    // the save failed, so nothing is lost).
    int32_t AskSaveChanges(VoDocument* document);
    // True when the user cancelled; the caller removes the document from the list.
    virtual bool CloseDocument(VoDocument* document);
    // Closes the shown document and shows the one before it (the new first when it was first).
    virtual void CloseCurrentDocument();
    // The same, answering false when the user cancelled (the document stays); true without one.
    bool CloseShownDocument();
    // From the last to the first; false when one was cancelled, the earlier ones left open.
    virtual bool CloseAllDocuments();
    VoFileAction* GetFileAction() const { return fileAction_.Get(); }

    virtual void RegisterActions() override;
    virtual void RegisterFileActions();
    virtual void UnregisterActions() override;

    // The document-model port.
    VoRect GetVisibleDocumentRect() const override;
    VoRect DocumentToViewRect(const VoRect& documentRect) const override;
    VoRect ViewToDocumentRect(const VoRect& viewRect) const override;
    VoRect ClipToDocumentArea(const VoRect& viewRect) const override;
    VoImagePtr RenderViewRect(const VoRect& viewRect) override;
    void DrawViewRect(const VoRect& viewRect) override;
    VoPoint GetViewSize() const override { return VoPoint(GetWidth(), GetHeight()); }
    // The tool-key port.
    void RestoreTool() override { RestorePreviousTool(); }
    void SetCurrentTool(VoView* tool, bool active) override;

    // Paints the part of D inside C and the target with the picture scaled from S over the backdrop, on
    // all cores.
    static void BlitComposite(VoImage* target, VoImage* picture, const VoRect& s, const VoRect& d,
                              VoGlobalTransparency& settings, const VoRect& c);

private:
    void RegisterAsActive();
    // Stores the zoom (the scroll offset already set for it), then FollowZoom.
    void ApplyZoom(float z);
    // Moves guides and rulers to the zoom and scroll offset now set, sends the read-outs.
    void FollowZoom();
    // One tile of the image over the whole view, stretched ('S') or tiled ('T'), as the view's skin.
    void ShowBackdrop(VoImage* image, char fit);
    void ForgetAsActive();
    // Where the whole document lies in the view for the drawn extent.
    VoRect DestinationRect(const VoPoint& extent) const;
    void DrawBorder(const VoRect& d, const VoRect& u);
    void DrawGuides();
    void HandleDrawAbort();
    bool HasToolAndDocument() const;
    void GrabGuide(uint32_t kind, int32_t at, const VoPoint& windowPoint);
    float NextZoom(float z, bool zoomIn, const VoRect& area) const;
    // The overlay receivers of overlay_msg::kOutlines and kEllipses, and docview_app_msg::kAddDocument
    // that adds a document.
    void RegisterViewActions();
    void UnregisterViewActions();
    // file_msg::kUpload, the before/after view and the display hook; false when the pair is none of them.
    bool ApplyViewCommand(VoID type, int32_t id, VoActionData* data, bool& handled);
    // Renders and draws the visible document area at once.
    void RenderVisibleNow();
    // The snap grid's lines over the document while the flag is on.
    void DrawSnapGrid(const VoRect& documentInView, const VoRect& update);

    bool selectionAnimating_ = false;
    VoImagePtr selectionEdges_;
    uint32_t marchPhase_ = 0;
    VoRect selectionBounds_{0, 0, 0, 0};
    bool selectionBoundsValid_ = false;
    CP_Point lastMousePoint_{};
    VoSmartPtr<VoDocument> document_;
    VoSmartPtr<VoTool> currentTool_;
    VoSmartPtr<VoTool> previousTool_;
    VoPoint scrollOffset_{0, 0};
    float zoomX_ = 1.0f;
    float zoomY_ = 1.0f;
    bool positioned_ = false;
    // The zoom a resize shrank the picture from (0 when none) and the zoom it shrank it to.
    float shrunkFrom_ = 0.0f;
    float shrunkTo_ = 0.0f;
    VoSmartPtr<VoImage> overlayImage_;
    bool needsRender_ = true;
    bool hideDocBorder_ = false;
    bool showLineBorder_ = false;
    bool showBevelBorder_ = false;
    PxRgba64 docLineColor_{0, 0, 0, 0};
    VoStreamingRgba64 desktopColor_{this, "DesktopColor", PxRgba64(0, 32767, 49151, 65535)};
    VoMemberTemplate<bool> showDesktopColor_{this, "ShowDesktopColor", false};
    VoMemberTemplate<bool> showDesktopTexture_{this, "ShowDesktopTexture", true};
    VoIDMember guideCursorSkinId_{this, "GuideCursorSkinID", 0};
    VoStreamingSkinTiles borderSkins_{this, "BorderSkins"};
    std::vector<int32_t> horzGuidesView_;
    std::vector<int32_t> vertGuidesView_;
    std::vector<int32_t> horzGuides_;
    std::vector<int32_t> vertGuides_;
    PxRgba64 horzGuideColor_{0, 0, 0, 0};
    PxRgba64 vertGuideColor_{0, 0, 0, 0};
    VoCursor guideCursor_;
    VoPoint rulerZero_{0, 0};
    uint32_t rulerZeroType_ = 0;
    float rulerZeroValue_ = 0.0f;
    bool snapGrid_ = false;
    // Set by displayhook_msg::kHide, cleared by kShow: the drawing sends no display hook ('DOCV', 1001).
    bool displayHookSuppressed_ = false;
    // The waiting news of layers rendered anew, one for any number of renders before the idle pass.
    VoSmartPtr<VoIdleItem> layersRendered_;
    VoPoint crossHairPoint_{0, 0};
    VoPoint guideScrollOffset_{0, 0};
    bool guideDragActive_ = false;
    uint32_t guideDragKind_ = 0;
    VoPoint guideTrackPoint_{0, 0};
    int16_t guideTrackKind_ = 0;
    bool guideTrackShown_ = false;
    std::vector<VoSmartPtr<VoDocument>> documents_;
    VoSmartPtr<VoFileAction> fileAction_;
    bool actionsRegistered_ = false;
};
