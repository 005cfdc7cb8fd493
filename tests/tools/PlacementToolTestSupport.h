// Shared pieces of the placement tool tests: a layer stand-in that lends its placement list through the
// data request and appends a placement on the create action, a canvas that maps view to document pixels
// by a zoom and a scroll offset and records what the tools draw, and placements built by value.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/actions/VoActionHandler.h"
#include "render/placements/VoSegmentsActionData.h"
#include "support/ActionSpy.h"
#include "tools/VoTool.h"
#include "tools/VoToolCanvas.h"
#include "ui/UiTestHost.h"

namespace placement_test {

inline constexpr double kPi = 3.14159265358979323846;

inline VoPlacement PlacementAt(double cx, double cy, double w = 100, double h = 100, double rotation = 0) {
    VoPlacement p;
    p.transform.Center = VoDPoint2d(cx, cy);
    p.transform.Scale = VoDPoint2d(w, h);
    p.transform.Rotation = rotation;
    p.transform.Update();
    return p;
}

// Settings data that remembers a number, so copies can be told apart from the original.
class TagData : public VoAuxiliaryData {
public:
    VO_CLASS_NAME("VoTestTagData")
    explicit TagData(int tag = 0) : tag(tag) {}
    void Clone(VoSmartPtr<VoAuxiliaryData>& out) const override {
        out = VoSmartPtr<VoAuxiliaryData>(new TagData(tag));
    }
    void CopyFrom(const VoAuxiliaryData& other) override {
        if (auto* t = dynamic_cast<const TagData*>(&other)) tag = t->tag;
    }
    int tag;
};

inline int TagOf(const VoPlacement& p) {
    auto* t = dynamic_cast<TagData*>(p.auxData.Get());
    return t ? t->tag : -1;
}

// The layer: answers ('PLay', 214) with its list and appends the template placement on ('PLay', 215).
class FakeLayer : public CP_M_ReferenceCounted {
public:
    static constexpr VoID kType = FourCC("PLay");
    static constexpr int32_t kTransformID = 214;
    static constexpr int32_t kCreateID = 215;

    // Answers on (type, transformId) and takes additions on (type, createId).
    explicit FakeLayer(VoID type = kType, int32_t transformId = kTransformID, int32_t createId = kCreateID)
        : type_(type), transformId_(transformId), createId_(createId) {
        VoActionHandler& h = VoActionHandler::Get();
        h.AddRecipient(VoSmartPtr<VoAction>(new Answer(this)), this, VoFilePair(type_, transformId_));
        h.AddRecipient(VoSmartPtr<VoAction>(new Answer(this)), this, VoFilePair(type_, createId_));
    }
    ~FakeLayer() override { Detach(); }
    void Detach() {
        if (detached_) return;
        detached_ = true;
        VoActionHandler::Get().RemoveRecipient(this, VoFilePair(type_, transformId_));
        VoActionHandler::Get().RemoveRecipient(this, VoFilePair(type_, createId_));
    }

    VoPlacements list;
    VoPlacement newPlacement = PlacementAt(0, 0, 40, 40);
    bool appends = true;

private:
    struct Answer : VoAction {
        VO_CLASS_NAME("VoTestPlacementLayerAnswer")
        explicit Answer(FakeLayer* layer) : layer(layer) {}
        void Execute(void*, VoID, int32_t id, VoActionData*) override {
            if (id == layer->createId_ && layer->appends) layer->list.push_back(layer->newPlacement);
        }
        VoSmartPtr<VoActionData> GetData(void*, VoID, int32_t id) override {
            if (id != layer->transformId_) return nullptr;
            return VoSmartPtr<VoActionData>(new VoPhotoPlacementsActionData(&layer->list, true, layer));
        }
        FakeLayer* layer;
    };
    VoID type_;
    int32_t transformId_, createId_;
    bool detached_ = false;
};

// view = document * zoom + scroll. Each drawn placement becomes one closed frame in its colour.
class RecordingCanvas : public VoToolCanvas {
public:
    struct Outline {
        PxRgba64 colour;
        bool clearFirst;
        bool sideHandles;
    };
    VoDPoint2d ViewToDocument(VoDocumentView*, const VoDPoint2d& p) override {
        return VoDPoint2d((p.x - scroll.x) / zoom, (p.y - scroll.y) / zoom);
    }
    VoDPoint2d DocumentToView(VoDocumentView*, const VoDPoint2d& p) override {
        return VoDPoint2d(p.x * zoom + scroll.x, p.y * zoom + scroll.y);
    }
    VoRect DocumentToViewRect(VoDocumentView*, const VoRect& r) override {
        return VoRect(static_cast<int32_t>(r.left * zoom + scroll.x),
                      static_cast<int32_t>(r.top * zoom + scroll.y),
                      static_cast<int32_t>(r.right * zoom + scroll.x),
                      static_cast<int32_t>(r.bottom * zoom + scroll.y));
    }
    void DrawPlacementOutline(VoPointLists& lists, VoQuadTransform& t, VoDocumentView* view, bool sideHandles,
                              bool, PxRgba64 colour, bool clearFirst) override {
        if (clearFirst) lists.lists.clear();
        drawn.push_back({colour, clearFirst, sideHandles});
        VoPointList frame;
        for (int16_t k : {0, 2, 3, 1, 0}) {
            const VoDPoint2d c = DocumentToView(view, t.GetCorner(k));
            frame.points.push_back(VoPoint(static_cast<int32_t>(c.x), static_cast<int32_t>(c.y)));
        }
        frame.colour = colour;
        frame.UpdateBounds();
        lists.lists.push_back(frame);
        lists.UpdateBounds();
    }
    // With a tool to call back, the tool draws its overlay as the document view has it do.
    void RefreshOverlay(VoDocumentView* view, const VoRect& area, bool incremental) override {
        refreshed.push_back(area);
        VoRect drawn = area;
        if (callBack) callBack->DrawOverlay(view, drawn, incremental);
    }
    void RedrawRect(VoDocumentView*, const VoRect& area) override { redrawn.push_back(area); }
    VoDocumentView* GetActiveView() override { return active; }

    double zoom = 1.0;
    VoDPoint2d scroll{0, 0};
    VoDocumentView* active = nullptr;
    VoTool* callBack = nullptr;
    std::vector<Outline> drawn;
    std::vector<VoRect> refreshed;
    std::vector<VoRect> redrawn;
};

class PlacementFixture : public ui_test::HostFixture {
protected:
    void SetUp() override {
        ui_test::HostFixture::SetUp();
        previous = GetToolCanvas();
        SetToolCanvas(&canvas);
        layer = VoSmartPtr<FakeLayer>(new FakeLayer());
    }
    void TearDown() override {
        if (layer) layer->Detach();
        layer = nullptr;
        SetToolCanvas(previous);
        ui_test::HostFixture::TearDown();
    }
    void Shift(bool down) { host->Key(os::VK_SHIFT, down); }
    void Control(bool down) { host->Key(os::VK_CONTROL, down); }
    void Alt(bool down) { host->Key(os::VK_MENU, down); }

    RecordingCanvas canvas;
    VoToolCanvas* previous = nullptr;
    VoSmartPtr<FakeLayer> layer;
};

// A tool read from the body of an interface-file object.
template <class T>
VoSmartPtr<T> ReadTool(const std::string& body) {
    VoSmartPtr<T> tool(new T());
    VoMemoryStream stream;
    ui_test::OpenTextStream(stream, body);
    tool->ReadFrom(stream);
    return tool;
}

inline CP_Point At(int x, int y) {
    return CP_Point(static_cast<int16_t>(x), static_cast<int16_t>(y));
}

// The sends of one pair, in order.
inline std::vector<const Sent*> SentTo(const ActionSpy& spy, VoID type, int32_t id) {
    std::vector<const Sent*> out;
    for (const Sent& s : spy.seen)
        if (s.type == type && s.id == id) out.push_back(&s);
    return out;
}

}  // namespace placement_test
