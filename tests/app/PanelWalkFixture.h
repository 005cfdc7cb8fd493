// The fixture of the panel walk: a host window with an effect tab over a document holding the test
// picture, the installed settings, and the input the walk drives the controls with.
#pragma once

#include "PanelWalkSupport.h"
#include "document/messages/DocumentMessages.h"

namespace panel_walk {

class PanelWalkTest : public ui_test::HostFixture, public ::testing::WithParamInterface<WalkCase> {
protected:
    void SetUp() override {
        ui_test::HostFixture::SetUp();
        ui_test::UseInstalledSettings();
        // The panels are one column each, the rainbow's with its material the tallest (3084): the tab shows
        // every one whole.
        host = VoSmartPtr<ui_test::VoTestHostWindow>(new ui_test::VoTestHostWindow(1300, 3200));
        VoMemoryStream stream;
        ui_test::OpenTextStream(stream, "{ PaneID(TABV) Size(1200,3200) DrawType(0) } END");
        tab = VoSmartPtr<VoEffectTabView>(new VoEffectTabView());
        tab->ReadFrom(stream);
        host->AddSubView(VoSmartPtr<VoView>(tab));
        tab->OnAttached();
        picture = VoSmartPtr<VoImageLayer>(new VoImageLayer());
        picture->SetSourceImage(ui_test::Solid(64, 48, ui_test::Rgba(90, 120, 160)).Get());
        document.Layers()->AppendSubLayer(picture.Get());
    }
    void TearDown() override {
        Activate(nullptr);
        tab = nullptr;
        ui_test::HostFixture::TearDown();
    }

    void Activate(VoLayer* layer) {
        VoSmartPtr<VoLayerActiveActionData> data(new VoLayerActiveActionData(&documentView, layer, false));
        VoActionHandler::Get().SendAction(activelayer_msg::kChanged, data.Get());
    }

    // Drag from the thumb's centre a third of the track along (back when that runs off the end).
    void DragSlider(VoCtrlSlider& slider) {
        const VoPoint from = Centre(*slider.GetThumb());
        const VoRect track = slider.GetRootFrame();
        const int span = (track.right - track.left) / 3;
        const int to = from.x + span < track.right - 6 ? from.x + span : from.x - span;
        host->Move(from.x, from.y);
        host->Press(from.x, from.y, true);
        host->Move((from.x + to) / 2, from.y);
        host->Move(to, from.y);
        host->Press(to, from.y, false);
    }
    void Click(VoView& view) {
        const VoPoint c = Centre(view);
        host->Move(c.x, c.y);
        host->Click(c.x, c.y);
    }

    // One control driven by input: the effect, its pair, the text a failure names, and the effect's
    // answer on the pair, kept alive until the next one.
    struct Driven {
        VoEffectLayer& effect;
        Pair p;
        std::string what;
        VoSmartPtr<VoActionData> held;
        VoActionData* Answer() {
            held = effect.MakeActionData(nullptr, p.first, p.second);
            return held.Get();
        }
    };
    // Drives the control by its kind and checks that the effect took the value and that a value set
    // from code shows after RefreshControls; false where the control changes no value of the effect.
    bool Drive(Driven& d, const WalkCase& c, VoView& view, const ActionSpy& sent);
    void DriveKeptSlider(Driven& d, VoCtrlSlider& slider);
    void DriveSlider(Driven& d, VoCtrlSlider& slider, bool whole);
    void DriveRadio(Driven& d, VoRadioButtons& group);
    void DriveBox(Driven& d, VoCheckbox& box);
    void DriveChip(Driven& d, VoColorChip& chip);
    void DriveRange(Driven& d, VoColorRangeSlider& range);
    void DriveSphere(Driven& d, VoLightSphere& sphere);
    void DriveSource(Driven& d, VoSourceButton& button);

    VoSmartPtr<VoEffectTabView> tab;
    VoDocument document;
    VoSmartPtr<VoImageLayer> picture;  // the document's one layer
    VoView documentView;               // stands in for the sending document view
};

}  // namespace panel_walk
