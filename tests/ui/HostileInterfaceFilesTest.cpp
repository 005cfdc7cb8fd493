// Interface and preference files damaged on purpose: views nested beyond any layout, views of sizes no
// screen has, endless tokens.
// Each is refused with the reader's exception, the one every caller of the interface reader catches;
// nothing runs out of stack or memory.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "UiTestSupport.h"
#include "core/settings/VoGlobals.h"
#include "core/streamers/VoStreamerRegistry.h"
#include "core/streamers/VoTextFileStreamer.h"
#include "os/PathMapping.h"
#include "platform/CP_BaseException.h"
#include "ui/views/VoView.h"

namespace {

const std::string kHead = "IQUI \"Automatically streamed interface layout\" Version(1.31)\r\n";

// A view holding one view, and so on: depth views in all.
std::string Nested(int depth) {
    std::string text;
    for (int i = 1; i < depth; ++i)
        text += "VoView {Size(10,10) SubViews { ";
    text += "VoView {Size(10,10)}";
    for (int i = 1; i < depth; ++i)
        text += " }}";
    return text;
}

VoSmartPtr<VoStreamable> ReadInterface(const std::string& body) {
    if (!ModuleInit::HasRun()) ModuleInit::RunAll();
    VoMemoryStream stream;
    ui_test::OpenTextStream(stream, kHead + body + "\r\nEND\r\n");
    VoStreamerUI streamer;
    VoSmartPtr<VoStreamable> root;
    streamer.Read(stream, root, VoEmptyStreamingInfo(), 0);
    return root;
}

int DepthOf(const VoView& view) {
    int deepest = 0;
    for (const VoSmartPtr<VoView>& child : view.SubViews())
        deepest = std::max(deepest, DepthOf(*child));
    return deepest + 1;
}

}  // namespace

TEST(HostileInterfaceFiles, ViewsNestedBeyondAnyLayoutAreRefused) {
    struct Case {
        int depth;
        bool read;
    };
    // The shipped layouts nest a dozen levels; 128 objects deep is the most a file may hold.
    for (const Case c : {Case{1, true}, Case{100, true}, Case{128, true}, Case{129, false}, Case{5000, false},
                         Case{20000, false}}) {
        SCOPED_TRACE(c.depth);
        if (c.read) {
            const VoSmartPtr<VoStreamable> root = ReadInterface(Nested(c.depth));
            const auto* view = dynamic_cast<VoView*>(root.Get());
            ASSERT_TRUE(view);
            EXPECT_EQ(DepthOf(*view), c.depth);
        } else {
            EXPECT_THROW(ReadInterface(Nested(c.depth)), CP_RuntimeException);
        }
    }
}

TEST(HostileInterfaceFiles, ViewsLargerThanAnyScreenAreRefused) {
    struct Case {
        const char* size;
        const char* drawType;  // 2 keeps an offscreen picture of the view's size
        bool read;
    };
    const Case cases[] = {
        {"4000,3000", "2", true},
        {"32768,32768", "0", true},
        {"32769,10", "0", false},
        {"2147483647,2147483647", "2", false},
        {"10,2147483647", "0", false},
        // Negative sizes make empty pictures: nothing is allocated for them.
        {"-5,-2147483647", "2", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        const std::string view = std::string("VoView {Size(") + c.size + ") DrawType(" + c.drawType + ")}";
        if (c.read) {
            EXPECT_TRUE(dynamic_cast<VoView*>(ReadInterface(view).Get()));
        } else {
            EXPECT_THROW(ReadInterface(view), CP_RuntimeException);
        }
    }
}

TEST(HostileInterfaceFiles, TokensBeyondAnyValueAreRefused) {
    const std::string endless(500001, 'x');
    const std::string cases[] = {
        "VoView {Size(10,10) PaneID(" + endless + ")}",
        endless + " {Size(10,10)}",
        "VoView {Size(10,10) Name(\"" + endless,
        "VoView {Size(10,10) SubViews { VoView {Size(" + endless + ")}}}",
    };
    for (const std::string& body : cases) {
        SCOPED_TRACE(body.substr(0, 40));
        EXPECT_THROW(ReadInterface(body), CP_RuntimeException);
    }
}

// A preference file may name any registered class, views too: the same limits hold there. A damaged file
// gives settings with nothing in them (the program then says it cannot start), never a crash or a hang.
TEST(HostilePreferenceFiles, NestedHugeOrEndlessItemsGiveNoSettings) {
    if (!ModuleInit::HasRun()) ModuleInit::RunAll();
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("orvelle_hostile_prefs_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    struct Case {
        const char* name;
        std::string item;
        int depth;  // of the view read; 0: the file is refused
    };
    const Case cases[] = {
        {"a view 100 deep", Nested(100), 100},
        {"a view 129 deep", Nested(129), 0},
        {"a view 20,000 deep", Nested(20000), 0},
        {"a view of 2,147,483,647 x 10", "VoView {Size(2147483647,10) DrawType(2)}", 0},
        {"a token of 500,001 characters", "VoView {Size(10,10) PaneID(" + std::string(500001, 'x') + ")}", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path file = folder / "Preferences.iqu";
        std::ofstream(file, std::ios::binary)
            << "IQPR Preferences Version(1.31)\r\n\r\nItems\r\n"
            << "\tDEEP " << c.item << "\r\n\tLAST VoInt32Preference Value(7)\r\n"
            << "\tDone\r\nEND";
        VoSmartPtr<VoGlobals> settings(VoGlobals::ReadFile(os::FromNativePath(file.string())));
        ASSERT_TRUE(settings);
        if (c.depth == 0) {
            EXPECT_TRUE(settings->Registry().empty());
            continue;
        }
        const auto* view = dynamic_cast<VoView*>(settings->FindLocalPreference(FourCC("DEEP")));
        ASSERT_TRUE(view);
        EXPECT_EQ(DepthOf(*view), c.depth);
        EXPECT_TRUE(settings->FindLocalPreference(FourCC("LAST")));
    }
    std::filesystem::remove_all(folder);
}
