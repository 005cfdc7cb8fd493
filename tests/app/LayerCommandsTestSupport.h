// The layer commands' fixture: the palette's fixture with a registered test effect "TestFx" in the effect
// prototypes, the copy suffix and new-layer texts in the string table, and helpers that send the
// palette's pairs and read what came of them.
#pragma once

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "LayerViewTestSupport.h"
#include "app/layers/VoAddLayerAction.h"
#include "app/layers/VoLayerViewAction.h"
#include "core/actions/VoStringPairActionData.h"
#include "document/catalog/VoEffectCatalog.h"
#include "document/layers/VoLayerActiveActionData.h"
#include "ui/ActionRecorder.h"

namespace layercommands_test {

// A small effect that fills what it renders with one colour.
class VoTestFxEffect : public VoEffectLayer {
public:
    VO_CLASS_NAME("VoTestFxEffect")
    VoString GetDisplayName() override { return displayName; }
    void RenderImage(VoRenderRequest& request) override {
        if (request.image) request.image->Fill(PxRgba64(65535, 0, 0, 65535));
    }
    VoString displayName = "TestFx";
};

// A filter prototype of the same display name as the effect, and one of its own.
class VoTestFilterLayer : public VoEffectLayer {
public:
    VO_CLASS_NAME("VoTestFilterLayer")
    VoString GetDisplayName() override { return displayName; }
    VoString displayName = "TestFx";
};

// An effect whose construction leaves a mark: a file naming it must never make one.
class VoSelfCountingEffect : public VoEffectLayer {
public:
    VO_CLASS_NAME("VoSelfCountingEffect")
    VoSelfCountingEffect() { ++Constructed(); }
    static int& Constructed() {
        static int count = 0;
        return count;
    }
};

class LayerCommandsTest : public layerview_test::LayerViewTest {
protected:
    void SetUp() override {
        LayerViewTest::SetUp();
        Globals().GetStringTable().Add(FourCC("9323"), " copy");
        Globals().GetStringTable().Add(FourCC("NewL"), "New layer");
        VoSmartPtr<VoEffectLayer> effect(new VoTestFxEffect());
        AddPrototype(EffectPrototypes(), effect.Get());
        VoSmartPtr<VoEffectLayer> filterLayer(filter = new VoTestFilterLayer());
        AddPrototype(FilterPrototypes(), filterLayer.Get());
        VoSelfCountingEffect::Constructed() = 0;
        VoLayerViewAction::LayerPresetName().clear();
        VoRevertQuillonAction::LastEffectName().clear();
        VoRevertQuillonAction::LastPresetPath().clear();
    }
    void TearDown() override {
        Forget(EffectPrototypes(), "VoTestFxEffect");
        Forget(FilterPrototypes(), "VoTestFilterLayer");
        recorder = nullptr;
        VoRevertQuillonAction::LastEffectName().clear();
        VoRevertQuillonAction::LastPresetPath().clear();
        LayerViewTest::TearDown();
    }
    static void Forget(VoEffectPrototypeList& list, const char* className) {
        std::erase_if(list, [&](const auto& p) { return p->ClassName() == className; });
    }

    // The palette at (400, 100) of the host with the authored palette file's actions.
    void MakePalette() {
        std::ifstream source(std::string(ORVELLE_SOURCE_ROOT) + "/styles/LayerView/LayerView.iqu");
        const std::string text((std::istreambuf_iterator<char>(source)), std::istreambuf_iterator<char>());
        const size_t from = text.find("Actions");
        const size_t to = text.rfind('}', text.rfind('}') - 1);
        ASSERT_NE(from, std::string::npos);
        palette = ReadView<VoLayerView>(
            "{ PaneID(LAYV) Pos(400,100) Size(236,56) DrawType(6) ZeroType(LAYZ) ZeroID(1) " +
            text.substr(from, to + 1 - from) + " } END");
        host->AddSubView(VoSmartPtr<VoView>(palette));
    }
    // The palette over the standard document (bg, E1, E2, group G of A and B), shown.
    void OpenStandard() {
        MakePalette();
        BuildStandardDocument();
        Open();
    }
    void Select(const std::string& name) { Click(At(name, FourCC("NAME"))); }
    void Send(const VoMessage& message, VoActionData* data = nullptr) {
        VoSmartPtr<VoActionData> held;
        held = data;
        VoActionHandler::Get().SendAction(VoFilePair(message.type, message.id), data);
    }
    // A payload made for this send alone: the handle holds its one reference.
    void Send(const VoMessage& message, const VoSmartPtr<VoActionData>& made) { Send(message, made.Get()); }
    void Watch(std::initializer_list<VoMessage> pairs) {
        recorder = std::make_unique<ui_test::ActionRecorder>(pairs);
    }
    // "TYPE id" of every send seen, in order.
    std::vector<std::string> PairsSeen() const {
        std::vector<std::string> out;
        for (const Sent& s : recorder->seen)
            out.push_back(FourCCString(s.type) + " " + std::to_string(s.id));
        return out;
    }
    // The names of a layer's sub-layers from the bottom.
    static std::vector<std::string> NamesOf(const VoLayer& parent) {
        std::vector<std::string> out;
        for (const auto& sub : parent.SubLayers())
            out.push_back(sub->GetName());
        return out;
    }
    std::vector<std::string> RootNames() const { return NamesOf(*document->Layers()); }
    // The names of the selected layers, bottom-up over the whole tree.
    std::vector<std::string> SelectedLayerNames() const {
        std::vector<std::string> out;
        CollectSelected(*document->Layers(), out);
        return out;
    }
    static void CollectSelected(const VoLayer& parent, std::vector<std::string>& out) {
        for (const auto& sub : parent.SubLayers()) {
            if (sub->IsSelected()) out.push_back(sub->GetName());
            CollectSelected(*sub, out);
        }
    }
    VoLayer* TopOfRoot() const { return document->Layers()->SubLayers().back().Get(); }
    // The internal path of a file written into the base folder.
    std::string WritePreset(const std::string& name, const std::string& body) {
        temp.WriteFile(name, body);
        return temp.Internal() + "\\" + name;
    }

    VoTestFilterLayer* filter = nullptr;
    std::unique_ptr<ui_test::ActionRecorder> recorder;
};

// The text of one preset file holding an object of the class, with a name and an opacity.
inline std::string PresetText(const std::string& className, const std::string& name = "From preset") {
    return "IQUI \"Automatically streamed interface layout\" Version(1.31)\n" + className + " {Name(\"" +
           name + "\") LayerOpacity(0.25)}\nEND\n";
}

// A string payload.
inline VoSmartPtr<VoActionData> Text(const char* text) {
    return VoSmartPtr<VoActionData>(new VoStringActionData(text));
}

}  // namespace layercommands_test
