// The browser in the whole program, headless: the palette's layer-preset command opens the shipped
// browser window on the "Layers" category and a layer preset chosen there with the window's own OK
// button replaces the effect layers; a texture chosen in the browser an effect panel opened reaches the
// panel's pair for the chosen file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ShellTestSupport.h"
#include "app/browser/VoFileTreeWithPath.h"
#include "app/browser/VoKelTreeDialogContainer.h"
#include "app/docview/VoDocumentView.h"
#include "app/layers/VoLayerView.h"
#include "app/messages/AppMessages.h"
#include "app/shell/VoShell.h"
#include "core/actions/VoActionHandler.h"
#include "core/actions/VoAppWinData.h"
#include "core/actions/VoSpecActionData.h"
#include "core/actions/VoStringPairActionData.h"
#include "core/init/ModuleInit.h"
#include "core/settings/VoGlobals.h"
#include "core/streaming/VoFileStream.h"
#include "document/DocumentTestSupport.h"
#include "document/layers/VoLayerActiveActionData.h"
#include "document/messages/DocumentMessages.h"
#include "effects/messages/EffectMessages.h"
#include "effects/surfacelight/LightMaskParameters.h"
#include "effects/surfacelight/VoEffectPersLight.h"
#include "effects/surfacelight/VoEffectSurfaceLight.h"
#include "formats/png/VoPngImageFile.h"
#include "os/DisplayInput.h"
#include "os/Files.h"
#include "os/MessageQueue.h"
#include "os/Window.h"
#include "os/testing_dialogs.h"
#include "os/testing_files.h"
#include "os/testing_wm.h"
#include "platform/CP_M_Idler.h"
#include "platform/CP_Platform.h"
#include "ui/controls/VoCtrl.h"
#include "ui/windows/VOAppWindow.h"
#include "ui/windows/VOMainWindow.h"

namespace {

// Keeps what one pair delivers: the payloads, in order.
struct Keep : VoAction {
    VO_CLASS_NAME("VoTestBrowserKeep")
    void Execute(void*, VoID, int32_t, VoActionData* data) override {
        VoSmartPtr<VoActionData> held;
        held = data;
        seen.push_back(held);
    }
    std::vector<VoSmartPtr<VoActionData>> seen;
};

class BrowserProgramTest : public shell_test::ShellWindowTest {
protected:
    // The program starts on a 60 x 40 picture with a haze layer above it.
    void BeforeStartUp() override {
        WritePng("start.png", 60, 40, Rgba(90, 90, 90, 255));
        temp.WriteFile("haze.iqu",
                       "IQUI \"Automatically streamed interface layout\" Version(1.31)\nVoEffectHaze "
                       "{Name(Haze)}\nEND\n");
        app_.SetStartPicture(temp.Native("start.png"));
        app_.AddStartLayerFile(temp.Native("haze.iqu"));
        windows = Watch(browser_msg::kWindow);
    }
    void TearDown() override {
        for (const auto& [type, id] : watched)
            VoActionHandler::Get().RemoveRecipient(this, VoFilePair(type, id));
        windows = nullptr;
        ShellWindowTest::TearDown();
    }
    VoSmartPtr<Keep> Watch(const VoMessage& message) {
        VoSmartPtr<Keep> keep(new Keep());
        watched.emplace_back(message.type, message.id);
        VoSmartPtr<VoAction> action;
        action = keep.Get();  // a reference of the handler's own
        VoActionHandler::Get().AddRecipient(action, this, VoFilePair(message.type, message.id));
        return keep;
    }
    void WritePng(const std::string& name, int32_t w, int32_t h, PxRgbaBytes colour) {
        VoFileStream out{CP_FileSpec(temp.Internal(name))};
        out.Create();
        out.Open(os::GENERIC_READ | os::GENERIC_WRITE);
        ASSERT_TRUE(VoWritePngImage(out, *Picture(w, h, colour)));
    }
    std::vector<std::string> LayerNames() const {
        std::vector<std::string> names;
        VoDocument* document = VoDocumentView::GetActiveDocumentOfView();
        if (document && document->Layers())
            for (const auto& layer : document->Layers()->SubLayers())
                names.push_back(layer->ClassName());
        return names;
    }
    // The browser window handed over last, and its container.
    VOMainWindow* Browser() const {
        if (windows->seen.empty()) return nullptr;
        auto* holder = dynamic_cast<VoAppWinData*>(windows->seen.back().Get());
        return holder ? dynamic_cast<VOMainWindow*>(holder->GetWindow().Get()) : nullptr;
    }
    VoKelTreeDialogContainer* Container() const {
        VOMainWindow* w = Browser();
        return w ? dynamic_cast<VoKelTreeDialogContainer*>(w->FindSubView(FourCC("KTDC"))) : nullptr;
    }
    // A click in the browser window on the centre of one of its views.
    void ClickIn(VOMainWindow& window, VoID pane) {
        VoView* view = window.FindSubView(pane);
        ASSERT_TRUE(view);
        shell_test::ClickInWindow(window, *view);
    }
    static void Report(const std::string& path) {
        VoSmartPtr<VoActionData> data(new VoSpecActionData(CP_FileSpec(path)));
        VoActionHandler::Get().SendAction(kel_msg::kChosenFile, data.Get());
    }

    os::testing::TempFolder temp;
    std::vector<std::pair<VoID, int32_t>> watched;
    VoSmartPtr<Keep> windows;
};

}  // namespace

TEST_F(BrowserProgramTest, ALayerPresetChosenInThePalettesBrowserReplacesTheEffectLayers) {
    temp.WriteFile(
        "haze.iqu",
        "IQUI \"Automatically streamed interface layout\" Version(1.31)\nVoEffectHaze {Name(Haze)}\nEND\n");
    temp.WriteFile(
        "Two Mottles.iqp",
        "2\nIQUI \"Effect Preset\" Version(1.31)\nVoEffectMottledBackground\n{\n\tName(\"Mottled "
        "Background\")\n}\nEND\nIQUI \"Effect Preset\" Version(1.31)\nVoEffectMottledBackground\n{\n\t"
        "Name(\"Mottled Background\")\n}\nEND\n");
    ASSERT_EQ(LayerNames().back(), "VoEffectHaze");
    VoSmartPtr<Keep> roots = Watch(browser_msg::kTreeRoot);
    VoActionHandler::Get().SendAction(effects_msg::kBrowseLayerPresets, nullptr);
    VOMainWindow* browser = Browser();
    ASSERT_TRUE(browser);
    ASSERT_TRUE(Container());
    EXPECT_EQ(Container()->GetKind(), 3);
    EXPECT_EQ(Container()->GetEffectName(), "Layers");
    ASSERT_EQ(roots->seen.size(), 1u);
    auto* root = dynamic_cast<VoStringPairActionData*>(roots->seen[0].Get());
    ASSERT_TRUE(root);
    EXPECT_EQ(root->GetString1(), ".\\Orvelle\\Effect Presets\\Layers");
    // No layer preset was ever saved in this run-time folder: the folder they go to is made, and the
    // tree shows it as its one row instead of nothing.
    auto* tree = dynamic_cast<VoFileTreeWithPath*>(browser->FindSubView(FourCC("PTRE")));
    ASSERT_TRUE(tree);
    ASSERT_EQ(tree->TopRows().size(), 1u);
    EXPECT_EQ(tree->TopRows().front()->GetName(), "Layers");
    EXPECT_TRUE(browser->VoView::IsVisible());
    EXPECT_TRUE(window_->IsInputBlocked());
    // The blocked main window stays behind the browser: a press on it neither raises nor activates it
    // (it did both, hiding the browser), and when a window manager raised and focused it the browser
    // comes back in front with the input.
    const os::HWND main = window_->GetFrameWindow(), frame = browser->GetFrameWindow();
    const auto inFront = [&] {
        for (os::HWND h = os::GetTopWindow(nullptr); h; h = os::GetWindow(h, os::GW_HWNDNEXT))
            if (h == main || h == frame) return h;
        return os::HWND(nullptr);
    };
    EXPECT_EQ(os::GetActiveWindow(), frame);
    Move(600, 400);
    Press(600, 400, true);
    EXPECT_EQ(os::GetActiveWindow(), frame);
    EXPECT_EQ(inFront(), frame);
    Press(600, 400, false);
    os::SetWindowPos(main, os::HWND_TOP, 0, 0, 0, 0, os::SWP_NOMOVE | os::SWP_NOSIZE | os::SWP_NOACTIVATE);
    os::input::FocusChanged(main);
    os::testing::PumpMessages();
    EXPECT_EQ(os::GetActiveWindow(), frame);
    EXPECT_EQ(inFront(), frame);

    Report(temp.Internal("Two Mottles.iqp"));
    ClickIn(*browser, FourCC("BOKY"));
    EXPECT_EQ(LayerNames(), (std::vector<std::string>{"VoImageLayer", "VoEffectMottledBackground",
                                                      "VoEffectMottledBackground"}));
    // Closed, the browser gives the main window back its input: a press activates it again.
    EXPECT_TRUE(os::IsWindowEnabled(main));
    Click(600, 400);
    EXPECT_EQ(os::GetActiveWindow(), main);
    EXPECT_FALSE(browser->VoView::IsVisible());
    EXPECT_FALSE(window_->IsInputBlocked());
}

// Every button of the browser takes a click anywhere on it: no view before it in the window's order,
// which the pointer finds first, lies over it. The favourites' list covered the upper half of Import to
// Cancel, so a click there reached the list and Cancel did nothing.
TEST_F(BrowserProgramTest, NoViewOfTheBrowserLiesOverItsButtons) {
    VoActionHandler::Get().SendAction(effects_msg::kBrowseLayerPresets, nullptr);
    VOMainWindow* browser = Browser();
    ASSERT_TRUE(browser);
    const std::vector<VoView*> views = [&] {
        std::vector<VoView*> all;
        for (const VoSmartPtr<VoView>& v : browser->SubViews())
            all.push_back(v.Get());
        return all;
    }();
    auto overlap = [](const VoView& a, const VoView& b) {
        const VoRect fa = a.GetFrame(), fb = b.GetFrame();
        return fa.left < fb.left + b.GetWidth() && fb.left < fa.left + a.GetWidth() &&
               fa.top < fb.top + b.GetHeight() && fb.top < fa.top + a.GetHeight();
    };
    int buttons = 0;
    for (size_t i = 0; i < views.size(); ++i) {
        if (!dynamic_cast<VoActionCtrl*>(views[i])) continue;
        ++buttons;
        for (size_t j = 0; j < i; ++j)
            if (views[j]->IsEnabled() && views[j]->IsVisible() && overlap(*views[i], *views[j]))
                ADD_FAILURE() << "view " << j << " lies over button " << i;
    }
    EXPECT_EQ(buttons, 8);
    ClickIn(*browser, FourCC("BCAN"));
    EXPECT_FALSE(browser->VoView::IsVisible());
    EXPECT_FALSE(window_->IsInputBlocked());
}

TEST_F(BrowserProgramTest, ATextureChosenForAnEffectPanelReachesThePanel) {
    VoSmartPtr<VoLayer> light(new VoEffectSurfaceLight());
    VoSmartPtr<VoLayerActiveActionData> active(new VoLayerActiveActionData(nullptr, light.Get(), false));
    VoActionHandler::Get().SendAction(activelayer_msg::kChanged, active.Get());
    VoSmartPtr<Keep> chosen = Watch(panel_msg::kTextureChosen);
    // The panel's texture button.
    VoActionHandler::Get().SendAction(light_mask::kBrowseTextures, nullptr);
    VOMainWindow* browser = Browser();
    ASSERT_TRUE(browser);
    ASSERT_TRUE(Container());
    EXPECT_EQ(Container()->GetKind(), 10);
    WritePng("Sand.png", 16, 16, Rgba(200, 180, 120, 255));
    Report(temp.Internal("Sand.png"));
    ClickIn(*browser, FourCC("BOKY"));
    ASSERT_EQ(chosen->seen.size(), 1u);
    auto* spec = dynamic_cast<VoSpecActionData*>(chosen->seen[0].Get());
    ASSERT_TRUE(spec);
    EXPECT_EQ(spec->GetSpec().GetFullPath(), temp.Internal("Sand.png"));
    EXPECT_FALSE(browser->VoView::IsVisible());
}

// The browser's title names what the panel that opened it looks for: a perspective light's browser asks
// for a door or window, a surface light's keeps the browser's own title.
TEST_F(BrowserProgramTest, TheBrowserTitleIsThePanelsWhereItGivesOne) {
    const struct {
        VoLayer* effect;
        const char* title;
    } cases[] = {
        {new VoEffectPersLight(), "Choose a door or window"},
        {new VoEffectSurfaceLight(), "Choose a file"},
    };
    for (const auto& c : cases) {
        VoSmartPtr<VoLayer> effect(c.effect);
        VoSmartPtr<VoLayerActiveActionData> active(new VoLayerActiveActionData(nullptr, effect.Get(), false));
        VoActionHandler::Get().SendAction(activelayer_msg::kChanged, active.Get());
        VoActionHandler::Get().SendAction(light_mask::kBrowseTextures, nullptr);
        VOMainWindow* browser = Browser();
        ASSERT_TRUE(browser) << c.title;
        auto* title = dynamic_cast<VoCtrl*>(browser->FindSubView(FourCC("TITL")));
        ASSERT_TRUE(title) << c.title;
        EXPECT_EQ(title->GetText(), c.title);
        ClickIn(*browser, FourCC("BCAN"));
        EXPECT_FALSE(browser->VoView::IsVisible()) << c.title;
    }
}

// The Layers menu reaches the palette's layer-preset commands: Add Layer Preset... opens the browser on
// the layer presets, and the preset chosen there comes above the haze instead of replacing it.
TEST_F(BrowserProgramTest, LayersMenuAddsALayerPresetChosenInTheBrowser) {
    temp.WriteFile("One Mottle.iqp",
                   "1\nIQUI \"Effect Preset\" Version(1.31)\nVoEffectMottledBackground\n{\n\tName(\"Mottled "
                   "Background\")\n}\nEND\n");
    VoMenu* layers = Menu(FourCC("MB06"));
    ASSERT_TRUE(layers);
    ClickView(*layers);
    ASSERT_TRUE(layers->GetDropDown() && layers->GetDropDown()->IsVisible());
    VoView* item = layers->GetDropDown()->FindSubView(FourCC("ML24"));
    ASSERT_TRUE(item);
    EXPECT_EQ(dynamic_cast<VoCtrl*>(item)->GetText(), "Add Layer Preset...");
    ClickView(*item);
    VOMainWindow* browser = Browser();
    ASSERT_TRUE(browser);
    ASSERT_TRUE(Container());
    EXPECT_EQ(Container()->GetEffectName(), "Layers");
    Report(temp.Internal("One Mottle.iqp"));
    ClickIn(*browser, FourCC("BOKY"));
    EXPECT_EQ(LayerNames(),
              (std::vector<std::string>{"VoImageLayer", "VoEffectHaze", "VoEffectMottledBackground"}));

    // Load Layer Preset... replaces the effect layers with the same choice.
    ClickView(*layers);
    item = layers->GetDropDown()->FindSubView(FourCC("ML23"));
    ASSERT_TRUE(item);
    ClickView(*item);
    ASSERT_TRUE(Browser() && Browser()->VoView::IsVisible());
    Report(temp.Internal("One Mottle.iqp"));
    ClickIn(*Browser(), FourCC("BOKY"));
    EXPECT_EQ(LayerNames(), (std::vector<std::string>{"VoImageLayer", "VoEffectMottledBackground"}));

    // Its Cancel closes it and gives the main window its input back.
    ClickView(*layers);
    ClickView(*layers->GetDropDown()->FindSubView(FourCC("ML23")));
    ASSERT_TRUE(Browser() && Browser()->VoView::IsVisible());
    VOMainWindow* shown = Browser();
    ClickIn(*shown, FourCC("BCAN"));
    EXPECT_FALSE(shown->VoView::IsVisible());
    EXPECT_FALSE(window_->IsInputBlocked());
    // Closed from the desktop (its close box), it closes as its Cancel does.
    ClickView(*layers);
    ClickView(*layers->GetDropDown()->FindSubView(FourCC("ML23")));
    ASSERT_TRUE(Browser() && Browser()->VoView::IsVisible());
    shown = Browser();
    os::SendMessageA(shown->GetFrameWindow(), os::WM_CLOSE, 0, 0);
    os::testing::PumpMessages();
    EXPECT_FALSE(shown->VoView::IsVisible());
    EXPECT_FALSE(window_->IsInputBlocked());
    EXPECT_TRUE(os::IsWindowEnabled(window_->GetFrameWindow()));
    EXPECT_EQ(LayerNames(), (std::vector<std::string>{"VoImageLayer", "VoEffectMottledBackground"}));
}
