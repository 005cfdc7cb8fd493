// The view of the document window: shows one of the open documents at a zoom and scroll offset over the
// desktop backdrop and the transparency checkerboard, holds the current tool and hands it its events,
// turns change notices into renders, and keeps the list of open documents. The view that last read
// itself is the active one ('ADCV' in the global settings).
#pragma once

#include <vector>

#include "core/geometry/VoDPoint2d.h"
#include "core/geometry/VoRect.h"
#include "core/streaming/members/VoMemberTemplates.h"
#include "document/model/VoDocument.h"
#include "document/view/VoDocumentViewPort.h"
#include "image/cursor/VoCursor.h"
#include "tools/VoTool.h"
#include "ui/skins/VoStreamingSkinTiles.h"
#include "ui/views/VoDocumentToolPort.h"
#include "ui/views/VoView.h"

class VoGlobalTransparency;
class VoLayer;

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
    void PreDraw(const VoRect&) override {}
    void DrawContent(const VoRect& rect) override;
    void OnIdle(uint32_t& tick) override;
    // ('DOCV', 101) redraw, 102 render after the 'REND' delay, 103 mark for render, 104 render now.
    bool ApplyActionData(VoID type, int32_t id, VoActionData* data) override;

    // Rendering (never from drawing).
    virtual void RenderDocument(VoImagePtr& out, const VoRect& viewArea);
    virtual void UpdateDisplay(bool outset);
    void SetNeedsRender(bool now);
    bool NeedsRender() const { return needsRender_; }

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
    VoRect ViewToDocumentRect(VoRect& out, VoRect& r) const;
    void ClipToDocument(VoRect& r) const;
    void GetVisibleDocumentRect(VoRect& out) const;
    void ClampToParent(VoView* view);
    // The one-bit overlay image, grown to cover (0, 0) .. (r.right, r.bottom); it keeps its pixels.
    VoImage* GetOverlayImage(const VoRect& r);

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
    bool AddDocument(const VoSmartPtr<VoDocument>& document);
    void SetDocument(VoDocument* document);
    void SelectDocumentByName(const VoString& name);
    const std::vector<VoSmartPtr<VoDocument>>& Documents() const { return documents_; }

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
    // The tool-key port.
    void RestoreTool() override { RestorePreviousTool(); }
    void SetCurrentTool(VoView* tool, bool active) override;

    // Paints the part of D inside C and the target with the picture scaled from S over the backdrop, on
    // all cores.
    static void BlitComposite(VoImage* target, VoImage* picture, const VoRect& s, const VoRect& d,
                              VoGlobalTransparency& settings, const VoRect& c);

private:
    void RegisterAsActive();
    // One tile of the image over the whole view, stretched ('S') or tiled ('T'), as the view's skin.
    void ShowBackdrop(VoImage* image, char fit);
    void ForgetAsActive();
    // Where the whole document lies in the view for the drawn extent.
    VoRect DestinationRect(const VoPoint& extent) const;
    void DrawBorder(const VoRect& d, const VoRect& u);
    void DrawGuides();
    void HandleDrawAbort();

    bool selectionAnimating_ = false;
    CP_Point lastMousePoint_{};
    VoSmartPtr<VoDocument> document_;
    VoSmartPtr<VoTool> currentTool_;
    VoSmartPtr<VoTool> previousTool_;
    VoPoint scrollOffset_{0, 0};
    float zoomX_ = 1.0f;
    float zoomY_ = 1.0f;
    bool positioned_ = false;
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
    std::vector<VoSmartPtr<VoDocument>> documents_;
    bool actionsRegistered_ = false;
};
