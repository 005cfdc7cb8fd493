// Fixture of the browser window's tests: the shipped window file and item layouts in a temporary base
// folder, an application window of 1024 x 768, folder and catalogue preferences of every kind, a
// recorder of what the browser sends, and the opener's two steps (the window, then the start payload).
#pragma once

#include <string>
#include <vector>

#include "BrowserTestSupport.h"
#include "app/browser/VoCatalogHistory.h"
#include "app/browser/VoKelTreeDialogContainer.h"
#include "app/messages/AppMessages.h"
#include "core/actions/VoAppWinData.h"
#include "core/actions/VoKelTreeActionData.h"
#include "core/catalog/VoCat.h"
#include "core/idle/VoIdleList.h"
#include "document/messages/DocumentMessages.h"
#include "effects/messages/EffectMessages.h"
#include "os/Window.h"
#include "platform/CP_Application.h"
#include "platform/CP_Platform.h"
#include "ui/windows/VOAppWindow.h"
#include "ui/windows/VOMainWindow.h"

namespace browser_test {

class BrowserDialogTest : public BrowserFixture {
protected:
    void SetUp() override {
        BrowserFixture::SetUp();
        // The platform and an application object, so that the window file makes a window of the system.
        CP_Platform::Start(nullptr, nullptr, "", os::SW_SHOWNORMAL);
        application = new CP_Application();
        application->SwitchTarget(application);
        for (const char* name : {"KelHistoryItem.iqu", "KelFavoritesItem.iqu"})
            temp.WriteFile(std::string("styles/kel/") + name, SourceFile(std::string("styles/kel/") + name));
        temp.WriteFile("styles/TextureBrowser.iqu", SourceFile("styles/TextureBrowser.iqu"));
        app = VoSmartPtr<VOAppWindow>(new VOAppWindow());
        app->VoView::SetSize(CP_Size(1024, 768), false, false);
        Globals().SetAppWindow(app.Get());
        struct Path {
            const char* code;
            const char* path;
        } paths[] = {
            {"MgLc", ".\\M"},
            {"FgLc", ".\\F"},
            {"TgLc", ".\\T"},
            {"LgLc", ".\\L"},
            {"AdCo", ".\\A"},
            {"OvCo", ".\\O"},
            {"PrLc", ".\\P"},
            {"ApFl", "C:\\Res\\"},
            {"PhTp", ".\\History\\Textures.iqu"},
            {"TexF", ".\\History\\TexturesFav.iqu"},
            {"PhLp", ".\\History\\LightTiles.iqu"},
            {"LTiF", ".\\History\\LightTilesFav.iqu"},
        };
        for (const Path& p : paths)
            SetPreference(p.code, new VoPathPreference(p.path));
        for (const VoMessage& message :
             std::vector<VoMessage>{browser_msg::kTreeRoot, browser_msg::kClosing, kel_msg::kHistoryFiles,
                                    kel_msg::kFavouriteFiles, kel_msg::kClear, kel_msg::kTextureChosen,
                                    kel_msg::kLightTileChosen, adornment_msg::kChosen,
                                    effects_msg::kChoosePreset, effects_msg::kAskDestination})
            spy.Watch(message);
    }
    void TearDown() override {
        // An open browser holds its window, which holds it: closing breaks the circle.
        if (VoKelTreeDialogContainer* container = Container())
            if (container->GetBrowserWindow()) container->ApplyActionData(0, 1, nullptr);
        window = nullptr;
        Globals().GetIdleList().Clear();
        Globals().SetAppWindow(nullptr);
        app = nullptr;
        CP_Platform::Stop();
        delete application;
        BrowserFixture::TearDown();
    }
    VoSmartPtr<VOMainWindow> LoadWindow() {
        return VoSmartPtr<VOMainWindow>(dynamic_cast<VOMainWindow*>(LoadInterfaceRoot(
            ".\\Styles\\TextureBrowser.iqu",
            [](const VoStreamable& o) { return dynamic_cast<const VOMainWindow*>(&o) != nullptr; })));
    }
    // The opener's steps: the window (read once a test), then the payload as action 8 or 6. The record
    // starts after the window was handed over.
    void OpenWith(int32_t id, const VoSmartPtr<VoActionData>& payload) {
        if (!window) window = LoadWindow();
        ASSERT_TRUE(window);
        VoSmartPtr<VoActionData> holder(new VoAppWinData(window.Get(), true));
        VoActionHandler::Get().SendAction(browser_msg::kWindow, holder.Get());
        spy.Clear();
        VoActionHandler::Get().SendAction(VoFilePair(Id("KeTr"), id), payload.Get());
    }
    VoKelTreeDialogContainer* Container() const {
        return window ? dynamic_cast<VoKelTreeDialogContainer*>(window->FindSubView(Id("KTDC"))) : nullptr;
    }
    // A list reporting the file.
    void Select(const std::string& path) {
        VoSmartPtr<VoActionData> data(new VoSpecActionData(CP_FileSpec(path)));
        VoActionHandler::Get().SendAction(kel_msg::kChosenFile, data.Get());
    }
    // One of the window's buttons.
    void Button(int32_t id) { VoActionHandler::Get().SendAction(VoFilePair(Id("KeBt"), id), nullptr); }

    BrowserSpy spy;
    CP_Application* application = nullptr;
    VoSmartPtr<VOAppWindow> app;
    VoSmartPtr<VOMainWindow> window;
};

}  // namespace browser_test
