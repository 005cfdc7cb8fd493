// The history and memory tests' fixture: the commands' fixture with the palette made from its authored
// file (so that ('EDIT', 30) reaches it as in the program), test effects named freely, and the layer
// set's stream read as text.
#pragma once

#include <string>

#include "LayerCommandsTestSupport.h"
#include "app/layers/VoMemoryDot.h"
#include "core/streaming/VoMemoryStream.h"
#include "document/messages/DocumentMessages.h"
#include "tools/VoTool.h"

namespace layerundo_test {

// The pair the tests' tool carries.
constexpr VoMessage kToolPair{FourCC("TOOL"), 7};

// A tool that only carries its action pair.
class VoPairTool : public VoTool {
public:
    VO_CLASS_NAME("VoPairTool")
};

class LayerUndoTest : public layercommands_test::LayerCommandsTest {
protected:
    void SetUp() override {
        LayerCommandsTest::SetUp();
        VoMemoryDot::Shared().ClearAll();
        MakePalette();
    }
    void TearDown() override {
        VoMemoryDot::Shared().ClearAll();
        tool = nullptr;
        LayerCommandsTest::TearDown();
    }
    // A test effect of that name on top of the parent (the root when none), made for the document's
    // size as the palette makes effects.
    VoLayer* Fx(const std::string& name, VoLayer* parent = nullptr) {
        VoSmartPtr<VoEffectLayer> layer(new layercommands_test::VoTestFxEffect());
        layer->SetName(name);
        layer->SetResolution(VoDPoint2d(8, 8));
        (parent ? parent : document->Layers())->AppendSubLayer(layer.Get());
        layers[name] = layer.Get();
        return layer.Get();
    }
    VoLayer* Put(VoLayer* made, const std::string& name, VoID kind = 0) {
        VoSmartPtr<VoLayer> layer(made);
        layer->SetName(name);
        if (kind) layer->SetKind(kind);
        document->Layers()->AppendSubLayer(layer.Get());
        layers[name] = layer.Get();
        return layer.Get();
    }
    // Selects only that layer (none for an empty name) and brings the rows and the selection in step.
    void SelectOnly(const std::string& name) {
        document->Layers()->SelectLayer(name.empty() ? nullptr : layers.at(name), true);
        palette->RebuildRows();
        palette->SyncSelection(false);
    }
    void Record() { Send(edit_msg::kRecordStep); }
    std::string SetText() {
        VoSmartPtr<VoStream> stream;
        palette->WriteLayerSetStream(stream);
        auto* memory = dynamic_cast<VoMemoryStream*>(stream.Get());
        if (!memory) return "(none)";
        return std::string(reinterpret_cast<const char*>(memory->Data()), memory->GetLength());
    }
    // Makes a tool carrying the pair current in the document view.
    void UseTool(const VoMessage& message) {
        tool = VoSmartPtr<VoPairTool>(new VoPairTool());
        tool->SetAction(message.type, message.id);
        docView->SetCurrentTool(tool.Get(), true);
    }
    void NoTool() { docView->SetCurrentTool(static_cast<VoTool*>(nullptr), false); }
    void SendBool(const VoMessage& message, bool value) {
        VoSmartPtr<VoActionData> data(new VoBoolActionData(value, true));
        Send(message, data.Get());
    }
    size_t UndoDepth() const { return palette->UndoRef().UndoStack().size(); }
    size_t RedoDepth() const { return palette->UndoRef().RedoStack().size(); }
    // A step holding the text as its stream.
    static VoUndoStep StepOf(const std::string& text, int32_t active = 0) {
        VoSmartPtr<VoMemoryStream> s(new VoMemoryStream());
        s->Open();
        s->WriteRaw(text.data(), uint32_t(text.size()));
        s->Close();
        VoUndoStep step;
        step.Snapshot = s.Get();
        step.ActiveLayerIndex = active;
        return step;
    }

    VoSmartPtr<VoPairTool> tool;
};

}  // namespace layerundo_test
