// The program's start files: a picture, then interface files whose root is a layer, added on top of it
// and shown by the layers palette; a file without a layer is passed over.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdio>

#include <filesystem>
#include <fstream>

#include "ShellTestSupport.h"
#include "app/docview/VoDocumentView.h"
#include "app/layers/VoLayerView.h"
#include "app/shell/VoShell.h"
#include "core/idle/VoIdleList.h"
#include "core/init/ModuleInit.h"
#include "core/settings/VoGlobals.h"
#include "core/streaming/VoFileStream.h"
#include "document/DocumentTestSupport.h"
#include "formats/png/VoPngImageFile.h"
#include "os/Files.h"
#include "os/PathMapping.h"
#include "os/testing_wm.h"
#include "platform/CP_Platform.h"

namespace {

// Each case runs the shell in-process on files it writes to the current folder. Their relative
// names collect in the files list, so teardown finds them only while the working directory stays
// the same.
class ShellStartLayersTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Module registration is process-wide, so it runs once however many cases share the
        // process.
        if (!ModuleInit::HasRun()) ModuleInit::RunAll();
        os::testing::ResetWindowManager();
        CP_Platform::Start(nullptr, nullptr, "", os::SW_SHOWNORMAL);
    }
    void TearDown() override {
        for (const std::string& f : files)
            std::remove(f.c_str());
        CP_Platform::Stop();
        os::testing::ResetWindowManager();
        // Drops the settings the case loaded, so the next one starts without them.
        VoGlobals::SetPrimary(nullptr);
    }
    // The process id in the name keeps test processes sharing a folder apart. The temporary stream
    // closes at the end of its statement, so the text is on disk before the path is returned.
    std::string Write(const std::string& name, const std::string& text) {
        const std::string path = "shell_start_" + std::to_string(::getpid()) + "_" + name;
        std::ofstream(path, std::ios::binary) << text;
        files.push_back(path);
        return path;
    }
    std::vector<std::string> files;
};

TEST_F(ShellStartLayersTest, LayerFilesAfterThePictureJoinItsDocument) {
    ASSERT_TRUE(shell_test::LoadReturningUserSettings());
    const std::string picture = "shell_start_" + std::to_string(::getpid()) + ".png";
    {
        // The inner block ends the stream's life before the shell opens the picture.
        VoFileStream out{CP_FileSpec(os::FromNativePath(std::filesystem::absolute(picture).string()))};
        out.Create();
        out.Open(os::GENERIC_READ | os::GENERIC_WRITE);
        ASSERT_TRUE(VoWritePngImage(out, *Picture(40, 30, Rgba(10, 20, 30, 255))));
    }
    files.push_back(picture);
    const std::string head = "IQUI \"Automatically streamed interface layout\" Version(1.31)\n";
    VoShellApplication app;
    app.SetStartPicture(picture);
    app.AddStartLayerFile(
        Write("a.iqu", head + "VoLayer {Name(\"Group\") SubLayers { VoLayer {Name(\"Inner\")} }}\nEND\n"));
    // Three ways to yield no layer: a root that is a plain view, unreadable content, and a name
    // never written to disk.
    app.AddStartLayerFile(Write("b.iqu", head + "VoView {PaneID(ABCD)}\nEND\n"));
    app.AddStartLayerFile(Write("c.iqu", "\x01\x02 not a file of ours"));
    app.AddStartLayerFile("shell_start_missing.iqu");
    app.StartUp();
    // The event loop's first turn opens them.
    RunIdlePass();
    VoDocument* document = VoDocumentView::GetActiveDocumentOfView();
    ASSERT_TRUE(document);
    const VoLayerList& layers = document->Layers()->SubLayers();
    // Four layer files were queued but only a.iqu counts: index 0 is the picture's layer, index 1
    // the group above it.
    ASSERT_EQ(layers.size(), 2u);
    EXPECT_EQ(layers[1]->NameRef(), "Group");
    ASSERT_EQ(layers[1]->SubLayers().size(), 1u);
    VoLayerView* palette = VoLayerView::GetRegistered();
    ASSERT_TRUE(palette);
    // Inner must not raise this count; it appears as the one child of the Group row.
    ASSERT_EQ(palette->Rows().size(), 2u);
    EXPECT_EQ(palette->Rows()[1]->GetLayerName(), "Group");
    EXPECT_EQ(palette->Rows()[1]->ChildItemsRef().size(), 1u);
    app.CloseDown();
}

}  // namespace
