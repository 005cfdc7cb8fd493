// The layers palette tests' fixture: small row files written into the base folder, a document view and
// a palette attached to the headless host, and a document built from named layers.
#pragma once

#include <map>
#include <string>

#include "DocumentViewTestSupport.h"
#include "app/layers/VoLayerView.h"
#include "app/layers/VoLayerViewItem.h"
#include "core/actions/VoActionHandler.h"
#include "document/layers/VoImageLayer.h"
#include "document/layers/VoLayerManager.h"

namespace layerview_test {

// The pair the palette below sends its rebuilds on (its ZeroType and ZeroID).
constexpr VoMessage kPaletteZero{FourCC("LAYZ"), 1};

// A row of 8 pixels: every PaneID the row addresses, the preview area hidden below.
inline std::string RowFile(bool fixed) {
    std::string body =
        "IQUI \"Automatically streamed interface layout\" Version(1.31)\n"
        "VoView {PaneID(CNTR) Pos(0,0) Size(180,8) DrawType(0) Resize(1) SubViews {\n"
        " VoCheckbox {PaneID(DISC) Pos(0,0) Size(8,8) DrawType(2)}\n";
    if (!fixed)
        body +=
            " VoCheckbox {PaneID(LIVT) Pos(10,0) Size(8,8) DrawType(2)}\n"
            " VoCheckbox {PaneID(COMP) Pos(20,0) Size(8,8) DrawType(2)}\n";
    body +=
        " VoColorChip {PaneID(LICO) Pos(30,0) Size(8,8) DrawType(2)}\n"
        " VoView {PaneID(LGRC) Pos(40,0) Size(8,8) DrawType(2)}\n"
        " VoView {PaneID(BMAS) Pos(50,0) Size(8,8) DrawType(2)}\n"
        " VoLayerViewItemPreview {PaneID(LITH) Pos(60,0) Size(8,8) DrawType(2)}\n"
        " VoLayerNameTextCtrl {PaneID(NAME) Pos(70,0) Size(60,8) DrawType(2)}\n"
        " VoPreviewContainer {PaneID(LIPV) Pos(0,8) Size(100,10) DrawType(0) Shown(false) SubViews {\n"
        "  VoCtrl {PaneID(BITT) Pos(0,0) Size(50,10) DrawType(2)}\n"
        "  VoCtrl {PaneID(BITS) Pos(50,0) Size(50,10) DrawType(2)}\n"
        " } }\n"
        "} }\nEND\n";
    return body;
}

class LayerViewTest : public docview_test::DocumentViewTest {
protected:
    void SetUp() override {
        DocumentViewTest::SetUp();
        temp.WriteFile("Styles/LayerView/LayerItem.iqu", RowFile(false));
        temp.WriteFile("Styles/LayerView/NonSelLayerItem.iqu", RowFile(true));
        docView = AttachedView(300, 90);
        document = VoSmartPtr<VoDocument>(new VoDocument());
        document->SetWidth(8);
        document->SetHeight(8);
    }
    void TearDown() override {
        if (palette) host->RemoveSubView(palette.Get());
        palette = nullptr;
        layers.clear();
        document = nullptr;
        docView = nullptr;
        DocumentViewTest::TearDown();
    }

    // The palette at (400, 100) of the host, as the palette's interface file sets it up.
    void MakePalette() {
        palette = ReadView<VoLayerView>(
            "{ PaneID(LAYV) Pos(400,100) Size(236,56) DrawType(6) ZeroType(LAYZ) ZeroID(1) } END");
        host->AddSubView(VoSmartPtr<VoView>(palette));
    }
    // A layer named so, appended at the top of the parent (the root when none).
    VoLayer* Add(const std::string& name, VoLayer* parent = nullptr, VoID kind = 0) {
        VoSmartPtr<VoLayer> layer(kind == kLayerKindBase ? new VoImageLayer() : new VoLayer(kind));
        layer->SetName(name);
        if (kind == kLayerKindBase) {
            layer->SetKind(kLayerKindBase);
            layer->SetSourceImage(ui_test::Solid(8, 8, ui_test::Rgba(90, 90, 90)).Get());
        }
        (parent ? parent : document->Layers())->AppendSubLayer(layer.Get());
        layers[name] = layer.Get();
        return layer.Get();
    }
    // bg (background), E1, E2 and the expanded group G holding A and B (B on top).
    void BuildStandardDocument() {
        Add("bg", nullptr, kLayerKindBase);
        Add("E1");
        Add("E2");
        VoLayer* g = Add("G", nullptr, kLayerKindGroup);
        Add("A", g);
        Add("B", g);
        g->SetExpanded(true);
    }
    // Shows the document in the view, which tells the palette to rebuild.
    void Open() { docView->AddDocument(document); }
    VoLayerViewItem* Row(const std::string& name) const {
        return palette->FindRowForLayer(layers.at(name)).Get();
    }
    // A point of a row's sub-view in the host's coordinates.
    CP_Point At(const std::string& name, VoID pane, int dx = 2, int dy = 2) const {
        VoView* row = Row(name);
        VoView* view = pane ? row->FindSubView(pane) : row;
        const VoPoint p = view->LocalToRoot(VoPoint(dx, dy));
        return CP_Point(static_cast<int16_t>(p.x), static_cast<int16_t>(p.y));
    }
    // Presses a second apart, so that two never make a double click.
    void Click(CP_Point p) {
        os::testing::AdvanceTickCount(1000);
        host->Click(p.h, p.v);
    }
    void Press(CP_Point p, bool down) {
        os::testing::AdvanceTickCount(1000);
        host->Press(p.h, p.v, down);
    }
    void SendZeroAction(const VoMessage& message) {
        VoActionHandler::Get().SendAction(VoFilePair(message.type, message.id), nullptr);
    }
    // The names of the selected rows, in the selection list's order.
    std::vector<std::string> SelectedNames() const {
        std::vector<std::string> names;
        for (const auto& row : palette->GetSelectedRows())
            names.push_back(row->GetLayerName());
        return names;
    }
    // The top-level rows' names from the top of the palette down.
    std::vector<std::string> NamesFromTop() const {
        std::vector<std::string> names;
        for (auto it = palette->Rows().rbegin(); it != palette->Rows().rend(); ++it)
            names.push_back((*it)->GetLayerName());
        return names;
    }

    VoSmartPtr<VoDocumentView> docView;
    VoSmartPtr<VoDocument> document;
    VoSmartPtr<VoLayerView> palette;
    std::map<std::string, VoLayer*> layers;
};

}  // namespace layerview_test
