// Host mode with the interface, in this process and headless: the plug-in's picture becomes the
// document, the user's confirmation hands back the composite and the list of the document's effects,
// and a cancellation hands back nothing.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../ui/ToolkitReset.h"
#include "HostFilesSupport.h"
#include "HostReapplySupport.h"
#include "ShellTestSupport.h"
#include "app/docview/VoDocumentView.h"
#include "app/messages/AppMessages.h"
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
#include "document/layers/VoImageLayer.h"
#include "document/layers/VoLayerActionData.h"
#include "document/layers/VoLayerManager.h"
#include "document/model/VoDocument.h"
#include "effects/atmosphere/VoEffectMist.h"
#include "os/MessageBox.h"
#include "os/testing.h"
#include "os/testing_wm.h"
#include "platform/CP_Platform.h"
#include "support/ActionSpy.h"
#include "ui/messages/UiMessages.h"

namespace {

using host_files::Bytes;

// A w x h gradient picture and no list (the user-interface run) or a stored list (the re-application).
std::vector<uint8_t> ExchangeFile(int w, int h, const std::string& list = "") {
    std::vector<uint8_t> planes;
    for (int c = 0; c < 4; ++c)
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                planes.push_back(c == 3 ? 255 : uint8_t((x * (c + 1) + y * (3 - c)) & 0xFF));
    Bytes b = host_files::Lead("Plug-in", list, 9);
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
    // Starts the interface on the picture, lets the user act on the application and its document, and
    // ends the run as the entry ends it; the interface is gone on return.
    void RunInterface(const std::function<void(VoShellApplication&, VoDocument&)>& user) {
        VOHostApp host;
        {
            VoShellApplication app;
            app.SetHost(&host);
            app.StartUp();
            VoDocument* document = VoDocumentView::GetActiveDocumentOfView();
            EXPECT_TRUE(document);
            if (document) user(app, *document);
            app.CloseDown();
        }
        EndHostInterfaceRun();
    }
    // Adds a mist to the document and sends the pair.
    void RunAndSend(const VoMessage& message, VoSmartPtr<VoLayer>& confirmedRoot, VoPoint& documentSize) {
        RunInterface([&](VoShellApplication& app, VoDocument& document) {
            documentSize = document.GetPixelSize();
            VoLayerManager* root = document.Layers();
            VoSmartPtr<VoEffectMist> mist(new VoEffectMist());
            mist->Coverage.Set(70.0f);
            root->AppendSubLayer(mist.Get());
            mist->SetDirty(true, true);
            confirmedRoot = root;
            VoActionHandler::Get().SendAction(VoFilePair(message.type, message.id), nullptr);
            EXPECT_TRUE(app.IsQuitting());
        });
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
    RunAndSend(file_msg::kHostConfirm, root, size);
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
    VoGlobals::Get()->SetPreference(FourCC("PrxS"),
                                    VoSmartPtr<VoStreamable>(new VoInt32Preference(512)).Get());
    const std::vector<uint8_t> sent = ExchangeFile(2000, 1500);
    host_files::WriteAll(home.folder + "Img.h", sent);
    VoSmartPtr<VoLayer> root;
    VoPoint size;
    RunAndSend(file_msg::kHostConfirm, root, size);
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

// A condensed layer (a picture layer of kind 'BASE' holding what the window showed) comes back at full
// size too: the hand-back once re-applied the effect layers alone, and the host got the plain picture.
TEST_F(HostInterface, InProxyModeACondensedLayerIsInTheFullSizeResult) {
    VoGlobals::Get()->SetPreference(FourCC("PrxS"),
                                    VoSmartPtr<VoStreamable>(new VoInt32Preference(512)).Get());
    host_files::WriteAll(home.folder + "Img.h", ExchangeFile(2000, 1500));
    const PxRgbaBytes haze(200, 200, 220, 255);
    RunInterface([&](VoShellApplication& app, VoDocument& document) {
        const VoPoint size = document.GetPixelSize();
        ASSERT_EQ(size.x, 512);
        VoLayerManager* root = document.Layers();
        VoLayer* picture = root->GetBaseImageLayer();
        ASSERT_TRUE(picture && picture->GetSourceImage());
        VoImagePtr condensed(picture->GetSourceImage()->Clone(true));
        // The right half hazed: columns 256 to 511, 1000 to 1999 at full size.
        for (int32_t y = 0; y < condensed->GetHeight(); ++y)
            for (int32_t x = 256; x < condensed->GetWidth(); ++x)
                condensed->SetPixelRgbaBytes(&haze, x, y);
        VoSmartPtr<VoImageLayer> layer(new VoImageLayer());
        layer->SetKind(kLayerKindBase);
        layer->SetSourceImage(condensed.Get());
        root->RemoveSubLayer(picture);
        root->AppendSubLayer(layer.Get());
        root->DirtyAllLayers();
        VoActionHandler::Get().SendAction(file_msg::kHostConfirm, nullptr);
        EXPECT_TRUE(app.IsQuitting());
    });
    const VoHostImageFields back = Result();
    ASSERT_TRUE(back.picture);
    ASSERT_EQ(back.picture->GetWidth(), 2000);
    ASSERT_EQ(back.picture->GetHeight(), 1500);
    PxRgbaBytes inside, outside;
    back.picture->GetPixelRgbaBytes(&inside, 1500, 700);
    back.picture->GetPixelRgbaBytes(&outside, 400, 700);
    EXPECT_EQ(inside, haze);
    EXPECT_NE(outside, haze);
}

// The entry's run without a window: the exchange file carries a stored list, which is applied to its
// picture and handed back with the list as it came. Reading the picture again replaces the exchange's
// list while the list read is still rewound for the answer: it must still be alive then.
TEST_F(HostInterface, AStoredListIsReappliedWithoutTheInterfaceAndHandedBackAsItCame) {
    VoSmartPtr<VoLayer> root(new VoLayer());
    VoSmartPtr<VoEffectMist> mist(new VoEffectMist());
    mist->Coverage.Set(60.0f);
    root->AppendSubLayer(mist.Get());
    const VoSmartPtr<VoMemoryStream> written = WriteStoredEffectList(*root);
    root->SubLayers().clear();
    const std::string list(reinterpret_cast<const char*>(written->Data()), written->GetLength());
    const std::vector<uint8_t> sent = ExchangeFile(64, 48, list);
    host_files::WriteAll(home.folder + "Img.h", sent);
    bool answered = false;
    {
        VOHostApp host;
        VoImagePtr none, noMask;
        ReadHostImageFile(false, none, noMask);
        ASSERT_TRUE(HostExchange().storedList);
        ReapplyStoredList();
        EndHostRun(false, &answered);
    }
    EXPECT_TRUE(answered);
    const VoHostImageFields back = Result();
    EXPECT_EQ(back.name, "Plug-in");
    ASSERT_TRUE(back.hasList);
    EXPECT_EQ(std::string(back.list.begin(), back.list.end()), list);
    ASSERT_TRUE(back.picture);
    EXPECT_EQ(back.picture->GetWidth(), 64);
    // The mist lies over the whole selected picture.
    VoHostImageFields in;
    DecodeHostImageFile(sent.data(), sent.size(), true, in);
    ASSERT_TRUE(in.picture);
    EXPECT_GT(CountDifferences(*back.picture, *in.picture), 64 * 48 / 2);
    EXPECT_EQ(host_files::ReadAll(home.folder + "Flg2.h"), (std::vector<uint8_t>{0, 0, 0, 0x0C}));
}

TEST_F(HostInterface, CancellingLeavesTheExchangeFileAsThePluginWroteIt) {
    const std::vector<uint8_t> sent = ExchangeFile(64, 48);
    host_files::WriteAll(home.folder + "Img.h", sent);
    VoSmartPtr<VoLayer> root;
    VoPoint size;
    RunAndSend(file_msg::kHostCancel, root, size);
    EXPECT_TRUE(VoGlobals::Get()->IsHostCancelled());
    EXPECT_EQ(host_files::ReadAll(home.folder + "Img.h"), sent);
    EXPECT_EQ(host_files::ReadAll(home.folder + "Flg2.h"), (std::vector<uint8_t>{0, 0, 0, 0x0C}));
}

// Ending an interactive host run without the menu: the window's close box and Quit (Ctrl+Q, the File
// menu's item: ('FILE', 12)) over a changed document ask whether to hand the result back.
TEST_F(HostInterface, ClosingWithAChangeAsksToReturnDiscardOrStay) {
    enum class Close { Box, Quit };
    enum class Change { None, Effect, Marked };
    struct Case {
        const char* what;
        Close close;
        Change change;
        std::vector<int> answers;  // one per close attempt, the last one ends the run
        int questions;
        bool handedBack;
    };
    const std::vector<Case> cases = {
        {"close box, Yes: handed back", Close::Box, Change::Effect, {os::IDYES}, 1, true},
        {"Quit, No: discarded", Close::Quit, Change::Effect, {os::IDNO}, 1, false},
        {"marked changed, Yes", Close::Quit, Change::Marked, {os::IDYES}, 1, true},
        {"Cancel stays, then No", Close::Box, Change::Effect, {os::IDCANCEL, os::IDNO}, 2, false},
        {"Cancel stays, then Yes", Close::Quit, Change::Effect, {os::IDCANCEL, os::IDYES}, 2, true},
        {"no change: no question", Close::Quit, Change::None, {}, 0, false},
    };
    const std::vector<uint8_t> sent = ExchangeFile(64, 48);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host_files::WriteAll(home.folder + "Img.h", sent);
        ::unlink((home.folder + "Flg2.h").c_str());
        HostExchange() = VoHostExchangeState();
        os::testing::ClearMessageBoxes();
        RunInterface([&](VoShellApplication& app, VoDocument& document) {
            if (c.change == Change::Effect) {
                VoSmartPtr<VoEffectMist> mist(new VoEffectMist());
                document.Layers()->AppendSubLayer(mist.Get());
                mist->SetDirty(true, true);
            }
            if (c.change == Change::Marked) document.SetModified(true);
            const size_t attempts = std::max<size_t>(1, c.answers.size());
            for (size_t i = 0; i < attempts; ++i) {
                if (i < c.answers.size()) os::testing::ScriptMessageBoxAnswer(c.answers[i]);
                if (c.close == Close::Box)
                    app.GetAppWindow()->ObeyCommand(CP_M_Commander::kCloseCommand);
                else
                    VoActionHandler::Get().SendAction(file_msg::kCloseWindow, nullptr);
                // A "stay" keeps the window; the next event lets the user try again.
                EXPECT_EQ(app.IsQuitting(), i + 1 == attempts);
                CP_Event event;
                app.GetNextEvent(event);
            }
        });
        const auto& boxes = os::testing::ShownMessageBoxes();
        ASSERT_EQ(int(boxes.size()), c.questions);
        for (const auto& box : boxes) {
            EXPECT_NE(box.text.find(VoGlobals::Get()->GetString(FourCC("MH03"))), std::string::npos);
            EXPECT_EQ(box.flags & os::MB_TYPEMASK, os::MB_YESNOCANCEL);
        }
        EXPECT_EQ(host_files::ReadAll(home.folder + "Flg2.h"), (std::vector<uint8_t>{0, 0, 0, 0x0C}));
        if (!c.handedBack) {
            EXPECT_EQ(host_files::ReadAll(home.folder + "Img.h"), sent);
            continue;
        }
        const VoHostImageFields back = Result();
        EXPECT_EQ(back.name, VoGlobals::Get()->GetString(FourCC("9264")));
        ASSERT_TRUE(back.picture);
        EXPECT_EQ(back.picture->GetWidth(), 64);
        EXPECT_EQ(host_reapply::ReadList(back.list).size(), c.change == Change::Effect ? 1u : 0u);
    }
}

// The picture handed back keeps what the plug-in sent: its class (depth and channels) and its resolution.
TEST_F(HostInterface, TheResultKeepsTheIncomingPicturesKindAndResolution) {
    struct Case {
        const char* className;
        int channels, sampleBytes;
        uint16_t value;     // every sample of the picture sent (alpha 255 where there is one)
        uint32_t expected;  // every colour sample handed back
    };
    // With no effect the composite is the picture itself, held in 8 bits: 77 stays 77, and the 16-bit
    // 0x4D4D (77 * 257) comes back as 77 * 257 again.
    const std::vector<Case> cases = {
        {"VoImageGrayByte", 1, 1, 77, 77},
        {"VoImageRgb48", 3, 2, 0x4D4D, 0x4D4D},
        {"VoImageRgbaBytes", 4, 1, 77, 77},
    };
    const int w = 8, h = 6;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.className);
        // 300 dpi: the float bytes 00 00 96 43.
        Bytes b = host_files::Lead("", "", 0);
        b.U8(0).Str(c.className).I32(w).I32(h).I32(0).I32(0).I32(w - 1).I32(h - 1);
        for (int i = 0; i < 2; ++i)
            b.Raw(std::vector<uint8_t>{0x00, 0x00, 0x96, 0x43});
        b.U8(0);
        for (int ch = 0; ch < c.channels; ++ch)
            for (int i = 0; i < w * h; ++i) {
                const uint16_t v = (c.channels == 4 && ch == 3) ? 255 : c.value;
                b.U8(uint8_t(v & 0xFF));
                if (c.sampleBytes == 2) b.U8(uint8_t(v >> 8));
            }
        host_files::WriteAll(home.folder + "Img.h", b.b);
        HostExchange() = VoHostExchangeState();
        RunInterface([](VoShellApplication&, VoDocument&) {
            VoActionHandler::Get().SendAction(file_msg::kHostConfirm, nullptr);
        });
        const VoHostImageFields back = Result();
        ASSERT_TRUE(back.picture);
        EXPECT_EQ(back.pictureClass, c.className);
        EXPECT_FLOAT_EQ(back.picture->GetXResolution(), 300.0f);
        EXPECT_FLOAT_EQ(back.picture->GetYResolution(), 300.0f);
        for (int ch = 0; ch < std::min(c.channels, 3); ++ch) {
            uint32_t sample = 0;
            back.picture->GetChannel(&sample, 3, 2, int16_t(ch));
            EXPECT_EQ(sample, c.expected) << "channel " << ch;
        }
    }
}

// The host's document: grey when the plug-in's picture is (exchange modes 5 and 6), printed at the
// picture's size, and its layer tree told to the views with the root group as ('TREE', 1).
TEST_F(HostInterface, TheHostDocumentKeepsTheModeAndPrintSizeAndIsToldAsATree) {
    struct Case {
        uint32_t exchangeMode;
        uint8_t colourMode;
    };
    for (const Case c : {Case{5, 2}, Case{6, 2}, Case{9, 1}}) {
        SCOPED_TRACE(c.exchangeMode);
        Bytes b = host_files::Lead("Plug-in", "", c.exchangeMode);
        b.U8(0);
        std::vector<uint8_t> planes(size_t(4) * 40 * 30, 200);
        host_files::RgbaPicture(b, 40, 30, planes);
        host_files::WriteAll(home.folder + "Img.h", b.b);
        HostExchange() = VoHostExchangeState();
        ActionSpy tree;
        tree.Watch(shell_msg::kHostLayerTree);
        RunInterface([&](VoShellApplication&, VoDocument& document) {
            EXPECT_EQ(document.GetColorMode(), c.colourMode);
            EXPECT_FLOAT_EQ(document.GetPrintWidth(), 40.0f);
            EXPECT_FLOAT_EQ(document.GetPrintHeight(), 30.0f);
            ASSERT_EQ(tree.seen.size(), 1u);
            auto* sent = dynamic_cast<VoLayerActionData*>(tree.seen[0].data.Get());
            ASSERT_NE(sent, nullptr);
            EXPECT_EQ(sent->GetLayer(), document.Layers());
        });
    }
}

TEST_F(HostInterface, OutsideHostModeTheConfirmationChangesNothing) {
    SetHostMode(false);
    VoShellApplication app;
    app.StartUp();
    VoGlobals::Get()->SetHostCancelled(true);
    VoActionHandler::Get().SendAction(file_msg::kHostConfirm, nullptr);
    EXPECT_FALSE(app.IsQuitting());
    EXPECT_TRUE(VoGlobals::Get()->IsHostCancelled());
    app.CloseDown();
}

}  // namespace
