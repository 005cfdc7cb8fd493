// Support of the curve tool tests: a fake document view behind the tools' canvas port (zoom, scroll, a
// picture of flat dark grey and the overlay mask), settings whose modifier keys the test holds, a
// recording cursor builder, and a stub layer that answers the curve pair with a list the test owns.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "core/actions/VoActionHandler.h"
#include "core/settings/VoGlobals.h"
#include "document/paths/VoBezierActionData.h"
#include "image/core/VoTypedImage.h"
#include "image/cursor/VoCursor.h"
#include "image/pixels/PxGrayBit.h"
#include "support/ActionSpy.h"
#include "tools/VoTool.h"
#include "tools/VoToolCanvas.h"
#include "ui/UiTestSupport.h"

namespace curve_test {

// Modifier keys as the test holds them.
class KeyGlobals : public VoGlobals {
public:
    bool IsShiftDown() const override { return shift; }
    bool IsControlDown() const override { return control; }
    bool IsAltDown() const override { return alt; }
    bool shift = false;
    bool control = false;
    bool alt = false;
};

// Document = view / zoom - scroll, as the document view maps; the picture is (0x40, 0x40, 0x40).
class FakeToolView : public VoToolCanvas {
public:
    FakeToolView(int w, int h) : picture(new VoTypedImageRgbaBytes(w, h)) {
        picture->Fill(PxRgba64(0x4040, 0x4040, 0x4040, 0xffff));
    }
    VoDocumentView* Handle() { return reinterpret_cast<VoDocumentView*>(&handle_); }

    VoDocumentView* GetActiveView() override { return active ? Handle() : nullptr; }
    VoDocument* GetDocument(VoDocumentView* v) override { return v ? document : nullptr; }
    void GetZoom(VoDocumentView*, float& x, float& y) override {
        x = zoom;
        y = zoom;
    }
    VoDPoint2d ViewToDocument(VoDocumentView*, const VoDPoint2d& p) override {
        return VoDPoint2d((p.x - scroll.x) / zoom, (p.y - scroll.y) / zoom);
    }
    VoDPoint2d DocumentToView(VoDocumentView*, const VoDPoint2d& p) override {
        return VoDPoint2d(p.x * zoom + scroll.x, p.y * zoom + scroll.y);
    }
    void DrawPlacementOutline(VoPointLists&, VoQuadTransform&, VoDocumentView*, bool, bool, PxRgba64,
                              bool) override {}
    VoRect DocumentToViewRect(VoDocumentView*, const VoRect& r) override {
        return VoRect(static_cast<int32_t>(r.left * zoom) + scroll.x,
                      static_cast<int32_t>(r.top * zoom) + scroll.y,
                      static_cast<int32_t>(r.right * zoom) + scroll.x,
                      static_cast<int32_t>(r.bottom * zoom) + scroll.y);
    }
    // As the document view: the current tool draws its overlay into the area.
    void RefreshOverlay(VoDocumentView* v, const VoRect& area, bool flag) override {
        refreshes.push_back({area, flag});
        VoRect drawn = area;
        if (tool) tool->DrawOverlay(v, drawn, flag);
    }
    VoImage* GetOverlayImage(VoDocumentView*, const VoRect& r) override {
        const int32_t w = std::max(r.right + 1, 1), h = std::max(r.bottom + 1, 1);
        if (!mask) {
            mask = VoImagePtr(new VoTypedImage<PxGrayBit>(w, h));
            mask->Clear();
        } else if (mask->GetWidth() < w || mask->GetHeight() < h) {
            mask->Resize(std::max(mask->GetWidth(), w), std::max(mask->GetHeight(), h), true,
                         VoResampleMode(0), nullptr);
        }
        return mask.Get();
    }
    VoImage* GetOffscreenImage(VoDocumentView*) override { return picture.Get(); }
    void RedrawRect(VoDocumentView*, const VoRect& area) override { drawn.push_back(area); }
    void SetNeedsRender(VoDocumentView*, bool) override { ++renders; }
    void UpdateVisibleArea(VoDocumentView*, bool) override { ++updates; }

    PxRgbaBytes At(int x, int y) const {
        PxRgbaBytes px;
        picture->GetPixelRgbaBytes(&px, x, y);
        return px;
    }

    struct Refresh {
        VoRect area;
        bool flag;
    };
    float zoom = 1.0f;
    VoPoint scroll{0, 0};
    bool active = true;
    VoDocument* document = nullptr;
    VoTool* tool = nullptr;
    VoImagePtr picture;
    VoImagePtr mask;
    std::vector<Refresh> refreshes;
    std::vector<VoRect> drawn;
    int renders = 0;
    int updates = 0;

private:
    char handle_ = 0;
};

// The ids of the cursors applied, in order.
class CursorRecorder : public VoCursorBuilder {
public:
    void Apply(VoCursor& cursor) override { applied.push_back(cursor.GetID()); }
    std::vector<VoID> applied;
};

// An effect layer's side of the curve pair: answers with the list, keeps nothing else.
class CurveOwner : public VoAction {
public:
    VO_CLASS_NAME("VoTestCurveOwner")
    explicit CurveOwner(VoBezierCurveList* list) : list_(list) {}
    void Execute(void*, VoID, int32_t, VoActionData*) override {}
    VoSmartPtr<VoActionData> GetData(void*, VoID, int32_t) override {
        return VoSmartPtr<VoActionData>(new VoBezierActionData(list_));
    }
    void SetList(VoBezierCurveList* list) { list_ = list; }

private:
    VoBezierCurveList* list_;
};

// The update flags sent on the type, in order.
inline std::vector<bool> UpdateFlags(const ActionSpy& spy, VoID type) {
    std::vector<bool> flags;
    for (const Sent& s : spy.seen)
        if (s.type == type) flags.push_back(s.data->GetUpdate());
    return flags;
}

// The values of the integer payloads sent on the type, in order.
inline std::vector<int32_t> IntValues(const ActionSpy& spy, VoID type) {
    std::vector<int32_t> values;
    for (const Sent& s : spy.seen)
        if (s.type == type) values.push_back(static_cast<VoInt32ActionData*>(s.data.Get())->GetValue());
    return values;
}

// Settings with held keys, the fake view installed, the cursor recorder registered.
class CurveToolFixture : public ui_test::UiFixture {
protected:
    void SetUp() override {
        ui_test::UiFixture::SetUp();
        keys = new KeyGlobals();
        VoGlobals::SetPrimary(keys);
        previousBuilder_ = GetCursorBuilder();
        SetCursorBuilder(&cursors);
        previousCanvas_ = GetToolCanvas();
        SetToolCanvas(&view);
    }
    void TearDown() override {
        SetToolCanvas(previousCanvas_);
        SetCursorBuilder(previousBuilder_);
        ui_test::UiFixture::TearDown();
    }
    CP_Point At(int x, int y) const {
        return CP_Point::ConstructHV(static_cast<int16_t>(x), static_cast<int16_t>(y));
    }

    KeyGlobals* keys = nullptr;
    FakeToolView view{400, 300};
    CursorRecorder cursors;

private:
    VoCursorBuilder* previousBuilder_ = nullptr;
    VoToolCanvas* previousCanvas_ = nullptr;
};

}  // namespace curve_test
