// Host mode with the interface, in this process and headless: the plug-in's picture becomes the
// document, the user's confirmation hands back the composite and the list of the document's effects,
// and a cancellation hands back nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../ui/ToolkitReset.h"
#include "HostFilesSupport.h"
#include "HostReapplySupport.h"
#include "ShellTestSupport.h"
#include "app/docview/VoDocumentView.h"
#include "app/shell/VOHost.h"
#include "app/shell/VoEntry.h"
#include "app/shell/VoHostExchange.h"
#include "app/shell/VoProccessLastFilter.h"
#include "app/shell/VoShell.h"
#include "app/shell/VoStoredEffectList.h"
#include "core/actions/VoActionHandler.h"
#include "core/init/ModuleInit.h"
#include "core/settings/VoGlobals.h"
#include "core/settings/VoSettingsRecords.h"
#include "document/images/VoProxy.h"
#include "document/layers/VoLayerManager.h"
#include "document/model/VoDocument.h"
#include "effects/atmosphere/VoEffectMist.h"
#include "os/testing_wm.h"
#include "platform/CP_Platform.h"

namespace {

using host_files::Bytes;

// A w x h gradient picture and no list: the user-interface run.
std::vector<uint8_t> ExchangeFile(int w, int h) {
    std::vector<uint8_t> planes;
    for (int c = 0; c < 4; ++c)
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                planes.push_back(c == 3 ? 255 : uint8_t((x * (c + 1) + y * (3 - c)) & 0xFF));
    Bytes b = host_files::Lead("Plug-in", "", 9);
    // The whole picture selected.
    b.U8(1);
    host_files::ImageHeader(b, "VoImageAlphaByte", uint32_t(w), uint32_t(h))
        .Raw(std::vector<uint8_t>(size_t(w) * h, 255));
    host_files::RgbaPicture(b, uint32_t(w), uint32_t(h), planes);
    return b.b;
}

int CountDifferences(const VoImage& a, const VoImage& b) {
    int differs = 0;
    for (int y = 0; y < a.GetHeight(); ++y)
        for (int x = 0; x < a.GetWidth(); ++x) {
            PxRgbaBytes p, q;
            a.GetPixelRgbaBytes(&p, x, y);
            b.GetPixelRgbaBytes(&q, x, y);
            if (p.r != q.r || p.g != q.g || p.b != q.b || p.a != q.a) ++differs;
        }
    return differs;
}

class HostInterface : public ::testing::Test {
protected:
    void SetUp() override {
        if (!ModuleInit::HasRun()) ModuleInit::RunAll();
        ModuleInit::StartLate();
        os::testing::ResetWindowManager();
        CP_Platform::Start(nullptr, nullptr, "", os::SW_SHOWNORMAL);
        ASSERT_TRUE(shell_test::LoadReturningUserSettings());
        HostExchange() = VoHostExchangeState();
        SetHostMode(true);
    }
    void TearDown() override {
        SetHostMode(false);
        HostExchange() = VoHostExchangeState();
        CP_Platform::Stop();
        os::testing::ResetWindowManager();
        ui_test::ResetToolkitState();  // the closed interface's views leave the idle lists
        VoGlobals::SetPrimary(nullptr);
        VoGlobals::SetSecondary(nullptr);
    }
    // Starts the interface on the picture, adds a mist to the document and sends the pair; the
    // interface is gone on return and the run has ended as the entry ends it.
    void RunAndSend(int32_t id, VoSmartPtr<VoLayer>& confirmedRoot, VoPoint& documentSize) {
        VOHostApp host;
        {
            VoShellApplication app;
            app.SetHost(&host);
            app.StartUp();
            VoDocument* document = VoDocumentView::GetActiveDocumentOfView();
            ASSERT_TRUE(document);
            documentSize = document->GetPixelSize();
            VoLayerManager* root = document->Layers();
            VoSmartPtr<VoEffectMist> mist(new VoEffectMist());
            mist->Coverage.Set(70.0f);
            root->AppendSubLayer(mist.Get());
            mist->SetDirty(true, true);
            confirmedRoot = root;
            VoActionHandler::Get().SendAction(FourCC("FILE"), id, nullptr);
            EXPECT_TRUE(app.IsQuitting());
            app.CloseDown();
        }
        EndHostInterfaceRun();
    }
    VoHostImageFields Result() const {
        const std::vector<uint8_t> bytes = host_files::ReadAll(home.folder + "Img.h");
        VoHostImageFields fields;
        DecodeHostImageFile(bytes.data(), bytes.size(), true, fields);
        return fields;
    }
    host_files::DataHome home;
};

TEST_F(HostInterface, ConfirmingHandsBackTheCompositeAndTheDocumentsEffects) {
    host_files::WriteAll(home.folder + "Img.h", ExchangeFile(64, 48));
    VoSmartPtr<VoLayer> root;
    VoPoint size;
    RunAndSend(101, root, size);
    EXPECT_EQ(size.x, 64);
    const VoHostImageFields back = Result();
    EXPECT_EQ(back.name, VoGlobals::Get()->GetString(FourCC("9264")));
    EXPECT_FALSE(back.name.empty());
    EXPECT_EQ(back.mode, 9);
    ASSERT_TRUE(back.hasList);
    // The base layer stays out: the one effect is the whole list.
    const VoLayerList layers = host_reapply::ReadList(back.list);
    ASSERT_EQ(layers.size(), 1u);
    EXPECT_EQ(layers[0]->ClassName(), "VoEffectMist");
    EXPECT_FALSE(layers[0]->IsSelected());
    ASSERT_TRUE(back.picture);
    ASSERT_TRUE(root && root->GetDisplayImage());
    EXPECT_EQ(back.picture->GetWidth(), 64);
    EXPECT_EQ(CountDifferences(*back.picture, *root->GetDisplayImage()), 0);
    EXPECT_EQ(host_files::ReadAll(home.folder + "Flg2.h"), (std::vector<uint8_t>{0, 0, 0, 0x0C}));
}

TEST_F(HostInterface, InProxyModeTheEffectsAreAppliedAgainToTheFullSizePicture) {
    VoGlobals::Get()->SetPreference(FourCC("PrxS"), new VoInt32Preference(512));
    const std::vector<uint8_t> sent = ExchangeFile(2000, 1500);
    host_files::WriteAll(home.folder + "Img.h", sent);
    VoSmartPtr<VoLayer> root;
    VoPoint size;
    RunAndSend(101, root, size);
    // The reduced copy within 512 x 384.
    EXPECT_EQ(size.x, 512);
    EXPECT_GE(size.y, 383);
    EXPECT_LE(size.y, 384);
    const VoHostImageFields back = Result();
    ASSERT_TRUE(back.picture);
    EXPECT_EQ(back.picture->GetWidth(), 2000);
    EXPECT_EQ(back.picture->GetHeight(), 1500);
    ASSERT_TRUE(back.hasList);

    // The headless re-application of the list handed back, over the picture sent.
    const host_reapply::Reapplied expected = host_reapply::Reapply(sent, back.list);
    ASSERT_EQ(expected.effects, 1u);
    ASSERT_TRUE(expected.picture);
    EXPECT_EQ(CountDifferences(*back.picture, *expected.picture), 0);
}

TEST_F(HostInterface, CancellingLeavesTheExchangeFileAsThePluginWroteIt) {
    const std::vector<uint8_t> sent = ExchangeFile(64, 48);
    host_files::WriteAll(home.folder + "Img.h", sent);
    VoSmartPtr<VoLayer> root;
    VoPoint size;
    RunAndSend(102, root, size);
    EXPECT_TRUE(VoGlobals::Get()->IsHostCancelled());
    EXPECT_EQ(host_files::ReadAll(home.folder + "Img.h"), sent);
    EXPECT_EQ(host_files::ReadAll(home.folder + "Flg2.h"), (std::vector<uint8_t>{0, 0, 0, 0x0C}));
}

TEST_F(HostInterface, OutsideHostModeTheConfirmationChangesNothing) {
    SetHostMode(false);
    VoShellApplication app;
    app.StartUp();
    VoGlobals::Get()->SetHostCancelled(true);
    VoActionHandler::Get().SendAction(FourCC("FILE"), 101, nullptr);
    EXPECT_FALSE(app.IsQuitting());
    EXPECT_TRUE(VoGlobals::Get()->IsHostCancelled());
    app.CloseDown();
}

}  // namespace
