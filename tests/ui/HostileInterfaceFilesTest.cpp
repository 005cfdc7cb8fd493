// Interface files damaged on purpose: views nested beyond any layout, and views of sizes no screen has.
// Each is refused with the reader's exception, the one every caller of the interface reader catches;
// nothing runs out of stack or memory.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "UiTestSupport.h"
#include "core/streamers/VoStreamerRegistry.h"
#include "core/streamers/VoTextFileStreamer.h"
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
