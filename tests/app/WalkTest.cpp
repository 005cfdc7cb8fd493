// The program's first real use, headless through the OS layer's injected input on the whole application
// window: a picture opened through File > Open and the mist chosen from the Effects menu, which adds a
// mist layer on top of the picture.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "app/docview/VoDocumentView.h"
#include "app/shell/VoShell.h"
#include "core/init/ModuleInit.h"
#include "core/settings/VoGlobals.h"
#include "core/streaming/VoFileStream.h"
#include "document/DocumentTestSupport.h"
#include "effects/atmosphere/VoEffectMist.h"
#include "formats/png/VoPngImageFile.h"
#include "os/DisplayInput.h"
#include "os/Files.h"
#include "os/PathMapping.h"
#include "os/Window.h"
#include "os/testing_dialogs.h"
#include "os/testing_wm.h"
#include "platform/CP_Platform.h"
#include "ui/controls/VoCtrl.h"
#include "ui/menus/VoHierMenuItem.h"
#include "ui/menus/VoMenu.h"
#include "ui/menus/VoMenubar.h"

namespace {

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};

// The first view below root, depth first, that the test accepts.
VoView* Find(VoView* root, const std::function<bool(VoView&)>& accept) {
    if (!root) return nullptr;
    if (accept(*root)) return root;
    for (const auto& child : root->SubViews())
        if (VoView* found = Find(child.Get(), accept)) return found;
    return nullptr;
}

VoView* ShownRow(VoView* root, const char* text) {
    return Find(root, [&](VoView& v) {
        auto* ctrl = dynamic_cast<VoCtrl*>(&v);
        return ctrl && ctrl->GetText() == text && v.IsVisible();
    });
}

class WalkTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!ModuleInit::HasRun()) ModuleInit::RunAll();
        ModuleInit::StartLate();  // the effect prototypes, as the program's entry adds them
        os::testing::ResetWindowManager();
        os::testing::FreezeTickCount(true);
        os::testing::ClearDialogs();
        CP_Platform::Start(nullptr, nullptr, "", os::SW_SHOWNORMAL);
        ASSERT_TRUE(LoadProgramSettings(ProgramFolder()));
        app_.SwitchTarget(&app_);
        app_.StartUp();
        window_ = app_.GetAppWindow();
        ASSERT_TRUE(window_);
    }
    void TearDown() override {
        app_.CloseDown();
        CP_Platform::Stop();
        os::testing::ClearDialogs();
        os::testing::ResetWindowManager();
        os::testing::FreezeTickCount(false);
        VoGlobals::SetPrimary(nullptr);
        if (!picture_.empty()) std::filesystem::remove(picture_);
    }
    Rgb At(int x, int y) const {
        const os::COLORREF c = os::testing::SurfacePixel(window_->GetFrameWindow(), x, y);
        return {int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)};
    }
    void Press(int x, int y, bool down) {
        os::input::MouseButton(window_->GetFrameWindow(), x, y, os::input::Button::Left, down);
        os::testing::PumpMessages();
    }
    void Move(int x, int y) {
        os::input::MouseMove(window_->GetFrameWindow(), x, y);
        os::testing::PumpMessages();
    }
    void Click(int x, int y) {
        os::testing::AdvanceTickCount(1000);  // never a double click
        Move(x, y);
        Press(x, y, true);
        Press(x, y, false);
    }
    void ClickView(VoView& view) {
        const VoRect r = view.GetRootFrame();
        Click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
    // Lets the clock run for the milliseconds, the idle jobs with it.
    void Wait(int ms) {
        for (int i = 0; i < ms / 100; ++i) {
            os::testing::AdvanceTickCount(100);
            os::testing::PumpMessages();
        }
    }
    VoMenu* Menu(VoID id) {
        auto* bar = dynamic_cast<VoMenubar*>(window_->FindSubView(FourCC("MNBR")));
        return bar ? dynamic_cast<VoMenu*>(bar->FindSubView(id)) : nullptr;
    }
    // A 320 x 240 picture of dark blue, written as a PNG beside the tests.
    std::string WritePicture() {
        picture_ = std::filesystem::absolute("walk_" + std::to_string(::getpid()) + ".png").string();
        VoFileStream out{CP_FileSpec(os::FromNativePath(picture_))};
        out.Create();
        out.Open(os::GENERIC_READ | os::GENERIC_WRITE);
        EXPECT_TRUE(VoWritePngImage(out, *Picture(320, 240, Rgba(20, 30, 70, 255))));
        return os::FromNativePath(picture_);
    }

    VoShellApplication app_;
    VOAppWindow* window_ = nullptr;
    std::string picture_;
};

TEST_F(WalkTest, OpenAPictureThroughTheFileMenuAndAddTheMistFromTheEffectsMenu) {
    // File > Open, the dialog answered with the picture.
    os::testing::ScriptFileAnswer({WritePicture()});
    VoMenu* file = Menu(FourCC("MB01"));
    ASSERT_NE(file, nullptr);
    ClickView(*file);
    ASSERT_TRUE(file->GetDropDown()->IsVisible());
    VoView* open = file->GetDropDown()->FindSubView(FourCC("MI02"));
    ASSERT_NE(open, nullptr);
    const size_t shownBefore = os::testing::ShownDialogs().size();
    ClickView(*open);
    Wait(500);
    ASSERT_EQ(os::testing::ShownDialogs().size(), shownBefore + 1);
    EXPECT_EQ(os::testing::ShownDialogs().back().kind, "open");
    VoDocumentView* view = VoDocumentView::GetActive();
    ASSERT_NE(view, nullptr);
    VoDocument* document = view->GetDocument();
    ASSERT_NE(document, nullptr) << "the picture was opened";
    EXPECT_EQ(document->GetPixelSize(), VoPoint(320, 240));
    ASSERT_EQ(document->Layers()->SubLayers().size(), 1u);

    // Where the picture's centre is shown in the window.
    VoRect shown;
    view->GetVisibleDocumentRect(shown);
    const VoRect frame = view->GetRootFrame();
    const int cx = frame.left + (shown.left + shown.right) / 2,
              cy = frame.top + (shown.top + shown.bottom) / 2;
    const Rgb picture = At(cx, cy);
    EXPECT_EQ(picture, (Rgb{20, 30, 70}));

    // Effects > Mist > Mist.
    VoMenu* effects = Menu(FourCC("MB05"));
    ASSERT_NE(effects, nullptr);
    ClickView(*effects);
    ASSERT_NE(effects->GetDropDown(), nullptr);
    VoView* group = ShownRow(effects->GetDropDown(), "Mist");
    ASSERT_NE(group, nullptr);
    ClickView(*group);
    Wait(300);
    auto* hier = dynamic_cast<VoHierMenuItem*>(group);
    ASSERT_NE(hier, nullptr);
    ASSERT_NE(hier->GetSubMenu(), nullptr);
    VoView* row = ShownRow(hier->GetSubMenu(), "Mist");
    ASSERT_NE(row, nullptr);
    // The submenu opens in a pop-up of its own: the row takes the press and release itself.
    const VoRect local = row->GetLocalBounds();
    const CP_Point middle{(local.left + local.right) / 2, (local.top + local.bottom) / 2};
    row->OnMouseDown(middle);
    row->OnMouseUp(middle);
    Wait(300);
    ASSERT_EQ(document->Layers()->SubLayers().size(), 2u);
    auto* mist = dynamic_cast<VoEffectMist*>(document->Layers()->SubLayers().back().Get());
    ASSERT_NE(mist, nullptr);
}

}  // namespace
